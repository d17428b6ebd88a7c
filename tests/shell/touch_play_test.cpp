// The browser page's touch controls played through the real input path: the seam
// bound to SDL (headless, so no mouse moves and no key is down), the controls
// written into it as the page reports them, and whole frames played.
#include "shell/frame.h"
#include "shell/screen.h"
#include "support/events.h"
#include "support/harness.h"
#include "input/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TouchPlay : testing::Test {
    Canvas canvas;
    MediaSet media = makeTestMedia(canvas.renderer);
    World world;
    ScriptedInput restoreOnExit;  // the seam goes back to scripted for the next test
    std::vector<std::string> lines;  // the velocity lines of every frame played

    void SetUp() override { bindInputToSdl(); }
    void TearDown() override { freeTestMedia(media); }

    void frames(int n) {
        std::string out = captureStdout([&] {
            for (int i = 0; i < n; ++i) {
                playFrame(canvas.renderer, world, media, 1.0 / 60.0);
                SDL_RenderPresent(canvas.renderer);
            }
        });
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
};

}  // namespace

TEST_F(TouchPlay, TheMoveStickHeldRightClimbsToTheCappedSpeedAsDDoesAndLetsGoWhenLifted) {
    input.touch.move = {true, 60, 0};
    frames(20);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front(), "0.0494");  // 1/60 s a frame, less friction, as with D
    EXPECT_EQ(lines.back(), "0.3994");
    EXPECT_NEAR(world.player.y, 400.0f, 0.01f) << "no push up or down, only the idle drift";

    input.touch.move.held = false;
    frames(5);
    EXPECT_EQ(lines.back(), "0.3964") << "nothing pushes after the lift: friction alone";
}

TEST_F(TouchPlay, TheAimStickHeldUpFiresStraightUpWhileTheMoveStickMovesTheFrog) {
    input.touch.move = {true, -60, 0};
    input.touch.aim = {true, 0, -60};
    frames(30);
    ASSERT_GT(world.bullets.count(), 1u) << "held, it fires again after each cooldown";
    for (std::size_t i = 0; i < world.bullets.count(); ++i) {
        // The pointer is placed before the frog's move, so a moving frog shoots a
        // pixel or so off the vertical, as with a pad.
        EXPECT_NEAR(world.bullets[i].vx, 0.0f, 0.01f) << "bullet " << i;
        EXPECT_EQ(world.bullets[i].vy, 1.0f) << "bullet " << i << " steps up";
    }
    EXPECT_LT(world.player.x, 390.0f) << "moving left all the while";
    EXPECT_NEAR(input.pointerX, world.player.x + 25.0f, 1.0f);
    EXPECT_NEAR(input.pointerY, world.player.y + 25.0f - 150.0f, 1.0f);

    input.touch.aim.held = false;
    frames(1);
    const std::size_t fired = world.bullets.count();
    frames(30);
    EXPECT_EQ(world.bullets.count(), fired) << "no bullet after the aim stick is let go";
}

TEST_F(TouchPlay, ADashTappedBetweenTwoFramesDashesInTheNextAndRallyPlacesThePoint) {
    frames(30);  // a run starts with the dash locked for 0.3 s
    const float before = world.player.x;
    holdTouchButtons(input.touch, true, false);
    holdTouchButtons(input.touch, false, false);  // lifted before the frame
    frames(1);
    EXPECT_GT(std::fabs(world.player.x - before), 99.0f) << "the tap is seen by player control";
    const float dashed = world.player.x;
    frames(30);
    EXPECT_LT(std::fabs(world.player.x - dashed), 1.0f) << "one tap, one dash";

    ASSERT_NE(world.rallyPoint.x, world.player.x);
    const float corner = world.player.x;
    holdTouchButtons(input.touch, false, true);
    frames(1);
    EXPECT_EQ(world.rallyPoint.x, corner) << "Rally puts the point at the frog's corner";
}

// The page draws its buttons from touchButtons, labels and keys as they stand there
// (./package web writes them into touch.js): each must do in the game what its label
// says, whichever key or held control the table gives it. A button that acts once is
// tapped as the page taps Pause and Mute (touchPress); the page takes Full screen's
// F11 for its own full screen, and this is what the game makes of that key.
TEST(TouchButtons, EachDoesInTheGameWhatItsLabelSays) {
    struct Effect {
        const char* label;
        PlayState play;        // after the press, from playing
        bool muted;
        bool fullScreen;
        SDL_Scancode heldKey;  // the key a held button holds, as the pad's button would
    };
    const Effect effects[] = {
        {"Pause", PlayState::pausing, false, false, SDL_SCANCODE_UNKNOWN},
        {"Mute", PlayState::playing, true, false, SDL_SCANCODE_UNKNOWN},
        {"Full screen", PlayState::playing, false, true, SDL_SCANCODE_UNKNOWN},
        {"Rally", PlayState::playing, false, false, SDL_SCANCODE_LSHIFT},
        {"Dash", PlayState::playing, false, false, SDL_SCANCODE_SPACE},
    };
    ASSERT_EQ(std::size(effects), touchButtons.size());
    for (const Effect& effect : effects) {
        const auto button = std::find_if(touchButtons.begin(), touchButtons.end(),
            [&](const TouchButton& b) { return std::string(b.label) == effect.label; });
        ASSERT_NE(button, touchButtons.end()) << "no button " << effect.label;
        ScriptedInput restoreOnExit;
        Screen screen;
        screen.window = SDL_CreateWindow("Pondrith 2", 0, 0, 1000, 1000, SDL_WINDOW_SHOWN);
        ASSERT_NE(screen.window, nullptr) << SDL_GetError();
        attachWindow(screen, screen.window, SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_SOFTWARE));
        PauseState pause;
        bool quit = false;
        if (button->hold == TouchHold::none) {
            SDL_Event tap{};
            ASSERT_TRUE(touchPress(static_cast<int>(button - touchButtons.begin()), tap)) << effect.label;
            handleEvent(tap, quit, screen, pause);
        }
        TouchControls controls;
        holdTouchButtons(controls, button->hold == TouchHold::dash, button->hold == TouchHold::rally);
        const PadInput held = readTouchControls(controls);
        EXPECT_EQ(pause.play, effect.play) << effect.label;
        EXPECT_EQ(pause.muted, effect.muted) << effect.label;
        EXPECT_EQ(screen.fullScreen, effect.fullScreen) << effect.label;
        for (int key = 0; key < SDL_NUM_SCANCODES; ++key) {
            EXPECT_EQ(held.keys[key] != 0, key == effect.heldKey && key != SDL_SCANCODE_UNKNOWN)
                << effect.label << " holds " << SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
        }
        if (pause.muted) hearMuted(false);
        SDL_DestroyRenderer(screen.renderer);
        SDL_DestroyWindow(screen.window);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}
