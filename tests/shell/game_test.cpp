// Whole frames through playFrame, as the game's loop runs them.
#include "shell/frame.h"

#include "support/harness.h"

#include <gtest/gtest.h>

#include "media/media.h"

#include <cstdint>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

// afterFrame(f), when given, runs after frame f has been drawn.
GameRun playSession(const MediaSet& media, SDL_Renderer* renderer, unsigned seed, int frames,
                    const std::function<void(int)>& afterFrame = nullptr) {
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
            if (afterFrame) afterFrame(f);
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

// ---- recorded runs ----------------------------------------------------------------

// FNV-1a, 64-bit: a fingerprint of everything a run produced, so that two builds, two
// compilers or two versions of the code can be compared against one recorded value.
struct Fingerprint {
    std::uint64_t value = 14695981039346656037ull;

    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) { bytes(&v, sizeof v); }
};

// Every field of the world, with textures named by their place in the media set
// (their addresses differ from run to run).
std::uint64_t fingerprintWorld(const World& w, const MediaSet& media) {
    const SDL_Texture* const textures[] = {
        nullptr,         media.texPlayer1, media.texPlayer2, media.texPlayer3, media.texBullet,
        media.texPool1,  media.texPool2,   media.texPool3,   media.texFly1,    media.texBack,
        media.texSpawn1, media.texSpawn2,  media.texDeath};
    auto textureIndex = [&](const SDL_Texture* t) {
        for (int i = 0; i < 13; ++i) if (textures[i] == t) return i;
        return -1;
    };
    Fingerprint fp;
    auto entity = [&](const Entity& e) {
        fp.add(e.x); fp.add(e.y); fp.add(e.w); fp.add(e.h); fp.add(e.health); fp.add(e.tag);
        fp.add(e.cooling); fp.add(e.coolTimer); fp.add(e.moveTimer); fp.add(e.dashing);
        fp.add(e.angle); fp.add(e.frame); fp.add(e.vx); fp.add(e.vy); fp.add(e.lifeTimer);
        fp.add(e.serial); fp.add(textureIndex(e.texture));
    };
    auto list = [&](const EntityList& l) {
        fp.add(l.count());
        for (std::size_t i = 0; i < l.count(); ++i) entity(l[i]);
    };
    entity(w.player);
    fp.add(w.playerVelX); fp.add(w.playerVelY);
    entity(w.rallyPoint);
    fp.add(w.poolX); fp.add(w.poolY); fp.add(w.poolW); fp.add(w.poolH); fp.add(w.poolHealth);
    fp.add(w.poolFrame); fp.add(textureIndex(w.poolTexture)); fp.add(w.poolAnimTimer);
    fp.add(w.spawnTimer);
    fp.add(w.poolRect.x); fp.add(w.poolRect.y); fp.add(w.poolRect.w); fp.add(w.poolRect.h);
    fp.add(w.waveTimer); fp.add(w.waveInterval); fp.add(w.waveMax); fp.add(w.waveCount);
    fp.add(w.score);
    list(w.bullets); list(w.flies); list(w.spawnlings); list(w.deathMarks);
    return fp.value;
}

std::uint64_t fingerprintText(const std::string& text) {
    Fingerprint fp;
    fp.bytes(text.data(), text.size());
    return fp.value;
}

std::uint64_t fingerprintPixels(const Canvas& canvas) {
    Fingerprint fp;
    for (int y = 0; y < canvas.surface->h; ++y) {
        for (int x = 0; x < canvas.surface->w; ++x) fp.add(canvas.rgb(x, y));
    }
    return fp.value;
}

// The waves draw from the C library's rand(), and the Windows build's C runtime
// (msvcrt) gives another sequence for the same seed than glibc's (and draws below
// 32768), so the same seed plays another session there: each is pinned for its own
// platform. The Windows ones were recorded from the cross-built tests under Wine 8.
struct Recorded {
    std::uint64_t scriptedText, scriptedWorld;
    int scriptedNextDraw;
    std::uint64_t realText, realWorld;
    std::vector<std::uint64_t> realFrames;
};
#ifdef _WIN32
const Recorded recorded = {0xef4de87dc783e8f2ull, 0xcade6d9fc5e6a69bull, 9712,
                           0xbfb9903a3484910dull, 0x08939336f15fc692ull,
                           {0x40f4947ef606e21bull, 0xae3f40f025c08117ull, 0x74e4a1dafb7c3849ull,
                            0x72feefe231c92e4full}};
#else
const Recorded recorded = {0x032e51ac9c6f3abdull, 0x244c799d76b98d95ull, 1591121316,
                           0x877eb16aea8546c8ull, 0xb3ef5f515f8d4314ull,
                           {0x013422b12731099cull, 0x8cd4b0e9814b9901ull, 0xdfea24763a95a847ull,
                            0x0381e860f7978496ull}};
#endif

// A change that alters what the game does moves these. They were recorded from the
// game as it plays; if one moves, the change is a bug unless it means to change play.
TEST(GameSession, AScriptedSessionPlaysAsRecorded) {
    Canvas canvas(1, 1);
    MediaSet media = makeTestMedia(canvas.renderer);
    const GameRun run = playSession(media, canvas.renderer, 20240607u, 12000);
    EXPECT_GE(run.seen.resets, 1);
    EXPECT_EQ(fingerprintText(run.output), recorded.scriptedText) << std::hex << fingerprintText(run.output);
    EXPECT_EQ(fingerprintWorld(run.world, media), recorded.scriptedWorld)
        << std::hex << fingerprintWorld(run.world, media);
    EXPECT_EQ(run.nextDraw, recorded.scriptedNextDraw);
    freeTestMedia(media);
}

// The same session with the real pictures and font, loaded the way the game loads
// them, drawn on a whole field: a few frames' pixels are pinned as well. (Recorded
// with Debian 12's SDL 2.26, SDL_ttf 2.20 and FreeType; another version of them may
// rasterise a glyph or a turned sprite a pixel differently.)
TEST(GameSession, TheRealMediaDrawAsRecorded) {
    Canvas canvas;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(PONDRITH_ASSETS_DIR);  // the game opens assets by bare name
    MediaSet media;
    media.font = openFont();
    loadPicturesAndSounds(media, canvas.renderer);
    std::filesystem::current_path(before);
    ASSERT_NE(media.font, nullptr);
    ASSERT_NE(media.texBack, nullptr);
    ASSERT_NE(media.sndFrog, nullptr);

    std::vector<std::uint64_t> frames;
    const GameRun run = playSession(media, canvas.renderer, 7u, 2400, [&](int f) {
        if (f == 0 || f == 599 || f == 1499 || f == 2399) frames.push_back(fingerprintPixels(canvas));
    });
    EXPECT_EQ(fingerprintText(run.output), recorded.realText) << std::hex << fingerprintText(run.output);
    EXPECT_EQ(fingerprintWorld(run.world, media), recorded.realWorld)
        << std::hex << fingerprintWorld(run.world, media);
    EXPECT_EQ(frames, recorded.realFrames) << std::hex << frames[0] << " " << frames[1] << " " << frames[2]
                                << " " << frames[3];
    freeTestMedia(media);
}

}  // namespace
