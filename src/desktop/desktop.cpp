#include "shell/turns.h"

// The desktop starts its sound in start-up's own order.
bool frontEndStartsSound() { return false; }

// The desktop fits its window to the screen itself.
bool frontEndScalesWindow() { return false; }

void runTurns(Game& game) {
    while (!game.quitRequested) {
        waitForFrame(game);     // playing: sleep until the next frame is due
        playTurn(game);         // a frame of play, or the paused picture when it is needed
        waitWhilePaused(game);  // paused: sleep until an event comes
    }
}
