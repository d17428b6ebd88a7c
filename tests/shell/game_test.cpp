// Whole frames through playFrame, as the game's loop runs them.
#include "shell/frame.h"

#include "support/harness.h"
#include "support/recorded_session.h"
#include "support/replayed_draws.h"

#include <gtest/gtest.h>

#include "flies/flies.h"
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

// The draws the sessions take, recorded once from glibc's rand after srand(seed), with
// one more for the draw after the session:
//   printf '#include <stdio.h>\n#include <stdlib.h>\nint main(int c, char** v) {
//     srand(atoi(v[1])); for (int i = atoi(v[2]); i > 0; --i) printf("%%d\\n", rand()); }' |
//     gcc -x c - -o draws && ./draws 20240607 388
// Replayed through a stand-in for nextRandom, they make the sessions the same on every
// platform (msvcrt and musl draw other sequences), so the one table below holds on
// Linux, in the Windows build under Wine and in the browser build under Node: a
// platform whose arithmetic or drawing differed would fail it.
const std::vector<int> drawsOfSeed20240607 = {
    1882465969, 712479575, 509678769, 1257382822, 913940415, 310452428, 1492661162,
    95280501, 1835646834, 537388763, 388332202, 1005166004, 1911994201, 2040055041,
    103891476, 1739302797, 620585851, 1419214378, 1447782477, 1592876910, 830253744,
    56279195, 1170969944, 1691705988, 751259667, 1768613111, 2086989286, 858099617,
    222385806, 2123879995, 1974306600, 2104851775, 688875923, 336501721, 1214750949,
    1602816338, 646954149, 559928463, 1698096839, 335117335, 1097317226, 2086429041,
    1340283339, 861827780, 1979000435, 1444174815, 453646929, 452102638, 715905546,
    1901429406, 2044979548, 1546159290, 1957708601, 1068465845, 1090381630, 561484620,
    689595308, 1029887269, 1419584238, 911981115, 1006283616, 1246407190, 869349242,
    1695159539, 1582908911, 2084100192, 1150492229, 82379412, 496545007, 701105421,
    417496747, 1593862234, 640050814, 1757780087, 308206366, 471567601, 1054471254,
    761853295, 923670240, 1770376800, 515799053, 821166140, 1169052443, 326024007,
    1889631985, 111950425, 887508627, 431743646, 1141837694, 159609217, 1343724761,
    637663, 1406016407, 65590355, 1695797202, 841441670, 2206899, 698805784,
    923821082, 498751907, 1399911205, 1341317830, 2092614141, 2039962019, 951614269,
    253336859, 364045973, 2006085523, 1015190154, 1287716213, 1628978676, 1530989207,
    2108882353, 650547471, 1857013214, 1851030691, 762497896, 597038194, 135290689,
    1904335591, 756647411, 1479015450, 1904973254, 15180171, 1544605805, 1453286808,
    856621841, 1546812705, 4608944, 1780442924, 2045564612, 1404520149, 974277106,
    1990695105, 1296998521, 1925891375, 96548316, 1661044494, 1784493250, 1111738470,
    801277059, 1265988278, 495244029, 762675764, 1916535749, 204773596, 466222807,
    531549998, 801811790, 601513496, 288401941, 1558459201, 2080528946, 45891547,
    1573639372, 1477651104, 1499178355, 282777566, 876980161, 1503787300, 2063220490,
    775061125, 760823801, 890013948, 618272582, 2057822322, 668421675, 714820898,
    1571383168, 305431277, 1826559368, 225176579, 1571419556, 174319749, 987852344,
    1340471657, 379093345, 1454075151, 1872021655, 1180905135, 2055588648, 12939948,
    591880689, 1988633946, 58831495, 18036413, 1318801402, 1558009851, 300813979,
    48297915, 914313503, 216550821, 823359040, 1675137304, 1106564769, 1441631622,
    1585475979, 1774986444, 8968872, 1009375499, 2080417722, 1835528240, 1234552079,
    1504353630, 2009847990, 74920775, 697341639, 241457687, 1528995926, 421879647,
    1422362823, 1437100926, 434819595, 2014243512, 1278251225, 493651091, 2032279925,
    449568979, 2051660942, 185610257, 497866895, 818490797, 402161078, 1321225935,
    346144453, 1508725848, 615373910, 1931620432, 1136228644, 624342782, 793512284,
    1069162718, 312387375, 2028064363, 426032700, 174751717, 2102985138, 1123374340,
    416209404, 1484497416, 1545253987, 1838572227, 774114695, 1980073582, 1705332091,
    2052365920, 326241025, 1590128369, 354451251, 230418319, 1775738626, 852318146,
    1048909116, 30416056, 26060434, 1395053570, 1539141904, 641434344, 1179190354,
    527886901, 1265777126, 1972702638, 1597049619, 1578164501, 1853283353, 2023082320,
    1752916218, 1808784843, 998973012, 21641975, 1145798612, 396743351, 1860214202,
    1919913307, 229333285, 1418062646, 1824795579, 555574311, 860707367, 31763182,
    785992630, 488962345, 884081329, 1834901747, 519378401, 910141763, 1082471669,
    2058520306, 1551576107, 114178375, 438923559, 669869585, 2086881014, 2035973178,
    100550439, 1792680719, 1911571850, 1853466657, 1453981915, 763061214, 1875108632,
    452296879, 1159804565, 1587839187, 224726538, 1389137851, 858418185, 2049522117,
    1944712162, 1719125552, 2081285299, 583221144, 60604249, 817882980, 270639243,
    579982650, 1728024743, 1353110912, 491019308, 1132117202, 1467289288, 929942867,
    1801986788, 1406686654, 818432398, 1902537227, 1051883725, 582520600, 1608520236,
    358381992, 1345581815, 1336145221, 810678871, 357902732, 776500760, 1035405409,
    1747040583, 1634918945, 937443878, 1544269097, 1206560849, 871245530, 2127490242,
    1267165098, 1689128510, 250645837, 1847147748, 1269669606, 1603756750, 190683409,
    254303160, 923562390, 1120626276, 2056289948, 182765396, 1939058674, 1811343527,
    1234649121, 374095627, 1272380116, 1593031114, 1719677442, 461041689, 256226337,
    2077580174, 1237542449, 1291631747, 1677137110, 724977746, 81591977, 1073922559,
    1931538595, 952837507, 1053929153, 1051220045, 494482370, 1304574991, 750884145,
    1764151976, 760848093, 941567554, 2018455136, 1684410483, 2062193831, 1927261437,
    1867175879, 1853768857, 1591121316,
};
// The run left alone until its pool falls (./draws 99 56).
const std::vector<int> drawsOfSeed99 = {
    988039572, 1878189524, 2021321749, 1433394613, 955675569, 1796974800, 458291713,
    1457862107, 460728574, 1825022617, 1939822271, 2133922624, 410628116, 183467573,
    276353717, 2059109358, 928065220, 246859894, 171078686, 1004410945, 230533641,
    1211011708, 1106308851, 372911860, 358566780, 1882964697, 400100799, 602147782,
    154441971, 2090354170, 853508960, 1142481543, 1821060047, 727347061, 428392508,
    629251968, 376838213, 886684221, 2087114075, 837566787, 564223191, 1879452698,
    824005764, 974851307, 2062920271, 1100359481, 886477018, 843501843, 1347219375,
    1057555704, 1847912789, 1577753016, 121083764, 806737992, 1950664877, 479650545,
};

// What a run went through, to show that a scenario reached the parts it means to.
struct Seen {
    std::size_t mostFlies = 0;
    bool spawnling = false;
    bool mark = false;
    bool score = false;
    bool shot = false;
    int resets = 0;
};

struct GameRun {
    World world;
    std::string output;
    std::size_t drawsUsed = 0;
    int nextDraw = 0;  // the generator's next draw after the run
    Seen seen;
};

// The session's waves draw from `draws`, a sequence recorded from the generator.
// afterFrame(f), when given, runs after frame f has been drawn.
GameRun playSession(const MediaSet& media, SDL_Renderer* renderer, const std::vector<int>& draws,
                    int frames, const std::function<void(int)>& afterFrame = nullptr) {
    GameRun run;
    run.world.poolTexture = media.texPool1;
    ScriptedInput script;
    ReplayedDraws replayed(draws);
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
    run.drawsUsed = replayed.used();
    run.nextDraw = nextRandom();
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
    const GameRun first = playSession(media, canvas.renderer, drawsOfSeed20240607, frames);
    const GameRun second = playSession(media, canvas.renderer, drawsOfSeed20240607, frames);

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
    ReplayedDraws replayed(drawsOfSeed99);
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

// The HUD comes after player control: the frame in which the frog respawns already
// shows its full red bar, ten pixels from x = 130.
TEST_F(Game, TheHealthBarShowsARespawnOfTheSameFrame) {
    World world;
    world.poolTexture = media.texPool1;
    world.player.health = 0;
    world.player.lifeTimer = 0.99f;
    captureStdout([&] { playFrame(canvas.renderer, world, media, sixtieth); });
    ASSERT_EQ(world.player.health, 10);
    int red = 0;
    for (int x = 120; x < 160; ++x) red += canvas.rgb(x, 35) == 0xFF3232u;
    EXPECT_EQ(red, 10) << "pixels of the red bar";
    EXPECT_EQ(canvas.rgb(130, 35), 0xFF3232u);
    EXPECT_EQ(canvas.rgb(139, 35), 0xFF3232u);
}

// The death marks' pass is the last to draw: a mark lies over a spawnling under it.
TEST_F(Game, DeathMarksArePaintedOverSpawnlings) {
    World world;
    world.poolTexture = media.texPool1;
    world.spawnlings.append(testSpawnling(130, 110, 0, media.texSpawn1));  // half under it
    Entity mark;
    mark.x = 100;
    mark.y = 100;
    mark.w = 39;
    mark.h = 23;
    world.deathMarks.append(mark);
    captureStdout([&] { playFrame(canvas.renderer, world, media, sixtieth); });
    ASSERT_EQ(world.deathMarks.count(), 1u);
    EXPECT_EQ(canvas.rgb(135, 115), colours::death);
    EXPECT_EQ(canvas.rgb(145, 115), colours::spawn1) << "the spawnling's other half";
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
        // As 64 bits everywhere: size_t is 32 bits in the WebAssembly build.
        fp.add(static_cast<std::uint64_t>(l.count()));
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

struct Recorded {
    std::uint64_t scriptedText, scriptedWorld;
    std::size_t scriptedDraws;
    int scriptedNextDraw;
    std::uint64_t realText, realWorld;
    std::size_t realDraws;
    std::vector<std::uint64_t> realFrames;
};
const Recorded recorded = {0x032e51ac9c6f3abdull, 0x244c799d76b98d95ull, 387, 1591121316,
                           0x877eb16aea8546c8ull, 0xb3ef5f515f8d4314ull, 60,
                           {0x013422b12731099cull, 0x8cd4b0e9814b9901ull, 0xdfea24763a95a847ull,
                            0x0381e860f7978496ull}};

// A change that alters what the game does moves these. They were recorded from the
// game as it plays; if one moves, the change is a bug unless it means to change play.
TEST(GameSession, AScriptedSessionPlaysAsRecorded) {
    Canvas canvas(1, 1);
    MediaSet media = makeTestMedia(canvas.renderer);
    const GameRun run = playSession(media, canvas.renderer, drawsOfSeed20240607, 12000);
    EXPECT_GE(run.seen.resets, 1);
    const std::uint64_t world = fingerprintWorld(run.world, media);
    freeTestMedia(media);
    EXPECT_EQ(fingerprintText(run.output), recorded.scriptedText) << std::hex << fingerprintText(run.output);
    EXPECT_EQ(run.drawsUsed, recorded.scriptedDraws);
    EXPECT_EQ(run.nextDraw, recorded.scriptedNextDraw);
    EXPECT_EQ(world, recorded.scriptedWorld) << std::hex << world;
}

// The same session with the real pictures and font, loaded the way the game loads
// them, drawn on a whole field: a few frames' pixels are pinned as well, the same on
// every platform. (Recorded with Debian 12's SDL 2.26, SDL_ttf 2.20 laying text out
// through HarfBuzz 6.0, and FreeType 2.12, which the Windows and browser builds compile
// from the same sources; another version of them may rasterise a glyph or a turned
// sprite a pixel differently, and SDL_ttf without HarfBuzz sets the footer a pixel
// narrower.)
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
    const GameRun run = playSession(media, canvas.renderer, drawsOfSeed7, 2400, [&](int f) {
        if (f == 0 || f == 599 || f == 1499 || f == 2399) frames.push_back(fingerprintPixels(canvas));
    });
    const std::uint64_t world = fingerprintWorld(run.world, media);
    freeTestMedia(media);
    EXPECT_EQ(fingerprintText(run.output), recorded.realText) << std::hex << fingerprintText(run.output);
    EXPECT_EQ(run.drawsUsed, recorded.realDraws);
    EXPECT_EQ(world, recorded.realWorld) << std::hex << world;
    EXPECT_EQ(frames, recorded.realFrames) << std::hex << frames[0] << " " << frames[1] << " " << frames[2]
                                << " " << frames[3];
}

}  // namespace
