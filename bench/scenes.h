// The scenes the frame benchmarks run on: a World filled directly, with the media
// loaded the way the game loads it (or same-sized stand-ins while a picture is
// missing), and the counts the game's plain loops imply for it.
#pragma once

#include "media/media.h"
#include "world/world.h"

#include <SDL.h>

#include <cstdint>
#include <string>

struct SceneSize {
    const char* name;
    int flies;
    int spawnlings;
    int bullets;
    int deathMarks;
};

inline constexpr SceneSize startScene = {"start", 0, 0, 0, 0};
inline constexpr SceneSize busyScene = {"busy", 300, 50, 30, 30};
inline constexpr SceneSize floodScene = {"flood", 5000, 300, 200, 100};

// Overlap tests one frame of the plain loops makes: every bullet against every fly,
// every spawnling against every spawnling and every fly, every fly against the
// player and the pool.
inline std::int64_t overlapTests(const SceneSize& s) {
    const std::int64_t f = s.flies, sp = s.spawnlings, b = s.bullets;
    return b * f + sp * sp + sp * f + 2 * f;
}

// Fill a World for this scene. Flies keep to bands at the left and right edges,
// spawnlings sit in a gapped grid and bullets in the middle, so nothing touches
// anything: every loop runs in full, nobody dies, no sound plays, and with a tiny
// frameSeconds the frame after is as good as the same frame. Texture fields point
// into media (textures belong to one renderer).
World buildScene(const SceneSize& size, const MediaSet& media);

// Pictures and sounds from dir by their game names, loaded like the game loads them
// (IMG_Load + SDL_CreateTextureFromSurface, Mix_LoadWAV_RW), the font at 12. A
// picture that is not there yet becomes a grey stand-in of the size it is drawn
// at. Sets missing to how many files were replaced.
MediaSet loadBenchMedia(SDL_Renderer* renderer, const std::string& dir, int& missing);

// A software renderer on a surface of this size, like the game's window picture.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};
Target makeTarget(int width, int height);
