// Events as SDL would queue them, for tests that push them and drain the queue.
#pragma once

#include <SDL.h>

// A key pressed or let go (repeat > 0: the press of a key held down), with the key's
// label and its position both filled in, as SDL fills them.
inline SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return e;
}
