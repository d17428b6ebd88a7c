#include "flies/flies.h"
#include "pool/pool.h"

#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

struct Spawnlings : testing::Test {
    Canvas canvas;
    MediaSet media = makeTestMedia(canvas.renderer);
    World world;

    Spawnlings() {
        world.poolRect = {500, 500, 40, 40};
        canvas.clear();
        stopAllSounds();
    }
    ~Spawnlings() override { freeTestMedia(media); }

    void add(float x, float y, int serial) {
        world.spawnlings.append(testSpawnling(x, y, serial, media.texSpawn1));
    }
    void pass(double frameSeconds) {
        updateSpawnlings(world, media, canvas.renderer, frameSeconds);
    }
};

TEST_F(Spawnlings, PictureTogglesOnceTheStoredTimerIsAboveTwoTenths) {
    struct Case {
        double frameSeconds;
        int framesPerToggle;
    };
    const Case cases[] = {
        {0.125, 2},   // 0.25 after two frames; the 0.05 over is dropped
        {0.0625, 4},  // exactly 0.25 after four
        {0.1, 2},     // float(0.1f + 0.1) is just above 0.2
        {0.2, 1},     // 0.2 stored as float is just above the double 0.2
        {0.04, 5},    // five of them summed in double store just above 0.2
    };
    for (const Case& c : cases) {
        World w;
        w.rallyPoint.x = 400;
        w.rallyPoint.y = 400;
        w.spawnlings.append(testSpawnling(100, 100, 0, media.texSpawn1));
        for (int toggle = 1; toggle <= 3; ++toggle) {
            for (int f = 1; f < c.framesPerToggle; ++f) {
                updateSpawnlings(w, media, canvas.renderer, c.frameSeconds);
                ASSERT_EQ(w.spawnlings[0].frame, toggle % 2 == 1 ? 0 : 1) << c.frameSeconds;
            }
            updateSpawnlings(w, media, canvas.renderer, c.frameSeconds);
            const Entity& s = w.spawnlings[0];
            EXPECT_EQ(s.frame, toggle % 2) << c.frameSeconds << " toggle " << toggle;
            EXPECT_EQ(s.texture, toggle % 2 ? media.texSpawn2 : media.texSpawn1);
            EXPECT_EQ(s.lifeTimer, 0.0f);
        }
    }
}

TEST_F(Spawnlings, DrawnWithTheirCurrentPicture) {
    add(99.5f, 200.9f, 0);
    pass(0.25);  // toggles to spawn2 and steps +25, +25
    EXPECT_EQ(world.spawnlings[0].x, 124.5f);
    EXPECT_EQ(world.spawnlings[0].y, static_cast<float>(static_cast<double>(200.9f) + 25.0));
    EXPECT_EQ(canvas.rgb(124, 225), colours::spawn2);
    EXPECT_EQ(canvas.rgb(143, 244), colours::spawn2);
    EXPECT_EQ(canvas.rgb(144, 225), 0x000000u);
    EXPECT_EQ(canvas.rgb(124, 224), 0x000000u);
}

TEST_F(Spawnlings, WalkAHundredPixelsASecondPerAxisAndStepBackWhenLevel) {
    world.rallyPoint.x = 400;
    world.rallyPoint.y = 400;
    add(600, 600, 0);  // far apart: no pushing
    add(300, 400, 1);
    add(400, 100, 2);
    add(1, 0.5f, 3);  // near the corner a float shows the step is the double's
    const double seconds = 1.0 / 60.0;
    const double step = seconds * 100.0;
    pass(seconds);
    EXPECT_EQ(world.spawnlings[3].x, static_cast<float>(1.0 + step));  // 2.6666667, not 2.6666665
    EXPECT_EQ(world.spawnlings[3].y, static_cast<float>(0.5 + step));
    EXPECT_EQ(world.spawnlings[0].x, static_cast<float>(600.0 - step));
    EXPECT_EQ(world.spawnlings[0].y, static_cast<float>(600.0 - step));
    EXPECT_EQ(world.spawnlings[1].x, static_cast<float>(300.0 + step));
    EXPECT_EQ(world.spawnlings[1].y, static_cast<float>(400.0 - step));  // level: up
    EXPECT_EQ(world.spawnlings[2].x, static_cast<float>(400.0 - step));  // level: left
    EXPECT_EQ(world.spawnlings[2].y, static_cast<float>(100.0 + step));
}

TEST_F(Spawnlings, EqualSerialsNeverPushItselfIncluded) {
    world.rallyPoint.x = 400;
    world.rallyPoint.y = 400;
    add(100, 100, 3);
    add(105, 108, 3);
    pass(0.01);
    EXPECT_EQ(world.spawnlings[0].x, 101.0f);
    EXPECT_EQ(world.spawnlings[0].y, 101.0f);
    EXPECT_EQ(world.spawnlings[1].x, 106.0f);
    EXPECT_EQ(world.spawnlings[1].y, 109.0f);
}

TEST_F(Spawnlings, TwoOnOneSpotComeApartTheEarlierTwoStepsAwayTheLaterBackAtItsStart) {
    world.rallyPoint.x = 400;
    world.rallyPoint.y = 400;
    add(500, 500, 0);
    add(500, 500, 1);
    pass(0.01);  // a step of 1
    // the first walks to 499 and jumps away from the second, not yet moved, at 500
    EXPECT_EQ(world.spawnlings[0].x, 498.0f);
    EXPECT_EQ(world.spawnlings[0].y, 498.0f);
    // the second walks to 499 and jumps away from the first at 498
    EXPECT_EQ(world.spawnlings[1].x, 500.0f);
    EXPECT_EQ(world.spawnlings[1].y, 500.0f);
}

TEST_F(Spawnlings, SeparationIsOneSidedAndComputedInFloat) {
    world.rallyPoint.x = 400;
    world.rallyPoint.y = 400;
    add(100, 100, 0);
    add(115, 100, 1);
    pass(0.01);
    // the first, at (101, 101), overlapped the second at (115, 100) and jumped
    EXPECT_EQ(world.spawnlings[0].x, (101.0f - 115.0f) + 101.0f);
    EXPECT_EQ(world.spawnlings[0].y, (101.0f - 100.0f) + 101.0f);
    // then the second no longer overlaps it and only walks
    EXPECT_EQ(world.spawnlings[1].x, 116.0f);
    EXPECT_EQ(world.spawnlings[1].y, 101.0f);
}

// The second push starts from where the first left s: (100, 100) jumps from (105, 110)
// to (95, 90), which now overlaps (80, 80) (the start only touched it), and jumps again.
TEST_F(Spawnlings, ASecondPushStartsFromWhereTheFirstLeftIt) {
    add(100, 100, 0);
    add(105, 110, 1);
    add(80, 80, 2);
    pass(0.0);
    EXPECT_EQ(world.spawnlings[0].x, 110.0f);
    EXPECT_EQ(world.spawnlings[0].y, 100.0f);
}

// Flies are met where the push left the spawnling: from (100, 100), clear of the fly
// whose right edge is at 99, it jumps to (90, 100), onto the fly, and dies there.
TEST_F(Spawnlings, AFlyKillsWhereThePushLeftTheSpawnling) {
    add(100, 100, 0);
    add(110, 100, 1);
    world.flies.append(testFly(60, 100));
    pass(0.0);
    EXPECT_EQ(playingCount(media.sndDamage), 1);
    ASSERT_EQ(world.spawnlings.count(), 1u);
    EXPECT_EQ(world.spawnlings[0].serial, 1);
}

TEST_F(Spawnlings, TouchingEdgesPushNothingAndAnOverlapDoes) {
    struct Case {
        float startX, otherX;
        float firstX;  // after a frame with no step
    };
    const Case cases[] = {
        {100.0f, 120.0f, 100.0f},
        {100.0f, 119.5f, 80.5f},
        // Near the edge the offset itself is rounded before the corner is added back:
        // (0.1 - 2.5) + 0.1 in float is -2.3000002, where 2 * 0.1 - 2.5 is -2.2999999.
        {0.1f, 2.5f, -2.3000002f},
    };
    for (const Case& c : cases) {
        World w;
        w.spawnlings.append(testSpawnling(c.startX, 100, 0, media.texSpawn1));
        w.spawnlings.append(testSpawnling(c.otherX, 100, 1, media.texSpawn1));
        updateSpawnlings(w, media, canvas.renderer, 0.0);
        EXPECT_EQ(w.spawnlings[0].x, c.firstX) << c.startX << " from " << c.otherX;
        EXPECT_EQ(w.spawnlings[0].y, 100.0f);
    }
}

TEST_F(Spawnlings, TwoFliesKillOnceWithTwoSoundsAndTheNextWaitsAFrame) {
    world.rallyPoint.x = 400;
    world.rallyPoint.y = 400;
    add(200, 200, 0);
    add(700, 700, 1);
    add(800, 100, 2);
    world.flies.append(testFly(190, 190));
    world.flies.append(testFly(205, 205));
    pass(0.01);
    EXPECT_EQ(playingCount(media.sndDamage), 2);
    ASSERT_EQ(world.spawnlings.count(), 2u);
    // the one that slid into the freed slot was not moved nor drawn
    EXPECT_EQ(world.spawnlings[0].serial, 1);
    EXPECT_EQ(world.spawnlings[0].x, 700.0f);
    EXPECT_EQ(canvas.rgb(705, 705), 0x000000u);
    EXPECT_EQ(world.spawnlings[1].x, 799.0f);
    EXPECT_EQ(canvas.rgb(805, 105), colours::spawn1);
    // the dead one was still drawn in its last frame, flies are untouched
    EXPECT_EQ(canvas.rgb(201, 201), colours::spawn1);
    EXPECT_EQ(world.flies.count(), 2u);
    EXPECT_EQ(world.flies[0].health, 100);

    pass(0.01);
    EXPECT_EQ(world.spawnlings[0].x, 699.0f);
}

TEST_F(Spawnlings, OnlyFliesStillInTheListAfterTheFliesPassCanKill) {
    struct Case {
        const char* what;
        float at;  // the spawnling and the rally point stand at (at, at)
        Entity fly;
        bool survives;
    };
    // Each fly chases the spawnling, first in the list, and ends the flies pass on it.
    const Case cases[] = {
        {"shot fly", 200, testFly(195, 195, 0), true},
        {"fly spent on the pool", 500, testFly(505, 505), true},
        {"living fly", 200, testFly(195, 195), false},
    };
    for (const Case& c : cases) {
        World w;
        w.poolRect = {500, 500, 40, 40};
        w.rallyPoint.x = c.at;
        w.rallyPoint.y = c.at;
        w.spawnlings.append(testSpawnling(c.at, c.at, 0, media.texSpawn1));
        w.flies.append(c.fly);
        updateFlies(w, canvas.renderer, media, 0.01);
        updateSpawnlings(w, media, canvas.renderer, 0.01);
        EXPECT_EQ(w.spawnlings.count(), c.survives ? 1u : 0u) << c.what;
    }
}

TEST_F(Spawnlings, AnEmptyListDrawsAndPlaysNothing) {
    world.flies.append(testFly(100, 100));
    pass(0.5);
    EXPECT_EQ(playingCount(media.sndDamage), 0);
    EXPECT_EQ(canvas.rgb(110, 110), 0x000000u);
}

}  // namespace
