// The frog: control, shooting, dash, rally placement, death and respawn, and its
// sprite turned toward the pointer.
#pragma once

#include "media/media.h"
#include "world/world.h"

#include <SDL.h>

#include <ostream>

// Turn the player toward the pointer (stores its angle) and draw the sprite for its
// state, where the previous frame left it.
void drawPlayer(SDL_Renderer* renderer, World& world, int pointerX, int pointerY,
                const MediaSet& media);

// One frame of the player's behaviour, keys and mouse read through the input seam.
// Writes the horizontal velocity as one line on standard output. Returns whether a
// bullet was fired (the frame then plays the shot sound).
bool updatePlayer(double frameSeconds, Entity& player, float& playerVelX, float& playerVelY,
                  EntityList& bullets, Entity& rallyPoint);

// The per-frame console line: the velocity as a standard stream writes a float by
// default (six significant digits, %g rules), a newline, and a flush.
void writeVelocityLine(std::ostream& out, float velocity);
