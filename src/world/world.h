// All the state of a run in one plain record, and the reset after a lost run.
#pragma once

#include "world/entity.h"

#include <SDL.h>

#include <cstdint>

inline Entity startPlayer() {
    Entity p;
    p.x = 400;
    p.y = 400;
    p.w = 50;
    p.h = 50;
    p.health = 10;
    p.tag = 12;
    p.dashing = true;  // every run opens with the dash lock running
    return p;
}

inline Entity startRallyPoint() {
    Entity r;
    r.x = 400;
    r.y = 400;
    r.w = 20;
    r.h = 20;
    r.health = 100;
    return r;
}

// Default construction gives the values a new game starts with.
struct World {
    Entity player = startPlayer();
    float playerVelX = 0;  // pixels per frame
    float playerVelY = 0;
    Entity rallyPoint = startRallyPoint();

    float poolX = 500;
    float poolY = 500;
    std::int32_t poolW = 40;
    std::int32_t poolH = 40;
    std::int32_t poolHealth = 100;
    std::int32_t poolFrame = 0;            // 0, 1, 2
    SDL_Texture* poolTexture = nullptr;    // picture of poolFrame (not owned)
    double poolAnimTimer = 0;
    double spawnTimer = 0;
    SDL_Rect poolRect = {0, 0, 0, 0};      // rebuilt by the HUD every frame

    double waveTimer = 0;
    double waveInterval = 2.5;             // a reset run waits 3.0 instead
    std::int32_t waveMax = 1;
    std::int32_t waveCount = 0;

    std::int32_t score = 0;

    EntityList bullets;
    EntityList flies;
    EntityList spawnlings;
    EntityList deathMarks;
};

inline Box poolBox(const World& world) {
    return {world.poolX, world.poolY, world.poolW, world.poolH};
}

// A lost run starts again at once: flies, bullets and spawnlings vanish, timers,
// score and pool health restart, the player stands at its start alive. It keeps its
// velocity; death marks, the pool's picture and the random sequence carry on.
// The death croak belongs with it and is played by the caller.
void resetRun(World& world);

// Hand the lists' storage back when the game ends.
void releaseLists(World& world);
