// The list walks test one box against a list four boxes at a time
// (forEachOverlapping). Here they run side by side with the plain loop they stand
// for, on boxes made to hit every edge case the overlap test has: shared edges,
// touching corners, NaN and infinite positions, zero and negative sizes, sizes not
// exact in float, and a visit that moves the subject (the spawnlings' push).
#include "world/overlap_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

struct Lcg {
    std::uint64_t state;
    std::uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(state >> 33);
    }
};

// Positions and sizes from a small grid, so equal edges are common, plus rare
// specials.
float position(Lcg& rng) {
    switch (rng.next() % 40) {
        case 0: return std::numeric_limits<float>::quiet_NaN();
        case 1: return std::numeric_limits<float>::infinity();
        case 2: return -std::numeric_limits<float>::infinity();
        case 3: return 0.5f * static_cast<float>(rng.next() % 200);
        case 4: return 1e30f;
        default: return static_cast<float>(rng.next() % 100);
    }
}
std::int32_t size(Lcg& rng) {
    switch (rng.next() % 30) {
        case 0: return 0;
        case 1: return -static_cast<std::int32_t>(rng.next() % 20);
        case 2: return 2147483647;
        case 3: return 16777217;  // not exact in float
        default: return static_cast<std::int32_t>(rng.next() % 40);
    }
}
Entity randomEntity(Lcg& rng, int serial) {
    Entity e;
    e.x = position(rng);
    e.y = position(rng);
    e.w = size(rng);
    e.h = size(rng);
    e.serial = serial;
    return e;
}

bool same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

TEST(ForEachOverlapping, MatchesThePlainLoopOnRandomEdgeCaseLists) {
    Lcg rng{12345};
    long visits = 0;
    for (int round = 0; round < 20000; ++round) {
        EntityList list;
        const int n = static_cast<int>(rng.next() % 23);
        for (int i = 0; i < n; ++i) list.append(randomEntity(rng, static_cast<int>(rng.next() % 4)));
        const Entity subject = randomEntity(rng, static_cast<int>(rng.next() % 4));

        // A fixed subject: the same elements visited, in the same order.
        std::vector<std::size_t> plain, blocked;
        for (std::size_t i = 0; i < list.count(); ++i) {
            if (overlaps(boxOf(list[i]), boxOf(subject))) plain.push_back(i);
        }
        Box box = boxOf(subject);
        forEachOverlapping(list, box, [&](Entity& e) {
            blocked.push_back(static_cast<std::size_t>(&e - list.items.data()));
        });
        ASSERT_EQ(plain, blocked) << "round " << round;

        // A subject that jumps away from what it overlaps, as a spawnling does.
        Box a = boxOf(subject);
        for (const Entity& o : list.items) {
            if (overlaps(boxOf(o), a) && o.serial != subject.serial) {
                a.x = (a.x - o.x) + a.x;
                a.y = (a.y - o.y) + a.y;
            }
        }
        Box b = boxOf(subject);
        forEachOverlapping(list, b, [&](const Entity& o) {
            if (o.serial != subject.serial) {
                b.x = (b.x - o.x) + b.x;
                b.y = (b.y - o.y) + b.y;
            }
        });
        ASSERT_TRUE(same(a.x, b.x) && same(a.y, b.y))
            << "round " << round << ": (" << a.x << "," << a.y << ") vs (" << b.x << "," << b.y << ")";
        visits += static_cast<long>(plain.size());
    }
    // the lists really did overlap their subjects, often
    EXPECT_GT(visits, 10000);
}

}  // namespace
