// The pause screen's menu: what keys, a pad, the mouse and taps do to it and to the
// settings (one table of presses and what they leave), then whole turns of the loop
// with events pushed into SDL's queue on the stand-in clock, and the pictures.
#include "menu/menu.h"

#include "hud/hud.h"
#include "shell/loop.h"
#include "support/events.h"
#include "support/harness.h"
#include "support/settings_game.h"
#include "support/stand_in_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A repeat of 0 is a fresh press and anything above it a held key's repeat. The tables below
// expect repeats to go on moving the mark but not to open, choose or bind.
SDL_Event key(SDL_Keycode k, Uint8 repeat = 0) { return keyEvent(SDL_KEYDOWN, k, repeat); }

// Only the press is built, without a release, so a menu that acted on button-up would fail these
// tests. SDL_Event is a union whose members all begin with the type, so both type lines write the
// same field.
SDL_Event pad(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = SDL_PRESSED;
    return e;
}

// An axis event carries only a position, so what counts as one lean or one pull has to be worked
// out from successive events on the same Menu. The value must fit a Sint16, -32768 to 32767, or
// the cast changes it.
SDL_Event axis(SDL_GameControllerAxis which, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(which);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

// A mouse button pressed at a field point; a finger's tap comes as the same press
// from SDL's touch mouse.
SDL_Event click(int x, int y, Uint8 button = SDL_BUTTON_LEFT, bool finger = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = button;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    // This id is all that tells a tap from a left click. It matters while a control waits: a mouse
    // button is an offered binding, but a tap means leave it.
    e.button.which = finger ? SDL_TOUCH_MOUSEID : 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event tap(int x, int y) { return click(x, y, SDL_BUTTON_LEFT, true); }

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The middle of a row of the settings screen, and a point on its value's left or
// right half.
SDL_Point middleOf(int row) {
    const SDL_Rect r = menuRowRect(row);
    return {r.x + r.w / 2, r.y + r.h / 2};
}
// Both points lie 5 px inside their half, at the row's middle height: the left one measured from
// where the value column starts, the right one from the row's right edge.
SDL_Point valueSide(int row, bool left) {
    const SDL_Rect r = menuRowRect(row);
    return {left ? menuValueX + 5 : r.x + r.w - 5, r.y + r.h / 2};
}
SDL_Point buttonMiddle() {
    const SDL_Rect r = settingsButtonRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// The cast holds only while the screen lists the controls first and in the enum's order. The
// tables count on it too: three Downs from the top reach Move right, four reach Dash, six reach
// Fire.
int rowOf(Action a) { return static_cast<int>(a); }
// These values are in the same numbering as the controls' rows, not counted from zero after them,
// so they can be handed straight to down() and menuRowRect().
int rowOf(MenuRow r) { return static_cast<int>(r); }

// Down pressed n times.
std::vector<SDL_Event> down(int n) { return std::vector<SDL_Event>(n, key(SDLK_DOWN)); }
// The left side is taken by value, so appending to it leaves the caller's list alone. A bare brace
// list cannot stand beside +, which is why some cases below spell out the vector's type or use
// just().
std::vector<SDL_Event> operator+(std::vector<SDL_Event> a, const std::vector<SDL_Event>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Enter, to open the settings screen or choose a row. Made when asked for: SDL knows
// its keys' places only once it has started.
std::vector<SDL_Event> opened() { return {key(SDLK_RETURN)}; }
// The same press as opened(): the first Enter opens the closed screen, and a later one chooses the
// marked row. The two names only tell the reader which is meant.
std::vector<SDL_Event> chosen() { return {key(SDLK_RETURN)}; }
std::vector<SDL_Event> just(SDL_Event e) { return {e}; }

// What a run of events leaves behind. Tests may copy it and go on feeding its menu and settings to
// menuEvent, as if the player had kept pressing.
struct Played {
    Menu menu;
    Settings settings = defaultSettings();
    int changes = 0;        // answers that said a setting changed
    bool allHandled = true;  // every event was the menu's
};
// Hands the events straight to menuEvent, with no SDL queue and no loop. One Menu and one Settings
// last through the run, so leans, the marked row and a waiting control carry over from event to
// event. The screen starts closed, so most runs begin with opened().
Played play(const std::vector<SDL_Event>& events) {
    Played p;
    for (const SDL_Event& e : events) {
        const MenuAnswer a = menuEvent(p.menu, p.settings, e);
        p.changes += a.changed ? 1 : 0;
        // Once one event is refused this stays false, whatever follows.
        p.allHandled = p.allHandled && a.handled;
    }
    return p;
}

// Bindings are compared by the names the player reads, so a failure prints "A" or "Mouse Right"
// rather than a code.
std::string keyName(const Settings& s, Action a) { return keyBindingName(keyOf(s, a)); }
std::string padName(const Settings& s, Action a) { return padBindingName(padOf(s, a)); }

// ---- presses and what they leave -------------------------------------------------

TEST(Menu, PressesRebindAndSayWhatBecameOfTheBinding) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        Action action;         // the action whose binding is looked at
        bool onPad;            // its pad binding rather than its key
        const char* binding;   // what it is bound to after
        const char* message;   // the line under the list
        int changes;           // presses that changed a setting
        bool waiting = false;  // still waiting for a key after
    };
    // The swap, traced: Enter opens on row 0, three Downs reach Move right, Enter waits, and A
    // belongs to Move left. Move right takes A and Move left gets D, the key Move right gave up.
    // Both move in one press, so it counts as one change. The trigger case swaps likewise: Rally
    // takes RT and Fire gets Rally's RB or LB. In the last case the second Enter closes the screen
    // from Back and the third opens it again, so that one is handled too.
    const Case cases[] = {
        {"Right arrow to move right", opened() + down(3) + chosen() + just(key(SDLK_RIGHT)),
         Action::moveRight, false, "Right", "Move right: Right", 1},
        {"A, move left's key, to move right: swapped",
         opened() + down(3) + chosen() + just(key(SDLK_a)), Action::moveRight, false, "A",
         "Move right: A (Move left now has D)", 1},
        {"...and move left has D", opened() + down(3) + chosen() + just(key(SDLK_a)), Action::moveLeft,
         false, "D", "Move right: A (Move left now has D)", 1},
        {"P while waiting is the new key, not a pause", opened() + chosen() + just(key(SDLK_p)),
         Action::moveUp, false, "P", "Move up: P (Pause now has W)", 1},
        {"the key it has already", opened() + chosen() + just(key(SDLK_w)), Action::moveUp, false, "W",
         "Move up: W (as it was)", 0},
        {"Escape refused", opened() + chosen() + just(key(SDLK_ESCAPE)), Action::moveUp, false, "W",
         "Move up keeps W: Escape is kept for quitting", 0},
        {"a mouse button for fire", opened() + down(6) + chosen() + just(click(10, 10, SDL_BUTTON_RIGHT)),
         Action::fire, false, "Mouse Right", "Fire: Mouse Right", 1},
        {"a mouse button for anything else refused",
         opened() + chosen() + just(click(10, 10, SDL_BUTTON_RIGHT)), Action::moveUp, false, "W",
         "Move up keeps W: only Fire can be a mouse button", 0},
        {"Backspace leaves it", opened() + down(4) + chosen() + just(key(SDLK_BACKSPACE)), Action::dash,
         false, "Space", "Dash: left as it was", 0},
        {"a tap leaves it", opened() + down(4) + chosen() + just(tap(500, 500)), Action::dash, false,
         "Space", "Dash: left as it was", 0},
        {"a held key's repeats are no press", opened() + chosen() + just(key(SDLK_RETURN, 1)),
         Action::moveUp, false, "W", "Press a key or pad button for Move up;  Backspace or B: leave it", 0,
         true},
        {"pad X for dash", opened() + down(4) + chosen() + just(pad(SDL_CONTROLLER_BUTTON_X)), Action::dash,
         true, "X", "Dash: X", 1},
        {"pad Y for dash: mute takes A", opened() + down(4) + chosen() + just(pad(SDL_CONTROLLER_BUTTON_Y)),
         Action::mute, true, "A", "Dash: Y (Mute now has A)", 1},
        {"pad B leaves it", opened() + down(4) + chosen() + just(pad(SDL_CONTROLLER_BUTTON_B)), Action::dash,
         true, "A", "Dash: left as it was", 0},
        {"pad Back refused", opened() + down(4) + chosen() + just(pad(SDL_CONTROLLER_BUTTON_BACK)),
         Action::dash, true, "A", nullptr, 0},
        {"a trigger pulled for rally, once however far",
         opened() + down(5) + chosen() +
             std::vector<SDL_Event>{axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000),
                                    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32000)},
         Action::rally, true, "RT", "Rally: RT (Fire now has RB or LB)", 1},
        {"a trigger refused for full screen, which acts per press",
         opened() + down(9) + chosen() + just(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000)),
         Action::fullScreen, true, "none", nullptr, 0},
        {"driven by the pad alone",
         std::vector<SDL_Event>{pad(SDL_CONTROLLER_BUTTON_A), pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                                pad(SDL_CONTROLLER_BUTTON_A), key(SDLK_i)},
         Action::moveLeft, false, "I", "Move left: I", 1},
        {"W and S move too", opened() + std::vector<SDL_Event>{key(SDLK_s), key(SDLK_s), key(SDLK_w)} +
                                 chosen() + just(key(SDLK_j)),
         Action::moveLeft, false, "J", "Move left: J", 1},
        {"Up from the top goes round to Back, which closes the screen",
         opened() + std::vector<SDL_Event>{key(SDLK_UP), key(SDLK_RETURN), key(SDLK_RETURN)},
         Action::moveUp, false, "W", "", 0},
    };
    for (const Case& c : cases) {
        // Each case starts again from the defaults, so no case sees a binding left by the one
        // before.
        const Played p = play(c.events);
        const std::string binding = c.onPad ? padName(p.settings, c.action) : keyName(p.settings, c.action);
        EXPECT_EQ(binding, c.binding) << c.what;
        // A null message means the wording is not checked here; an empty string means the line
        // must be empty.
        if (c.message != nullptr) {
            EXPECT_EQ(p.menu.message, c.message) << c.what;
        }
        EXPECT_EQ(p.changes, c.changes) << c.what;
        EXPECT_EQ(p.menu.waiting, c.waiting) << c.what;
        // A refused key or button still counts as handled. Otherwise Escape or P, pressed for a
        // waiting control, would also reach the pause rules.
        EXPECT_TRUE(p.allHandled) << c.what << ": every press here is the menu's";
    }
}

TEST(Menu, RefusalsSayWhy) {
    const Played back = play(opened() + down(4) + chosen() + just(pad(SDL_CONTROLLER_BUTTON_BACK)));
    // Only the start of the sentence is pinned, so the reason after it can be reworded. Row 4 is
    // Dash, whose pad button is A by default.
    EXPECT_NE(back.menu.message.find("Dash keeps A"), std::string::npos) << back.menu.message;
    // A refusal ends the wait; the player has to choose the row again to try another button.
    EXPECT_FALSE(back.menu.waiting);
}

// The last row before "Back" restores what the screen lists, and leaves the rest.
TEST(Menu, BackToTheDefaultsRestoresWhatTheScreenListsOnly) {
    // The rebinding goes through the menu and leaves the mark on row 3. The fields below are
    // written directly, since only the restoring is under test.
    Played p = play(opened() + down(3) + chosen() + just(key(SDLK_RIGHT)));
    p.settings.effectsVolume = 30;
    p.settings.captionSize = CaptionSize::large;
    p.settings.muted = true;
    p.settings.fullScreen = true;
    p.settings.bestScore = 1230;
    for (const SDL_Event& e : down(10) + chosen()) menuEvent(p.menu, p.settings, e);
    // Row 3 and ten Downs make row 13. If rows are added or moved, the test stops here instead of
    // pressing Enter on some other row.
    ASSERT_EQ(p.menu.row, rowOf(MenuRow::defaults));
    Settings expected = defaultSettings();
    expected.muted = true;
    expected.fullScreen = true;
    expected.bestScore = 1230;
    // Starting from the defaults and putting back only three fields states the rule both ways: the
    // binding, the effects volume and the caption size must be reset, while mute, full screen and
    // the best score must survive.
    EXPECT_TRUE(p.settings == expected);
    // Again: nothing left to change.
    EXPECT_FALSE(menuEvent(p.menu, p.settings, key(SDLK_RETURN)).changed);
}

TEST(Menu, VolumesStepByTenWithinTheirRangeAndChoosingGoesRound) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;  // after the screen is open, on effects' row
        int effects, ambience;
    };
    const SDL_Point effectsLeft = valueSide(rowOf(MenuRow::effectsVolume), true);
    const SDL_Point ambienceRight = valueSide(rowOf(MenuRow::ambienceVolume), false);
    const SDL_Point ambienceLeft = valueSide(rowOf(MenuRow::ambienceVolume), true);
    // Both volumes start at 100. Left and Right stop at the ends: eleven Lefts make ten steps to
    // 0, and the eleventh does nothing. Enter steps up but goes round, so 100 becomes 0 and then
    // 10. The taps on ambience go 100, 90, 80, 90. A stick steps again only after an event near
    // its rest.
    const Case cases[] = {
        {"Left", {key(SDLK_LEFT)}, 90, 100},
        {"Right at full stays full", {key(SDLK_RIGHT)}, 100, 100},
        {"Enter at full goes round to silent", {key(SDLK_RETURN)}, 0, 100},
        {"...and then up", {key(SDLK_RETURN), key(SDLK_RETURN)}, 10, 100},
        {"Left eleven times: silent, no lower", std::vector<SDL_Event>(11, key(SDLK_LEFT)), 0, 100},
        {"A and D step as Left and Right", {key(SDLK_a), key(SDLK_a), key(SDLK_d)}, 90, 100},
        {"D-pad left", {pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}, 90, 100},
        {"the stick leaned left once, however long",
         {axis(SDL_CONTROLLER_AXIS_LEFTX, -30000), axis(SDL_CONTROLLER_AXIS_LEFTX, -32000)}, 90, 100},
        {"the stick leaned left twice, back between",
         {axis(SDL_CONTROLLER_AXIS_LEFTX, -30000), axis(SDL_CONTROLLER_AXIS_LEFTX, 0),
          axis(SDL_CONTROLLER_AXIS_LEFTX, -30000)},
         80, 100},
        {"a click on the value's left half", {click(effectsLeft.x, effectsLeft.y)}, 90, 100},
        {"taps on ambience: down, down, up",
         {tap(ambienceLeft.x, ambienceLeft.y), tap(ambienceLeft.x, ambienceLeft.y),
          tap(ambienceRight.x, ambienceRight.y)},
         100, 90},
        {"Down then Left: ambience", {key(SDLK_DOWN), key(SDLK_LEFT)}, 100, 90},
    };
    for (const Case& c : cases) {
        // The mark is put on the effects row first. The taps on ambience must therefore act on the
        // row under the finger, not on the marked one.
        const Played p = play(opened() + down(rowOf(MenuRow::effectsVolume)) + c.events);
        EXPECT_EQ(p.settings.effectsVolume, c.effects) << c.what;
        EXPECT_EQ(p.settings.ambienceVolume, c.ambience) << c.what;
        // A, D and the arrows could also be taken as new bindings, so this makes sure that
        // stepping a volume never rebinds anything.
        EXPECT_TRUE(p.settings.keys == defaultSettings().keys) << c.what << ": no control moved";
    }
}

TEST(Menu, CaptionSizeFlipsEachWay) {
    const Played p = play(opened() + down(rowOf(MenuRow::captionSize)) + just(key(SDLK_RETURN)));
    EXPECT_EQ(p.settings.captionSize, CaptionSize::large);
    EXPECT_EQ(rowValue(p.settings, rowOf(MenuRow::captionSize)), "Large");
    const Played q = play(opened() + down(rowOf(MenuRow::captionSize)) +
                          std::vector<SDL_Event>{key(SDLK_RIGHT), key(SDLK_LEFT)});
    EXPECT_EQ(q.settings.captionSize, CaptionSize::normal);
    // The size ends where it began, so only the count shows that both presses did something.
    EXPECT_EQ(q.changes, 2);
    // Enter held: one choice, not one a repeat.
    const Played held = play(opened() + down(rowOf(MenuRow::captionSize)) +
                             std::vector<SDL_Event>{key(SDLK_RETURN), key(SDLK_RETURN, 1), key(SDLK_RETURN, 2)});
    EXPECT_EQ(held.settings.captionSize, CaptionSize::large);
    // The size alone would not prove it: with two sizes, three flips also end on Large. The count
    // of one is what shows the two repeats were ignored.
    EXPECT_EQ(held.changes, 1);
}

TEST(Menu, RowsGoRoundAndTheStickMovesOncePerLean) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        int row;
    };
    // Down held moves on its repeats, 0 to 3, but a held stick moves once: 20000 and then 32767
    // are one lean, and the 100 in between makes the next 20000 a second one. 9000 does nothing
    // and 20000 does, so the menu's threshold lies between them.
    const Case cases[] = {
        {"opened at the top", {}, 0},
        {"Down past the last row to the top", down(menuRowCount), 0},
        {"Up from the top to the last", {key(SDLK_UP)}, menuRowCount - 1},
        {"D-pad down twice", {pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}, 2},
        {"the stick down, held", {axis(SDL_CONTROLLER_AXIS_LEFTY, 20000), axis(SDL_CONTROLLER_AXIS_LEFTY, 32767)}, 1},
        {"the stick down, back, down", {axis(SDL_CONTROLLER_AXIS_LEFTY, 20000), axis(SDL_CONTROLLER_AXIS_LEFTY, 100),
          axis(SDL_CONTROLLER_AXIS_LEFTY, 20000)}, 2},
        {"the stick barely out of its rest moves nothing", {axis(SDL_CONTROLLER_AXIS_LEFTY, 9000)}, 0},
        {"the stick up", {axis(SDL_CONTROLLER_AXIS_LEFTY, -20000)}, menuRowCount - 1},
        {"Down held: its repeats go on", {key(SDLK_DOWN), key(SDLK_DOWN, 1), key(SDLK_DOWN, 2)}, 3},
        {"the pointer over a row", {motion(middleOf(7).x, middleOf(7).y)}, 7},
        {"the pointer off every row leaves it", {key(SDLK_DOWN), motion(5, 5)}, 1},
    };
    for (const Case& c : cases) {
        const Played p = play(opened() + c.events);
        EXPECT_TRUE(p.menu.open) << c.what;
        EXPECT_EQ(p.menu.row, c.row) << c.what;
    }
}

// The paused picture takes only the way into the settings; everything else is the
// pause rules' (P plays on, M mutes, F11, Escape).
TEST(Menu, ThePausedPictureOpensTheSettingsAndLeavesTheRestAlone) {
    const SDL_Point b = buttonMiddle();
    struct Case {
        const char* what;
        SDL_Event event;
        bool opens;
    };
    const Case cases[] = {
        {"Enter", key(SDLK_RETURN), true},
        {"keypad Enter", key(SDLK_KP_ENTER), true},
        {"Space", key(SDLK_SPACE), true},
        {"pad A", pad(SDL_CONTROLLER_BUTTON_A), true},
        {"a click on the button", click(b.x, b.y), true},
        {"a tap on the button", tap(b.x, b.y), true},
        {"a click beside it", click(b.x, b.y + 100), false},
        {"a right click on it", click(b.x, b.y, SDL_BUTTON_RIGHT), false},
        {"P", key(SDLK_p), false},
        {"M", key(SDLK_m), false},
        {"Escape", key(SDLK_ESCAPE), false},
        {"Backspace", key(SDLK_BACKSPACE), false},
        {"pad Start", pad(SDL_CONTROLLER_BUTTON_START), false},
        {"a held Enter's repeat", key(SDLK_RETURN, 1), false},
    };
    for (const Case& c : cases) {
        // A fresh, closed Menu for each case; one left open by an earlier case would answer by the
        // settings screen's rules instead.
        Menu menu;
        Settings settings = defaultSettings();
        const MenuAnswer a = menuEvent(menu, settings, c.event);
        EXPECT_EQ(menu.open, c.opens) << c.what;
        // An event that opens nothing must come back unhandled, because that answer is what leaves
        // P, M, Escape and Start to the pause rules.
        EXPECT_EQ(a.handled, c.opens) << c.what;
        EXPECT_FALSE(a.changed) << c.what;
    }
}

// Pause given Enter, or the pad's A: on the paused picture they play on, as the
// paused picture says, and the settings are still reached by the other ways.
TEST(Menu, OnThePausedPictureThePlayersPauseKeyWinsOverTheWayIn) {
    // Pause's key becomes Return, while the pad's A goes to Mute. Pause keeps Start on the pad,
    // which is why the line checked below says "Return or Start".
    Settings s = defaultSettings();
    rebind(s, Action::pause, KeyBinding{SDL_SCANCODE_RETURN, noMouseButton});
    rebindPad(s, Action::mute, padButton(SDL_CONTROLLER_BUTTON_A));
    Menu menu;
    // Unhandled is the right answer here: a key the player has bound goes to its own action before
    // it can be the way in.
    EXPECT_FALSE(menuEvent(menu, s, key(SDLK_RETURN)).handled);
    EXPECT_FALSE(menuEvent(menu, s, pad(SDL_CONTROLLER_BUTTON_A)).handled);
    EXPECT_FALSE(menu.open);
    EXPECT_EQ(resumeLine(s), "Press Return or Start to play on");
    EXPECT_TRUE(menuEvent(menu, s, key(SDLK_SPACE)).handled);
    EXPECT_TRUE(menu.open);
    // On the settings screen Enter chooses, as the screen says.
    EXPECT_TRUE(menuEvent(menu, s, key(SDLK_RETURN)).handled);
    // Enter is still Pause's key at this point, yet it now starts the wait on the first row: on
    // this screen choosing comes before the binding.
    EXPECT_TRUE(menu.waiting);
}

TEST(Menu, TheSettingsScreenLeavesPlayKeysToThePauseRulesUnlessAControlWaits) {
    for (const SDL_Keycode k : {SDLK_p, SDLK_m, SDLK_F11, SDLK_ESCAPE}) {
        // Opened anew for each key, so that no key is judged in a state the previous one left.
        Played p = play(opened());
        EXPECT_FALSE(menuEvent(p.menu, p.settings, key(k)).handled) << SDL_GetKeyName(k);
        EXPECT_TRUE(p.menu.open);
    }
    for (const SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_Y}) {
        Played p = play(opened());
        EXPECT_FALSE(menuEvent(p.menu, p.settings, pad(b)).handled);
        // The second Enter chooses the top row, so the same button now meets a waiting control.
        // Handled says only that the menu took it, not that it was bound.
        Played q = play(opened() + chosen());
        EXPECT_TRUE(menuEvent(q.menu, q.settings, pad(b)).handled) << "a waiting control takes it";
    }
    // Backspace and B go back to the paused picture.
    EXPECT_FALSE(play(opened() + just(key(SDLK_BACKSPACE))).menu.open);
    EXPECT_FALSE(play(opened() + just(pad(SDL_CONTROLLER_BUTTON_B))).menu.open);
    const SDL_Point back = middleOf(rowOf(MenuRow::back));
    EXPECT_FALSE(play(opened() + just(tap(back.x, back.y))).menu.open);
    // A quit or a window event is never the menu's, even while a control waits.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Played p = play(opened() + chosen());
    EXPECT_FALSE(menuEvent(p.menu, p.settings, quit).handled);
    // The quit neither answers the wait nor cancels it.
    EXPECT_TRUE(p.menu.waiting);
}

TEST(Menu, AClickOnAControlWaitsForItsKey) {
    const SDL_Point dash = middleOf(rowOf(Action::dash));
    // The motion marks the row and the click chooses it, as a real mouse would send them.
    const Played p = play(opened() + std::vector<SDL_Event>{motion(dash.x, dash.y), click(dash.x, dash.y)});
    EXPECT_TRUE(p.menu.waiting);
    EXPECT_EQ(p.menu.row, rowOf(Action::dash));
    // The pointer moving on while it waits changes nothing.
    Played q = p;
    const SDL_Point fire = middleOf(rowOf(Action::fire));
    // If the mark followed the pointer during a wait, the next key would be bound to Fire, though
    // the player had chosen Dash.
    menuEvent(q.menu, q.settings, motion(fire.x, fire.y));
    EXPECT_EQ(q.menu.row, rowOf(Action::dash));
    menuEvent(q.menu, q.settings, key(SDLK_LCTRL));
    EXPECT_EQ(keyName(q.settings, Action::dash), "Left Ctrl");
}

TEST(Menu, TheResumeLineFollowsThePausesBindings) {
    Settings s = defaultSettings();
    EXPECT_EQ(resumeLine(s), resumeText) << "with the defaults, the words as they always were";
    rebind(s, Action::pause, KeyBinding{SDL_SCANCODE_O, noMouseButton});
    EXPECT_EQ(resumeLine(s), "Press O or Start to play on");
    // Writing through padOf's reference clears the button without the swap a rebinding makes. With
    // no pad button left, the line drops the "or" part instead of naming an empty binding.
    padOf(s, Action::pause) = PadBinding{};
    EXPECT_EQ(resumeLine(s), "Press O to play on");
}

// ---- the pictures ----------------------------------------------------------------

struct MenuPictures : testing::Test {
    // The canvas must be declared before the media, which are made with its renderer. The
    // destructor's body frees the media first, while that renderer still exists.
    Canvas canvas;
    MediaSet media = makeTestMedia(canvas.renderer);
    ~MenuPictures() override { freeTestMedia(media); }

    std::vector<std::uint32_t> draw(const Settings& s, const Menu& m) {
        // Each picture starts from the same plain colour, so pixels the screen does not paint
        // compare equal and no earlier picture shows through.
        canvas.clear(1, 2, 3);
        drawPauseScreen(canvas.renderer, nullptr, media.font, s, m);
        std::vector<std::uint32_t> all;
        for (int y = 0; y < 1000; ++y)
            for (int x = 0; x < 1000; ++x) all.push_back(canvas.rgb(x, y));
        return all;
    }
    // Counts the pixel rows from top up to, but not including, bottom that differ in at least one
    // pixel. The pictures are stored row by row, 1000 to a row, so pixel (x, y) is at y * 1000 +
    // x.
    static int differingRows(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                             int top, int bottom) {
        int rows = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < 1000; ++x) {
                if (a[y * 1000 + x] != b[y * 1000 + x]) {
                    // One differing pixel is enough, so the row is counted once and the rest of it
                    // skipped.
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    }
};

TEST_F(MenuPictures, ThePausedPictureShowsTheBestScoreAndEachControlsBinding) {
    Settings s = defaultSettings();
    const Menu closed;
    const auto before = draw(s, closed);
    s.bestScore = 1230;
    const auto scored = draw(s, closed);
    // Only the best score's line changes, and nothing of the controls.
    EXPECT_GT(differingRows(before, scored, 220, 290), 10);
    EXPECT_EQ(differingRows(before, scored, 0, 220), 0);
    EXPECT_EQ(differingRows(before, scored, 290, 1000), 0);

    // Move right's line shows its new key, and no other line changes.
    rebind(s, Action::moveRight, KeyBinding{SDL_SCANCODE_RIGHT, noMouseButton});
    const auto rebound = draw(s, closed);
    // Each control's line is 30 px high and the first starts at 300, so Move right, row 3, lies
    // from 390 up to 420.
    const int line = 300 + rowOf(Action::moveRight) * 30;
    EXPECT_GT(differingRows(scored, rebound, line, line + 30), 10);
    // Right is bound to nothing by default, so no swap takes place and no second control's line
    // has a reason to change.
    EXPECT_EQ(differingRows(scored, rebound, 0, line), 0);
    EXPECT_EQ(differingRows(scored, rebound, line + 30, 1000), 0);
}

TEST_F(MenuPictures, TheSettingsScreenMarksTheRowAndShowsTheMessage) {
    const Settings s = defaultSettings();
    Menu m;
    // The screen is opened by setting the field, so the pictures are tested apart from the key
    // handling.
    m.open = true;
    const auto top = draw(s, m);
    m.row = 3;
    const auto fourth = draw(s, m);
    // The mark leaves the first row for the fourth; the rows between stay as they were.
    const SDL_Rect first = menuRowRect(0), next = menuRowRect(1), fourthRow = menuRowRect(3);
    EXPECT_GT(differingRows(top, fourth, first.y, first.y + first.h), 0);
    // The range ends one pixel row early, so the row just above the fourth line is not asked
    // about.
    EXPECT_EQ(differingRows(top, fourth, next.y, fourthRow.y - 1), 0);
    EXPECT_GT(differingRows(top, fourth, fourthRow.y, fourthRow.y + fourthRow.h), 0);
    m.message = "Move right: Right";
    const auto said = draw(s, m);
    EXPECT_GT(differingRows(fourth, said, 770, 830), 10);
    // The list above must not shift or be redrawn differently when a message appears below it.
    EXPECT_EQ(differingRows(fourth, said, 0, 770), 0);
}

// ---- whole turns ------------------------------------------------------------------

// Every keeping of the settings, with the state of play when it came.
struct Kept {
    Settings settings;
    PlayState play;
};
// These stand outside the fixture because keepForTest is a plain function that receives only the
// text, so it has no other way to the game or to somewhere to record.
std::vector<Kept> kept;
Game* keptGame = nullptr;
bool keepForTest(const std::string& text) {
    // The text is read back at once, so the tests look at what a later start would load, not at
    // the settings in memory.
    const ReadSettings read = readSettings(text);
    EXPECT_TRUE(read.messages.empty()) << "the kept text reads back whole";
    kept.push_back({read.settings, keptGame->pause.play});
    return true;
}

// SDL copies the event into its queue, so the address of this parameter need not outlive the call.
void push(SDL_Event event) { SDL_PushEvent(&event); }

struct MenuTurns : SettingsGame {
    MenuTurns() {
        // The list outlives each fixture, so it is emptied here, or the counts would include what
        // an earlier test kept.
        kept.clear();
        keptGame = &game;
        game.keeper.keepText = keepForTest;
    }
    // The game goes away with the fixture, so the pointer must not be left aimed at it.
    ~MenuTurns() override { keptGame = nullptr; }
    // One turn with these events queued; what it printed.
    std::string turn(const std::vector<SDL_Event>& events = {}) {
        // All the events are queued before the one turn, so they are met together. Tests that want
        // a turn for each press call this once per event.
        for (const SDL_Event& e : events) push(e);
        // A turn that plays a frame prints something and a turn in the menu does not, so the tests
        // read an empty string as "no play".
        return captureStdout([&] { playTurn(game); });
    }
};

TEST_F(MenuTurns, RebindingWhilePausedKeepsTheSettingsThenPlayGoesOn) {
    for (int f = 0; f < 5; ++f) turn();
    turn({key(SDLK_p)});
    ASSERT_EQ(game.pause.play, PlayState::paused);

    // Each press its own turn, as a player would; none plays a frame.
    std::string printed;
    for (const SDL_Event& e : opened() + down(3) + chosen()) printed += turn({e});
    EXPECT_TRUE(game.menu.waiting);
    printed += turn({key(SDLK_RIGHT)});
    EXPECT_TRUE(printed.empty()) << "no frame of play while in the menu";
    EXPECT_EQ(game.pause.play, PlayState::paused);
    EXPECT_EQ(keyName(game.settings, Action::moveRight), "Right");
    ASSERT_EQ(kept.size(), 1u) << "kept once, for the one change";
    EXPECT_EQ(keyName(kept[0].settings, Action::moveRight), "Right");
    EXPECT_EQ(kept[0].play, PlayState::paused);

    // Navigation alone keeps nothing.
    turn({key(SDLK_DOWN)});
    // Down and Up cancel out, which leaves the mark on Move right for the Enter that follows.
    turn({key(SDLK_UP)});
    EXPECT_EQ(kept.size(), 1u);

    // While a control waits, P is its key and the game stays paused.
    turn({key(SDLK_RETURN)});
    turn({key(SDLK_p)});
    EXPECT_EQ(game.pause.play, PlayState::paused);
    // Move right had Right and Pause had P; pressing P for Move right swaps them. That one press
    // is the second keeping.
    EXPECT_EQ(keyName(game.settings, Action::moveRight), "P");
    EXPECT_EQ(keyName(game.settings, Action::pause), "Right");
    ASSERT_EQ(kept.size(), 2u);

    // The new bindings are at work at once: P moves right now and pauses nothing, and
    // Right, pause's key now, plays on (on a control's row, where Left and Right step
    // nothing); the next pause opens on the paused picture.
    turn({key(SDLK_p)});
    EXPECT_EQ(game.pause.play, PlayState::paused) << "P is moving right now";
    turn({key(SDLK_RIGHT)});
    EXPECT_EQ(game.pause.play, PlayState::playing);
    EXPECT_FALSE(game.menu.open);
    EXPECT_FALSE(turn().empty()) << "frames again";
    // Both changes were written while the game stood paused, and resuming wrote nothing in the
    // middle of play.
    for (const Kept& k : kept) EXPECT_EQ(k.play, PlayState::paused);
    turn({key(SDLK_RIGHT)});
    EXPECT_EQ(game.pause.play, PlayState::paused);
    EXPECT_FALSE(game.menu.open) << "paused again, on the paused picture";
}

// The whole way by a pad's buttons, as queued by SDL: A in, D-pad down to Dash, A,
// X to bind, B back, Start to play on.
TEST_F(MenuTurns, APadAloneRebindsAndPlaysOn) {
    turn();
    turn({pad(SDL_CONTROLLER_BUTTON_START)});
    ASSERT_EQ(game.pause.play, PlayState::paused);
    std::string printed;
    // The four D-pad presses go from row 0 to row 4, Dash. The second A starts the wait, X answers
    // it, and B, with nothing waiting any more, closes the screen.
    for (const SDL_GameControllerButton b :
         {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
          SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A,
          SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_B}) {
        printed += turn({pad(b)});
    }
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(padName(game.settings, Action::dash), "X");
    EXPECT_FALSE(game.menu.open) << "B went back to the paused picture";
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(padName(kept[0].settings, Action::dash), "X");
    turn({pad(SDL_CONTROLLER_BUTTON_START)});
    EXPECT_EQ(game.pause.play, PlayState::playing);
}

TEST_F(MenuTurns, TheMenuRedrawsOnlyWhenItChanges) {
    turn();
    turn({key(SDLK_p)});
    ASSERT_EQ(game.pause.play, PlayState::paused);
    // Looks for white at the left edge of the third row, 5 px down, where the mark is painted when
    // that row is chosen.
    const auto marked = [&] { return canvas.rgb(menuRowRect(2).x, menuRowRect(2).y + 5) == 0xFFFFFFu; };

    // Red serves as a tracer: the pixel near the bottom stays red only if the turn painted nothing
    // there.
    canvas.clear(255, 0, 0);
    turn();
    EXPECT_EQ(canvas.rgb(500, 990), 0xFF0000u) << "nothing drawn while nothing changes";
    turn({key(SDLK_RETURN)});
    EXPECT_NE(canvas.rgb(500, 990), 0xFF0000u) << "the settings screen drawn";
    EXPECT_FALSE(marked());
    turn({key(SDLK_DOWN), key(SDLK_DOWN)});
    EXPECT_TRUE(marked()) << "the mark on the third row";
    canvas.clear(255, 0, 0);
    turn({motion(5, 5)});
    EXPECT_EQ(canvas.rgb(500, 990), 0xFF0000u) << "a pointer off the rows changes nothing";
}

// The desktop's Escape still quits from the settings screen, waiting or not; a page's
// changes nothing there (the game is paused already).
TEST_F(MenuTurns, EscapeKeepsItsMeaning) {
    for (const bool page : {false, true}) {
        // Each pass needs a Game that has not been asked to quit and has the page's rule set
        // before its first turn. It borrows the fixture's canvas and media.
        Game fresh;
        fresh.renderer = canvas.renderer;
        fresh.media = &media;
        fresh.pause.escapePauses = page;
        useFakeClock(fresh);
        // keepForTest reads the state of play through this pointer, so it must follow the game
        // that is now being played.
        keptGame = &fresh;
        fresh.keeper.keepText = keepForTest;
        captureStdout([&] {
            push(key(SDLK_p));
            playTurn(fresh);
            // The first Enter opens the settings and the second leaves Move up waiting, so Escape
            // arrives at the moment when it could be mistaken for a new key.
            for (const SDL_Event& e : opened() + chosen()) {
                push(e);
                playTurn(fresh);
            }
            // Escape is both held on the scripted keyboard and queued as a press, so it is there
            // for code that looks at either. It is let go afterwards, so the next pass starts with
            // it up.
            script.hold(SDL_SCANCODE_ESCAPE, true);
            push(key(SDLK_ESCAPE));
            playTurn(fresh);
            script.hold(SDL_SCANCODE_ESCAPE, false);
        });
        EXPECT_EQ(fresh.quitRequested, !page) << (page ? "page" : "desktop");
        EXPECT_EQ(fresh.pause.play, PlayState::paused);
        EXPECT_EQ(keyName(fresh.settings, Action::moveUp), "W") << "Escape is bound to nothing";
        // The fresh game ends with this pass, so the pointer goes back to the fixture's own, which
        // lives on.
        keptGame = &game;
    }
}

}  // namespace
