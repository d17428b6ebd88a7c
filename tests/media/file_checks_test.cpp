// The checks an asset file passes before a library reads it: what the file is, how
// big it is, and what its header asks for. Files are made in a private temp folder.
#include "media/file_checks.h"
#include "media/media.h"

#include "support/harness.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

// Writes the least significant byte first, the order RIFF files use: 44100, which is 0xAC44,
// becomes 44 AC 00 00.
void put32le(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Takes 32 bits so that callers can pass products without casting; only the low 16 bits are
// written, so a larger value is cut without notice.
void put16le(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
// Writes the most significant byte first, the order PNG uses: 13 becomes 00 00 00 0D.
void put32be(Bytes& b, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Leaves out the terminating zero, so a four-letter chunk id takes exactly four bytes.
void putText(Bytes& b, const char* text) { b.insert(b.end(), text, text + std::char_traits<char>::length(text)); }

// The first 24 bytes of a PNG: signature and the start of its IHDR chunk.
Bytes pngHead(std::uint32_t width, std::uint32_t height) {
    // The tests below patch this head by index, so its layout matters: signature at 0 to 7, chunk
    // length at 8 to 11, chunk id at 12 to 15, width at 16 to 19, height at 20 to 23.
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // An IHDR chunk holds 13 bytes, of which only the two sides, 8 bytes, are written here; the
    // remaining five and the checksum are left off.
    put32be(b, 13);
    putText(b, "IHDR");
    put32be(b, width);
    put32be(b, height);
    return b;
}

// A declaredLength other than 0 goes into the chunk's header in place of the body's size while the
// body stays as it is, so a file can promise more bytes than it holds.
struct Chunk {
    std::string id;
    Bytes body;
    std::uint32_t declaredLength = 0;  // 0: the body's own length
};

// The 16-byte PCM format chunk. The parameters come rate first, but the file stores channels
// before rate. The last fields but one are derived: 44100 Hz, 2 channels, 16 bits gives 176400
// bytes a second and 4 bytes a frame.
Chunk fmtChunk(std::uint32_t rate, std::uint32_t channels, std::uint32_t bits) {
    Bytes f;
    put16le(f, 1);  // PCM
    put16le(f, channels);
    put32le(f, rate);
    put32le(f, rate * channels * bits / 8);
    put16le(f, channels * bits / 8);
    put16le(f, bits);
    return {"fmt ", f};
}

// A RIFF WAVE file made of the given chunks, each padded to an even length.
Bytes wavFile(const std::vector<Chunk>& chunks) {
    // The body is built first because the RIFF header must state its size, which counts the WAVE
    // tag and every chunk but not the 8 header bytes in front.
    Bytes body;
    putText(body, "WAVE");
    for (const Chunk& c : chunks) {
        putText(body, c.id.c_str());
        put32le(body, c.declaredLength ? c.declaredLength : static_cast<std::uint32_t>(c.body.size()));
        body.insert(body.end(), c.body.begin(), c.body.end());
        // The padding byte is not counted in the chunk's declared length: a 3-byte body declares 3
        // and takes up 4, and a reader has to step over the extra one to find the next chunk.
        if (c.body.size() % 2) body.push_back(0);
    }
    Bytes b;
    putText(b, "RIFF");
    put32le(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Gives each test a fresh folder and deletes it with everything in it afterwards, so names such as
// bad.png can be used again in another test.
class FileChecks : public testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // The X's are overwritten in place with a unique suffix, so this has to be a modifiable
        // string; the folder's final name is known only after the call.
        std::string tmpl = (fs::temp_directory_path() / "pondrith2-checks-XXXXXX").string();
#ifdef _WIN32
        // No mkdtemp on Windows: a unique name, then the folder.
        ASSERT_EQ(_mktemp_s(tmpl.data(), tmpl.size() + 1), 0);
        // On this branch the call above only picks a name, so the folder still has to be made; the
        // size passed there includes the terminating zero.
        ASSERT_TRUE(fs::create_directory(tmpl));
#else
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
#endif
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The stream is a temporary that ends with its statement, so the file is flushed and closed
    // before the path is returned. Writing an existing name replaces its contents, which the loops
    // over cases rely on.
    std::string write(const std::string& name, const Bytes& bytes) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }

    // Open `path` as an asset; the descriptor is closed again on the way out.
    template <class F>
    void withOpened(const std::string& path, F&& f) {
        // The cap here is 1 MiB, so an asset passed to this helper must not be larger. A failed
        // ASSERT below leaves only this helper, not the test that called it; a failed ASSERT
        // inside f leaves only f, so the descriptor is still closed.
        OpenedFile opened = openAssetFile(path.c_str(), 1 << 20);
        // The message after the macro is evaluated only when the assertion fails, that is when
        // there is a refusal to dereference. The same holds for the other checks written this way.
        ASSERT_FALSE(opened.refusal) << *opened.refusal;
        ASSERT_GE(opened.fd, 0);
        f(opened.fd);
        close(opened.fd);
    }
};

// ---- what the file is ---------------------------------------------------------

TEST_F(FileChecks, OnlyRegularFilesUpToTheCapAreOpenedAndEveryRefusalSaysWhy) {
    SKIP_UNDER_NODE("the links, devices and pipes it makes need the host's file system, not "
                    "Emscripten's in-memory one");
    // Exactly 100 bytes, to try both sides of the cap: a cap of 100 lets the file through and 99
    // refuses it.
    const std::string plain = write("plain", Bytes(100, 'x'));
    struct Case {
        const char* name;
        // Run only when the case's turn comes, and once: making the same link or folder a second
        // time would fail.
        std::function<std::string()> make;  // returns the path to open
        std::int64_t maxBytes;
        const char* refusal;  // nullptr: opened
    };
    const Case cases[] = {
        {"a regular file", [&] { return plain; }, 100, nullptr},
        {"a file one byte over the cap", [&] { return plain; }, 99, "100 bytes, more than 99"},
        {"a missing file", [&] { return (dir / "missing").string(); }, 100, "No such file or directory"},
        {"a directory", [&] { fs::create_directory(dir / "sub"); return (dir / "sub").string(); }, 100,
         "Is a directory"},
#ifdef _WIN32
        {"the NUL device", [] { return std::string("NUL"); }, 100, "not a regular file but a character device"},
#else
        // Symbolic links, devices under /dev and named pipes are POSIX's; a Windows
        // user makes none of them by accident.
        {"a symlink to a regular file",
         [&] { fs::create_symlink(plain, dir / "link"); return (dir / "link").string(); }, 100, nullptr},
        {"a symlink loop",
         [&] {
             // A symbolic link may point at a name that does not exist yet, so loop1 can be made
             // before loop2. Following either one then leads back to itself until the system gives
             // up.
             fs::create_symlink(dir / "loop2", dir / "loop1");
             fs::create_symlink(dir / "loop1", dir / "loop2");
             return (dir / "loop1").string();
         },
         100, "Too many levels of symbolic links"},
        {"a symlink to /dev/zero",
         [&] { fs::create_symlink("/dev/zero", dir / "zero"); return (dir / "zero").string(); }, 100,
         "not a regular file but a character device"},
        // With no writer, a blocking open would wait here for ever.
        {"a named pipe with no writer",
         [&] { mkfifo((dir / "fifo").c_str(), 0600); return (dir / "fifo").string(); }, 100,
         "not a regular file but a named pipe"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.make();
        OpenedFile opened = openAssetFile(path.c_str(), c.maxBytes);
        if (c.refusal == nullptr) {
            EXPECT_FALSE(opened.refusal) << *opened.refusal;
            ASSERT_GE(opened.fd, 0);
            // Reading one byte shows that the descriptor is usable and stands at the start of the
            // file, and for the symlink that it leads to the target's contents.
            char first = 0;
            EXPECT_EQ(read(opened.fd, &first, 1), 1);
            EXPECT_EQ(first, 'x');
            close(opened.fd);
        } else {
            ASSERT_TRUE(opened.refusal);
            EXPECT_EQ(*opened.refusal, c.refusal);
            // A refused file hands back no descriptor, so there is nothing to close on this path.
            EXPECT_EQ(opened.fd, -1);
        }
    }
}

TEST_F(FileChecks, AnUnreadableFileIsRefusedWithTheSystemsReason) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX only: Windows has no mode bits that make a file unreadable to its owner";
#else
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
#endif
    const std::string path = write("locked", Bytes(10, 'x'));
    // The mode is taken away only after the file is written. Deleting it later depends on the
    // folder's permissions, not the file's, so TearDown still succeeds.
    chmod(path.c_str(), 0);
    OpenedFile opened = openAssetFile(path.c_str(), 100);
    ASSERT_TRUE(opened.refusal);
    EXPECT_EQ(*opened.refusal, "Permission denied");
}

// ---- pictures -----------------------------------------------------------------

TEST_F(FileChecks, APngsDeclaredSizeIsReadWithoutMovingTheReadPosition) {
    withOpened(assetPath("back.png"), [](int fd) {
        const std::optional<PngSize> size = readPngSize(fd);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 1000u);
        EXPECT_EQ(size->height, 1000u);
        // Seeking by 0 from the current position moves nothing and returns where the descriptor
        // stands.
        EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 0) << "the library reads the file from its start";
    });
    // Only the header is read: a file that stops right after it still declares its size.
    withOpened(write("huge.png", pngHead(30000, 20000)), [](int fd) {
        const std::optional<PngSize> size = readPngSize(fd);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 30000u);
        EXPECT_EQ(size->height, 20000u);
    });
}

// Each damaged head differs from a valid one in a single respect, so a case fails for that reason
// alone.
TEST_F(FileChecks, WhatIsNotAPngHasNoDeclaredSize) {
    Bytes cut = pngHead(10, 10);
    // Leaves 23 of the 24 bytes: the last byte of the height is missing.
    cut.pop_back();
    Bytes otherChunk = pngHead(10, 10);
    otherChunk[12] = 'X';  // a PNG must begin with its IHDR chunk
    Bytes longHeader = pngHead(10, 10);
    // Index 11 is the low byte of the big-endian chunk length, so the header now declares 14 bytes
    // instead of 13.
    longHeader[11] = 14;
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"cut inside the header", cut},
        {"another chunk first", otherChunk},
        {"a header of the wrong length", longHeader},
        {"a WAV", wavFile({fmtChunk(44100, 2, 16), {"data", Bytes(4, 0)}})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Even the empty file has to open here: openAssetFile judges the kind of file and its
        // size, and the contents are left to the reader. An empty result means no PNG size was
        // found.
        withOpened(write("bad.png", bytes), [](int fd) { EXPECT_FALSE(readPngSize(fd)); });
    }
}

// The bound is inclusive and each side is held to it separately. The expected texts also pin
// maxPictureSide to 4096. An empty optional never equals a text, so a missing refusal fails the
// comparison without being dereferenced.
TEST(PictureRefusal, SidesUpToTheBoundPassAndTheRefusalNamesTheSize) {
    EXPECT_FALSE(pictureRefusal({1000, 1000}));
    EXPECT_FALSE(pictureRefusal({maxPictureSide, maxPictureSide}));
    EXPECT_EQ(pictureRefusal({maxPictureSide + 1, 1}), "declares 4097 x 1 pixels, more than 4096");
    EXPECT_EQ(pictureRefusal({1, maxPictureSide + 1}), "declares 1 x 4097 pixels, more than 4096");
    EXPECT_EQ(pictureRefusal({30000, 30000}), "declares 30000 x 30000 pixels, more than 4096");
}

// ---- sounds -------------------------------------------------------------------

TEST_F(FileChecks, AWavsFormatIsFoundAmongItsChunks) {
    withOpened(assetPath("frog.wav"), [](int fd) {
        const std::optional<WavFormat> wav = readWavFormat(fd);
        ASSERT_TRUE(wav);
        EXPECT_EQ(wav->rate, 44100u);
        EXPECT_EQ(wav->bitsPerSample, 16u);
        // 44 is the size of everything before the samples in the plainest layout: 12 bytes of RIFF
        // header and WAVE tag, 24 of format chunk, 8 of data chunk header. The asset must
        // therefore have no other chunks.
        EXPECT_EQ(wav->dataBytes + 44, fs::file_size(assetPath("frog.wav")));
        EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 0) << "the mixer reads the file from its start";
    });

    struct Case {
        const char* name;
        std::vector<Chunk> chunks;
        std::uint64_t dataBytes;
    };
    // All four hold the same format and 1000 bytes of samples, so only the arrangement varies.
    // Stepping 3 bytes instead of 4 past the LIST body would misread the next id; stopping at the
    // first data chunk would miss a format behind it; and the declared 0x7FFFFFF0 bytes must come
    // back as the 1000 present.
    const Case cases[] = {
        {"format, then data", {fmtChunk(22050, 1, 8), {"data", Bytes(1000, 0)}}, 1000},
        {"an odd-length chunk, padded, before the format",
         {{"LIST", Bytes(3, 'a')}, fmtChunk(22050, 1, 8), {"data", Bytes(1000, 0)}}, 1000},
        {"data before the format", {{"data", Bytes(1000, 0)}, fmtChunk(22050, 1, 8)}, 1000},
        {"data declared longer than the file holds",
         {fmtChunk(22050, 1, 8), {"data", Bytes(1000, 0), 0x7FFFFFF0}}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        withOpened(write("sound.wav", wavFile(c.chunks)), [&](int fd) {
            const std::optional<WavFormat> wav = readWavFormat(fd);
            ASSERT_TRUE(wav);
            EXPECT_EQ(wav->rate, 22050u);
            EXPECT_EQ(wav->channels, 1u);
            EXPECT_EQ(wav->bitsPerSample, 8u);
            EXPECT_EQ(wav->dataBytes, c.dataBytes);
        });
    }
}

TEST_F(FileChecks, WhatIsNotAWavHasNoFormat) {
    Bytes notWave = wavFile({fmtChunk(44100, 2, 16), {"data", Bytes(4, 0)}});
    // Index 8 is the first letter of WAVE, after the RIFF tag and the 4-byte size.
    notWave[8] = 'X';
    Chunk shortFormat = fmtChunk(44100, 2, 16);
    // Cuts off the last two bytes, which hold the bits per sample. The header declares 14 as well,
    // since it takes the body's own length.
    shortFormat.body.resize(14);
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"a PNG", pngHead(10, 10)},
        {"RIFF but not WAVE", notWave},
        {"no data chunk", wavFile({fmtChunk(44100, 2, 16)})},
        {"no format chunk", wavFile({{"data", Bytes(4, 0)}})},
        {"a format chunk too short to hold the format", wavFile({shortFormat, {"data", Bytes(4, 0)}})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        withOpened(write("bad.wav", bytes), [](int fd) { EXPECT_FALSE(readWavFormat(fd)); });
    }
}

// The expected sizes are source frames, scaled by the ratio of the rates and rounded up, times
// output channels and bytes per sample. In the last case 2 bytes are one frame, 44100 / 48000 of a
// frame rounds up to one, and one channel of 2 bytes makes 2.
TEST(SoundSize, CountsTheBytesTheSoundTakesAtTheMixersRateAndChannels) {
    // One second of 16-bit stereo at the mixer's own rate stays one second.
    EXPECT_EQ(decodedSoundBytes({44100, 2, 16, 44100 * 4}, 44100, 2, 2), 44100u * 4);
    // 100 frames of 8-bit mono at half the rate: twice the frames, two channels of two bytes.
    EXPECT_EQ(decodedSoundBytes({22050, 1, 8, 100}, 44100, 2, 2), 200u * 4);
    // 4-bit ADPCM: two frames a byte.
    EXPECT_EQ(decodedSoundBytes({44100, 1, 4, 100}, 44100, 2, 2), 200u * 4);
    // A rate that does not divide the mixer's rounds up to whole frames.
    EXPECT_EQ(decodedSoundBytes({48000, 1, 16, 2}, 44100, 1, 2), 2u);
}

TEST(SoundRefusal, RatesChannelsAndDecodedSizeOutsideTheirRangesAreRefused) {
    struct Case {
        const char* name;
        WavFormat wav;
        const char* refusal;  // nullptr: accepted
    };
    // The bytes in one second of 16-bit stereo at 44100 Hz, 176400. Six minutes come to 63504000,
    // under the limit of 67108864; seven come to 74088000, over it.
    const std::uint64_t second = 44100 * 4;
    // The 1 Hz case would also be far too big once converted, yet its refusal names the rate, so
    // the rate has to be checked before the size. In the last case 8388608 frames times 5.5125
    // round up to 46242202, at 4 bytes each.
    const Case cases[] = {
        {"the game's own format", {44100, 2, 16, second}, nullptr},
        {"the lowest rate", {minSoundRate, 1, 8, 8000}, nullptr},
        {"the highest rate", {maxSoundRate, 2, 16, 192000 * 4}, nullptr},
        {"the most channels", {44100, maxSoundChannels, 16, 44100 * 16}, nullptr},
        {"six minutes at CD quality", {44100, 2, 16, 360 * second}, nullptr},
        {"1 Hz", {1, 1, 16, 130000}, "1 Hz, outside 8000 to 192000 Hz"},
        {"just below the lowest rate", {minSoundRate - 1, 1, 8, 100}, "7999 Hz, outside 8000 to 192000 Hz"},
        {"just above the highest rate", {maxSoundRate + 1, 1, 8, 100}, "192001 Hz, outside 8000 to 192000 Hz"},
        {"no channels", {44100, 0, 16, 100}, "0 channels, outside 1 to 8"},
        {"nine channels", {44100, 9, 16, 100}, "9 channels, outside 1 to 8"},
        {"seven minutes at CD quality", {44100, 2, 16, 420 * second},
         "would take 74088000 bytes once converted, more than 67108864"},
        // A full-size file at the lowest rate grows five and a half times.
        {"16 MB of 8 kHz 16-bit mono", {8000, 1, 16, 16 << 20},
         "would take 184968808 bytes once converted, more than 67108864"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> refusal = soundRefusal(c.wav, 44100, 2, 2);
        if (c.refusal == nullptr) {
            EXPECT_FALSE(refusal) << *refusal;
        } else {
            EXPECT_EQ(refusal, std::string(c.refusal));
        }
    }
}

// ---- the loader -----------------------------------------------------------------

// The game's own files pass every check and load as the libraries load them alone.
TEST(MediaLoading, TheGamesOwnFilesLoadAsTheLibrariesLoadThemAlone) {
    Canvas canvas;
    MediaSet media;
    const fs::path before = fs::current_path();
    // The working directory belongs to the whole process, as does the captured stderr. No ASSERT
    // stands between here and the line that restores the directory, because an early return would
    // leave both changed for later tests.
    fs::current_path(PONDRITH_ASSETS_DIR);  // the game opens its files by bare name
    testing::internal::CaptureStderr();
    media.font = openFont();
    loadPicturesAndSounds(media, canvas.renderer);
    const std::string complaints = testing::internal::GetCapturedStderr();
    fs::current_path(before);
    // Anything the loader prints counts as a failure, even if every file loaded.
    EXPECT_EQ(complaints, "");

    ASSERT_NE(media.font, nullptr);
    // A font's height depends on its size, so the comparison below also checks that openFont asks
    // for 12.
    TTF_Font* font = TTF_OpenFont(assetPath(fontFile).c_str(), 12);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(TTF_FontHeight(media.font), TTF_FontHeight(font));
    EXPECT_STREQ(TTF_FontFaceFamilyName(media.font), TTF_FontFaceFamilyName(font));
    TTF_CloseFont(font);
    TTF_CloseFont(media.font);

    // Each texture, copied to the canvas, shows the same pixels as one made from the
    // picture loaded directly.
    auto drawn = [&](SDL_Texture* texture) {
        // Pictures may be partly transparent, so both drawings start from the same colour;
        // otherwise what was drawn before would show through. The copy then stretches the whole
        // texture over the whole canvas.
        canvas.clear(1, 2, 3);
        SDL_RenderCopy(canvas.renderer, texture, nullptr, nullptr);
        std::vector<std::uint32_t> pixels;
        // Every third pixel in each direction, 334 by 334 samples, keeps the reading short.
        for (int y = 0; y < 1000; y += 3)
            for (int x = 0; x < 1000; x += 3) pixels.push_back(canvas.rgb(x, y));
        return pixels;
    };
    const std::pair<SDL_Texture*, const char*> pictures[] = {
        {media.texPlayer1, "player1.png"}, {media.texPlayer2, "player2.png"}, {media.texPlayer3, "player3.png"},
        {media.texBullet, "bullet.png"},   {media.texPool1, "pool1.png"},     {media.texPool2, "pool2.png"},
        {media.texPool3, "pool3.png"},     {media.texFly1, "fly1.png"},       {media.texBack, "back.png"},
        {media.texSpawn1, "spawn1.png"},   {media.texSpawn2, "spawn2.png"},   {media.texDeath, "death.png"},
    };
    for (const auto& [texture, file] : pictures) {
        SCOPED_TRACE(file);
        ASSERT_NE(texture, nullptr);
        SDL_Surface* surface = IMG_Load(assetPath(file).c_str());
        ASSERT_NE(surface, nullptr);
        SDL_Texture* alone = SDL_CreateTextureFromSurface(canvas.renderer, surface);
        // The texture has its own copy of the pixels, so the surface can go at once.
        SDL_FreeSurface(surface);
        EXPECT_TRUE(drawn(texture) == drawn(alone));
        SDL_DestroyTexture(alone);
        // The loaded textures belong to the canvas's renderer, so they are released here while the
        // canvas still exists.
        SDL_DestroyTexture(texture);
    }

    const std::pair<Mix_Chunk*, const char*> sounds[] = {
        {media.sndKill, "kill.wav"},     {media.sndShoot, "shoot.wav"}, {media.sndSpawn, "spawn.wav"},
        {media.sndDamage, "damage.wav"}, {media.sndDeath, "death.wav"}, {media.sndFrog, "frog.wav"},
    };
    for (const auto& [chunk, file] : sounds) {
        SCOPED_TRACE(file);
        ASSERT_NE(chunk, nullptr);
        // Loading converts a sound to the mixer's output format, so both buffers hold converted
        // samples and can be compared byte for byte.
        Mix_Chunk* alone = Mix_LoadWAV(assetPath(file).c_str());
        ASSERT_NE(alone, nullptr);
        // The lengths must match before the contents are compared, because memcmp reads that many
        // bytes from both buffers.
        ASSERT_EQ(chunk->alen, alone->alen);
        EXPECT_EQ(std::memcmp(chunk->abuf, alone->abuf, chunk->alen), 0);
        Mix_FreeChunk(alone);
        Mix_FreeChunk(chunk);
    }
}

}  // namespace
