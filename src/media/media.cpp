#include "media/media.h"

#include "media/file_checks.h"
#include "platform/platform.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

void reportLoadFailure(const char* file, const char* why) {
    std::fprintf(stderr, "pondrith2: could not load %s: %s\n", file, why);
}
void reportLoadFailure(const char* file) { reportLoadFailure(file, SDL_GetError()); }

// The file as a stream for its library, once it has passed the checks every asset
// file must pass and those `refusal` makes of its header; otherwise null, and the
// reason is on stderr. The stream closes the file when it is freed.
template <class HeaderRefusal>
SDL_RWops* openChecked(const char* file, std::int64_t maxBytes, HeaderRefusal&& refusal) {
    OpenedFile opened = openAssetFile(file, maxBytes);
    if (!opened.refusal) opened.refusal = refusal(opened.fd);
    if (opened.refusal) {
        if (opened.fd >= 0) closeFile(opened.fd);
        reportLoadFailure(file, opened.refusal->c_str());
        return nullptr;
    }
    std::FILE* stream = streamForReading(opened.fd);
    if (stream == nullptr) {
        closeFile(opened.fd);
        reportLoadFailure(file, std::strerror(errno));
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (rw == nullptr) {
        std::fclose(stream);
        reportLoadFailure(file);
    }
    return rw;
}

std::optional<std::string> pictureHeaderRefusal(int fd) {
    const std::optional<PngSize> size = readPngSize(fd);
    if (!size) return "not a PNG picture";
    return pictureRefusal(*size);
}

std::optional<std::string> soundHeaderRefusal(int fd) {
    const std::optional<WavFormat> wav = readWavFormat(fd);
    if (!wav) return "not a WAV sound";
    // The mixer's own format once it is open; what start-up asks for before that.
    int rate = mixerFrequency, channels = mixerChannels;
    Uint16 format = MIX_DEFAULT_FORMAT;
    Mix_QuerySpec(&rate, &format, &channels);
    return soundRefusal(*wav, rate, channels, SDL_AUDIO_BITSIZE(format) / 8);
}

SDL_Texture* loadPicture(SDL_Renderer* renderer, const char* file) {
    SDL_RWops* stream = openChecked(file, maxPictureFileBytes, pictureHeaderRefusal);
    if (stream == nullptr) return nullptr;
    SDL_Surface* surface = IMG_LoadTyped_RW(stream, 1, "PNG");  // closes the stream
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
    SDL_RWops* stream = openChecked(file, maxSoundFileBytes, soundHeaderRefusal);
    if (stream == nullptr) return nullptr;
    // The mixer closes the stream itself (freesrc 1).
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    if (chunk == nullptr) reportLoadFailure(file);
    return chunk;
}

}  // namespace

TTF_Font* openFont() {
    // Nothing in a font's header asks for memory up front; only the file is checked.
    SDL_RWops* stream = openChecked(fontFile, maxFontFileBytes, [](int) { return std::optional<std::string>(); });
    if (stream == nullptr) return nullptr;
    // The font reads its file as it renders, so the stream stays open with it.
    TTF_Font* font = TTF_OpenFontRW(stream, 1, 12);
    if (font == nullptr) reportLoadFailure(fontFile);
    return font;
}

void loadPictures(MediaSet& media, SDL_Renderer* renderer) {
    for (const PictureFile& p : pictureFiles) media.*p.member = loadPicture(renderer, p.file);
}

void loadSoundAt(MediaSet& media, int index) {
    // SDL would quietly play whatever part of a cut-off WAV is there; a damaged file
    // is a failed load like any other, and says so.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    // A compressed sound (the browser's are) fills out its last block; its 'fact'
    // chunk says how many samples are real.
    SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
    const SoundFile& s = soundFiles[index];
    media.*s.member = loadSound(s.file);
}

void loadSounds(MediaSet& media) {
    for (int i = 0; i < soundCount; ++i) loadSoundAt(media, i);
}

void loadPicturesAndSounds(MediaSet& media, SDL_Renderer* renderer) {
    loadPictures(media, renderer);
    loadSounds(media);
}

void hearMuted(bool muted) {
    const int volume = muted ? 0 : MIX_MAX_VOLUME;
#if SDL_MIXER_MAJOR_VERSION > 2 || (SDL_MIXER_MAJOR_VERSION == 2 && SDL_MIXER_MINOR_VERSION >= 6)
    Mix_MasterVolume(volume);
#else
    // An older mixer has no master volume; every channel's own volume does the same
    // here, since the game leaves them all at the full volume otherwise.
    Mix_Volume(-1, volume);
#endif
}

int heardVolume() {
#if SDL_MIXER_MAJOR_VERSION > 2 || (SDL_MIXER_MAJOR_VERSION == 2 && SDL_MIXER_MINOR_VERSION >= 6)
    return Mix_MasterVolume(-1);
#else
    return Mix_Volume(0, -1);
#endif
}
