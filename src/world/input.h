// The one seam between the player's hands and the game. The game binds it to SDL's
// keyboard array, mouse and game controllers; a test writes the fields itself, so a
// scripted run and a played run take the same path through the passes.
#pragma once

#include "world/entity.h"
#include "world/gamepad.h"

#include <SDL.h>

#include <array>
#include <cstdint>

struct Input {
    const Uint8* keyState;   // by scancode; non-zero means held
    std::uint32_t buttons;   // SDL_BUTTON_LMASK and friends, as of the last pump
    int pointerX;            // window pixels, as of the last pump
    int pointerY;
    bool boundToSdl;         // pumping refreshes everything from SDL
    std::array<Uint8, SDL_NUM_SCANCODES> padKeys{};  // keys a gamepad holds, by scancode
    PointerOwner pointerOwner{};                     // the mouse's or the right stick's
};

// Process-wide, like the keyboard array it wraps. Starts scripted with no key held.
extern Input input;

// Let SDL drive the seam: keyState becomes SDL's own array.
void bindInputToSdl();

// Pump SDL's event queue and take a fresh mouse and gamepad reading; a scripted seam
// stays as the script wrote it. The player is passed in because a right stick aims
// from the frog's centre, and the frog moves between pumps.
void pumpInput(const Entity& player);

// Held on the keyboard or on a gamepad.
inline bool keyHeld(SDL_Scancode key) {
    return input.keyState[key] != 0 || input.padKeys[key] != 0;
}
