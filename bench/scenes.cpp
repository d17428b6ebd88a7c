#include "scenes.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace {

// A small fixed-seed generator of our own, so the scenes never touch rand(), which
// belongs to the wave release.
struct Lcg {
    std::uint64_t state;
    std::uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(state >> 33);
    }
    float range(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(next() % 100000u) / 100000.0f;
    }
};

SDL_Texture* standIn(SDL_Renderer* renderer, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF808080u);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    return t;
}

}  // namespace

Target makeTarget(int width, int height) {
    Target t;
    // The dummy video driver's window surface is RGB888: draw into what the game draws into.
    t.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    t.renderer = SDL_CreateSoftwareRenderer(t.surface);
    return t;
}

MediaSet loadBenchMedia(SDL_Renderer* renderer, const std::string& dir, int& missing) {
    MediaSet m;
    missing = 0;
    m.font = TTF_OpenFont((dir + "/" + fontFile).c_str(), 12);
    if (m.font == nullptr) ++missing;

    struct Picture { SDL_Texture** slot; const char* file; int w, h; };
    const Picture pictures[] = {
        {&m.texPlayer1, "player1.png", 50, 50}, {&m.texPlayer2, "player2.png", 50, 50},
        {&m.texPlayer3, "player3.png", 50, 50}, {&m.texBullet, "bullet.png", 10, 10},
        {&m.texPool1, "pool1.png", 40, 40},     {&m.texPool2, "pool2.png", 40, 40},
        {&m.texPool3, "pool3.png", 40, 40},     {&m.texFly1, "fly1.png", 39, 23},
        {&m.texBack, "back.png", 1000, 1000},   {&m.texSpawn1, "spawn1.png", 20, 20},
        {&m.texSpawn2, "spawn2.png", 20, 20},   {&m.texDeath, "death.png", 39, 23},
    };
    for (const Picture& p : pictures) {
        SDL_Surface* surface = IMG_Load((dir + "/" + p.file).c_str());
        if (surface != nullptr) {
            *p.slot = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_FreeSurface(surface);
        } else {
            *p.slot = standIn(renderer, p.w, p.h);
            ++missing;
        }
    }

    struct Sound { Mix_Chunk** slot; const char* file; };
    const Sound sounds[] = {
        {&m.sndKill, "kill.wav"},   {&m.sndShoot, "shoot.wav"}, {&m.sndSpawn, "spawn.wav"},
        {&m.sndDamage, "damage.wav"}, {&m.sndDeath, "death.wav"}, {&m.sndFrog, "frog.wav"},
    };
    for (const Sound& s : sounds) {
        *s.slot = Mix_LoadWAV_RW(SDL_RWFromFile((dir + "/" + s.file).c_str(), "rb"), 1);
        if (*s.slot == nullptr) ++missing;
    }
    return m;
}

World buildScene(const SceneSize& size, const MediaSet& media) {
    World world;
    world.poolTexture = media.texPool1;
    // What the HUD would have rebuilt before the pool and the flies read it.
    world.poolRect = {static_cast<int>(world.poolX), static_cast<int>(world.poolY), world.poolW,
                      world.poolH};

    Lcg rng{0x5eed0f9011d5ull ^ static_cast<std::uint64_t>(size.flies)};

    // Flies: x in [0, 211] or [760, 961], clear of the player (400..450), the pool
    // (500..540), the spawnling grid (290..684) and the bullets (260..740).
    for (int i = 0; i < size.flies; ++i) {
        Entity fly;
        // The side is drawn too, so no pattern of the list helps a branch guess.
        fly.x = (rng.next() % 2 == 0) ? rng.range(0.0f, 211.0f) : rng.range(760.0f, 961.0f);
        fly.y = rng.range(0.0f, 976.0f);
        fly.w = 39;
        fly.h = 23;
        fly.health = 100;
        fly.tag = 10;
        world.flies.append(fly);
    }

    // Spawnlings: a grid with 2 px gaps, 18 to a row, so none overlaps another.
    for (int i = 0; i < size.spawnlings; ++i) {
        Entity s;
        s.x = 290.0f + 22.0f * static_cast<float>(i % 18);
        s.y = 100.0f + 22.0f * static_cast<float>(i / 18);
        s.w = 20;
        s.h = 20;
        s.health = 10;
        s.frame = i % 2;
        s.lifeTimer = 0.05f;
        s.serial = i;
        s.texture = s.frame == 0 ? media.texSpawn1 : media.texSpawn2;
        world.spawnlings.append(s);
    }

    for (int i = 0; i < size.bullets; ++i) {
        Entity b;
        b.x = rng.range(260.0f, 730.0f);
        b.y = rng.range(10.0f, 980.0f);
        b.w = 10;
        b.h = 10;
        b.tag = 12;
        b.angle = rng.range(0.0f, 359.0f);
        b.vx = (i % 2 == 0) ? 1.0f : -0.5f;
        b.vy = (i % 2 == 0) ? 0.25f : 1.0f;
        world.bullets.append(b);
    }

    for (int i = 0; i < size.deathMarks; ++i) {
        Entity mark;
        mark.x = rng.range(0.0f, 961.0f);
        mark.y = rng.range(0.0f, 976.0f);
        mark.w = 39;
        mark.h = 23;
        world.deathMarks.append(mark);
    }
    return world;
}
