// The browser's side of the frame loop, in the WebAssembly build only. A page cannot
// loop forever inside main: the browser owns the loop and calls it task after task,
// back to back (not at the display's refresh). A task plays the turns due in its next
// few milliseconds (a frame of play at most one a millisecond, frame.h) and gives the
// thread back to the browser. A page is never quit
// (closing its tab is how a player leaves), so Escape pauses here; a hidden tab pauses
// too, and a WebGL context the browser takes away is waited out and the drawing made
// again when it comes back.
#include "browser/test_seam.h"
#include "shell/redraw.h"
#include "shell/sound_start.h"
#include "shell/turns.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <SDL.h>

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

// The page's WebGL context: lost (a phone may drop it while the page is in the
// background), or come back since the last turn. With SDL's own software renderer
// there is no WebGL context, and neither ever happens.
enum class DrawingContext { drawing, lost, restored };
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

DrawingContext drawingContextNow() {
    const DrawingContext now = drawingContext;
    if (now == DrawingContext::restored) drawingContext = DrawingContext::drawing;
    return now;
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

// The drawing made again with the canvas's other event handlers kept: Emscripten drops
// every handler on a canvas whose context it deletes (the old renderer's), SDL's mouse
// and keyboard among them.
void remakeDrawingKeepingHandlers(Game& game) {
    EM_ASM(Module['keptRemoveHandlers'] = JSEvents.removeAllHandlersOnTarget;
           JSEvents.removeAllHandlersOnTarget = function() {};);
    remakeDrawing(game, *game.media);
    EM_ASM(JSEvents.removeAllHandlersOnTarget = Module['keptRemoveHandlers'];);
}

// The first frame on the screen: asked of the browser after the first turn has drawn
// it. A frame callback runs just before the browser paints; a task queued from it
// runs once that paint is done. Then the sound output is woken, and once it is awake
// the next turns start the sound.
//
// A page's first sound context waits, holding the page, for the browser's audio
// service to start: 50 to 80 ms in Chromium, throttled or not. Asked first for the
// list of media devices, which it answers without holding the page, the browser
// starts that service by itself, and the context then opens in a few milliseconds.
// Where there is no such list (a page without a secure context) or it never comes,
// the sound starts anyway, at once or after a second.
enum class FirstFrame { notDrawn, drawn, painted, soundAwake };
FirstFrame firstFrame = FirstFrame::notDrawn;

void firstFramePainted(void*) {
    firstFrame = FirstFrame::painted;
    EM_ASM({
        var woken = false;
        function awake() {
            if (woken) return;
            woken = true;
            Module['_soundOutputAwake']();
        }
        var devices = navigator.mediaDevices;
        if (devices && devices.enumerateDevices) {
            devices.enumerateDevices().then(awake, awake);
            setTimeout(awake, 1000);
        } else {
            awake();
        }
    });
}

EM_BOOL beforeFirstPaint(double, void*) {
    emscripten_async_call(firstFramePainted, nullptr, 0);
    return EM_FALSE;
}

}  // namespace

// For the page: the browser's audio service is up (see firstFramePainted).
extern "C" EMSCRIPTEN_KEEPALIVE void soundOutputAwake() { firstFrame = FirstFrame::soundAwake; }

namespace {

// Once the first frame is on the screen, a task of the page plays turns for up to
// turnsPerTaskMs, each as soon as it is due, then gives the thread back to the browser:
// events, paints and the page's other work come between the tasks, many times in each
// of the display's frames. Between two turns of a task it waits on the clock. A page
// cannot sleep for less than a millisecond: a timer waits 1.1 ms or more (1.1 in
// Chromium, 1.15 in Firefox, 1.8 in WebKitGTK; 4 ms once timers are chained), which
// would play 550 to 900 frames a second. Nor can it end a task whenever no turn is
// due: that makes hundreds of thousands of empty tasks a second, and WebKitGTK's page
// then stops answering its driver. Every task also costs the browser work of its own,
// at a phone's pace as much as a turn, so a phone that falls behind catches up in one
// task rather than one task a frame.
constexpr double turnsPerTaskMs = 10.0;

bool turnsGoOnInTask(const Game& game) {
    const bool shown = firstFrame == FirstFrame::painted || firstFrame == FirstFrame::soundAwake;
    return shown && game.pause.play == PlayState::playing && !game.quitRequested &&
           drawingContext == DrawingContext::drawing;
}

// Waits on the clock for the task's next turn: false once the turns cannot go on in
// this task, or none is due before its time is up.
bool awaitTurnInTask(const Game& game, double taskStart) {
    // The task's time is asked first: a machine slower than the ceiling finds every turn
    // due, and its task must end all the same.
    while (turnsGoOnInTask(game) && emscripten_get_now() - taskStart < turnsPerTaskMs) {
        if (turnDue(game)) return true;
    }
    return false;
}

void oneTurn(void* context) {
    Game& game = *static_cast<Game*>(context);
    const double taskStart = emscripten_get_now();
    const DrawingContext drawing = drawingContextNow();
    if (drawing == DrawingContext::restored) remakeDrawingKeepingHandlers(game);
    if (drawing != DrawingContext::lost) {  // nothing to draw with: no turn
        if (turnDue(game)) {
            playTurnStartingSound(game, firstFrame == FirstFrame::soundAwake);
            if (firstFrame == FirstFrame::notDrawn) {
                firstFrame = FirstFrame::drawn;
                emscripten_request_animation_frame(beforeFirstPaint, nullptr);
            }
        }
        while (awaitTurnInTask(game, taskStart)) {
            playTurnStartingSound(game, firstFrame == FirstFrame::soundAwake);
        }
    }
    // Paused or without a context: a turn now and then.
    idleInBrowser(drawing == DrawingContext::lost || game.pause.play == PlayState::paused);
    if (game.quitRequested) {
        emscripten_cancel_main_loop();
        // The page may say that the game is over; the turns stop either way.
        EM_ASM(if (Module['onGameEnded']) Module['onGameEnded'](););
    }
}

// The player's full-screen key takes the page in or out of full screen as the press
// comes in: SDL hands each event to its watchers as it is queued, and a key's event is
// queued in the page's own handler for the key, the only moment a browser grants full
// screen. The turn that later drains the press finds full screen the page's.
int askPageOnFullScreenKey(void* context, SDL_Event* event) {
    if (turnTakesForFullScreen(*static_cast<const Game*>(context), *event)) {
        EM_ASM(if (Module['toggleFullScreen']) Module['toggleFullScreen'](););
    }
    return 0;
}

}  // namespace

// The browser shows the first frame before its sound output is opened.
bool frontEndStartsSound() { return true; }

// The page scales the canvas to the screen (its style sizes it; SDL's events map the
// pointer back through that size), so SDL's window stays 1000 x 1000 on every screen:
// a smaller window would make a phone's frame cheaper than any desktop's, and a page's
// cost is then the same on every screen.
bool frontEndScalesWindow() { return true; }

// For the page: the browser left full screen on Escape without the game seeing the key.
extern "C" EMSCRIPTEN_KEEPALIVE void pauseFromPage() { pauseAsIfUnfocused(); }

void runTurns(Game& game) {
    game.pause.escapePauses = true;
    watchForTests(game);
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, onContextRestored);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
    SDL_AddEventWatch(askPageOnFullScreenKey, &game);
    emscripten_set_main_loop_arg(oneTurn, &game, 0, 0);
    // Each turn as its own task straight after the last, as fast as they come.
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    // Back to the browser with main's frame left standing (nothing on it is destroyed;
    // the game itself is static), the runtime alive for the turns.
    emscripten_exit_with_live_runtime();
}
