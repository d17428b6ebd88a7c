// The page reads these as Module._effectsVolumeHeard() and so on; nothing in the game
// calls them. A sound not loaded yet (the browser loads them after the first frame)
// reads -1.
#include "browser/state_report.h"

#include <SDL_mixer.h>

#include <emscripten.h>

namespace {

const Game* reported = nullptr;

Mix_Chunk* chunk(Mix_Chunk* MediaSet::*which) {
    return reported == nullptr || reported->media == nullptr ? nullptr : reported->media->*which;
}

}  // namespace

void reportStateOf(const Game& game) { reported = &game; }

// The shot's volume on the mixer's 0..128 scale, as its chunk plays it.
extern "C" EMSCRIPTEN_KEEPALIVE int effectsVolumeHeard() {
    Mix_Chunk* shot = chunk(&MediaSet::sndShoot);
    return shot == nullptr ? -1 : Mix_VolumeChunk(shot, -1);
}

// The ambience's volume, the same way.
extern "C" EMSCRIPTEN_KEEPALIVE int ambienceVolumeHeard() {
    Mix_Chunk* frog = chunk(&MediaSet::sndFrog);
    return frog == nullptr ? -1 : Mix_VolumeChunk(frog, -1);
}

// 1 while a channel plays the ambience and is not paused (a paused game pauses it).
extern "C" EMSCRIPTEN_KEEPALIVE int ambiencePlaying() {
    Mix_Chunk* frog = chunk(&MediaSet::sndFrog);
    if (frog == nullptr) return 0;
    const int channels = Mix_AllocateChannels(-1);
    for (int c = 0; c < channels; ++c) {
        if (Mix_Playing(c) != 0 && Mix_Paused(c) == 0 && Mix_GetChunk(c) == frog) return 1;
    }
    return 0;
}

// The effects volume the player chose, in percent.
extern "C" EMSCRIPTEN_KEEPALIVE int effectsVolumeChosen() {
    return reported == nullptr ? -1 : reported->settings.effectsVolume;
}
