#include "flies/flies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The first seed from 1 up whose draw number `index` (0-based) satisfies ok.
template <class Ok>
unsigned seedWhoseDraw(int index, Ok ok) {
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        for (int i = 0; i < index; ++i) std::rand();
        if (ok(std::rand())) return seed;
    }
}

struct Wave {
    std::size_t firstFly;
    std::size_t size;
};

// Release waves frame after frame with one frameSeconds and note where each
// wave's flies start in the list.
std::vector<Wave> runWaves(World& world, double frameSeconds, int frames) {
    std::vector<Wave> waves;
    for (int f = 0; f < frames; ++f) {
        const std::size_t before = world.flies.count();
        const int countBefore = world.waveCount;
        releaseWave(world, frameSeconds);
        const std::size_t made = world.flies.count() - before;
        EXPECT_LE(world.waveCount - countBefore, 1) << "frame " << f;
        if (world.waveCount != countBefore) {
            EXPECT_GE(made, 1u);
            EXPECT_EQ(world.waveTimer, 0.0);
            // the raise of every tenth wave shows at once in waveMax
            EXPECT_EQ(world.waveMax, 1 + world.waveCount / 10);
            waves.push_back({before, made});
        } else {
            EXPECT_EQ(made, 0u);
        }
    }
    return waves;
}

TEST(Waves, SidesHeightsAndSizesFollowTheGeneratorDrawnSizeThenSideAndHeight) {
    // A seed whose tenth wave size draw is odd: with waveMax already raised to 2 that
    // wave would hold two flies. Waves 1..9 take three draws each, so it is draw 27.
    const unsigned seed = seedWhoseDraw(27, [](int r) { return r % 2 == 1; });

    std::srand(seed);
    World world;
    const std::vector<Wave> waves = runWaves(world, 0.25, 600);
    const int afterGame = std::rand();
    ASSERT_GE(waves.size(), 25u);  // reaches waves of up to three flies

    std::srand(seed);
    bool sawPair = false;
    for (std::size_t k = 0; k < waves.size(); ++k) {
        const int waveMax = 1 + static_cast<int>(k) / 10;  // wave k+1 of the run
        const std::size_t size = static_cast<std::size_t>(std::rand() % waveMax + 1);
        ASSERT_EQ(waves[k].size, size) << "wave " << k + 1;
        if (k < 10) {
            EXPECT_EQ(size, 1u) << "wave " << k + 1;
        }
        if (k >= 10 && k < 20 && size == 2) sawPair = true;
        for (std::size_t i = 0; i < size; ++i) {
            const Entity& fly = world.flies[waves[k].firstFly + i];
            const float x = std::rand() % 100 <= 50 ? 1000.0f : 0.0f;
            const float y = static_cast<float>(std::rand() % 1000);
            EXPECT_EQ(fly.x, x) << "wave " << k + 1 << " fly " << i;
            EXPECT_EQ(fly.y, y) << "wave " << k + 1 << " fly " << i;
            EXPECT_EQ(fly.w, 39);
            EXPECT_EQ(fly.h, 23);
            EXPECT_EQ(fly.health, 100);
            EXPECT_EQ(fly.tag, 10);
            EXPECT_EQ(fly.moveTimer, 0.0f);
            EXPECT_EQ(fly.serial, 0);
        }
    }
    EXPECT_TRUE(sawPair);
    // 1 + 2n draws per wave of n, and nothing else draws: the generators agree.
    EXPECT_EQ(afterGame, std::rand());
}

TEST(Waves, OneFlyWaveTakesExactlyThreeDraws) {
    std::srand(77);
    World world;
    releaseWave(world, 3.0);
    ASSERT_EQ(world.flies.count(), 1u);
    const int next = std::rand();
    std::srand(77);
    for (int i = 0; i < 3; ++i) std::rand();
    EXPECT_EQ(next, std::rand());
}

TEST(Waves, SideRemainderFiftyComesFromTheRightAndFiftyOneFromTheLeft) {
    struct Case {
        int remainder;
        float x;
    };
    for (const Case c : {Case{50, 1000.0f}, Case{51, 0.0f}, Case{0, 1000.0f}, Case{99, 0.0f}}) {
        // draw 0 sizes the wave, draw 1 picks the side
        std::srand(seedWhoseDraw(1, [&](int s) { return s % 100 == c.remainder; }));
        World world;
        releaseWave(world, 3.0);
        ASSERT_EQ(world.flies.count(), 1u);
        EXPECT_EQ(world.flies[0].x, c.x) << "remainder " << c.remainder;
    }
}

TEST(Waves, HighestFlyStartsAt999) {
    std::srand(seedWhoseDraw(2, [](int t) { return t % 1000 == 999; }));
    World world;
    releaseWave(world, 3.0);
    ASSERT_EQ(world.flies.count(), 1u);
    EXPECT_EQ(world.flies[0].y, 999.0f);
}

TEST(Waves, TimerEqualToTheIntervalReleasesNothing) {
    std::srand(5);
    World world;
    releaseWave(world, 1.25);
    releaseWave(world, 1.25);
    EXPECT_EQ(world.waveTimer, 2.5);
    EXPECT_EQ(world.flies.count(), 0u);
    EXPECT_EQ(world.waveCount, 0);

    releaseWave(world, 1e-9);
    EXPECT_EQ(world.flies.count(), 1u);
    EXPECT_EQ(world.waveCount, 1);
    EXPECT_EQ(world.waveTimer, 0.0);
    EXPECT_EQ(world.waveInterval, 2.5 - 0.005);  // 2.495 after the first fly
    EXPECT_EQ(printed("%.15g", world.waveInterval), "2.495");
}

TEST(Waves, AHugeFrameReleasesOneWaveAndDropsTheExcess) {
    std::srand(9);
    World world;
    world.waveInterval = 3.0;  // as after a reset
    releaseWave(world, 1000.0);
    EXPECT_EQ(world.waveCount, 1);
    EXPECT_EQ(world.flies.count(), 1u);
    EXPECT_EQ(world.waveTimer, 0.0);
    releaseWave(world, 1000.0);
    EXPECT_EQ(world.waveCount, 2);
    EXPECT_EQ(world.waveTimer, 0.0);
}

TEST(Waves, AtTheFloorASixtiethOfASecondReleasesEveryThirdFrame) {
    std::srand(11);
    World world;
    world.waveInterval = 0.045000000000031;
    std::vector<int> released;
    for (int f = 1; f <= 9; ++f) {
        const int before = world.waveCount;
        releaseWave(world, 1.0 / 60.0);
        if (world.waveCount != before) released.push_back(f);
    }
    EXPECT_EQ(released, (std::vector<int>{3, 6, 9}));
}

// Only an interval above 0.05 is shortened. Stepped down from 2.5 or 3.0 it never
// lands on 0.05 itself, so the floor's own edge is set by hand.
TEST(Waves, AnIntervalOfExactlyFiftyMillisecondsIsNotShortened) {
    const double justAbove = std::nextafter(0.05, 1.0);
    struct Case {
        double before, after;
    };
    for (const Case c : {Case{0.05, 0.05}, Case{justAbove, justAbove - 0.005}}) {
        std::srand(3);
        World world;
        world.waveInterval = c.before;
        releaseWave(world, 1.0);
        ASSERT_EQ(world.flies.count(), 1u);
        EXPECT_EQ(world.waveInterval, c.after) << printed("%.20g", c.before);
    }
}

// The interval after m flies, stepped the way the game steps it.
std::vector<double> intervalsFrom(double start, std::size_t flies) {
    std::vector<double> after{start};
    double v = start;
    for (std::size_t m = 1; m <= flies; ++m) {
        if (v > 0.05) v = v - 0.005;
        after.push_back(v);
    }
    return after;
}

TEST(Waves, IntervalShrinksFiveMillisecondsPerFlyDownToItsFloor) {
    struct Case {
        double start;
        std::size_t settlingDecrease;
        const char* lastAbove;   // leading digits of the interval before the last decrease
        const char* floor14;     // the floor to 14 significant digits
        const char* floor15;
    };
    const Case cases[] = {
        {2.5, 491, "0.0500000000000311", "0.045000000000031", "0.0450000000000312"},
        {3.0, 591, "0.0500000000000418", "0.045000000000042", "0.0450000000000418"},
    };
    for (const Case& c : cases) {
        std::srand(1234);
        World world;
        world.waveInterval = c.start;
        const std::vector<double> expected = intervalsFrom(c.start, 1000);
        // Drive the game wave by wave; each wave may hold several flies.
        while (world.flies.count() < 900) {
            releaseWave(world, 1000.0);
            ASSERT_EQ(world.waveInterval, expected[world.flies.count()])
                << "start " << c.start << " after " << world.flies.count() << " flies";
        }

        const double before = expected[c.settlingDecrease - 1];
        const double floor = expected[c.settlingDecrease];
        EXPECT_GT(before, 0.05);
        EXPECT_LT(floor, 0.05);
        EXPECT_EQ(expected[c.settlingDecrease + 1], floor);
        EXPECT_EQ(world.waveInterval, floor);
        EXPECT_EQ(printed("%.20g", before).rfind(c.lastAbove, 0), 0u) << printed("%.20g", before);
        EXPECT_EQ(printed("%.14g", floor), c.floor14);
        EXPECT_EQ(printed("%.15g", floor), c.floor15);
    }
}

}  // namespace
