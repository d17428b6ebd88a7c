// Pause and mute: what keys, a gamepad's buttons and the window ask of them. The
// sound itself is muted beside playSound (media.h); the still shown while paused is
// taken and drawn beside drawPaused (hud.h).
#pragma once

#include <SDL.h>

enum class PauseCommand {
    none,
    pauseOrResume,  // P, Pause, a pad's Start
    pause,          // the window lost the keyboard focus or was minimised
    mute,           // M, a pad's north button: mute or unmute
    redraw,         // the window was exposed or resized: show the paused picture again
};

// What an event asks. A key held down repeats its press; only the press itself
// counts. Regaining the focus asks nothing: the player presses P or Start to play on,
// so a stray click does not throw them back in. Where Escape pauses (escapePauses),
// its press pauses: a tap too short for any turn to see the key held still counts.
PauseCommand pauseCommandOf(const SDL_Event& event, bool escapePauses);

// Playing; pausing (asked for: the frame in hand is the last one of play, and is kept
// and shown dimmed instead of as it is); paused (no pass runs, no sound plays).
enum class PlayState { playing, pausing, paused };

struct PauseState {
    PlayState play = PlayState::playing;
    // Where the game cannot be quit (a page: closing its tab is how a player leaves),
    // Escape and a pad's Back pause it instead.
    bool escapePauses = false;
    bool muted = false;
    bool redraw = false;   // paused, and the window needs the paused picture again
    bool resumed = false;  // play goes on this turn: the clock starts again from now
    SDL_Texture* still = nullptr;  // the last frame of play, while paused
};

// The rules. P or Start pauses, and while paused plays on (and sets resumed); pressed
// twice before the frame in hand ends, it changes nothing. Losing the focus pauses
// and never resumes. Mute flips muted at any time. Redraw counts only while paused.
void obey(PauseState& state, PauseCommand command);
