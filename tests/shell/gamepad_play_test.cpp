// A gamepad played through the real SDL path: SDL's virtual joystick stands in for
// a controller, the game's own controller start-up, event drain, input pump and
// frames run in this process (a virtual joystick exists only in the process that
// attaches it), and the frog answers as it does to the keyboard and mouse. Every
// frame is a turn of the game's own loop (playTurn) on a stand-in clock.
#include "shell/frame.h"
#include "shell/loop.h"
#include "support/harness.h"
#include "support/stand_in_clock.h"
#include "input/controllers.h"
#include "input/input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct GamepadPlay : testing::Test {
    Canvas canvas;
    MediaSet media = makeTestMedia(canvas.renderer);
    Game game;  // no window of its own: the canvas stands in for it
    World& world = game.world;
    const bool& quitRequested = game.quitRequested;
    ScriptedInput restoreOnExit;  // the seam goes back to scripted for the next test
    int deviceIndex = -1;
    SDL_Joystick* stick = nullptr;  // our own hold on the virtual joystick, to move it
    SDL_JoystickID instance = -1;
    std::vector<std::string> lines;  // the velocity lines of every frame played

    void SetUp() override {
        SKIP_UNDER_NODE("SDL's joysticks in the browser build need the page's Gamepad API");
        // A headless run has no window with the focus, and SDL drops controller
        // input meant for a window in the background unless told otherwise.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        bindInputToSdl();
        game.renderer = canvas.renderer;
        game.media = &media;
        world.poolTexture = media.texPool1;
        useFakeClock(game);
        // Whatever earlier tests left in the queue.
        drainEvents(game.quitRequested, game.screen, game.pause);
    }

    void TearDown() override {
        if (IsSkipped()) {  // nothing was started: quitting would undo another's start
            freeTestMedia(media);
            return;
        }
        unplug();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_DestroyTexture(game.pause.still);
        hearMuted(false);
        freeTestMedia(media);
    }

    void plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
        instance = SDL_JoystickInstanceID(stick);
        // Triggers at rest sit at the bottom of a virtual axis.
        axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    }

    void unplug() {
        if (stick == nullptr) return;
        SDL_JoystickClose(stick);
        stick = nullptr;
        SDL_JoystickDetachVirtual(deviceIndex);
    }

    void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(stick, a, value); }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0);
    }

    // n turns of the game's own loop, fewer if one asks to quit; a paused turn
    // prints no line.
    void turns(int n) {
        std::string out = captureStdout([&] {
            for (int i = 0; i < n && !game.quitRequested; ++i) playTurn(game);
        });
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }

    bool gameHasItOpen() const { return SDL_GameControllerFromInstanceID(instance) != nullptr; }
};

const SDL_Scancode everyPadKey[] = {SDL_SCANCODE_W,     SDL_SCANCODE_A,      SDL_SCANCODE_S,
                                    SDL_SCANCODE_D,     SDL_SCANCODE_SPACE,  SDL_SCANCODE_LSHIFT,
                                    SDL_SCANCODE_ESCAPE};

}  // namespace

TEST_F(GamepadPlay, APadPluggedInBeforeStartUpMovesTheFrogUpToTheCappedSpeed) {
    plugIn();
    startControllers();
    axis(SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
    turns(20);
    ASSERT_TRUE(gameHasItOpen()) << "the pad present at start-up is opened at the first drain";
    ASSERT_EQ(lines.size(), 20u);
    // 1/60 s a frame adds 0.05 a frame; the cap holds 0.4 and friction then takes
    // 0.0006, as with D held on the keyboard.
    EXPECT_EQ(lines.front(), "0.0494");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_GE(std::stod(lines[i]), std::stod(lines[i - 1])) << "line " << i;
    }
    EXPECT_EQ(lines.back(), "0.3994");
    EXPECT_EQ(lines[lines.size() - 5], "0.3994");
    // Each frame moved the frog by its velocity before friction.
    double moved = 0;
    for (const std::string& line : lines) moved += std::stod(line) + 0.0006;
    EXPECT_NEAR(world.player.x, 400.0 + moved, 1e-3);
    EXPECT_NEAR(world.player.y, 400.0f, 0.01f) << "no push up or down, only the idle drift";
}

TEST_F(GamepadPlay, TheRightTriggerFiresWhereTheRightStickAimsAndAtRestFiresNothing) {
    plugIn();
    startControllers();
    turns(30);
    EXPECT_EQ(world.bullets.count(), 0u) << "triggers at rest read as released";

    // Aim left, well away from the mouse, and pull.
    axis(SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MIN);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    turns(30);
    ASSERT_GT(world.bullets.count(), 1u) << "the trigger held fires again after each cooldown";
    EXPECT_EQ(input.pointerX, 425 - 150);
    EXPECT_EQ(input.pointerY, 425);
    for (std::size_t i = 0; i < world.bullets.count(); ++i) {
        EXPECT_EQ(world.bullets[i].vx, 1.0f) << "bullet " << i << " steps left";
        EXPECT_EQ(world.bullets[i].vy, 0.0f) << "bullet " << i;
    }
    EXPECT_GT(world.player.angle, 89.0f);  // the frog turns to face the stick (90 is left)
    EXPECT_LT(world.player.angle, 91.0f);

    // Let go: the stick at rest leaves the pointer where it was; no more shots.
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    turns(1);
    const std::size_t fired = world.bullets.count();
    turns(30);
    EXPECT_EQ(input.pointerX, 425 - 150);
    EXPECT_EQ(world.bullets.count(), fired) << "no bullet after the trigger is let go";
}

TEST_F(GamepadPlay, BackEndsTheLoopAfterItsFrameLikeEscape) {
    plugIn();
    startControllers();
    turns(3);
    ASSERT_FALSE(quitRequested);
    button(SDL_CONTROLLER_BUTTON_BACK, true);
    turns(10);
    EXPECT_TRUE(quitRequested);
    EXPECT_EQ(lines.size(), 4u) << "the frame that sees Back is played and then the loop ends";
}

TEST_F(GamepadPlay, APadPulledOutMidPlayLeavesNothingHeldAndOnePluggedInLaterPlays) {
    startControllers();
    turns(2);
    plugIn();  // during play
    axis(SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MAX);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    button(SDL_CONTROLLER_BUTTON_A, true);
    turns(20);
    ASSERT_TRUE(gameHasItOpen());
    EXPECT_TRUE(keyHeld(SDL_SCANCODE_D));
    EXPECT_TRUE(keyHeld(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(keyHeld(SDL_SCANCODE_LSHIFT));
    EXPECT_TRUE(input.buttons & SDL_BUTTON_LMASK);
    EXPECT_EQ(lines.back(), "0.3994");

    const SDL_JoystickID pulled = instance;
    unplug();
    turns(3);
    for (SDL_Scancode key : everyPadKey) {
        EXPECT_FALSE(keyHeld(key)) << SDL_GetScancodeName(key) << " stuck after the pad left";
    }
    EXPECT_FALSE(input.buttons & SDL_BUTTON_LMASK) << "the fire button stuck";
    EXPECT_EQ(SDL_GameControllerFromInstanceID(pulled), nullptr) << "the game let go of it";
    EXPECT_LT(std::stod(lines.back()), 0.3994) << "friction slows the frog once nothing pushes";
    const float restX = world.rallyPoint.x;
    turns(5);
    EXPECT_EQ(world.rallyPoint.x, restX) << "the rally point no longer follows the frog";
    EXPECT_GT(world.player.x, restX) << "while the frog still glides on";

    plugIn();
    axis(SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN);
    turns(3);
    EXPECT_TRUE(gameHasItOpen());
    EXPECT_TRUE(keyHeld(SDL_SCANCODE_A));
}

TEST_F(GamepadPlay, StartPausesAndPlaysOnYMutesAndBackStillQuitsWhilePaused) {
    plugIn();
    startControllers();
    const std::vector<std::string>& printed = lines;
    auto press = [&](SDL_GameControllerButton b) {
        button(b, true);
        turns(1);
        button(b, false);
    };

    turns(5);
    ASSERT_TRUE(gameHasItOpen());
    ASSERT_EQ(printed.size(), 5u);
    press(SDL_CONTROLLER_BUTTON_START);  // seen at the next pump: this frame still plays
    turns(1);
    EXPECT_EQ(game.pause.play, PlayState::paused);
    const std::size_t pausedAt = printed.size();
    EXPECT_LE(pausedAt, 7u);
    turns(20);
    EXPECT_EQ(printed.size(), pausedAt) << "no frame while paused";

    press(SDL_CONTROLLER_BUTTON_Y);
    turns(1);
    EXPECT_TRUE(game.pause.muted) << "Y mutes, paused or not";
    EXPECT_EQ(heardVolume(), 0);
    press(SDL_CONTROLLER_BUTTON_Y);
    turns(1);
    EXPECT_FALSE(game.pause.muted);
    EXPECT_EQ(heardVolume(), MIX_MAX_VOLUME);
    EXPECT_EQ(printed.size(), pausedAt);

    press(SDL_CONTROLLER_BUTTON_START);
    turns(10);
    EXPECT_EQ(game.pause.play, PlayState::playing);
    EXPECT_GE(printed.size(), pausedAt + 10) << "Start again plays on";

    press(SDL_CONTROLLER_BUTTON_START);
    turns(2);
    ASSERT_EQ(game.pause.play, PlayState::paused);
    button(SDL_CONTROLLER_BUTTON_BACK, true);
    turns(3);
    EXPECT_TRUE(game.quitRequested) << "Back held quits while paused";
}
