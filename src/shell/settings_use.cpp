/*
 * Carries the player's settings into the running game and brings changes made in play back to the
 * store. useSettings pushes game.settings out to input, sound, captions and window, then records
 * mute and full screen in game.keeper; noticeToggles compares against that record, so useSettings
 * has to run first. Writes to the store go through keep, which saves the whole settings text, best
 * score included.
 */
#include "shell/settings_use.h"

#include "media/media.h"


namespace {

// The design's key each held action stands for.
SDL_Scancode designKeyOf(Action action) {
    // SDL_SCANCODE_UNKNOWN also tells both map builders that an action is not a held one; fire
    // lands there too and is handled apart.
    switch (action) {
        case Action::moveUp: return SDL_SCANCODE_W;
        case Action::moveLeft: return SDL_SCANCODE_A;
        case Action::moveDown: return SDL_SCANCODE_S;
        case Action::moveRight: return SDL_SCANCODE_D;
        case Action::dash: return SDL_SCANCODE_SPACE;
        case Action::rally: return SDL_SCANCODE_LSHIFT;
        default: return SDL_SCANCODE_UNKNOWN;
    }
}

// The key a pressed action stands for.
SDL_Keycode pressedKeyFor(Action action) {
    switch (action) {
        case Action::pause: return SDLK_p;
        case Action::mute: return SDLK_m;
        case Action::fullScreen: return SDLK_F11;
        default: return SDLK_UNKNOWN;
    }
}

// An index into PadMap's arrays. Buttons are cast straight to SDL's numbers, so PadControl must
// keep those values; anything out of range gives -1, which padMapFor skips before indexing.
int controlIndex(PadControl control) {
    switch (control) {
        case PadControl::none: return -1;
        case PadControl::leftTrigger: return padLeftTrigger;
        case PadControl::rightTrigger: return padRightTrigger;
        default: {
            const int button = static_cast<int>(control);
            return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX ? button : -1;
        }
    }
}

// The store says why, once, when it cannot keep them.
bool keep(Game& game) {
    SettingsKeeper& keeper = game.keeper;
    if (keeper.keepText == nullptr) return false;
    // Lifted before the write, so even a failed one ends the hold. keepBestScore never gets here
    // while it is set; only a change by the player does.
    keeper.holdUntilChanged = false;
    // On failure bestUnkept stays as it was, so a noted best is tried again at the next
    // keepBestScore.
    if (!keeper.keepText(writeSettings(game.settings))) return false;
    keeper.bestUnkept = false;
    return true;
}

void useCaptions(MediaSet& media, CaptionSize size) {
    media.largeCaptions = size == CaptionSize::large;
    if (media.largeCaptions && media.largeFont == nullptr) media.largeFont = openFont(largeCaptionPoints);
}

}  // namespace

KeyMap keyMapFor(const Settings& settings) {
    KeyMap map = designKeyMap();
    for (Action action : allActions) {
        const SDL_Scancode designKey = designKeyOf(action);
        if (designKey == SDL_SCANCODE_UNKNOWN) continue;
        // A mouse button (only fire may have one) or nothing bound: the entry reads
        // SDL_SCANCODE_UNKNOWN, which no key ever holds.
        const KeyBinding& binding = keyOf(settings, action);
        // Indexed by the design's key, holding the player's: moveUp bound to the up arrow puts
        // SDL_SCANCODE_UP at SDL_SCANCODE_W.
        map.readInstead[designKey] = binding.mouseButton == noMouseButton ? binding.key : SDL_SCANCODE_UNKNOWN;
    }
    const KeyBinding& fire = keyOf(settings, Action::fire);
    map.fireButton = fire.mouseButton;
    map.fireKey = fire.mouseButton == noMouseButton ? fire.key : SDL_SCANCODE_UNKNOWN;
    map.pauseKey = keyOf(settings, Action::pause).key;
    map.muteKey = keyOf(settings, Action::mute).key;
    map.fullScreenKey = keyOf(settings, Action::fullScreen).key;
    return map;
}

PadMap padMapFor(const Settings& settings) {
    PadMap map;
    map.holds.fill(SDL_SCANCODE_UNKNOWN);
    map.presses.fill(SDLK_UNKNOWN);
    for (Action action : allActions) {
        const PadBinding& binding = padOf(settings, action);
        for (PadControl control : {binding.first, binding.second}) {
            const int index = controlIndex(control);
            if (index < 0) continue;
            if (action == Action::fire) {
                map.fires[index] = true;
            } else if (designKeyOf(action) != SDL_SCANCODE_UNKNOWN) {
                // If two held actions share a control, the later in allActions wins; fires is a
                // separate array, so one control can both fire and hold.
                map.holds[index] = designKeyOf(action);
            } else {
                map.presses[index] = pressedKeyFor(action);
            }
        }
    }
    return map;
}

void useSettings(Game& game) {
    const Settings& s = game.settings;
    input.keyMap = keyMapFor(s);
    input.padMap = padMapFor(s);
    setVolumes(*game.media, s.effectsVolume, s.ambienceVolume);
    useCaptions(*game.media, s.captionSize);
    game.pause.muted = s.muted;
    hearMuted(s.muted);
    // toggleFullScreen flips whatever is there, so it is called only when the two differ.
    if (s.fullScreen != game.screen.fullScreen) toggleFullScreen(game.screen);
    // What the toggles are compared with from now on: as the game now is, so that a
    // full screen that could not be had (or a page's) is never written back unasked.
    game.keeper.muted = game.pause.muted;
    game.keeper.fullScreen = game.screen.fullScreen;
}

bool changeSettings(Game& game, const Settings& changed) {
    game.settings = changed;
    useSettings(game);
    // If full screen was refused, a wanted true becomes false here, before keep writes it.
    if (!game.screen.pageScales) game.settings.fullScreen = game.screen.fullScreen;
    return keep(game);
}

void noticeToggles(Game& game) {
    SettingsKeeper& keeper = game.keeper;
    bool changed = false;
    if (game.pause.muted != keeper.muted) {
        keeper.muted = game.settings.muted = game.pause.muted;
        changed = true;
    }
    if (!game.screen.pageScales && game.screen.fullScreen != keeper.fullScreen) {
        keeper.fullScreen = game.settings.fullScreen = game.screen.fullScreen;
        changed = true;
    }
    // The keeper's copies are already updated, so a failed write is not repeated every turn.
    if (changed) keep(game);
}

void noteScore(Game& game, int score) {
    if (score > game.settings.bestScore) {
        game.settings.bestScore = score;
        game.keeper.bestUnkept = true;
    }
}

void keepBestScore(Game& game) {
    // A best held back stays in game.settings and is written with the player's next change.
    if (game.keeper.bestUnkept && !game.keeper.holdUntilChanged) keep(game);
}
