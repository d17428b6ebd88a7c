#include "world/input.h"

namespace {
const Uint8 noKeysHeld[SDL_NUM_SCANCODES] = {};
}

Input input = {noKeysHeld, 0, 0, 0, false};

void bindInputToSdl() {
    input.keyState = SDL_GetKeyboardState(nullptr);
    input.boundToSdl = true;
}

void pumpInput() {
    if (!input.boundToSdl) return;
    SDL_PumpEvents();
    input.buttons = SDL_GetMouseState(&input.pointerX, &input.pointerY);
}
