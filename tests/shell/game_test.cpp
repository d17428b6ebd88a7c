// Whole frames through playFrame, as the game's loop runs them.
#include "shell/frame.h"

#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

void expectSameEntity(const Entity& a, const Entity& b, const std::string& where) {
    EXPECT_EQ(a.x, b.x) << where;
    EXPECT_EQ(a.y, b.y) << where;
    EXPECT_EQ(a.w, b.w) << where;
    EXPECT_EQ(a.h, b.h) << where;
    EXPECT_EQ(a.health, b.health) << where;
    EXPECT_EQ(a.tag, b.tag) << where;
    EXPECT_EQ(a.cooling, b.cooling) << where;
    EXPECT_EQ(a.coolTimer, b.coolTimer) << where;
    EXPECT_EQ(a.moveTimer, b.moveTimer) << where;
    EXPECT_EQ(a.dashing, b.dashing) << where;
    EXPECT_EQ(a.angle, b.angle) << where;
    EXPECT_EQ(a.frame, b.frame) << where;
    EXPECT_EQ(a.vx, b.vx) << where;
    EXPECT_EQ(a.vy, b.vy) << where;
    EXPECT_EQ(a.lifeTimer, b.lifeTimer) << where;
    EXPECT_EQ(a.serial, b.serial) << where;
    EXPECT_EQ(a.texture, b.texture) << where;
}

void expectSameList(const EntityList& a, const EntityList& b, const std::string& name) {
    ASSERT_EQ(a.count(), b.count()) << name;
    for (std::size_t i = 0; i < a.count(); ++i) {
        expectSameEntity(a[i], b[i], name + "[" + std::to_string(i) + "]");
    }
}

void expectSameWorld(const World& a, const World& b) {
    expectSameEntity(a.player, b.player, "player");
    EXPECT_EQ(a.playerVelX, b.playerVelX);
    EXPECT_EQ(a.playerVelY, b.playerVelY);
    expectSameEntity(a.rallyPoint, b.rallyPoint, "rallyPoint");
    EXPECT_EQ(a.poolX, b.poolX);
    EXPECT_EQ(a.poolY, b.poolY);
    EXPECT_EQ(a.poolW, b.poolW);
    EXPECT_EQ(a.poolH, b.poolH);
    EXPECT_EQ(a.poolHealth, b.poolHealth);
    EXPECT_EQ(a.poolFrame, b.poolFrame);
    EXPECT_EQ(a.poolTexture, b.poolTexture);
    EXPECT_EQ(a.poolAnimTimer, b.poolAnimTimer);
    EXPECT_EQ(a.spawnTimer, b.spawnTimer);
    EXPECT_EQ(a.poolRect.x, b.poolRect.x);
    EXPECT_EQ(a.poolRect.y, b.poolRect.y);
    EXPECT_EQ(a.poolRect.w, b.poolRect.w);
    EXPECT_EQ(a.poolRect.h, b.poolRect.h);
    EXPECT_EQ(a.waveTimer, b.waveTimer);
    EXPECT_EQ(a.waveInterval, b.waveInterval);
    EXPECT_EQ(a.waveMax, b.waveMax);
    EXPECT_EQ(a.waveCount, b.waveCount);
    EXPECT_EQ(a.score, b.score);
    expectSameList(a.bullets, b.bullets, "bullets");
    expectSameList(a.flies, b.flies, "flies");
    expectSameList(a.spawnlings, b.spawnlings, "spawnlings");
    expectSameList(a.deathMarks, b.deathMarks, "deathMarks");
}

constexpr double sixtieth = 1.0 / 60.0;

// What a run went through, to show that a scenario reached the parts it means to.
struct Seen {
    std::size_t mostFlies = 0;
    bool spawnling = false;
    bool mark = false;
    bool score = false;
    bool shot = false;
    int resets = 0;
};

// The keys, pointer and button of frame f of the scripted session.
void scriptFrame(ScriptedInput& script, int f) {
    static const SDL_Scancode moves[] = {SDL_SCANCODE_W, SDL_SCANCODE_D, SDL_SCANCODE_S,
                                         SDL_SCANCODE_A};
    for (SDL_Scancode k : moves) script.hold(k, false);
    script.hold(moves[(f / 50) % 4], f % 50 < 35);
    script.hold(SDL_SCANCODE_SPACE, f % 97 == 0);
    script.hold(SDL_SCANCODE_LSHIFT, f % 400 < 5);
    script.pointAt((f * 37) % 1000, (f * 53 + 200) % 1000);
    script.press(f % 9 < 4);
}

struct GameRun {
    World world;
    std::string output;
    int nextDraw = 0;  // the generator's next draw after the run
    Seen seen;
};

GameRun playSession(const MediaSet& media, SDL_Renderer* renderer, unsigned seed, int frames) {
    GameRun run;
    run.world.poolTexture = media.texPool1;
    ScriptedInput script;
    std::srand(seed);
    run.output = captureStdout([&] {
        for (int f = 0; f < frames; ++f) {
            scriptFrame(script, f);
            const std::size_t bulletsBefore = run.world.bullets.count();
            const double intervalBefore = run.world.waveInterval;
            playFrame(renderer, run.world, media, sixtieth);
            World& w = run.world;
            if (w.flies.count() > run.seen.mostFlies) run.seen.mostFlies = w.flies.count();
            run.seen.spawnling |= w.spawnlings.count() > 0;
            run.seen.mark |= w.deathMarks.count() > 0;
            run.seen.score |= w.score > 0;
            run.seen.shot |= w.bullets.count() > bulletsBefore;
            run.seen.resets += intervalBefore != 3.0 && w.waveInterval == 3.0;
            stopAllSounds();  // keep the mixer's channels free for the sounds of every frame
        }
    });
    run.nextDraw = std::rand();
    return run;
}

struct Game : testing::Test {
    Canvas canvas;
    MediaSet media = makeTestMedia(canvas.renderer);
    ScriptedInput script;

    Game() { stopAllSounds(); }
    ~Game() override { freeTestMedia(media); }
};

TEST(GameSession, SameSeedSameFramesSameInputGiveTheSameWorld) {
    // One pixel of canvas: every pass still runs, the software renderer clips the rest.
    Canvas canvas(1, 1);
    MediaSet media = makeTestMedia(canvas.renderer);
    const int frames = 12000;  // 200 s of game time
    const GameRun first = playSession(media, canvas.renderer, 20240607u, frames);
    const GameRun second = playSession(media, canvas.renderer, 20240607u, frames);

    // The session went through waves, kills, spawnlings, marks and lost runs.
    EXPECT_GT(first.seen.mostFlies, 3u);
    EXPECT_TRUE(first.seen.spawnling);
    EXPECT_TRUE(first.seen.mark);
    EXPECT_TRUE(first.seen.score);
    EXPECT_TRUE(first.seen.shot);
    EXPECT_GE(first.seen.resets, 1);

    expectSameWorld(first.world, second.world);
    EXPECT_EQ(first.nextDraw, second.nextDraw);
    EXPECT_EQ(first.output, second.output);
    EXPECT_EQ(first.seen.resets, second.seen.resets);
    freeTestMedia(media);
}

TEST(GameSession, LeftAloneThePoolFallsAndTheRunStartsOver) {
    Canvas canvas(1, 1);
    MediaSet media = makeTestMedia(canvas.renderer);
    ScriptedInput noInput;
    World world;
    world.poolTexture = media.texPool1;
    std::srand(99u);
    stopAllSounds();

    int resetFrame = -1;
    captureStdout([&] {
        for (int f = 0; f < 60000 && resetFrame < 0; ++f) {
            const double intervalBefore = world.waveInterval;
            stopAllSounds();
            playFrame(canvas.renderer, world, media, sixtieth);
            if (intervalBefore != 3.0 && world.waveInterval == 3.0) resetFrame = f;
        }
    });
    ASSERT_GE(resetFrame, 0) << "the pool never fell";

    EXPECT_EQ(playingCount(media.sndDeath), 1);
    EXPECT_EQ(world.score, 0);
    EXPECT_EQ(world.poolHealth, 100);
    EXPECT_EQ(world.flies.count(), 0u);
    EXPECT_EQ(world.bullets.count(), 0u);
    EXPECT_EQ(world.spawnlings.count(), 0u);
    EXPECT_EQ(world.waveTimer, 0.0);
    EXPECT_EQ(world.waveInterval, 3.0);
    EXPECT_EQ(world.waveMax, 1);
    EXPECT_EQ(world.waveCount, 0);
    EXPECT_EQ(world.poolAnimTimer, 0.0);
    EXPECT_EQ(world.spawnTimer, 0.0);
    EXPECT_EQ(world.player.x, 400.0f);
    EXPECT_EQ(world.player.y, 400.0f);
    EXPECT_EQ(world.player.health, 10);
    EXPECT_TRUE(world.player.dashing);
    EXPECT_EQ(world.rallyPoint.x, 400.0f);
    EXPECT_EQ(world.rallyPoint.y, 400.0f);

    // The fly that sank the pool left a mark this frame; the marks outlive the run
    // and expire on their own: the newest is drawn in 18 frames, this one the first.
    ASSERT_GT(world.deathMarks.count(), 0u);
    EXPECT_EQ(world.deathMarks[world.deathMarks.count() - 1].moveTimer,
              static_cast<float>(sixtieth));
    captureStdout([&] {
        for (int f = 0; f < 16; ++f) playFrame(canvas.renderer, world, media, sixtieth);
        EXPECT_GT(world.deathMarks.count(), 0u);
        playFrame(canvas.renderer, world, media, sixtieth);
        EXPECT_EQ(world.deathMarks.count(), 0u);
    });
    freeTestMedia(media);
}

TEST_F(Game, RunResetsWhenThePoolEndsTheFrameAtZeroOrBelow) {
    struct Case {
        int poolHealth;
        int flies;  // on the pool; the walk skips the one behind each removal
        bool reset;
        int after;
    };
    const Case cases[] = {{5, 1, true, 100}, {6, 1, false, 1}, {10, 5, true, 100}};
    for (const Case& c : cases) {
        World world;
        world.poolTexture = media.texPool1;
        world.poolHealth = c.poolHealth;
        for (int i = 0; i < c.flies; ++i) world.flies.append(testFly(505, 505));
        stopAllSounds();
        captureStdout([&] { playFrame(canvas.renderer, world, media, sixtieth); });
        EXPECT_EQ(world.poolHealth, c.after) << c.poolHealth;
        EXPECT_EQ(playingCount(media.sndDeath), c.reset ? 1 : 0) << c.poolHealth;
        EXPECT_EQ(world.waveInterval, c.reset ? 3.0 : 2.5) << c.poolHealth;
        EXPECT_GE(world.deathMarks.count(), 1u);  // kept through a reset
    }
}

TEST_F(Game, PointsScoredInTheFrameThePoolFallsAreLost) {
    for (const int poolHealth : {5, 100}) {
        World world;
        world.poolTexture = media.texPool1;
        world.poolHealth = poolHealth;
        world.flies.append(testFly(505, 505));  // sinks the pool when it is low
        world.flies.append(testFly(100, 100));  // shot by the bullet in this frame
        Entity bullet;
        bullet.x = 110;
        bullet.y = 105;
        bullet.w = 10;
        bullet.h = 10;
        bullet.tag = 12;
        world.bullets.append(bullet);
        stopAllSounds();
        captureStdout([&] { playFrame(canvas.renderer, world, media, sixtieth); });
        EXPECT_EQ(playingCount(media.sndKill), 1) << poolHealth;
        EXPECT_EQ(world.score, poolHealth == 5 ? 0 : 10) << poolHealth;
    }
}

}  // namespace
