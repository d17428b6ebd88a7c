/*
 * Turns key, pad and mouse events on the paused game into moves through a settings list, changes
 * to Settings, and the pictures that show both. menuEvent hands an event to one of three handlers,
 * by whether the Menu is open and whether a control is waiting for its binding, and the MenuAnswer
 * tells the caller what came of it. The handlers share the Menu's row, message and input memory,
 * while the volumes, the caption size and the defaults change through stepRow. Rows share one
 * numbering, controls first and the MenuRow values after them, so drawing, hit tests and choices
 * all work from a plain row number. The rectangles drawn are the ones clicks are tested against,
 * so layout and input move together.
 */
#include "menu/menu.h"

#include "hud/hud.h"
#include "input/gamepad.h"

#include <algorithm>
#include <string>

namespace {

// ---- the rows -------------------------------------------------------------------

bool isControl(int row) { return row >= 0 && row < actionCount; }
// There is no range check here, so the row must be a control's. The binding functions rely on
// choose, which starts waiting on a control row alone, and on waitingEvent, which leaves the row
// where it is.
Action actionOf(int row) { return allActions[static_cast<std::size_t>(row)]; }

// The remainder of a negative number is negative in C++, so the count is added before the second
// remainder. Up from row 0 gives -1, which becomes menuRowCount - 1, the last row; down from the
// last row gives menuRowCount, which becomes 0.
int wrapped(int row) { return (row % menuRowCount + menuRowCount) % menuRowCount; }

// The three flags say, in order, that the menu used the event, that a setting changed, and that
// the picture needs drawing again. An empty answer leaves the event to the caller's other rules,
// while {true, false, false} swallows it with nothing to show.
MenuAnswer redrawn() { return {true, false, true}; }
MenuAnswer changedAnd(bool changed) { return {true, changed, true}; }

void moveBy(Menu& menu, int step) { menu.row = wrapped(menu.row + step); }

// Choose the highlighted row: a control starts waiting for its key, the others change
// at once (the back row closes the screen).
MenuAnswer choose(Menu& menu, Settings& settings) {
    // Controls are dealt with first, since the cast to MenuRow below is meant for the rows that
    // follow them.
    if (isControl(menu.row)) {
        menu.waiting = true;
        menu.message = std::string("Press a key or pad button for ") + actionName(actionOf(menu.row)) +
                       (actionOf(menu.row) == Action::fire ? " (or click a mouse button)" : "") +
                       ";  Backspace or B: leave it";
        return redrawn();
    }
    const MenuRow row = static_cast<MenuRow>(menu.row);
    // The back row must leave before stepRow, which does nothing for it.
    if (row == MenuRow::back) {
        closeMenu(menu);
        return redrawn();
    }
    // Choosing has one direction, so it passes true for roundFromFull: a volume climbs a step at a
    // time and goes from full to 0, which lets Enter or A alone reach the quiet settings too.
    const bool changed = stepRow(settings, row, 1, true);
    menu.message = row == MenuRow::defaults ? "Every control, volume and size is back to its default"
                                            : "";
    return changedAnd(changed);
}

// Side steps: a volume or the captions, on their row only. Elsewhere the key is left
// to the pause rules, in case it is the player's own key for pausing or muting.
MenuAnswer stepSideways(Menu& menu, Settings& settings, int step) {
    // A control row passes through this cast as well; it matches none of the three values and gets
    // the empty answer.
    const MenuRow row = static_cast<MenuRow>(menu.row);
    if (row != MenuRow::effectsVolume && row != MenuRow::ambienceVolume && row != MenuRow::captionSize) {
        return {};
    }
    menu.message.clear();
    // A volume already at its end stays there, and the answer then reports no change but still
    // asks for a redraw, since the message above was cleared.
    return changedAnd(stepRow(settings, row, step, false));
}

// ---- a control waiting for its binding ----------------------------------------------

MenuAnswer leaveUnbound(Menu& menu) {
    // The row is still the waiting control's, so the message can name it after waiting has ended.
    menu.waiting = false;
    menu.message = std::string(actionName(actionOf(menu.row))) + ": left as it was";
    return redrawn();
}

MenuAnswer bindKey(Menu& menu, Settings& settings, const KeyBinding& binding) {
    const Action action = actionOf(menu.row);
    const Rebind what = rebind(settings, action, binding);
    // Waiting ends whatever rebind answered, a refusal included, so another try needs the row
    // chosen again.
    menu.waiting = false;
    menu.message = describeRebind(settings, action, what, false);
    // A swap counts as a change like a plain binding. With other results the player gets the
    // message, and the settings are not reported as changed.
    const bool changed = what.result == RebindResult::bound || what.result == RebindResult::swapped;
    return changedAnd(changed);
}

MenuAnswer bindPad(Menu& menu, Settings& settings, PadControl control) {
    const Action action = actionOf(menu.row);
    const Rebind what = rebindPad(settings, action, control);
    menu.waiting = false;
    menu.message = describeRebind(settings, action, what, true);
    const bool changed = what.result == RebindResult::bound || what.result == RebindResult::swapped;
    return changedAnd(changed);
}

// A trigger's travel: the trigger it is when it has just been pulled past
// triggerPull, else none. Every trigger motion is followed, waiting or not, so a
// trigger already held when a control starts waiting does not bind until pulled again.
PadControl newlyPulledTrigger(Menu& menu, const SDL_Event& event) {
    // Stick axes arrive as the same kind of event and are turned away before they can touch the
    // trigger memory.
    const int axis = event.caxis.axis;
    if (axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT && axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        return PadControl::none;
    }
    const bool left = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    // A reference, so that the assignment below updates the memory of the trigger that moved and
    // leaves the other one alone.
    bool& was = left ? menu.leftTriggerPulled : menu.rightTriggerPulled;
    const bool pulled = event.caxis.value > triggerPull;
    // Only the crossing counts. A pull reported as three rising values, the first at triggerPull
    // and the others above it, gives none, then the trigger, then none; a value back at or below
    // triggerPull arms it again.
    const bool press = pulled && !was;
    was = pulled;
    if (!press) return PadControl::none;
    return left ? PadControl::leftTrigger : PadControl::rightTrigger;
}

MenuAnswer waitingEvent(Menu& menu, Settings& settings, const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // The Enter or Space that chose the row may still be held down. Its repeats are
            // swallowed here, or the control would at once be bound to that key.
            if (event.key.repeat != 0) return {true, false, false};
            // Tested before binding, so Backspace cannot be bound from this screen; the B button
            // below is kept back in the same way.
            if (event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) return leaveUnbound(menu);
            return bindKey(menu, settings, KeyBinding{event.key.keysym.scancode, noMouseButton});
        // Releases and typed text belong to presses already dealt with, and mouse motion must not
        // move the highlight, because the binding goes to whichever row menu.row names.
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
        case SDL_CONTROLLERBUTTONUP: return {true, false, false};
        case SDL_MOUSEBUTTONDOWN:
            // A finger has no buttons to bind: its tap leaves the control as it was.
            if (event.button.which == SDL_TOUCH_MOUSEID) return leaveUnbound(menu);
            // A mouse binding carries no key, just as the key binding above carries no mouse
            // button; playersPress tells the two kinds apart by the mouse button.
            return bindKey(menu, settings, KeyBinding{SDL_SCANCODE_UNKNOWN, event.button.button});
        case SDL_CONTROLLERBUTTONDOWN: {
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            if (button == SDL_CONTROLLER_BUTTON_B) return leaveUnbound(menu);
            return bindPad(menu, settings, padButton(button));
        }
        case SDL_CONTROLLERAXISMOTION: {
            const PadControl pulled = newlyPulledTrigger(menu, event);
            if (pulled != PadControl::none) return bindPad(menu, settings, pulled);
            return {true, false, false};
        }
        default: return {};
    }
}

// ---- the settings screen -------------------------------------------------------------

// The row under a field point, or -1.
int rowAt(int x, int y) {
    // The right and bottom edges are outside a row, and the gaps between rows belong to none, so a
    // point there gives -1.
    for (int row = 0; row < menuRowCount; ++row) {
        const SDL_Rect r = menuRowRect(row);
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return row;
    }
    return -1;
}

bool inside(const SDL_Rect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// A stick's lean along one axis: far enough out to count, back inside to let go.
int leanOf(int value) {
    // Exactly twice the dead zone, on either side, still counts as upright, so a stick has to go
    // beyond it to move anything.
    constexpr int lean = 2 * stickDeadZone;
    return value < -lean ? -1 : value > lean ? 1 : 0;
}

// A key held down repeats: Up, Down, Left and Right go on stepping, a choice is made
// once per press.
MenuAnswer settingsKey(Menu& menu, Settings& settings, const SDL_KeyboardEvent& key) {
    // Scancodes name places on the keyboard, so W, A, S and D are the same four places on any
    // layout, whatever letters are printed there.
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W: moveBy(menu, -1); return redrawn();
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S: moveBy(menu, 1); return redrawn();
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A: return stepSideways(menu, settings, -1);
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D: return stepSideways(menu, settings, 1);
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
            // Swallowed, not left alone, so that a held key neither chooses again nor reaches the
            // pause rules.
            if (key.repeat != 0) return {true, false, false};
            return choose(menu, settings);
        case SDL_SCANCODE_BACKSPACE: closeMenu(menu); return redrawn();
        default: return {};
    }
}

MenuAnswer settingsPadButton(Menu& menu, Settings& settings, SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: moveBy(menu, -1); return redrawn();
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: moveBy(menu, 1); return redrawn();
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return stepSideways(menu, settings, -1);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return stepSideways(menu, settings, 1);
        case SDL_CONTROLLER_BUTTON_A: return choose(menu, settings);
        case SDL_CONTROLLER_BUTTON_B: closeMenu(menu); return redrawn();
        default: return {};
    }
}

MenuAnswer settingsEvent(Menu& menu, Settings& settings, const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: return settingsKey(menu, settings, event.key);
        case SDL_CONTROLLERBUTTONDOWN:
            return settingsPadButton(menu, settings,
                                     static_cast<SDL_GameControllerButton>(event.cbutton.button));
        case SDL_CONTROLLERAXISMOTION: {
            // The result is dropped on purpose: no trigger does anything on this screen, but the
            // pull has to be remembered for a control that starts waiting later.
            newlyPulledTrigger(menu, event);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                const int lean = leanOf(event.caxis.value);
                // One move for each new lean, however many motions report it. Leans of 0, 1, 1, 0,
                // 1 move down twice, and a flick straight from 1 to -1 moves up without passing
                // through 0. SDL's vertical axis grows downward, as the row numbers do.
                const bool moves = lean != 0 && lean != menu.stickY;
                menu.stickY = lean;
                if (moves) {
                    moveBy(menu, lean);
                    return redrawn();
                }
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                const int lean = leanOf(event.caxis.value);
                const bool steps = lean != 0 && lean != menu.stickX;
                menu.stickX = lean;
                if (steps) return stepSideways(menu, settings, lean);
            }
            return {true, false, false};  // the sticks and triggers are the menu's here
        }
        case SDL_MOUSEMOTION: {
            const int row = rowAt(event.motion.x, event.motion.y);
            // Motion within the highlighted row changes nothing, so it asks for no redraw;
            // otherwise each small movement of the mouse would cost a picture.
            if (row < 0 || row == menu.row) return {};
            menu.row = row;
            return redrawn();
        }
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) return {};
            const int row = rowAt(event.button.x, event.button.y);
            if (row < 0) return {};
            menu.row = row;
            const SDL_Rect r = menuRowRect(row);
            // The halfway point lies between the value column and the row's right edge. A click
            // left of it, the row's name included, steps a volume down, and one at or right of it
            // steps up.
            const bool lower = event.button.x < menuValueX + (r.x + r.w - menuValueX) / 2;
            const MenuRow kind = static_cast<MenuRow>(row);
            // The caption size is left out because it has two values: choose flips it wherever the
            // row is clicked.
            const bool sideways = kind == MenuRow::effectsVolume || kind == MenuRow::ambienceVolume;
            if (sideways) {
                menu.message.clear();
                return changedAnd(stepRow(settings, kind, lower ? -1 : 1, false));
            }
            return choose(menu, settings);
        }
        default: return {};
    }
}

// ---- the paused picture ----------------------------------------------------------------

void openMenu(Menu& menu) {
    menu.open = true;
    // The screen opens on the first row each time, not where the player last left it.
    menu.row = 0;
    menu.waiting = false;
    menu.message.clear();
}

// The actions that act once per press, which work on the paused picture as anywhere.
constexpr Action pressedActions[] = {Action::pause, Action::mute, Action::fullScreen};

// A key or pad button the player gave pause, mute or full screen: theirs to play on
// with (or mute, or go full screen) even where it would open the settings.
bool playersPress(const Settings& settings, const SDL_Event& event) {
    for (const Action a : pressedActions) {
        // A control bound to the mouse holds SDL_SCANCODE_UNKNOWN as its key. Without the mouse
        // button test, a key that SDL reports with no known scancode would pass for that binding.
        if (event.type == SDL_KEYDOWN && keyOf(settings, a).mouseButton == noMouseButton &&
            keyOf(settings, a).key == event.key.keysym.scancode) {
            return true;
        }
        if (event.type == SDL_CONTROLLERBUTTONDOWN) {
            const PadControl button = padButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            if (padOf(settings, a).first == button || padOf(settings, a).second == button) return true;
        }
    }
    return false;
}

MenuAnswer pausedPictureEvent(Menu& menu, const Settings& settings, const SDL_Event& event) {
    // This comes before the opening keys are looked at. With pause bound to Space, Space gets an
    // empty answer here and plays on, while Enter still opens the settings.
    if (playersPress(settings, event)) return {};
    bool opens = false;
    switch (event.type) {
        case SDL_KEYDOWN: {
            const SDL_Scancode key = event.key.keysym.scancode;
            // Repeats are ignored, so a key already held when the game was paused does not open
            // the screen.
            opens = event.key.repeat == 0 && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER ||
                                              key == SDL_SCANCODE_SPACE);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN: opens = event.cbutton.button == SDL_CONTROLLER_BUTTON_A; break;
        case SDL_MOUSEBUTTONDOWN:
            opens = event.button.button == SDL_BUTTON_LEFT &&
                    inside(settingsButtonRect(), event.button.x, event.button.y);
            break;
        default: break;
    }
    if (!opens) return {};
    openMenu(menu);
    return redrawn();
}

// ---- drawing ----------------------------------------------------------------------------

// Text at its letters' own shape, magnified, its top-left corner at (x, y).
void drawText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int x, int y, int scale) {
    // The text is measured at the font's own size and the box is that size times scale: letters
    // measuring 50 by 12 at scale 2 fill 100 by 24. Empty text, or text the font cannot measure,
    // draws nothing.
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeText(font, text.c_str(), &w, &h) != 0) return;
    drawCaption(renderer, font, text.c_str(), {x, y, w * scale, h * scale});
}

void drawCentred(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int y, int scale) {
    if (!text.empty()) drawCentredCaption(renderer, font, text.c_str(), scale, y);
}

// The paused picture's list of controls: where it starts, and each line's height.
constexpr int controlsTop = 300;
// Eleven lines fit between the list's top at 300 and the settings button at 640, the eleventh
// ending at 630; a twelfth would run into the button.
constexpr int controlsLine = 30;
constexpr int nameX = 200;
constexpr int keyX = 480;
// The settings screen puts its pad column here too, so moving it shifts both pictures.
constexpr int padX = 700;

void drawPausedPicture(SDL_Renderer* renderer, SDL_Texture* still, TTF_Font* font,
                       const Settings& settings) {
    const std::string resume = resumeLine(settings);
    drawPaused(renderer, still, font, resume.c_str());
    // Without a font the list and the button's outline are both skipped, yet the button's place
    // still takes clicks, because pausedPictureEvent tests the rectangle and not the drawing.
    if (font == nullptr) return;
    drawCentred(renderer, font, "Best score: " + std::to_string(settings.bestScore), 230, 2);
    for (int row = 0; row < actionCount; ++row) {
        const int y = controlsTop + row * controlsLine;
        drawText(renderer, font, rowName(row), nameX, y, 2);
        drawText(renderer, font, rowValue(settings, row), keyX, y, 2);
        drawText(renderer, font, rowPadValue(settings, row), padX, y, 2);
    }
    const SDL_Rect button = settingsButtonRect();
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 0);
    SDL_RenderDrawRect(renderer, &button);
    drawCentred(renderer, font, "Settings: Enter, A, a click or a tap here", button.y + 8, 2);
}

void drawSettingsScreen(SDL_Renderer* renderer, SDL_Texture* still, TTF_Font* font,
                        const Settings& settings, const Menu& menu) {
    drawDimmedStill(renderer, still);
    if (font == nullptr) return;
    drawCentred(renderer, font, "Settings", 40, 4);
    for (int row = 0; row < menuRowCount; ++row) {
        const SDL_Rect r = menuRowRect(row);
        const int y = r.y + 4;
        drawText(renderer, font, rowName(row), r.x + 20, y, 2);
        // The prompt stands in for both the key and the pad control, since either kind of press
        // can answer it.
        if (menu.waiting && row == menu.row) {
            drawText(renderer, font, "press a key...", menuValueX, y, 2);
        } else {
            drawText(renderer, font, rowValue(settings, row), menuValueX, y, 2);
            drawText(renderer, font, rowPadValue(settings, row), padX, y, 2);
        }
        if (row == menu.row) {
            SDL_SetRenderDrawColor(renderer, 255, 255, 255, 0);
            SDL_RenderDrawRect(renderer, &r);
        }
    }
    // An empty message draws nothing, so clearing menu.message is enough to blank this line.
    drawCentred(renderer, font, menu.message, 780, 2);
    drawCentred(renderer, font, "Arrows or D-pad: move   Enter or A: choose   Left/Right: step", 850, 2);
    drawCentred(renderer, font, "Backspace or B: back   " + resumeLine(settings), 890, 2);
}

}  // namespace

// The order matters: waiting means something only while the screen is open, and a waiting control
// must see keys such as Up or Enter before the list can use them.
MenuAnswer menuEvent(Menu& menu, Settings& settings, const SDL_Event& event) {
    if (!menu.open) return pausedPictureEvent(menu, settings, event);
    if (menu.waiting) return waitingEvent(menu, settings, event);
    return settingsEvent(menu, settings, event);
}

void closeMenu(Menu& menu) {
    // Waiting is dropped along with the screen, so a control never goes on waiting behind the
    // paused picture. The row is kept, and openMenu resets it.
    menu.open = false;
    menu.waiting = false;
    menu.message.clear();
}

bool stepRow(Settings& settings, MenuRow row, int step, bool roundFromFull) {
    // Kept so that the answer is whether anything really differs. Going back to the defaults when
    // everything already has them, or stepping down from 0, returns false.
    const Settings before = settings;
    const auto stepVolume = [&](int& volume) {
        // Only a volume exactly at full goes to 0. From just below full, a step is cut off at full
        // first, and the next choice brings it to 0.
        if (roundFromFull && volume == fullVolume) {
            volume = 0;
            return;
        }
        volume = std::clamp(volume + step * volumeStep, 0, fullVolume);
    };
    switch (row) {
        case MenuRow::effectsVolume: stepVolume(settings.effectsVolume); break;
        case MenuRow::ambienceVolume: stepVolume(settings.ambienceVolume); break;
        case MenuRow::captionSize:
            // With two sizes, a step either way is the same flip, so step is not looked at.
            settings.captionSize =
                settings.captionSize == CaptionSize::normal ? CaptionSize::large : CaptionSize::normal;
            break;
        case MenuRow::defaults: {
            // What the screen lists goes back; what it does not (mute, full screen, the
            // best score) stays the player's.
            const Settings defaults = defaultSettings();
            // Copied field by field, because assigning the whole of defaults would wipe the
            // player's best score and the other settings this screen does not show. A setting
            // newly listed on the screen needs a line here as well.
            settings.keys = defaults.keys;
            settings.pad = defaults.pad;
            settings.effectsVolume = defaults.effectsVolume;
            settings.ambienceVolume = defaults.ambienceVolume;
            settings.captionSize = defaults.captionSize;
            break;
        }
        case MenuRow::back: break;
    }
    return !(settings == before);
}

void drawPauseScreen(SDL_Renderer* renderer, SDL_Texture* still, TTF_Font* font,
                     const Settings& settings, const Menu& menu) {
    if (menu.open) {
        drawSettingsScreen(renderer, still, font, settings, menu);
    } else {
        drawPausedPicture(renderer, still, font, settings);
    }
}

// Used both to draw the outline and to test clicks, covering x from 200 to 799 and y from 640 to
// 685.
SDL_Rect settingsButtonRect() { return {200, 640, 600, 46}; }

// Rows start 40 apart and are 38 high: row 0 covers y 120 to 157, and row 1 starts at 160. Sixteen
// rows end at 757, above the message line at 780; a seventeenth would overlap it.
SDL_Rect menuRowRect(int row) { return {100, 120 + row * 40, 800, 38}; }

std::string resumeLine(const Settings& settings) {
    const std::string key = keyBindingName(keyOf(settings, Action::pause));
    const PadBinding& pad = padOf(settings, Action::pause);
    // One filled slot out of the two is enough for the pad to be mentioned. With a key named P and
    // both slots empty, the line reads "Press P to play on".
    const bool onPad = pad.first != PadControl::none || pad.second != PadControl::none;
    return "Press " + key + (onPad ? " or " + padBindingName(pad) : "") + " to play on";
}

std::string rowName(int row) {
    if (isControl(row)) return actionName(actionOf(row));
    switch (static_cast<MenuRow>(row)) {
        case MenuRow::effectsVolume: return "Effects volume";
        case MenuRow::ambienceVolume: return "Ambience volume";
        case MenuRow::captionSize: return "Caption size";
        case MenuRow::defaults: return "Back to the defaults";
        case MenuRow::back: return "Back";
    }
    // Reached for a number that is neither a control nor a MenuRow value, which gets an empty
    // name, and drawText then skips it.
    return "";
}

std::string rowValue(const Settings& settings, int row) {
    if (isControl(row)) return keyBindingName(keyOf(settings, actionOf(row)));
    switch (static_cast<MenuRow>(row)) {
        case MenuRow::effectsVolume: return "< " + std::to_string(settings.effectsVolume) + " % >";
        case MenuRow::ambienceVolume: return "< " + std::to_string(settings.ambienceVolume) + " % >";
        case MenuRow::captionSize: return settings.captionSize == CaptionSize::normal ? "Normal" : "Large";
        // The defaults and back rows are actions with nothing to show, so their value column stays
        // blank.
        default: return "";
    }
}

std::string rowPadValue(const Settings& settings, int row) {
    // Volumes, captions and actions have no pad binding, and this test also keeps their row
    // numbers away from actionOf.
    if (!isControl(row)) return "";
    return padBindingName(padOf(settings, actionOf(row)));
}
