// The browser's side of the frame loop, in the WebAssembly build only. A page cannot
// loop forever inside main: the browser owns the loop and calls one turn per task,
// back to back (not at the display's refresh), exactly like the desktop loop that
// never waits, until a turn asks to quit.
#include "shell/turns.h"

#include <emscripten.h>

namespace {

// While the game is paused it needs no turn straight after the last: the browser then
// runs one every pausedTurnMs, enough to see the key that plays on, and otherwise
// leaves the processor alone. Acts only on a change.
constexpr int pausedTurnMs = 50;

void idleInBrowser(bool paused) {
    static bool idling = false;
    if (paused == idling) return;
    idling = paused;
    if (paused) {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, pausedTurnMs);
    } else {
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    }
}

void oneTurn(void* context) {
    Game& game = *static_cast<Game*>(context);
    playTurn(game);
    idleInBrowser(game.pause.play == PlayState::paused);  // paused: a turn now and then
    if (game.quitRequested) {
        emscripten_cancel_main_loop();
        // The page may say that the game is over; the turns stop either way.
        EM_ASM(if (Module['onGameEnded']) Module['onGameEnded'](););
    }
}

}  // namespace

void runTurns(Game& game) {
    emscripten_set_main_loop_arg(oneTurn, &game, 0, 0);
    // Each turn as its own task straight after the last, as fast as they come.
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    // Back to the browser with main's frame left standing (nothing on it is destroyed;
    // the game itself is static), the runtime alive for the turns.
    emscripten_exit_with_live_runtime();
}
