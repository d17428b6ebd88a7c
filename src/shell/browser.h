// The browser's side of the frame loop, in the WebAssembly build only. A page cannot
// loop forever inside main: the browser owns the loop and calls one frame per task,
// back to back (not at the display's refresh), exactly like the desktop loop that
// never waits, until the frame asks to quit. main's locals stay where they are: the
// loop starts without returning from main.
#pragma once

#ifdef __EMSCRIPTEN__

struct BrowserLoop {
    void (*frame)(const void* context);
    const void* context;
    const bool* quitRequested;
};

// Hands the frames to the browser and leaves main for good.
[[noreturn]] void runFramesInBrowser(const BrowserLoop& loop);

// While the game is paused it needs no turn straight after the last: the browser then
// runs one every pausedTurnMs, enough to see the key that plays on, and otherwise
// leaves the processor alone. Called after every turn; acts only on a change.
void idleInBrowser(bool paused);
inline constexpr int pausedTurnMs = 50;

// The page's WebGL context: lost (a phone may drop it while the page is in the
// background), or come back since the last time this was asked. With SDL's own
// software renderer there is no WebGL context, and neither ever happens.
enum class DrawingContext { drawing, lost, restored };
DrawingContext drawingContextNow();

// Runs remake (which deletes the lost context with the old renderer) with the canvas's
// other event handlers kept: Emscripten drops every handler on a canvas whose context
// it deletes, SDL's mouse and keyboard among them.
void keepingCanvasHandlers(void (*remake)(void* context), void* context);

template <typename Frame>
[[noreturn]] void runFramesInBrowser(const Frame& frame, const bool& quitRequested) {
    runFramesInBrowser(
        BrowserLoop{[](const void* f) { (*static_cast<const Frame*>(f))(); }, &frame, &quitRequested});
}

#endif
