// The waves' generator replaced, for one scope, by a recorded sequence of draws. The
// game itself draws from its C library's rand, and glibc, msvcrt and musl give
// different sequences for the same seed; replayed, a session plays the same on every
// platform, so one table of expected frames holds for all of them.
#pragma once

#include <cstddef>
#include <vector>

struct ReplayedDraws {
    // nextRandom returns draws[0], draws[1], ... until this goes out of scope; a draw
    // past the end fails the test (and gives 0).
    explicit ReplayedDraws(const std::vector<int>& draws);
    ~ReplayedDraws();  // nextRandom is the game's own again
    ReplayedDraws(const ReplayedDraws&) = delete;
    ReplayedDraws& operator=(const ReplayedDraws&) = delete;

    std::size_t used() const { return next; }

    const std::vector<int>& draws;
    std::size_t next = 0;
    int (*previous)() = nullptr;
};
