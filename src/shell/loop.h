// The loop's turn: one frame of play, or while paused the paused picture shown again
// when the window needs it. A turn never waits, so whatever drives the turns (the
// desktop's loop, a browser's frame callback) decides how to idle while paused.
#pragma once

#include "media/media.h"
#include "platform/platform.h"
#include "menu/menu.h"
#include "settings/settings.h"
#include "shell/pause.h"
#include "shell/screen.h"
#include "world/world.h"

#include <SDL.h>

#include <cstdint>

// How late a sleep is taken to wake before the game has seen one, and the least and
// the most it is taken to be (the platform's sleep is finer than a frame, or none).
inline constexpr double firstSleepLateSeconds = 0.0001;
inline constexpr double leastSleepLateSeconds = 0.00002;
inline constexpr double mostSleepLateSeconds = 0.00025;

// How the settings are kept while the game runs (shell/settings_use.h).
struct SettingsKeeper {
    // The front end's store for the settings' text; null keeps nothing (a test's game).
    bool (*keepText)(const std::string& text) = nullptr;
    bool bestUnkept = false;  // the best score rose since the settings were last kept
    // Mute and full screen as the settings last had them, to see a press change them.
    bool muted = false;
    bool fullScreen = false;
    // The kept file had faults the player should mend (said at start-up): the game
    // does not replace it on its own (a new best score) until the player changes a
    // setting.
    bool holdUntilChanged = false;
};

// Everything that lives from one turn to the next.
struct Game {
    SDL_Renderer* renderer = nullptr;
    // The game's own media; the browser loads its pictures again after a lost context.
    MediaSet* media = nullptr;
    World world;
    Screen screen;
    std::uint64_t lastCounter = 0;  // the clock's last reading
    bool quitRequested = false;
    // Start-up left the mixer, the sounds and the ambience to the front end, which
    // starts them once the first frame is on the screen, a step a turn
    // (shell/sound_start.h); soundStepsDone counts the steps taken, soundLoading is
    // the sound a step is loading piece by piece.
    bool soundWaits = false;
    int soundStepsDone = 0;
    SoundInPieces soundLoading;
    PauseState pause;
    // The player's settings: read once at start-up, changed by the player.
    Settings settings = defaultSettings();
    SettingsKeeper keeper;
    // The settings screen on the pause screen, where the player changes them (menu.h).
    Menu menu;
    // The high-resolution counter and its frequency; a test may stand in for them.
    Uint64(SDLCALL* readCounter)(void) = SDL_GetPerformanceCounter;
    Uint64(SDLCALL* readFrequency)(void) = SDL_GetPerformanceFrequency;
    // How the desktop sleeps until the next frame is due; a test may stand in for it.
    void (*sleepFor)(double seconds) = sleepPrecisely;
    // How late its sleeps have lately woken, on average, in seconds (waitForFrame).
    double sleepLate = firstSleepLateSeconds;
    // Told of every frame played, just after it: the browser's test seam keeps what its
    // tests read (src/browser/test_seam.cpp). Nothing watches elsewhere.
    void (*watchFrame)(const Game&) = nullptr;
};

// One turn. Playing: drain the events; then, unless the last frame began less than
// shortestFrameSeconds ago (frame.h), fit the window to its frame, the clock step,
// playFrame, present, the Escape test (or, where Escape pauses, that test before the
// frame, which is then the last of play). A frame not yet due waits for a later turn.
// A pause asked for in the drain still plays that frame, the last of play, which is
// then kept, dimmed and presented as the paused picture; every sound is paused with
// it. Paused: drain the events, show the paused picture again if the window needs it,
// and the Escape (or Back) test; no pass runs. While paused the pause screen's menu
// sees every event first (menu.h), and what it changes is put to work and kept at
// once (changeSettings). On resuming the sounds go on where they were, and the clock
// reads the counter afresh first, so the pause is part of no frame and the first
// frame after it is as long as any other.
void playTurn(Game& game);

// Whether the turn that drains `event` will take it for the full-screen key: a press
// of the player's key (or pad button) for it, which while paused the pause screen's
// menu leaves to the rules (as handleTurnEvent gives it the menu first). Asked as the
// press comes in, before that turn, by a page that owns full screen: a browser grants
// full screen only while the page handles the press.
bool turnTakesForFullScreen(const Game& game, const SDL_Event& event);

// Whether a turn now would do its work: while playing, whether the next frame is due
// (shortestFrameSeconds since the last, on the game's clock); while paused, always.
bool turnDue(const Game& game);

// While playing (and not quitting), sleep until the next frame is due: most of the
// wait in the platform's fine sleep (sleepFor), asked to end twice as early as sleeps
// have lately woken late (sleepLate), the last moment on the clock. A frame ready early
// waits for its time, so a fast machine plays at the same pace as one just fast
// enough, and leaves the processor alone meanwhile. At once when the frame is due
// already, or paused.
void waitForFrame(Game& game);
// While paused (and not quitting), wait for the next event, up to pausedWaitMs, and
// handle it; at once otherwise. This is the wait that keeps a paused game off the
// processor; a turn itself never waits.
void waitWhilePaused(Game& game);
inline constexpr int pausedWaitMs = 250;
