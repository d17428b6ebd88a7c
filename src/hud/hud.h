// What is not a sprite of the pond: the cleared frame, the background, the rally
// marker, and the HUD across the top with its footer line.
#pragma once

#include "media/media.h"
#include "world/world.h"

#include <SDL.h>

struct Pointer {
    int x;
    int y;
};

// Clear to black, pump events, read the pointer, draw the background and the blue
// rally marker (where the rally point stood before this frame's player control).
Pointer drawBackdrop(SDL_Renderer* renderer, const World& world, const MediaSet& media);

// Captions, the red player bar, the green pool bar, the score and the footer; also
// rebuilds poolRect for the pool and the flies later in the frame. With large
// captions (media.largeCaptions) the letters come from the larger font and the footer
// line is drawn larger, still inside the field.
void drawHud(SDL_Renderer* renderer, World& world, const MediaSet& media);

// Render text in white and stretch it over rect. Nothing is cached: the surface and
// texture are made and freed here, every call.
void drawCaption(SDL_Renderer* renderer, TTF_Font* font, const char* text, const SDL_Rect& rect);

// The paused picture: the last frame of play (a still of the field, any size) dimmed
// over the whole field, with "Paused" and the way back to play in the HUD's white
// letters, centred. Draws nothing of the still when there is none.
void drawPaused(SDL_Renderer* renderer, SDL_Texture* still, TTF_Font* font);

// The frame just drawn, read back before it is presented, to be the still while
// paused: the field at the window's own pixels, as a texture drawn with no blending.
// Null when it cannot be read back.
SDL_Texture* takeStill(SDL_Renderer* renderer);

// How much of its light the still keeps while paused, out of 255.
inline constexpr Uint8 pausedDimming = 96;
inline constexpr const char* pausedText = "Paused";
inline constexpr const char* resumeText = "Press P or Start to play on";

// The footer's words.
inline constexpr const char* footerText =
    "WASD move   Click shoot   Space dash   Shift rally   Esc quit";
