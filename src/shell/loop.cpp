#include "shell/loop.h"

#include "hud/hud.h"
#include "input/input.h"
#include "shell/frame.h"
#include "shell/settings_use.h"

#include <SDL_mixer.h>

#include <algorithm>

namespace {

// Escape (or a pad's Back) held: the end of the game, or where it cannot end, a pause.
bool escapeHeld() { return keyHeld(SDL_SCANCODE_ESCAPE); }
void quitOnEscape(Game& game) {
    if (!game.pause.escapePauses && escapeHeld()) game.quitRequested = true;
}

void drawPauseScreenOf(Game& game) {
    drawPauseScreen(game.renderer, game.pause.still, game.media->font, game.settings, game.menu);
}

// One event of a turn. While paused the pause screen's menu sees it first; what the
// menu leaves goes to the rules every turn follows.
void handleTurnEvent(Game& game, const SDL_Event& event) {
    if (game.pause.play == PlayState::paused) {
        // The menu changes a copy; a change is put to work and kept at once, in this
        // paused turn.
        Settings edited = game.settings;
        const MenuAnswer answer = menuEvent(game.menu, edited, event);
        if (answer.changed) changeSettings(game, edited);
        if (answer.redraw) game.pause.redraw = true;
        if (answer.handled) return;
    }
    handleEvent(event, game.quitRequested, game.screen, game.pause);
}

void drainTurnEvents(Game& game) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleTurnEvent(game, event);
}

void pausedTurn(Game& game) {
    PauseState& pause = game.pause;
    if (pause.redraw) {
        drawPauseScreenOf(game);
        SDL_RenderPresent(game.renderer);
        pause.redraw = false;
    }
    // No frame pumps the input seam while paused; Escape and a pad's Back still quit
    // (where they quit at all).
    pumpInput(game.world.player);
    quitOnEscape(game);
}

}  // namespace

void playTurn(Game& game) {
    PauseState& pause = game.pause;
    drainTurnEvents(game);
    noticeToggles(game);
    if (pause.escapePauses && escapeHeld()) obey(pause, PauseCommand::pause);
    if (pause.play == PlayState::paused) {
        pausedTurn(game);
        return;
    }
    if (pause.resumed) {
        pause.resumed = false;
        game.lastCounter = game.readCounter();  // the pause is no part of any frame
        SDL_DestroyTexture(pause.still);
        pause.still = nullptr;
        closeMenu(game.menu);  // the next pause begins at the paused picture
        Mix_Resume(-1);
    }

    const std::uint64_t now = game.readCounter();
    const std::uint64_t frequency = game.readFrequency();
    if (secondsBetween(game.lastCounter, now, frequency) < shortestFrameSeconds) return;

    allowForFrame(game.screen);
    const double frameSeconds = clockStep(game.lastCounter, now, frequency);
    const int lostScore = playFrame(game.renderer, game.world, *game.media, frameSeconds);
    if (lostScore != noRunLost) noteScore(game, lostScore);
    if (game.watchFrame != nullptr) game.watchFrame(game);
    if (pause.play == PlayState::pausing) {
        pause.play = PlayState::paused;
        // The game may end while paused (a page's tab closed): the run so far counts.
        noteScore(game, game.world.score);
        keepBestScore(game);
        Mix_Pause(-1);
        pause.still = takeStill(game.renderer);
        drawPauseScreenOf(game);
    }
    SDL_RenderPresent(game.renderer);
    quitOnEscape(game);
}

bool turnTakesForFullScreen(const Game& game, const SDL_Event& event) {
    if (pressedKey(event) != SDLK_F11) return false;
    if (game.pause.play != PlayState::paused) return true;
    // The menu's answer, found on copies: nothing of the game's changes.
    Menu menu = game.menu;
    Settings settings = game.settings;
    return !menuEvent(menu, settings, event).handled;
}

bool turnDue(const Game& game) {
    if (game.pause.play != PlayState::playing) return true;
    return secondsBetween(game.lastCounter, game.readCounter(), game.readFrequency()) >=
           shortestFrameSeconds;
}

void waitForFrame(Game& game) {
    bool slept = false;
    while (!game.quitRequested && game.pause.play == PlayState::playing) {
        const std::uint64_t now = game.readCounter();
        const double left =
            shortestFrameSeconds - secondsBetween(game.lastCounter, now, game.readFrequency());
        if (left <= 0) break;
        // One sleep a wait, asked to end twice as early as sleeps have lately woken late
        // on average, so that most end before the frame is due; the rest, or a wait too
        // short to sleep in, on the clock.
        const double margin = 2 * game.sleepLate;
        if (slept || left <= margin) continue;
        const double asked = left - margin;
        game.sleepFor(asked);
        slept = true;
        const double late = secondsBetween(now, game.readCounter(), game.readFrequency()) - asked;
        // A running mean of the last dozen or so wakes, so one sleep the system kept
        // long (a busy machine) moves it a little.
        game.sleepLate = std::clamp(game.sleepLate + (late - game.sleepLate) / 16,
                                    leastSleepLateSeconds, mostSleepLateSeconds);
    }
    // A wait with no sleep in it lowers the mean a little, so that a machine whose
    // frames left no room to sleep for a while sleeps again once they do.
    if (!slept) game.sleepLate += (leastSleepLateSeconds - game.sleepLate) / 16;
}

void waitWhilePaused(Game& game) {
    if (game.pause.play != PlayState::paused || game.quitRequested) return;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, pausedWaitMs) != 0) {
        handleTurnEvent(game, event);
        noticeToggles(game);
    }
}
