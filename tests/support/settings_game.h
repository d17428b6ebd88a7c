// A game that plays whole turns (playTurn) on a test canvas, with the test media and
// the stand-in clock, for tests whose turns change the player's settings. A change
// puts the settings to work in the process-wide seam (the key and pad maps, mute):
// after each test they are the game's own again, and SDL's queue is empty.
#pragma once

#include "input/input.h"
#include "media/media.h"
#include "shell/loop.h"
#include "support/harness.h"
#include "support/stand_in_clock.h"

#include <SDL.h>
#include <gtest/gtest.h>

struct SettingsGame : testing::Test {
    Canvas canvas;
    MediaSet media = makeTestMedia(canvas.renderer);
    ScriptedInput script;
    Game game;

    SettingsGame() {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        game.renderer = canvas.renderer;
        game.media = &media;
        game.world.poolTexture = media.texPool1;
        useFakeClock(game);
    }
    ~SettingsGame() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input.keyMap = designKeyMap();
        input.padMap = designPadMap();
        hearMuted(false);
        freeTestMedia(media);
    }
};
