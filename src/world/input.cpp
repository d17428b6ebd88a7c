#include "world/input.h"

#include "world/controllers.h"

namespace {
const Uint8 noKeysHeld[SDL_NUM_SCANCODES] = {};
}

Input input = {noKeysHeld, 0, 0, 0, false};

void bindInputToSdl() {
    input.keyState = SDL_GetKeyboardState(nullptr);
    input.boundToSdl = true;
}

void pumpInput(const Entity& player) {
    if (!input.boundToSdl) return;
    SDL_PumpEvents();
    int mouseX = 0;
    int mouseY = 0;
    input.buttons = SDL_GetMouseState(&mouseX, &mouseY);

    const PadInput pads = readControllers();
    input.padKeys = pads.keys;
    if (pads.fire) input.buttons |= SDL_BUTTON_LMASK;
    const SDL_Point pointer =
        choosePointer(input.pointerOwner, pads, mouseX, mouseY, input.pointerX, input.pointerY,
                      player.x + static_cast<float>(player.w / 2),
                      player.y + static_cast<float>(player.h / 2));
    input.pointerX = pointer.x;
    input.pointerY = pointer.y;
}
