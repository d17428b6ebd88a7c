/*
 * Draws the frame's background, the HUD over the field and the dimmed picture shown while paused,
 * all laid out on a 1000 x 1000 field. A frame begins with drawBackdrop, which clears the target
 * and pumps input before it draws; drawHud adds bars and captions and refreshes world.poolRect on
 * the way. For a pause, takeStill copies the rendered field into a texture that drawPaused later
 * shows darkened under its text. Captions go through drawCaption, which builds and frees a texture
 * on each call.
 */
#include "hud/hud.h"

#include "input/input.h"

#include <algorithm>
#include <charconv>
#include <vector>

Pointer drawBackdrop(SDL_Renderer* renderer, const World& world, const MediaSet& media) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);

    pumpInput(world.player);
    // Copied right after the pump, so the caller keeps this frame's pointer even if a later pump
    // moves it.
    const Pointer pointer = {input.pointerX, input.pointerY};

    const SDL_Rect whole = {0, 0, 1000, 1000};
    SDL_RenderCopy(renderer, media.texBack, nullptr, &whole);

    SDL_SetRenderDrawColor(renderer, 0, 50, 255, 0);
    const SDL_Rect marker = drawRect(world.rallyPoint);
    SDL_RenderFillRect(renderer, &marker);
    return pointer;
}

namespace {

// Large captions: the footer grows from 12 px to this height, as wide as its letters
// then are but never wider than the field's margins, its bottom where it always was
// within them.
constexpr int largeFooterHeight = 32;
constexpr int footerMargin = 10;

SDL_Rect footerRect(TTF_Font* font, bool large) {
    if (!large) return {10, 970, 250, 12};
    int w = 0, h = 0;
    // A failed or empty measurement becomes 1 x 1, which avoids a division by zero and gives a
    // footer 32 wide.
    if (TTF_SizeText(font, footerText, &w, &h) != 0 || h <= 0) w = h = 1;
    // Multiplying before dividing keeps the integer ratio exact enough: text of 300 x 16 becomes
    // 600 wide, while 600 x 16 would need 1200 and is held to 980.
    const int width = std::min(1000 - 2 * footerMargin, w * largeFooterHeight / h);
    return {footerMargin, 1000 - footerMargin - largeFooterHeight, width, largeFooterHeight};
}

}  // namespace

void drawHud(SDL_Renderer* renderer, World& world, const MediaSet& media) {
    // Large captions need both the setting and a loaded large font; otherwise the ordinary font
    // and the small footer are used together.
    const bool large = media.largeCaptions && media.largeFont != nullptr;
    TTF_Font* font = large ? media.largeFont : media.font;
    // A dead player's bar is 0 or negative wide and goes to the renderer as it is.
    const SDL_Rect healthBar = {130, 10, world.player.health, 50};
    drawCaption(renderer, font, "Health", {5, 10, 100, 50});
    SDL_SetRenderDrawColor(renderer, 255, 50, 50, 100);
    SDL_RenderFillRect(renderer, &healthBar);

    SDL_SetRenderDrawColor(renderer, 50, 255, 50, 100);
    // The fractions are cut off here. updateFlies steers by this rectangle's corner once the
    // player is dead and no spawnling is left, so it sees the position stored by the latest call.
    world.poolRect = {static_cast<int>(world.poolX), static_cast<int>(world.poolY), world.poolW,
                      world.poolH};
    drawCaption(renderer, font, "Spawn Pool Health", {200, 10, 150, 50});
    const SDL_Rect poolBar = {400, 10, world.poolHealth, 50};
    // Still the green set above, because drawCaption leaves the draw colour alone.
    SDL_RenderFillRect(renderer, &poolBar);

    drawCaption(renderer, font, "Score: ", {550, 10, 100, 50});
    // to_chars writes no terminator, so one byte is held back for it and 15 characters fit.
    char digits[16];
    *std::to_chars(digits, digits + sizeof digits - 1, world.score).ptr = '\0';
    drawCaption(renderer, font, digits, {650, 10, 100, 50});

    drawCaption(renderer, font, footerText, footerRect(font, large));
}

void drawCentredCaption(SDL_Renderer* renderer, TTF_Font* font, const char* text, int scale,
                        int top) {
    int w = 0, h = 0;
    if (TTF_SizeText(font, text, &w, &h) != 0) return;
    // Text 120 wide at scale 5 takes 600 and starts at 200; text wider than the field overhangs
    // both edges equally.
    drawCaption(renderer, font, text, {(1000 - w * scale) / 2, top, w * scale, h * scale});
}

void drawDimmedStill(SDL_Renderer* renderer, SDL_Texture* still) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    if (still != nullptr) {
        // The modulation is set, not multiplied in, so redrawing the same still never darkens it
        // further.
        SDL_SetTextureColorMod(still, pausedDimming, pausedDimming, pausedDimming);
        const SDL_Rect whole = {0, 0, 1000, 1000};
        SDL_RenderCopy(renderer, still, nullptr, &whole);
    }
}

void drawPaused(SDL_Renderer* renderer, SDL_Texture* still, TTF_Font* font, const char* resume) {
    drawDimmedStill(renderer, still);
    if (font == nullptr) return;
    drawCentredCaption(renderer, font, pausedText, 5, pausedTop);
    drawCentredCaption(renderer, font, resume, 2, resumeTop);
}

void drawCaption(SDL_Renderer* renderer, TTF_Font* font, const char* text, const SDL_Rect& rect) {
    const SDL_Color white = {255, 255, 255, 0};
    SDL_Surface* surface = TTF_RenderText_Solid(font, text, white);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_RenderCopy(renderer, texture, nullptr, &rect);
    SDL_FreeSurface(surface);
    SDL_DestroyTexture(texture);
}

// Must run after the field is drawn and before it is presented, since it reads the current render
// target. The caller owns the returned texture; null means no still could be made, which
// drawDimmedStill shows as plain black.
SDL_Texture* takeStill(SDL_Renderer* renderer) {
    // Where the field lies in the window's pixels: the whole 1000 x 1000 where the
    // window shows it pixel for pixel, else the square it is scaled into.
    int logicalWidth = 0, logicalHeight = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    FieldView view = {0, 0, fieldSize};
    if (logicalWidth != 0) {
        int width = 0, height = 0;
        if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return nullptr;
        view = fieldViewIn(width, height);
    }
    if (view.side <= 0) return nullptr;

    // Opaque black wherever the renderer has no pixel to give (outside a small window).
    const int side = view.side;
    std::vector<Uint32> pixels(static_cast<std::size_t>(side) * side, 0xFF000000u);
    const SDL_Rect field = {view.x, view.y, side, side};
    if (SDL_RenderReadPixels(renderer, &field, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             side * 4) != 0) {
        return nullptr;
    }
    SDL_Texture* still = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, side, side);
    if (still == nullptr) return nullptr;
    SDL_SetTextureBlendMode(still, SDL_BLENDMODE_NONE);  // read-back alpha means nothing
    SDL_UpdateTexture(still, nullptr, pixels.data(), side * 4);
    return still;
}
