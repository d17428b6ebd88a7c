// The one seam between the player's hands and the game. The game binds it to SDL's
// keyboard array and mouse; a test writes the fields itself, so a scripted run and
// a played run take the same path through the passes.
#pragma once

#include <SDL.h>

#include <cstdint>

struct Input {
    const Uint8* keyState;   // by scancode; non-zero means held
    std::uint32_t buttons;   // SDL_BUTTON_LMASK and friends, as of the last pump
    int pointerX;            // window pixels, as of the last pump
    int pointerY;
    bool boundToSdl;         // pumping refreshes everything from SDL
};

// Process-wide, like the keyboard array it wraps. Starts scripted with no key held.
extern Input input;

// Let SDL drive the seam: keyState becomes SDL's own array.
void bindInputToSdl();

// Pump SDL's event queue and take a fresh mouse reading; a scripted seam stays as
// the script wrote it.
void pumpInput();

inline bool keyHeld(SDL_Scancode key) { return input.keyState[key] != 0; }
