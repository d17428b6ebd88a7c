// The game's list walks test one box against a list four boxes at a time
// (forEachOverlapping). This check runs them side by side with the plain loop they
// replace, on boxes made to hit every edge case the overlap test has: shared
// edges, touching corners, NaN and infinite positions, zero and negative sizes,
// and a visit that moves the subject (the spawnlings' push). Exit status 1 and the
// first difference on a mismatch.
#include "world/entity.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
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

}  // namespace

int main() {
    Lcg rng{12345};
    long cases = 0;
    long visits = 0;
    for (int round = 0; round < 20000; ++round) {
        EntityList list;
        const int n = static_cast<int>(rng.next() % 23);
        for (int i = 0; i < n; ++i) list.append(randomEntity(rng, static_cast<int>(rng.next() % 4)));
        const Entity subject = randomEntity(rng, static_cast<int>(rng.next() % 4));

        // A fixed subject: the visits, in order.
        std::vector<std::size_t> plain, blocked;
        for (std::size_t i = 0; i < list.count(); ++i) {
            if (overlaps(boxOf(list[i]), boxOf(subject))) plain.push_back(i);
        }
        Box box = boxOf(subject);
        forEachOverlapping(list, box, [&](Entity& e) {
            blocked.push_back(static_cast<std::size_t>(&e - list.items.data()));
        });
        if (plain != blocked) {
            std::printf("overlap_check: round %d: fixed subject visits differ\n", round);
            return 1;
        }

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
        if (!same(a.x, b.x) || !same(a.y, b.y)) {
            std::printf("overlap_check: round %d: pushed subject differs (%g,%g) vs (%g,%g)\n",
                        round, a.x, a.y, b.x, b.y);
            return 1;
        }
        cases += n;
        visits += static_cast<long>(plain.size());
    }
    std::printf("overlap_check: %ld boxes in 20000 lists, %ld overlaps: the four-at-a-time walk "
                "matches the plain loop\n", cases, visits);
    return 0;
}
