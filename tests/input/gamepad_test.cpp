/*
 * Follows a pad's readings on their way into play. mapPad turns one PadState into held keys, a
 * fire flag and an aim direction, addPad merges the results of several pads, and choosePointer
 * makes a pointer position from the aim or the mouse. Most tests walk a table of cases and compare
 * the held keys as text from heldKeys. The last ones put the mapped keys into the shared input and
 * check through updatePlayer and keyHeld that they count together with the keyboard's.
 */
#include "input/gamepad.h"

#include "player/player.h"
#include "support/harness.h"
#include "support/pad_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

PadState leftStick(int x, int y) {
    PadState p;
    p.leftX = x;
    p.leftY = y;
    return p;
}

// held is the text heldKeys returns: movement letters run together in the order W, A, S, D, and an
// empty string means that no key is held.
struct StickCase {
    int x, y;
    const char* held;
};

}  // namespace

TEST(PadMapping, LeftStickHoldsOneMovementKeyOrTwoOnADiagonalOutsideItsDeadZone) {
    // The dead zone is round: the distance from the centre counts, not each axis alone, so 5700 on
    // both axes is outside though neither reaches 8000. The last four cases close in on the border
    // between one key and two, which lies between 20 and 23 degrees; eight equal sectors would
    // meet at 22.5.
    const StickCase cases[] = {
        {0, 0, ""},
        {7999, 0, ""},            // inside the dead zone
        {8000, 0, ""},            // on its edge: still at rest
        {8001, 0, "D"},
        {-8001, 0, "A"},
        {0, -8001, "W"},          // up is negative on a stick, as on the screen
        {0, 8001, "S"},
        {5600, -5600, ""},        // a diagonal 7920 from the centre is at rest
        {5700, -5700, "WD"},      // 8061 from the centre
        {32767, 0, "D"},
        {-32768, 0, "A"},
        {0, -32768, "W"},
        {0, 32767, "S"},
        {23170, -23170, "WD"},
        {23170, 23170, "SD"},
        {-23170, 23170, "AS"},
        {-23170, -23170, "WA"},
        {32767, -12000, "D"},     // 20 degrees off right: still just right
        {32767, -14000, "WD"},    // 23 degrees off right: up-right
        {-12000, -32767, "W"},    // 20 degrees off up
        {-14000, -32767, "WA"},
    };
    for (const StickCase& c : cases) {
        EXPECT_EQ(heldKeys(mapPad(leftStick(c.x, c.y))), c.held) << c.x << ", " << c.y;
    }
}

TEST(PadMapping, DPadHoldsTheMovementKeysAlongsideTheStick) {
    PadState p;
    p.dpadUp = true;
    EXPECT_EQ(heldKeys(mapPad(p)), "W");
    p = PadState{};
    p.dpadDown = p.dpadLeft = true;
    EXPECT_EQ(heldKeys(mapPad(p)), "AS");
    // Stick and D-pad add up: D comes from the stick and W from the D-pad, giving the same pair as
    // a diagonal.
    p = leftStick(32767, 0);
    p.dpadUp = true;
    EXPECT_EQ(heldKeys(mapPad(p)), "WD");
    p = leftStick(3000, 0);  // a stick at rest takes nothing away from the D-pad
    p.dpadRight = true;
    EXPECT_EQ(heldKeys(mapPad(p)), "D");
}

// press is a plain function pointer, so the lambdas in the table must not capture anything; each
// changes only the PadState it is given.
struct ButtonCase {
    const char* name;
    void (*press)(PadState&);
    const char* held;
    bool fire;
};

TEST(PadMapping, TriggersShouldersFaceButtonAndBackActAsTheButtonAndKeys) {
    // A trigger counts only above triggerPull: exactly that value is still at rest, and one more
    // acts. The last case sets several controls at once to show that none blocks another.
    const ButtonCase cases[] = {
        {"nothing", [](PadState&) {}, "", false},
        {"triggers at rest", [](PadState& p) { p.leftTrigger = p.rightTrigger = 0; }, "", false},
        {"triggers barely pulled",
         [](PadState& p) { p.leftTrigger = p.rightTrigger = triggerPull; }, "", false},
        {"right trigger", [](PadState& p) { p.rightTrigger = triggerPull + 1; }, "", true},
        {"right trigger full", [](PadState& p) { p.rightTrigger = 32767; }, "", true},
        {"right shoulder", [](PadState& p) { p.rightShoulder = true; }, "", true},
        {"left trigger", [](PadState& p) { p.leftTrigger = triggerPull + 1; }, "LShift", false},
        {"left shoulder", [](PadState& p) { p.leftShoulder = true; }, "LShift", false},
        {"south", [](PadState& p) { p.south = true; }, "Space", false},
        {"back", [](PadState& p) { p.back = true; }, "Escape", false},
        {"everything",
         [](PadState& p) {
             p.south = p.back = p.leftShoulder = true;
             p.rightTrigger = 32767;
             p.dpadRight = true;
         },
         "D+Space+LShift+Escape", true},
    };
    for (const ButtonCase& c : cases) {
        // A new pad for each case, so that no button stays pressed from the case before.
        PadState p;
        c.press(p);
        const PadInput in = mapPad(p);
        EXPECT_EQ(heldKeys(in), c.held) << c.name;
        EXPECT_EQ(in.fire, c.fire) << c.name;
        EXPECT_FALSE(in.aiming) << c.name << ": only the right stick aims";
    }
}

struct AimCase {
    int x, y;
    SDL_Point pointer;
};

TEST(PadMapping, RightStickPutsThePointerAFixedDistanceFromTheFrogsCentreInItsDirection) {
    // The frog's centre at (425, 425); the pointer lands aimDistance (150) away.
    const AimCase cases[] = {
        {32767, 0, {575, 425}},
        {-32768, 0, {275, 425}},
        {0, -32768, {425, 275}},
        {0, 32767, {425, 575}},
        {23170, 23170, {531, 531}},    // 150 / sqrt 2 = 106.07
        {-23170, -23170, {319, 319}},
        {32767, -16384, {559, 358}},   // (2, -1) / sqrt 5 * 150 = (134.16, -67.08)
        {8001, 0, {575, 425}},         // just out of the dead zone: the full distance
    };
    for (const AimCase& c : cases) {
        PadState p;
        p.rightX = c.x;
        p.rightY = c.y;
        // A new owner each time, so the pad has to win the pointer from its starting state in
        // every case.
        PointerOwner owner;
        const SDL_Point got = choosePointer(owner, mapPad(p), 0, 0, 0, 0, 425.0f, 425.0f);
        EXPECT_EQ(got.x, c.pointer.x) << c.x << ", " << c.y;
        EXPECT_EQ(got.y, c.pointer.y) << c.x << ", " << c.y;
        EXPECT_TRUE(owner.pad);
        EXPECT_EQ(heldKeys(mapPad(p)), "") << "the right stick holds no key";
    }
}

TEST(PadMapping, TheMouseKeepsThePointerUntilTheStickAimsAndTakesItBackWhenItMoves) {
    PointerOwner owner;
    PadInput atRest;
    PadState leaning;
    leaning.rightX = 32767;
    const PadInput aiming = mapPad(leaning);
    PadState inside;
    // 7000 and 3000 are about 7616 from the centre, inside the 8000 of the dead zone.
    inside.rightX = 7000;
    inside.rightY = 3000;
    const PadInput insideDeadZone = mapPad(inside);

    struct Step {
        const char* what;
        // A reference, not a copy: the steps point at atRest, aiming and insideDeadZone above,
        // which must outlive the table.
        const PadInput& pads;
        int mouseX, mouseY;
        float centreX;
        SDL_Point pointer;
    };
    // The steps build on one another and cannot be reordered. When the stick lets go, the centre
    // moves on to 600 but the pointer stays at 650 instead of going to 750. After that a single
    // pixel of mouse movement, 310 to 311, is enough to take the pointer back.
    const Step steps[] = {
        {"no pad: the mouse", atRest, 300, 200, 425, {300, 200}},
        {"the mouse moves", atRest, 310, 205, 425, {310, 205}},
        {"a stick in its dead zone changes nothing", insideDeadZone, 310, 205, 425, {310, 205}},
        {"the stick aims", aiming, 310, 205, 425, {575, 425}},
        {"the stick follows the frog", aiming, 310, 205, 500, {650, 425}},
        {"the stick lets go: the pointer stays", atRest, 310, 205, 600, {650, 425}},
        {"a mouse held still does not take it back", atRest, 310, 205, 600, {650, 425}},
        {"the mouse moves: it is the mouse's again", atRest, 311, 205, 600, {311, 205}},
        {"and stays the mouse's", insideDeadZone, 311, 205, 600, {311, 205}},
        {"a stick that aims while the mouse moves wins", aiming, 100, 100, 425, {575, 425}},
    };
    SDL_Point pointer = {0, 0};
    for (const Step& s : steps) {
        // The last result goes back in as the current pointer, which is what lets it stay put when
        // neither stick nor mouse acts.
        pointer = choosePointer(owner, s.pads, s.mouseX, s.mouseY, pointer.x, pointer.y,
                                s.centreX, 425.0f);
        EXPECT_EQ(pointer.x, s.pointer.x) << s.what;
        EXPECT_EQ(pointer.y, s.pointer.y) << s.what;
    }
}

TEST(PadMapping, TwoPadsHoldWhatEitherHoldsAndTheFirstThatAimsAims) {
    // The two pads disagree on purpose: the first moves right and aims down, the second moves up,
    // aims left and fires.
    PadState first = leftStick(32767, 0);
    first.rightY = 32767;
    PadState second = leftStick(0, -32767);
    second.rightX = -32768;
    second.rightShoulder = true;

    PadInput all;
    // A pad at rest is added first to show that it does not take the aim from a later one.
    addPad(all, mapPad(PadState{}));
    EXPECT_EQ(heldKeys(all), "");
    EXPECT_FALSE(all.aiming);
    addPad(all, mapPad(first));
    addPad(all, mapPad(second));
    EXPECT_EQ(heldKeys(all), "WD");
    EXPECT_TRUE(all.fire);
    ASSERT_TRUE(all.aiming);
    // (0, 1) is the first pad's aim, straight down and of length 1. Had the second pad replaced
    // it, this would be (-1, 0).
    EXPECT_EQ(all.aimX, 0.0f);
    EXPECT_EQ(all.aimY, 1.0f);
}

// The passes see the pad's keys as keys: the game's own order decides between them.
struct PadKeysInPlay : testing::Test {
    World world;
    ScriptedInput script;

    // updatePlayer is not handed any keys, so a test must set input.padKeys or the script before
    // this call. Whatever is printed meanwhile is captured and dropped.
    void playerCall() {
        captureStdout([&] {
            updatePlayer(0.05, world.player, world.playerVelX, world.playerVelY, world.bullets,
                         world.rallyPoint);
        });
    }
};

TEST_F(PadKeysInPlay, AStickUpAndRightAcceleratesUpOnlyLikeWAndDOnAKeyboard) {
    input.padKeys = mapPad(leftStick(23170, -23170)).keys;
    playerCall();
    // Up is negative y. Both W and D are held here, yet the sideways speed stays 0 because W is
    // decided before D.
    EXPECT_LT(world.playerVelY, 0.0f);
    EXPECT_EQ(world.playerVelX, 0.0f);
}

TEST_F(PadKeysInPlay, AKeyHeldOnTheKeyboardOrThePadCountsAsHeld) {
    script.hold(SDL_SCANCODE_D);
    input.padKeys = mapPad(leftStick(0, -32768)).keys;  // W on the pad beats D on the keys
    playerCall();
    EXPECT_LT(world.playerVelY, 0.0f);
    EXPECT_EQ(world.playerVelX, 0.0f);

    // A new World puts the velocities back to their start; otherwise the upward speed of the first
    // call would carry over. The script still holds D.
    world = World{};
    input.padKeys = mapPad(leftStick(-32768, 0)).keys;  // D on the keys beats A on the pad
    playerCall();
    EXPECT_GT(world.playerVelX, 0.0f);

    world = World{};
    // D is let go so that the last check can show that neither the keyboard nor the newly assigned
    // pad keys hold it.
    script.hold(SDL_SCANCODE_D, false);
    PadState back;
    back.back = true;
    input.padKeys = mapPad(back).keys;
    EXPECT_TRUE(keyHeld(SDL_SCANCODE_ESCAPE)) << "Back ends the game as Escape does";
    EXPECT_FALSE(keyHeld(SDL_SCANCODE_D));
}
