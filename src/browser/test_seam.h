// The browser build's test seam: what the browser tests (tests/web/) read of the game
// to judge what it did, rather than guess it from the canvas's pixels. It only looks;
// nothing of the game reads it back.
#pragma once

#include "shell/loop.h"

// From runTurns: the game the seam looks at, and a watch on every frame it plays.
void watchForTests(Game& game);

// From the touch bridge: Dash or Rally pressed (its held flag rising) in what the page
// has just reported, before the game's next frame sees it.
void notePressForTests(bool dashPressed, bool rallyPressed);
