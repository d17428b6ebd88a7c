// The drawing made again from nothing. A browser may drop a page's WebGL context while
// the page is in the background, and with it everything drawn with it: the renderer's
// own state and every texture. When the context comes back the game makes its
// renderer and pictures again and plays on, the same run.
#pragma once

#include "media/media.h"
#include "shell/loop.h"

// A new renderer for the game's window in place of the old one (destroyed, and its
// textures with it), every picture of `media` (the game's own) loaded again for it,
// and the world's pictures pointed at the new ones; nothing else of the run changes.
// The time without drawing is part of no frame: the clock starts again from now.
// A paused game loses its still with the old renderer and shows its paused picture
// over black until it plays on. False, with no renderer, if none could be made.
bool remakeDrawing(Game& game, MediaSet& media);
