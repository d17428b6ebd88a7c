// The scripted session of the recorded runs (tests/support/recorded_session.h), played
// through the game's own passes with the real pictures and font on a window's
// renderer, SDL_RenderPresent after every frame, up to one frame with flies, bullets
// and the HUD in it. Built twice from this one file: natively it draws as the desktop
// does (SDL's dummy video driver, the software renderer on the window's surface) and
// writes that last frame's pixels to a PPM file; with Emscripten, against the browser's
// SDL, it plays on the page's canvas as the game does there, one frame a turn, and
// stops with the runtime alive, so the page's next paint must show that same frame.
// tests/web/frame-test compares the two, pixel for pixel.
#include "media/media.h"
#include "input/input.h"
#include "shell/frame.h"
#include "support/recorded_session.h"
#include "support/replayed_draws.h"
#include "world/world.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>
#include <iostream>

namespace {

// The last frame drawn, 33 s into the session: three flies about, 30 bullets in
// flight, the button held (as in frame f when f % 9 < 4).
constexpr int lastFrame = 1962;
constexpr double sixtieth = 1.0 / 60.0;

struct Session {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    MediaSet media;
    World world;
    ScriptedInput script;
    ReplayedDraws* draws = nullptr;
    int frame = 0;
};

// One frame as a turn of the game plays it: its input, every pass, the present.
void playOne(Session& s) {
    scriptFrame(s.script, s.frame);
    playFrame(s.renderer, s.world, s.media, sixtieth);
    SDL_RenderPresent(s.renderer);
    ++s.frame;
}

// What the last frame holds, for the test to see it is no empty frame; and whether the
// session stayed within its recorded draws.
bool sayDone(const Session& s) {
    const bool withinDraws = s.draws->used() < drawsOfSeed7.size();
    std::cout << "same-frame: frame " << s.frame - 1 << " presented, " << s.world.flies.count()
              << " flies, " << s.world.bullets.count() << " bullets, score " << s.world.score
              << (withinDraws ? "" : ", past the recorded draws") << std::endl;
    return withinDraws;
}

#ifdef __EMSCRIPTEN__
void turn(void* context) {
    Session& s = *static_cast<Session*>(context);
    playOne(s);
    if (s.frame > lastFrame) {
        emscripten_cancel_main_loop();  // the runtime stays: the page paints what was presented
        sayDone(s);
    }
}
#else
// The window's surface, where the software renderer drew and presented the frame, as
// a binary PPM (8-bit R, G, B).
bool writeFrame(SDL_Window* window, const char* path) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(window), SDL_PIXELFORMAT_RGB24, 0);
    std::FILE* out = rgb ? std::fopen(path, "wb") : nullptr;
    bool ok = out != nullptr;
    if (ok) {
        ok = std::fprintf(out, "P6\n%d %d\n255\n", rgb->w, rgb->h) > 0;
        for (int y = 0; ok && y < rgb->h; ++y) {
            const auto* row = static_cast<const unsigned char*>(rgb->pixels) + y * rgb->pitch;
            ok = std::fwrite(row, 3, static_cast<std::size_t>(rgb->w), out) == static_cast<std::size_t>(rgb->w);
        }
        ok = std::fclose(out) == 0 && ok;
    }
    SDL_FreeSurface(rgb);
    return ok;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifndef __EMSCRIPTEN__
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FRAME.ppm   (run in the assets' folder)\n", argv[0]);
        return 2;
    }
#else
    static_cast<void>(argc);
    static_cast<void>(argv);
#endif
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || TTF_Init() < 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "same-frame: SDL did not start: %s\n", SDL_GetError());
        return 1;
    }
    static Session s;  // the browser's turns use it after main has returned
    // As the game opens them: the whole pond, a renderer of SDL's choosing (the page
    // names the one it picks in the environment), no vsync.
    s.window = SDL_CreateWindow("same frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                fieldSize, fieldSize, SDL_WINDOW_SHOWN);
    s.renderer = s.window ? SDL_CreateRenderer(s.window, -1, 0) : nullptr;
    if (s.renderer == nullptr) {
        std::fprintf(stderr, "same-frame: no window to draw on: %s\n", SDL_GetError());
        return 1;
    }
    s.media.font = openFont();
    loadPictures(s.media, s.renderer);
    if (s.media.font == nullptr || s.media.texBack == nullptr) {
        std::fprintf(stderr, "same-frame: the font or the pond did not load (run in the assets' folder)\n");
        return 1;
    }
    s.world.poolTexture = s.media.texPool1;
    static ReplayedDraws draws(drawsOfSeed7);
    s.draws = &draws;

#ifdef __EMSCRIPTEN__
    // One frame a turn, the turns back to back, as the game's first turns run.
    emscripten_set_main_loop_arg(turn, &s, 0, 0);
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
#else
    while (s.frame <= lastFrame) playOne(s);
    if (!sayDone(s)) return 1;
    if (!writeFrame(s.window, argv[1])) {
        std::fprintf(stderr, "same-frame: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
#endif
}
