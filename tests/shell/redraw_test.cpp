// The drawing made again in the middle of a run, as after a page's lost WebGL context
// came back: the run plays on as if nothing had happened, drawn with the new pictures.
#include "shell/redraw.h"

#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::uint64_t fakeNow = 0;
Uint64 SDLCALL readFakeCounter() { return fakeNow += 100; }
Uint64 SDLCALL readFakeFrequency() { return 6000; }

// The game's window (dummy video: SDL's software renderer on the window's surface) with
// the real media loaded for it, as start-up loads them.
struct WindowedGame {
    Game game;
    MediaSet media;

    WindowedGame() {
        SDL_Window* window =
            SDL_CreateWindow("Pondrith 2", 0, 0, fieldSize, fieldSize, SDL_WINDOW_SHOWN);
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
        attachWindow(game.screen, window, renderer);
        game.renderer = renderer;
        inAssets([&] {
            media.font = openFont();
            loadPicturesAndSounds(media, renderer);
        });
        game.media = &media;
        game.world.poolTexture = media.texPool1;
        game.readCounter = readFakeCounter;
        game.readFrequency = readFakeFrequency;
        game.lastCounter = fakeNow = 1'000'000;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever the window's opening said
    }
    ~WindowedGame() {
        freeTestMedia(media);
        SDL_DestroyRenderer(game.renderer);
        SDL_DestroyWindow(game.screen.window);
        releaseLists(game.world);
    }

    // The game opens its files by bare name.
    template <class F>
    static void inAssets(F&& f) {
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(PONDRITH_ASSETS_DIR);
        f();
        std::filesystem::current_path(before);
    }

    bool usesOnlyItsOwnPictures() const {
        auto own = [&](SDL_Texture* t) {
            for (const PictureFile& p : pictureFiles) {
                if (media.*p.member == t) return true;
            }
            return false;
        };
        bool ok = own(game.world.poolTexture);
        for (std::size_t i = 0; i < game.world.spawnlings.count(); ++i) {
            ok = ok && own(game.world.spawnlings[i].texture);
        }
        return ok;
    }
};

TEST(RemakeDrawing, TheRunPlaysOnAsIfTheDrawingHadNeverGone) {
    const int frames = 1500;
    ScriptedInput script;
    struct Played {
        std::string output;
        std::vector<std::uint32_t> lastFrame;
    };
    auto play = [&](bool remake) {
        WindowedGame windowed;
        Game& game = windowed.game;
        std::srand(31u);
        Played played;
        bool remade = false;
        played.output = captureStdout([&] {
            for (int f = 0; f < frames; ++f) {
                // Once a spawnling walks, so that its picture must follow too.
                if (remake && !remade && game.world.spawnlings.count() > 0) {
                    remade = true;
                    const SDL_Texture* oldBack = windowed.media.texBack;
                    bool made = false;
                    WindowedGame::inAssets([&] { made = remakeDrawing(game, windowed.media); });
                    ASSERT_TRUE(made);
                    EXPECT_NE(windowed.media.texBack, oldBack);
                    EXPECT_EQ(game.screen.renderer, game.renderer);
                }
                scriptRoamingFrame(script, f);
                playTurn(game);
            }
        });
        EXPECT_EQ(remade, remake);
        EXPECT_TRUE(windowed.usesOnlyItsOwnPictures()) << (remake ? "remade" : "never remade");
        played.lastFrame = windowPixels(game.screen.window, game.renderer);
        return played;
    };
    const Played remade = play(true);
    const Played straight = play(false);
    EXPECT_EQ(remade.output, straight.output) << "the same velocity lines, frame for frame";
    EXPECT_TRUE(remade.lastFrame == straight.lastFrame) << "the same last frame, pixel for pixel";
}

}  // namespace
