// The enemies: waves of flies from the left and right edges, their chase and
// contact damage, and the marks they leave when they die.
#pragma once

#include "media/media.h"
#include "world/world.h"

#include <SDL.h>

// One draw of the generator the waves use: the C library's rand, seeded once at
// start-up. A process-wide hook, so that a test can replay a recorded sequence in
// its place: the C libraries of different platforms draw different sequences.
extern int (*nextRandom)();

// Add the frame to the wave timer; past the interval, release one wave of
// 1..waveMax flies. Every tenth wave raises waveMax for the next ones, and every
// fly made shortens the interval by 5 ms down to about 45 ms.
void releaseWave(World& world, double frameSeconds);

// Each fly steps toward its target (the oldest spawnling, else the living player,
// else the pool), hurts the player and the pool on contact, is drawn, and once dead
// leaves a death mark and is removed.
void updateFlies(World& world, SDL_Renderer* renderer, const MediaSet& media,
                 double frameSeconds);

// Age, draw and, past 0.3 s, remove each death mark; every mark is drawn at least once.
void updateDeathMarks(EntityList& deathMarks, SDL_Renderer* renderer, SDL_Texture* texDeath,
                      double frameSeconds);
