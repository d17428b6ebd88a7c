// SDL's game controllers: started once, opened when plugged in, closed when pulled
// out, and read into the pads' inputs at every pump of the input seam.
#pragma once

#include "input/gamepad.h"

#include <SDL.h>

// Start SDL's game-controller subsystem. A failure is silent: the game then plays
// on with the keyboard and mouse alone. Controllers already plugged in are then
// reported as added, like ones plugged in later.
void startControllers();

// Open a controller SDL reports as added and close one it reports as removed;
// every other event is left alone.
void handleControllerEvent(const SDL_Event& event);

// What every open and still attached controller holds right now. A controller
// pulled out is no longer read, so nothing it held stays held.
PadInput readControllers();

// The key a controller's button press stands for (pressedKeyOf), or SDLK_UNKNOWN for
// any other event, a button's release included.
SDL_Keycode padKeyPress(const SDL_Event& event);
