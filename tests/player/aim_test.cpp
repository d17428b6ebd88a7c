#include "player/player.h"

#include "support/harness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double degreesPerRadian = 57.29577951471995;

struct Aim : testing::Test {
    Canvas canvas;
    MediaSet media = makeTestMedia(canvas.renderer);
    World world;

    ~Aim() override { freeTestMedia(media); }

    void draw(int px, int py) {
        canvas.clear();
        drawPlayer(canvas.renderer, world, px, py, media);
    }
};

struct AngleCase {
    const char* name;
    int px, py;  // the player stands at (400, 400), its centre at (425, 425)
    float angle;
};

TEST_F(Aim, AngleIsTheDirectionFromTheCentreLessNinetyWrappedIntoOneTurn) {
    // The degree factor is a little over 180/pi, so a pointer straight below lands
    // just above 0 and straight above lands on -180 before the wrap.
    const AngleCase cases[] = {
        {"right", 800, 425, 270.0f},
        {"below", 425, 800, 2.57237787e-09f},
        {"left", 0, 425, 90.0f},
        {"above", 425, 0, 180.0f},
        {"below right", 525, 525, 315.0f},
        {"below left", 325, 525, 45.0f},
        {"on the centre", 425, 425, 270.0f},
    };
    for (const AngleCase& c : cases) {
        world.player.angle = -1;
        draw(c.px, c.py);
        EXPECT_EQ(world.player.angle, c.angle) << c.name;
    }

    // A raw -30 (pointer 60 degrees clockwise from +x) is stored near 330, from
    // the float of the raw value plus 360 in single precision.
    draw(425 + 500, 425 + 866);
    const float raw = static_cast<float>(std::atan2(866.0, 500.0) * degreesPerRadian - 90.0);
    EXPECT_EQ(world.player.angle, raw + 360.0f);
    EXPECT_NEAR(world.player.angle, 330.0f, 0.001f);
}

TEST_F(Aim, AngleIsMeasuredFromTheCentreOfAFractionalCorner) {
    world.player.x = 399.5f;
    world.player.y = 100.25f;
    draw(700, 900);
    const double dx = 700.0 - (399.5 + 25.0);
    const double dy = 900.0 - (100.25 + 25.0);
    EXPECT_FLOAT_EQ(world.player.angle,
                    static_cast<float>(std::atan2(dy, dx) * degreesPerRadian - 90.0) + 360.0f);
}

// The frog's pictures face down (+y). A stand-in whose lower half is a different
// colour shows where the drawn sprite faces.
TEST_F(Aim, SpriteFacesThePointer) {
    constexpr std::uint32_t back = 0x111111, front = 0xEEEE00;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 50, 50, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF000000u | back);
    const SDL_Rect lower = {0, 25, 50, 25};
    SDL_FillRect(s, &lower, 0xFF000000u | front);
    SDL_DestroyTexture(media.texPlayer1);
    media.texPlayer1 = SDL_CreateTextureFromSurface(canvas.renderer, s);
    SDL_FreeSurface(s);

    struct FacingCase {
        const char* name;
        int px, py;
        int fx, fy;  // offset from the centre (425, 425) toward the pointer
    };
    const FacingCase cases[] = {
        {"right", 900, 425, 1, 0},   {"below", 425, 900, 0, 1},  {"left", 50, 425, -1, 0},
        {"above", 425, 50, 0, -1},   {"below right", 600, 600, 1, 1},
        {"above left", 250, 250, -1, -1},
    };
    for (const FacingCase& c : cases) {
        draw(c.px, c.py);
        EXPECT_EQ(canvas.rgb(425 + 15 * c.fx, 425 + 15 * c.fy), front) << c.name;
        EXPECT_EQ(canvas.rgb(425 - 15 * c.fx, 425 - 15 * c.fy), back) << c.name;
    }
}

struct SpriteCase {
    int health;
    bool cooling;
    std::uint32_t colour;
};

TEST_F(Aim, SpriteFollowsHealthBelowZeroThenCooling) {
    const SpriteCase cases[] = {
        {10, false, colours::player1}, {10, true, colours::player2},
        {0, false, colours::player1},  {0, true, colours::player2},
        {-1, false, colours::player3}, {-1, true, colours::player3},
        {-90, true, colours::player3},
    };
    for (const SpriteCase& c : cases) {
        world.player.health = c.health;
        world.player.cooling = c.cooling;
        draw(900, 425);
        EXPECT_EQ(canvas.rgb(425, 425), c.colour) << c.health << " " << c.cooling;
    }
}

struct CornerCase {
    float x;
    int size;       // a large box keeps a far-off-field corner's picture in view
    int firstColumn;
};

TEST_F(Aim, DrawnAtTheCornerTruncatedTowardZero) {
    const CornerCase cases[] = {{399.7f, 50, 399}, {-0.4f, 50, 0}, {-100.4f, 200, -100}};
    for (const CornerCase& c : cases) {
        world.player.x = c.x;
        world.player.y = 300.0f;
        world.player.w = c.size;
        world.player.h = c.size;
        // pointer level with the centre and to the right: a quarter turn, same box
        draw(999, 300 + c.size / 2);
        ASSERT_EQ(world.player.angle, 270.0f);
        const int last = c.firstColumn + c.size - 1;
        const int row = 320;
        if (c.firstColumn > 0) {
            EXPECT_EQ(canvas.rgb(c.firstColumn - 1, row), 0u) << c.x;
        }
        if (c.firstColumn >= 0) {
            EXPECT_EQ(canvas.rgb(c.firstColumn, row), colours::player1) << c.x;
        }
        EXPECT_EQ(canvas.rgb(last, row), colours::player1) << c.x;
        EXPECT_EQ(canvas.rgb(last + 1, row), 0u) << c.x;
        // rows
        EXPECT_EQ(canvas.rgb(last, 299), 0u) << c.x;
        EXPECT_EQ(canvas.rgb(last, 300), colours::player1) << c.x;
        EXPECT_EQ(canvas.rgb(last, 300 + c.size - 1), colours::player1) << c.x;
        EXPECT_EQ(canvas.rgb(last, 300 + c.size), 0u) << c.x;
    }
}

}  // namespace
