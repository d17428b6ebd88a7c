// What a frame costs, scene by scene, on SDL's software renderer (dummy video):
//   floor   - clear, the background over the window, present: the least any frame costs
//   game    - playFrame + present on a 1000 x 1000 picture, like the game's window
//   clipped - the same frame on a 1 x 1 picture, so every draw is clipped away and
//             what is left is the game's own work
// and every pass alone on the same scenes. The game writes a velocity line per frame:
// standard output is pointed at /dev/null at descriptor level before anything runs;
// the benchmark's own report goes to the original descriptor.
#include "scenes.h"

#include "bullets/bullets.h"
#include "flies/flies.h"
#include "hud/hud.h"
#include "player/player.h"
#include "pool/pool.h"
#include "shell/frame.h"
#include "input/input.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <benchmark/benchmark.h>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Timers barely move, so one frame is as good as the next.
constexpr double frameSeconds = 1e-6;
// Frames between two restores of the scene (the restore is not timed).
constexpr int restoreEvery = 64;
constexpr int pointerX = 700;
constexpr int pointerY = 300;

using Clock = std::chrono::steady_clock;

// Every benchmark here times its own frames (the scene restores are left out) and
// reports microseconds. PONDRITH_BENCH_ITERATIONS fixes the number of frames, for
// counting instructions under callgrind.
void timed(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
    if (const char* n = std::getenv("PONDRITH_BENCH_ITERATIONS")) b->Iterations(std::atoi(n));
}

struct Bench {
    Target full;
    Target tiny;
    MediaSet fullMedia;
    MediaSet tinyMedia;
    int missing = 0;
    int devNull = -1;
};
Bench bench;

Uint8 noKeys[SDL_NUM_SCANCODES] = {};

void holdInput() { input = {noKeys, 0, pointerX, pointerY, false}; }

// Time work() alone; restore the world from saved every restoreEvery frames, untimed.
template <class Work>
void timeFrames(benchmark::State& state, World& world, const World& saved, Work work) {
    int sinceRestore = 0;
    world = saved;
    for (auto _ : state) {
        if (++sinceRestore == restoreEvery) {
            world = saved;
            holdInput();
            sinceRestore = 0;
        }
        const auto t0 = Clock::now();
        work();
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}

void floorFrame(SDL_Renderer* renderer, const MediaSet& media) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    const SDL_Rect whole = {0, 0, 1000, 1000};
    SDL_RenderCopy(renderer, media.texBack, nullptr, &whole);
    SDL_RenderPresent(renderer);
}

// The media calls a frame of this scene makes, in its order, with nothing of the
// game around them: the least the frame can cost with its required draws, text
// and console line. Rectangles and textures are taken from the scene once.
struct CallList {
    SDL_Texture* playerTexture = nullptr;
    SDL_Rect playerRect{};
    double playerAngle = 0;
    SDL_Rect marker{};
    SDL_Rect poolRect{};
    SDL_Texture* poolTexture = nullptr;
    int playerHealth = 0;
    int poolHealth = 0;
    std::vector<std::pair<SDL_Rect, double>> bullets;
    std::vector<SDL_Rect> flies;
    std::vector<std::pair<SDL_Rect, SDL_Texture*>> spawnlings;
    std::vector<SDL_Rect> marks;
};

CallList callsOf(const World& scene, SDL_Renderer* renderer, const MediaSet& media) {
    World once = scene;  // one frame to learn the player's angle
    playFrame(renderer, once, media, frameSeconds);
    CallList c;
    c.playerTexture = media.texPlayer1;
    c.playerRect = drawRect(scene.player);
    c.playerAngle = once.player.angle;
    c.marker = drawRect(scene.rallyPoint);
    c.poolRect = scene.poolRect;
    c.poolTexture = scene.poolTexture;
    c.playerHealth = scene.player.health;
    c.poolHealth = scene.poolHealth;
    for (const Entity& b : scene.bullets.items) c.bullets.push_back({drawRect(b), b.angle});
    for (const Entity& f : scene.flies.items) c.flies.push_back(drawRect(f));
    for (const Entity& s : scene.spawnlings.items) c.spawnlings.push_back({drawRect(s), s.texture});
    for (const Entity& m : scene.deathMarks.items) c.marks.push_back(drawRect(m));
    return c;
}

[[gnu::noinline]] void replayCalls(SDL_Renderer* r, const CallList& c, const MediaSet& m) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    const SDL_Rect whole = {0, 0, 1000, 1000};
    SDL_RenderCopy(r, m.texBack, nullptr, &whole);
    SDL_SetRenderDrawColor(r, 0, 50, 255, 0);
    SDL_RenderFillRect(r, &c.marker);
    const SDL_Point playerCentre = {25, 25};
    SDL_RenderCopyEx(r, c.playerTexture, nullptr, &c.playerRect, c.playerAngle, &playerCentre,
                     SDL_FLIP_NONE);
    writeVelocityLine(std::cout, 0.0f);
    drawCaption(r, m.font, "Health", {5, 10, 100, 50});
    SDL_SetRenderDrawColor(r, 255, 50, 50, 100);
    const SDL_Rect healthBar = {130, 10, c.playerHealth, 50};
    SDL_RenderFillRect(r, &healthBar);
    SDL_SetRenderDrawColor(r, 50, 255, 50, 100);
    drawCaption(r, m.font, "Spawn Pool Health", {200, 10, 150, 50});
    const SDL_Rect poolBar = {400, 10, c.poolHealth, 50};
    SDL_RenderFillRect(r, &poolBar);
    drawCaption(r, m.font, "Score: ", {550, 10, 100, 50});
    drawCaption(r, m.font, "0", {650, 10, 100, 50});
    drawCaption(r, m.font, footerText, {10, 970, 250, 12});
    SDL_RenderCopy(r, c.poolTexture, nullptr, &c.poolRect);
    const SDL_Point bulletCentre = {5, 5};
    for (const auto& [rect, angle] : c.bullets) {
        SDL_RenderCopyEx(r, m.texBullet, nullptr, &rect, angle, &bulletCentre, SDL_FLIP_NONE);
    }
    for (const SDL_Rect& rect : c.flies) SDL_RenderCopy(r, m.texFly1, nullptr, &rect);
    for (const auto& [rect, texture] : c.spawnlings) SDL_RenderCopy(r, texture, nullptr, &rect);
    for (const SDL_Rect& rect : c.marks) SDL_RenderCopy(r, m.texDeath, nullptr, &rect);
    SDL_RenderPresent(r);
}

struct Pass {
    const char* name;
    std::function<void(SDL_Renderer*, World&, const MediaSet&)> run;
};

const std::vector<Pass>& passes() {
    static const std::vector<Pass> all = {
        {"releaseWave", [](SDL_Renderer*, World& w, const MediaSet&) { releaseWave(w, frameSeconds); }},
        {"drawBackdrop", [](SDL_Renderer* r, World& w, const MediaSet& m) { drawBackdrop(r, w, m); }},
        {"drawPlayer",
         [](SDL_Renderer* r, World& w, const MediaSet& m) { drawPlayer(r, w, pointerX, pointerY, m); }},
        {"updatePlayer",
         [](SDL_Renderer*, World& w, const MediaSet& m) {
             if (updatePlayer(frameSeconds, w.player, w.playerVelX, w.playerVelY, w.bullets,
                              w.rallyPoint)) {
                 playSound(m.sndShoot);
             }
         }},
        {"drawHud", [](SDL_Renderer* r, World& w, const MediaSet& m) { drawHud(r, w, m); }},
        {"updatePool",
         [](SDL_Renderer* r, World& w, const MediaSet& m) { updatePool(w, m, r, frameSeconds); }},
        {"updateBullets",
         [](SDL_Renderer* r, World& w, const MediaSet& m) { updateBullets(w, r, m, frameSeconds); }},
        {"updateFlies",
         [](SDL_Renderer* r, World& w, const MediaSet& m) { updateFlies(w, r, m, frameSeconds); }},
        {"updateSpawnlings",
         [](SDL_Renderer* r, World& w, const MediaSet& m) { updateSpawnlings(w, m, r, frameSeconds); }},
        {"updateDeathMarks",
         [](SDL_Renderer* r, World& w, const MediaSet& m) {
             updateDeathMarks(w.deathMarks, r, m.texDeath, frameSeconds);
         }},
        {"present", [](SDL_Renderer* r, World&, const MediaSet&) { SDL_RenderPresent(r); }},
    };
    return all;
}

// Standard output through a pipe that a reader thread drains, for as long as it lives.
struct StdoutPipe {
    int fds[2] = {-1, -1};
    std::thread reader;
    StdoutPipe() {
        std::cout.flush();
        if (pipe(fds) != 0) std::abort();
        dup2(fds[1], STDOUT_FILENO);
        close(fds[1]);
        const int readEnd = fds[0];
        reader = std::thread([readEnd] {
            char buffer[65536];
            while (read(readEnd, buffer, sizeof buffer) > 0) {
            }
        });
    }
    ~StdoutPipe() {
        std::cout.flush();
        dup2(bench.devNull, STDOUT_FILENO);  // the last writer goes: the reader sees the end
        reader.join();
        close(fds[0]);
    }
};

void registerScene(const SceneSize& size) {
    const std::string scene = size.name;
    const double overlaps = static_cast<double>(overlapTests(size));
    auto fullSaved = std::make_shared<World>(buildScene(size, bench.fullMedia));
    auto tinySaved = std::make_shared<World>(buildScene(size, bench.tinyMedia));
    auto live = std::make_shared<World>();

    timed(benchmark::RegisterBenchmark(("frame/" + scene + "/floor").c_str(), [](benchmark::State& state) {
        for (auto _ : state) {
            const auto t0 = Clock::now();
            floorFrame(bench.full.renderer, bench.fullMedia);
            const auto t1 = Clock::now();
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        }
    }));

    timed(benchmark::RegisterBenchmark(
        ("frame/" + scene + "/game").c_str(),
        [=](benchmark::State& state) {
            holdInput();
            timeFrames(state, *live, *fullSaved, [&] {
                playFrame(bench.full.renderer, *live, bench.fullMedia, frameSeconds);
                SDL_RenderPresent(bench.full.renderer);
            });
            state.counters["overlaps"] = overlaps;
        }));

    timed(benchmark::RegisterBenchmark(
        ("frame/" + scene + "/clipped").c_str(),
        [=](benchmark::State& state) {
            holdInput();
            timeFrames(state, *live, *tinySaved, [&] {
                playFrame(bench.tiny.renderer, *live, bench.tinyMedia, frameSeconds);
                SDL_RenderPresent(bench.tiny.renderer);
            });
            state.counters["overlaps"] = overlaps;
        }));

    // The same media calls without the game: what (b) and (c) cannot go below.
    for (const bool clipped : {false, true}) {
        SDL_Renderer* r = clipped ? bench.tiny.renderer : bench.full.renderer;
        const MediaSet& m = clipped ? bench.tinyMedia : bench.fullMedia;
        auto calls = std::make_shared<CallList>(callsOf(clipped ? *tinySaved : *fullSaved, r, m));
        timed(benchmark::RegisterBenchmark(
            ("frame/" + scene + (clipped ? "/calls_only_clipped" : "/calls_only")).c_str(),
            [=, &m](benchmark::State& state) {
                for (auto _ : state) {
                    const auto t0 = Clock::now();
                    replayCalls(r, *calls, m);
                    const auto t1 = Clock::now();
                    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
                }
            }));
    }

    for (std::size_t p = 0; p < passes().size(); ++p) {
        for (const bool clipped : {false, true}) {
            const std::string name =
                "pass/" + scene + "/" + passes()[p].name + (clipped ? "/clipped" : "/game");
            timed(benchmark::RegisterBenchmark(
                name.c_str(),
                [=](benchmark::State& state) {
                    holdInput();
                    SDL_Renderer* r = clipped ? bench.tiny.renderer : bench.full.renderer;
                    const MediaSet& m = clipped ? bench.tinyMedia : bench.fullMedia;
                    timeFrames(state, *live, clipped ? *tinySaved : *fullSaved,
                               [&] { passes()[p].run(r, *live, m); });
                }));
        }
    }

    if (size.flies == busyScene.flies) {
        // The same whole frame with standard output going into a drained pipe.
        timed(benchmark::RegisterBenchmark(
            ("frame/" + scene + "/game_stdout_pipe").c_str(),
            [=](benchmark::State& state) {
                holdInput();
                StdoutPipe viaPipe;
                timeFrames(state, *live, *fullSaved, [&] {
                    playFrame(bench.full.renderer, *live, bench.fullMedia, frameSeconds);
                    SDL_RenderPresent(bench.full.renderer);
                });
            }));
    }
}

void registerConsoleLine() {
    auto lines = [](benchmark::State& state) {
        float v = 0.000398f;
        for (auto _ : state) {
            const auto t0 = Clock::now();
            writeVelocityLine(std::cout, v);
            const auto t1 = Clock::now();
            v = -v;
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        }
    };
    timed(benchmark::RegisterBenchmark("console/line_devnull", lines)
        );
    timed(benchmark::RegisterBenchmark("console/line_pipe", [lines](benchmark::State& state) {
        StdoutPipe viaPipe;
        lines(state);
    }));
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);

    // The report keeps the real standard output; the game's lines go to /dev/null.
    std::cout.flush();
    const int report = dup(STDOUT_FILENO);
    bench.devNull = open("/dev/null", O_WRONLY);
    dup2(bench.devNull, STDOUT_FILENO);
    __gnu_cxx::stdio_filebuf<char> reportBuf(report, std::ios::out);
    std::ostream reportStream(&reportBuf);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) < 0 || TTF_Init() < 0 ||
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) < 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "pondrith2_bench: SDL did not start: %s\n", SDL_GetError());
        return 1;
    }

    const char* dirEnv = std::getenv("PONDRITH_ASSETS");
    const std::string dir = dirEnv != nullptr ? dirEnv : PONDRITH_ASSETS_DIR;
    bench.full = makeTarget(1000, 1000);
    bench.tiny = makeTarget(1, 1);
    int missingTiny = 0;
    bench.fullMedia = loadBenchMedia(bench.full.renderer, dir, bench.missing);
    bench.tinyMedia = loadBenchMedia(bench.tiny.renderer, dir, missingTiny);
    std::fprintf(stderr, "pondrith2_bench: assets from %s, %d of 19 files missing%s\n",
                 dir.c_str(), bench.missing,
                 bench.missing > 0 ? " (grey stand-ins of the drawn size for pictures)" : "");
    benchmark::AddCustomContext("assets_missing", std::to_string(bench.missing));

    // The pond's ambience plays under every frame, as in the game.
    Mix_VolumeChunk(bench.fullMedia.sndFrog, 25);
    Mix_PlayChannelTimed(-1, bench.fullMedia.sndFrog, -1, -1);

    holdInput();
    for (const SceneSize& s : {startScene, busyScene, floodScene}) registerScene(s);
    registerConsoleLine();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::ConsoleReporter display(isatty(report) ? benchmark::ConsoleReporter::OO_Defaults
                                                      : benchmark::ConsoleReporter::OO_Tabular);
    display.SetOutputStream(&reportStream);
    display.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&display);
    reportStream.flush();
    benchmark::Shutdown();
    return 0;
}
