/*
 * Runs a callable and returns what it printed to stdout.
 */
#pragma once

#include <gtest/gtest.h>

template <class F>
std::string captureStdout(F&& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}
