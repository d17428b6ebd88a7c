#include "shell/pause.h"

#include "input/controllers.h"
#include "input/input.h"

#include <SDL_mixer.h>

#include <vector>

namespace {

PauseCommand commandOfKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_p:
        case SDLK_PAUSE: return PauseCommand::pauseOrResume;
        case SDLK_m: return PauseCommand::mute;
        default: return PauseCommand::none;
    }
}

}  // namespace

PauseCommand pauseCommandOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            return event.key.repeat != 0 ? PauseCommand::none : commandOfKey(event.key.keysym.sym);
        case SDL_CONTROLLERBUTTONDOWN: return commandOfKey(padKeyPress(event));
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
                state.redraw = false;
            }
            break;
        case PauseCommand::pause:
            if (state.play == PlayState::playing) state.play = PlayState::pausing;
            break;
        case PauseCommand::mute: state.muted = !state.muted; break;
        case PauseCommand::redraw:
            if (state.play == PlayState::paused) state.redraw = true;
            break;
    }
}

void hearMuted(bool muted) {
    const int volume = muted ? 0 : MIX_MAX_VOLUME;
#if SDL_MIXER_MAJOR_VERSION > 2 || (SDL_MIXER_MAJOR_VERSION == 2 && SDL_MIXER_MINOR_VERSION >= 6)
    Mix_MasterVolume(volume);
#else
    // An older mixer has no master volume; every channel's own volume does the same
    // here, since the game leaves them all at the full volume otherwise.
    Mix_Volume(-1, volume);
#endif
}

int heardVolume() {
#if SDL_MIXER_MAJOR_VERSION > 2 || (SDL_MIXER_MAJOR_VERSION == 2 && SDL_MIXER_MINOR_VERSION >= 6)
    return Mix_MasterVolume(-1);
#else
    return Mix_Volume(0, -1);
#endif
}

SDL_Texture* takeStill(SDL_Renderer* renderer) {
    // Where the field lies in the window's pixels: the whole 1000 x 1000 where the
    // window shows it pixel for pixel, else the square it is scaled into.
    int logicalWidth = 0, logicalHeight = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    FieldView view = {0, 0, fieldSize};
    if (logicalWidth != 0) {
        int width = 0, height = 0;
        if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return nullptr;
        view = fieldViewIn(width, height);
    }
    if (view.side <= 0) return nullptr;

    // Opaque black wherever the renderer has no pixel to give (outside a small window).
    const int side = view.side;
    std::vector<Uint32> pixels(static_cast<std::size_t>(side) * side, 0xFF000000u);
    const SDL_Rect field = {view.x, view.y, side, side};
    if (SDL_RenderReadPixels(renderer, &field, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             side * 4) != 0) {
        return nullptr;
    }
    SDL_Texture* still = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, side, side);
    if (still == nullptr) return nullptr;
    SDL_SetTextureBlendMode(still, SDL_BLENDMODE_NONE);  // read-back alpha means nothing
    SDL_UpdateTexture(still, nullptr, pixels.data(), side * 4);
    return still;
}
