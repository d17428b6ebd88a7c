// What a player may change and keep: which key, mouse button or pad button does what,
// how loud the effects and the pond's ambience are, how large the HUD's captions are,
// mute, full screen, and the best score of any run. Plain data, its defaults (the
// game as it has always played), the text it is kept in, and the rule for a new
// binding. No pass knows of it: the shell reads it at start-up and hands each part to
// the seam that applies it (the input seam's key map, the mixer's volumes, the font).
#pragma once

#include <SDL.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Everything a player can bind, in the order the settings screen lists them.
enum class Action {
    moveUp,
    moveLeft,
    moveDown,
    moveRight,
    dash,
    rally,
    fire,
    pause,
    mute,
    fullScreen,
};
inline constexpr int actionCount = 10;
inline constexpr std::array<Action, actionCount> allActions = {
    Action::moveUp, Action::moveLeft, Action::moveDown, Action::moveRight, Action::dash,
    Action::rally,  Action::fire,     Action::pause,    Action::mute,      Action::fullScreen,
};

// One action on the keyboard and mouse: a key by its place on the keyboard (a
// scancode), or a mouse button. Only fire may be a mouse button; every action may be
// a key. noMouseButton: the binding is the key.
inline constexpr Uint8 noMouseButton = 0;
struct KeyBinding {
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    Uint8 mouseButton = noMouseButton;  // SDL_BUTTON_LEFT .. SDL_BUTTON_X2 when set
    bool operator==(const KeyBinding&) const = default;
};

// One control of a gamepad: one of SDL's game-controller buttons, or one of the two
// triggers (counted as pressed past a quarter of their travel), or nothing.
enum class PadControl : int {
    none = -1,
    // SDL_GameControllerButton's values, 0 .. SDL_CONTROLLER_BUTTON_MAX - 1, come
    // first; the triggers after them.
    leftTrigger = 100,
    rightTrigger = 101,
};
inline constexpr PadControl padButton(SDL_GameControllerButton button) {
    return static_cast<PadControl>(static_cast<int>(button));
}

// One action on the gamepad: up to two controls, either of which acts (rally answers
// to the left shoulder and the left trigger alike). The left stick always moves and
// the right stick always aims, whatever the bindings; Back always quits.
struct PadBinding {
    PadControl first = PadControl::none;
    PadControl second = PadControl::none;
    bool operator==(const PadBinding&) const = default;
};

enum class CaptionSize { normal, large };

// Volumes are percentages, 0 to 100 in steps of volumeStep.
inline constexpr int volumeStep = 10;
inline constexpr int fullVolume = 100;

struct Settings {
    std::array<KeyBinding, actionCount> keys{};  // by Action
    std::array<PadBinding, actionCount> pad{};   // by Action
    int effectsVolume = fullVolume;              // every one-shot sound
    int ambienceVolume = fullVolume;             // the pond's loop
    CaptionSize captionSize = CaptionSize::normal;
    bool muted = false;
    bool fullScreen = false;
    int bestScore = 0;
    bool operator==(const Settings&) const = default;
};

// The game as it has always played: W A S D, Space, Left Shift, the left mouse
// button, P, M, F11; on a pad the D-pad, A, a left shoulder or trigger, a right
// shoulder or trigger, Start, Y, and nothing for full screen; full volumes, normal
// captions, sound on, a window, no best score yet.
Settings defaultSettings();

// "Back to the defaults" on the settings screen: every setting as defaultSettings has
// it, but the best score, which is a record and no setting.
Settings backToDefaults(const Settings& now);

// An action's binding, by Action.
inline KeyBinding& keyOf(Settings& s, Action a) { return s.keys[static_cast<int>(a)]; }
inline const KeyBinding& keyOf(const Settings& s, Action a) { return s.keys[static_cast<int>(a)]; }
inline PadBinding& padOf(Settings& s, Action a) { return s.pad[static_cast<int>(a)]; }
inline const PadBinding& padOf(const Settings& s, Action a) { return s.pad[static_cast<int>(a)]; }

// --- names ---------------------------------------------------------------------------

// What the settings screen calls an action: "Move up", "Dash", "Full screen".
const char* actionName(Action action);
// The name an action has in the settings file: "move_up", "full_screen".
const char* actionKeyName(Action action);

// A key binding as the player reads it and as the file keeps it: SDL's name of the
// key ("W", "Space", "Left Shift", "Right"), or "Mouse Left", "Mouse Right",
// "Mouse Middle", "Mouse X1", "Mouse X2"; "None" for nothing bound.
std::string keyBindingName(const KeyBinding& binding);
// The binding a name stands for, matched without regard to case; false when no key
// or mouse button has that name.
bool keyBindingFromName(std::string_view name, KeyBinding& binding);

// A pad control's name, as SDL names it ("a", "start", "dpup", "leftshoulder",
// "lefttrigger"), "none" for nothing; and back, false when nothing has that name.
const char* padControlName(PadControl control);
bool padControlFromName(std::string_view name, PadControl& control);
// A pad binding as the player reads it: "A", "LB or LT", "Start", "none" ...
std::string padBindingName(const PadBinding& binding);

// --- rebinding -----------------------------------------------------------------------

// What became of a new binding.
enum class RebindResult {
    bound,      // the action has the new binding; nothing else had it
    unchanged,  // the action had that binding already
    swapped,    // another action had it: that action now has this one's old binding
    refused,    // not allowed: a mouse button for anything but fire, a key the game
                // keeps for itself (Escape), or a swap that would leave the other
                // action with a mouse button
};
struct Rebind {
    RebindResult result = RebindResult::refused;
    Action other = Action::moveUp;  // the action swapped with (or that stood in the way)
    const char* reason = "";        // why, when refused: "Escape is kept for quitting"
};

// Give `action` a new key or mouse button. A binding another action has is swapped:
// that action takes this one's old binding, so no action is ever left without one and
// no key does two things.
Rebind rebind(Settings& settings, Action action, const KeyBinding& binding);
// The same on the gamepad: `action` takes `control` alone (its second control goes);
// an action that had `control` takes this one's old first control. Refused for Back
// (kept for quitting) and for none.
Rebind rebindPad(Settings& settings, Action action, PadControl control);

// One line for the screen: "Dash: Space", "Dash: Space (Rally now has Left Shift)",
// "Escape is kept for quitting"...
std::string describeRebind(const Settings& settings, Action action, const Rebind& what,
                           bool onPad);

// --- the text it is kept in ----------------------------------------------------------

// A settings file is refused whole above this size, unread.
inline constexpr std::size_t settingsTextLimit = 64 * 1024;

struct ReadSettings {
    Settings settings;
    // One line per thing left out and why ("line 4: effects_volume = 130 is out of
    // range 0..100 in steps of 10; kept 100"). Empty when everything was read.
    std::vector<std::string> messages;
};

// The settings a file's text holds. Whatever it cannot use (the whole text when it is
// too large, not text, or does not parse; one value when it is out of range, of the
// wrong type, or names a key that does not exist; a name the game does not know) is
// left at its default and said in a message; everything else is kept. Never throws.
ReadSettings readSettings(std::string_view text);

// The text of a settings file: TOML, one commented line per setting, that readSettings
// reads back to exactly `settings`.
std::string writeSettings(const Settings& settings);

// --- where it is kept ----------------------------------------------------------------

// On the desktop the settings are one file in the folder SDL gives the game for its
// data (SDL_GetPrefPath with these names): ~/.local/share/pondrith2/ on Linux (or
// $XDG_DATA_HOME/pondrith2/), %APPDATA%\Pondrith\pondrith2\ on Windows. In the
// browser the same text is kept in the page's local storage under settingsFileName.
inline constexpr const char* prefOrganisation = "Pondrith";
inline constexpr const char* prefApplication = "pondrith2";
inline constexpr const char* settingsFileName = "settings.toml";

// The settings' text as a front end found it kept: found, or nothing kept yet (the
// defaults, said nowhere); unreadable when something is there that could not be read
// (said by the front end), which the game then must not overwrite unasked.
struct LoadedText {
    bool found = false;
    bool unreadable = false;
    std::string text;
};

// Start-up: the settings a kept text holds (nothing kept: the defaults), every message
// about what was left out written once to standard error, each line "pondrith2:
// settings: ...". faulty: something was left out or could not be read, so the file
// is the player's to mend, and nothing but the player's own change may replace it.
struct StartingSettings {
    Settings settings;
    bool faulty = false;
};
StartingSettings settingsFromKeptText(const LoadedText& kept);
