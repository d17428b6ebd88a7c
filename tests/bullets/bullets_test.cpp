/*
 * Runs the bullets' pass frame by frame on hand-placed bullets and flies, then checks both the
 * world it leaves and the pixels it drew. Within one visit a bullet is stepped if enough time has
 * gathered, tested against the flies and the field's edge, drawn, and removed if finished; the
 * cases pin that order down. The fixture gives each test a new world and canvas, while playing
 * sounds are shared by the process and have to be stopped before they are counted. Removal while
 * walking shows throughout: the bullet behind a removed one misses that frame, so expected values
 * depend on list order.
 */
#include "bullets/bullets.h"

#include "player/player.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The vector is subtracted at each step, so vx = -1 moves the bullet one pixel right. With the
// default zero vector it stays where it is put, which lets hits and drawing be tested at exact
// places.
Entity bullet(float x, float y, float vx = 0, float vy = 0, float angle = 0) {
    Entity b;
    b.x = x;
    b.y = y;
    b.w = 10;
    b.h = 10;
    b.tag = 12;
    b.vx = vx;
    b.vy = vy;
    b.angle = angle;
    return b;
}

// A canvas a little larger than the field, so a bullet drawn at x or y = 1000 shows.
struct Bullets : testing::Test {
    // Declared before media, because members are built in this order and the pictures need the
    // canvas's renderer. The fixture's destructor body frees them while the canvas still exists.
    Canvas canvas{1020, 1020};
    MediaSet media = makeTestMedia(canvas.renderer);
    World world;

    Bullets() { stopAllSounds(); }
    ~Bullets() override { freeTestMedia(media); }

    // The canvas is cleared first, so a bullet pixel found afterwards was drawn by this very
    // frame. The default 0.016 s is above the 0.003 s threshold, so each default frame makes one
    // step.
    void frame(double frameSeconds = 0.016) {
        canvas.clear();
        updateBullets(world, canvas.renderer, media, frameSeconds);
    }
    bool bulletAt(int x, int y) const { return canvas.rgb(x, y) == colours::bullet; }
};

struct StepCase {
    const char* name;
    std::vector<double> frames;
    // Needs one entry for each entry of frames, since both are read with the same index.
    std::vector<int> steps;  // pixels moved in each frame
};

// Two frames of 0.0029 s gather 0.0058 and give one step, in the second. After a 0.01 s frame the
// timer restarts at zero: the next 0.002 does not step, though it would if the 0.007 left over
// were kept.
TEST_F(Bullets, StepsAtMostOnceAFrameAfterMoreThanThreeMillisecondsDroppingTheExcess) {
    const StepCase cases[] = {
        {"long frames step once each", {0.1, 0.5, 0.004}, {1, 1, 1}},
        // the float nearest 0.003 is a little above it
        {"a frame of 0.003", {0.003}, {1}},
        {"short frames gather", {0.0029, 0.0029}, {0, 1}},
        // summed in double and rounded once: 0.0002 + 0.0028 stores as the float above
        // 0.003, 0.00225 + 0.00075 as the one below (summed in float, the other way round)
        {"a double sum just above", {0.0002, 0.0028}, {0, 1}},
        {"a double sum just below", {0.00225, 0.00075, 0.0001}, {0, 0, 1}},
        {"time past the step is dropped", {0.002, 0.002, 0.002, 0.002}, {0, 1, 0, 1}},
        {"a long frame leaves nothing over", {0.01, 0.002, 0.002}, {1, 0, 1}},
    };
    for (const StepCase& c : cases) {
        world.bullets.clear();
        world.bullets.append(bullet(500, 500, -1, 0));
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const float before = world.bullets[0].x;
            frame(c.frames[i]);
            ASSERT_EQ(world.bullets.count(), 1u);
            // Exact comparison works here because positions near 500 moved by whole pixels have no
            // rounding in float.
            EXPECT_EQ(world.bullets[0].x - before, static_cast<float>(c.steps[i]))
                << c.name << " frame " << i;
            if (c.steps[i]) {
                EXPECT_EQ(world.bullets[0].moveTimer, 0.0f) << c.name;
            }
            EXPECT_EQ(world.bullets[0].y, 500.0f);
        }
    }
}

TEST_F(Bullets, StepSubtractsTheVectorSoABulletFlysToWhereThePlayerAimed) {
    struct AimCase {
        int px, py, steps;
    };
    // The step counts are the distance from the starting player's centre, (425, 425), along the
    // longer axis. For (465, 325) that is 40 right and 100 up, so 100 steps of 0.4 and 1 pixel.
    for (const AimCase& c : {AimCase{600, 425, 175}, AimCase{465, 325, 100},
                             AimCase{300, 550, 125}}) {
        // A new player has no shot cooldown running, so every case can fire, and the bullet list
        // is empty again.
        world = World{};
        ScriptedInput script;
        script.press();
        script.pointAt(c.px, c.py);
        captureStdout([&] {
            updatePlayer(0.016, world.player, world.playerVelX, world.playerVelY, world.bullets,
                         world.rallyPoint);
        });
        ASSERT_EQ(world.bullets.count(), 1u);
        for (int i = 0; i < c.steps; ++i) frame(0.016);
        ASSERT_EQ(world.bullets.count(), 1u);
        EXPECT_NEAR(world.bullets[0].x, c.px, 0.01f) << c.px << "," << c.py;
        EXPECT_NEAR(world.bullets[0].y, c.py, 0.01f) << c.px << "," << c.py;
    }
}

TEST_F(Bullets, DrawnTurnedByItsAngleAboutItsCentreAtTheTruncatedCorner) {
    world.bullets.append(bullet(200.9f, 300.2f));
    frame();
    // The corner (200.9, 300.2) truncates to (200, 300), so the picture fills 200 to 209 across
    // and 300 to 309 down. The four misses lie one pixel outside each side.
    EXPECT_TRUE(bulletAt(200, 300));
    EXPECT_TRUE(bulletAt(209, 309));
    EXPECT_FALSE(bulletAt(199, 305));
    EXPECT_FALSE(bulletAt(210, 305));
    EXPECT_FALSE(bulletAt(205, 299));
    EXPECT_FALSE(bulletAt(205, 310));

    // A quarter turn about (5, 5) covers the same box.
    world.bullets[0].angle = 90;
    frame();
    EXPECT_TRUE(bulletAt(200, 300));
    EXPECT_TRUE(bulletAt(209, 309));
    EXPECT_FALSE(bulletAt(210, 305));

    // An eighth turn stands the square on its tip around the same centre (205, 305).
    world.bullets[0].angle = 45;
    frame();
    EXPECT_TRUE(bulletAt(205, 305));
    // The half diagonal is about 7.07 pixels, so the tips reach past the old sides, to (199, 305)
    // for one, while the old corners fall empty.
    EXPECT_FALSE(bulletAt(200, 300));
    EXPECT_FALSE(bulletAt(209, 309));
    EXPECT_TRUE(bulletAt(205, 299));
    EXPECT_TRUE(bulletAt(199, 305));
    EXPECT_TRUE(bulletAt(210, 305));
    EXPECT_TRUE(bulletAt(205, 310));
}

struct EdgeCase {
    float x, y;
    bool stays;
    int drawnX, drawnY;
};

// Both limits, 0 and 1000, belong to the field. The float position decides leaving but the
// truncated one is drawn: -0.5 leaves, yet its picture starts at pixel 0.
TEST_F(Bullets, LeavesOnlyPastTheEdgeAndIsDrawnInTheFrameItLeaves) {
    const EdgeCase cases[] = {
        {1000, 500, true, 1000, 500},     {1000.5f, 500, false, 1000, 500},
        {0, 500, true, 0, 500},           {-0.5f, 500, false, 0, 500},
        {500, 1000, true, 500, 1000},     {500, 1000.5f, false, 500, 1000},
        {500, 0, true, 500, 0},           {500, -0.5f, false, 500, 0},
    };
    for (const EdgeCase& c : cases) {
        world.bullets.clear();
        world.bullets.append(bullet(c.x, c.y));
        frame();
        EXPECT_EQ(world.bullets.count(), c.stays ? 1u : 0u) << c.x << "," << c.y;
        EXPECT_TRUE(bulletAt(c.drawnX, c.drawnY)) << c.x << "," << c.y;
        EXPECT_TRUE(bulletAt(c.drawnX + 9, c.drawnY + 9)) << c.x << "," << c.y;
    }
    // The edge is judged after the step: from 1000 a step right leaves.
    world.bullets.clear();
    world.bullets.append(bullet(1000, 500, -1, 0));
    frame();
    EXPECT_EQ(world.bullets.count(), 0u);
    // Found at 1001, so drawing too comes after the step.
    EXPECT_TRUE(bulletAt(1001, 500));
}

TEST_F(Bullets, ABulletWithoutAVectorNeverMovesOrLeaves) {
    // Placed on two edges at once, where the slightest drift left or down would remove it. Frames
    // of 0.1 s make a step due every time, here by zero.
    world.bullets.append(bullet(0, 1000));
    for (int i = 0; i < 2000; ++i) updateBullets(world, canvas.renderer, media, 0.1);
    ASSERT_EQ(world.bullets.count(), 1u);
    EXPECT_EQ(world.bullets[0].x, 0.0f);
    EXPECT_EQ(world.bullets[0].y, 1000.0f);
}

TEST_F(Bullets, HitsEveryOverlappingFlyInFullWhateverItsHealth) {
    world.score = 30;
    world.flies.append(testFly(490, 490));
    world.flies.append(testFly(700, 700));        // far away
    world.flies.append(testFly(505, 505, -50));   // already dead: hit again
    world.flies.append(testFly(480, 505, 0));
    world.bullets.append(bullet(500, 500));
    frame();
    // Each hit takes 100 health and adds 10 to the score, dead flies included: -50 becomes -150,
    // and three hits raise 30 to 60.
    EXPECT_EQ(world.flies[0].health, 0);
    EXPECT_EQ(world.flies[1].health, 100);
    EXPECT_EQ(world.flies[2].health, -150);
    EXPECT_EQ(world.flies[3].health, -100);
    EXPECT_EQ(world.score, 60);
    EXPECT_EQ(playingCount(media.sndKill), 3);
    EXPECT_EQ(world.bullets.count(), 0u);
    EXPECT_EQ(world.flies.count(), 4u) << "flies are removed by their own pass";
    EXPECT_TRUE(bulletAt(505, 505)) << "drawn in the frame it hit";
}

TEST_F(Bullets, OneBulletOnTwoFlies) {
    world.flies.append(testFly(495, 495));
    // This fly spans 470 to 509 and so reaches 9 pixels into the bullet. The first hit does not
    // end the search; the bullet goes only after all flies are tested.
    world.flies.append(testFly(470, 505));
    world.bullets.append(bullet(500, 500));
    frame();
    EXPECT_EQ(world.flies[0].health, 0);
    EXPECT_EQ(world.flies[1].health, 0);
    EXPECT_EQ(world.score, 20);
    EXPECT_EQ(playingCount(media.sndKill), 2);
    EXPECT_EQ(world.bullets.count(), 0u);
}

TEST_F(Bullets, TwoBulletsOnOneFlyTakeItBelowZero) {
    // With a live bullet between them both hit in the same frame (the one between
    // slides into the freed slot and waits).
    world.flies.append(testFly(500, 500));
    world.bullets.append(bullet(505, 505));
    world.bullets.append(bullet(100, 100));
    world.bullets.append(bullet(510, 510));
    frame();
    // The fly stays in the list at 0 health, so the second bullet still finds it, takes it to -100
    // and scores again.
    EXPECT_EQ(world.flies[0].health, -100);
    EXPECT_EQ(world.score, 20);
    EXPECT_EQ(playingCount(media.sndKill), 2);
    ASSERT_EQ(world.bullets.count(), 1u);
    EXPECT_EQ(world.bullets[0].x, 100.0f);

    // Next to each other, the second waits a frame in the slot of the first.
    stopAllSounds();
    world = World{};
    world.flies.append(testFly(500, 500));
    world.bullets.append(bullet(505, 505));
    world.bullets.append(bullet(510, 510));
    frame();
    EXPECT_EQ(world.flies[0].health, 0);
    EXPECT_EQ(world.bullets.count(), 1u);
    frame();
    EXPECT_EQ(world.flies[0].health, -100);
    EXPECT_EQ(world.score, 20);
    EXPECT_EQ(playingCount(media.sndKill), 2);
    EXPECT_EQ(world.bullets.count(), 0u);
}

struct TouchCase {
    const char* name;
    float x, y;  // bullet corner; the fly stands at (100, 100), 39 x 23
    bool hit;
    float vx = 0;  // the step, taken before the test
};

// The fly covers 100 to 139 across and 100 to 123 down. A bullet at x = 90 ends at exactly 100 and
// misses; at 90.5 it ends at 100.5 and hits. The last case steps from 90 to 91 before the test, so
// it hits.
TEST_F(Bullets, TouchingEdgesAreNoHit) {
    const TouchCase cases[] = {
        {"on the fly's right edge", 139, 105, false},
        {"on the fly's left edge", 90, 105, false},
        {"on the fly's bottom edge", 110, 123, false},
        {"on the fly's top edge", 110, 90, false},
        {"half a pixel over the right edge", 138.5f, 105, true},
        {"half a pixel over a corner", 90.5f, 90.5f, true},
        {"stepped from the left edge onto the fly", 90, 105, true, -1},
    };
    for (const TouchCase& c : cases) {
        // Kill sounds of the previous case would otherwise be counted in this one.
        stopAllSounds();
        world = World{};
        world.flies.append(testFly(100, 100));
        world.bullets.append(bullet(c.x, c.y, c.vx));
        frame();
        EXPECT_EQ(world.flies[0].health, c.hit ? 0 : 100) << c.name;
        EXPECT_EQ(world.score, c.hit ? 10 : 0) << c.name;
        EXPECT_EQ(playingCount(media.sndKill), c.hit ? 1 : 0) << c.name;
        EXPECT_EQ(world.bullets.count(), c.hit ? 0u : 1u) << c.name;
    }
}

TEST_F(Bullets, HitAndOutsideInOneVisitIsRemovedOnce) {
    world.flies.append(testFly(-20, 495));
    world.bullets.append(bullet(-0.5f, 500));
    // Stands guard behind the first: a second removal for the same visit would take this bullet,
    // which has slid into the freed slot.
    world.bullets.append(bullet(300, 300));
    frame();
    EXPECT_EQ(world.flies[0].health, 0);
    EXPECT_EQ(world.score, 10);
    ASSERT_EQ(world.bullets.count(), 1u);
    EXPECT_EQ(world.bullets[0].x, 300.0f);
}

TEST_F(Bullets, TheBulletAfterARemovalWaitsUntilTheNextFrame) {
    world.flies.append(testFly(605, 600));
    world.bullets.append(bullet(1000.5f, 100));        // leaves
    world.bullets.append(bullet(600, 600, -1, 0));     // over the fly
    world.bullets.append(bullet(200, 200, -1, 0));
    frame();
    ASSERT_EQ(world.bullets.count(), 2u);
    // Refers to slot 0 of the list rather than to one bullet, so it is read only before the next
    // frame, whose removal puts another bullet there.
    const Entity& waiting = world.bullets[0];
    EXPECT_EQ(waiting.x, 600.0f) << "not stepped";
    EXPECT_EQ(waiting.moveTimer, 0.0f);
    EXPECT_FALSE(bulletAt(605, 605)) << "not drawn";
    EXPECT_EQ(world.flies[0].health, 100) << "not tested";
    EXPECT_EQ(world.score, 0);
    EXPECT_EQ(playingCount(media.sndKill), 0);
    EXPECT_EQ(world.bullets[1].x, 201.0f) << "the one after it is handled";
    EXPECT_TRUE(bulletAt(201, 200));

    frame();
    EXPECT_EQ(world.flies[0].health, 0);
    EXPECT_EQ(world.score, 10);
    // Stepped from 600 to 601, hit and drawn, then removed; the bullet at 201 slides into its slot
    // and misses this frame.
    EXPECT_TRUE(bulletAt(601, 600));
    ASSERT_EQ(world.bullets.count(), 1u);
    EXPECT_EQ(world.bullets[0].x, 201.0f) << "skipped in turn";
}

}  // namespace
