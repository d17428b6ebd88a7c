// The generator's drawing kit drawn through a view: the desktop icons draw the
// frog's 50 px shapes at up to 256 px, and their edges must stay one pixel soft
// there instead of growing with the scale like a blown-up picture.
#include <gtest/gtest.h>

#include "assets.hpp"

namespace {

using namespace assetgen;

// Pixels on one row whose coverage is neither nothing nor full.
int softPixelsOnRow(const Canvas& c, int y) {
    int soft = 0;
    for (int x = 0; x < c.width(); ++x) {
        const float a = c.at(x, y).a;
        if (a > 0.0f && a < 1.0f) ++soft;
    }
    return soft;
}

struct ViewCase {
    float scale;
    int size;
};

class CanvasView : public ::testing::TestWithParam<ViewCase> {};

// A disc of radius 10 on a 25 x 25 grid, drawn at each scale: its two edges on the
// middle row are a pixel or two of blending each, whatever the scale, and it spans
// the scaled width.
TEST_P(CanvasView, EdgesStayOnePixelSoftAtAnyScale) {
    const ViewCase v = GetParam();
    Canvas c(v.size, v.size);
    c.setView(v.scale, 0.0f, 0.0f);
    paint(c, circle(12.5f, 12.5f, 10.0f), rgb(255, 255, 255));
    const int middle = v.size / 2;
    EXPECT_LE(softPixelsOnRow(c, middle), 4) << "at scale " << v.scale;
    int covered = 0;
    for (int x = 0; x < c.width(); ++x) covered += c.at(x, middle).a >= 0.5f ? 1 : 0;
    EXPECT_NEAR(covered, 20.0f * v.scale, 1.0f) << "at scale " << v.scale;
}

INSTANTIATE_TEST_SUITE_P(Scales, CanvasView,
                         ::testing::Values(ViewCase{1.0f, 25}, ViewCase{2.56f, 64}, ViewCase{5.12f, 128},
                                           ViewCase{10.24f, 256}));

// The frog drawn large through a shifted view is the same drawing: its outline
// sits where the 50 px sprite's does, scaled and moved, and stays crisp.
TEST(CanvasView, FrogLandsWhereTheViewPutsIt) {
    const Canvas sprite = playerPicture(1);
    Canvas large(300, 300);
    const float scale = 5.0f, origin = 25.0f;
    large.setView(scale, origin, origin);
    paintPlayer(large, 1);
    // Every sprite pixel that is solid or clear maps onto the middle of a block of
    // the large drawing that is solid or clear too.
    int compared = 0, mismatched = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            const float a = sprite.at(x, y).a;
            if (a > 0.0f && a < 1.0f) continue;
            const int lx = static_cast<int>(origin + scale * (x + 0.5f));
            const int ly = static_cast<int>(origin + scale * (y + 0.5f));
            const float b = large.at(lx, ly).a;
            ++compared;
            if ((a >= 1.0f) != (b >= 0.5f)) ++mismatched;
        }
    }
    EXPECT_GT(compared, 1000);
    EXPECT_LE(mismatched, compared / 100);
    // Nothing falls outside the frog's scaled square.
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (x >= 20 && x < 280 && y >= 20 && y < 280) continue;
            ASSERT_EQ(large.at(x, y).a, 0.0f) << "at " << x << ", " << y;
        }
    }
}

}  // namespace
