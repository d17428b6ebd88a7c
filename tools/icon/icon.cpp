// pondrith2-icon SIZE OUT.png
//
// Draws the desktop icon, SIZE x SIZE pixels, saved as PNG: a round patch of pond
// water with the frog on it. The frog is drawn from the very shapes of its sprite
// (tools/assetgen), at the icon's own scale, so every size has one-pixel edges
// instead of a small picture blown up.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "assets.hpp"

using namespace assetgen;

namespace {

// The icon is laid out on a 50 x 50 grid, the sprite's own.
constexpr float kGrid = 50.0f;

void paintIcon(Canvas& c) {
    const float pixelsPerUnit = static_cast<float>(c.width()) / kGrid;
    c.setView(pixelsPerUnit, 0.0f, 0.0f);

    const float centre = kGrid / 2.0f;
    const float radius = kGrid / 2.0f - kGrid / 32.0f;  // a little margin all round
    const float rim = kGrid / 32.0f;
    const Rgba deepWater = rgb(23, 82, 97);
    const Rgba shallowWater = rgb(69, 148, 140);
    const Rgba rimColour = rgb(158, 214, 189);

    // Lighter towards the upper left, as if lit from there.
    const Shader water = [=](float x, float y) {
        const float dx = x - centre, dy = y - centre;
        const float d = std::hypot(dx, dy);
        return mix(shallowWater, deepWater, clamp01(0.5f + (dx + dy) / (2.0f * radius) * 0.7f + d / radius * 0.3f));
    };
    paint(c, circle(centre, centre, radius), water);
    paint(c, subtract(circle(centre, centre, radius), circle(centre, centre, radius - rim)), rimColour);

    // The frog's 50 x 50 picture fills most of the disc, centred.
    const float frogSide = 2.0f * radius * 0.86f;
    const float frogScale = frogSide / kGrid;
    const float frogLeft = centre - frogSide / 2.0f;
    c.setView(pixelsPerUnit * frogScale, pixelsPerUnit * frogLeft, pixelsPerUnit * frogLeft);
    paintPlayer(c, 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SIZE OUT.png\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const long sizeArg = std::strtol(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0' || sizeArg < 16 || sizeArg > 1024) {
        std::fprintf(stderr, "pondrith2-icon: SIZE must be a whole number from 16 to 1024, not '%s'\n",
                     argv[1]);
        return 2;
    }
    Canvas icon(static_cast<int>(sizeArg), static_cast<int>(sizeArg));
    paintIcon(icon);
    if (!icon.savePng(argv[2])) {
        std::fprintf(stderr, "pondrith2-icon: could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
