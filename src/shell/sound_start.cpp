#include "shell/sound_start.h"

#include <SDL_mixer.h>

#include <iostream>

void openMixer() {
    if (Mix_OpenAudio(mixerFrequency, MIX_DEFAULT_FORMAT, mixerChannels, mixerChunkSize) < 0) {
        std::cout << "Error: " << SDL_GetError() << std::endl;
    }
}

void startAmbience(MediaSet& media) {
    // Every sound is loaded by now: each takes its volume (the ambience a fifth of the
    // full one at 100 %).
    applyVolumes(media);
    Mix_PlayChannelTimed(-1, media.sndFrog, -1, -1);
}

void playTurnStartingSound(Game& game, bool firstFrameShown) {
    if (game.soundWaits && firstFrameShown) {
        const int step = game.soundStepsDone;
        bool stepDone = true;
        if (step == 0) {
            openMixer();
            hearMuted(game.pause.muted);  // muted by the settings, or by M, before the sound began
        } else if (step <= soundCount) {
            stepDone = loadSoundPiece(*game.media, step - 1, game.soundLoading);
        } else {
            startAmbience(*game.media);
            // Started while paused, it waits with every other sound for the play to go on.
            if (game.pause.play == PlayState::paused) Mix_Pause(-1);
        }
        if (stepDone) ++game.soundStepsDone;
        game.soundWaits = game.soundStepsDone < soundStartSteps;
    }
    playTurn(game);
}
