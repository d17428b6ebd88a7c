#include "flies/flies.h"

#include <cstdlib>

int (*nextRandom)() = [] { return std::rand(); };

void releaseWave(World& world, double frameSeconds) {
    world.waveTimer = world.waveTimer + frameSeconds;
    if (!(world.waveTimer > world.waveInterval)) return;

    // The size is drawn with the waveMax of before this wave's raise.
    const int flyCount = nextRandom() % world.waveMax + 1;
    world.waveTimer = 0;  // the excess is dropped
    world.waveCount = world.waveCount + 1;
    if (world.waveCount % 10 == 0) world.waveMax = world.waveMax + 1;

    for (int i = 0; i < flyCount; ++i) {
        Entity fly;
        // remainders 0..50 come from the right edge, 51..99 from the left
        fly.x = nextRandom() % 100 <= 50 ? 1000.0f : 0.0f;
        fly.y = static_cast<float>(nextRandom() % 1000);
        fly.w = 39;
        fly.h = 23;
        fly.health = 100;
        fly.tag = 10;
        if (world.waveInterval > 0.05) world.waveInterval = world.waveInterval - 0.005;
        world.flies.append(fly);
    }
}

void updateFlies(World& world, SDL_Renderer* renderer, const MediaSet& media,
                 double frameSeconds) {
    const double step = frameSeconds * 200.0;
    const Box pool = poolBox(world);

    walkRemovingFinished(world.flies, [&](Entity& fly) {
        // Chosen anew for each fly: damage done by flies before it counts.
        float targetX;
        float targetY;
        if (world.spawnlings.count() > 0) {
            targetX = world.spawnlings[0].x;  // the oldest spawnling, however far
            targetY = world.spawnlings[0].y;
        } else if (world.player.health > 0) {
            targetX = world.player.x;
            targetY = world.player.y;
        } else {
            targetX = static_cast<float>(world.poolRect.x);
            targetY = static_cast<float>(world.poolRect.y);
        }
        stepToward(fly.x, targetX, step);
        stepToward(fly.y, targetY, step);

        // A dead player under a fly keeps losing health; there is no cooldown.
        if (overlaps(world.player, fly)) {
            world.player.health = world.player.health - 1;
            playSound(media.sndDamage);
        }
        if (overlaps(pool, boxOf(fly))) {
            world.poolHealth = world.poolHealth - 5;
            fly.health = 0;
            playSound(media.sndDamage);
        }

        const SDL_Rect rect = drawRect(fly);
        SDL_RenderCopy(renderer, media.texFly1, nullptr, &rect);

        if (fly.health > 0) return false;
        Entity mark;
        mark.x = fly.x;
        mark.y = fly.y;
        mark.w = fly.w;
        mark.h = fly.h;
        world.deathMarks.append(mark);
        return true;
    });
}

void updateDeathMarks(EntityList& deathMarks, SDL_Renderer* renderer, SDL_Texture* texDeath,
                      double frameSeconds) {
    walkRemovingFinished(deathMarks, [&](Entity& mark) {
        addTime(mark.moveTimer, frameSeconds);
        const SDL_Rect rect = drawRect(mark);
        SDL_RenderCopy(renderer, texDeath, nullptr, &rect);  // drawn before the age test
        return static_cast<double>(mark.moveTimer) > 0.3;
    });
}
