/*
 * Turns a pad's raw numbers into held keys, fire and an aim direction, then settles who places the
 * pointer. mapPad reads one pad through a PadMap, addPad merges the pads, and choosePointer weighs
 * the result against the mouse. The only state carried between pumps is the caller's PointerOwner
 * and pointer position. Once-per-press keys take a separate path through pressedKeyOf.
 */
#include "input/gamepad.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Compares squares, which needs 64 bits: a stick at (-32768, -32768) gives 2147483648, one more
// than a 32-bit int holds. Exactly 8000 out still counts as at rest.
bool outOfDeadZone(int x, int y) {
    const std::int64_t squared = std::int64_t{x} * x + std::int64_t{y} * y;
    return squared > std::int64_t{stickDeadZone} * stickDeadZone;
}

// tan(22.5 degrees): an axis counts when the stick leans more than 22.5 degrees
// away from the other one, which cuts the circle into eight 45-degree directions.
constexpr double eighthSlope = 0.41421356237309503;

// Both axes can pass, which makes a diagonal. At (20000, -9000), 9000 beats 8284 and 20000 beats
// 3728, so D and W are held; at (20000, -8000) only D is.
bool leansAlong(int along, int across) {
    return std::abs(along) > eighthSlope * std::abs(across);
}

// Sets and never clears, so the stick, D-pad and buttons can share a key without one releasing
// another's.
void hold(PadInput& in, SDL_Scancode key, bool held) {
    if (held) in.keys[key] = 1;
}

}  // namespace

// The two triggers are numbered after SDL's buttons; a button not listed reads as up.
bool controlDown(const PadState& pad, int control) {
    switch (control) {
        case SDL_CONTROLLER_BUTTON_A: return pad.south;
        case SDL_CONTROLLER_BUTTON_B: return pad.east;
        case SDL_CONTROLLER_BUTTON_X: return pad.west;
        case SDL_CONTROLLER_BUTTON_Y: return pad.north;
        case SDL_CONTROLLER_BUTTON_BACK: return pad.back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return pad.guide;
        case SDL_CONTROLLER_BUTTON_START: return pad.start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return pad.leftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return pad.rightStickPress;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return pad.leftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return pad.rightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return pad.dpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return pad.dpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return pad.dpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return pad.dpadRight;
        case padLeftTrigger: return pad.leftTrigger > triggerPull;
        case padRightTrigger: return pad.rightTrigger > triggerPull;
        default: return false;
    }
}

namespace {
PadMap makeDesignPadMap() {
    PadMap map;
    map.holds.fill(SDL_SCANCODE_UNKNOWN);
    map.presses.fill(SDLK_UNKNOWN);
    map.holds[SDL_CONTROLLER_BUTTON_DPAD_UP] = SDL_SCANCODE_W;
    map.holds[SDL_CONTROLLER_BUTTON_DPAD_DOWN] = SDL_SCANCODE_S;
    map.holds[SDL_CONTROLLER_BUTTON_DPAD_LEFT] = SDL_SCANCODE_A;
    map.holds[SDL_CONTROLLER_BUTTON_DPAD_RIGHT] = SDL_SCANCODE_D;
    map.holds[SDL_CONTROLLER_BUTTON_A] = SDL_SCANCODE_SPACE;
    map.holds[SDL_CONTROLLER_BUTTON_LEFTSHOULDER] = SDL_SCANCODE_LSHIFT;
    map.holds[padLeftTrigger] = SDL_SCANCODE_LSHIFT;
    map.fires[SDL_CONTROLLER_BUTTON_RIGHTSHOULDER] = true;
    map.fires[padRightTrigger] = true;
    map.presses[SDL_CONTROLLER_BUTTON_START] = SDLK_p;
    map.presses[SDL_CONTROLLER_BUTTON_Y] = SDLK_m;
    return map;
}
}  // namespace

const PadMap& designPadMap() {
    // Built on first call, so it is ready even for the global input, whose initialiser in another
    // source file copies it.
    static const PadMap map = makeDesignPadMap();
    return map;
}

PadInput mapPad(const PadState& pad, const PadMap& map) {
    PadInput in;

    if (outOfDeadZone(pad.leftX, pad.leftY)) {
        if (leansAlong(pad.leftY, pad.leftX)) hold(in, pad.leftY < 0 ? SDL_SCANCODE_W : SDL_SCANCODE_S, true);
        if (leansAlong(pad.leftX, pad.leftY)) hold(in, pad.leftX < 0 ? SDL_SCANCODE_A : SDL_SCANCODE_D, true);
    }
    for (int control = 0; control < padControlCount; ++control) {
        if (!controlDown(pad, control)) continue;
        if (map.holds[control] != SDL_SCANCODE_UNKNOWN) hold(in, map.holds[control], true);
        if (map.fires[control]) in.fire = true;
    }
    // Outside the map, so no binding can take Escape off Back.
    hold(in, SDL_SCANCODE_ESCAPE, pad.back);

    if (outOfDeadZone(pad.rightX, pad.rightY)) {
        // Cannot be zero past the dead zone. A stick at (12000, -16000) has length 20000 and aims
        // (0.6, -0.8); leaning further changes nothing.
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
    // Checked before the stick, so when both move in one pump the stick ends up owning the
    // pointer.
    if (mouseX != owner.lastMouseX || mouseY != owner.lastMouseY) owner.pad = false;
    owner.lastMouseX = mouseX;
    owner.lastMouseY = mouseY;

    if (pads.aiming) {
        owner.pad = true;
        // With the centre at (500, 500) and aim (0.6, -0.8), the pointer lands on (590, 380).
        return {static_cast<int>(std::lround(centreX + pads.aimX * aimDistance)),
                static_cast<int>(std::lround(centreY + pads.aimY * aimDistance))};
    }
    // The pointer stays at its field position and does not follow the frog.
    if (owner.pad) return {pointerX, pointerY};
    return {mouseX, mouseY};
}

SDL_Keycode pressedKeyOf(SDL_GameControllerButton button, const PadMap& map) {
    const int control = static_cast<int>(button);
    // Also turns away the trigger numbers, which start at SDL_CONTROLLER_BUTTON_MAX.
    if (control < 0 || control >= SDL_CONTROLLER_BUTTON_MAX) return SDLK_UNKNOWN;
    return map.presses[control];
}
