#include "media/media.h"

#include <SDL_image.h>

#include <cstdio>

namespace {

void reportLoadFailure(const char* file) {
    std::fprintf(stderr, "pondrith2: could not load %s: %s\n", file, SDL_GetError());
}

SDL_Texture* loadPicture(SDL_Renderer* renderer, const char* file) {
    SDL_Surface* surface = IMG_Load(file);
    if (surface == nullptr) {
        reportLoadFailure(file);
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture == nullptr) reportLoadFailure(file);
    SDL_FreeSurface(surface);  // nothing reads it once the texture exists
    return texture;
}

Mix_Chunk* loadSound(const char* file) {
    SDL_RWops* stream = SDL_RWFromFile(file, "rb");
    if (stream == nullptr) {  // say why here: the mixer would only report a null stream
        reportLoadFailure(file);
        return nullptr;
    }
    // The mixer closes the stream itself (freesrc 1).
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (chunk == nullptr) reportLoadFailure(file);
    return chunk;
}

}  // namespace

TTF_Font* openFont() {
    TTF_Font* font = TTF_OpenFont(fontFile, 12);
    if (font == nullptr) reportLoadFailure(fontFile);
    return font;
}

void loadPicturesAndSounds(MediaSet& media, SDL_Renderer* renderer) {
    struct Picture { SDL_Texture** slot; const char* file; };
    const Picture pictures[] = {
        {&media.texPlayer1, "player1.png"}, {&media.texPlayer2, "player2.png"},
        {&media.texPlayer3, "player3.png"}, {&media.texBullet, "bullet.png"},
        {&media.texPool1, "pool1.png"},     {&media.texPool2, "pool2.png"},
        {&media.texPool3, "pool3.png"},     {&media.texFly1, "fly1.png"},
        {&media.texBack, "back.png"},       {&media.texSpawn1, "spawn1.png"},
        {&media.texSpawn2, "spawn2.png"},   {&media.texDeath, "death.png"},
    };
    for (const Picture& p : pictures) *p.slot = loadPicture(renderer, p.file);

    // SDL would quietly play whatever part of a cut-off WAV is there; a damaged file
    // is a failed load like any other, and says so.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    struct Sound { Mix_Chunk** slot; const char* file; };
    const Sound sounds[] = {
        {&media.sndKill, "kill.wav"},     {&media.sndShoot, "shoot.wav"},
        {&media.sndSpawn, "spawn.wav"},   {&media.sndDamage, "damage.wav"},
        {&media.sndDeath, "death.wav"},   {&media.sndFrog, "frog.wav"},
    };
    for (const Sound& s : sounds) *s.slot = loadSound(s.file);
}
