/*
 * Holds the rules for the player's settings: the defaults, the names bindings go by, which
 * bindings an action may have, and the TOML text they are kept in. At start the kept text is
 * checked, parsed and laid section by section over the defaults, so a bad entry costs its own
 * setting and a message, while text that cannot be parsed leaves every default. Repeated bindings
 * are removed after all sections are in. Later changes go through the rebinding functions, which
 * change the Settings they are given directly and report what happened, and writing turns the
 * result back into names that the reader accepts.
 */
#include "settings/settings.h"

// toml++ is used header-only, without exceptions (the game raises none: a parse
// failure is a value to look at) and without its Windows wide-string extras.
#define TOML_EXCEPTIONS 0
// The library reads both macros while it is being included, so they must stand above that include.
#define TOML_ENABLE_WINDOWS_COMPAT 0
#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace {

// The enumerator's number is the row in actionNames, so the rows must stay in the order of the
// Action enumerators.
int indexOf(Action a) { return static_cast<int>(a); }

// Each of these two fills one half of a binding and leaves the other at its empty value;
// keyBindingName then tells the kind from mouseButton alone.
KeyBinding keyBinding(SDL_Scancode key) { return {key, noMouseButton}; }
KeyBinding mouseBinding(Uint8 button) { return {SDL_SCANCODE_UNKNOWN, button}; }
PadBinding padBinding(PadControl first, PadControl second = PadControl::none) {
    return {first, second};
}

// The shown name goes into messages about rebinding. The inFile name is the key in the settings
// text, both read and written, so changing one makes an existing entry an unknown action that is
// ignored.
struct ActionNames {
    const char* shown;
    const char* inFile;
};
constexpr ActionNames actionNames[actionCount] = {
    {"Move up", "move_up"},     {"Move left", "move_left"}, {"Move down", "move_down"},
    {"Move right", "move_right"}, {"Dash", "dash"},         {"Rally", "rally"},
    {"Fire", "fire"},           {"Pause", "pause"},         {"Mute", "mute"},
    {"Full screen", "full_screen"},
};

// One name serves both directions: it is shown and written for a button, and matched without
// regard to case when read.
struct MouseName {
    Uint8 button;
    const char* name;
};
constexpr MouseName mouseNames[] = {
    {SDL_BUTTON_LEFT, "Mouse Left"},   {SDL_BUTTON_MIDDLE, "Mouse Middle"},
    {SDL_BUTTON_RIGHT, "Mouse Right"}, {SDL_BUTTON_X1, "Mouse X1"},
    {SDL_BUTTON_X2, "Mouse X2"},
};

// Compares byte by byte, which is enough for the ASCII names used here. Sizes are compared first
// because std::equal would otherwise read past the end of a shorter b. The casts are needed since
// std::tolower is undefined for negative char values.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Keys the game keeps for itself: Escape quits (or pauses, in a page), and the Pause
// key always pauses, whatever pause is bound to.
bool keptKey(SDL_Scancode key) { return key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_PAUSE; }

// Asked both when the player rebinds and when the file is read; in a swap it is also asked about
// the action that would receive the old binding.
bool mouseAllowed(Action action) { return action == Action::fire; }

// Pause, mute and full screen act once per press, which a trigger (an axis) never sends.
bool actsPerPress(Action action) {
    // An action added here also has its triggers refused in rebindPad and readPad, and cannot be
    // handed one by a swap.
    return action == Action::pause || action == Action::mute || action == Action::fullScreen;
}
bool isTrigger(PadControl c) { return c == PadControl::leftTrigger || c == PadControl::rightTrigger; }

// A PadControl for a button has the same number as SDL's button, so a range check is enough before
// casting it back.
bool isButton(PadControl c) {
    const int v = static_cast<int>(c);
    return v >= 0 && v < SDL_CONTROLLER_BUTTON_MAX;
}

// Friendlier names for the player. The file uses SDL's own names from padControlName instead, so
// these can be reworded without affecting saved settings.
struct PadShown {
    PadControl control;
    const char* shown;
};
constexpr PadShown padShownNames[] = {
    {padButton(SDL_CONTROLLER_BUTTON_A), "A"},
    {padButton(SDL_CONTROLLER_BUTTON_B), "B"},
    {padButton(SDL_CONTROLLER_BUTTON_X), "X"},
    {padButton(SDL_CONTROLLER_BUTTON_Y), "Y"},
    {padButton(SDL_CONTROLLER_BUTTON_BACK), "Back"},
    {padButton(SDL_CONTROLLER_BUTTON_GUIDE), "Guide"},
    {padButton(SDL_CONTROLLER_BUTTON_START), "Start"},
    {padButton(SDL_CONTROLLER_BUTTON_LEFTSTICK), "Left stick press"},
    {padButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK), "Right stick press"},
    {padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "LB"},
    {padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "RB"},
    {padButton(SDL_CONTROLLER_BUTTON_DPAD_UP), "D-pad up"},
    {padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN), "D-pad down"},
    {padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "D-pad left"},
    {padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), "D-pad right"},
    {PadControl::leftTrigger, "LT"},
    {PadControl::rightTrigger, "RT"},
};

}  // namespace

// Sets the bindings and leaves the rest as Settings constructs it. No key or pad control appears
// twice here; a repeat would be stripped and reported by unbindRepeats at the next reading.
Settings defaultSettings() {
    Settings s;
    keyOf(s, Action::moveUp) = keyBinding(SDL_SCANCODE_W);
    keyOf(s, Action::moveLeft) = keyBinding(SDL_SCANCODE_A);
    keyOf(s, Action::moveDown) = keyBinding(SDL_SCANCODE_S);
    keyOf(s, Action::moveRight) = keyBinding(SDL_SCANCODE_D);
    keyOf(s, Action::dash) = keyBinding(SDL_SCANCODE_SPACE);
    keyOf(s, Action::rally) = keyBinding(SDL_SCANCODE_LSHIFT);
    keyOf(s, Action::fire) = mouseBinding(SDL_BUTTON_LEFT);
    keyOf(s, Action::pause) = keyBinding(SDL_SCANCODE_P);
    keyOf(s, Action::mute) = keyBinding(SDL_SCANCODE_M);
    keyOf(s, Action::fullScreen) = keyBinding(SDL_SCANCODE_F11);

    padOf(s, Action::moveUp) = padBinding(padButton(SDL_CONTROLLER_BUTTON_DPAD_UP));
    padOf(s, Action::moveLeft) = padBinding(padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    padOf(s, Action::moveDown) = padBinding(padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    padOf(s, Action::moveRight) = padBinding(padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    padOf(s, Action::dash) = padBinding(padButton(SDL_CONTROLLER_BUTTON_A));
    // Two controls do the same job here: either LB or LT rallies.
    padOf(s, Action::rally) =
        padBinding(padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), PadControl::leftTrigger);
    padOf(s, Action::fire) =
        padBinding(padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), PadControl::rightTrigger);
    padOf(s, Action::pause) = padBinding(padButton(SDL_CONTROLLER_BUTTON_START));
    padOf(s, Action::mute) = padBinding(padButton(SDL_CONTROLLER_BUTTON_Y));
    // An action may have no pad control at all, so code that reads a PadBinding must expect both
    // slots to be none.
    padOf(s, Action::fullScreen) = padBinding(PadControl::none);
    return s;
}

// The best score is a record, not a preference, so it survives; bindings, volumes, mute and screen
// choices all go back.
Settings backToDefaults(const Settings& now) {
    Settings s = defaultSettings();
    s.bestScore = now.bestScore;
    return s;
}

// --- names ---------------------------------------------------------------------------

const char* actionName(Action action) { return actionNames[indexOf(action)].shown; }
const char* actionKeyName(Action action) { return actionNames[indexOf(action)].inFile; }

// The result is both shown to the player and written to the file, so whatever it returns must be
// readable by keyBindingFromName. A mouse button takes precedence over the key.
std::string keyBindingName(const KeyBinding& binding) {
    if (binding.mouseButton != noMouseButton) {
        for (const MouseName& m : mouseNames) {
            if (m.button == binding.mouseButton) return m.name;
        }
        // A button number outside the table has no name to write, so it reads back as unbound.
        return "None";
    }
    if (binding.key == SDL_SCANCODE_UNKNOWN) return "None";
    const char* name = SDL_GetScancodeName(binding.key);
    // SDL answers an empty string for a scancode it has no name for.
    return (name == nullptr || name[0] == '\0') ? "None" : name;
}

// Tries the mouse names, then None, then SDL's key names. The binding is written only on success,
// so a caller's value survives an unknown name.
bool keyBindingFromName(std::string_view name, KeyBinding& binding) {
    for (const MouseName& m : mouseNames) {
        if (sameIgnoringCase(name, m.name)) {
            binding = mouseBinding(m.button);
            return true;
        }
    }
    // None is a valid answer meaning unbound, so it has to be caught before the SDL lookup, where
    // an unknown scancode counts as failure.
    if (sameIgnoringCase(name, "None")) {
        binding = {};
        return true;
    }
    if (name.empty() || name.size() > 64) return false;
    // SDL wants a string that ends in NUL, which a string_view does not promise.
    const std::string zeroEnded(name);
    // TOML can put a NUL inside a string with an escape. SDL would stop reading there, and W
    // followed by a NUL and other text would pass as plain W.
    if (zeroEnded.find('\0') != std::string::npos) return false;
    const SDL_Scancode key = SDL_GetScancodeFromName(zeroEnded.c_str());
    if (key == SDL_SCANCODE_UNKNOWN) return false;
    binding = keyBinding(key);
    return true;
}

// Gives the name kept in the file. Triggers are axes in SDL, so they need a different lookup from
// buttons, and anything without a name becomes none.
const char* padControlName(PadControl control) {
    if (control == PadControl::leftTrigger) {
        return SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    }
    if (control == PadControl::rightTrigger) {
        return SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    }
    if (isButton(control)) {
        const char* name = SDL_GameControllerGetStringForButton(
            static_cast<SDL_GameControllerButton>(static_cast<int>(control)));
        if (name != nullptr) return name;
    }
    return "none";
}

bool padControlFromName(std::string_view name, PadControl& control) {
    // Has to come before the loops: padControlName also answers none for a button SDL cannot name,
    // and the word must not match such a button.
    if (sameIgnoringCase(name, "none")) {
        control = PadControl::none;
        return true;
    }
    for (PadControl c : {PadControl::leftTrigger, PadControl::rightTrigger}) {
        if (sameIgnoringCase(name, padControlName(c))) {
            control = c;
            return true;
        }
    }
    // Searching through padControlName makes reading the exact inverse of writing, with no second
    // table to keep in step.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const PadControl c = static_cast<PadControl>(b);
        if (sameIgnoringCase(name, padControlName(c))) {
            control = c;
            return true;
        }
    }
    return false;
}

namespace {
// A button missing from the table falls back to SDL's own name, so it still shows as something.
std::string padControlShown(PadControl c) {
    for (const PadShown& p : padShownNames) {
        if (p.control == c) return p.shown;
    }
    return padControlName(c);
}
}  // namespace

// Either slot may be the empty one: a pad swap can clear the first and leave the second filled.
// The default rally binding shows as "LB or LT".
std::string padBindingName(const PadBinding& binding) {
    if (binding.first == PadControl::none && binding.second == PadControl::none) return "none";
    if (binding.second == PadControl::none) return padControlShown(binding.first);
    if (binding.first == PadControl::none) return padControlShown(binding.second);
    return padControlShown(binding.first) + " or " + padControlShown(binding.second);
}

// --- rebinding -----------------------------------------------------------------------

Rebind rebind(Settings& settings, Action action, const KeyBinding& binding) {
    // The early returns set a reason and leave the result alone, so they rely on a new Rebind
    // starting out as refused.
    Rebind what;
    const bool isMouse = binding.mouseButton != noMouseButton;
    // An unknown scancode is also how an unbound action is stored, so accepting it would silently
    // unbind this one.
    if (!isMouse && binding.key == SDL_SCANCODE_UNKNOWN) {
        what.reason = "that key has no name";
        return what;
    }
    if (!isMouse && keptKey(binding.key)) {
        what.reason = binding.key == SDL_SCANCODE_ESCAPE ? "Escape is kept for quitting"
                                                         : "the Pause key always pauses";
        return what;
    }
    if (isMouse && !mouseAllowed(action)) {
        what.reason = "only Fire can be a mouse button";
        return what;
    }

    // A reference into settings: assigning to it changes the binding at once, so every check has
    // to come before the first assignment.
    KeyBinding& mine = keyOf(settings, action);
    if (mine == binding) {
        what.result = RebindResult::unchanged;
        return what;
    }
    // Looks for the binding's present owner. With the defaults, giving Dash the W key finds Move
    // up, which receives Space in exchange. The loop stops at the first owner, as unbindRepeats
    // leaves at most one.
    for (Action other : allActions) {
        if (other == action || !(keyOf(settings, other) == binding)) continue;
        // The other action takes this one's old binding, if it may have it.
        if (mine.mouseButton != noMouseButton && !mouseAllowed(other)) {
            // With the defaults this happens when Fire asks for W: Move up would be handed Mouse
            // Left. Nothing has been changed yet, so both actions keep what they had.
            what.other = other;
            what.reason = "it would leave a mouse button to an action that cannot have one";
            return what;
        }
        // The old binding must be handed over before mine is overwritten. If this action was
        // unbound, the other one becomes unbound.
        keyOf(settings, other) = mine;
        mine = binding;
        what.result = RebindResult::swapped;
        what.other = other;
        return what;
    }
    // Nobody else had it, so the old binding is simply dropped and becomes free for another
    // action.
    mine = binding;
    what.result = RebindResult::bound;
    return what;
}

// The chosen control replaces both slots of the action. Rally on LB or LT, rebound to X, ends with
// X alone.
Rebind rebindPad(Settings& settings, Action action, PadControl control) {
    Rebind what;
    if (control == PadControl::none) {
        what.reason = "no button was pressed";
        return what;
    }
    if (control == padButton(SDL_CONTROLLER_BUTTON_BACK)) {
        what.reason = "Back is kept for quitting";
        return what;
    }
    if (actsPerPress(action) && isTrigger(control)) {
        what.reason = "a trigger cannot press it: choose a button";
        return what;
    }
    PadBinding& mine = padOf(settings, action);
    // Only a sole control counts as unchanged. Choosing LB for Rally while it has LB and LT goes
    // on and drops LT.
    if (mine.first == control && mine.second == PadControl::none) {
        what.result = RebindResult::unchanged;
        return what;
    }
    for (Action other : allActions) {
        if (other == action) continue;
        PadBinding& theirs = padOf(settings, other);
        // Finds which of the other action's two slots has the control, since only that slot is
        // exchanged and its neighbour stays.
        PadControl* slot = theirs.first == control    ? &theirs.first
                           : theirs.second == control ? &theirs.second
                                                      : nullptr;
        if (slot == nullptr) continue;
        // The swap is tried on a copy, so the refusals below leave the settings untouched. Only
        // the first control is handed over: Dash on A, given LB, leaves Rally with A or LT.
        PadBinding after = theirs;
        (slot == &theirs.first ? after.first : after.second) = mine.first;
        // If Rally has LT alone and asks for Start, Pause would receive LT, which it cannot use.
        if (actsPerPress(other) && isTrigger(mine.first)) {
            what.other = other;
            what.reason = "the other action cannot take a trigger";
            return what;
        }
        // A swap may not leave the other action with nothing at all.
        if (after.first == PadControl::none && after.second == PadControl::none) {
            // With the defaults, Full screen has nothing to give, so asking for A is refused
            // because Dash would be left empty. Asking for LB works, since Rally still has LT.
            what.other = other;
            what.reason = "it would leave another action without a button";
            return what;
        }
        theirs = after;
        mine = {control, PadControl::none};
        what.result = RebindResult::swapped;
        what.other = other;
        return what;
    }
    mine = {control, PadControl::none};
    what.result = RebindResult::bound;
    return what;
}

// Call it after the rebinding and with the same settings: it reads the bindings as they now stand.
// A swap reads like "Dash: W (Move up now has Space)".
std::string describeRebind(const Settings& settings, Action action, const Rebind& what,
                           bool onPad) {
    const auto bindingOf = [&](Action a) {
        return onPad ? padBindingName(padOf(settings, a)) : keyBindingName(keyOf(settings, a));
    };
    std::string line = std::string(actionName(action)) + ": " + bindingOf(action);
    switch (what.result) {
        case RebindResult::bound: break;
        case RebindResult::unchanged: line += " (as it was)"; break;
        case RebindResult::swapped:
            line += " (" + std::string(actionName(what.other)) + " now has " +
                    bindingOf(what.other) + ")";
            break;
        case RebindResult::refused:
            // Replaces the line instead of adding to it, as the binding named is the one that
            // stayed: "Dash keeps Space: Escape is kept for quitting".
            line = std::string(actionName(action)) + " keeps " + bindingOf(action) + ": " +
                   what.reason;
            break;
    }
    return line;
}

// --- the text it is kept in ----------------------------------------------------------

namespace {

// Whether the bytes are UTF-8 text a person could have written: well-formed sequences
// (no overlong forms, no surrogates, nothing past U+10FFFF) and no NUL.
bool isText(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The top bits of the first byte tell how many bytes follow, and its remaining bits start
        // the code point. For example, 0xC3 0xA9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        int extra = 0;
        unsigned int codePoint = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            codePoint = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            codePoint = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            codePoint = c & 0x07;
        } else {
            // A continuation byte with no lead before it, or a lead of 0xF8 and above, which UTF-8
            // does not have.
            return false;
        }
        if (i + extra >= bytes.size()) return false;  // cut off at the end
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The lowest code point that needs each number of extra bytes. 0xC0 0x80 decodes to 0,
        // below 0x80, so it is refused as overlong. Entry 0 is a filler, since one-byte characters
        // never get here.
        constexpr unsigned int smallest[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[extra] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// The messages of one reading, each naming where in the file it was.
struct Reader {
    // Refers to the caller's list, so a Reader must not outlive it.
    std::vector<std::string>& messages;

    void say(const toml::node& at, const std::string& what) {
        const toml::source_position where = at.source().begin;
        // Lines count from 1 in toml++; 0 means the node has no place in a text, and the message
        // then goes without one.
        if (where.line != 0) {
            messages.push_back("line " + std::to_string(where.line) + ": " + what);
        } else {
            messages.push_back(what);
        }
    }
};

std::string quoted(std::string_view text) {
    // Shown as read, cut short, so a message stays one readable line.
    std::size_t cut = std::min<std::size_t>(text.size(), 40);
    // Not inside a letter of several bytes: the message stays UTF-8.
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    std::string shown(text.substr(0, cut));
    if (cut < text.size()) shown += "...";
    // An escaped newline or other control character in a value becomes a question mark, so it
    // cannot split the message. Bytes from 0x80 up are parts of UTF-8 letters and stay.
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return "\"" + shown + "\"";
}

// These words must match the ones readScreen accepts, since writeSettings stores them.
const char* captionSizeName(CaptionSize size) {
    return size == CaptionSize::large ? "large" : "normal";
}

// Each table and what it may hold; anything else is an unknown name.
void readKeyboard(Reader& r, const toml::table& table, Settings& s) {
    for (const auto& [key, node] : table) {
        const std::string_view name = key.str();
        // Action names must match exactly, case included, while the key names on the right-hand
        // side may be in any case.
        const Action* action = std::find_if(allActions.begin(), allActions.end(),
                                            [&](Action a) { return name == actionKeyName(a); });
        if (action == allActions.end()) {
            r.say(node, "[keyboard] has no action called " + quoted(name) + "; ignored");
            continue;
        }
        // Empty when the value is not a string, such as a number or a list.
        const auto text = node.value<std::string_view>();
        KeyBinding binding;
        if (!text) {
            r.say(node, std::string("[keyboard] ") + actionKeyName(*action) +
                            " must be a key's name in quotes, such as \"W\"; kept " +
                            keyBindingName(keyOf(s, *action)));
        } else if (!keyBindingFromName(*text, binding)) {
            r.say(node, std::string("[keyboard] ") + actionKeyName(*action) + ": no key is called " +
                            quoted(*text) + "; kept " + keyBindingName(keyOf(s, *action)));
        } else if (binding.mouseButton != noMouseButton && !mouseAllowed(*action)) {
            r.say(node, std::string("[keyboard] ") + actionKeyName(*action) +
                            ": only fire can be a mouse button; kept " +
                            keyBindingName(keyOf(s, *action)));
        } else if (binding.mouseButton == noMouseButton && keptKey(binding.key)) {
            r.say(node, std::string("[keyboard] ") + actionKeyName(*action) + ": " +
                            keyBindingName(binding) + " is kept by the game; kept " +
                            keyBindingName(keyOf(s, *action)));
        } else {
            // Repeats are not checked here. A file that exchanges W and S has both actions on one
            // key until its second line is read, so that check waits for unbindRepeats.
            keyOf(s, *action) = binding;
        }
    }
}

void readPad(Reader& r, const toml::table& table, Settings& s) {
    for (const auto& [key, node] : table) {
        const std::string_view name = key.str();
        const Action* action = std::find_if(allActions.begin(), allActions.end(),
                                            [&](Action a) { return name == actionKeyName(a); });
        if (action == allActions.end()) {
            r.say(node, "[gamepad] has no action called " + quoted(name) + "; ignored");
            continue;
        }
        const std::string where = std::string("[gamepad] ") + actionKeyName(*action);
        // Taken before anything changes, so each message names the binding that really stays.
        const std::string kept = "; kept " + padBindingName(padOf(s, *action));
        // One control's name, or a list of up to two.
        std::vector<const toml::node*> names;
        // An empty list passes all the checks below and unbinds the action; writeSettings stores
        // an unbound action this way.
        if (const toml::array* list = node.as_array()) {
            for (const toml::node& item : *list) names.push_back(&item);
        } else {
            names.push_back(&node);
        }
        if (names.size() > 2) {
            r.say(node, where + " may have two controls at most" + kept);
            continue;
        }
        PadBinding binding;
        // The first fault ends the loop, so an action gives one message at most, and one bad name
        // rejects the whole list instead of half of it.
        bool good = true;
        for (std::size_t i = 0; i < names.size() && good; ++i) {
            const auto text = names[i]->value<std::string_view>();
            PadControl control = PadControl::none;
            if (!text) {
                r.say(node, where + " must be a button's name in quotes, such as \"a\"" + kept);
                good = false;
            } else if (!padControlFromName(*text, control)) {
                r.say(node, where + ": no pad button is called " + quoted(*text) + kept);
                good = false;
            } else if (control == padButton(SDL_CONTROLLER_BUTTON_BACK)) {
                r.say(node, where + ": back is kept for quitting" + kept);
                good = false;
            } else if (actsPerPress(*action) && isTrigger(control)) {
                r.say(node, where + ": a trigger cannot press it, only a button can" + kept);
                good = false;
            } else {
                (i == 0 ? binding.first : binding.second) = control;
            }
        }
        if (!good) continue;
        // A list such as "none", "x" would leave the first slot empty; the swap moves the control
        // to the front.
        if (binding.first == PadControl::none) std::swap(binding.first, binding.second);
        padOf(s, *action) = binding;
    }
}

// A whole number in 0..100 in steps of 10.
void readVolume(Reader& r, const toml::node& node, const char* name, int& volume) {
    // value_exact does not convert, so 50.0 and "50" are refused like any other wrong type. 45 is
    // refused too, as 45 % 10 is 5.
    const auto v = node.value_exact<std::int64_t>();
    if (!v || *v < 0 || *v > fullVolume || *v % volumeStep != 0) {
        r.say(node, std::string("[sound] ") + name +
                        " must be a whole number from 0 to 100 in steps of 10; kept " +
                        std::to_string(volume));
        return;
    }
    volume = static_cast<int>(*v);
}

// The caller's where already names the section and the setting. On a wrong type, such as 1 or
// "true", the flag is left alone.
void readFlag(Reader& r, const toml::node& node, const std::string& where, bool& flag) {
    const auto v = node.value_exact<bool>();
    if (!v) {
        r.say(node, where + " must be true or false; kept " + (flag ? "true" : "false"));
        return;
    }
    flag = *v;
}

void readSound(Reader& r, const toml::table& table, Settings& s) {
    for (const auto& [key, node] : table) {
        const std::string_view name = key.str();
        if (name == "effects_volume") {
            readVolume(r, node, "effects_volume", s.effectsVolume);
        } else if (name == "ambience_volume") {
            readVolume(r, node, "ambience_volume", s.ambienceVolume);
        } else if (name == "muted") {
            readFlag(r, node, "[sound] muted", s.muted);
        } else {
            // An unknown name is reported and skipped, and the remaining entries still count.
            r.say(node, "[sound] has no setting called " + quoted(name) + "; ignored");
        }
    }
}

void readScreen(Reader& r, const toml::table& table, Settings& s) {
    for (const auto& [key, node] : table) {
        const std::string_view name = key.str();
        if (name == "caption_size") {
            const auto v = node.value_exact<std::string_view>();
            // Compared exactly, so "Large" is refused; the size then stays as it was.
            if (v && *v == "normal") {
                s.captionSize = CaptionSize::normal;
            } else if (v && *v == "large") {
                s.captionSize = CaptionSize::large;
            } else {
                r.say(node, std::string("[screen] caption_size must be \"normal\" or \"large\"; kept ") +
                                captionSizeName(s.captionSize));
            }
        } else if (name == "full_screen") {
            readFlag(r, node, "[screen] full_screen", s.fullScreen);
        } else {
            r.say(node, "[screen] has no setting called " + quoted(name) + "; ignored");
        }
    }
}

void readRecord(Reader& r, const toml::table& table, Settings& s) {
    for (const auto& [key, node] : table) {
        const std::string_view name = key.str();
        if (name == "best_score") {
            // A score only ever rises by 10 from 0.
            const auto v = node.value_exact<std::int64_t>();
            // The upper limit keeps the value inside a 32-bit int for the cast below. 125 is
            // refused, since it is not a multiple of 10.
            if (!v || *v < 0 || *v > 2'000'000'000 || *v % 10 != 0) {
                r.say(node, "[record] best_score must be a whole number of tens from 0 up; kept " +
                                std::to_string(s.bestScore));
            } else {
                s.bestScore = static_cast<int>(*v);
            }
        } else {
            r.say(node, "[record] has no setting called " + quoted(name) + "; ignored");
        }
    }
}

// A key (or pad control) bound to two actions does both: the later action in the list
// is left unbound instead, and says so.
void unbindRepeats(Settings& s, std::vector<std::string>& messages) {
    for (int a = 0; a < actionCount; ++a) {
        KeyBinding& mine = s.keys[a];
        // Any number of actions may be unbound at once; that is not a repeat.
        if (mine == KeyBinding{}) continue;
        // Compares with earlier actions only, so the first in the list wins even when its key is a
        // default. A file that sets dash to W and leaves out move_up keeps W on move_up and
        // unbinds dash.
        for (int b = 0; b < a; ++b) {
            if (s.keys[b] == mine) {
                messages.push_back(std::string("[keyboard] ") + actionKeyName(allActions[a]) + ": " +
                                   keyBindingName(mine) + " is already " +
                                   actionKeyName(allActions[b]) + "'s; left unbound");
                // Cleared after the message is built, because the message still needs the
                // binding's name.
                mine = {};
                break;
            }
        }
    }
    for (int a = 0; a < actionCount; ++a) {
        PadBinding& mine = s.pad[a];
        for (PadControl* c : {&mine.first, &mine.second}) {
            if (*c == PadControl::none) continue;
            // Runs up to the action itself, unlike the keyboard loop, because one action can list
            // the same control twice.
            for (int b = 0; b <= a; ++b) {
                const PadBinding& theirs = s.pad[b];
                // Within one action only the second slot is compared with the first; otherwise
                // each control would count as its own repeat. Rally given "x", "x" keeps the
                // first.
                const bool earlier = b < a ? (theirs.first == *c || theirs.second == *c)
                                           : (c == &mine.second && mine.first == *c);
                if (earlier) {
                    messages.push_back(std::string("[gamepad] ") + actionKeyName(allActions[a]) +
                                       ": " + padControlName(*c) + " is already " +
                                       actionKeyName(allActions[b]) + "'s; left out");
                    *c = PadControl::none;
                    break;
                }
            }
        }
        // Removing the first control may leave the second one alone; it moves forward so that a
        // filled second slot implies a filled first.
        if (mine.first == PadControl::none) std::swap(mine.first, mine.second);
    }
}

}  // namespace

// Does not fail: whatever the text holds, the caller gets complete settings, with messages about
// what was not taken.
ReadSettings readSettings(std::string_view text) {
    ReadSettings read{defaultSettings(), {}};
    std::vector<std::string>& messages = read.messages;
    // Checked first, so the byte check and the parser work on a limited amount of text.
    if (text.size() > settingsTextLimit) {
        messages.push_back("the file is larger than a settings file can be (" +
                           std::to_string(settingsTextLimit) +
                           " bytes); not read, every setting left at its default");
        return read;
    }
    if (!isText(text)) {
        messages.push_back("the file is not text (it holds a NUL byte or is not UTF-8); "
                           "every setting left at its default");
        return read;
    }
    // With exceptions off, toml++ returns a result that tests false on a syntax error. One such
    // error loses the whole file, because there is no table to read from.
    toml::parse_result parsed = toml::parse(text);
    if (!parsed) {
        const toml::parse_error& error = parsed.error();
        messages.push_back("line " + std::to_string(error.source().begin.line) + ": " +
                           std::string(error.description()) +
                           "; the file cannot be read, every setting left at its default");
        return read;
    }
    Reader r{messages};
    const toml::table& root = parsed.table();
    for (const auto& [key, node] : root) {
        const std::string_view name = key.str();
        const toml::table* table = node.as_table();
        using ReadTable = void (*)(Reader&, const toml::table&, Settings&);
        // All five readers share one signature, so the section name just picks a function. Every
        // reader must leave a setting alone when it refuses its value, as the defaults are already
        // in place.
        ReadTable readTable = name == "keyboard" ? readKeyboard
                              : name == "gamepad" ? readPad
                              : name == "sound"   ? readSound
                              : name == "screen"  ? readScreen
                              : name == "record"  ? readRecord
                                                  : nullptr;
        // Tested before the section check, so a stray top-level value with an unknown name is
        // called unknown and not told to be a section.
        if (readTable == nullptr) {
            r.say(node, "no setting or section is called " + quoted(name) + "; ignored");
        } else if (table == nullptr) {
            r.say(node, "[" + std::string(name) + "] must be a section; ignored");
        } else {
            readTable(r, *table, read.settings);
        }
    }
    // Has to wait until every section is in, because it compares the file's bindings with the
    // defaults that remain.
    unbindRepeats(read.settings, messages);
    return read;
}

// Writes every setting afresh, so comments or unknown entries that someone added to the old text
// are not carried over.
std::string writeSettings(const Settings& s) {
    toml::table keyboard;
    toml::table pad;
    for (Action a : allActions) {
        keyboard.insert(actionKeyName(a), keyBindingName(keyOf(s, a)));
        // A list is written even for a single control, and an action without any gets an empty
        // one, which readPad takes as unbound.
        toml::array controls;
        const PadBinding& p = padOf(s, a);
        for (PadControl c : {p.first, p.second}) {
            if (c != PadControl::none) controls.push_back(padControlName(c));
        }
        pad.insert(actionKeyName(a), std::move(controls));
    }
    const toml::table sound{{"effects_volume", s.effectsVolume},
                            {"ambience_volume", s.ambienceVolume},
                            {"muted", s.muted}};
    const toml::table screen{{"caption_size", captionSizeName(s.captionSize)},
                             {"full_screen", s.fullScreen}};
    const toml::table record{{"best_score", s.bestScore}};

    std::ostringstream out;
    out << "# Pondrith 2's settings, written by the game whenever a setting changes.\n"
           "# Keys go by SDL's names (\"W\", \"Space\", \"Left Shift\", \"Right\"); fire may\n"
           "# also be \"Mouse Left\", \"Mouse Right\", \"Mouse Middle\", \"Mouse X1\" or\n"
           "# \"Mouse X2\". Pad buttons go by SDL's game-controller names (\"a\", \"start\",\n"
           "# \"dpup\", \"leftshoulder\", \"lefttrigger\"), up to two an action. Volumes are\n"
           "# 0 to 100 in steps of 10; caption_size is \"normal\" or \"large\".\n";
    // Each section is formatted as its own table under a hand-written heading, so the sections
    // keep the order of the calls below. A single root table would come out sorted by name.
    const auto section = [&out](const char* name, const toml::table& table) {
        out << "\n[" << name << "]\n" << toml::toml_formatter{table} << "\n";
    };
    section("keyboard", keyboard);
    section("gamepad", pad);
    section("sound", sound);
    section("screen", screen);
    section("record", record);
    return out.str();
}

// Turns the loaded text into the settings to start with. Without text it falls back to the
// defaults and passes on whether the text was unreadable.
StartingSettings settingsFromKeptText(const LoadedText& kept) {
    if (!kept.found) return {defaultSettings(), kept.unreadable};
    ReadSettings read = readSettings(kept.text);
    for (const std::string& message : read.messages) {
        // The message goes in as an argument, not as the format, because it may quote percent
        // signs from the file.
        std::fprintf(stderr, "pondrith2: settings: %s\n", message.c_str());
    }
    // True after any message at all, so one ignored name counts the same as a file that could not
    // be parsed.
    return {read.settings, !read.messages.empty()};
}
