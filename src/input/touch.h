// The on-screen controls of a touch screen, in the gamepad's terms: a thumb dragged
// from where it landed is a stick leaning that way, the move stick the left one and
// the aim stick the right one, so touch holds the same keys and places the pointer
// by the same arithmetic as a pad (gamepad.h). Dash and Rally are the pad's south
// button and left shoulder. The page tracks the fingers and reports the controls;
// this is plain arithmetic on what it reports.
#pragma once

#include "input/gamepad.h"

#include <array>

// One stick: whether a finger holds it, and how far that finger is from where it
// landed, in the page's pixels (y growing downward).
struct TouchStick {
    bool held = false;
    float dx = 0;
    float dy = 0;
};

// A drag this long leans the stick all the way; a longer one leans it no further.
// The page draws each stick's ring this far round the finger (./package web writes
// this and touchButtons into the page's touch.js, which has no copy of its own).
inline constexpr float touchStickReach = 60.0f;

// The buttons the page draws beside the aim stick, under their labels. Dash and Rally
// are held as a pad's buttons are and reported with the sticks (holdTouchButtons).
// Each of the others acts once per tap as the game's own key for its action, whatever
// keys the player has bound: Pause and Mute reach the game as a touchPress, and Full
// screen (F11's button) is the page's own full screen, never a key the game sees.
enum class TouchHold { none, dash, rally };
struct TouchButton {
    const char* label;
    SDL_Keycode key;  // SDLK_UNKNOWN for a held button
    TouchHold hold;
};
inline constexpr std::array<TouchButton, 5> touchButtons{{
    {"Pause", SDLK_p, TouchHold::none},
    {"Mute", SDLK_m, TouchHold::none},
    {"Full screen", SDLK_F11, TouchHold::none},
    {"Rally", SDLK_UNKNOWN, TouchHold::rally},
    {"Dash", SDLK_UNKNOWN, TouchHold::dash},
}};

// A tap of the button at `button` in touchButtons, as an event for SDL's queue:
// pressedKey reads it as the button's key, past the player's key map, so a key rebound
// or swapped never changes what the button does. False for a held button or no button.
inline constexpr Uint32 touchPressEvent = SDL_USEREVENT;  // the game's only own event
bool touchPress(int button, SDL_Event& event);

// A button tapped between two frames still counts for one whole frame: it stays held
// for this many pumps of the input seam after its press (the backdrop's and player
// control's), however soon the finger lifts.
inline constexpr int tapPumps = 2;

struct TouchControls {
    TouchStick move;  // holds W A S D
    TouchStick aim;   // places the pointer and fires while held
    bool dashHeld = false;
    bool rallyHeld = false;
    int dashPumpsLeft = 0;   // pumps that still see a press, whether or not it is held
    int rallyPumpsLeft = 0;
};

// A stick's offset as a pad's stick position: the reach and beyond is full tilt
// (32767 along the offset's direction), its direction kept.
SDL_Point stickTilt(const TouchStick& stick);

// The controls as one pad: the sticks at their tilt, the aim stick held as the right
// trigger pulled all the way, Dash as the south button, Rally as the left shoulder,
// each button held while a finger is on it or a press is still to be seen.
PadState touchPad(const TouchControls& controls);

// The buttons as the page reports them now: a press starts its tapPumps.
void holdTouchButtons(TouchControls& controls, bool dash, bool rally);

// What the controls hold at this pump, as a pad's inputs (mapPad of touchPad); a
// press counts one of its pumps down.
PadInput readTouchControls(TouchControls& controls);
