/*
 * Runs the test program with SDL headless and gives the tests what they need to draw, play sounds
 * and look at the result. main brings up SDL, fonts, the mixer and images before a test runs, and
 * the helpers here lean on that. A canvas draws in software into memory whose pixels can be read
 * back; a media set is built for one renderer from plain coloured textures and silent sounds.
 * Sounds are checked by asking the mixer's channels which chunk they play, so nothing need be
 * heard.
 */
#include "support/harness.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <vector>

Canvas::Canvas(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
}

Canvas::~Canvas() {
    // The renderer goes first, since it draws into the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

std::uint32_t Canvas::rgb(int x, int y) const {
    // The pitch is in bytes and may exceed width times four, so the row is found in bytes and only
    // then indexed by pixel. x and y are not range-checked.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
}

void Canvas::clear(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    SDL_SetRenderDrawColor(renderer, r, g, b, 255);
    SDL_RenderClear(renderer);
}

std::vector<std::uint32_t> windowPixels(SDL_Window* window, SDL_Renderer* renderer) {
    // Drawing still queued in the renderer would otherwise be missing from the window's surface.
    SDL_RenderFlush(renderer);
    // The converted copy has one known layout whatever the window's format, and is the only
    // surface freed here: the window owns its own.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(window), SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) pixels.push_back(row[x] & 0xFFFFFFu);
    }
    SDL_FreeSurface(argb);
    return pixels;
}

SDL_Texture* solidTexture(SDL_Renderer* renderer, int w, int h, std::uint32_t rgb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The top byte makes the fill opaque: 0x102030 becomes 0xFF102030.
    SDL_FillRect(s, nullptr, 0xFF000000u | rgb);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    return t;
}

namespace {
// Ten seconds of silence in the mixer's own format, shared by every stand-in sound.
std::vector<Uint8>& silence() {
    constexpr std::size_t frameBytes = mixerChannels * (SDL_AUDIO_BITSIZE(MIX_DEFAULT_FORMAT) / 8);
    static std::vector<Uint8> samples(std::size_t{mixerFrequency} * frameBytes * 10u, 0);
    return samples;
}
// The chunk points at the shared samples without copying them, and freeing it leaves them alone.
// Each call still gives a chunk of its own, so sounds can be told apart by pointer. The mixer must
// be open.
Mix_Chunk* silentChunk() { return Mix_QuickLoad_RAW(silence().data(), silence().size()); }
}  // namespace

MediaSet makeTestMedia(SDL_Renderer* renderer) {
    using namespace colours;
    MediaSet m;
    m.font = TTF_OpenFont(assetPath(fontFile).c_str(), 12);
    m.texPlayer1 = solidTexture(renderer, 50, 50, player1);
    m.texPlayer2 = solidTexture(renderer, 50, 50, player2);
    m.texPlayer3 = solidTexture(renderer, 50, 50, player3);
    m.texBullet = solidTexture(renderer, 10, 10, bullet);
    m.texPool1 = solidTexture(renderer, 40, 40, pool1);
    m.texPool2 = solidTexture(renderer, 40, 40, pool2);
    m.texPool3 = solidTexture(renderer, 40, 40, pool3);
    m.texFly1 = solidTexture(renderer, 39, 23, fly);
    m.texBack = solidTexture(renderer, 1000, 1000, back);
    m.texSpawn1 = solidTexture(renderer, 20, 20, spawn1);
    m.texSpawn2 = solidTexture(renderer, 20, 20, spawn2);
    m.texDeath = solidTexture(renderer, 39, 23, death);
    m.sndKill = silentChunk();
    m.sndShoot = silentChunk();
    m.sndSpawn = silentChunk();
    m.sndDamage = silentChunk();
    m.sndDeath = silentChunk();
    m.sndFrog = silentChunk();
    return m;
}

// Call it while the renderer that made the textures still exists, as destroying a renderer
// destroys its textures too. The set is emptied at the end, so no freed pointer stays in it.
void freeTestMedia(MediaSet& m) {
    stopAllSounds();
    if (m.font) TTF_CloseFont(m.font);
    for (SDL_Texture* t : {m.texPlayer1, m.texPlayer2, m.texPlayer3, m.texBullet, m.texPool1,
                           m.texPool2, m.texPool3, m.texFly1, m.texBack, m.texSpawn1,
                           m.texSpawn2, m.texDeath}) {
        SDL_DestroyTexture(t);
    }
    for (Mix_Chunk* c : {m.sndKill, m.sndShoot, m.sndSpawn, m.sndDamage, m.sndDeath, m.sndFrog}) {
        Mix_FreeChunk(c);
    }
    m = MediaSet{};
}

int playingCount(Mix_Chunk* chunk) {
    int n = 0;
    // Minus one asks for the number of channels without changing it.
    const int channels = Mix_AllocateChannels(-1);
    for (int c = 0; c < channels; ++c) {
        // A channel remembers its last chunk after it ends, hence both checks. A paused channel
        // still counts as playing.
        if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) ++n;
    }
    return n;
}

void stopAllSounds() { Mix_HaltChannel(-1); }

// The input depends on f alone, which must not be negative, so a run can be repeated exactly. At f
// = 75 the direction is S (75 / 40 = 1), but let go, since 75 % 40 = 35 is past the 30 held
// frames.
void scriptRoamingFrame(ScriptedInput& script, int f) {
    static const SDL_Scancode moves[] = {SDL_SCANCODE_D, SDL_SCANCODE_S, SDL_SCANCODE_A,
                                         SDL_SCANCODE_W};
    for (SDL_Scancode k : moves) script.hold(k, false);
    script.hold(moves[(f / 40) % 4], f % 40 < 30);
    script.hold(SDL_SCANCODE_SPACE, f % 53 == 0);
    script.pointAt((f * 41) % 1000, (f * 29 + 100) % 1000);
    script.press(f % 7 < 3);
}

Entity testFly(float x, float y, int health) {
    Entity f;
    f.x = x;
    f.y = y;
    f.w = 39;
    f.h = 23;
    f.health = health;
    f.tag = 10;
    return f;
}

Entity testSpawnling(float x, float y, int serial, SDL_Texture* texture) {
    Entity s;
    s.x = x;
    s.y = y;
    s.w = 20;
    s.h = 20;
    s.health = 10;
    s.serial = serial;
    s.texture = texture;
    return s;
}

std::string assetPath(const char* file) { return std::string(PONDRITH_ASSETS_DIR) + "/" + file; }

// SDL runs headless for the whole runner: no window, no sound card. (SDL's own
// setenv: Windows has none.)
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Unlike the video driver, an audio driver already set in the environment is kept. Both must
    // be set before SDL_Init, which picks the drivers.
    if (SDL_getenv("SDL_AUDIODRIVER") == nullptr) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) < 0 || TTF_Init() < 0 ||
        Mix_OpenAudio(mixerFrequency, MIX_DEFAULT_FORMAT, mixerChannels, mixerChunkSize) < 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "test runner: SDL did not start: %s\n", SDL_GetError());
        return 1;
    }
    Mix_AllocateChannels(64);  // room to count many sounds at once
    return RUN_ALL_TESTS();
}
