#include "shell/browser.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

void runOneFrame(void* context) {
    const BrowserLoop& loop = *static_cast<const BrowserLoop*>(context);
    loop.frame(loop.context);
    if (*loop.quitRequested) {
        emscripten_cancel_main_loop();
        // The page may say that the game is over; the frames stop either way.
        EM_ASM(if (Module['onGameEnded']) Module['onGameEnded'](););
    }
}

}  // namespace

void runFramesInBrowser(const BrowserLoop& loop) {
    static BrowserLoop running;  // outlives main's return into the browser
    running = loop;
    emscripten_set_main_loop_arg(runOneFrame, &running, 0, 0);
    // Each frame as its own task straight after the last, as fast as they come.
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    // Back to the browser with main's frame left standing (nothing on it is destroyed),
    // the runtime alive for the frames.
    emscripten_exit_with_live_runtime();
    std::abort();  // not reached
}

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
