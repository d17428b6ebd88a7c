// The player's settings at work: the bindings translated in the input seam (a table),
// the pad's, the presses of pause, mute and full screen, the volumes on the chunks,
// large captions inside the field, and when the settings are kept (and when not).
#include "shell/settings_use.h"

#include "hud/hud.h"
#include "player/player.h"
#include "shell/frame.h"
#include "support/events.h"
#include "support/harness.h"
#include "support/settings_game.h"
#include "support/stand_in_clock.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <string>
#include <vector>

namespace {

// The seam's maps set from `settings` for one scope, and the design's again after.
struct MapsFrom {
    explicit MapsFrom(const Settings& settings) {
        input.keyMap = keyMapFor(settings);
        input.padMap = padMapFor(settings);
    }
    ~MapsFrom() {
        input.keyMap = designKeyMap();
        input.padMap = designPadMap();
    }
};

Settings withKey(Action action, SDL_Scancode key) {
    Settings s = defaultSettings();
    const Rebind what = rebind(s, action, {key, noMouseButton});
    EXPECT_NE(what.result, RebindResult::refused);
    return s;
}

// The design's keys the passes see held, as letters in the order W A S D, space
// (" "), Left Shift ("^"), Escape ("E").
std::string designKeysHeld() {
    std::string held;
    const std::pair<SDL_Scancode, char> keys[] = {
        {SDL_SCANCODE_W, 'W'},     {SDL_SCANCODE_A, 'A'},      {SDL_SCANCODE_S, 'S'},
        {SDL_SCANCODE_D, 'D'},     {SDL_SCANCODE_SPACE, ' '},  {SDL_SCANCODE_LSHIFT, '^'},
        {SDL_SCANCODE_ESCAPE, 'E'},
    };
    for (const auto& [key, letter] : keys) {
        if (keyHeld(key)) held += letter;
    }
    return held;
}

TEST(SettingsInTheSeam, ThePlayersKeysHoldTheDesignsKeys) {
    struct Case {
        const char* name;
        Settings settings;
        std::vector<SDL_Scancode> held;  // the player's keys, on the keyboard
        std::string seen;                // what the passes see
    };
    Settings ijkl = defaultSettings();
    rebind(ijkl, Action::moveUp, {SDL_SCANCODE_I, noMouseButton});
    rebind(ijkl, Action::moveLeft, {SDL_SCANCODE_J, noMouseButton});
    rebind(ijkl, Action::moveDown, {SDL_SCANCODE_K, noMouseButton});
    rebind(ijkl, Action::moveRight, {SDL_SCANCODE_L, noMouseButton});
    Settings swapped = defaultSettings();
    rebind(swapped, Action::dash, {SDL_SCANCODE_LSHIFT, noMouseButton});  // rally takes Space
    const Case cases[] = {
        {"defaults: each key itself", defaultSettings(), {SDL_SCANCODE_D}, "D"},
        {"defaults: every design key", defaultSettings(),
         {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_SPACE,
          SDL_SCANCODE_LSHIFT, SDL_SCANCODE_ESCAPE},
         "WASD ^E"},
        {"defaults: other keys hold nothing", defaultSettings(), {SDL_SCANCODE_RIGHT, SDL_SCANCODE_L}, ""},
        {"Right for moving right", withKey(Action::moveRight, SDL_SCANCODE_RIGHT), {SDL_SCANCODE_RIGHT}, "D"},
        {"...and D no longer moves", withKey(Action::moveRight, SDL_SCANCODE_RIGHT), {SDL_SCANCODE_D}, ""},
        {"I J K L", ijkl, {SDL_SCANCODE_I, SDL_SCANCODE_L}, "WD"},
        {"I J K L: W A S D hold nothing", ijkl, {SDL_SCANCODE_W, SDL_SCANCODE_A}, ""},
        {"a swap: Left Shift dashes", swapped, {SDL_SCANCODE_LSHIFT}, " "},
        {"a swap: Space rallies", swapped, {SDL_SCANCODE_SPACE}, "^"},
        {"a move onto another move's key: W moves down, S up", withKey(Action::moveDown, SDL_SCANCODE_W),
         {SDL_SCANCODE_W}, "S"},
        {"Escape is always itself", ijkl, {SDL_SCANCODE_ESCAPE}, "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInput script;
        MapsFrom maps(c.settings);
        for (SDL_Scancode key : c.held) script.hold(key);
        EXPECT_EQ(designKeysHeld(), c.seen);
    }
}

TEST(SettingsInTheSeam, TheDefaultsGiveTheDesignsMapsExactly) {
    const KeyMap keys = keyMapFor(defaultSettings());
    const KeyMap& design = designKeyMap();
    EXPECT_EQ(keys.readInstead, design.readInstead);
    EXPECT_EQ(keys.fireButton, design.fireButton);
    EXPECT_EQ(keys.fireKey, design.fireKey);
    EXPECT_EQ(keys.pauseKey, design.pauseKey);
    EXPECT_EQ(keys.muteKey, design.muteKey);
    EXPECT_EQ(keys.fullScreenKey, design.fullScreenKey);
    const PadMap pad = padMapFor(defaultSettings());
    const PadMap& padDesign = designPadMap();
    EXPECT_EQ(pad.holds, padDesign.holds);
    EXPECT_EQ(pad.fires, padDesign.fires);
    EXPECT_EQ(pad.presses, padDesign.presses);
}

TEST(SettingsInTheSeam, WhateverIsBoundFiresAsTheLeftButton) {
    struct Case {
        const char* name;
        KeyBinding fire;
        std::uint32_t mouse;
        SDL_Scancode key;  // held on the keyboard, or SDL_SCANCODE_UNKNOWN
        bool fires;
    };
    const KeyBinding left = {SDL_SCANCODE_UNKNOWN, SDL_BUTTON_LEFT},
                     rightButton = {SDL_SCANCODE_UNKNOWN, SDL_BUTTON_RIGHT},
                     ctrl = {SDL_SCANCODE_RCTRL, noMouseButton};
    const Case cases[] = {
        {"left button, the design's", left, SDL_BUTTON_LMASK, SDL_SCANCODE_UNKNOWN, true},
        {"left button, nothing pressed", left, 0, SDL_SCANCODE_UNKNOWN, false},
        {"right button bound: the right fires", rightButton, SDL_BUTTON_RMASK, SDL_SCANCODE_UNKNOWN, true},
        {"right button bound: the left does not", rightButton, SDL_BUTTON_LMASK, SDL_SCANCODE_UNKNOWN, false},
        {"a key bound: it fires", ctrl, 0, SDL_SCANCODE_RCTRL, true},
        {"a key bound: the left button does not", ctrl, SDL_BUTTON_LMASK, SDL_SCANCODE_UNKNOWN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = defaultSettings();
        keyOf(s, Action::fire) = c.fire;
        const KeyMap map = keyMapFor(s);
        Uint8 keys[SDL_NUM_SCANCODES] = {};
        if (c.key != SDL_SCANCODE_UNKNOWN) keys[c.key] = 1;
        EXPECT_EQ((buttonsForPasses(c.mouse, keys, map) & SDL_BUTTON_LMASK) != 0, c.fires);
    }
}

TEST(SettingsInTheSeam, PausesMutesAndFullScreenGoByTheirBindings) {
    SDL_Event rKey = keyEvent(SDL_KEYDOWN, SDLK_r);
    SDL_Event pKey = keyEvent(SDL_KEYDOWN, SDLK_p);
    SDL_Event pauseKey = keyEvent(SDL_KEYDOWN, SDLK_PAUSE);
    SDL_Event f11 = keyEvent(SDL_KEYDOWN, SDLK_F11);
    SDL_Event f11Repeat = keyEvent(SDL_KEYDOWN, SDLK_F11, 1);
    {
        MapsFrom maps(defaultSettings());
        EXPECT_EQ(pressedKey(pKey), SDLK_p);
        EXPECT_EQ(pressedKey(pauseKey), SDLK_p);
        EXPECT_EQ(pressedKey(keyEvent(SDL_KEYDOWN, SDLK_m)), SDLK_m);
        EXPECT_EQ(pressedKey(f11), SDLK_F11);
        EXPECT_EQ(pressedKey(f11Repeat), SDLK_UNKNOWN);
        EXPECT_EQ(pressedKey(rKey), SDLK_UNKNOWN);
        // The game's own P goes by the letter it types, wherever the layout puts it.
        SDL_Event pElsewhere = keyEvent(SDL_KEYDOWN, SDLK_p);
        pElsewhere.key.keysym.scancode = SDL_SCANCODE_R;
        EXPECT_EQ(pressedKey(pElsewhere), SDLK_p);
    }
    {
        MapsFrom maps(withKey(Action::pause, SDL_SCANCODE_R));
        EXPECT_EQ(pressedKey(rKey), SDLK_p);
        EXPECT_EQ(pressedKey(pKey), SDLK_UNKNOWN) << "P no longer pauses";
        EXPECT_EQ(pressedKey(pauseKey), SDLK_p) << "the Pause key always does";
        EXPECT_EQ(pauseCommandOf(rKey, false), PauseCommand::pauseOrResume);
    }
    {
        MapsFrom maps(withKey(Action::fullScreen, SDL_SCANCODE_F)); 
        EXPECT_EQ(pressedKey(keyEvent(SDL_KEYDOWN, SDLK_f)), SDLK_F11);
        EXPECT_EQ(pressedKey(f11), SDLK_UNKNOWN);
    }
    // On the pad: pause moved to X, full screen onto B.
    Settings pad = defaultSettings();
    rebindPad(pad, Action::pause, padButton(SDL_CONTROLLER_BUTTON_X));
    rebindPad(pad, Action::fullScreen, padButton(SDL_CONTROLLER_BUTTON_B));
    MapsFrom maps(pad);
    const auto press = [](SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(b);
        return pressedKey(e);
    };
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_X), SDLK_p);
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_START), SDLK_UNKNOWN);
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_B), SDLK_F11);
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_Y), SDLK_m);
}

// A touch button's place in touchButtons, by its label.
int touchButtonNamed(const std::string& label) {
    for (std::size_t i = 0; i < touchButtons.size(); ++i) {
        if (label == touchButtons[i].label) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no touch button " << label;
    return -1;
}

SDL_Event touchTap(const char* label) {
    SDL_Event event{};
    EXPECT_TRUE(touchPress(touchButtonNamed(label), event)) << label;
    return event;
}

// The touch buttons act as their actions' own keys whatever the player bound: a key
// rebound, or swapped onto another action, moves what the keyboard does and nothing
// the buttons do.
TEST(SettingsInTheSeam, TheTouchButtonsActWhateverTheKeysAreBound) {
    struct Case {
        const char* name;
        Settings settings;
        SDL_Keycode pNow;  // what the keyboard's P stands for under these bindings
    };
    Settings swapped = withKey(Action::pause, SDL_SCANCODE_M);  // mute takes P
    Settings heldOnes = withKey(Action::dash, SDL_SCANCODE_P);  // pause takes Space
    rebind(heldOnes, Action::rally, {SDL_SCANCODE_M, noMouseButton});  // mute takes Left Shift
    const Case cases[] = {
        {"the defaults", defaultSettings(), SDLK_p},
        {"pause on R", withKey(Action::pause, SDL_SCANCODE_R), SDLK_UNKNOWN},
        {"pause and mute swapped", swapped, SDLK_m},
        {"P dashes and M rallies", heldOnes, SDLK_UNKNOWN},
        {"full screen on P, pause on F11", withKey(Action::fullScreen, SDL_SCANCODE_P), SDLK_F11},
    };
    const struct {
        const char* label;
        SDL_Keycode key;
        PauseCommand command;
    } buttons[] = {
        {"Pause", SDLK_p, PauseCommand::pauseOrResume},
        {"Mute", SDLK_m, PauseCommand::mute},
        {"Full screen", SDLK_F11, PauseCommand::none},  // handleEvent's, as F11's is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapsFrom maps(c.settings);
        EXPECT_EQ(pressedKey(keyEvent(SDL_KEYDOWN, SDLK_p)), c.pNow) << "the bindings are in use";
        for (const auto& b : buttons) {
            const SDL_Event tap = touchTap(b.label);
            EXPECT_EQ(pressedKey(tap), b.key) << b.label;
            EXPECT_EQ(pauseCommandOf(tap, true), b.command) << b.label;
        }
    }
}

TEST(SettingsInTheSeam, APadsButtonsHoldWhatTheyAreBoundTo) {
    Settings s = defaultSettings();
    rebindPad(s, Action::dash, padButton(SDL_CONTROLLER_BUTTON_X));
    rebindPad(s, Action::fire, padButton(SDL_CONTROLLER_BUTTON_B));
    const PadMap map = padMapFor(s);
    PadState pad;
    pad.west = true;  // X
    PadInput in = mapPad(pad, map);
    EXPECT_TRUE(in.keys[SDL_SCANCODE_SPACE]);
    pad = PadState{};
    pad.south = true;  // A: no longer dashes
    EXPECT_FALSE(mapPad(pad, map).keys[SDL_SCANCODE_SPACE]);
    pad = PadState{};
    pad.east = true;  // B fires; the right trigger no longer does
    EXPECT_TRUE(mapPad(pad, map).fire);
    pad = PadState{};
    pad.rightTrigger = 32767;
    EXPECT_FALSE(mapPad(pad, map).fire);
    // The left stick moves and Back quits whatever the map.
    pad = PadState{};
    pad.leftX = 32767;
    pad.back = true;
    in = mapPad(pad, padMapFor(defaultSettings()));
    EXPECT_TRUE(in.keys[SDL_SCANCODE_D]);
    EXPECT_TRUE(in.keys[SDL_SCANCODE_ESCAPE]);
}

// ---- a game's settings, kept ---------------------------------------------------

std::vector<std::string> keptTexts;
bool keepsWell(const std::string& text) {
    keptTexts.push_back(text);
    return true;
}
bool cannotKeep(const std::string& text) {
    keptTexts.push_back(text);
    return false;
}

struct KeptGame : SettingsGame {
    KeptGame() {
        keptTexts.clear();
        game.keeper.keepText = keepsWell;
    }
    ~KeptGame() override {
        setVolumes(media, 100, 100);
        if (media.largeFont != nullptr) TTF_CloseFont(media.largeFont);
    }
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    void turns(int n) {
        captureStdout([&] {
            for (int i = 0; i < n; ++i) playTurn(game);
        });
    }
};

TEST_F(KeptGame, StartingWritesNothingAndPlayingWritesNothing) {
    useSettings(game);
    script.hold(SDL_SCANCODE_D);
    turns(30);
    EXPECT_TRUE(keptTexts.empty());
}

TEST_F(KeptGame, AChangeIsUsedAndKeptOnce) {
    useSettings(game);
    Settings changed = game.settings;
    rebind(changed, Action::moveRight, {SDL_SCANCODE_RIGHT, noMouseButton});
    changed.effectsVolume = 50;
    EXPECT_TRUE(changeSettings(game, changed));
    ASSERT_EQ(keptTexts.size(), 1u);
    EXPECT_TRUE(readSettings(keptTexts[0]).settings == changed);
    EXPECT_EQ(Mix_VolumeChunk(media.sndShoot, -1), 64);
    script.hold(SDL_SCANCODE_RIGHT);
    EXPECT_TRUE(keyHeld(SDL_SCANCODE_D));
    turns(10);
    EXPECT_EQ(keptTexts.size(), 1u);
}

TEST_F(KeptGame, MuteByItsKeyIsKeptAndUnmutesToTheChosenVolumes) {
    game.settings.ambienceVolume = 40;
    useSettings(game);
    EXPECT_EQ(Mix_VolumeChunk(media.sndFrog, -1), 10) << "40 % of the ambience's 25";
    EXPECT_EQ(Mix_VolumeChunk(media.sndKill, -1), MIX_MAX_VOLUME);
    push(keyEvent(SDL_KEYDOWN, SDLK_m));
    turns(1);
    EXPECT_EQ(heardVolume(), 0);
    ASSERT_EQ(keptTexts.size(), 1u);
    EXPECT_TRUE(readSettings(keptTexts.back()).settings.muted);
    push(keyEvent(SDL_KEYDOWN, SDLK_m));
    turns(1);
    EXPECT_EQ(heardVolume(), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_VolumeChunk(media.sndFrog, -1), 10) << "unmuted to the chosen volume";
    ASSERT_EQ(keptTexts.size(), 2u);
    EXPECT_FALSE(readSettings(keptTexts.back()).settings.muted);
}

// With pause and mute swapped on the keyboard, the touch buttons still pause, play on
// (from the paused picture and from the settings screen, which see each event first)
// and mute, and mute is kept as M's would be.
TEST_F(KeptGame, TheTouchButtonsPauseAndMuteWithTheKeysSwapped) {
    game.settings = withKey(Action::pause, SDL_SCANCODE_M);
    useSettings(game);
    for (const bool fromSettings : {false, true}) {
        SCOPED_TRACE(fromSettings ? "from the settings screen" : "from the paused picture");
        push(touchTap("Pause"));
        turns(1);
        ASSERT_EQ(game.pause.play, PlayState::paused);
        EXPECT_FALSE(game.pause.muted);
        turns(2);
        ASSERT_EQ(game.pause.play, PlayState::paused);
        if (fromSettings) {
            push(keyEvent(SDL_KEYDOWN, SDLK_RETURN));
            turns(1);
            ASSERT_TRUE(game.menu.open);
        }
        push(touchTap("Pause"));
        turns(1);
        EXPECT_EQ(game.pause.play, PlayState::playing);
        EXPECT_FALSE(game.menu.open);
    }
    EXPECT_TRUE(keptTexts.empty()) << "pausing keeps nothing";
    push(touchTap("Mute"));
    turns(1);
    EXPECT_TRUE(game.pause.muted);
    EXPECT_EQ(heardVolume(), 0);
    EXPECT_EQ(game.pause.play, PlayState::playing) << "muting is not pausing";
    ASSERT_EQ(keptTexts.size(), 1u);
    EXPECT_TRUE(readSettings(keptTexts.back()).settings.muted);
    EXPECT_EQ(keyOf(readSettings(keptTexts.back()).settings, Action::pause).key, SDL_SCANCODE_M);
    push(touchTap("Mute"));
    turns(1);
    EXPECT_FALSE(game.pause.muted);
    EXPECT_EQ(heardVolume(), MIX_MAX_VOLUME);
}

// A page that owns full screen asks for it as the press comes in, before the turn that
// drains it: the answer must be that turn's. The player's full-screen key while playing
// and on the paused picture; never F11 once rebound, a repeat or a release; on the
// settings screen whatever the menu leaves alone, and never the press a control waiting
// for a key binds.
TEST_F(KeptGame, AFullScreenPressIsKnownBeforeTheTurnThatTakesIt) {
    game.settings = withKey(Action::fullScreen, SDL_SCANCODE_G);
    useSettings(game);
    const SDL_Event g = keyEvent(SDL_KEYDOWN, SDLK_g);
    const auto takes = [&](const SDL_Event& e) { return turnTakesForFullScreen(game, e); };
    EXPECT_TRUE(takes(g)) << "playing";
    EXPECT_FALSE(takes(keyEvent(SDL_KEYDOWN, SDLK_F11))) << "F11 is no longer the key";
    EXPECT_FALSE(takes(keyEvent(SDL_KEYDOWN, SDLK_g, 1))) << "a key held down";
    EXPECT_FALSE(takes(keyEvent(SDL_KEYUP, SDLK_g)));
    push(keyEvent(SDL_KEYDOWN, SDLK_p));
    turns(1);
    ASSERT_EQ(game.pause.play, PlayState::paused);
    EXPECT_TRUE(takes(g)) << "the paused picture leaves the key to the rules";
    push(keyEvent(SDL_KEYDOWN, SDLK_RETURN));
    turns(1);
    ASSERT_TRUE(game.menu.open);
    EXPECT_TRUE(takes(g)) << "the settings screen does nothing with G";
    push(keyEvent(SDL_KEYDOWN, SDLK_RETURN));  // the first control, Move up, waits for a key
    turns(1);
    ASSERT_TRUE(game.menu.waiting);
    EXPECT_FALSE(takes(g)) << "a control waiting for a key binds it";
    push(g);
    turns(1);
    EXPECT_EQ(keyOf(game.settings, Action::moveUp).key, SDL_SCANCODE_G) << "the turn bound it";

    // A full-screen key the settings screen uses itself (Enter chooses there) is the
    // menu's on that screen and the rules' on the paused picture.
    const Settings onEnter = withKey(Action::fullScreen, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(changeSettings(game, onEnter));
    const SDL_Event enter = keyEvent(SDL_KEYDOWN, SDLK_RETURN);
    ASSERT_TRUE(game.menu.open);
    EXPECT_FALSE(takes(enter)) << "Enter chooses on the settings screen";
    closeMenu(game.menu);
    EXPECT_TRUE(takes(enter)) << "Enter is full screen on the paused picture";
}

TEST_F(KeptGame, TheFullVolumesAreTheOnesTheGameAlwaysHad) {
    setVolumes(media, 100, 100);
    EXPECT_EQ(Mix_VolumeChunk(media.sndFrog, -1), 25);
    EXPECT_EQ(Mix_VolumeChunk(media.sndShoot, -1), MIX_MAX_VOLUME);
    setVolumes(media, 0, 100);
    EXPECT_EQ(Mix_VolumeChunk(media.sndShoot, -1), 0);
    EXPECT_EQ(Mix_VolumeChunk(media.sndFrog, -1), 25);
    setVolumes(media, 100, 0);
    EXPECT_EQ(Mix_VolumeChunk(media.sndFrog, -1), 0);
}

TEST_F(KeptGame, ABestScoreIsKeptAtAPauseNotInPlay) {
    useSettings(game);
    noteScore(game, 120);  // a run lost with 120
    turns(5);
    EXPECT_TRUE(keptTexts.empty()) << "nothing written in play";
    game.world.score = 40;  // this run's, lower
    push(keyEvent(SDL_KEYDOWN, SDLK_p));
    turns(2);
    ASSERT_EQ(keptTexts.size(), 1u);
    EXPECT_EQ(readSettings(keptTexts[0]).settings.bestScore, 120);
    // A lower score changes nothing, and nothing more is written.
    noteScore(game, 30);
    keepBestScore(game);
    EXPECT_EQ(keptTexts.size(), 1u);
}

TEST_F(KeptGame, ARunLostInAFrameRaisesTheBest) {
    useSettings(game);
    game.world.score = 70;
    game.world.poolHealth = 0;  // the frame's game-over test ends the run
    turns(1);
    EXPECT_EQ(game.world.score, 0);
    EXPECT_EQ(game.settings.bestScore, 70);
    EXPECT_TRUE(keptTexts.empty()) << "kept at the next pause or the end";
    keepBestScore(game);
    EXPECT_EQ(keptTexts.size(), 1u);
}

TEST_F(KeptGame, AFileWithFaultsIsNotReplacedUntilThePlayerChangesASetting) {
    game.keeper.holdUntilChanged = true;
    useSettings(game);
    noteScore(game, 500);
    keepBestScore(game);
    EXPECT_TRUE(keptTexts.empty());
    Settings changed = game.settings;
    changed.ambienceVolume = 90;
    changeSettings(game, changed);
    ASSERT_EQ(keptTexts.size(), 1u);
    EXPECT_EQ(readSettings(keptTexts[0]).settings.bestScore, 500);
}

TEST_F(KeptGame, AStoreThatCannotKeepThemLeavesThemInUse) {
    game.keeper.keepText = cannotKeep;
    useSettings(game);
    Settings changed = game.settings;
    rebind(changed, Action::moveRight, {SDL_SCANCODE_RIGHT, noMouseButton});
    EXPECT_FALSE(changeSettings(game, changed));
    script.hold(SDL_SCANCODE_RIGHT);
    EXPECT_TRUE(keyHeld(SDL_SCANCODE_D));
    turns(3);
}

TEST_F(KeptGame, LargeCaptionsStayInsideTheFieldAndNormalOnesAreAsEver) {
    const auto drawnHud = [&] {
        canvas.clear();
        drawHud(canvas.renderer, game.world, media);
        std::vector<std::uint32_t> rows;
        for (int y = 0; y < 1000; ++y) {
            for (int x = 0; x < 1000; ++x) rows.push_back(canvas.rgb(x, y));
        }
        return rows;
    };
    const std::vector<std::uint32_t> before = drawnHud();
    useSettings(game);  // normal
    EXPECT_EQ(drawnHud(), before) << "normal captions are the same pixels";

    // The game opens it from its working directory; a test has it from the assets.
    media.largeFont = TTF_OpenFont(assetPath(fontFile).c_str(), largeCaptionPoints);
    ASSERT_NE(media.largeFont, nullptr);
    game.settings.captionSize = CaptionSize::large;
    useSettings(game);
    const std::vector<std::uint32_t> large = drawnHud();
    // The footer grew: white letters above its 12 px line, and none in the margins.
    int footerRows = 0;
    for (int y = 900; y < 1000; ++y) {
        bool white = false;
        for (int x = 0; x < 1000; ++x) white = white || large[y * 1000 + x] == 0xFFFFFF;
        if (white) ++footerRows;
        if (y >= 1000 - 10) {
            EXPECT_FALSE(white) << "row " << y << " is in the bottom margin";
        }
    }
    EXPECT_GT(footerRows, 20);
    for (int y = 900; y < 1000; ++y) {
        for (int x : {0, 1, 2, 3, 4, 995, 996, 997, 998, 999}) {
            EXPECT_NE(large[y * 1000 + x], 0xFFFFFFu) << x << "," << y;
        }
    }
    game.settings.captionSize = CaptionSize::normal;
    useSettings(game);
    EXPECT_EQ(drawnHud(), before) << "back to normal, the same pixels again";
}

}  // namespace
