// Start-up's sound: the mixer opened, the sounds loaded, the pond's ambience started.
// The desktop does these at their places in start-up. A browser lets nothing sound
// before the player's first key, click or tap, and opening its sound output takes a
// good part of a second on the page's one thread: there start-up leaves them out, the
// first frame is shown without them, and the browser's front end starts them, in the
// same order, a step a turn from the turn after that frame is on the screen. A sound
// asked for before its step is not heard, as one that did not load.
#pragma once

#include "media/media.h"
#include "shell/loop.h"

// Open the mixer for the game's sounds. A failure is "Error: " and SDL's text on
// standard output, and start-up goes on without sound.
void openMixer();

// The pond's ambience, looped to the end, a fifth as loud as the other sounds (at full
// volumes; media.effectsVolume and media.ambienceVolume are given to every chunk here).
void startAmbience(MediaSet& media);

// The steps of that start: the mixer opened, each sound loaded in the set's order
// (a piece a turn: loadSoundPiece), the ambience started. Each turn takes a small
// part of the whole, so that no turn holds the page for long (on a phone the whole
// took a third of a second).
inline constexpr int soundStartSteps = 1 + soundCount + 1;

// A turn of a front end that starts the sound itself: while game.soundWaits, the
// first turns play without it; each turn once firstFrameShown (the front end's word
// that the first frame has been presented) takes the next step of the sound's start
// (or the next piece of its sound), then plays, until the last step has started the
// ambience. Without soundWaits, just
// the turn.
void playTurnStartingSound(Game& game, bool firstFrameShown);
