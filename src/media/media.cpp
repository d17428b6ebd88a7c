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

TTF_Font* openFont() { return openFont(12); }

TTF_Font* openFont(int pointSize) {
    // Nothing in a font's header asks for memory up front; only the file is checked.
    SDL_RWops* stream = openChecked(fontFile, maxFontFileBytes, [](int) { return std::optional<std::string>(); });
    if (stream == nullptr) return nullptr;
    // The font reads its file as it renders, so the stream stays open with it.
    TTF_Font* font = TTF_OpenFontRW(stream, 1, pointSize);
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

namespace {

// The converted samples so far, grown as the stream hands them on.
void takeConverted(SoundInPieces& loading) {
    const int available = SDL_AudioStreamAvailable(loading.stream);
    if (available <= 0) return;
    const Uint32 needed = loading.convertedBytes + static_cast<Uint32>(available);
    if (needed > loading.convertedCapacity) {
        const Uint32 capacity = needed > 2 * loading.convertedCapacity ? needed : 2 * loading.convertedCapacity;
        loading.converted = static_cast<Uint8*>(SDL_realloc(loading.converted, capacity));
        loading.convertedCapacity = capacity;
    }
    loading.convertedBytes += static_cast<Uint32>(
        SDL_AudioStreamGet(loading.stream, loading.converted + loading.convertedBytes, available));
}

// The finished sound as a chunk that owns its samples, as the mixer's own loader
// makes it (Mix_FreeChunk frees them), or null after a failure.
bool finishPieces(MediaSet& media, int index, SoundInPieces& loading, bool failed) {
    if (failed) reportLoadFailure(soundFiles[index].file);
    Mix_Chunk* chunk = nullptr;
    if (!failed) chunk = static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk)));
    if (chunk != nullptr) {
        chunk->allocated = 1;
        chunk->abuf = loading.converted;
        chunk->alen = loading.convertedBytes;
        chunk->volume = MIX_MAX_VOLUME;
    } else {
        SDL_free(loading.converted);
    }
    if (loading.stream != nullptr) SDL_FreeAudioStream(loading.stream);
    SDL_FreeWAV(loading.decoded);
    loading = SoundInPieces{};
    media.*soundFiles[index].member = chunk;
    return true;
}

}  // namespace

bool loadSoundPiece(MediaSet& media, int index, SoundInPieces& loading) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (loading.index != index) {
        if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
            loadSoundAt(media, index);  // fails as the mixer's loader fails
            return true;
        }
        SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
        SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
        const char* file = soundFiles[index].file;
        SDL_RWops* stream = openChecked(file, maxSoundFileBytes, soundHeaderRefusal);
        if (stream == nullptr) {
            media.*soundFiles[index].member = nullptr;
            return true;
        }
        loading = SoundInPieces{};
        loading.index = index;
        SDL_AudioSpec wav{};
        if (SDL_LoadWAV_RW(stream, 1, &wav, &loading.decoded, &loading.decodedBytes) == nullptr) {
            return finishPieces(media, index, loading, true);
        }
        loading.frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
        // Whole frames only, as the mixer's own loader converts them.
        loading.decodedBytes -= loading.decodedBytes % static_cast<Uint32>(loading.frameBytes);
        loading.stream = SDL_NewAudioStream(wav.format, wav.channels, wav.freq, format,
                                            static_cast<Uint8>(channels), rate);
        if (loading.stream == nullptr) return finishPieces(media, index, loading, true);
        return false;  // decoding was this piece
    }
    const Uint32 piece = soundPieceFrames * static_cast<Uint32>(loading.frameBytes);
    const Uint32 left = loading.decodedBytes - loading.fedBytes;
    const Uint32 now = left < piece ? left : piece;
    if (SDL_AudioStreamPut(loading.stream, loading.decoded + loading.fedBytes, static_cast<int>(now)) < 0) {
        return finishPieces(media, index, loading, true);
    }
    loading.fedBytes += now;
    const bool last = loading.fedBytes == loading.decodedBytes;
    if (last) SDL_AudioStreamFlush(loading.stream);
    takeConverted(loading);
    return last ? finishPieces(media, index, loading, false) : false;
}

void loadSounds(MediaSet& media) {
    for (int i = 0; i < soundCount; ++i) loadSoundAt(media, i);
}

void loadPicturesAndSounds(MediaSet& media, SDL_Renderer* renderer) {
    loadPictures(media, renderer);
    loadSounds(media);
}

void setVolumes(MediaSet& media, int effectsPercent, int ambiencePercent) {
    // Rounded to the nearest step of the mixer's scale; 100 % is exactly the full one.
    const auto scaled = [](int full, int percent) { return (full * percent + 50) / 100; };
    media.effectsVolume = scaled(MIX_MAX_VOLUME, effectsPercent);
    media.ambienceVolume = scaled(ambienceFullVolume, ambiencePercent);
    applyVolumes(media);
}

void applyVolumes(const MediaSet& media) {
    for (const SoundFile& s : soundFiles) {
        Mix_Chunk* chunk = media.*s.member;
        if (chunk == nullptr) continue;
        Mix_VolumeChunk(chunk, s.member == &MediaSet::sndFrog ? media.ambienceVolume : media.effectsVolume);
    }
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
