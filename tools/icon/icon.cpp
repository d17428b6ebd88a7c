// pondrith2-icon SPRITE.png SIZE OUT.png
//
// Draws the desktop icon from the game's own art: a round patch of pond water
// with the frog sprite scaled onto it, SIZE x SIZE pixels, saved as PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Rgba {
    float r, g, b, a;  // straight (not premultiplied) alpha, each 0..1
};

// Source-over compositing of a straight-alpha colour onto a straight-alpha pixel.
Rgba over(Rgba top, Rgba under) {
    const float a = top.a + under.a * (1.0f - top.a);
    if (a <= 0.0f) return {0, 0, 0, 0};
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1.0f - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

Rgba lerp(Rgba p, Rgba q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
            p.a + (q.a - p.a) * t};
}

// The sprite as premultiplied floats, sampled bilinearly with clamped edges.
struct Sprite {
    int w = 0, h = 0;
    const Uint8* pixels = nullptr;
    int pitch = 0;

    Rgba texel(int x, int y) const {  // premultiplied
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        const Uint8* p = pixels + y * pitch + x * 4;  // SDL_PIXELFORMAT_RGBA32: bytes R, G, B, A
        const float a = p[3] / 255.0f;
        return {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
    }

    // u, v in sprite pixels; texel centres sit at half-integers. Outside the sprite
    // everything is transparent.
    Rgba sample(float u, float v) const {
        if (u < 0.0f || v < 0.0f || u >= static_cast<float>(w) || v >= static_cast<float>(h)) {
            return {0, 0, 0, 0};
        }
        const float x = u - 0.5f, y = v - 0.5f;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        const Rgba top = lerp(texel(x0, y0), texel(x0 + 1, y0), fx);
        const Rgba bottom = lerp(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), fx);
        return lerp(top, bottom, fy);
    }
};

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SPRITE.png SIZE OUT.png\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const long sizeArg = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end != '\0' || sizeArg < 16 || sizeArg > 1024) {
        std::fprintf(stderr, "pondrith2-icon: SIZE must be a whole number from 16 to 1024, not '%s'\n",
                     argv[2]);
        return 2;
    }
    const int size = static_cast<int>(sizeArg);

    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (loaded == nullptr) {
        std::fprintf(stderr, "pondrith2-icon: could not load %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* spriteSurface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (spriteSurface == nullptr || icon == nullptr) {
        std::fprintf(stderr, "pondrith2-icon: %s\n", SDL_GetError());
        return 1;
    }
    Sprite sprite{spriteSurface->w, spriteSurface->h, static_cast<const Uint8*>(spriteSurface->pixels),
                  spriteSurface->pitch};

    const float s = static_cast<float>(size);
    const float centre = s / 2.0f;
    const float radius = s / 2.0f - s / 32.0f;  // a little margin all round
    const float rim = std::max(1.0f, s / 32.0f);
    const Rgba deepWater{0.09f, 0.32f, 0.38f, 1.0f};
    const Rgba shallowWater{0.27f, 0.58f, 0.55f, 1.0f};
    const Rgba rimColour{0.62f, 0.84f, 0.74f, 1.0f};

    // The sprite fills most of the disc, keeping its aspect ratio.
    const float spriteBox = 2.0f * radius * 0.86f;
    const float scale = spriteBox / static_cast<float>(std::max(sprite.w, sprite.h));
    const float spriteLeft = centre - static_cast<float>(sprite.w) * scale / 2.0f;
    const float spriteTop = centre - static_cast<float>(sprite.h) * scale / 2.0f;

    constexpr int kSub = 4;  // 4 x 4 samples per icon pixel
    for (int y = 0; y < size; ++y) {
        Uint8* row = static_cast<Uint8*>(icon->pixels) + y * icon->pitch;
        for (int x = 0; x < size; ++x) {
            float cover = 0.0f, rimCover = 0.0f, depth = 0.0f;
            Rgba frog{0, 0, 0, 0};  // premultiplied sum
            for (int j = 0; j < kSub; ++j) {
                for (int i = 0; i < kSub; ++i) {
                    const float px = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / kSub;
                    const float py = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / kSub;
                    const float d = std::hypot(px - centre, py - centre);
                    if (d <= radius) {
                        cover += 1.0f;
                        if (d > radius - rim) rimCover += 1.0f;
                        // lighter towards the upper left, as if lit from there
                        depth += std::clamp(0.5f + ((px - centre) + (py - centre)) / (2.0f * radius) * 0.7f +
                                                d / radius * 0.3f,
                                            0.0f, 1.0f);
                    }
                    const Rgba f = sprite.sample((px - spriteLeft) / scale, (py - spriteTop) / scale);
                    frog = {frog.r + f.r, frog.g + f.g, frog.b + f.b, frog.a + f.a};
                }
            }
            constexpr float n = kSub * kSub;
            Rgba pixel{0, 0, 0, 0};
            if (cover > 0.0f) {
                Rgba water = lerp(shallowWater, deepWater, depth / cover);
                water = lerp(water, rimColour, rimCover / cover);
                water.a = cover / n;
                pixel = water;
            }
            if (frog.a > 0.0f) {
                const Rgba f{frog.r / frog.a, frog.g / frog.a, frog.b / frog.a, frog.a / n};
                pixel = over(f, pixel);
            }
            Uint8* out = row + x * 4;
            out[0] = byte(pixel.r);
            out[1] = byte(pixel.g);
            out[2] = byte(pixel.b);
            out[3] = byte(pixel.a);
        }
    }

    if (IMG_SavePNG(icon, argv[3]) != 0) {
        std::fprintf(stderr, "pondrith2-icon: could not write %s: %s\n", argv[3], IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(icon);
    SDL_FreeSurface(spriteSurface);
    return 0;
}
