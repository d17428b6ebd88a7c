/*
 * Opens the mixer and starts the looping ambience, either called directly or from the first turn
 * after a frame is shown.
 */
#include "shell/sound_start.h"

#include <SDL_mixer.h>

#include <iostream>

void openMixer() {
    if (Mix_OpenAudio(mixerFrequency, MIX_DEFAULT_FORMAT, mixerChannels, mixerChunkSize) < 0) {
        std::cout << "Error: " << SDL_GetError() << std::endl;
    }
}

void startAmbience(MediaSet& media) {
    Mix_VolumeChunk(media.sndFrog, 25);
    Mix_PlayChannelTimed(-1, media.sndFrog, -1, -1);
}

void playTurnStartingSound(Game& game, bool firstFrameShown) {
    if (game.soundWaits && firstFrameShown) {
        // Cleared whatever openMixer does, so a failed opening is not repeated.
        game.soundWaits = false;
        openMixer();
        loadSounds(*game.media);
        startAmbience(*game.media);
    }
    playTurn(game);
}
