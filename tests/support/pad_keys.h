// The keys a pad's inputs hold, named for a test's expectations.
#pragma once

#include "input/gamepad.h"

#include <string>

// Movement keys as bare letters, the others joined with '+': "WD", "D+Space".
inline std::string heldKeys(const PadInput& in) {
    struct KeyName {
        SDL_Scancode key;
        const char* name;
    };
    static const KeyName padKeyNames[] = {
        {SDL_SCANCODE_W, "W"},          {SDL_SCANCODE_A, "A"},
        {SDL_SCANCODE_S, "S"},          {SDL_SCANCODE_D, "D"},
        {SDL_SCANCODE_SPACE, "+Space"}, {SDL_SCANCODE_LSHIFT, "+LShift"},
        {SDL_SCANCODE_ESCAPE, "+Escape"}};
    std::string held;
    int named = 0;
    for (const KeyName& k : padKeyNames) {
        if (in.keys[k.key] == 0) continue;
        ++named;
        held += k.name;
    }
    if (!held.empty() && held[0] == '+') held.erase(0, 1);
    int all = 0;
    for (Uint8 k : in.keys) all += k != 0;
    if (all != named) held += " and a key no pad control maps to";
    return held;
}
