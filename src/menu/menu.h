// The pause screen's two faces: the paused picture (the last frame dimmed, "Paused",
// how to play on, the best score, every control with its key and pad button, and the
// way into the settings), and the settings screen (every control rebound, the two
// volumes, the captions' size, back to the defaults). Worked by keys, mouse, pad and
// touch alike; it only ever runs while the game is paused, and no pass knows of it.
//
// Keys: Up/Down or W/S move between rows; Enter or Space chooses; Left/Right or A/D
// step a volume or the captions; Backspace goes back. Escape is left alone: it quits
// the desktop game and pauses a page, as everywhere else. Pad: the D-pad or the left
// stick moves, A chooses, B goes back. Mouse: a row under the pointer is highlighted,
// a click chooses it. A tap on a touch screen arrives as a click.
#pragma once

#include "settings/settings.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

// The rows of the settings screen, top to bottom: every action in allActions' order,
// then these.
enum class MenuRow {
    effectsVolume = actionCount,
    ambienceVolume,
    captionSize,
    defaults,
    back,
};
inline constexpr int menuRowCount = static_cast<int>(MenuRow::back) + 1;

struct Menu {
    bool open = false;     // the settings screen shows instead of the paused picture
    int row = 0;           // the highlighted row
    bool waiting = false;  // the highlighted control takes the next key or pad button
    std::string message;   // what the last choice did, under the list
    // Where the left stick leans, -1, 0 or 1 on each axis: a lean moves once, as a
    // D-pad press does, and the stick must come back before it moves again.
    int stickX = 0;
    int stickY = 0;
    // The triggers, pulled past triggerPull: a pull binds once while waiting.
    bool leftTriggerPulled = false;
    bool rightTriggerPulled = false;
};

// What one event did to the menu.
struct MenuAnswer {
    bool handled = false;  // the event was the menu's: nothing else is to act on it
    bool changed = false;  // a setting changed: keep the settings, apply them
    bool redraw = false;   // the screen shows something else now
};

// One event while paused. Events the menu does not use (quitting, the window, P and M
// on the settings screen when no control waits for a key, anything on the paused
// picture but the way into the settings) are left unhandled for the pause rules. On
// the paused picture the player's own keys and buttons for pause, mute and full
// screen are always the rules' (pause bound to Enter still plays on there).
MenuAnswer menuEvent(Menu& menu, Settings& settings, const SDL_Event& event);

// Close the settings screen, as when play goes on: the next pause starts at the
// paused picture.
void closeMenu(Menu& menu);

// What a row that is not a control does to the settings: a volume stepped by 10 %
// (step -1 or +1, held within 0 to 100 %, or with roundFromFull going round from
// 100 % to 0, as choosing the row does), the captions' size flipped, the defaults
// restored. False when nothing changed.
bool stepRow(Settings& settings, MenuRow row, int step, bool roundFromFull);

// The pause screen as it stands: the paused picture, or the settings screen.
void drawPauseScreen(SDL_Renderer* renderer, SDL_Texture* still, TTF_Font* font,
                     const Settings& settings, const Menu& menu);

// Where things are, in field pixels, for drawing and for the pointer alike.
SDL_Rect settingsButtonRect();     // on the paused picture
SDL_Rect menuRowRect(int row);     // on the settings screen
// Where a row's value begins; a click on a volume left of the value's half of the row
// steps it down, right of it up.
inline constexpr int menuValueX = 470;

// "Press P or Start to play on", with the pause's own bindings.
std::string resumeLine(const Settings& settings);
// A row's words: its name, and what it holds (a key, a volume, a size), and for a
// control its pad button.
std::string rowName(int row);
std::string rowValue(const Settings& settings, int row);
std::string rowPadValue(const Settings& settings, int row);
