#include "input/touch.h"

#include "support/pad_keys.h"

#include <gtest/gtest.h>

namespace {

TouchStick held(float dx, float dy) { return {true, dx, dy}; }

TouchControls moving(float dx, float dy) {
    TouchControls c;
    c.move = held(dx, dy);
    return c;
}

TouchControls aiming(float dx, float dy) {
    TouchControls c;
    c.aim = held(dx, dy);
    return c;
}

// The pointer the controls place around a frog whose centre is at (425, 425), with
// the mouse at rest at (0, 0) and the pointer there before.
SDL_Point pointerOf(TouchControls c) {
    PointerOwner owner;
    return choosePointer(owner, readTouchControls(c), 0, 0, 0, 0, 425.0f, 425.0f);
}

}  // namespace

TEST(TouchMapping, AStickTiltsInProportionToTheDragUpToItsReachAndKeepsItsDirection) {
    struct Case {
        TouchStick stick;
        SDL_Point tilt;
    };
    const Case cases[] = {
        {{}, {0, 0}},
        {{false, 60, 0}, {0, 0}},          // no finger on it: at rest wherever it was
        {held(0, 0), {0, 0}},              // a finger just landed
        {held(60, 0), {32767, 0}},         // the reach: all the way
        {held(200, 0), {32767, 0}},        // beyond it: no further
        {held(30, 0), {16384, 0}},         // halfway (16383.5, rounded half away from 0)
        {held(-60, 0), {-32767, 0}},
        {held(0, -60), {0, -32767}},       // up, as on the screen
        {held(0, 15), {0, 8192}},
        {held(300, -400), {19660, -26214}},  // 500 px away: (3, -4) / 5 at full tilt
        {held(36, 48), {19660, 26214}},      // exactly the reach
        {held(3, -4), {1638, -2184}},        // 5 px: a twelfth of the way
    };
    for (const Case& c : cases) {
        const SDL_Point tilt = stickTilt(c.stick);
        EXPECT_EQ(tilt.x, c.tilt.x) << c.stick.held << " " << c.stick.dx << ", " << c.stick.dy;
        EXPECT_EQ(tilt.y, c.tilt.y) << c.stick.held << " " << c.stick.dx << ", " << c.stick.dy;
    }
}

TEST(TouchMapping, TheMoveStickHoldsTheKeysTheLeftStickWouldOutsideTheSameDeadZone) {
    // The pad's dead zone, 8000 of 32767, is 14.65 px of a 60 px reach.
    struct Case {
        TouchControls controls;
        const char* held;
    };
    const Case cases[] = {
        {TouchControls{}, ""},
        {moving(14, 0), ""},
        {moving(15, 0), "D"},
        {moving(60, 0), "D"},
        {moving(-60, 0), "A"},
        {moving(0, -60), "W"},
        {moving(0, 60), "S"},
        {moving(250, 1), "D"},
        {moving(42, -42), "WD"},
        {moving(-42, 42), "AS"},
        {moving(60, -22), "D"},    // 20 degrees off right: still just right
        {moving(60, -26), "WD"},   // 23 degrees off right: up-right
        {aiming(60, 0), ""},       // the aim stick holds no key
    };
    for (const Case& c : cases) {
        const TouchControls controls = c.controls;
        EXPECT_EQ(heldKeys(mapPad(touchPad(controls))), c.held)
            << c.controls.move.dx << ", " << c.controls.move.dy;
    }
    TouchControls lifted = moving(60, 0);
    lifted.move.held = false;
    EXPECT_EQ(heldKeys(readTouchControls(lifted)), "") << "lifting the finger lets go of D";
}

TEST(TouchMapping, TheAimStickFiresWhileHeldAndPutsThePointerWhereTheRightStickWould) {
    struct Case {
        TouchControls controls;
        bool fire;
        bool aims;
        SDL_Point pointer;
    };
    const Case cases[] = {
        {TouchControls{}, false, false, {0, 0}},
        {aiming(0, 0), true, false, {0, 0}},        // fires at the pointer as it was
        {aiming(10, -10), true, false, {0, 0}},     // 14.1 px: in the dead zone
        {aiming(0, -60), true, true, {425, 275}},   // 150 px straight above the frog
        {aiming(0, -20), true, true, {425, 275}},   // any lean out of the dead zone: 150 px
        {aiming(90, 0), true, true, {575, 425}},
        {aiming(-60, 0), true, true, {275, 425}},
        {aiming(30, -15), true, true, {559, 358}},  // (2, -1) / sqrt 5 * 150
        {aiming(45, 45), true, true, {531, 531}},
    };
    for (const Case& c : cases) {
        TouchControls controls = c.controls;
        const PadInput in = readTouchControls(controls);
        const char* what = "aim stick";
        EXPECT_EQ(in.fire, c.fire) << what << " " << c.controls.aim.dx << ", " << c.controls.aim.dy;
        EXPECT_EQ(in.aiming, c.aims) << what << " " << c.controls.aim.dx << ", " << c.controls.aim.dy;
        const SDL_Point p = pointerOf(c.controls);
        EXPECT_EQ(p.x, c.pointer.x) << c.controls.aim.dx << ", " << c.controls.aim.dy;
        EXPECT_EQ(p.y, c.pointer.y) << c.controls.aim.dx << ", " << c.controls.aim.dy;
    }
    // The same lean on a pad's right stick lands on the very same pixel.
    PadState pad;
    pad.rightX = stickTilt(held(30, -15)).x;
    pad.rightY = stickTilt(held(30, -15)).y;
    PointerOwner owner;
    const SDL_Point byPad = choosePointer(owner, mapPad(pad), 0, 0, 0, 0, 425.0f, 425.0f);
    EXPECT_EQ(byPad.x, 559);
    EXPECT_EQ(byPad.y, 358);
}

TEST(TouchMapping, DashAndRallyAreHeldWhileTouchedAndATapCountsForTheNextTwoPumps) {
    // Each step reports the buttons, then pumps (or not) and reads what is held.
    struct Step {
        const char* what;
        bool dash, rally;
        bool pump;
        const char* held;
    };
    const Step steps[] = {
        {"nothing touched", false, false, true, ""},
        {"Dash touched", true, false, true, "Space"},
        {"still held", true, false, true, "Space"},
        {"still held later", true, false, true, "Space"},
        {"lifted after its pumps", false, false, true, ""},
        {"tapped between two pumps: down", true, false, false, ""},
        {"and up: still seen", false, false, true, "Space"},
        {"seen by the second pump", false, false, true, "Space"},
        {"and then gone", false, false, true, ""},
        {"Rally touched", false, true, true, "LShift"},
        {"Rally and Dash together", true, true, true, "Space+LShift"},
        {"Rally lifted, Dash held", true, false, true, "Space"},
        {"Dash lifted", false, false, true, ""},
    };
    TouchControls c;
    for (const Step& s : steps) {
        holdTouchButtons(c, s.dash, s.rally);
        if (s.pump) {
            EXPECT_EQ(heldKeys(readTouchControls(c)), s.held) << s.what;
        }
    }
}

// The page names a tapped button by its place in touchButtons: only a button that acts
// once makes a press, and a place the list does not have makes nothing.
TEST(TouchMapping, OnlyAButtonThatActsOnceMakesATap) {
    for (int place = -1; place <= static_cast<int>(touchButtons.size()); ++place) {
        SDL_Event event{};
        const bool listed = place >= 0 && place < static_cast<int>(touchButtons.size());
        const bool once = listed && touchButtons[static_cast<std::size_t>(place)].hold == TouchHold::none;
        EXPECT_EQ(touchPress(place, event), once) << "place " << place;
        if (once) {
            EXPECT_EQ(event.type, touchPressEvent) << "place " << place;
        } else {
            EXPECT_EQ(event.type, 0u) << "place " << place << ": the event left alone";
        }
    }
}
