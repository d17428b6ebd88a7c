// Start-up's sound as the browser's front end starts it: the first frame is drawn with
// the mixer still closed, and in the turn after the front end says that frame is on
// the screen, the mixer opens, the sounds load and the ambience plays (or, with no
// sound output, the usual error line and a game that plays on in silence).
#include "shell/sound_start.h"

#include "support/harness.h"
#include "support/stand_in_clock.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <vector>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

int mixerOpenings() { return Mix_QuerySpec(nullptr, nullptr, nullptr); }

// How many of the canvas's pixels are not black: the frame drawn on it.
int drawnPixels(const Canvas& canvas) {
    int drawn = 0;
    for (int y = 0; y < canvas.surface->h; y += 10) {
        for (int x = 0; x < canvas.surface->w; x += 10) drawn += canvas.rgb(x, y) != 0 ? 1 : 0;
    }
    return drawn;
}

struct SoundStartCase {
    const char* what;
    const char* audioDriver;  // for the mixer's opening; null: the runner's own
    bool opens;
};

// Named by what it is in the test's name, not by its bytes (which hold addresses).
void PrintTo(const SoundStartCase& c, std::ostream* os) { *os << c.what; }

class SoundStart : public testing::TestWithParam<SoundStartCase> {
protected:
    // The runner's mixer is closed for the test, as start-up leaves it in the browser,
    // and opened again after it as it was.
    void SetUp() override {
        stopAllSounds();
        runnersOpenings = mixerOpenings();
        // No channels first: a closed mixer keeps its count of channels, which a mixer
        // never opened (the browser's at start-up) does not have.
        Mix_AllocateChannels(0);
        for (int i = 0; i < runnersOpenings; ++i) Mix_CloseAudio();
        ASSERT_EQ(mixerOpenings(), 0);
        before = std::filesystem::current_path();
        std::filesystem::current_path(PONDRITH_ASSETS_DIR);  // the game opens assets by bare name
        const char* driver = SDL_getenv("SDL_AUDIODRIVER");
        runnersDriver = driver != nullptr ? driver : "";
    }

    void TearDown() override {
        freeTestMedia(media);
        Mix_AllocateChannels(0);
        while (mixerOpenings() > 0) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_setenv("SDL_AUDIODRIVER", runnersDriver.c_str(), 1);
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        for (int i = 0; i < runnersOpenings; ++i) {
            Mix_OpenAudio(mixerFrequency, MIX_DEFAULT_FORMAT, mixerChannels, mixerChunkSize);
        }
        Mix_AllocateChannels(64);
        std::filesystem::current_path(before);
    }

    // The game as main leaves it for the browser's front end, which starts the sound.
    void leaveToTheFrontEnd(Game& game, const Canvas& canvas) {
        game.renderer = canvas.renderer;
        game.media = &media;
        game.world.poolTexture = media.texPool1;
        useFakeClock(game);
        game.soundWaits = true;
    }

    int runnersOpenings = 0;
    std::string runnersDriver;
    std::filesystem::path before;
    MediaSet media;
};

TEST_P(SoundStart, TheFirstFrameIsDrawnBeforeTheMixerOpensThenTheAmbiencePlays) {
    const SoundStartCase& c = GetParam();
    if (c.audioDriver != nullptr) {
        // No sound output to be had: the audio subsystem down, and a driver that is not.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_setenv("SDL_AUDIODRIVER", c.audioDriver, 1);
    }
    Canvas canvas;
    canvas.clear(0, 0, 0);
    media.font = openFont();
    loadPictures(media, canvas.renderer);
    ASSERT_NE(media.texBack, nullptr);

    Game game;
    leaveToTheFrontEnd(game, canvas);

    // The first frame, drawn, and the next, while the front end has not yet seen it on
    // the screen: no mixer, no sound.
    for (int turn = 0; turn < 2; ++turn) {
        const std::string said = captureStdout([&] { playTurnStartingSound(game, false); });
        EXPECT_EQ(said.find("Error"), std::string::npos) << said;
        EXPECT_GT(drawnPixels(canvas), 9000) << "turn " << turn << ": the frame is drawn";
        EXPECT_EQ(mixerOpenings(), 0) << "turn " << turn;
        EXPECT_EQ(media.sndFrog, nullptr) << "turn " << turn;
        EXPECT_TRUE(game.soundWaits);
    }
    canvas.clear(0, 0, 0);

    // The first frame is on the screen: the sound starts a step a turn, each turn
    // drawing its frame: the mixer first, then the sounds in the set's order, a piece
    // a turn (the ambience's in several), then the ambience.
    std::string said;
    int turns = 0, loaded = 0;
    std::vector<int> loadedAtTurn;
    while (game.soundWaits && turns < 100) {
        canvas.clear(0, 0, 0);
        said += captureStdout([&] { playTurnStartingSound(game, true); });
        ++turns;
        EXPECT_GT(drawnPixels(canvas), 9000) << "turn " << turns << ": the turn draws its frame";
        EXPECT_EQ(mixerOpenings(), c.opens ? 1 : 0) << "turn " << turns;
        int now = 0;
        while (now < soundCount && media.*soundFiles[now].member != nullptr) ++now;
        for (int i = now; i < soundCount; ++i) {
            EXPECT_EQ(media.*soundFiles[i].member, nullptr) << "in order: " << soundFiles[i].file;
        }
        EXPECT_LE(now, loaded + 1) << "turn " << turns << ": at most one sound done a turn";
        if (now > loaded) loadedAtTurn.push_back(turns);
        loaded = now;
        EXPECT_EQ(playingCount(media.sndFrog), c.opens && !game.soundWaits ? 1 : 0)
            << "turn " << turns << ": the ambience in the last step only";
    }
    EXPECT_FALSE(game.soundWaits);
    if (c.opens) {
        // Each small sound in two turns (read, then converted); the ambience in more.
        ASSERT_EQ(loadedAtTurn.size(), static_cast<std::size_t>(soundCount));
        EXPECT_GT(turns, 1 + 2 * soundCount + 1) << "the ambience converted in pieces";
    }
    if (c.opens) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
        EXPECT_EQ(frequency, mixerFrequency);
        EXPECT_EQ(channels, mixerChannels);
        for (Mix_Chunk* sound : {media.sndKill, media.sndShoot, media.sndSpawn, media.sndDamage,
                                 media.sndDeath, media.sndFrog}) {
            EXPECT_NE(sound, nullptr);
        }
        EXPECT_EQ(playingCount(media.sndFrog), 1) << "the ambience plays";
        EXPECT_EQ(Mix_Paused(-1), 0) << "playing, nothing paused";
        EXPECT_EQ(Mix_VolumeChunk(media.sndFrog, -1), 25);
        EXPECT_EQ(said.find("Error"), std::string::npos) << said;
    } else {
        EXPECT_EQ(mixerOpenings(), 0);
        EXPECT_EQ(said.rfind("Error: ", 0), 0u) << "the mixer's failure said first: " << said;
        EXPECT_EQ(media.sndFrog, nullptr);
    }

    // Started once: later turns leave the sound as it is.
    for (int turn = 0; turn < 3; ++turn) captureStdout([&] { playTurnStartingSound(game, true); });
    EXPECT_EQ(playingCount(media.sndFrog), c.opens ? 1 : 0);
    EXPECT_EQ(mixerOpenings(), c.opens ? 1 : 0);
    if (!c.opens) return;
    // The same sounds as the mixer's own loader makes: as long, give or take the
    // resampler's few frames, and the same samples to within a hair.
    MediaSet whole;
    loadSounds(whole);
    for (const SoundFile& f : soundFiles) {
        const Mix_Chunk* pieces = media.*f.member;
        const Mix_Chunk* once = whole.*f.member;
        ASSERT_NE(once, nullptr) << f.file;
        EXPECT_NEAR(static_cast<double>(pieces->alen), static_cast<double>(once->alen), 64.0 * 4)
            << f.file;
        if (f.member != &MediaSet::sndFrog) {  // the ambience's is set to 25
            EXPECT_EQ(pieces->volume, MIX_MAX_VOLUME) << f.file;
        }
        const auto* a = reinterpret_cast<const Sint16*>(pieces->abuf);
        const auto* b = reinterpret_cast<const Sint16*>(once->abuf);
        const std::size_t samples = std::min(pieces->alen, once->alen) / 2;
        double error = 0, signal = 0;
        for (std::size_t i = 0; i < samples; ++i) {
            error += (a[i] - b[i]) * static_cast<double>(a[i] - b[i]);
            signal += b[i] * static_cast<double>(b[i]);
        }
        EXPECT_GT(10.0 * std::log10(signal / (error + 1.0)), 40.0)
            << f.file << ": signal to difference, dB";
    }
    freeTestMedia(whole);
}

// Paused before the last step (the tab hidden as the page loads): the ambience starts
// with every other sound paused, and plays once the game plays on.
TEST_P(SoundStart, AnAmbienceStartedWhilePausedWaitsForThePlay) {
    if (!GetParam().opens) GTEST_SKIP() << "no sound output: nothing to pause";
    Canvas canvas;
    media.font = openFont();
    loadPictures(media, canvas.renderer);
    Game game;
    leaveToTheFrontEnd(game, canvas);

    captureStdout([&] { playTurnStartingSound(game, false); });
    // Up to the ambience's own sound, the last, half loaded.
    for (int turn = 0; turn < 100 && game.soundStepsDone < soundCount; ++turn) {
        captureStdout([&] { playTurnStartingSound(game, true); });
    }
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    captureStdout([&] { playTurnStartingSound(game, true); });  // the pause
    ASSERT_EQ(game.pause.play, PlayState::paused);
    ASSERT_TRUE(game.soundWaits);
    for (int turn = 0; turn < 100 && game.soundWaits; ++turn) {  // the rest, then the ambience
        captureStdout([&] { playTurnStartingSound(game, true); });
    }
    ASSERT_FALSE(game.soundWaits);
    const int ambience = [&] {
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == media.sndFrog) return channel;
        }
        return -1;
    }();
    ASSERT_GE(ambience, 0) << "the ambience started";
    EXPECT_EQ(Mix_Paused(ambience), 1) << "and waits, paused";

    obey(game.pause, PauseCommand::pauseOrResume);  // P: play on
    captureStdout([&] { playTurnStartingSound(game, true); });
    EXPECT_EQ(game.pause.play, PlayState::playing);
    EXPECT_EQ(Mix_Paused(ambience), 0) << "it plays with the game";
}

INSTANTIATE_TEST_SUITE_P(
    Browser, SoundStart,
    testing::Values(SoundStartCase{"the sound output opens", nullptr, true},
                    SoundStartCase{"no sound output", "no-such-driver", false}),
    [](const testing::TestParamInfo<SoundStartCase>& info) {
        return std::string(info.param.opens ? "MixerOpens" : "NoSoundOutput");
    });

}  // namespace
