#include "world/input.h"

#include <cmath>

namespace {
const Uint8 noKeysHeld[SDL_NUM_SCANCODES] = {};

// The renderer's own arithmetic for the bar: the scale in float, the field's span
// along the longer side rounded down (now and then a pixel short of the shorter side).
int spanAlongLongerSide(int shorterSide) {
    const float scale = static_cast<float>(shorterSide) / fieldSize;
    return static_cast<int>(std::floor(fieldSize * scale));
}

int floorDivide(long long numerator, long long denominator) {
    long long q = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --q;
    return static_cast<int>(q);
}
}  // namespace

Input input = {noKeysHeld, 0, 0, 0, false};

void bindInputToSdl() {
    input.keyState = SDL_GetKeyboardState(nullptr);
    input.boundToSdl = true;
}

FieldView fieldViewIn(int windowWidth, int windowHeight) {
    if (windowWidth > windowHeight) {
        return {(windowWidth - spanAlongLongerSide(windowHeight)) / 2, 0, windowHeight};
    }
    if (windowHeight > windowWidth) {
        return {0, (windowHeight - spanAlongLongerSide(windowWidth)) / 2, windowWidth};
    }
    return {0, 0, windowWidth};
}

FieldPoint windowToField(const FieldView& view, int windowX, int windowY) {
    // The field point under the window pixel's centre, in whole numbers; rounded down
    // rather than toward zero, so the window pixel just left of the field is field
    // pixel -1, not 0.
    const auto underCentre = [&](int pixel, int origin) {
        return floorDivide((2LL * (pixel - origin) + 1) * fieldSize, 2LL * view.side);
    };
    return {underCentre(windowX, view.x), underCentre(windowY, view.y)};
}

void pumpInput() {
    if (!input.boundToSdl) return;
    SDL_PumpEvents();
    input.buttons = SDL_GetMouseState(&input.pointerX, &input.pointerY);
    if (input.scaledWindow != nullptr) {
        int width = 0, height = 0;
        SDL_GetWindowSize(input.scaledWindow, &width, &height);
        const FieldPoint p =
            windowToField(fieldViewIn(width, height), input.pointerX, input.pointerY);
        input.pointerX = p.x;
        input.pointerY = p.y;
    }
}
