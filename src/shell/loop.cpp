#include "shell/loop.h"

#include "hud/hud.h"
#include "input/input.h"
#include "shell/frame.h"

#include <SDL_mixer.h>

namespace {

void pausedTurn(Game& game) {
    PauseState& pause = game.pause;
    if (pause.redraw) {
        drawPaused(game.renderer, pause.still, game.media->font);
        SDL_RenderPresent(game.renderer);
        pause.redraw = false;
    }
    // No frame pumps the input seam while paused; Escape and a pad's Back still quit.
    pumpInput(game.world.player);
    if (keyHeld(SDL_SCANCODE_ESCAPE)) game.quitRequested = true;
}

}  // namespace

void playTurn(Game& game) {
    PauseState& pause = game.pause;
    drainEvents(game.quitRequested, game.screen, pause);
    if (pause.play == PlayState::paused) {
        pausedTurn(game);
        return;
    }
    if (pause.resumed) {
        pause.resumed = false;
        game.lastCounter = game.readCounter();  // the pause is no part of any frame
        SDL_DestroyTexture(pause.still);
        pause.still = nullptr;
        Mix_Resume(-1);
    }

    allowForFrame(game.screen);
    const double frameSeconds =
        clockStep(game.lastCounter, game.readCounter(), game.readFrequency());
    playFrame(game.renderer, game.world, *game.media, frameSeconds);
    if (pause.play == PlayState::pausing) {
        pause.play = PlayState::paused;
        Mix_Pause(-1);
        pause.still = takeStill(game.renderer);
        drawPaused(game.renderer, pause.still, game.media->font);
    }
    SDL_RenderPresent(game.renderer);
    if (keyHeld(SDL_SCANCODE_ESCAPE)) game.quitRequested = true;
}

void waitWhilePaused(Game& game) {
    if (game.pause.play != PlayState::paused || game.quitRequested) return;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, pausedWaitMs) != 0) {
        handleEvent(event, game.quitRequested, game.screen, game.pause);
    }
}
