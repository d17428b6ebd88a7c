/*
 * Pins down the rules the world's building blocks keep: when two boxes overlap, how a list behaves
 * when elements are removed during a walk, how timers add up in float, how a step toward a target
 * behaves, and which values a run starts with. The Walk fixture fills a list, walks it and records
 * what was visited, so its tests can compare visits with survivors. A new world and a reset one go
 * through the same check of start values, and each test then adds what differs between them.
 */
#include "world/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

Entity box(float x, float y, int w, int h) {
    Entity e;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    return e;
}

struct OverlapCase {
    const char* name;
    Entity a;
    Entity b;
    bool expected;
};

TEST(Overlaps, StrictOnEveryEdgeAndSymmetric) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The cases sit on or near an edge where a strict comparison matters: 100 + 10 = 110 reaches
    // past 109.5 but only touches 110. In the last one 0.1f + 10 rounds in float to the same value
    // as 10.1f, so the boxes share an edge.
    const OverlapCase cases[] = {
        {"bullet inside a fly's reach", box(100, 100, 10, 10), box(109.5f, 80, 39, 23), true},
        {"fly exactly at the bullet's right edge", box(100, 100, 10, 10), box(110, 80, 39, 23), false},
        {"shared vertical edge", box(0, 0, 20, 20), box(20, 5, 20, 20), false},
        {"shared horizontal edge", box(0, 0, 20, 20), box(5, 20, 20, 20), false},
        {"one pixel in", box(0, 0, 20, 20), box(19, 19, 20, 20), true},
        {"far apart", box(0, 0, 20, 20), box(500, 500, 20, 20), false},
        {"overlap on x only", box(0, 0, 20, 20), box(10, 30, 20, 20), false},
        {"contained", box(0, 0, 100, 100), box(10, 10, 5, 5), true},
        {"NaN position overlaps nothing", box(nan, 0, 20, 20), box(0, 0, 20, 20), false},
        {"float32 sum: 0.1 wide gap", box(0.1f, 0, 10, 10), box(10.1f, 0, 10, 10), false},
    };
    // Each pair is tried both ways round, so a comparison that is strict on one side only would
    // fail here.
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(overlaps(c.a, c.b), c.expected) << c.name;
        EXPECT_EQ(overlaps(c.b, c.a), c.expected) << c.name << " (swapped)";
    }
}

TEST(Overlaps, AnyBoxWithSizeOverlapsItself) {
    for (const Entity& e : {box(0, 0, 1, 1), box(-50.5f, 990, 39, 23), box(400, 400, 50, 50)}) {
        EXPECT_TRUE(overlaps(e, e));
    }
    // With no size the box would have to satisfy 3 < 3 + 0, so it does not overlap even itself.
    EXPECT_FALSE(overlaps(box(3, 3, 0, 0), box(3, 3, 0, 0)));
}

// The walk every pass uses: a removal lets the next element slide into the freed
// slot, where it waits until the next walk.
struct Walk : testing::Test {
    EntityList list;
    // Filled before the removal decision, so removed elements appear here too.
    std::vector<int> visited;  // health values, which name the elements here

    void fill(std::initializer_list<int> healths) {
        for (int hp : healths) {
            Entity e;
            e.health = hp;
            list.append(e);
        }
    }
    void walkRemovingDead() {
        walkRemovingFinished(list, [&](Entity& e) {
            visited.push_back(e.health);
            return e.health <= 0;
        });
    }
    std::vector<int> remaining() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < list.count(); ++i) out.push_back(list[i].health);
        return out;
    }
};

// Removing 0 from slot 0 moves 2 into that slot while the walk goes on to slot 1, which now holds
// 3. The 2 is first seen by the second walk.
TEST_F(Walk, ElementAfterARemovalIsSkippedUntilTheNextWalk) {
    fill({0, 2, 3});
    walkRemovingDead();
    EXPECT_EQ(visited, (std::vector<int>{0, 3}));
    EXPECT_EQ(remaining(), (std::vector<int>{2, 3}));
    visited.clear();
    walkRemovingDead();
    EXPECT_EQ(visited, (std::vector<int>{2, 3}));
}

// Removing slot 2 shrinks the count to 2, so the walk must compare with the current count and not
// one taken at the start.
TEST_F(Walk, RemovingTheLastElementEndsTheWalk) {
    fill({1, 2, -5});
    walkRemovingDead();
    EXPECT_EQ(visited, (std::vector<int>{1, 2, -5}));
    EXPECT_EQ(remaining(), (std::vector<int>{1, 2}));
}

// The second 0 slides into slot 0 behind the walk and survives although it is finished; slot 1
// then holds 7.
TEST_F(Walk, TwoFinishedInARowRemovesOnlyTheFirst) {
    fill({0, 0, 7});
    walkRemovingDead();
    EXPECT_EQ(visited, (std::vector<int>{0, 7}));
    EXPECT_EQ(remaining(), (std::vector<int>{0, 7}));
}

TEST(EntityListOps, RemoveKeepsOrderAndClearStartsAfresh) {
    EntityList list;
    for (int i = 0; i < 5; ++i) {
        Entity e;
        e.serial = i;
        list.append(e);
    }
    // Removal closes the gap by shifting: serials 0, 2, 3, 4 remain. Filling the hole with the
    // last element would put 4 in slot 1.
    list.removeAt(1);
    ASSERT_EQ(list.count(), 4u);
    EXPECT_EQ(list[0].serial, 0);
    EXPECT_EQ(list[1].serial, 2);
    EXPECT_EQ(list[3].serial, 4);
    list.clear();
    EXPECT_EQ(list.count(), 0u);
    Entity e;
    e.serial = 42;
    list.append(e);
    ASSERT_EQ(list.count(), 1u);
    EXPECT_EQ(list[0].serial, 42);
}

TEST(AddTime, AddsInDoubleAndRoundsToFloat) {
    float t = 0.1f;
    addTime(t, 0.2);
    // The sum is made in double and rounded once, at the store.
    EXPECT_EQ(t, static_cast<float>(static_cast<double>(0.1f) + 0.2));
    // Eighteen sixtieths in float32 land just above 0.3.
    float age = 0;
    // A comparison with 0.3 therefore passes on the eighteenth frame at 60 a second, though 18/60
    // is exactly 0.3 on paper; seventeen frames give about 0.283.
    for (int i = 0; i < 18; ++i) addTime(age, 1.0 / 60.0);
    EXPECT_GT(static_cast<double>(age), 0.3);
    EXPECT_FLOAT_EQ(age, 0.30000004f);
    float before = 0;
    for (int i = 0; i < 17; ++i) addTime(before, 1.0 / 60.0);
    EXPECT_LE(static_cast<double>(before), 0.3);
}

// There is no resting on the target: 100 is not below 100, so x steps back to 97.5, and from there
// it steps forward to 100 again.
TEST(StepToward, LevelCountsAsNotGreaterAndStepsBack) {
    float x = 100;
    stepToward(x, 100, 2.5);
    EXPECT_EQ(x, 97.5f);
    stepToward(x, 100, 2.5);
    EXPECT_EQ(x, 100.0f);
    stepToward(x, 50, 1.0);
    EXPECT_EQ(x, 99.0f);
}

// The wave interval is a parameter because it is the one value here that differs: 2.5 in a new
// world, 3.0 after a reset.
void expectStartValues(const World& w, double waveInterval) {
    const Entity& p = w.player;
    EXPECT_EQ(p.x, 400.0f);
    EXPECT_EQ(p.y, 400.0f);
    EXPECT_EQ(p.w, 50);
    EXPECT_EQ(p.h, 50);
    EXPECT_EQ(p.health, 10);
    EXPECT_EQ(p.tag, 12);
    EXPECT_FALSE(p.cooling);
    EXPECT_EQ(p.coolTimer, 0.0f);
    EXPECT_EQ(p.moveTimer, 0.0f);
    EXPECT_TRUE(p.dashing);
    EXPECT_EQ(p.angle, 0.0f);
    EXPECT_EQ(p.lifeTimer, 0.0f);
    const Entity& r = w.rallyPoint;
    EXPECT_EQ(r.x, 400.0f);
    EXPECT_EQ(r.y, 400.0f);
    EXPECT_EQ(r.w, 20);
    EXPECT_EQ(r.h, 20);
    EXPECT_EQ(r.health, 100);
    EXPECT_EQ(r.moveTimer, 0.0f);
    EXPECT_EQ(w.poolHealth, 100);
    EXPECT_EQ(w.poolAnimTimer, 0.0);
    EXPECT_EQ(w.spawnTimer, 0.0);
    EXPECT_EQ(w.waveTimer, 0.0);
    EXPECT_EQ(w.waveInterval, waveInterval);
    EXPECT_EQ(w.waveMax, 1);
    EXPECT_EQ(w.waveCount, 0);
    EXPECT_EQ(w.score, 0);
    EXPECT_EQ(w.bullets.count(), 0u);
    EXPECT_EQ(w.flies.count(), 0u);
    EXPECT_EQ(w.spawnlings.count(), 0u);
}

TEST(WorldStart, NewGameValues) {
    const World w;
    expectStartValues(w, 2.5);
    EXPECT_EQ(w.playerVelX, 0.0f);
    EXPECT_EQ(w.playerVelY, 0.0f);
    EXPECT_EQ(w.poolX, 500.0f);
    EXPECT_EQ(w.poolY, 500.0f);
    EXPECT_EQ(w.poolW, 40);
    EXPECT_EQ(w.poolH, 40);
    EXPECT_EQ(w.poolFrame, 0);
    EXPECT_EQ(w.deathMarks.count(), 0u);
}

TEST(ResetRun, RestartsTheRunButKeepsVelocityMarksAndPoolPicture) {
    World w;
    auto* picture = reinterpret_cast<SDL_Texture*>(0x1234);  // never drawn here
    // The run's values set below differ from the ones expectStartValues wants, so a field that
    // resetRun left alone would show up.
    w.player.x = 12;
    w.player.y = 900;
    w.player.health = -7;
    w.player.cooling = true;
    w.player.coolTimer = 0.1f;
    w.player.dashing = false;
    w.player.moveTimer = 0.2f;
    w.player.angle = 200;
    w.player.lifeTimer = 0.5f;
    w.playerVelX = -0.3f;
    w.playerVelY = 0.2f;
    w.rallyPoint.x = 10;
    w.rallyPoint.y = 20;
    w.poolHealth = -5;
    w.poolFrame = 2;
    w.poolTexture = picture;
    w.poolAnimTimer = 0.2;
    w.spawnTimer = 3.9;
    w.waveTimer = 1.0;
    w.waveInterval = 0.045;
    w.waveMax = 7;
    w.waveCount = 66;
    w.score = 1230;
    w.poolRect = {500, 500, 40, 40};
    w.bullets.append(Entity{});
    w.flies.append(Entity{});
    w.spawnlings.append(Entity{});
    w.deathMarks.append(Entity{});
    w.deathMarks.append(Entity{});

    resetRun(w);

    expectStartValues(w, 3.0);
    // From here on the fields must still hold what was set before the reset.
    EXPECT_EQ(w.playerVelX, -0.3f);
    EXPECT_EQ(w.playerVelY, 0.2f);
    EXPECT_EQ(w.poolFrame, 2);
    EXPECT_EQ(w.poolTexture, picture);
    EXPECT_EQ(w.deathMarks.count(), 2u);
    EXPECT_EQ(w.poolRect.x, 500);
}

}  // namespace
