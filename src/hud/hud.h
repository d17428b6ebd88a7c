// What is not a sprite of the pond: the cleared frame, the background, the rally
// marker, and the HUD across the top with its footer line.
#pragma once

#include "media/media.h"
#include "world/world.h"

#include <SDL.h>

// How much of its light the still keeps while paused, out of 255.
inline constexpr Uint8 pausedDimming = 96;
inline constexpr const char* pausedText = "Paused";
inline constexpr const char* resumeText = "Press P or Start to play on";
// Where the paused captions stand: "Paused" and, under it, the way back to play.
inline constexpr int pausedTop = 80;
inline constexpr int resumeTop = 170;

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
// over the whole field, with "Paused" and the way back to play (resume) in the HUD's
// white letters, centred, across its top. Draws nothing of the still when there is none.
void drawPaused(SDL_Renderer* renderer, SDL_Texture* still, TTF_Font* font,
                const char* resume = resumeText);

// The cleared field with the still over it, dimmed: what every paused screen is drawn on.
void drawDimmedStill(SDL_Renderer* renderer, SDL_Texture* still);

// A caption at its letters' own shape, magnified scale times, centred across the
// field, its top at top.
void drawCentredCaption(SDL_Renderer* renderer, TTF_Font* font, const char* text, int scale,
                        int top);

// The frame just drawn, read back before it is presented, to be the still while
// paused: the field at the window's own pixels, as a texture drawn with no blending.
// Null when it cannot be read back.
SDL_Texture* takeStill(SDL_Renderer* renderer);


// The footer's words.
inline constexpr const char* footerText =
    "WASD move   Click shoot   Space dash   Shift rally   Esc quit";
