// The pointer in field pixels: where the scaled field lies in a window, how a window
// pixel maps onto it, and that this agrees with where the renderer really draws.
#include "input/input.h"

#include "support/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string sizeName(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

TEST(FieldView, ShorterSideSetsTheScaleAndTheFieldIsCentredAlongTheLonger) {
    struct Case {
        int w, h;
        FieldView want;
    };
    const Case cases[] = {
        {1000, 1000, {0, 0, 1000}},  // the field pixel for pixel
        {742, 742, {0, 0, 742}},     // a square window on a small screen
        {1600, 1200, {200, 0, 1200}},  // full screen, bars left and right
        {1366, 768, {299, 0, 768}},
        {1920, 1080, {420, 0, 1080}},
        {768, 1024, {0, 128, 768}},  // a tall screen: bars above and below
        // 1009 / 1000 in float, times 1000, is a hair under 1009: the renderer's span is
        // 1008 pixels, and the bar that much wider.
        {2000, 1009, {496, 0, 1009}},
    };
    for (const Case& c : cases) {
        const FieldView v = fieldViewIn(c.w, c.h);
        EXPECT_EQ(v.x, c.want.x) << sizeName(c.w, c.h);
        EXPECT_EQ(v.y, c.want.y) << sizeName(c.w, c.h);
        EXPECT_EQ(v.side, c.want.side) << sizeName(c.w, c.h);
    }
}

TEST(WindowToField, CornersCentreBarsAndPointsOutsideTheWindow) {
    struct Case {
        const char* what;
        int windowW, windowH, x, y;
        int fieldX, fieldY;
    };
    const Case cases[] = {
        {"unscaled: top-left", 1000, 1000, 0, 0, 0, 0},
        {"unscaled: bottom-right", 1000, 1000, 999, 999, 999, 999},
        {"unscaled: centre", 1000, 1000, 500, 500, 500, 500},
        {"unscaled: left of the window", 1000, 1000, -7, 300, -7, 300},
        {"unscaled: below the window", 1000, 1000, 20, 1003, 20, 1003},

        {"742: top-left", 742, 742, 0, 0, 0, 0},
        {"742: bottom-right", 742, 742, 741, 741, 999, 999},
        {"742: centre", 742, 742, 371, 371, 500, 500},
        {"742: one pixel in: 1.35 field pixels each", 742, 742, 1, 1, 2, 2},
        {"742: left of the window", 742, 742, -1, 0, -1, 0},
        {"742: right of the window", 742, 742, 742, 371, 1000, 500},

        {"1600x1200: the field's top-left", 1600, 1200, 200, 0, 0, 0},
        {"1600x1200: the field's bottom-right", 1600, 1200, 1399, 1199, 999, 999},
        {"1600x1200: centre", 1600, 1200, 800, 600, 500, 500},
        {"1600x1200: left bar, its inner edge", 1600, 1200, 199, 600, -1, 500},
        {"1600x1200: left bar, the screen's edge", 1600, 1200, 0, 0, -167, 0},
        {"1600x1200: right bar, its inner edge", 1600, 1200, 1400, 600, 1000, 500},
        {"1600x1200: right bar, the screen's edge", 1600, 1200, 1599, 1199, 1166, 999},

        {"768x1024: top bar", 768, 1024, 384, 0, 500, -167},
        {"768x1024: the field's top-left", 768, 1024, 0, 128, 0, 0},
        {"768x1024: bottom bar", 768, 1024, 767, 1023, 999, 1166},
    };
    for (const Case& c : cases) {
        const FieldPoint p = windowToField(fieldViewIn(c.windowW, c.windowH), c.x, c.y);
        EXPECT_EQ(p.x, c.fieldX) << c.what;
        EXPECT_EQ(p.y, c.fieldY) << c.what;
    }
}

// A window of the dummy driver with a software renderer that draws the field scaled,
// as the game's does on a small screen or in full screen.
struct ScaledWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int w, h;

    ScaledWindow(int width, int height) : w(width), h(height) {
        window = SDL_CreateWindow("field", 0, 0, w, h, 0);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        SDL_RenderSetLogicalSize(renderer, fieldSize, fieldSize);
    }
    ~ScaledWindow() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }

    // Black everywhere, white over the field rectangle; the window's pixels read back.
    std::vector<std::uint32_t> drawn(const SDL_Rect& fieldRect) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderFillRect(renderer, &fieldRect);
        return windowPixels(window, renderer);
    }
    bool white(const std::vector<std::uint32_t>& pixels, int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * w + x] == 0xFFFFFFu;
    }
};

TEST(WindowToField, AgreesWithWhereTheRendererDrawsTheField) {
    // Paint the field from a line on; along the middle row (column) of the window, a
    // pixel that maps clearly past the line is painted, one that maps clearly before it
    // or onto a bar is not. "Clearly": the renderer rounds its rectangles on its own
    // terms, so a pixel whose centre lies within one field pixel of the line may go
    // either way.
    const int lines[] = {0, 1, 250, 500, 999};
    for (const auto& [w, h] : {std::pair{742, 742}, std::pair{1024, 768}, std::pair{1600, 1200},
                               std::pair{768, 1024}, std::pair{2000, 1009}}) {
        ScaledWindow scaled(w, h);
        const FieldView view = fieldViewIn(w, h);
        for (int line : lines) {
            const auto right = scaled.drawn({line, 0, fieldSize - line, fieldSize});
            const int row = view.y + view.side / 2;
            int painted = 0;
            for (int x = 0; x < w; ++x) {
                const int fx = windowToField(view, x, row).x;
                const bool white = scaled.white(right, x, row);
                painted += white;
                if (fx > line && fx < fieldSize - 1) {
                    ASSERT_TRUE(white) << sizeName(w, h) << ": column " << x << " maps to field x "
                                       << fx << ", painted from " << line;
                }
                if (fx < line - 1 || fx > fieldSize) {
                    ASSERT_FALSE(white) << sizeName(w, h) << ": column " << x << " maps to field x "
                                        << fx << ", painted from " << line;
                }
            }
            EXPECT_GT(painted, 0) << sizeName(w, h) << " from x " << line;

            const auto below = scaled.drawn({0, line, fieldSize, fieldSize - line});
            const int column = view.x + view.side / 2;
            for (int y = 0; y < h; ++y) {
                const int fy = windowToField(view, column, y).y;
                const bool white = scaled.white(below, column, y);
                if (fy > line && fy < fieldSize - 1) {
                    ASSERT_TRUE(white) << sizeName(w, h) << ": row " << y << " maps to field y "
                                       << fy << ", painted from " << line;
                }
                if (fy < line - 1 || fy > fieldSize) {
                    ASSERT_FALSE(white) << sizeName(w, h) << ": row " << y << " maps to field y "
                                        << fy << ", painted from " << line;
                }
            }
        }
    }
}

// The seam itself, bound to SDL: a scaled window's pointer arrives in field pixels,
// an unscaled one's as SDL reports it.
TEST(PumpInput, HandsThePassesThePointerInFieldPixels) {
    ScriptedInput restoreAfterwards;
    ScaledWindow scaled(742, 742);
    bindInputToSdl();

    SDL_WarpMouseInWindow(scaled.window, 371, 556);
    pumpInput(Entity{});  // no pad here: the player is not consulted
    EXPECT_EQ(input.pointerX, 371) << "not scaled: the window's own pixels";
    EXPECT_EQ(input.pointerY, 556);

    input.scaledWindow = scaled.window;
    pumpInput(Entity{});  // no pad here: the player is not consulted
    EXPECT_EQ(input.pointerX, 500);
    EXPECT_EQ(input.pointerY, 750);  // 556.5 * 1000 / 742 = 750.0
}

}  // namespace
