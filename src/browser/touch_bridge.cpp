// The browser build only: the page's touch controls (tools/web/touch.js) report
// themselves here after every change, between two turns of the loop. What they
// report goes into the input seam and nowhere else: the sticks and held buttons for
// the next pump, a tap of Pause or Mute for the next turn's events.
#include "browser/test_seam.h"
#include "input/input.h"

#include <emscripten.h>

// The sticks' offsets are in the page's pixels from where each finger landed;
// a stick or button is held when its flag is non-zero.
extern "C" EMSCRIPTEN_KEEPALIVE void reportTouchControls(int moveHeld, float moveX, float moveY,
                                                         int aimHeld, float aimX, float aimY,
                                                         int dash, int rally) {
    input.touch.move = {moveHeld != 0, moveX, moveY};
    input.touch.aim = {aimHeld != 0, aimX, aimY};
    // A held flag rising is a press (holdTouchButtons); the test seam notes each one.
    const bool dashPressed = dash != 0 && !input.touch.dashHeld;
    const bool rallyPressed = rally != 0 && !input.touch.rallyHeld;
    holdTouchButtons(input.touch, dash != 0, rally != 0);
    notePressForTests(dashPressed, rallyPressed);
}

// A tap of the button at `button` in touchButtons (Pause, Mute): the game's own key for
// its action, whatever the player has bound.
extern "C" EMSCRIPTEN_KEEPALIVE void pressTouchButton(int button) {
    SDL_Event press;
    if (touchPress(button, press)) SDL_PushEvent(&press);
}
