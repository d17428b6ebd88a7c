// The spawn pool the player defends, and the spawnlings it hatches.
#pragma once

#include "media/media.h"
#include "world/world.h"

#include <SDL.h>

// Step the pool's three-picture ripple every 0.3 s, hatch a spawnling every 4 s
// (with the spawn sound), and draw the pool onto poolRect.
void updatePool(World& world, const MediaSet& media, SDL_Renderer* renderer,
                double frameSeconds);

// Each spawnling wriggles, walks toward the rally point, jumps clear of others it
// overlaps, dies when a fly touches it, and is drawn.
void updateSpawnlings(World& world, const MediaSet& media, SDL_Renderer* renderer,
                      double frameSeconds);
