// The committed pictures and sounds: right sizes and formats, drawn the right
// way round, quiet where the HUD sits, click-free and level, a seamless
// ambience loop, and exactly what the generator makes today.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include "support/harness.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one picture must be when loaded. The file names also serve the generator tests as the list
// of pictures it has to make.
struct PictureCase {
    const char* file;
    int width, height;
    bool sprite;  // sprites are see-through around the drawing; the pond is not
};

// The generator test compares names exactly, so a picture the generator makes but this table lacks
// fails as surely as a missing one.
const PictureCase kPictures[] = {
    {"player1.png", 50, 50, true}, {"player2.png", 50, 50, true}, {"player3.png", 50, 50, true},
    {"bullet.png", 10, 10, true},  {"fly1.png", 39, 23, true},    {"death.png", 39, 23, true},
    {"pool1.png", 40, 40, true},   {"pool2.png", 40, 40, true},   {"pool3.png", 40, 40, true},
    {"spawn1.png", 20, 20, true},  {"spawn2.png", 20, 20, true},  {"back.png", 1000, 1000, false},
};

// Kept apart from the ambience because the limits on length, fades and equal loudness apply to
// these alone.
const char* const kOneShots[] = {"shoot.wav", "kill.wav", "spawn.wav", "damage.wav", "death.wav"};
const char* const kAmbience = "frog.wav";

std::string assetPath(const std::string& file) { return std::string(PONDRITH_ASSETS_DIR) + "/" + file; }

// A file that can't be opened comes back as an empty vector, not an error, so a caller that needs
// the file must check for that.
std::vector<char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- pictures ---------------------------------------------------------------

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Rgba8 {
    int r, g, b, a;
};

// A picture as loaded, plus a copy in one known layout for reading pixels.
struct Picture {
    // The surface keeps the file's own pixel format, which the alpha test has to ask about; the
    // RGBA copy has an alpha channel whatever the file had.
    SurfacePtr loaded{nullptr, SDL_FreeSurface};
    SurfacePtr rgba{nullptr, SDL_FreeSurface};

    // A failed load or conversion leaves a null pointer behind, so check ok() before w(), h(),
    // at() or centroid(), which read through rgba unchecked.
    explicit Picture(const std::string& file) : loaded(IMG_Load(assetPath(file).c_str()), SDL_FreeSurface) {
        if (loaded) rgba.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    bool ok() const { return loaded && rgba; }
    int w() const { return rgba->w; }
    int h() const { return rgba->h; }
    Rgba8 at(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than 4 * w. RGBA32 names the byte order in
        // memory, so p[0] is red on any processor. x and y must lie inside the picture.
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + 4 * x;
        return {p[0], p[1], p[2], p[3]};
    }
    // Alpha-weighted mean position of the pixels that pass `pick`.
    template <typename Pick>
    bool centroid(Pick pick, double& cx, double& cy, int y0 = 0) const {
        double sx = 0, sy = 0, sw = 0;
        for (int y = y0; y < h(); ++y)
            for (int x = 0; x < w(); ++x) {
                Rgba8 p = at(x, y);
                if (!pick(p)) continue;
                // The half puts the weight at the pixel's centre: two opaque pixels at x = 24 and
                // 25 average to 25.0, the exact middle of a picture 50 wide.
                sx += p.a * (x + 0.5);
                sy += p.a * (y + 0.5);
                sw += p.a;
            }
        // Nothing picked, or only fully transparent pixels: cx and cy stay as they were, and the
        // division by zero is avoided.
        if (sw == 0) return false;
        cx = sx / sw;
        cy = sy / sw;
        return true;
    }
};

// Sprites carry an alpha channel; the pond has none, so the texture the game makes
// of it is opaque and copied without blending (the same pixels, a fraction of the cost).
TEST(AssetPictures, EachLoadsAtItsSizeSpritesSeeThroughAndThePondOpaque) {
    // Needed only for its renderer, without which no texture can be made.
    Canvas window(4, 4);
    for (const auto& c : kPictures) {
        SCOPED_TRACE(c.file);
        Picture pic(c.file);
        ASSERT_TRUE(pic.ok()) << IMG_GetError();
        EXPECT_EQ(pic.loaded->w, c.width);
        EXPECT_EQ(pic.loaded->h, c.height);
        EXPECT_EQ(SDL_ISPIXELFORMAT_ALPHA(pic.loaded->format->format), c.sprite);

        SDL_Texture* texture = SDL_CreateTextureFromSurface(window.renderer, pic.loaded.get());
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
        SDL_GetTextureBlendMode(texture, &blend);
        EXPECT_EQ(blend, c.sprite ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_DestroyTexture(texture);

        // Half-transparent pixels count in neither total, so a single one in the pond is enough to
        // make solid fall short of the area.
        int clear = 0, solid = 0;
        for (int y = 0; y < pic.h(); ++y)
            for (int x = 0; x < pic.w(); ++x) {
                int a = pic.at(x, y).a;
                clear += a == 0;
                solid += a == 255;
            }
        const int area = pic.w() * pic.h();
        if (c.sprite) {
            for (auto [x, y] : {std::pair{0, 0}, {pic.w() - 1, 0}, {0, pic.h() - 1}, {pic.w() - 1, pic.h() - 1}})
                EXPECT_EQ(pic.at(x, y).a, 0) << "corner " << x << "," << y;
            // For a 50 by 50 sprite the area is 2500, so more than 250 pixels must be fully clear,
            // and below, more than 250 fully solid.
            EXPECT_GT(clear, area / 10) << "a sprite leaves the space around it see-through";
            EXPECT_GT(solid, area / 10) << "a sprite has a solid body (wings and spit may be see-through)";
        } else {
            EXPECT_EQ(solid, area) << "the pond covers the whole window";
        }
    }
}

// The last condition is not implied by the others: red 171 with blue 100 meets both limits but
// fails it, since 171 is not above 180. It keeps washed-out tones from passing as gold.
bool isEyeGold(const Rgba8& p) { return p.a > 128 && p.r > 170 && p.g > 120 && p.b < 110 && p.r > p.b + 80; }
// The floor on blue lets pinks through and keeps out plain reds and oranges.
bool isTongue(const Rgba8& p) { return p.a > 128 && p.r > 180 && p.g < 150 && p.b > 90; }
// Even the faintest edge pixel passes; centroid weights by alpha, so such pixels hardly move the
// mean.
bool isDrawn(const Rgba8& p) { return p.a > 0; }

TEST(AssetPictures, FrogAndSpitFaceDown) {
    double x, y;
    Picture frog("player1.png");
    ASSERT_TRUE(frog.ok());
    ASSERT_TRUE(frog.centroid(isEyeGold, x, y)) << "the frog has golden eyes";
    // y grows downward, so a mean above 30 in a picture 50 high lies in its lower part.
    EXPECT_GT(y, 30.0) << "the head (with the eyes) is at the bottom of the picture";
    EXPECT_NEAR(x, 25.0, 1.0) << "the eyes sit either side of the middle";

    Picture shooting("player2.png");
    ASSERT_TRUE(shooting.ok());
    ASSERT_TRUE(shooting.centroid(isTongue, x, y)) << "the recoiling frog shows its tongue";
    EXPECT_GT(y, 38.0) << "the tongue lashes out of the bottom";

    // The spit drop: widest near the top, drawn out to a narrow tip at the bottom.
    Picture spit("bullet.png");
    ASSERT_TRUE(spit.ok());
    // Counts the more than half opaque pixels of each row, giving the drop's outline from top to
    // bottom.
    std::vector<int> width(spit.h(), 0);
    for (int r = 0; r < spit.h(); ++r)
        for (int c = 0; c < spit.w(); ++c) width[r] += spit.at(c, r).a > 128;
    // max_element returns the first of equal rows, so a drop with several widest rows is judged by
    // the topmost.
    const int widest = static_cast<int>(std::max_element(width.begin(), width.end()) - width.begin());
    // Walks up from the last row to the first one with anything in it, stopping at row 0 even for
    // an empty picture. At 10 rows high, the tip must be in row 8 or 9 and the widest row among 0
    // to 4.
    int lowest = spit.h() - 1;
    while (lowest > 0 && width[lowest] == 0) --lowest;
    EXPECT_LT(widest, spit.h() / 2);
    EXPECT_GE(lowest, spit.h() - 2) << "the tip reaches the bottom edge";
    EXPECT_LT(width[lowest], width[widest]);
}

TEST(AssetPictures, AnimationFramesMove) {
    // The spawn pool's three frames all differ from one another.
    const char* pools[] = {"pool1.png", "pool2.png", "pool3.png"};
    // Taking the remainder by 3 pairs 1 with 2, 2 with 3 and 3 with 1, which covers every pair of
    // the three frames.
    for (int i = 0; i < 3; ++i) {
        Picture a(pools[i]), b(pools[(i + 1) % 3]);
        ASSERT_TRUE(a.ok() && b.ok());
        int changed = 0;
        // Both pictures are read with the bounds of the first, which relies on the frames being
        // the same size.
        for (int y = 0; y < a.h(); ++y)
            for (int x = 0; x < a.w(); ++x) {
                Rgba8 p = a.at(x, y), q = b.at(x, y);
                // The sum is taken before the comparison, and a true result adds one. Channels
                // differing by 10 each sum to 30 and don't count; 11, 10 and 10 do. Alpha is not
                // compared.
                changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
            }
        EXPECT_GT(changed, 20) << pools[i] << " -> " << pools[(i + 1) % 3];
    }
    // The spawnling wriggles: its tail is left of the middle in one frame, right in the other.
    struct TailCase {
        const char* file;
        bool left;
    };
    for (const TailCase& t : {TailCase{"spawn1.png", true}, TailCase{"spawn2.png", false}}) {
        SCOPED_TRACE(t.file);
        Picture spawn(t.file);
        ASSERT_TRUE(spawn.ok());
        double x, y;
        // Only rows 13 to 19 of the 20 are averaged, so the body above can't pull the mean toward
        // the middle. The limits below sit half a pixel either side of the middle, 10.0.
        ASSERT_TRUE(spawn.centroid(isDrawn, x, y, 13));
        if (t.left)
            EXPECT_LT(x, 9.5);
        else
            EXPECT_GT(x, 10.5);
    }
}

TEST(AssetPictures, PondKeepsTheHudAndMarkersReadable) {
    Picture back("back.png");
    ASSERT_TRUE(back.ok());
    EXPECT_LT(fs::file_size(assetPath("back.png")), 1500u * 1000u);

    // The bands under the HUD are calm: no neighbouring pixels differ by more than a shade.
    int roughest = 0;
    for (int y = 0; y < back.h(); ++y) {
        // Leaves rows 0 to 69 and 961 to 999 to be measured.
        if (y >= 70 && y <= 960) continue;
        for (int x = 0; x + 1 < back.w(); ++x) {
            // In the last row, below is the pixel itself and adds no difference; the loop stops
            // one column early so that right always exists.
            Rgba8 p = back.at(x, y), right = back.at(x + 1, y), below = back.at(x, std::min(y + 1, back.h() - 1));
            for (const Rgba8& q : {right, below})
                roughest = std::max({roughest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    }
    EXPECT_LE(roughest, 2);

    // Nowhere does the pond come close to the colours drawn over it.
    const Rgba8 overlays[] = {{0, 50, 255, 255}, {255, 50, 50, 255}, {50, 255, 50, 255}, {255, 255, 255, 255}};
    // Holds the smallest straight-line distance in RGB between any pond pixel and any overlay
    // colour. A pixel of 20, 60, 80 is sqrt(400 + 100 + 30625), about 176, from the first overlay,
    // and farther from the other three. One pixel at 120 or nearer fails the whole picture.
    double nearest = 1e9;
    for (int y = 0; y < back.h(); ++y)
        for (int x = 0; x < back.w(); ++x) {
            Rgba8 p = back.at(x, y);
            for (const Rgba8& o : overlays)
                nearest = std::min(nearest, std::hypot(p.r - o.r, p.g - o.g, p.b - o.b));
        }
    EXPECT_GT(nearest, 120.0);
}

// ---- sounds -----------------------------------------------------------------

struct Pcm {
    SDL_AudioSpec audio{};
    std::vector<int16_t> samples;  // interleaved
    bool ok = false;

    // Check ok before using the rest: frames() and seconds() divide by channels and freq, which
    // are zero until a file has been read.
    explicit Pcm(const std::string& file) {
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV(assetPath(file).c_str(), &audio, &buf, &len)) return;
        // Nothing is converted: a file that loads in another sample format is refused, because the
        // copy below takes two bytes as one sample.
        ok = audio.format == AUDIO_S16LSB;
        if (ok) {
            // len is in bytes. 88200 bytes of stereo make 44100 samples, 22050 frames, half a
            // second at 44100 Hz.
            samples.resize(len / 2);
            SDL_memcpy(samples.data(), buf, samples.size() * 2);
        }
        // Freed on the refused path too; samples holds its own copy by now.
        SDL_FreeWAV(buf);
    }
    size_t frames() const { return samples.size() / audio.channels; }
    double seconds() const { return static_cast<double>(frames()) / audio.freq; }
    // Loudest absolute sample among frames [from, to).
    int loudestIn(size_t from, size_t to) const {
        // An empty range gives 0, and a range running past the end is cut off there. The most
        // negative sample, -32768, reads as 32768, since the arithmetic is in int.
        int m = 0;
        for (size_t i = from * audio.channels; i < to * audio.channels && i < samples.size(); ++i)
            m = std::max(m, std::abs(static_cast<int>(samples[i])));
        return m;
    }
    // RMS of the loudest 50 ms, as a fraction of full scale.
    double loudestRms() const {
        // The window's length in samples over all channels: 2205 frames at 44100 Hz, so 4410
        // samples in stereo.
        const size_t n = static_cast<size_t>(0.05 * audio.freq) * audio.channels;
        double sum = 0, best = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            sum += double(samples[i]) * samples[i];
            // The window slides by adding the newest square and dropping the one n samples back,
            // which saves summing it afresh. The squares are whole numbers and the sum stays well
            // within a double's exact range, so no error builds up.
            if (i >= n) sum -= double(samples[i - n]) * samples[i - n];
            best = std::max(best, sum);
        }
        // Divides by the full window even when the sound is shorter than 50 ms, so such a sound
        // measures quieter than it is.
        return std::sqrt(best / n) / 32768.0;
    }
};

std::vector<std::string> allSounds() {
    std::vector<std::string> all(std::begin(kOneShots), std::end(kOneShots));
    all.push_back(kAmbience);
    return all;
}

TEST(AssetSounds, EachLoadsAt44100Hz16Bit) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Zero would mean no open mixer, and the Mix_LoadWAV calls below need one.
    ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0) << "the runner opens the mixer";
    for (const std::string& file : allSounds()) {
        SCOPED_TRACE(file);
        Pcm pcm(file);
        ASSERT_TRUE(pcm.ok) << SDL_GetError();
        EXPECT_EQ(pcm.audio.freq, 44100);
        EXPECT_TRUE(pcm.audio.channels == 1 || pcm.audio.channels == 2);
        EXPECT_GT(pcm.frames(), 0u);
        // Loaded a second time through SDL_mixer, because a good Pcm shows only that SDL's own WAV
        // reader accepts the file.
        Mix_Chunk* chunk = Mix_LoadWAV(assetPath(file).c_str());
        EXPECT_NE(chunk, nullptr) << Mix_GetError();
        if (chunk) Mix_FreeChunk(chunk);
    }
}

TEST(AssetSounds, NothingClips) {
    for (const std::string& file : allSounds()) {
        SCOPED_TRACE(file);
        Pcm pcm(file);
        ASSERT_TRUE(pcm.ok);
        // Strictly below 32767 rules out both ends of the range, as negative samples are compared
        // by size.
        EXPECT_LT(pcm.loudestIn(0, pcm.frames()), 32767);
    }
}

TEST(AssetSounds, OneShotsAreShortAndStartAndEndInSilence) {
    for (const char* file : kOneShots) {
        SCOPED_TRACE(file);
        Pcm pcm(file);
        ASSERT_TRUE(pcm.ok);
        // 44 frames stand for a millisecond at 44100 Hz, so the checks below cover the first 22
        // frames and the last 88.
        const size_t n = pcm.frames(), ms = 44;
        EXPECT_LT(pcm.seconds(), 0.5);
        EXPECT_EQ(pcm.loudestIn(0, 1), 0) << "first sample";
        EXPECT_EQ(pcm.loudestIn(n - 1, n), 0) << "last sample";
        // 3277 is about a tenth of full scale and 328 about a hundredth.
        EXPECT_LE(pcm.loudestIn(0, ms / 2), 3277) << "the first half millisecond fades in";
        EXPECT_LE(pcm.loudestIn(n - 2 * ms, n), 328) << "the last two milliseconds are all but silent";
        EXPECT_GT(pcm.loudestIn(0, n), 3277) << "and something is heard in between";
    }
}

TEST(AssetSounds, OneShotsAreEquallyLoud) {
    double quietest = 1.0, loudest = 0.0;
    for (const char* file : kOneShots) {
        Pcm pcm(file);
        ASSERT_TRUE(pcm.ok) << file;
        quietest = std::min(quietest, pcm.loudestRms());
        loudest = std::max(loudest, pcm.loudestRms());
    }
    // Without this floor, five equally faint sounds would pass the comparison below.
    EXPECT_GT(quietest, 0.05);
    // 3 dB is a ratio of about 1.41: 0.14 against 0.10 gives 2.9 and passes, 0.15 against 0.10
    // gives 3.5 and fails.
    EXPECT_LT(20.0 * std::log10(loudest / quietest), 3.0) << "within 3 dB of each other";
}

TEST(AssetSounds, AmbienceLoopsWithoutASeam) {
    Pcm pcm(kAmbience);
    ASSERT_TRUE(pcm.ok);
    EXPECT_GE(pcm.seconds(), 4.0);
    EXPECT_LE(pcm.seconds(), 8.0);
    const int ch = pcm.audio.channels;
    const size_t n = pcm.frames();
    // Each channel is checked alone, so a click in just one is still caught.
    for (int c = 0; c < ch; ++c) {
        auto s = [&](size_t frame) { return static_cast<double>(pcm.samples[frame * ch + c]); };
        // Played around the wrap, last -> first must look like any other step.
        const double jump = s(0) - s(n - 1), before = s(n - 1) - s(n - 2), after = s(1) - s(0);
        // 327 is about one percent of full scale. The first check bounds the step itself, the
        // other two a sudden change of slope: a step of -200 after one of +200 passes the first
        // but fails the second, as they differ by 400.
        EXPECT_LT(std::fabs(jump), 327.0);
        EXPECT_LT(std::fabs(jump - before), 327.0) << "the slope carries on through the wrap";
        EXPECT_LT(std::fabs(after - jump), 327.0);
    }
    // The croaks stay away from the wrap: its neighbourhood is only the soft bed.
    const size_t quarterSecond = static_cast<size_t>(pcm.audio.freq / 4);
    // The limit follows the recording's own peak: at a peak of 8000, the first and last quarter
    // second must each stay under 4000.
    const int peak = pcm.loudestIn(0, n);
    EXPECT_LT(pcm.loudestIn(0, quarterSecond), peak / 2);
    EXPECT_LT(pcm.loudestIn(n - quarterSecond, n), peak / 2);
}

// ---- the generator ----------------------------------------------------------------
// Run through a POSIX shell, with POSIX exit statuses and /dev/full: the Windows
// runner leaves these out (the generator is a tool for this machine, not part of
// the Windows zip).
#ifndef _WIN32

TEST(AssetGenerator, RemakesTheCommittedFilesByteForByte) {
    SKIP_UNDER_NODE("Node runs no program of ours, and the generator is run through a shell");
    std::string tmpl = (fs::temp_directory_path() / "pondrith2-assets-XXXXXX").string();
    // mkdtemp writes the finished name over the X's in tmpl, so out can be taken from it only
    // afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path out = tmpl;
    // Both paths are quoted so that spaces in them survive the shell.
    const std::string cmd = std::string("\"") + PONDRITH_ASSETGEN + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::vector<std::string> expected;
    for (const auto& c : kPictures) expected.push_back(c.file);
    for (const std::string& s : allSounds()) expected.push_back(s);
    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(out)) made.push_back(entry.path().filename().string());
    // Both lists are sorted because a directory is read in no particular order.
    std::sort(expected.begin(), expected.end());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, expected);

    for (const std::string& file : expected) {
        SCOPED_TRACE(file);
        const std::vector<char> fresh = readBytes((out / file).string()), committed = readBytes(assetPath(file));
        // Two unreadable files would both come back empty and compare equal; this stops that from
        // passing.
        ASSERT_FALSE(committed.empty());
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print the files' bytes.
        EXPECT_TRUE(fresh == committed) << "regenerate with: cmake --build <build dir> --target assets";
    }
    fs::remove_all(out);
}

// A full disk: every file the generator makes is a link to /dev/full, where opening
// works and every write fails. Each file must be named with the reason, and the
// run must fail, rather than leave truncated files behind and report success.
TEST(AssetGenerator, FailsLoudlyWhenTheDiskIsFull) {
    SKIP_UNDER_NODE("Node runs no program of ours, and the generator is run through a shell");
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    std::string tmpl = (fs::temp_directory_path() / "pondrith2-full-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path out = tmpl;
    std::vector<std::string> files;
    for (const auto& c : kPictures) files.push_back(c.file);
    for (const std::string& s : allSounds()) files.push_back(s);
    for (const std::string& file : files) fs::create_symlink("/dev/full", out / file);

    // Beside the output folder rather than in it, so it needs its own removal at the end.
    const fs::path errors = out.string() + ".stderr";
    const std::string cmd = std::string("\"") + PONDRITH_ASSETGEN + "\" \"" + out.string() +
                            "\" 2>\"" + errors.string() + "\"";
    const int status = std::system(cmd.c_str());
    // A generator killed by a signal doesn't count as a proper failure; it has to exit by itself
    // with a non-zero status.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "status " << status;

    const std::vector<char> raw = readBytes(errors.string());
    const std::string said(raw.begin(), raw.end());
    for (const std::string& file : files) {
        // Every file is looked for by its full path, so a generator that gave up after its first
        // failed write would not pass.
        EXPECT_NE(said.find("could not write " + (out / file).string() + ": No space left on device"),
                  std::string::npos)
            << file << " not reported; stderr was:\n" << said;
    }
    // Removes the links themselves and does not follow them to /dev/full.
    fs::remove_all(out);
    fs::remove(errors);
}

TEST(AssetGenerator, RefusesToRunWithoutAnOutputFolder) {
    SKIP_UNDER_NODE("Node runs no program of ours, and the generator is run through a shell");
    // The output is thrown away, as only the exit status is judged here.
    const std::string cmd = std::string("\"") + PONDRITH_ASSETGEN + "\" >/dev/null 2>&1";
    EXPECT_NE(std::system(cmd.c_str()), 0);
}
#endif

}  // namespace
