// The browser's smaller assets (tools/web/smaller-assets) against the committed ones:
// every text the game can write draws the same pixels with the cut-down font, every
// sound is as long and sounds the same, every picture is the very same file.
#include "hud/hud.h"
#include "media/media.h"

#include "support/harness.h"

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string committed(const std::string& file) { return std::string(PONDRITH_ASSETS_DIR) + "/" + file; }
std::string smaller(const std::string& file) { return std::string(PONDRITH_WEB_ASSETS_DIR) + "/" + file; }

// The pixels of a solid rendering (one palette index a pixel), row by row, with its size.
std::string solidPixels(TTF_Font* font, const std::string& text) {
    SDL_Surface* s = TTF_RenderText_Solid(font, text.c_str(), SDL_Color{255, 255, 255, 0});
    if (s == nullptr) return "(nothing)";
    std::string pixels = std::to_string(s->w) + "x" + std::to_string(s->h) + ":";
    for (int y = 0; y < s->h; ++y) {
        pixels.append(static_cast<const char*>(s->pixels) + y * s->pitch, s->w);
    }
    SDL_FreeSurface(s);
    return pixels;
}

TEST(WebAssets, TheCutFontDrawsEveryTextOfTheGameAsTheWholeOne) {
    TTF_Font* whole = TTF_OpenFont(committed(fontFile).c_str(), 12);
    TTF_Font* cut = TTF_OpenFont(smaller(fontFile).c_str(), 12);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(cut, nullptr);
    std::vector<std::string> texts = {"Health", "Spawn Pool Health", "Score: ", "0", "1234567890",
                                      footerText, pausedText, resumeText};
    // Every printable character after every other: each glyph, and each pair's kerning.
    std::string ascii;
    for (char c = 0x20; c < 0x7F; ++c) ascii += c;
    texts.push_back(ascii);
    for (char c : ascii) texts.push_back(std::string(1, c) + ascii + c);
    for (const std::string& text : texts) {
        EXPECT_TRUE(solidPixels(whole, text) == solidPixels(cut, text)) << '"' << text << '"';
    }
    TTF_CloseFont(whole);
    TTF_CloseFont(cut);
}

// Every sound of a folder, as the game loads them.
struct Sounds {
    Canvas canvas;
    MediaSet media;
    explicit Sounds(const char* folder) {
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        loadPicturesAndSounds(media, canvas.renderer);
        std::filesystem::current_path(before);
    }
    ~Sounds() { freeTestMedia(media); }
};

std::vector<Sint16> samplesOf(const Mix_Chunk* chunk) {
    if (chunk == nullptr) return {};
    const auto* begin = reinterpret_cast<const Sint16*>(chunk->abuf);
    return std::vector<Sint16>(begin, begin + chunk->alen / 2);
}

// Signal to noise, in decibels, of b heard in place of a.
double signalToNoise(const std::vector<Sint16>& a, const std::vector<Sint16>& b) {
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        signal += double(a[i]) * a[i];
        noise += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    }
    return 10 * std::log10(signal / std::max(noise, 1.0));
}

TEST(WebAssets, EverySoundIsAsLongAndSoundsTheSame) {
    const Sounds committedSounds(PONDRITH_ASSETS_DIR), smallerSounds(PONDRITH_WEB_ASSETS_DIR);
    struct Sound { Mix_Chunk* MediaSet::*member; const char* file; };
    const Sound sounds[] = {{&MediaSet::sndKill, "kill.wav"},     {&MediaSet::sndShoot, "shoot.wav"},
                            {&MediaSet::sndSpawn, "spawn.wav"},   {&MediaSet::sndDamage, "damage.wav"},
                            {&MediaSet::sndDeath, "death.wav"},   {&MediaSet::sndFrog, "frog.wav"}};
    for (const auto& [member, file] : sounds) {
        const std::vector<Sint16> whole = samplesOf(committedSounds.media.*member);
        const std::vector<Sint16> squeezed = samplesOf(smallerSounds.media.*member);
        ASSERT_FALSE(whole.empty()) << file;
        ASSERT_EQ(squeezed.size(), whole.size()) << file << ": as many samples, once the mixer has them";
        EXPECT_GT(signalToNoise(whole, squeezed), 20.0) << file;
    }
}

// Format, size and every pixel's bytes, as the game's picture loader decodes the file.
std::string decodedPicture(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (s == nullptr) return "(nothing)";
    std::string pixels = std::to_string(s->format->format) + " " + std::to_string(s->w) + "x" +
                         std::to_string(s->h) + ":";
    for (int y = 0; y < s->h; ++y) {
        pixels.append(static_cast<const char*>(s->pixels) + y * s->pitch,
                      static_cast<std::size_t>(s->w) * s->format->BytesPerPixel);
    }
    SDL_FreeSurface(s);
    return pixels;
}

TEST(WebAssets, EveryPictureDecodesToTheSamePixels) {
    for (const PictureFile& p : pictureFiles) {
        const std::string whole = decodedPicture(committed(p.file));
        EXPECT_NE(whole, "(nothing)") << p.file;
        EXPECT_TRUE(decodedPicture(smaller(p.file)) == whole) << p.file;
    }
}

}  // namespace
