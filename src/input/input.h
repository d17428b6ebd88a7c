// The one seam between the player's hands and the game. The game binds it to SDL's
// keyboard array, mouse and game controllers, and in the browser to the page's touch
// controls; a test writes the fields itself, so a scripted run and a played run take
// the same path through the passes.
#pragma once

#include "world/entity.h"
#include "input/gamepad.h"
#include "input/touch.h"

#include <SDL.h>

#include <array>
#include <cstdint>

// The player's keys for the design's. The passes read the design's own keys (W A S D,
// Space, Left Shift, the left mouse button); each reads the key of the player's that
// stands for it. Keys that act once per press (P, M, F11) are matched by the events.
struct KeyMap {
    // By the design's scancode: the player's key read in its place. Every other entry
    // is the key itself.
    std::array<SDL_Scancode, SDL_NUM_SCANCODES> readInstead{};
    // What fires: a mouse button (SDL_BUTTON_LEFT ..), or failing that a key.
    Uint8 fireButton = SDL_BUTTON_LEFT;
    SDL_Scancode fireKey = SDL_SCANCODE_UNKNOWN;
    // The keys pressed for pause, mute and full screen. The game's own are matched as
    // they always were: P and M by the letter they type, F11 by its place.
    SDL_Scancode pauseKey = SDL_SCANCODE_P;
    SDL_Scancode muteKey = SDL_SCANCODE_M;
    SDL_Scancode fullScreenKey = SDL_SCANCODE_F11;
};

// The game's own keys, each standing for itself.
const KeyMap& designKeyMap();

struct Input {
    const Uint8* keyState;   // by scancode; non-zero means held
    std::uint32_t buttons;   // SDL_BUTTON_LMASK and friends, as of the last pump
    int pointerX;            // field pixels, as of the last pump
    int pointerY;
    bool boundToSdl;         // pumping refreshes everything from SDL
    std::array<Uint8, SDL_NUM_SCANCODES> padKeys{};  // keys a gamepad holds, by scancode
    PointerOwner pointerOwner{};                     // the mouse's or the right stick's
    TouchControls touch{};  // the page's on-screen controls, as it last reported them
    // The window while it shows the field scaled (small screen, full screen): the
    // pointer it reports is then mapped from window to field pixels. Null while the
    // window shows the field pixel for pixel, and the pointer is the window's own.
    SDL_Window* scaledWindow = nullptr;
    KeyMap keyMap = designKeyMap();  // the player's keys, set from their settings
    PadMap padMap = designPadMap();  // the player's pad buttons
};

// Process-wide, like the keyboard array it wraps. Starts scripted with no key held.
extern Input input;

// Let SDL drive the seam: keyState becomes SDL's own array.
void bindInputToSdl();

// Pump SDL's event queue and take a fresh mouse and gamepad reading, the pointer in
// field pixels; a scripted seam stays as the script wrote it. The player is passed
// in because a right stick aims from the frog's centre, and the frog moves between
// pumps.
void pumpInput(const Entity& player);

// The pond's width and height in its own pixels, whatever the window's size.
inline constexpr int fieldSize = 1000;

// Where the field lies in a window that shows it scaled: its top-left corner in window
// pixels, and the window pixels that fieldSize field pixels take (the window's shorter
// side).
struct FieldView {
    int x;
    int y;
    int side;
};

// The field scaled to fit a window of this size, aspect kept and centred between
// black bars, the way the renderer draws a fieldSize x fieldSize logical size.
FieldView fieldViewIn(int windowWidth, int windowHeight);

struct FieldPoint {
    int x;
    int y;
};

// The field pixel under a window pixel's centre: the window's corners are the field's
// corners. Points on the bars, or outside the window, land outside 0..fieldSize-1, on
// the side where they are.
FieldPoint windowToField(const FieldView& view, int windowX, int windowY);

// Held on the keyboard (the player's key that stands for `key`) or on a gamepad.
inline bool keyHeld(SDL_Scancode key) {
    return input.keyState[input.keyMap.readInstead[key]] != 0 || input.padKeys[key] != 0;
}

// The mouse buttons as the passes read them, from SDL's button mask and the keyboard:
// the left button's bit is whatever fires.
std::uint32_t buttonsForPasses(std::uint32_t mouseButtons, const Uint8* keyState, const KeyMap& map);

// The key a key press, a pad button press or a touch button's tap (touchPress) stands
// for, once per press: SDLK_p for pause (the Pause key too), SDLK_m for mute, SDLK_F11
// for full screen, SDLK_ESCAPE; SDLK_UNKNOWN for anything else, a key's repeat or
// release included.
SDL_Keycode pressedKey(const SDL_Event& event);
