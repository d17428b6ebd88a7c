// What every test of the game shares: SDL started headless once for the runner, a
// software renderer on a surface whose pixels a test reads back, recognisable
// stand-in media, a scripted input seam, and a look at what the mixer is playing.
#pragma once

#include "media/media.h"
#include "input/input.h"
#include "support/scripted_input.h"
#include "world/world.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// A 1000 x 1000 window's worth of pixels drawn by SDL's software renderer.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    explicit Canvas(int width = 1000, int height = 1000);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Opaque red, green, blue of the pixel at (x, y), as 0xRRGGBB.
    std::uint32_t rgb(int x, int y) const;
    void clear(std::uint8_t r = 0, std::uint8_t g = 0, std::uint8_t b = 0);
};

// Everything a window's software renderer has drawn, as 0xRRGGBB row by row. Read
// from the window's surface, since SDL_RenderReadPixels sees only the viewport.
std::vector<std::uint32_t> windowPixels(SDL_Window* window, SDL_Renderer* renderer);

// A texture of one solid colour, so a test can tell which picture was drawn where.
SDL_Texture* solidTexture(SDL_Renderer* renderer, int w, int h, std::uint32_t rgb);

// Media whose pictures are solid colours (the ones below), whose sounds are long
// silent chunks (so a played one is still playing when the test looks), and whose
// font is the game's own. Owned by the fixture that made it.
namespace colours {
inline constexpr std::uint32_t player1 = 0x10E010, player2 = 0xE0E010, player3 = 0x808080,
                               bullet = 0xFF00FF, pool1 = 0x0000A0, pool2 = 0x0000C0,
                               pool3 = 0x0000E0, fly = 0x301000, back = 0x204020,
                               spawn1 = 0xF08000, spawn2 = 0xF0A000, death = 0xA00000;
}
MediaSet makeTestMedia(SDL_Renderer* renderer);
void freeTestMedia(MediaSet& media);

// How many mixer channels are playing this chunk right now.
int playingCount(Mix_Chunk* chunk);
// Silence every channel, so each test counts only its own sounds.
void stopAllSounds();

// Frame f of a session that roams the pond: each key of WASD in turn, a dash now and
// then, the pointer sweeping the field, the button in bursts.
void scriptRoamingFrame(ScriptedInput& script, int f);

// A fly and a spawnling as the game makes them, placed where a test wants them.
Entity testFly(float x, float y, int health = 100);
Entity testSpawnling(float x, float y, int serial, SDL_Texture* texture = nullptr);

// Run f with standard output captured; returns what it wrote.
template <class F>
std::string captureStdout(F&& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// The lines of what a run wrote, each without its newline: a frame's velocity line each.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string assetPath(const char* file);

// A case the WebAssembly build's runner cannot run under Node is left out there, with
// the reason, where the case begins; everywhere else it runs.
#ifdef __EMSCRIPTEN__
#define SKIP_UNDER_NODE(why) GTEST_SKIP() << "not under Node: " << (why)
#else
#define SKIP_UNDER_NODE(why) static_cast<void>(0)
#endif
