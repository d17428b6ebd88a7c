// A gamepad sends the same inputs as the keyboard and mouse: the left stick or the
// D-pad holds W A S D, the right stick places the pointer around the frog, the
// right trigger or shoulder is the left mouse button, the south face button is
// Space, the left trigger or shoulder is Left Shift, and Back is Escape; Start
// presses P and the north face button M. This is plain arithmetic on plain
// numbers; reading SDL's controllers is in controllers.h.
#pragma once

#include <SDL.h>

#include <array>

// One controller as read in one pump, in the ranges of SDL's game-controller API:
// sticks -32768..32767 with y growing downward, triggers 0..32767 (0 at rest).
struct PadState {
    int leftX = 0;
    int leftY = 0;
    int rightX = 0;
    int rightY = 0;
    int leftTrigger = 0;
    int rightTrigger = 0;
    bool dpadUp = false;
    bool dpadDown = false;
    bool dpadLeft = false;
    bool dpadRight = false;
    bool south = false;  // A on one layout, Cross on another
    bool back = false;   // Back, Select, Share
    bool leftShoulder = false;
    bool rightShoulder = false;
    // The buttons that press nothing unless the player binds them.
    bool east = false;   // B, Circle
    bool west = false;   // X, Square
    bool north = false;  // Y, Triangle (mute, as a press: pressedKeyOf)
    bool start = false;  // pause, as a press
    bool guide = false;
    bool leftStickPress = false;
    bool rightStickPress = false;
};

// A pad's controls by number: SDL's game-controller buttons, then the two triggers.
inline constexpr int padLeftTrigger = SDL_CONTROLLER_BUTTON_MAX;
inline constexpr int padRightTrigger = SDL_CONTROLLER_BUTTON_MAX + 1;
inline constexpr int padControlCount = SDL_CONTROLLER_BUTTON_MAX + 2;

// Whether control (a button past its press, a trigger past triggerPull) is down.
bool controlDown(const PadState& pad, int control);

// What each control of a pad does, as the keyboard and mouse would: hold one of the
// design's keys (W A S D, Space, Left Shift), fire, or press a key (P, M, F11) once per
// press. The left stick always holds W A S D, the right stick always aims and Back
// always holds Escape, whatever the map.
struct PadMap {
    std::array<SDL_Scancode, padControlCount> holds{};  // SDL_SCANCODE_UNKNOWN: nothing
    std::array<bool, padControlCount> fires{};
    std::array<SDL_Keycode, padControlCount> presses{};  // SDLK_UNKNOWN: nothing
};

// The game's own: the D-pad holds W A S D, the south button Space, a left shoulder or
// trigger Left Shift, a right shoulder or trigger fires; Start presses P and the
// north button M.
const PadMap& designPadMap();

// A stick inside this distance from its centre counts as at rest, so a worn stick
// that does not quite come home neither walks the frog nor steals the pointer.
inline constexpr int stickDeadZone = 8000;
// A trigger fires, or rallies, once pulled past a quarter of its travel.
inline constexpr int triggerPull = 8192;
// The right stick puts the pointer this far from the frog's centre: well outside its
// 50 px box, so the dash goes to the side the stick leans to, as with the mouse.
inline constexpr float aimDistance = 150.0f;

// What the pads hold, in the keyboard's and the mouse's terms.
struct PadInput {
    std::array<Uint8, SDL_NUM_SCANCODES> keys{};  // by scancode; non-zero means held
    bool fire = false;                            // the left mouse button
    bool aiming = false;                          // the right stick is out of its dead zone
    float aimX = 0;                               // unit direction of the right stick
    float aimY = 0;
};

// One pad's inputs. The left stick holds one movement key, or two on a diagonal
// (each of the eight directions covers 45 degrees), and the game's own key order
// then decides which of them accelerates, as it does for two keys on a keyboard.
PadInput mapPad(const PadState& pad, const PadMap& map);
inline PadInput mapPad(const PadState& pad) { return mapPad(pad, designPadMap()); }

// Several pads at once: a key or the button held on either is held; the first pad
// whose right stick is out aims.
void addPad(PadInput& all, const PadInput& pad);

// Which of the mouse and the right stick owns the pointer. The mouse reading of the
// last pump tells whether the mouse has moved since.
struct PointerOwner {
    bool pad = false;
    int lastMouseX = 0;
    int lastMouseY = 0;
};

// The pointer of this pump. A right stick that is out places it aimDistance from
// (centreX, centreY) in its direction; a stick at rest leaves it where it was
// (pointerX, pointerY); a mouse that moves takes it back. With no pad aiming, ever,
// it is the mouse reading itself.
SDL_Point choosePointer(PointerOwner& owner, const PadInput& pads, int mouseX, int mouseY,
                        int pointerX, int pointerY, float centreX, float centreY);

// Two buttons act once per press, like the keys they stand for: Start is P (pause,
// and play on), the north face button (Y on one layout, Triangle on another) is M
// (mute). Every other button presses no key: SDLK_UNKNOWN.
SDL_Keycode pressedKeyOf(SDL_GameControllerButton button, const PadMap& map);
inline SDL_Keycode pressedKeyOf(SDL_GameControllerButton button) {
    return pressedKeyOf(button, designPadMap());
}
