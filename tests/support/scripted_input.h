// The input seam under a test's control for one scope: keys, pointer and button written
// by the test, the passes reading them as they read SDL's. No test framework in it, so
// a program of its own (tests/web/same_frame.cpp) scripts a session the same way.
#pragma once

#include "input/input.h"

#include <SDL.h>

#include <array>

// Restored to no key held on the way out.
struct ScriptedInput {
    std::array<Uint8, SDL_NUM_SCANCODES> keys{};
    ScriptedInput();
    ~ScriptedInput();
    void hold(SDL_Scancode key, bool held = true) { keys[key] = held ? 1 : 0; }
    void pointAt(int x, int y) { input.pointerX = x; input.pointerY = y; }
    void press(bool leftHeld = true) { input.buttons = leftHeld ? SDL_BUTTON_LMASK : 0; }
};
