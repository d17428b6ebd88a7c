/*
 * Points nextRandom at a reader that hands out the recorded draws through one file-wide pointer,
 * so only one replay may be live at a time.
 */
#include "support/replayed_draws.h"

#include "flies/flies.h"

#include <gtest/gtest.h>

namespace {

ReplayedDraws* replaying = nullptr;

int replayedDraw() {
    ReplayedDraws& r = *replaying;
    if (r.next >= r.draws.size()) {
        ADD_FAILURE() << "the session drew more than the " << r.draws.size() << " recorded draws";
        return 0;
    }
    return r.draws[r.next++];
}

}  // namespace

// The vector is held by reference and must outlive this object.
ReplayedDraws::ReplayedDraws(const std::vector<int>& recorded) : draws(recorded), previous(nextRandom) {
    replaying = this;
    nextRandom = replayedDraw;
}

ReplayedDraws::~ReplayedDraws() {
    nextRandom = previous;
    replaying = nullptr;
}
