// Bullets in flight: step, draw, hit flies, leave the field.
#pragma once

#include "media/media.h"
#include "world/world.h"

#include <SDL.h>

// Each bullet steps at most once a frame (once more than 0.003 s has gathered), is
// drawn turned by its angle, hits every fly it overlaps (-100 health, +10 score,
// kill sound) and is removed once spent by a hit or by leaving the field.
void updateBullets(World& world, SDL_Renderer* renderer, const MediaSet& media,
                   double frameSeconds);
