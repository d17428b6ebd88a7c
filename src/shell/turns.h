// What runs the loop's turns, chosen by the build as the platform file is: the
// desktop's own loop (desktop.cpp) or the browser's (browser.cpp, compiled only for
// the browser). Whichever it is, a turn is playTurn's and never waits.
#pragma once

#include "shell/loop.h"

// Turns of `game` until one asks to quit. On the desktop they run back to back, with
// a sleep while paused, and this then returns. In the browser the page runs them, one
// per task, and this never returns: main's frame is left standing for them.
void runTurns(Game& game);

// Whether this front end starts the sound itself, after the first frame (the
// browser's, shell/sound_start.h), rather than start-up in its own order (the desktop's).
bool frontEndStartsSound();

// Whether the page around the window scales it to fit (the browser's, whose canvas the
// page's style sizes), rather than the game fitting its window to the screen (the
// desktop's). The window then stays the whole field whatever the screen, and full
// screen is the page's.
bool frontEndScalesWindow();

// Where the player's settings are kept: on the desktop the file settings.toml in the
// folder SDL gives the game for its data; in the browser the page's local storage.
// Reading says on standard error (or the console) why something there could not be
// read; keeping says, the first time only, why it could not keep them, and leaves
// whatever was kept before as it was.
LoadedText loadSettingsText();
bool saveSettingsText(const std::string& text);
