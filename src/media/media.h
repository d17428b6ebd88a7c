// Everything the game shows and plays, loaded once at start-up and kept to the end.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

// The pond's ambience at full volume: a fifth of the mixer's scale.
inline constexpr int ambienceFullVolume = 25;

struct MediaSet {
    TTF_Font* font = nullptr;
    SDL_Texture* texPlayer1 = nullptr;  // normal
    SDL_Texture* texPlayer2 = nullptr;  // shot cooling down
    SDL_Texture* texPlayer3 = nullptr;  // dead
    SDL_Texture* texBullet = nullptr;
    SDL_Texture* texPool1 = nullptr;
    SDL_Texture* texPool2 = nullptr;
    SDL_Texture* texPool3 = nullptr;
    SDL_Texture* texFly1 = nullptr;
    SDL_Texture* texBack = nullptr;
    SDL_Texture* texSpawn1 = nullptr;
    SDL_Texture* texSpawn2 = nullptr;
    SDL_Texture* texDeath = nullptr;
    Mix_Chunk* sndKill = nullptr;
    Mix_Chunk* sndShoot = nullptr;
    Mix_Chunk* sndSpawn = nullptr;
    Mix_Chunk* sndDamage = nullptr;
    Mix_Chunk* sndDeath = nullptr;
    Mix_Chunk* sndFrog = nullptr;  // the ambience loop
    // The volumes the chunks play at, on the mixer's 0..MIX_MAX_VOLUME scale: every
    // one-shot sound at effectsVolume, the ambience at ambienceVolume (a fifth of the
    // full volume, as the pond's loop has always been). setVolumes changes them.
    int effectsVolume = MIX_MAX_VOLUME;
    int ambienceVolume = ambienceFullVolume;
    // Large captions: the HUD writes with largeFont (the same letters, opened bigger)
    // into larger boxes. Off, or with no large font, the HUD is as it has always been.
    bool largeCaptions = false;
    TTF_Font* largeFont = nullptr;
};

// What start-up asks of the mixer: CD-rate stereo, in chunks of 2048 frames.
inline constexpr int mixerFrequency = 44100;
inline constexpr int mixerChannels = 2;
inline constexpr int mixerChunkSize = 2048;

// The font file the HUD writes with, opened at point size 12.
inline constexpr const char* fontFile = "DelaGothicOne-Regular.ttf";

// Open the font from the working directory; a failure is one line on stderr and
// leaves the handle null. Every file, the font's included, is first checked to be
// a regular file of a sane size, and a picture's or sound's header to ask for a
// sane amount of memory (media/file_checks.h); a refused file is a failed load.
TTF_Font* openFont();
// The same font at another point size (large captions).
TTF_Font* openFont(int pointSize);
inline constexpr int largeCaptionPoints = 24;

// Every picture of the set and the file it is loaded from, in loading order.
struct PictureFile {
    SDL_Texture* MediaSet::*member;
    const char* file;
};
inline constexpr PictureFile pictureFiles[] = {
    {&MediaSet::texPlayer1, "player1.png"}, {&MediaSet::texPlayer2, "player2.png"},
    {&MediaSet::texPlayer3, "player3.png"}, {&MediaSet::texBullet, "bullet.png"},
    {&MediaSet::texPool1, "pool1.png"},     {&MediaSet::texPool2, "pool2.png"},
    {&MediaSet::texPool3, "pool3.png"},     {&MediaSet::texFly1, "fly1.png"},
    {&MediaSet::texBack, "back.png"},       {&MediaSet::texSpawn1, "spawn1.png"},
    {&MediaSet::texSpawn2, "spawn2.png"},   {&MediaSet::texDeath, "death.png"},
};

// Load every picture, then every sound, by bare name from the working directory.
// A file that will not load is one line on stderr and a null handle: the game runs
// on without that picture or sound.
void loadPicturesAndSounds(MediaSet& media, SDL_Renderer* renderer);

// Every sound of the set and the file it is loaded from, in loading order.
struct SoundFile {
    Mix_Chunk* MediaSet::*member;
    const char* file;
};
inline constexpr SoundFile soundFiles[] = {
    {&MediaSet::sndKill, "kill.wav"},     {&MediaSet::sndShoot, "shoot.wav"},
    {&MediaSet::sndSpawn, "spawn.wav"},   {&MediaSet::sndDamage, "damage.wav"},
    {&MediaSet::sndDeath, "death.wav"},   {&MediaSet::sndFrog, "frog.wav"},
};
inline constexpr int soundCount = static_cast<int>(sizeof soundFiles / sizeof soundFiles[0]);

// Load every sound, by bare name from the working directory, as above; the mixer must
// be open (a sound is loaded in the mixer's format).
void loadSounds(MediaSet& media);
// Load the one sound soundFiles[index] names, as loadSounds loads it.
void loadSoundAt(MediaSet& media, int index);

// A sound loaded a piece at a time, for a front end whose turns must each stay short
// (the browser's: converting the pond's ambience to the mixer's rate at once held a
// phone's page for a tenth of a second). The file is read and decoded in the first
// piece, then converted to the mixer's format soundPieceFrames frames a piece through
// an SDL audio stream, and the chunk made in the last. The same file checks as
// loadSoundAt; with the mixer closed it is loadSoundAt, failing as that fails.
struct SoundInPieces {
    int index = -1;  // soundFiles[index], or -1 before the first piece
    Uint8* decoded = nullptr;
    Uint32 decodedBytes = 0;
    Uint32 fedBytes = 0;
    int frameBytes = 0;
    SDL_AudioStream* stream = nullptr;
    Uint8* converted = nullptr;  // the chunk's samples so far, in the mixer's format
    Uint32 convertedBytes = 0;
    Uint32 convertedCapacity = 0;
};
inline constexpr Uint32 soundPieceFrames = 8192;

// The next piece of soundFiles[index]; true once that sound is in its member (or
// failed to load, which leaves it null, as loadSoundAt does).
bool loadSoundPiece(MediaSet& media, int index, SoundInPieces& loading);

// Load every picture again, for a new renderer (the old one is gone with its textures).
void loadPictures(MediaSet& media, SDL_Renderer* renderer);

// Play a sound once on the first free mixer channel; with none free it is not heard.
inline void playSound(Mix_Chunk* sound) { Mix_PlayChannelTimed(-1, sound, 0, -1); }

// Effects and ambience as percentages (0..100) of their full volumes, kept in the set
// and given to every chunk already loaded; a chunk loaded later gets them from
// applyVolumes. 100 and 100 are the volumes the game has always played at.
void setVolumes(MediaSet& media, int effectsPercent, int ambiencePercent);
void applyVolumes(const MediaSet& media);

// Mute or unmute every sound, the ambience included: the mixer's master volume, so
// sounds still start, and run their course, exactly as they would be heard.
void hearMuted(bool muted);
// The volume every sound is heard at now: 0 muted, MIX_MAX_VOLUME otherwise.
int heardVolume();
