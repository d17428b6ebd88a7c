// Pondrith 2: start-up, then frames back to back until the window closes or Escape
// (or a gamepad's Back) is held; while paused, it sleeps until something happens.
#include "shell/loop.h"
#include "shell/turns.h"
#include "shell/screen.h"
#include "shell/settings_use.h"
#include "shell/sound_start.h"
#include "shell/streams.h"
#include "media/media.h"
#include "input/controllers.h"
#include "input/input.h"
#include "world/world.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

namespace {

// SDL quietly falls back to a driver that shows nothing when there is no display;
// a game nobody can see must not spin at full speed, unless someone asked for it.
bool showsNothingUnasked() {
    if (SDL_GetCurrentVideoDriver() == nullptr || std::getenv("SDL_VIDEODRIVER") != nullptr) {
        return false;
    }
    return !driverShowsWindows();
}

int refuseToRun(const char* what) {
    const char* error = SDL_GetError();
    if (error != nullptr && error[0] != '\0') {
        std::fprintf(stderr, "pondrith2: %s: %s\n", what, error);
    } else {
        std::fprintf(stderr, "pondrith2: %s\n", what);
    }
    return 1;
}

}  // namespace

int main(int, char**) {
    fillClosedStandardStreams();
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    // Failures here are reported and start-up goes on regardless.
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) {
        std::cout << "SDL Init failed: " << SDL_GetError() << std::endl;
    }
    if (TTF_Init() < 0) {
        std::cout << "Font init failed" << SDL_GetError() << std::endl;
    }
    // The browser's front end opens the mixer after the first frame (shell/sound_start.h).
    const bool soundNow = !frontEndStartsSound();
    if (soundNow) openMixer();
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::cout << "Image init failed: " << SDL_GetError() << std::endl;
    }
    bindInputToSdl();

    // Everything the loop carries from turn to turn; static, like the media below.
    static Game game;
    // The whole pond, unless the screen is too small for it and nothing else scales it.
    Screen& screen = game.screen;
    screen = measureScreen(frontEndScalesWindow());
    const int side = openingSide(screen);
    SDL_Window* window = SDL_CreateWindow("Pondrith 2", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, side, side, SDL_WINDOW_SHOWN);
    if (window == nullptr) return refuseToRun("cannot open the game window");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);  // no vsync: frames never wait
    if (renderer == nullptr) return refuseToRun("cannot create a renderer for the window");
    if (showsNothingUnasked()) {
        std::fprintf(stderr,
                     "pondrith2: no display to show the game on (SDL could only start its "
                     "'%s' video driver); set DISPLAY, or SDL_VIDEODRIVER to run headless\n",
                     SDL_GetCurrentVideoDriver());
        return 1;
    }
    attachWindow(screen, window, renderer);

    // The player's settings, read once, by a game that has a window to play in; kept
    // again only when the player changes one (or, once the player has, when the best
    // score rises).
    {
        const StartingSettings starting = settingsFromKeptText(loadSettingsText());
        game.settings = starting.settings;
        game.keeper.holdUntilChanged = starting.faulty;
        game.keeper.keepText = saveSettingsText;
    }

    // Held for the whole process and never freed: static, so what it points to stays
    // reachable to the very end (a leak checker then sees no lost block).
    static MediaSet media;
    media.font = openFont();

    game.renderer = renderer;
    game.media = &media;
    // Taken before the media load, so the first frame's time includes the loading.
    game.lastCounter = SDL_GetPerformanceCounter();

    loadPictures(media, renderer);
    if (soundNow) loadSounds(media);
    game.world.poolTexture = media.texPool1;

    // The bindings, volumes, captions, mute and full screen, before the first sound
    // starts and the first frame is drawn.
    useSettings(game);
    if (soundNow) startAmbience(media);
    game.soundWaits = !soundNow;

    // Gamepads come last, so start-up and its diagnostics stay as they were without
    // them; controllers already plugged in arrive as events at the first drain.
    startControllers();

    // Desktop: until the window closes or Escape. Browser: the page runs the turns and
    // this never returns.
    runTurns(game);
    // The game ends mid-run: that run counts for the best score too.
    noteScore(game, game.world.score);
    keepBestScore(game);

    // Only the lists are handed back; media and libraries live until the process ends.
    releaseLists(game.world);
    return 0;
}
