// Pause and mute: the rules as plain code, then whole turns of the loop with a
// stand-in clock, events pushed into SDL's queue and the picture read back.
#include "shell/loop.h"
#include "shell/frame.h"
#include "shell/pause.h"

#include "hud/hud.h"
#include "support/events.h"
#include "support/harness.h"
#include "support/stand_in_clock.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// ---- the rules ----------------------------------------------------------------

SDL_Event padEvent(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event windowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    return e;
}

struct EventCase {
    const char* what;
    SDL_Event event;
    PauseCommand command;
};

TEST(PauseRules, EachEventAsksForWhatItShould) {
    const EventCase cases[] = {
        {"P pressed", keyEvent(SDL_KEYDOWN, SDLK_p), PauseCommand::pauseOrResume},
        {"P held (a repeat)", keyEvent(SDL_KEYDOWN, SDLK_p, 1), PauseCommand::none},
        {"P let go", keyEvent(SDL_KEYUP, SDLK_p), PauseCommand::none},
        {"Pause pressed", keyEvent(SDL_KEYDOWN, SDLK_PAUSE), PauseCommand::pauseOrResume},
        {"M pressed", keyEvent(SDL_KEYDOWN, SDLK_m), PauseCommand::mute},
        {"M held (a repeat)", keyEvent(SDL_KEYDOWN, SDLK_m, 2), PauseCommand::none},
        {"Escape pressed", keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), PauseCommand::none},
        {"D pressed", keyEvent(SDL_KEYDOWN, SDLK_d), PauseCommand::none},
        {"Start pressed", padEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
         PauseCommand::pauseOrResume},
        {"Start let go", padEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START),
         PauseCommand::none},
        {"Y pressed", padEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y), PauseCommand::mute},
        {"A pressed", padEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), PauseCommand::none},
        {"Back pressed", padEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK),
         PauseCommand::none},
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), PauseCommand::pause},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), PauseCommand::pause},
        {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), PauseCommand::none},
        {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), PauseCommand::redraw},
        {"resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), PauseCommand::redraw},
        {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), PauseCommand::redraw},
        {"pointer left", windowEvent(SDL_WINDOWEVENT_LEAVE), PauseCommand::none},
    };
    for (const EventCase& c : cases) EXPECT_EQ(pauseCommandOf(c.event, false), c.command) << c.what;
}

// Where the game cannot be quit, Escape's press pauses (a pad's Back is read held).
TEST(PauseRules, WhereEscapePausesItsPressPauses) {
    const EventCase cases[] = {
        {"Escape pressed", keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), PauseCommand::pause},
        {"Escape held (a repeat)", keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1), PauseCommand::none},
        {"Escape let go", keyEvent(SDL_KEYUP, SDLK_ESCAPE), PauseCommand::none},
        {"P pressed", keyEvent(SDL_KEYDOWN, SDLK_p), PauseCommand::pauseOrResume},
    };
    for (const EventCase& c : cases) EXPECT_EQ(pauseCommandOf(c.event, true), c.command) << c.what;
}

TEST(PauseRules, StatesFollowTheirCommands) {
    using P = PlayState;
    using C = PauseCommand;
    struct Case {
        P from;
        C command;
        P to;
        bool resumed;  // the clock must start again
        bool redraw;
        bool redrawBefore = false;  // a redraw still pending from an earlier turn
    };
    const Case cases[] = {
        {P::playing, C::pauseOrResume, P::pausing, false, false},
        {P::playing, C::pause, P::pausing, false, false},
        {P::playing, C::redraw, P::playing, false, false},  // a played frame is drawn anyway
        {P::pausing, C::pauseOrResume, P::playing, false, false},  // twice in one turn: no pause
        {P::pausing, C::pause, P::pausing, false, false},
        {P::pausing, C::redraw, P::pausing, false, false},  // the pausing turn draws it anyway
        {P::paused, C::pauseOrResume, P::playing, true, false},
        {P::paused, C::pause, P::paused, false, false},  // the focus lost again resumes nothing
        {P::paused, C::redraw, P::paused, false, true},
        {P::paused, C::none, P::paused, false, false},
        // the window asked for the paused picture, then P: play goes on, nothing to redraw
        {P::paused, C::pauseOrResume, P::playing, true, false, true},
        {P::paused, C::none, P::paused, false, true, true},
    };
    for (const Case& c : cases) {
        for (const bool muted : {false, true}) {
            PauseState state;
            state.play = c.from;
            state.muted = muted;
            state.redraw = c.redrawBefore;
            obey(state, c.command);
            const std::string what = std::to_string(static_cast<int>(c.from)) + " + " +
                                     std::to_string(static_cast<int>(c.command)) +
                                     (c.redrawBefore ? " (redraw pending)" : "");
            EXPECT_EQ(state.play, c.to) << what;
            EXPECT_EQ(state.resumed, c.resumed) << what;
            EXPECT_EQ(state.redraw, c.redraw) << what;
            EXPECT_EQ(state.muted, muted) << what << ": only mute touches muted";
        }
    }
    PauseState state;
    for (const P play : {P::playing, P::pausing, P::paused}) {
        state.play = play;
        obey(state, C::mute);
        EXPECT_TRUE(state.muted);
        EXPECT_EQ(state.play, play) << "muting neither pauses nor resumes";
        obey(state, C::mute);
        EXPECT_FALSE(state.muted);
    }
}

// ---- whole turns ----------------------------------------------------------------

void push(SDL_Event event) { SDL_PushEvent(&event); }

struct Turns : testing::Test {
    Canvas canvas;
    MediaSet media = makeTestMedia(canvas.renderer);
    ScriptedInput script;
    int frogChannel = -1;

    Turns() {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        stopAllSounds();
        hearMuted(false);
    }
    ~Turns() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        hearMuted(false);
        freeTestMedia(media);
    }

    // A fresh game on the canvas, on the stand-in clock, with the ambience looping.
    // The media must be made on that canvas's renderer: SDL draws a texture only with
    // the renderer that made it.
    void start(Game& game, Canvas& on, MediaSet* with = nullptr, unsigned seed = 4242u) {
        stopAllSounds();
        game.renderer = on.renderer;
        game.media = with != nullptr ? with : &media;
        game.world.poolTexture = media.texPool1;
        useFakeClock(game);
        std::srand(seed);
        frogChannel = Mix_PlayChannelTimed(-1, media.sndFrog, -1, -1);
    }

    // Every sound halted but the ambience, so a test sees which ones start.
    void stopAllButTheFrog() const {
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
            if (c != frogChannel) Mix_HaltChannel(c);
        }
    }

    // Played frame f: its script, then one turn.
    void playFrameTurn(Game& game, int f) {
        scriptRoamingFrame(script, f);
        playTurn(game);
    }
};

// Everything a test can compare of two worlds cheaply and still see a clock that
// jumped: positions, timers, counts, score.
std::string worldSummary(const World& w) {
    std::string s;
    auto add = [&](double v) { s += std::to_string(v) + " "; };
    add(w.player.x); add(w.player.y); add(w.player.coolTimer); add(w.player.health);
    add(w.playerVelX); add(w.playerVelY);
    add(w.waveTimer); add(w.waveInterval); add(w.waveMax); add(w.waveCount);
    add(w.poolAnimTimer); add(w.spawnTimer); add(w.poolHealth); add(w.score);
    for (const EntityList* list : {&w.bullets, &w.flies, &w.spawnlings, &w.deathMarks}) {
        add(static_cast<double>(list->count()));
        for (std::size_t i = 0; i < list->count(); ++i) {
            add((*list)[i].x); add((*list)[i].y); add((*list)[i].moveTimer); add((*list)[i].lifeTimer);
        }
    }
    return s;
}

TEST_F(Turns, APausedAndResumedSessionPlaysLikeTheSameSessionWithThePauseCutOut) {
    const int frames = 900, pauseAfter = 400;

    Game uncut;
    start(uncut, canvas);
    const std::string uncutLines = captureStdout([&] {
        for (int f = 0; f < frames; ++f) {
            playFrameTurn(uncut, f);
            stopAllButTheFrog();
        }
    });
    const std::string uncutWorld = worldSummary(uncut.world);
    ASSERT_GT(uncut.world.flies.count() + uncut.world.deathMarks.count(), 0u) << "flies came";
    ASSERT_GT(uncut.world.score, 0) << "flies were shot";

    Game paused;
    start(paused, canvas);
    std::string worldWhenPaused;
    // One capture for the whole session: a line printed while paused would be one
    // too many.
    const std::string pausedLines = captureStdout([&] {
        for (int f = 0; f < frames; ++f) {
            if (f == pauseAfter) push(keyEvent(SDL_KEYDOWN, SDLK_p));
            playFrameTurn(paused, f);  // a pause asked for here still plays this frame
            stopAllButTheFrog();
            if (f != pauseAfter) continue;

            ASSERT_EQ(paused.pause.play, PlayState::paused);
            EXPECT_EQ(Mix_Paused(frogChannel), 1) << "the ambience pauses with the game";
            worldWhenPaused = worldSummary(paused.world);
            for (int turn = 0; turn < 200; ++turn) {
                fakeNow += 60 * 6000;  // a minute goes by each turn
                if (turn == 50) push(keyEvent(SDL_KEYDOWN, SDLK_m));
                if (turn == 60) push(keyEvent(SDL_KEYDOWN, SDLK_m));
                if (turn == 70) push(windowEvent(SDL_WINDOWEVENT_EXPOSED));
                if (turn == 80) push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
                if (turn == 90) push(keyEvent(SDL_KEYDOWN, SDLK_p, 1));  // a repeat
                script.hold(SDL_SCANCODE_D, true);  // keys and the button held: no matter
                script.press(true);
                playTurn(paused);
                ASSERT_EQ(paused.pause.play, PlayState::paused) << "turn " << turn;
            }
            EXPECT_EQ(worldSummary(paused.world), worldWhenPaused) << "nothing moved while paused";
            EXPECT_EQ(Mix_Playing(-1), 1) << "no sound started while paused";
            EXPECT_EQ(Mix_Paused(frogChannel), 1);
            push(keyEvent(SDL_KEYDOWN, SDLK_p));  // the next turn plays on
        }
    });
    EXPECT_EQ(Mix_Paused(frogChannel), 0) << "the ambience plays on";
    EXPECT_EQ(Mix_Playing(frogChannel), 1);
    EXPECT_EQ(pausedLines, uncutLines);
    EXPECT_EQ(worldSummary(paused.world), uncutWorld);
    EXPECT_NE(worldWhenPaused, uncutWorld);
}

TEST_F(Turns, TheClockStartsAgainAtTheResumeSoTheFirstFrameIsOrdinary) {
    Game game;
    start(game, canvas);
    captureStdout([&] {
        for (int f = 0; f < 10; ++f) playFrameTurn(game, f);
        push(keyEvent(SDL_KEYDOWN, SDLK_p));
        playFrameTurn(game, 10);
        ASSERT_EQ(game.pause.play, PlayState::paused);
        fakeNow += 3600 * 6000;  // an hour away
        playTurn(game);
        const double waveTimer = game.world.waveTimer;
        push(keyEvent(SDL_KEYDOWN, SDLK_p));
        playFrameTurn(game, 11);
        ASSERT_EQ(game.pause.play, PlayState::playing);
        // The clock was read at the resume and at the frame: 100 ticks, 1/60 s.
        EXPECT_NEAR(game.world.waveTimer - waveTimer, 1.0 / 60.0, 1e-9);
    });
}

// A pixel dimmed as the paused picture dims it.
std::uint32_t dimmed(std::uint32_t rgb) {
    auto channel = [](std::uint32_t c, int shift) {
        return (((c >> shift) & 0xFFu) * pausedDimming / 255u) << shift;
    };
    return channel(rgb, 16) | channel(rgb, 8) | channel(rgb, 0);
}

std::vector<std::uint32_t> pixelsOf(const Canvas& c) {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < c.surface->h; ++y)
        for (int x = 0; x < c.surface->w; ++x) all.push_back(c.rgb(x, y));
    return all;
}

struct PictureCase {
    const char* what;
    int width, height;  // the canvas: the window's inside
    bool scaled;        // the field drawn at a logical 1000 x 1000
};

TEST_F(Turns, ThePausedPictureIsTheLastFrameDimmedAndIsDrawnAgainOnlyWhenAsked) {
    const PictureCase cases[] = {
        {"pixel for pixel", 1000, 1000, false},
        {"scaled into a wide window", 1200, 700, true},
        {"scaled into a tall window", 500, 800, true},
    };
    const int lastFrame = 240;
    for (const PictureCase& c : cases) {
        // The frame the pause keeps, as an uncut game draws it.
        Canvas twinCanvas(c.width, c.height);
        Canvas pausedCanvas(c.width, c.height);
        for (Canvas* k : {&twinCanvas, &pausedCanvas}) {
            if (c.scaled) SDL_RenderSetLogicalSize(k->renderer, 1000, 1000);
        }
        MediaSet twinMedia = makeTestMedia(twinCanvas.renderer);
        MediaSet pausedMedia = makeTestMedia(pausedCanvas.renderer);
        Game twin;
        start(twin, twinCanvas, &twinMedia);
        captureStdout([&] {
            for (int f = 0; f <= lastFrame; ++f) playFrameTurn(twin, f);
        });
        const std::vector<std::uint32_t> lastOfPlay = pixelsOf(twinCanvas);

        Game game;
        start(game, pausedCanvas, &pausedMedia);
        captureStdout([&] {
            for (int f = 0; f <= lastFrame; ++f) {
                if (f == lastFrame) push(keyEvent(SDL_KEYDOWN, SDLK_PAUSE));
                playFrameTurn(game, f);
            }
        });
        ASSERT_EQ(game.pause.play, PlayState::paused) << c.what;
        ASSERT_NE(game.pause.still, nullptr) << c.what;
        const std::vector<std::uint32_t> pausedPicture = pixelsOf(pausedCanvas);

        // Every pixel is the last frame's dimmed, or a white letter of the captions.
        std::size_t dim = 0, white = 0, other = 0;
        for (std::size_t i = 0; i < pausedPicture.size(); ++i) {
            if (pausedPicture[i] == dimmed(lastOfPlay[i])) {
                ++dim;
            } else if (pausedPicture[i] == 0xFFFFFF) {
                ++white;
            } else {
                ++other;
            }
        }
        EXPECT_EQ(other, 0u) << c.what;
        // The pond, the frog and the pool are in the kept frame, dimmed.
        std::size_t pond = 0, frog = 0, pool = 0;
        for (std::uint32_t p : pausedPicture) {
            pond += p == dimmed(colours::back);
            frog += p == dimmed(colours::player1) || p == dimmed(colours::player2) ||
                    p == dimmed(colours::player3);
            pool += p == dimmed(colours::pool1) || p == dimmed(colours::pool2) ||
                    p == dimmed(colours::pool3);
        }
        EXPECT_GT(pond, pausedPicture.size() / 4) << c.what;
        EXPECT_GT(frog, 100u) << c.what;
        EXPECT_GT(pool, 100u) << c.what;
        EXPECT_GT(white, 500u) << c.what << ": the captions show";
        EXPECT_GT(dim, pausedPicture.size() * 9 / 10) << c.what;

        // Nothing is drawn on a turn that does not need it...
        pausedCanvas.clear(255, 0, 0);
        captureStdout([&] { playTurn(game); });
        EXPECT_EQ(pausedCanvas.rgb(c.width / 2, c.height - 1), 0xFF0000u) << c.what;
        // ...and the same picture again when the window asks for it.
        push(windowEvent(SDL_WINDOWEVENT_EXPOSED));
        captureStdout([&] { playTurn(game); });
        EXPECT_TRUE(pixelsOf(pausedCanvas) == pausedPicture) << c.what;
        // ...once: the turn after draws nothing again.
        pausedCanvas.clear(255, 0, 0);
        captureStdout([&] { playTurn(game); });
        EXPECT_EQ(pausedCanvas.rgb(c.width / 2, c.height - 1), 0xFF0000u) << c.what;

        push(keyEvent(SDL_KEYDOWN, SDLK_p));
        captureStdout([&] { playFrameTurn(game, lastFrame + 1); });
        EXPECT_EQ(game.pause.still, nullptr) << c.what << ": the still is let go on resuming";
        freeTestMedia(twinMedia);
        freeTestMedia(pausedMedia);
    }
}

TEST_F(Turns, MuteSilencesEverySoundButEveryOneStillStarts) {
    Game game;
    start(game, canvas);
    push(keyEvent(SDL_KEYDOWN, SDLK_m));
    captureStdout([&] {
        script.pointAt(900, 425);
        script.press(true);
        playTurn(game);
    });
    EXPECT_TRUE(game.pause.muted);
    EXPECT_EQ(heardVolume(), 0);
    EXPECT_EQ(game.pause.play, PlayState::playing) << "muting is not pausing";
    EXPECT_EQ(playingCount(media.sndShoot), 1) << "the shot sound started, unheard";
    EXPECT_EQ(Mix_Playing(frogChannel), 1) << "the ambience plays on, unheard";
    push(padEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y));
    captureStdout([&] { playTurn(game); });
    EXPECT_FALSE(game.pause.muted);
    EXPECT_EQ(heardVolume(), MIX_MAX_VOLUME);
}

TEST_F(Turns, QuitStillWorksWhilePaused) {
    for (const bool byEscape : {true, false}) {
        Game game;
        start(game, canvas);
        push(padEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
        captureStdout([&] { playFrameTurn(game, 0); });
        ASSERT_EQ(game.pause.play, PlayState::paused);
        captureStdout([&] { playTurn(game); });
        ASSERT_FALSE(game.quitRequested);
        if (byEscape) {
            script.hold(SDL_SCANCODE_ESCAPE, true);
        } else {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            push(quit);
        }
        captureStdout([&] { playTurn(game); });
        EXPECT_TRUE(game.quitRequested) << (byEscape ? "Escape" : "window closed");
        script.hold(SDL_SCANCODE_ESCAPE, false);
    }
}

// A page cannot be quit: there Escape (or a pad's Back, which holds Escape) pauses the
// game in the frame it is seen, that frame the last of play, and P plays on.
TEST_F(Turns, WhereEscapePausesItPausesAndNeverQuits) {
    for (const bool byPad : {false, true}) {
        Game game;
        game.pause.escapePauses = true;
        start(game, canvas);
        captureStdout([&] { playFrameTurn(game, 0); });
        auto holdEscape = [&](bool held) {
            if (byPad) {
                input.padKeys[SDL_SCANCODE_ESCAPE] = held ? 1 : 0;
            } else {
                script.hold(SDL_SCANCODE_ESCAPE, held);
            }
        };
        holdEscape(true);
        const std::string lastOfPlay = captureStdout([&] { playFrameTurn(game, 1); });
        EXPECT_EQ(game.pause.play, PlayState::paused) << (byPad ? "Back" : "Escape");
        EXPECT_FALSE(lastOfPlay.empty()) << "the frame in hand is still played";
        const std::string paused = captureStdout([&] {
            for (int turn = 0; turn < 5; ++turn) playTurn(game);
        });
        EXPECT_TRUE(paused.empty()) << "no frame while paused";
        EXPECT_FALSE(game.quitRequested);
        holdEscape(false);

        push(keyEvent(SDL_KEYDOWN, SDLK_p));
        const std::string after = captureStdout([&] { playFrameTurn(game, 2); });
        EXPECT_EQ(game.pause.play, PlayState::playing);
        EXPECT_FALSE(after.empty()) << "P plays on";
        EXPECT_FALSE(game.quitRequested);
    }
}

// A tap of Escape pressed and let go between two turns (a busy page) is never seen
// held; where Escape pauses, its press still pauses the game.
TEST_F(Turns, WhereEscapePausesATapBetweenTurnsPauses) {
    Game game;
    game.pause.escapePauses = true;
    start(game, canvas);
    captureStdout([&] { playFrameTurn(game, 0); });
    push(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    push(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
    captureStdout([&] { playFrameTurn(game, 1); });
    EXPECT_EQ(game.pause.play, PlayState::paused);
    EXPECT_FALSE(game.quitRequested);
}

// A front end's watch on the frames (the browser's test seam): told once of every frame
// played, the one that pauses too, just after it, and never while paused; it changes
// nothing the frames do.
namespace {
int framesWatched = 0;
World lastWatched;
void countFrame(const Game& game) {
    ++framesWatched;
    lastWatched = game.world;
}
}  // namespace

TEST_F(Turns, AWatchIsToldOfEveryFramePlayedAndOfNoneWhilePaused) {
    Game watched;
    Game plain;
    start(watched, canvas);
    watched.watchFrame = countFrame;
    framesWatched = 0;
    const auto lines = [](const std::string& out) {
        return static_cast<int>(std::count(out.begin(), out.end(), '\n'));
    };
    std::string played = captureStdout([&] {
        for (int f = 0; f < 4; ++f) playFrameTurn(watched, f);
    });
    EXPECT_EQ(framesWatched, 4);
    EXPECT_EQ(lines(played), 4) << "one velocity line a frame";
    EXPECT_EQ(worldSummary(lastWatched), worldSummary(watched.world)) << "just after the frame";

    push(keyEvent(SDL_KEYDOWN, SDLK_p));
    captureStdout([&] { playFrameTurn(watched, 4); });
    ASSERT_EQ(watched.pause.play, PlayState::paused);
    EXPECT_EQ(framesWatched, 5) << "the frame that pauses is still played";
    captureStdout([&] {
        for (int turn = 0; turn < 5; ++turn) playTurn(watched);
    });
    EXPECT_EQ(framesWatched, 5) << "no frame while paused";
    push(keyEvent(SDL_KEYDOWN, SDLK_p));
    captureStdout([&] { playFrameTurn(watched, 5); });
    EXPECT_EQ(framesWatched, 6);

    // The same frames unwatched, from the same start, end in the same world.
    start(plain, canvas);
    captureStdout([&] {
        for (int f = 0; f < 4; ++f) playFrameTurn(plain, f);
        push(keyEvent(SDL_KEYDOWN, SDLK_p));
        playFrameTurn(plain, 4);
        for (int turn = 0; turn < 5; ++turn) playTurn(plain);
        push(keyEvent(SDL_KEYDOWN, SDLK_p));
        playFrameTurn(plain, 5);
    });
    EXPECT_EQ(worldSummary(plain.world), worldSummary(watched.world));
}

TEST_F(Turns, TheWaitHandlesTheEventItWokeForAndOnlyWhilePaused) {
    Game game;
    start(game, canvas);
    push(keyEvent(SDL_KEYDOWN, SDLK_p));
    waitWhilePaused(game);  // playing: the event is left for the turn
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
    EXPECT_EQ(game.pause.play, PlayState::playing);
    captureStdout([&] { playFrameTurn(game, 0); });
    ASSERT_EQ(game.pause.play, PlayState::paused);

    push(keyEvent(SDL_KEYDOWN, SDLK_p));
    waitWhilePaused(game);
    EXPECT_EQ(game.pause.play, PlayState::playing) << "woken by P, and P handled";
    EXPECT_TRUE(game.pause.resumed);
}

}  // namespace
