/*
 * Presents the on-screen controls as a gamepad, so they pass through mapPad like a real one, but
 * with the design's map rather than the player's. Held buttons carry a pump countdown that
 * outlasts a short tap; the others become an event carrying their key.
 */
#include "input/touch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double fullTilt = 32767.0;

// Only a fresh press starts the countdown; repeated reports of a held button do not restart it.
void startPress(bool& held, int& pumpsLeft, bool now) {
    if (now && !held) pumpsLeft = tapPumps;
    held = now;
}

void countPump(int& pumpsLeft) {
    if (pumpsLeft > 0) --pumpsLeft;
}

}  // namespace

SDL_Point stickTilt(const TouchStick& stick) {
    if (!stick.held) return {0, 0};
    const double length = std::hypot(static_cast<double>(stick.dx), stick.dy);
    // Twice touchStickReach still gives 32767, and half gives about 16384. The max also avoids
    // dividing by zero at the centre.
    const double scale = fullTilt / std::max(length, static_cast<double>(touchStickReach));
    return {static_cast<int>(std::lround(stick.dx * scale)),
            static_cast<int>(std::lround(stick.dy * scale))};
}

PadState touchPad(const TouchControls& controls) {
    PadState pad;
    const SDL_Point move = stickTilt(controls.move);
    const SDL_Point aim = stickTilt(controls.aim);
    pad.leftX = move.x;
    pad.leftY = move.y;
    pad.rightX = aim.x;
    pad.rightY = aim.y;
    pad.rightTrigger = controls.aim.held ? static_cast<int>(fullTilt) : 0;
    pad.south = controls.dashHeld || controls.dashPumpsLeft > 0;
    pad.leftShoulder = controls.rallyHeld || controls.rallyPumpsLeft > 0;
    return pad;
}

void holdTouchButtons(TouchControls& controls, bool dash, bool rally) {
    startPress(controls.dashHeld, controls.dashPumpsLeft, dash);
    startPress(controls.rallyHeld, controls.rallyPumpsLeft, rally);
}

bool touchPress(int button, SDL_Event& event) {
    if (button < 0 || button >= static_cast<int>(touchButtons.size())) return false;
    const TouchButton& tapped = touchButtons[static_cast<std::size_t>(button)];
    if (tapped.hold != TouchHold::none) return false;
    event = {};
    event.type = touchPressEvent;
    event.user.code = tapped.key;
    return true;
}

PadInput readTouchControls(TouchControls& controls) {
    // Read before counting down, so a tap lasts its full tapPumps reads; call once per pump.
    const PadInput in = mapPad(touchPad(controls));
    countPump(controls.dashPumpsLeft);
    countPump(controls.rallyPumpsLeft);
    return in;
}
