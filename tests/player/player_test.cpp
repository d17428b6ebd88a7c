#include "player/player.h"

#include "shell/frame.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A world with scripted hands. Every call's console line is caught, so the runner's
// output stays readable and a test can look at it.
struct PlayerControl : testing::Test {
    World world;
    // Not part of the world: assigning World{} leaves keys, button and pointer as they were, so
    // table cases clear the keys themselves before holding new ones.
    ScriptedInput script;
    std::string out;  // what the calls so far wrote

    // Returns what updatePlayer reported, true when a bullet went out, and appends the console
    // text to out. Tests that look at the text of a later call clear out first.
    bool call(double frameSeconds) {
        bool shot = false;
        out += captureStdout([&] {
            shot = updatePlayer(frameSeconds, world.player, world.playerVelX, world.playerVelY,
                                world.bullets, world.rallyPoint);
        });
        return shot;
    }
    // Many calls under one capture.
    void calls(int n, double frameSeconds) {
        // The shot results are dropped here; use call() where they matter.
        out += captureStdout([&] {
            for (int i = 0; i < n; ++i)
                updatePlayer(frameSeconds, world.player, world.playerVelX, world.playerVelY,
                             world.bullets, world.rallyPoint);
        });
    }
    void place(float x, float y) {
        world.player.x = x;
        world.player.y = y;
    }
    // A fresh world starts with the dash locked (dashing is true), so a test that wants a dash in
    // its first call must do this after each reset of the world.
    void unlockDash() {
        world.player.dashing = false;
        world.player.moveTimer = 0;
    }
};

struct ClampCase {
    float in, out;
};

TEST_F(PlayerControl, CornerIsKeptInsideTheFieldAtTheStartOfEveryCallAliveOrDead) {
    const ClampCase cases[] = {{-3, 0},       {960, 950},   {950, 950}, {0, 0},
                               {-0.4f, 0},    {950.5f, 950}, {949.75f, 949.75f}};
    // Health 0 counts as dead, and the correction must still run then.
    for (int health : {10, 0}) {
        for (const ClampCase& c : cases) {
            world = World{};
            world.player.health = health;
            place(c.in, c.in);
            call(0.016);
            // with no velocity the move adds nothing, so the corner shows the correction
            EXPECT_EQ(world.player.x, c.out) << "health " << health << " from " << c.in;
            EXPECT_EQ(world.player.y, c.out) << "health " << health << " from " << c.in;
            // Only the horizontal velocity can be checked for 0: a living call at rest already
            // leaves 0.0006 in the vertical one through friction.
            EXPECT_EQ(world.playerVelX, 0.0f) << "the correction changes no velocity";
        }
    }
}

// The order of the held list has no meaning. "A+D" lists A first, yet D wins, because the keys are
// tried in the order W, S, D, A.
struct KeysCase {
    const char* name;
    std::vector<SDL_Scancode> held;
    int dirX, dirY;  // which way the one accelerated axis went
};

TEST_F(PlayerControl, OnlyTheFirstHeldKeyOfWSDAAccelerates) {
    const KeysCase cases[] = {
        {"W", {SDL_SCANCODE_W}, 0, -1},
        {"S", {SDL_SCANCODE_S}, 0, 1},
        {"D", {SDL_SCANCODE_D}, 1, 0},
        {"A", {SDL_SCANCODE_A}, -1, 0},
        {"W+S", {SDL_SCANCODE_W, SDL_SCANCODE_S}, 0, -1},
        {"A+D", {SDL_SCANCODE_A, SDL_SCANCODE_D}, 1, 0},
        {"W+D", {SDL_SCANCODE_W, SDL_SCANCODE_D}, 0, -1},
        {"S+A", {SDL_SCANCODE_S, SDL_SCANCODE_A}, 0, 1},
        {"all four", {SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_A}, 0, -1},
    };
    // Acceleration is 3.0 per second, so 0.05 s gives 0.15. It is worked out in double and then
    // narrowed, since the corner is compared exactly.
    const float a = static_cast<float>(0.05 * 3.0);
    for (const KeysCase& c : cases) {
        world = World{};
        script.keys.fill(0);
        for (SDL_Scancode k : c.held) script.hold(k);
        call(0.05);
        // the move happens before friction, so the corner moved by exactly a
        EXPECT_EQ(world.player.x, 400.0f + c.dirX * a) << c.name;
        EXPECT_EQ(world.player.y, 400.0f + c.dirY * a) << c.name;
        // There is no such check for the vertical velocity, which friction moves off 0 even when
        // no vertical key is held.
        if (c.dirX == 0) {
            EXPECT_EQ(world.playerVelX, 0.0f) << c.name;
        }
    }
}

struct AccelerationCase {
    const char* name;
    SDL_Scancode key;
    float velX, velY;  // before the call
    float x, y;        // the corner after the move, from (0, 0): the changed velocity
};

// The velocity is widened, changed by frameSeconds x 3 in double and rounded once:
// 0.25 - 0.15 gives 0.1 so, where 0.25f - 0.15f in float gives 0.099999994.
TEST_F(PlayerControl, AccelerationChangesTheWidenedVelocityAndRoundsItOnce) {
    const AccelerationCase cases[] = {
        {"W", SDL_SCANCODE_W, 0, 0.25f, 0, 0.1f},
        {"S", SDL_SCANCODE_S, 0, -0.25f, 0, -0.1f},
        {"D", SDL_SCANCODE_D, 0.2f, 0, 0.35f, 0},
        {"A", SDL_SCANCODE_A, -0.2f, 0, -0.35f, 0},
    };
    for (const AccelerationCase& c : cases) {
        world = World{};
        place(0, 0);
        script.keys.fill(0);
        script.hold(c.key);
        world.playerVelX = c.velX;
        world.playerVelY = c.velY;
        call(0.05);
        EXPECT_EQ(world.player.x, c.x) << c.name;
        EXPECT_EQ(world.player.y, c.y) << c.name;
    }
}

struct CapCase {
    const char* name;
    float velX, velY;
    SDL_Scancode key;  // UNKNOWN: no movement key
    float movedX, movedY;
};

// Each axis is capped by itself: 0.4 and -0.4 together stay as they are, though the diagonal is
// longer than 0.4. In the acceleration case D adds 0.1 * 3.0, taking 0.39 to 0.69, which is cut to
// 0.4 before the corner moves.
TEST_F(PlayerControl, SpeedIsCappedAtPointFourBeforeTheMove) {
    const CapCase cases[] = {
        {"exactly 0.4 is kept", 0.4f, -0.4f, SDL_SCANCODE_UNKNOWN, 0.4f, -0.4f},
        {"0.45 becomes 0.4", 0.45f, -0.45f, SDL_SCANCODE_UNKNOWN, 0.4f, -0.4f},
        {"-0.45 becomes -0.4", -0.45f, 0.45f, SDL_SCANCODE_UNKNOWN, -0.4f, 0.4f},
        {"acceleration past the cap", 0.39f, 0, SDL_SCANCODE_D, 0.4f, 0},
        {"just under the cap is kept", 0.3999f, -0.3999f, SDL_SCANCODE_UNKNOWN, 0.3999f,
         -0.3999f},
    };
    for (const CapCase& c : cases) {
        world = World{};
        script.keys.fill(0);
        script.hold(c.key);
        world.playerVelX = c.velX;
        world.playerVelY = c.velY;
        // The move adds the velocity as it is, not scaled by the frame time: 0.4 moves the corner
        // 0.4 in a call of 0.1 s.
        call(0.1);
        EXPECT_EQ(world.player.x, 400.0f + c.movedX) << c.name;
        EXPECT_EQ(world.player.y, 400.0f + c.movedY) << c.name;
    }
}

// Friction takes 0.0006 a call. After 666 calls 0.4 is down to about 0.0004; the next step
// overshoots to about -0.0002, and the one after adds 0.0006 again. 700 calls therefore reach well
// into the swing.
TEST_F(PlayerControl, HorizontalFrictionEndsAlternatingAroundZeroAfterARelease) {
    world.playerVelX = 0.4f;
    calls(700, 0.016);
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), 700u);
    // The line is written after friction, so the first one already reads 0.4 - 0.0006.
    EXPECT_EQ(lines.front(), "0.3994");
    // from here on the velocity never settles: it swings between two residues
    for (std::size_t i = 670; i < lines.size(); i += 2) {
        EXPECT_EQ(lines[i], lines[i - 2]);
        EXPECT_NE(lines[i], lines[i - 1]);
    }
    // Either residue may come last; what matters is that the two lines are this pair.
    const std::string last2[] = {lines[698], lines[699]};
    EXPECT_TRUE((last2[0] == "0.00039822" && last2[1] == "-0.00020178") ||
                (last2[0] == "-0.00020178" && last2[1] == "0.00039822"))
        << last2[0] << " " << last2[1];
    // The printed text has only six significant digits, so the stored float is compared as well.
    const float v = world.playerVelX;
    EXPECT_TRUE(v == static_cast<float>(0.000398220174) || v == static_cast<float>(-0.000201779825))
        << v;
}

TEST_F(PlayerControl, AnIdlePlayerDriftsDownFromVerticalFriction) {
    call(0.016);
    EXPECT_EQ(world.playerVelY, 0.0006f);
    EXPECT_EQ(world.player.y, 400.0f) << "friction shows only in the next move";
    EXPECT_EQ(world.playerVelX, 0.0f);
    call(0.016);
    EXPECT_FLOAT_EQ(world.playerVelY, 2.849847e-11f);
    EXPECT_GT(world.player.y, 400.0f);
    call(0.016);
    EXPECT_EQ(world.playerVelY, 0.0006f);
    call(0.016);
    EXPECT_FLOAT_EQ(world.playerVelY, 2.849847e-11f);

    world = World{};
    out.clear();
    calls(1000, 0.016);
    EXPECT_NEAR(world.player.y, 400.3f, 0.02f);
    EXPECT_EQ(world.player.x, 400.0f);
    // a horizontal velocity of exactly 0 stays 0: every line is the single digit
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), 1000u);
    for (const std::string& l : lines) ASSERT_EQ(l, "0");

    // The thresholds are compared with the widened velocity: the float nearest 0.00006
    // lies just below it, so it takes the 0.0006 downward (compared as floats, the two
    // would be equal and friction would leave it alone).
    world = World{};
    world.playerVelY = 0.00006f;
    call(0.016);
    EXPECT_EQ(world.playerVelY, static_cast<float>(static_cast<double>(0.00006f) + 0.0006));
}

struct CooldownCase {
    double frameSeconds;
    std::vector<int> shotCalls;  // 1-based calls that fire, button held throughout
};

TEST_F(PlayerControl, ShotCooldownEndsInACallThatFiresNothing) {
    const CooldownCase cases[] = {
        // 0.2 is not more than 0.2; the firing call itself does not advance the timer
        {0.2, {1, 4, 7}},
        {0.25, {1, 3, 5, 7}},
        {0.07, {1, 5}},
    };
    for (const CooldownCase& c : cases) {
        world = World{};
        script.press();
        script.pointAt(0, 0);
        std::vector<int> shots;
        for (int n = 1; n <= 8; ++n) {
            const std::size_t before = world.bullets.count();
            const bool fired = call(c.frameSeconds);
            EXPECT_EQ(fired, world.bullets.count() == before + 1)
                << "dt " << c.frameSeconds << " call " << n;
            EXPECT_LE(world.bullets.count(), before + 1);
            if (fired) shots.push_back(n);
        }
        EXPECT_EQ(shots, c.shotCalls) << "dt " << c.frameSeconds;
    }
    // The timer is summed in double: 0.064 + 0.136 rounds to the float 0.2 itself,
    // not above it (summed in float it would be), so the cooldown runs on a call.
    world = World{};
    script.press();
    ASSERT_TRUE(call(0.016));
    EXPECT_FALSE(call(0.064));
    EXPECT_FALSE(call(0.136));
    EXPECT_TRUE(world.player.cooling) << "0.064 + 0.136 is not more than 0.2";
    EXPECT_FALSE(call(0.001));
    EXPECT_FALSE(world.player.cooling);
    // no button, no shot, no cooldown
    world = World{};
    script.press(false);
    EXPECT_FALSE(call(0.1));
    EXPECT_FALSE(world.player.cooling);
    EXPECT_EQ(world.bullets.count(), 0u);
}

struct BulletCase {
    const char* name;
    float x, y;      // player corner before the call
    int px, py;      // pointer
    float vx, vy;
    float bx, by;    // bullet corner
    float velX = 0;  // moves the corner only after the shot
};

TEST_F(PlayerControl, BulletStartsAtTheCentreAndAimsByTheTruncatedCentre) {
    const BulletCase cases[] = {
        {"pointer on the start pixel", 400, 400, 425, 425, 0, 0, 425, 425},
        {"175 px right on the same row", 400, 400, 600, 425, -1, 0, 425, 425},
        {"centre truncated, not rounded", 399.7f, 400.9f, 424, 525, 0, -1, 424.7f, 425.9f},
        {"start pixel of a fractional centre", 399.7f, 400.9f, 424, 425, 0, 0, 424.7f, 425.9f},
        {"vertical dominant", 400, 400, 465, 325, -0.4f, 1, 425, 425},
        {"horizontal dominant", 400, 400, 305, 455, 1, -0.25f, 425, 425},
        {"diagonal", 400, 400, 375, 375, 1, 1, 425, 425},
        {"single-precision quotient", 400, 400, 428, 418, -3.0f / 7.0f, 1, 425, 425},
        {"from the corner kept in the field", -3, 960, 25, 0, 0, 1, 25, 975},
        {"from the corner before this call's move", 400, 400, 600, 425, -1, 0, 425, 425, 0.4f},
    };
    for (const BulletCase& c : cases) {
        world = World{};
        place(c.x, c.y);
        world.playerVelX = c.velX;
        world.player.angle = 123.25f;
        script.press();
        script.pointAt(c.px, c.py);
        ASSERT_TRUE(call(0.016)) << c.name;
        ASSERT_EQ(world.bullets.count(), 1u) << c.name;
        const Entity& b = world.bullets[0];
        EXPECT_EQ(b.vx, c.vx) << c.name;
        EXPECT_EQ(b.vy, c.vy) << c.name;
        EXPECT_EQ(b.x, c.bx) << c.name;
        EXPECT_EQ(b.y, c.by) << c.name;
        EXPECT_EQ(b.w, 10);
        EXPECT_EQ(b.h, 10);
        EXPECT_EQ(b.tag, 12);
        EXPECT_EQ(b.health, 0);
        EXPECT_EQ(b.coolTimer, 0.0f);
        EXPECT_EQ(b.moveTimer, 0.0f);
        EXPECT_FALSE(b.cooling);
        EXPECT_EQ(b.angle, 123.25f) << c.name;
        EXPECT_EQ(b.texture, nullptr);
    }
}

struct DashCase {
    const char* name;
    float velX;
    int px, py;
    float x, y;  // corner after the call
};

// A dash jumps 100 along one axis. The pointer at or beyond the left edge x sends it left, at or
// beyond x + w right. Between the edges only the top edge decides: above it goes up, level with it
// or lower goes down, so a pointer on the player itself dashes down.
TEST_F(PlayerControl, DashDirectionComesFromThePlayersEdgesAfterTheMove) {
    const DashCase cases[] = {
        {"pointer on the left edge", 0, 400, 425, 300, 400},
        {"pointer left of it", 0, 10, 990, 300, 400},
        {"pointer on the right edge x + w", 0, 450, 425, 500, 400},
        {"pointer right of it", 0, 990, 10, 500, 400},
        {"between, level with the top edge", 0, 425, 400, 400, 500},
        {"between, below", 0, 449, 999, 400, 500},
        {"between, above the top edge", 0, 401, 399, 400, 300},
        // the corner moved to 400.4 first: 400 is left of it, 450 is between
        {"left edge after the move", 0.4f, 400, 425, 300.4f, 400},
        {"right edge before the move is between after it", 0.4f, 450, 425, 400.4f, 500},
    };
    for (const DashCase& c : cases) {
        world = World{};
        unlockDash();
        world.playerVelX = c.velX;
        script.keys.fill(0);
        script.hold(SDL_SCANCODE_SPACE);
        script.pointAt(c.px, c.py);
        call(0.016);
        EXPECT_EQ(world.player.x, c.x) << c.name;
        EXPECT_EQ(world.player.y, c.y) << c.name;
        // The jump locks the dash again at once.
        EXPECT_TRUE(world.player.dashing) << c.name;
    }
}

TEST_F(PlayerControl, DashLockRunsMoreThanPointThreeSecondsFromTheStartOfARun) {
    // A new run starts locked. At 0.15 s a call the lock reads 0.15, 0.3 (not more
    // than 0.3), then clears at 0.45; Space held dashes in the very next call.
    place(900, 400);
    script.hold(SDL_SCANCODE_SPACE);
    script.pointAt(0, 425);
    std::vector<int> dashes;
    for (int n = 1; n <= 10; ++n) {
        const float before = world.player.x;
        call(0.15);
        if (world.player.x != before) dashes.push_back(n);
    }
    EXPECT_EQ(dashes, (std::vector<int>{4, 7, 10}));
    EXPECT_EQ(world.player.x, 600.0f);

    // Fifty calls of 0.006 s, summed in double, come to the float 0.3 itself, not
    // above it: the lock clears in the 51st call and the dash comes in the 52nd.
    world = World{};
    place(900, 400);
    int firstDash = 0;
    for (int n = 1; n <= 60 && firstDash == 0; ++n) {
        call(0.006);
        if (world.player.x != 900.0f) firstDash = n;
    }
    EXPECT_EQ(firstDash, 52);
}

struct OutsideCase {
    const char* name;
    float x, y, velY;
    int px, py;
    float dashedX, dashedY;  // after the dash call
    float keptX, keptY;      // corrected at the start of the next call
};

// The jump itself is not limited: from 20 it lands on -80, and in the last case 950 + 0.4 + 100
// gives 1050.4. Code that runs between two calls can therefore meet a corner outside 0 to 950.
TEST_F(PlayerControl, ADashMayLeaveTheFieldUntilTheNextCall) {
    const OutsideCase cases[] = {
        {"left", 20, 400, 0, 0, 425, -80, 400, 0, 400},
        {"right", 930, 400, 0, 999, 425, 1030, 400, 950, 400},
        {"up", 400, 10, 0, 425, 0, 400, -90, 400, 0},
        {"down", 400, 940, 0, 425, 999, 400, 1040, 400, 950},
        {"moving down at the cap from 950", 400, 950, 0.4f, 425, 999, 400, 1050.4f, 400, 950},
    };
    for (const OutsideCase& c : cases) {
        world = World{};
        unlockDash();
        place(c.x, c.y);
        world.playerVelY = c.velY;
        script.keys.fill(0);
        script.hold(SDL_SCANCODE_SPACE);
        script.pointAt(c.px, c.py);
        call(0.016);
        EXPECT_EQ(world.player.x, c.dashedX) << c.name;
        EXPECT_EQ(world.player.y, c.dashedY) << c.name;
        // the next call puts the corner back first, then moves it as usual
        const float vx = world.playerVelX;
        // Friction in the dash call has already changed the velocity, so the next move must be
        // predicted from the value read now.
        const float vy = world.playerVelY;
        // Space is still held, but the lock has run only a few hundredths of a second, so this
        // call cannot dash.
        call(0.016);
        EXPECT_EQ(world.player.x, c.keptX + vx) << c.name;
        EXPECT_EQ(world.player.y, c.keptY + vy) << c.name;
    }
}

TEST_F(PlayerControl, LeftShiftPutsTheRallyPointAtTheCornerBeforeTheMove) {
    script.hold(SDL_SCANCODE_LSHIFT);
    place(300.25f, 200.5f);
    world.playerVelX = 0.4f;
    call(0.016);
    EXPECT_EQ(world.rallyPoint.x, 300.25f);
    EXPECT_EQ(world.rallyPoint.y, 200.5f);
    // The corner did move in this call; the rally point above kept the place it had before.
    EXPECT_EQ(world.player.x, 300.65f);
    EXPECT_EQ(world.rallyPoint.w, 20);
    EXPECT_EQ(world.rallyPoint.h, 20);
    EXPECT_EQ(world.rallyPoint.health, 100);

    // the corner as kept in the field, not as it was left
    place(-3, 970);
    world.playerVelX = 0;
    call(0.016);
    EXPECT_EQ(world.rallyPoint.x, 0.0f);
    EXPECT_EQ(world.rallyPoint.y, 950.0f);

    // Left Shift is still held in the script, so only the health of 0 can keep the rally point at
    // its starting place.
    world = World{};
    world.player.health = 0;
    place(100, 100);
    call(0.016);
    EXPECT_EQ(world.rallyPoint.x, 400.0f) << "nothing while dead";
    EXPECT_EQ(world.rallyPoint.y, 400.0f);
}

struct RespawnCase {
    int health;
    double frameSeconds;
    int respawnCall;
};

TEST_F(PlayerControl, DeadPlayerDoesNothingAndRespawnsInPlaceAfterMoreThanOneSecond) {
    const RespawnCase cases[] = {
        {0, 0.25, 5},  // 1.0 after four calls is not more than 1.0
        {-250, 0.25, 5},
        {0, 0.5, 3},
        {-1, 1.0, 2},
        {0, 1.5, 1},
        {0, 1.0 / 11.0, 12},  // eleven elevenths summed in double come to 1.0 itself
    };
    for (const RespawnCase& c : cases) {
        world = World{};
        place(123.5f, 456.25f);
        world.player.health = c.health;
        world.playerVelX = 0.3f;
        world.playerVelY = -0.2f;
        world.player.cooling = true;
        world.player.coolTimer = 0.1f;
        world.player.dashing = false;
        world.player.moveTimer = 0.05f;
        script.keys.fill(0);
        for (SDL_Scancode k : {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_SPACE,
                               SDL_SCANCODE_LSHIFT})
            script.hold(k);
        script.press();
        script.pointAt(0, 0);
        out.clear();
        for (int n = 1; n <= c.respawnCall; ++n) {
            EXPECT_FALSE(call(c.frameSeconds));
            EXPECT_EQ(world.player.health, n < c.respawnCall ? c.health : 10)
                << "health " << c.health << " dt " << c.frameSeconds << " call " << n;
            EXPECT_EQ(world.player.x, 123.5f);
            EXPECT_EQ(world.player.y, 456.25f);
            EXPECT_EQ(world.playerVelX, 0.3f);
            EXPECT_EQ(world.playerVelY, -0.2f);
            EXPECT_TRUE(world.player.cooling);
            EXPECT_EQ(world.player.coolTimer, 0.1f);
            EXPECT_FALSE(world.player.dashing);
            EXPECT_EQ(world.player.moveTimer, 0.05f);
            EXPECT_EQ(world.bullets.count(), 0u);
            EXPECT_EQ(world.rallyPoint.x, 400.0f);
        }
        EXPECT_EQ(world.player.lifeTimer, 0.0f);
        const std::vector<std::string> lines = linesOf(out);
        EXPECT_EQ(lines, std::vector<std::string>(c.respawnCall, "0.3"));
    }
    // Alive again, everything carried on: the cooldown ends (0.1 + 0.15 > 0.2) in a
    // call that fires nothing though the button is held, the velocity moves the
    // corner, the unlocked dash goes, and Left Shift acts again.
    EXPECT_FALSE(call(0.15));
    EXPECT_FALSE(world.player.cooling);
    EXPECT_EQ(world.bullets.count(), 0u);
    EXPECT_EQ(world.player.x, 123.5f + 0.3f - 100.0f);
    EXPECT_EQ(world.rallyPoint.x, 123.5f);
    EXPECT_EQ(world.rallyPoint.y, 456.25f);
}

struct LineCase {
    float velocity;
    const char* text;
};

// A stream's default is six significant digits without trailing zeros, and exponent form below
// 0.0001 or once the rounded value reaches a million. So 0.0001 stays plain, 0.00001 becomes
// 1e-05, and 123456.7 is rounded to 123457.
TEST(VelocityLine, IsTheFloatAsAStreamWritesItByDefault) {
    const LineCase cases[] = {
        {0.0f, "0\n"},
        {0.4f, "0.4\n"},
        {-0.0994f, "-0.0994\n"},
        {0.000398220f, "0.00039822\n"},
        {2.849847e-11f, "2.84985e-11\n"},
        {-0.000201779825f, "-0.00020178\n"},
        {0.0001f, "0.0001\n"},
        {0.00001f, "1e-05\n"},
        {123456.7f, "123457\n"},
        {1234567.0f, "1.23457e+06\n"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(captureStdout([&] { writeVelocityLine(std::cout, c.velocity); }), c.text);
    }
}

TEST_F(PlayerControl, OneConsoleLinePerCallDeadOrAlive) {
    world.playerVelX = -0.1f;
    call(0.016);
    // Friction works toward zero from the negative side too: -0.1 + 0.0006.
    EXPECT_EQ(out, "-0.0994\n");
    out.clear();
    world.playerVelX = 0.4f;
    world.player.health = 0;
    call(0.016);
    call(0.016);
    EXPECT_EQ(out, "0.4\n0.4\n") << "dead calls write the velocity unchanged";
    out.clear();
    world.player.health = 10;
    calls(5, 0.016);
    EXPECT_EQ(linesOf(out).size(), 5u);
}

// The frame plays the shot sound when player control says a bullet went out.
struct ShotSound : testing::Test {
    Canvas canvas;
    // Must stay below canvas, as members are built in declaration order and the media needs the
    // renderer. On the way out the destructor's body frees the media while the canvas still
    // exists.
    MediaSet media = makeTestMedia(canvas.renderer);
    World world;
    ScriptedInput script;

    // Mixer channels are shared by the whole process, so a sound left playing by an earlier test
    // could spoil the counts.
    ShotSound() { stopAllSounds(); }
    ~ShotSound() override { freeTestMedia(media); }
    void frame() {
        captureStdout([&] { playFrame(canvas.renderer, world, media, 0.016); });
    }
};

TEST_F(ShotSound, AClickPlaysItOnceAndAHeldButtonDoesNotDuringTheCooldown) {
    script.pointAt(900, 425);
    frame();
    EXPECT_EQ(playingCount(media.sndShoot), 0) << "no click, no sound";
    script.press();
    frame();
    EXPECT_EQ(playingCount(media.sndShoot), 1);
    EXPECT_EQ(world.bullets.count(), 1u);
    // 0.016 s frames: the cooldown runs thirteen frames, the last of them firing nothing
    for (int i = 0; i < 13; ++i) frame();
    EXPECT_EQ(playingCount(media.sndShoot), 1);
    EXPECT_EQ(world.bullets.count(), 1u);
    // Twelve frames after the shot make 0.192 s, not yet enough; the thirteenth makes 0.208 and
    // ends the cooldown, which leaves this one free to fire with the button still held.
    frame();
    EXPECT_EQ(playingCount(media.sndShoot), 2);
    EXPECT_EQ(world.bullets.count(), 2u);
}

}  // namespace
