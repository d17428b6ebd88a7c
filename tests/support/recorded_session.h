// The scripted session the recorded runs play (tests/shell/game_test.cpp) and the
// browser's frame is compared against (tests/web/same_frame.cpp): its keys, pointer
// and button frame by frame, and the random draws its waves take, recorded once from
// glibc's rand. No test framework in it.
#pragma once

#include "support/scripted_input.h"

#include <vector>

// The keys, pointer and button of frame f: each of W, D, S, A held in turn, a dash now
// and then, the rally point set every 400 frames, the pointer sweeping the field and
// the button held four frames in nine.
void scriptFrame(ScriptedInput& script, int f);

// glibc's first 61 draws after srand(7), one more than a session of 2400 frames at a
// sixtieth of a second takes with the real media (recorded with ./draws 7 61, the
// program in tests/shell/game_test.cpp).
extern const std::vector<int> drawsOfSeed7;
