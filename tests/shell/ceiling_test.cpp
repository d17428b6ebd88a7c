// The frame-rate ceiling: on a machine that makes a frame in next to no time, the loop
// still starts no frame less than a millisecond after the last, hands each frame the
// time its clock measured, and the frog then reaches its top speed as it should.
#include "shell/frame.h"
#include "shell/loop.h"

#include "support/events.h"
#include "support/harness.h"
#include "support/scripted_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A counter of microseconds that moves 0.1 ms every time it is read.
std::uint64_t quickNow = 0;
Uint64 SDLCALL readQuickCounter() { return quickNow += 100; }
Uint64 SDLCALL readQuickFrequency() { return 1'000'000; }

// A sleep that takes exactly what it is asked, noting what that was.
std::vector<double> sleeps;
void sleepExactly(double seconds) {
    sleeps.push_back(seconds);
    quickNow += static_cast<std::uint64_t>(std::llround(seconds * 1e6));
}
// A system with no fine sleep: it returns at once.
void sleepNotAtAll(double seconds) { sleeps.push_back(seconds); }
// Sleeps that wake 0.1 ms late, as Wine's timers do.
void sleepWakingLate(double seconds) { sleepExactly(seconds + 0.0001); }
// Exact sleeps but for one in fifty, kept 5 ms long, as on a busy machine.
int sleepsTaken = 0;
void sleepKeptNowAndThen(double seconds) { sleepExactly(seconds + (++sleepsTaken % 50 == 0 ? 0.005 : 0)); }

struct Ceiling : testing::Test {
    Canvas canvas;
    MediaSet media = makeTestMedia(canvas.renderer);
    ScriptedInput script;
    Game game;
    // The counter's reading at the start of each frame played, in order.
    std::vector<std::uint64_t> frameStarts;

    Ceiling() {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        game.renderer = canvas.renderer;
        game.media = &media;
        game.world.poolTexture = media.texPool1;
        game.readCounter = readQuickCounter;
        game.readFrequency = readQuickFrequency;
        game.sleepFor = sleepExactly;
        quickNow = 5'000'000;
        game.lastCounter = quickNow;
        sleeps.clear();
        script.hold(SDL_SCANCODE_D);
    }
    ~Ceiling() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        freeTestMedia(media);
    }

    void turn() {
        const std::uint64_t before = game.lastCounter;
        playTurn(game);
        if (game.lastCounter != before) frameStarts.push_back(game.lastCounter);
    }
    // The desktop's loop: the wait, then the turn.
    void desktopTurn() {
        waitForFrame(game);
        turn();
    }

    // Every frame began at least a millisecond after the one before, by the game's
    // own arithmetic, and at most `latest` seconds after it.
    void expectFramesApart(double latest) const {
        ASSERT_GE(frameStarts.size(), 2u);
        for (std::size_t i = 1; i < frameStarts.size(); ++i) {
            const double apart =
                secondsBetween(frameStarts[i - 1], frameStarts[i], readQuickFrequency());
            EXPECT_GE(apart, shortestFrameSeconds) << "frame " << i;
            EXPECT_LE(apart, latest + 1e-12) << "frame " << i;
        }
    }
};

TEST_F(Ceiling, TheDesktopSleepsMostOfTheWaitAndStartsEachFrameAMillisecondOrMoreAfterTheLast) {
    const std::string out = captureStdout([&] {
        for (int i = 0; i < 400; ++i) desktopTurn();
    });
    EXPECT_EQ(frameStarts.size(), 400u) << "every turn after the wait plays a frame";
    // The wait's last reading shows 1 ms gone or more; the turn's own is 0.1 ms on.
    expectFramesApart(0.0011);
    // One sleep a frame (the first too: the clock's first reading was just taken), of
    // the 0.9 ms left less twice the lateness; each wakes 0.1 ms late by the clock (the
    // reading after it), so the lateness stays where it started.
    ASSERT_EQ(sleeps.size(), 400u);
    for (double s : sleeps) EXPECT_NEAR(s, 0.0009 - 2 * firstSleepLateSeconds, 1e-12);
    EXPECT_NEAR(game.sleepLate, firstSleepLateSeconds, 1e-12);
    // Frames of 1.1 ms push the frog 0.0033 a frame against friction's 0.0006: it
    // reaches the cap and prints 0.4 less a step of friction.
    const std::vector<std::string> lines = linesOf(out);
    ASSERT_EQ(lines.size(), 400u);
    EXPECT_EQ(lines.back(), "0.3994");
}

struct SleeperCase {
    const char* what;
    void (*sleeper)(double);
    double lateAfter;  // sleepLate once 100 frames are played
    std::size_t mostSleeps;
};

TEST_F(Ceiling, ASleepKeptLongNowAndThenMovesTheMarginALittleAndTheSleepsGoOn) {
    game.sleepFor = sleepKeptNowAndThen;
    sleepsTaken = 0;
    captureStdout([&] {
        for (int i = 0; i < 100; ++i) desktopTurn();
    });
    // A sleep every frame, the margin never past its most; after the 100th (a long
    // one) it is up by a sixteenth of the 5 ms.
    EXPECT_EQ(sleeps.size(), 100u);
    EXPECT_LE(game.sleepLate, mostSleepLateSeconds);
    EXPECT_GT(game.sleepLate, firstSleepLateSeconds);
    expectFramesApart(0.0063);
}

TEST_F(Ceiling, TheMarginComesToHowLateSleepsWake) {
    const SleeperCase cases[] = {
        // each wake 0.2 ms late by the clock: the mean comes to it
        {"0.1 ms late", sleepWakingLate, 0.0002, 100},
        // early (at once): the mean comes down to the least, a little at a time
        {"at once", sleepNotAtAll, leastSleepLateSeconds, 10'000},
    };
    for (const SleeperCase& c : cases) {
        SCOPED_TRACE(c.what);
        game.sleepFor = c.sleeper;
        game.sleepLate = firstSleepLateSeconds;
        sleeps.clear();
        frameStarts.clear();
        captureStdout([&] {
            for (int i = 0; i < 100; ++i) desktopTurn();
        });
        EXPECT_NEAR(game.sleepLate, c.lateAfter, 0.000001) << "within a microsecond";
        EXPECT_LE(sleeps.size(), c.mostSleeps);
        // However the sleeps go, no frame comes sooner than a millisecond after the last.
        ASSERT_EQ(frameStarts.size(), 100u);
        for (std::size_t i = 2; i < frameStarts.size(); ++i) {
            EXPECT_GE(secondsBetween(frameStarts[i - 1], frameStarts[i], readQuickFrequency()),
                      shortestFrameSeconds);
        }
    }
}

TEST_F(Ceiling, TurnsPlayedBackToBackPlayAFrameOnlyWhenItIsDue) {
    // The browser's way: turns as fast as they come, each deciding for itself.
    int turnsPlayed = 0;
    const std::string out = captureStdout([&] {
        for (int i = 0; i < 2000; ++i) {
            if (!turnDue(game)) continue;  // asking reads the clock too: 0.1 ms a question
            turn();
            ++turnsPlayed;
        }
    });
    EXPECT_EQ(static_cast<std::size_t>(turnsPlayed), frameStarts.size())
        << "a turn asked for only when due plays a frame";
    // 2000 questions and up to 2000 turns, each reading the clock once: about a frame
    // in every ten readings, never two closer than a millisecond.
    EXPECT_GE(frameStarts.size(), 150u);
    EXPECT_LE(frameStarts.size(), 400u);
    expectFramesApart(0.0012);
    EXPECT_TRUE(sleeps.empty()) << "a turn never sleeps";
    const std::vector<std::string> lines = linesOf(out);
    EXPECT_EQ(lines.size(), frameStarts.size()) << "one velocity line a frame";
    EXPECT_EQ(lines.back(), "0.3994");
}

TEST_F(Ceiling, TheFirstFrameAfterAPauseIsAMillisecondOrMoreAfterTheResume) {
    auto quietly = [](auto turns) { captureStdout(turns); };
    auto pressP = [] {
        SDL_Event e = keyEvent(SDL_KEYDOWN, SDLK_p);
        SDL_PushEvent(&e);
    };
    quietly([&] {
        for (int i = 0; i < 5; ++i) desktopTurn();
    });
    pressP();
    quietly([&] { desktopTurn(); });
    ASSERT_EQ(game.pause.play, PlayState::paused);
    quickNow += 60'000'000;  // a minute away
    pressP();
    // The turn that plays on starts the clock again and prints nothing: the frame is
    // not yet due.
    EXPECT_EQ(captureStdout([&] { playTurn(game); }), "");
    ASSERT_EQ(game.pause.play, PlayState::playing);
    const std::uint64_t resumedAt = game.lastCounter;
    EXPECT_EQ(linesOf(captureStdout([&] { desktopTurn(); })).size(), 1u);
    const double first = secondsBetween(resumedAt, game.lastCounter, readQuickFrequency());
    EXPECT_GE(first, shortestFrameSeconds);
    EXPECT_LE(first, 0.0011 + 1e-12) << "the pause is part of no frame";
}

TEST_F(Ceiling, WhilePausedTheWaitReturnsAtOnce) {
    captureStdout([&] { desktopTurn(); });
    SDL_Event p = keyEvent(SDL_KEYDOWN, SDLK_p);
    SDL_PushEvent(&p);
    captureStdout([&] { desktopTurn(); });
    ASSERT_EQ(game.pause.play, PlayState::paused);
    const std::uint64_t before = quickNow;
    waitForFrame(game);
    EXPECT_TRUE(turnDue(game));
    EXPECT_LE(quickNow - before, 200u) << "no more than a reading or two";
}

}  // namespace
