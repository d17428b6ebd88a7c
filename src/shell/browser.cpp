#include "shell/browser.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <SDL.h>

#include <cstdlib>

namespace {

DrawingContext drawingContext = DrawingContext::drawing;

// True asks the browser (preventDefault) to give the context back when it can.
EM_BOOL onContextLost(int, const void*, void*) {
    drawingContext = DrawingContext::lost;
    return EM_TRUE;
}
EM_BOOL onContextRestored(int, const void*, void*) {
    drawingContext = DrawingContext::restored;
    return EM_TRUE;
}

// The game pauses as when its window loses the focus.
void pauseAsIfUnfocused() {
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
}

// A hidden tab pauses the game (a tab keeps its focus when another is shown).
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) pauseAsIfUnfocused();
    return EM_FALSE;
}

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

// For the page: the browser left full screen on Escape without the game seeing the key.
extern "C" EMSCRIPTEN_KEEPALIVE void pauseFromPage() { pauseAsIfUnfocused(); }

void runFramesInBrowser(const BrowserLoop& loop) {
    static BrowserLoop running;  // outlives main's return into the browser
    running = loop;
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, onContextRestored);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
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

DrawingContext drawingContextNow() {
    const DrawingContext now = drawingContext;
    if (now == DrawingContext::restored) drawingContext = DrawingContext::drawing;
    return now;
}

void keepingCanvasHandlers(void (*remake)(void* context), void* context) {
    EM_ASM(Module['keptRemoveHandlers'] = JSEvents.removeAllHandlersOnTarget;
           JSEvents.removeAllHandlersOnTarget = function() {};);
    remake(context);
    EM_ASM(JSEvents.removeAllHandlersOnTarget = Module['keptRemoveHandlers'];);
}
