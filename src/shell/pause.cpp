/*
 * Reads pause commands out of SDL events and applies them to the pause state. pauseCommandOf looks
 * only at the event and escapePauses, so it may ask for something pointless; obey knows the state
 * and drops what does not apply. obey never sets PlayState::paused: it goes no further than
 * pausing, and the turn that plays the last frame has to finish the step.
 */
#include "shell/pause.h"

#include "input/controllers.h"
#include "input/input.h"


namespace {

// The cases are the design's keys, not the player's: a pause bound elsewhere has already become
// SDLK_p.
PauseCommand commandOfKey(SDL_Keycode key, bool escapePauses) {
    switch (key) {
        case SDLK_p: return PauseCommand::pauseOrResume;  // the Pause key too: pressedKey
        case SDLK_m: return PauseCommand::mute;
        case SDLK_ESCAPE: return escapePauses ? PauseCommand::pause : PauseCommand::none;
        default: return PauseCommand::none;
    }
}

}  // namespace

PauseCommand pauseCommandOf(const SDL_Event& event, bool escapePauses) {
    switch (event.type) {
        // The player's keys and pad buttons, and the touch buttons, as the keys they
        // stand for.
        case SDL_KEYDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
        case touchPressEvent: return commandOfKey(pressedKey(event), escapePauses);
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: return PauseCommand::pause;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: return PauseCommand::redraw;
                default: return PauseCommand::none;
            }
        default: return PauseCommand::none;
    }
}

void obey(PauseState& state, PauseCommand command) {
    switch (command) {
        case PauseCommand::none: break;
        case PauseCommand::pauseOrResume:
            if (state.play == PlayState::playing) {
                state.play = PlayState::pausing;
            } else if (state.play == PlayState::pausing) {
                state.play = PlayState::playing;  // never stopped: nothing to resume
            } else {
                state.play = PlayState::playing;
                state.resumed = true;
                // A request left standing here would still be set at the next pause.
                state.redraw = false;
            }
            break;
        case PauseCommand::pause:
            // Minimising can bring a focus loss as well; the second command finds pausing and
            // changes nothing, where a toggle would undo the first.
            if (state.play == PlayState::playing) state.play = PlayState::pausing;
            break;
        case PauseCommand::mute: state.muted = !state.muted; break;
        case PauseCommand::redraw:
            if (state.play == PlayState::paused) state.redraw = true;
            break;
    }
}
