#include "shell/frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct ClockCase {
    std::uint64_t last, now, frequency;
    double expected;
};

TEST(ClockStep, ScalesTicksBeforeConvertingAndMultipliesByAThousandth) {
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    const ClockCase cases[] = {
        // 3 000 000 ticks at 10 MHz: 3e9 / 1e7 = 300, times 0.001 is the double nearest 0.3
        {5, 3'000'005, 10'000'000, 0.3},
        {7, 7, 10'000'000, 0.0},  // a counter that did not move gives 0
        {0, 1, 1'000'000'000, static_cast<double>(1000u) / 1e9 * 0.001},
        // the counter wrapped: 10 ticks in unsigned arithmetic
        {max - 4, 5, 1'000'000, static_cast<double>(10'000u) / 1e6 * 0.001},
        // the x1000 wraps too, before any conversion to double
        {0, max / 100, 1'000'000'000,
         static_cast<double>((max / 100) * 1000u) / 1e9 * 0.001},
    };
    for (const ClockCase& c : cases) {
        std::uint64_t last = c.last;
        EXPECT_EQ(clockStep(last, c.now, c.frequency), c.expected) << c.last << " -> " << c.now;
        EXPECT_EQ(last, c.now);
    }
}

TEST(ClockStep, MultipliesByAThousandthRatherThanDividingByAThousand) {
    // 9 ticks at 1000 Hz: 9000 / 1000 = 9; 9 * 0.001 and 9 / 1000 differ in the last bit.
    std::uint64_t last = 0;
    const double seconds = clockStep(last, 9, 1000);
    EXPECT_EQ(seconds, 9.0 * 0.001);
    EXPECT_NE(seconds, 9.0 / 1000.0);
}

}  // namespace
