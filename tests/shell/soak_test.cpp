// A long, random game: whole frames (playFrame and the present) with a seeded storm
// of keys, clicks, pointer positions and frame times, checking after every frame
// the bounds the game promises. Also watches the resident size across lost runs.
//
// Frames: PONDRITH_SOAK_FRAMES, else a million (a tenth of that under sanitizers).
#include "shell/frame.h"
#include "platform/platform.h"

#include "support/harness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define PONDRITH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PONDRITH_SANITIZED 1
#endif
#endif
#ifndef PONDRITH_SANITIZED
#define PONDRITH_SANITIZED 0
#endif

namespace {

long soakFrames() {
    if (const char* n = std::getenv("PONDRITH_SOAK_FRAMES")) return std::atol(n);
    return PONDRITH_SANITIZED ? 100'000 : 1'000'000;
}

// The player prints a line every frame; a million of them belong nowhere.
class StdoutToNull {
public:
    StdoutToNull() {
        std::cout.flush();
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        openNullDeviceAs(STDOUT_FILENO);
    }
    ~StdoutToNull() {
        std::cout.flush();
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    StdoutToNull(const StdoutToNull&) = delete;
    StdoutToNull& operator=(const StdoutToNull&) = delete;

private:
    int saved_ = -1;
};

// -1 on Windows, which has no /proc: the bounds are checked there all the same,
// the resident size is left to the Linux build.
long residentBytes() {
#ifdef _WIN32
    return -1;
#else
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
#endif
}

bool finite(const Entity& e) { return std::isfinite(e.x) && std::isfinite(e.y); }

// Where the player's corner is allowed after a frame: the frame starts by bringing it
// into 0..950, then moves it by at most 0.4 and dashes it by 100.
constexpr float reachLow = -100.4f - 1e-3f, reachHigh = 1050.4f + 1e-3f;

float clampedCorner(float v) {  // what the next frame's first step makes of it
    if (v < 0) return 0;
    if (v + 50 > 1000) return 950;
    return v;
}

// A random player: keys and the button are held for a while, then let go; the
// pointer jumps anywhere, often onto or past the window's edges.
struct RandomHands {
    std::mt19937 rng;
    ScriptedInput& script;
    bool button = false;

    void step() {
        static const SDL_Scancode keys[] = {SDL_SCANCODE_W, SDL_SCANCODE_A,     SDL_SCANCODE_S,
                                            SDL_SCANCODE_D, SDL_SCANCODE_SPACE, SDL_SCANCODE_LSHIFT};
        for (SDL_Scancode k : keys) {
            if (chance(20)) script.hold(k, !script.keys[k]);
        }
        if (chance(10)) {
            button = !button;
            script.press(button);
        }
        if (chance(15)) script.pointAt(pointerCoordinate(), pointerCoordinate());
    }

    bool chance(int oneIn) { return rng() % static_cast<unsigned>(oneIn) == 0; }

    int pointerCoordinate() {
        static const int edges[] = {-1000, -1, 0, 1, 24, 25, 26, 949, 950, 999, 1000, 1001, 5000};
        if (chance(3)) return edges[rng() % std::size(edges)];
        return static_cast<int>(rng() % 1200) - 100;
    }

    double frameSeconds() {
        static const double times[] = {0.0, 1e-6, 1.0 / 2000, 1.0 / 60, 0.3, 3.0};
        return times[rng() % std::size(times)];
    }
};

TEST(Soak, RandomFramesKeepEveryBoundThroughManyLostRuns) {
    const long frames = soakFrames();
    ASSERT_GT(frames, 0);

    Canvas canvas(2, 2);  // everything is drawn, almost all of it clipped away
    MediaSet media = makeTestMedia(canvas.renderer);
    ScriptedInput script;
    RandomHands hands{std::mt19937(20261215u), script};
    std::srand(4242u);  // the waves' generator, seeded here as the game seeds it

    World world;
    world.poolTexture = media.texPool1;

    long resets = 0, deaths = 0, respawns = 0, shots = 0, kills = 0, spawns = 0;
    long residentAtFirstReset = 0, residentAtTenthReset = 0;
    // What this run may hold at most, counted from what could have been made in it.
    long framesWithButton = 0;
    double runSeconds = 0;
    long fliesMade = 0;

    // gtest reports to stdout, which is shut for the run: the first broken bound is
    // kept and reported once stdout is back.
    std::string problem;
#define SOAK_CHECK(condition, what)                                                           \
    if (!(condition)) {                                                                       \
        problem = "frame " + std::to_string(frame) + ": " + (what) + " [" #condition "]"; \
        break;                                                                                \
    }
    {
        StdoutToNull quiet;
        for (long frame = 0; frame < frames && problem.empty(); ++frame) {
            hands.step();
            const double seconds = hands.frameSeconds();
            const World before = world;
            const bool buttonHeld = (input.buttons & SDL_BUTTON_LMASK) != 0;

            playFrame(canvas.renderer, world, media, seconds);
            SDL_RenderPresent(canvas.renderer);

            const bool reset = world.waveCount < before.waveCount || world.waveInterval > before.waveInterval;
            if (reset) {
                ++resets;
                if (resets == 1) residentAtFirstReset = residentBytes();
                if (resets == 10) residentAtTenthReset = residentBytes();
                // A lost run starts over at once.
                SOAK_CHECK(world.flies.count() == 0 && world.bullets.count() == 0 && world.spawnlings.count() == 0,
                           "lists not emptied by the reset");
                SOAK_CHECK(world.player.x == 400.0f && world.player.y == 400.0f && world.player.health == 10,
                           "player not back at its start");
                SOAK_CHECK(world.poolHealth == 100 && world.score == 0 && world.waveInterval == 3.0,
                           "run not restarted");
                framesWithButton = 0;
                runSeconds = 0;
                fliesMade = 0;
            } else {
                framesWithButton += buttonHeld ? 1 : 0;
                runSeconds += seconds;
                if (world.waveCount > before.waveCount) {
                    SOAK_CHECK(world.waveCount == before.waveCount + 1, "more than one wave in a frame");
                    fliesMade += before.waveMax;
                }
                SOAK_CHECK(world.score >= before.score, "score fell within a run");
                kills += (world.score - before.score) / 10;
                SOAK_CHECK(world.poolHealth <= before.poolHealth, "pool healed within a run");
            }

            // The player: inside its reach, brought into the field by the next frame.
            const Entity& p = world.player;
            SOAK_CHECK(finite(p), "player position not a number");
            SOAK_CHECK(p.x >= reachLow && p.x <= reachHigh && p.y >= reachLow && p.y <= reachHigh,
                       "player beyond a dash from the field: " + std::to_string(p.x) + "," + std::to_string(p.y));
            SOAK_CHECK(clampedCorner(p.x) >= 0 && clampedCorner(p.x) <= 950 && clampedCorner(p.y) >= 0 &&
                           clampedCorner(p.y) <= 950,
                       "the field clamp would not bring the player in");
            SOAK_CHECK(std::isfinite(world.playerVelX) && std::isfinite(world.playerVelY), "velocity not a number");
            SOAK_CHECK(std::fabs(world.playerVelX) <= 0.4f && std::fabs(world.playerVelY) <= 0.4f,
                       "velocity beyond the cap");
            SOAK_CHECK(finite(world.rallyPoint), "rally point not a number");

            // Health changes only by the rules: flies take it; only a respawn of a dead
            // player (flies may bite again in the same frame) or a reset gives it back.
            SOAK_CHECK(p.health <= 10, "player health above 10");
            if (p.health > before.player.health) {
                SOAK_CHECK(reset || before.player.health <= 0,
                           "a living player healed: " + std::to_string(before.player.health) + " -> " +
                               std::to_string(p.health));
                if (!reset) ++respawns;
            }
            if (p.health <= 0 && before.player.health > 0) ++deaths;
            SOAK_CHECK(world.poolHealth <= 100, "pool health above 100");
            SOAK_CHECK(world.poolHealth > 0, "a fallen pool was not reset in its frame");
            SOAK_CHECK((100 - world.poolHealth) % 5 == 0, "pool lost other than 5 per fly");
            SOAK_CHECK(world.score >= 0 && world.score % 10 == 0, "score " + std::to_string(world.score));

            // Lists: no more than could have been made.
            SOAK_CHECK(world.bullets.count() <= static_cast<std::size_t>(framesWithButton),
                       "more bullets than frames with the button held");
            SOAK_CHECK(world.bullets.count() <= before.bullets.count() + 1, "two bullets in one frame");
            SOAK_CHECK(static_cast<long>(world.flies.count()) <= fliesMade, "more flies than the waves brought");
            SOAK_CHECK(static_cast<double>(world.spawnlings.count()) <= runSeconds / 4.0,
                       "more spawnlings than one per 4 s");
            SOAK_CHECK(world.spawnlings.count() <= before.spawnlings.count() + 1, "two spawnlings in one frame");
            SOAK_CHECK(world.deathMarks.count() <= before.deathMarks.count() + before.flies.count() +
                                                       static_cast<std::size_t>(before.waveMax),
                       "more death marks than flies to die");
            shots += world.bullets.count() > before.bullets.count() && !reset;
            spawns += world.spawnlings.count() > before.spawnlings.count() && !reset;

            // Every position is a number; bullets never stray more than a step outside.
            std::string lists;
            for (std::size_t i = 0; i < world.bullets.count() && lists.empty(); ++i) {
                const Entity& b = world.bullets[i];
                if (!finite(b) || b.x < -1 || b.x > 1001 || b.y < -1 || b.y > 1001) {
                    lists = "bullet " + std::to_string(i) + " at " + std::to_string(b.x) + "," + std::to_string(b.y);
                }
            }
            for (const EntityList* list : {&world.flies, &world.spawnlings, &world.deathMarks}) {
                for (std::size_t i = 0; i < list->count() && lists.empty(); ++i) {
                    const Entity& e = (*list)[i];
                    if (!finite(e) || std::fabs(e.x) + std::fabs(e.y) > 1e5f) {
                        lists = "item " + std::to_string(i) + " at " + std::to_string(e.x) + "," + std::to_string(e.y);
                    }
                }
            }
            SOAK_CHECK(lists.empty(), lists);
        }
    }
#undef SOAK_CHECK
    ASSERT_EQ(problem, "");

    std::printf("%ld frames: %ld lost runs, %ld player deaths, %ld respawns, %ld shots, %ld hits, %ld spawnlings\n",
                frames, resets, deaths, respawns, shots, kills, spawns);
    EXPECT_GE(resets, 3) << "the pool must fall now and then, or the reset goes untried";
    EXPECT_GT(deaths, 0);
    EXPECT_GT(respawns, 0);
    EXPECT_GT(shots, 0);
    EXPECT_GT(kills, 0);
    EXPECT_GT(spawns, 0);

    if (residentBytes() < 0) {
        std::printf("resident size: not measured on this system\n");
    } else if (resets >= 10) {
        std::printf("resident: %ld KiB after the first lost run, %ld KiB after the tenth\n",
                    residentAtFirstReset / 1024, residentAtTenthReset / 1024);
        // Under AddressSanitizer freed memory sits in quarantine, so only a plain
        // build says anything about the game's own appetite.
        if (!PONDRITH_SANITIZED) {
            EXPECT_LE(std::labs(residentAtTenthReset - residentAtFirstReset), 1L << 20);
        }
    } else if (!PONDRITH_SANITIZED) {
        ADD_FAILURE() << "only " << resets << " lost runs: too few to compare the resident size";
    }

    freeTestMedia(media);
}

}  // namespace
