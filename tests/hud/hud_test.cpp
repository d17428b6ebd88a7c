/*
 * Draws the backdrop, the HUD and the paused screen onto an off-screen canvas and judges them by
 * the colours of the pixels that result. Tests set fields of a World, draw, then read pixels back;
 * a few also check what the calls return or write into the World. Text is recognised as pure white
 * and the two bars by their exact red and green, so a change of palette, box or caption position
 * in the HUD shows up here.
 */
#include "hud/hud.h"

#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The renderer inside canvas is needed to make media, so canvas has to stay declared before it.
struct Hud : testing::Test {
    Canvas canvas;
    MediaSet media = makeTestMedia(canvas.renderer);
    World world;
    ScriptedInput script;

    // Runs before the members are destroyed, so the renderer still exists while the media are
    // freed.
    ~Hud() override { freeTestMedia(media); }

    // The backdrop has to come first: it clears the canvas, so a test may draw repeatedly without
    // traces of the previous, perhaps wider, bar or longer score.
    void drawFrameStart() {
        drawBackdrop(canvas.renderer, world, media);
        drawHud(canvas.renderer, world, media);
    }
    // Whether any pixel in the rectangle is pure white (caption text).
    bool hasWhiteIn(int x, int y, int w, int h) const {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (canvas.rgb(i, j) == 0xFFFFFF) return true;
        return false;
    }
    int whiteCountIn(int x, int y, int w, int h) const {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) n += canvas.rgb(i, j) == 0xFFFFFF;
        return n;
    }
};

TEST_F(Hud, BackdropClearsDrawsBackgroundAndMarkerAndReadsThePointer) {
    // Starts from white so that background colour found later must have come from the call.
    canvas.clear(255, 255, 255);
    script.pointAt(321, 654);
    // Fractions on both sides of one half tell truncation from rounding: 99.9 rounded would put
    // the marker's left edge at 100 and leave column 99 bare.
    world.rallyPoint.x = 99.9f;
    world.rallyPoint.y = 200.2f;
    const Pointer p = drawBackdrop(canvas.renderer, world, media);
    EXPECT_EQ(p.x, 321);
    EXPECT_EQ(p.y, 654);
    EXPECT_EQ(canvas.rgb(0, 0), colours::back);
    EXPECT_EQ(canvas.rgb(999, 999), colours::back);
    // the marker is 20 x 20 at the truncated corner (99, 200), blue 0,50,255
    EXPECT_EQ(canvas.rgb(99, 200), 0x0032FFu);
    EXPECT_EQ(canvas.rgb(118, 219), 0x0032FFu);
    EXPECT_EQ(canvas.rgb(98, 200), colours::back);
    EXPECT_EQ(canvas.rgb(119, 200), colours::back);
    EXPECT_EQ(canvas.rgb(99, 220), colours::back);
}

TEST_F(Hud, WithoutABackgroundTheFrameIsClearedBlack) {
    canvas.clear(255, 255, 255);
    SDL_DestroyTexture(media.texBack);
    // Nulled because the fixture's destructor still hands media to freeTestMedia, which would
    // otherwise receive a dangling pointer.
    media.texBack = nullptr;
    drawBackdrop(canvas.renderer, world, media);
    EXPECT_EQ(canvas.rgb(700, 700), 0x000000u);
}

struct BarCase {
    int health;
    int redFrom, redTo;  // red pixels at x in [redFrom, redTo)
};

TEST_F(Hud, PlayerBarFollowsHealthIncludingZeroAndBelow) {
    // The width goes to the renderer unclamped; SDL's software renderer draws a
    // rectangle of width 0 or less as one pixel column.
    const BarCase cases[] = {{10, 130, 140}, {3, 130, 133}, {0, 130, 131}, {-4, 130, 131}};
    for (const BarCase& c : cases) {
        world.player.health = c.health;
        drawFrameStart();
        // Scans ten pixels beyond either end of the full bar, so a bar that starts early or runs
        // too long fails as well.
        for (int x = 120; x < 150; ++x) {
            const bool red = canvas.rgb(x, 35) == 0xFF3232;
            EXPECT_EQ(red, x >= c.redFrom && x < c.redTo) << "health " << c.health << " x " << x;
        }
        EXPECT_EQ(canvas.rgb(125, 35) == 0xFF3232, false);
    }
}

TEST_F(Hud, PoolBarIsGreenAndOnePixelPerHitPoint) {
    world.poolHealth = 100;
    drawFrameStart();
    EXPECT_EQ(canvas.rgb(400, 10), 0x32FF32u);
    EXPECT_EQ(canvas.rgb(499, 59), 0x32FF32u);
    EXPECT_NE(canvas.rgb(500, 35), 0x32FF32u);
    EXPECT_NE(canvas.rgb(400, 60), 0x32FF32u);
    // At 35 points the bar covers x 400 to 434, making 435 the first column without green.
    world.poolHealth = 35;
    drawFrameStart();
    EXPECT_EQ(canvas.rgb(434, 35), 0x32FF32u);
    EXPECT_NE(canvas.rgb(435, 35), 0x32FF32u);
}

TEST_F(Hud, CaptionsStandInTheirBoxes) {
    drawFrameStart();
    EXPECT_TRUE(hasWhiteIn(5, 10, 100, 50)) << "Health";
    EXPECT_TRUE(hasWhiteIn(200, 10, 150, 50)) << "Spawn Pool Health";
    EXPECT_TRUE(hasWhiteIn(550, 10, 100, 50)) << "Score: ";
    EXPECT_TRUE(hasWhiteIn(650, 10, 100, 50)) << "score value";
    EXPECT_TRUE(hasWhiteIn(10, 970, 250, 12)) << "footer";
    // nothing white outside the boxes
    EXPECT_FALSE(hasWhiteIn(0, 70, 1000, 890));
    EXPECT_FALSE(hasWhiteIn(105, 10, 95, 50));
    EXPECT_FALSE(hasWhiteIn(750, 0, 250, 70));
}

// The score box holds exactly what drawCaption makes of the score's decimal text.
TEST_F(Hud, ScoreIsItsDecimalTextStretchedOverTheBox) {
    for (int score : {0, 10, 1230}) {
        world.score = score;
        drawFrameStart();
        Canvas expected;
        expected.clear();
        drawCaption(expected.renderer, media.font, std::to_string(score).c_str(), {650, 10, 100, 50});
        // Compares only white against not white, since the two canvases have different backgrounds
        // behind the digits.
        int mismatches = 0;
        for (int y = 10; y < 60; ++y)
            for (int x = 650; x < 750; ++x)
                mismatches += (canvas.rgb(x, y) == 0xFFFFFF) != (expected.rgb(x, y) == 0xFFFFFF);
        EXPECT_EQ(mismatches, 0) << "score " << score;
        // Two blank boxes would also match perfectly, so enough white is required to prove that
        // digits were drawn.
        EXPECT_GT(whiteCountIn(650, 10, 100, 50), 100) << "score " << score;
    }
    // "0" and "1230" both fill the box, so they differ
    world.score = 0;
    drawFrameStart();
    const int zeroWhite = whiteCountIn(650, 10, 100, 50);
    world.score = 1230;
    drawFrameStart();
    EXPECT_NE(zeroWhite, whiteCountIn(650, 10, 100, 50));
}

TEST_F(Hud, RebuildsThePoolRectangleFromThePoolBox) {
    world.poolX = 123.9f;
    // A negative fraction separates truncation from flooring: -4.5 becomes -4, where flooring
    // would give -5.
    world.poolY = -4.5f;
    drawHud(canvas.renderer, world, media);
    EXPECT_EQ(world.poolRect.x, 123);
    EXPECT_EQ(world.poolRect.y, -4);
    EXPECT_EQ(world.poolRect.w, 40);
    EXPECT_EQ(world.poolRect.h, 40);
}

// Each paused caption is magnified and centred at its magnified width: its letters
// sit as far from the field's left edge as from its right, give or take a letter's
// side bearings, magnified too.
TEST_F(Hud, PausedCaptionsAreCentredAcrossTheField) {
    struct Band {
        const char* text;
        int top, bottom;  // rows the caption may use
        int scale;
    };
    const Band bands[] = {{pausedText, pausedTop, resumeTop, 5}, {resumeText, resumeTop, 1000, 2}};
    canvas.clear();
    drawPaused(canvas.renderer, nullptr, media.font);
    for (const Band& b : bands) {
        // Inverted starting bounds: if no white pixel is found, right stays below left and the
        // assertion after the scan fails.
        int left = 1000, right = -1;
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = 0; x < 1000; ++x)
                if (canvas.rgb(x, y) == 0xFFFFFF) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, left) << b.text;
        // Columns run from 0 to 999, so letters spanning 300 to 699 have margins of 300 and 300.
        // The tolerance grows with the magnification: 10 pixels at scale 5, 4 at scale 2.
        const int leftMargin = left, rightMargin = 999 - right;
        EXPECT_LE(std::abs(leftMargin - rightMargin), 2 * b.scale)
            << b.text << ": " << leftMargin << " px on the left, " << rightMargin << " on the right";
    }
}

TEST_F(Hud, WithoutAFontTheCaptionsAreMissingAndTheBarsStillDrawn) {
    TTF_CloseFont(media.font);
    media.font = nullptr;
    drawFrameStart();
    EXPECT_FALSE(hasWhiteIn(0, 0, 1000, 70));
    // Relies on a new World's starting health: x 135 is red only from 6 player points up, and x
    // 450 green only from 51 pool points up.
    EXPECT_EQ(canvas.rgb(135, 35), 0xFF3232u);
    EXPECT_EQ(canvas.rgb(450, 35), 0x32FF32u);
}

}  // namespace
