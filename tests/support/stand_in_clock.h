// A stand-in for the loop's high-resolution counter, for tests that play whole turns
// (playTurn): each reading is 100 ticks after the last at 6000 a second, so every
// frame is 1/60 s long however fast the test runs; a test may move fakeNow itself to
// let time pass between turns.
#pragma once

#include "shell/loop.h"

#include <SDL.h>

#include <cstdint>

inline std::uint64_t fakeNow = 0;
inline Uint64 SDLCALL readFakeCounter() { return fakeNow += 100; }
inline Uint64 SDLCALL readFakeFrequency() { return 6000; }

// The game's clock put on the stand-in, starting now.
inline void useFakeClock(Game& game) {
    game.readCounter = readFakeCounter;
    game.readFrequency = readFakeFrequency;
    fakeNow = 1'000'000;
    game.lastCounter = fakeNow;
}
