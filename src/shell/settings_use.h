// The player's settings at work: handed at start-up to the input seam (the key and
// pad maps), the mixer (the volumes, mute), the HUD's font (caption size) and the
// window (full screen, where the game owns it), and kept whenever the player changes
// one. Nothing is written in a frame of play: a setting is kept when it changes, and
// a new best score when the game pauses or ends.
#pragma once

#include "input/input.h"
#include "settings/settings.h"
#include "shell/loop.h"

// The seam's maps for a player's bindings; the defaults give designKeyMap() and
// designPadMap() exactly.
KeyMap keyMapFor(const Settings& settings);
PadMap padMapFor(const Settings& settings);

// Start-up: put game.settings to work (after the window, the font and, on the
// desktop, the mixer and sounds are there). Full screen is the page's in a browser:
// there it is not applied, and never recorded.
void useSettings(Game& game);

// The player changed a setting: game.settings becomes `changed`, put to work and
// kept. False when it could not be kept (the store says why); it is still used.
bool changeSettings(Game& game, const Settings& changed);

// M, F11 or a pad's buttons changed mute or full screen since the last look: the
// settings follow and are kept. Called after the events of a turn are handled.
void noticeToggles(Game& game);

// A run ended with `score` (lost, or cut short by a pause or the end of the game): a
// new best is noted, to be kept at the next keepBestScore.
void noteScore(Game& game, int score);
// Keep the settings if the best score rose since they were last kept (and the kept
// file is not one with faults the player has not yet answered by a change).
void keepBestScore(Game& game);
