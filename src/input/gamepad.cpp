/*
 * Turns raw pad readings into held keys, a fire flag and an aim direction. Each PadState passes
 * through mapPad, addPad merges the results, and choosePointer combines the merged aim with the
 * mouse. The only memory from one pump to the next is the PointerOwner that the caller passes in.
 */
#include "input/gamepad.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The zone is round, and exactly 8000 is still at rest. Both axes at -32768 give a sum of
// 2147483648, one more than a 32-bit int holds, hence the 64-bit arithmetic.
bool outOfDeadZone(int x, int y) {
    const std::int64_t squared = std::int64_t{x} * x + std::int64_t{y} * y;
    return squared > std::int64_t{stickDeadZone} * stickDeadZone;
}

// tan(22.5 degrees): an axis counts when the stick leans more than 22.5 degrees
// away from the other one, which cuts the circle into eight 45-degree directions.
constexpr double eighthSlope = 0.41421356237309503;

// With x at 20000 the limit for y is about 8284: y at -10000 holds up and right, y at -8000 right
// alone.
bool leansAlong(int along, int across) {
    return std::abs(along) > eighthSlope * std::abs(across);
}

// Only ever sets a key, so a false input cannot release one set earlier.
void hold(PadInput& in, SDL_Scancode key, bool held) {
    if (held) in.keys[key] = 1;
}

}  // namespace

PadInput mapPad(const PadState& pad) {
    PadInput in;

    bool up = pad.dpadUp, down = pad.dpadDown, left = pad.dpadLeft, right = pad.dpadRight;
    if (outOfDeadZone(pad.leftX, pad.leftY)) {
        // The stick adds to the D-pad's directions and clears none of them.
        if (leansAlong(pad.leftY, pad.leftX)) (pad.leftY < 0 ? up : down) = true;
        if (leansAlong(pad.leftX, pad.leftY)) (pad.leftX < 0 ? left : right) = true;
    }
    hold(in, SDL_SCANCODE_W, up);
    hold(in, SDL_SCANCODE_S, down);
    hold(in, SDL_SCANCODE_A, left);
    hold(in, SDL_SCANCODE_D, right);

    hold(in, SDL_SCANCODE_SPACE, pad.south);
    hold(in, SDL_SCANCODE_LSHIFT, pad.leftShoulder || pad.leftTrigger > triggerPull);
    hold(in, SDL_SCANCODE_ESCAPE, pad.back);
    in.fire = pad.rightShoulder || pad.rightTrigger > triggerPull;

    if (outOfDeadZone(pad.rightX, pad.rightY)) {
        // Past the dead zone the length exceeds 8000, so the divisions below never meet zero. How
        // far the stick leans is lost; only its direction counts.
        const double length = std::hypot(static_cast<double>(pad.rightX), pad.rightY);
        in.aiming = true;
        in.aimX = static_cast<float>(pad.rightX / length);
        in.aimY = static_cast<float>(pad.rightY / length);
    }
    return in;
}

void addPad(PadInput& all, const PadInput& pad) {
    for (std::size_t key = 0; key < all.keys.size(); ++key) all.keys[key] |= pad.keys[key];
    all.fire = all.fire || pad.fire;
    if (!all.aiming && pad.aiming) {
        all.aiming = true;
        all.aimX = pad.aimX;
        all.aimY = pad.aimY;
    }
}

SDL_Point choosePointer(PointerOwner& owner, const PadInput& pads, int mouseX, int mouseY,
                        int pointerX, int pointerY, float centreX, float centreY) {
    // Tested before the stick, so when both move in one pump the stick ends up as owner.
    if (mouseX != owner.lastMouseX || mouseY != owner.lastMouseY) owner.pad = false;
    owner.lastMouseX = mouseX;
    owner.lastMouseY = mouseY;

    if (pads.aiming) {
        owner.pad = true;
        // From a centre of (500, 500), an aim of (0.6, -0.8) puts the pointer at (590, 380).
        return {static_cast<int>(std::lround(centreX + pads.aimX * aimDistance)),
                static_cast<int>(std::lround(centreY + pads.aimY * aimDistance))};
    }
    if (owner.pad) return {pointerX, pointerY};
    return {mouseX, mouseY};
}

SDL_Keycode pressedKeyOf(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_START: return SDLK_p;
        case SDL_CONTROLLER_BUTTON_Y: return SDLK_m;
        default: return SDLK_UNKNOWN;
    }
}
