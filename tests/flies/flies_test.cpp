#include "flies/flies.h"

#include "support/harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Entity mark(float x, float y, float age) {
    Entity m;
    m.x = x;
    m.y = y;
    m.w = 39;
    m.h = 23;
    m.moveTimer = age;
    return m;
}

// One position after a fly's step, summed in double and stored as float.
float stepped(float from, double step) {
    return static_cast<float>(static_cast<double>(from) + step);
}

constexpr double frame = 0.01;  // a step of 2 px per axis
constexpr double step = frame * 200.0;

struct Flies : testing::Test {
    Canvas canvas;
    MediaSet media = makeTestMedia(canvas.renderer);
    World world;

    Flies() {
        world.poolRect = {500, 500, 40, 40};  // as the HUD leaves it each frame
        canvas.clear();
        stopAllSounds();
    }
    ~Flies() override { freeTestMedia(media); }

    void pass(double frameSeconds = frame) {
        updateFlies(world, canvas.renderer, media, frameSeconds);
    }
    void marksPass(double frameSeconds) {
        updateDeathMarks(world.deathMarks, canvas.renderer, media.texDeath, frameSeconds);
    }
    int damageSounds() const { return playingCount(media.sndDamage); }
};

TEST_F(Flies, TargetIsFirstSpawnlingElseLivingPlayerElsePoolCorner) {
    struct Case {
        const char* what;
        std::vector<Entity> spawnlings;
        int playerHealth;
        float flyX, flyY;
        float x, y;  // where the fly ends
    };
    const Case cases[] = {
        // the second spawnling sits right beside the fly; the first one is still chased
        {"first spawnling", {testSpawnling(600, 300, 0), testSpawnling(440, 440, 1)}, 10, 450, 450,
         stepped(450, step), stepped(450, -step)},
        {"spawnling before a living player", {testSpawnling(100, 700, 0)}, 10, 450, 450,
         stepped(450, -step), stepped(450, step)},
        {"living player", {}, 1, 450, 450, stepped(450, -step), stepped(450, -step)},
        {"player at 0 health", {}, 0, 450, 450, stepped(450, step), stepped(450, step)},
        {"player below 0", {}, -3, 450, 450, stepped(450, step), stepped(450, step)},
    };
    for (const Case& c : cases) {
        World w;
        w.poolRect = {500, 500, 40, 40};
        w.player.health = c.playerHealth;
        for (const Entity& s : c.spawnlings) w.spawnlings.append(s);
        w.flies.append(testFly(c.flyX, c.flyY));
        updateFlies(w, canvas.renderer, media, frame);
        ASSERT_EQ(w.flies.count(), 1u) << c.what;
        EXPECT_EQ(w.flies[0].x, c.x) << c.what;
        EXPECT_EQ(w.flies[0].y, c.y) << c.what;
    }
}

TEST_F(Flies, LastResortTargetIsPoolRectNotThePoolsFloatCorner) {
    // poolRect holds poolX truncated; a fly between the two heads for poolRect.
    world.poolX = 500.9f;
    world.player.health = 0;
    world.player.x = 0;
    world.player.y = 0;
    world.flies.append(testFly(500.5f, 200));
    pass();
    EXPECT_EQ(world.flies[0].x, stepped(500.5f, -step));
    EXPECT_EQ(world.flies[0].y, stepped(200, step));
}

TEST_F(Flies, PlayerDamageDoneByEarlierFliesChangesTheTargetOfLaterOnes) {
    world.player.health = 1;  // player box 400..450
    world.flies.append(testFly(410, 410));
    world.flies.append(testFly(420, 420));
    pass();
    // the first still saw a living player and closed in on it
    EXPECT_EQ(world.flies[0].x, stepped(410, -step));
    EXPECT_EQ(world.flies[0].y, stepped(410, -step));
    // the second saw 0 health and turned for the pool, and still hit the player
    EXPECT_EQ(world.flies[1].x, stepped(420, step));
    EXPECT_EQ(world.flies[1].y, stepped(420, step));
    EXPECT_EQ(world.player.health, -1);
    EXPECT_EQ(damageSounds(), 2);
}

TEST_F(Flies, LevelWithItsTargetAFlyStepsBackAndForth) {
    world.player.x = 400;
    world.player.y = 400;
    world.flies.append(testFly(400, 300));  // level on x
    world.flies.append(testFly(200, 400));  // level on y
    pass();
    EXPECT_EQ(world.flies[0].x, 398.0f);
    EXPECT_EQ(world.flies[0].y, 302.0f);
    EXPECT_EQ(world.flies[1].x, 202.0f);
    EXPECT_EQ(world.flies[1].y, 398.0f);
    pass();
    EXPECT_EQ(world.flies[0].x, 400.0f);
    EXPECT_EQ(world.flies[0].y, 304.0f);
    EXPECT_EQ(world.flies[1].x, 204.0f);
    EXPECT_EQ(world.flies[1].y, 400.0f);
}

TEST_F(Flies, StepIsFrameTimesTwoHundredOnEachAxisSummedInDouble) {
    // a fly from the right edge takes its first step before it is drawn
    world.flies.append(testFly(1000.0f, 123.0f));
    // Near the left edge a float is fine enough to show the step is the double's:
    // 1 + 3.3333333 gives 4.3333335, where a step rounded to float first gives 4.333333.
    world.flies.append(testFly(1.0f, 1.5f));
    const double seconds = 1.0 / 60.0;
    pass(seconds);
    EXPECT_EQ(world.flies[0].x, static_cast<float>(1000.0 - seconds * 200.0));
    EXPECT_EQ(world.flies[0].y, static_cast<float>(123.0 + seconds * 200.0));
    EXPECT_EQ(world.flies[1].x, static_cast<float>(1.0 + seconds * 200.0));
    EXPECT_EQ(world.flies[1].y, static_cast<float>(1.5 + seconds * 200.0));
    const int drawnX = static_cast<int>(world.flies[0].x);
    EXPECT_EQ(canvas.rgb(drawnX, 130), colours::fly);
    EXPECT_EQ(canvas.rgb(drawnX - 1, 130), 0x000000u);
}

TEST_F(Flies, EachOverlappingFlyCostsThePlayerOneEveryFrameEvenWhenDead) {
    world.flies.append(testFly(420, 420));
    world.flies.append(testFly(430, 410));
    pass();
    EXPECT_EQ(world.player.health, 8);
    EXPECT_EQ(damageSounds(), 2);
    EXPECT_EQ(world.flies.count(), 2u);  // the player does not harm them
    EXPECT_EQ(world.flies[0].health, 100);

    stopAllSounds();
    world.player.health = 0;  // dead: flies now head for the pool but still sit on it
    world.flies.removeAt(1);
    pass();
    EXPECT_EQ(world.player.health, -1);
    EXPECT_EQ(damageSounds(), 1);
    pass();
    EXPECT_EQ(world.player.health, -2);
    EXPECT_EQ(damageSounds(), 2);
    EXPECT_EQ(world.poolHealth, 100);
}

TEST_F(Flies, PoolContactCostsFiveKillsTheFlyAndLeavesAMarkWhereItEnded) {
    world.flies.append(testFly(510, 510));
    pass();
    EXPECT_EQ(world.poolHealth, 95);
    EXPECT_EQ(world.player.health, 10);
    EXPECT_EQ(damageSounds(), 1);
    EXPECT_EQ(world.flies.count(), 0u);
    ASSERT_EQ(world.deathMarks.count(), 1u);
    const Entity& m = world.deathMarks[0];
    // the box after the step toward the player at (400, 400); nothing else copied
    EXPECT_EQ(m.x, 508.0f);
    EXPECT_EQ(m.y, 508.0f);
    EXPECT_EQ(m.w, 39);
    EXPECT_EQ(m.h, 23);
    EXPECT_EQ(m.moveTimer, 0.0f);
    EXPECT_EQ(m.health, 0);
    EXPECT_EQ(m.tag, 0);
    // drawn once more at the spot where it died
    EXPECT_EQ(canvas.rgb(508, 508), colours::fly);
    EXPECT_EQ(canvas.rgb(546, 530), colours::fly);
    EXPECT_EQ(canvas.rgb(507, 508), 0x000000u);
}

TEST_F(Flies, OneFlyOnBothPlayerAndPoolHurtsBothWithTwoSounds) {
    world.player.x = 480;  // player box 480..530 laps over the pool's 500..540
    world.player.y = 480;
    world.flies.append(testFly(495, 495));
    pass();
    EXPECT_EQ(world.player.health, 9);
    EXPECT_EQ(world.poolHealth, 95);
    EXPECT_EQ(damageSounds(), 2);
    EXPECT_EQ(world.flies.count(), 0u);
    ASSERT_EQ(world.deathMarks.count(), 1u);
    EXPECT_EQ(world.deathMarks[0].x, 493.0f);
    EXPECT_EQ(canvas.rgb(493, 493), colours::fly);
}

TEST_F(Flies, AFlyShotEarlierInTheFrameStillMovesHitsThePoolAndIsDrawnOnce) {
    struct Case {
        float x, y;
        int health;  // as the bullets pass left it
        int pool;
        float endX, endY;
    };
    const Case cases[] = {
        {510, 510, 0, 95, 508, 508},    // still costs the pool
        {100, 100, -100, 100, 102, 102},  // away from everything: moves and is drawn
    };
    for (const Case& c : cases) {
        World w;
        w.poolRect = {500, 500, 40, 40};
        w.flies.append(testFly(c.x, c.y, c.health));
        canvas.clear();
        updateFlies(w, canvas.renderer, media, frame);
        EXPECT_EQ(w.flies.count(), 0u);
        EXPECT_EQ(w.poolHealth, c.pool);
        ASSERT_EQ(w.deathMarks.count(), 1u);
        EXPECT_EQ(w.deathMarks[0].x, c.endX);
        EXPECT_EQ(w.deathMarks[0].y, c.endY);
        EXPECT_EQ(canvas.rgb(static_cast<int>(c.endX), static_cast<int>(c.endY)), colours::fly);
    }
}

TEST_F(Flies, ANegativeCornerIsDrawnTruncatedTowardZero) {
    world.flies.append(testFly(-0.7f, 100));
    pass(0.0);  // no step, so the fly stays at -0.7
    ASSERT_EQ(world.flies[0].x, -0.7f);
    EXPECT_EQ(canvas.rgb(0, 110), colours::fly);
    EXPECT_EQ(canvas.rgb(38, 110), colours::fly);  // drawn from -1 it would end at 37
    EXPECT_EQ(canvas.rgb(39, 110), 0x000000u);
}

TEST_F(Flies, TheFlyBehindARemovedOneWaitsForTheNextFrame) {
    world.flies.append(testFly(100, 100, 0));
    world.flies.append(testFly(200, 200));
    world.flies.append(testFly(300, 100));
    pass();
    ASSERT_EQ(world.flies.count(), 2u);
    EXPECT_EQ(world.flies[0].x, 200.0f);  // neither moved
    EXPECT_EQ(world.flies[0].y, 200.0f);
    EXPECT_EQ(canvas.rgb(210, 210), 0x000000u);  // nor drawn
    EXPECT_EQ(world.flies[1].x, 302.0f);  // the third was visited
    EXPECT_EQ(canvas.rgb(305, 110), colours::fly);
    EXPECT_EQ(world.deathMarks.count(), 1u);

    pass();
    EXPECT_EQ(world.flies[0].x, 202.0f);
    EXPECT_EQ(world.flies[0].y, 202.0f);
}

TEST_F(Flies, TheMarkBehindAnExpiredOneIsNeitherAgedNorDrawn) {
    world.deathMarks.append(mark(100, 100, 0.29f));
    world.deathMarks.append(mark(200, 200, 0.0f));
    world.deathMarks.append(mark(300, 300, 0.1f));
    marksPass(0.02);
    ASSERT_EQ(world.deathMarks.count(), 2u);
    EXPECT_EQ(canvas.rgb(110, 110), colours::death);  // drawn in its last frame
    EXPECT_EQ(world.deathMarks[0].moveTimer, 0.0f);
    EXPECT_EQ(canvas.rgb(210, 210), 0x000000u);
    EXPECT_EQ(world.deathMarks[1].moveTimer, static_cast<float>(0.1f + 0.02));
    EXPECT_EQ(canvas.rgb(310, 310), colours::death);
}

TEST_F(Flies, AtASixtiethOfASecondAMarkIsDrawnInEighteenFrames) {
    struct Case {
        double frameSeconds;
        int drawn;
    };
    // Fifteen fiftieths summed in double store as the float just above 0.3 (summed in
    // float they would come to just below it).
    for (const Case c : {Case{1.0 / 60.0, 18}, Case{0.02, 15}}) {
        world.deathMarks.clear();
        world.deathMarks.append(mark(300, 300, 0.0f));
        int drawn = 0;
        for (int f = 0; f < 30 && world.deathMarks.count() > 0; ++f) {
            canvas.clear();
            marksPass(c.frameSeconds);
            drawn += canvas.rgb(310, 310) == colours::death;
        }
        EXPECT_EQ(drawn, c.drawn) << c.frameSeconds;
        EXPECT_EQ(world.deathMarks.count(), 0u) << c.frameSeconds;
    }
}

TEST_F(Flies, AMarkOlderThanItsLifetimeOnItsFirstVisitIsDrawnOnceAndRemoved) {
    // A frame of exactly 0.3 s too: the age stored as float is 0.30000001, and it is
    // the widened age that is compared with 0.3.
    for (const double frameSeconds : {0.5, 0.3}) {
        canvas.clear();
        world.deathMarks.clear();
        world.deathMarks.append(mark(-0.5f, 40.9f, 0.0f));
        marksPass(frameSeconds);
        EXPECT_EQ(world.deathMarks.count(), 0u) << frameSeconds;
        EXPECT_EQ(canvas.rgb(0, 40), colours::death) << frameSeconds;
        EXPECT_EQ(canvas.rgb(38, 62), colours::death) << frameSeconds;
        EXPECT_EQ(canvas.rgb(0, 39), 0x000000u) << frameSeconds;
    }
}

}  // namespace
