#include "pool/pool.h"

#include "world/overlap_walk.h"

void updatePool(World& world, const MediaSet& media, SDL_Renderer* renderer,
                double frameSeconds) {
    // Both timers stay double; each fires at most once a frame and drops its excess.
    world.poolAnimTimer = world.poolAnimTimer + frameSeconds;
    if (world.poolAnimTimer > 0.3) {
        world.poolAnimTimer = 0;
        world.poolFrame = world.poolFrame + 1;
        if (world.poolFrame > 2) world.poolFrame = 0;
        SDL_Texture* const frames[3] = {media.texPool1, media.texPool2, media.texPool3};
        world.poolTexture = frames[world.poolFrame];
    }

    world.spawnTimer = world.spawnTimer + frameSeconds;
    if (world.spawnTimer > 4.0) {
        Entity spawnling;
        spawnling.x = world.poolX;  // the pool's corner, not its centre
        spawnling.y = world.poolY;
        spawnling.w = 20;
        spawnling.h = 20;
        spawnling.health = 10;
        // Not unique: once one has died, a newcomer can share a living one's serial.
        spawnling.serial = static_cast<std::int32_t>(world.spawnlings.count());
        spawnling.texture = media.texSpawn1;
        world.spawnlings.append(spawnling);
        world.spawnTimer = 0;
        playSound(media.sndSpawn);
    }

    SDL_RenderCopy(renderer, world.poolTexture, nullptr, &world.poolRect);
}

void updateSpawnlings(World& world, const MediaSet& media, SDL_Renderer* renderer,
                      double frameSeconds) {
    const float goalX = world.rallyPoint.x;
    const float goalY = world.rallyPoint.y;
    const double step = frameSeconds * 100.0;
    EntityList& spawnlings = world.spawnlings;

    walkRemovingFinished(spawnlings, [&](Entity& s) {
        addTime(s.lifeTimer, frameSeconds);
        if (static_cast<double>(s.lifeTimer) > 0.2) {
            s.frame = s.frame + 1;
            if (s.frame > 1) s.frame = 0;
            s.texture = s.frame == 0 ? media.texSpawn1 : media.texSpawn2;
            s.lifeTimer = 0;
        }

        // Level with the goal counts as "not greater": it steps back and forth across it.
        stepToward(s.x, goalX, step);
        stepToward(s.y, goalY, step);

        // s alone jumps away from each other spawnling it overlaps, by their whole
        // offset; spawnlings sharing a serial (itself included) never push. s's box
        // is kept in locals while the list is walked and stored back after: s is in
        // this very list, but only where the serials match, where it never pushes.
        Box sBox = boxOf(s);
        forEachOverlapping(spawnlings, sBox, [&](const Entity& o) {
            if (o.serial != s.serial) {
                sBox.x = (sBox.x - o.x) + sBox.x;
                sBox.y = (sBox.y - o.y) + sBox.y;
            }
        });
        s.x = sBox.x;
        s.y = sBox.y;

        // One damage sound for every fly touching it.
        forEachOverlapping(world.flies, sBox, [&](const Entity&) {
            s.health = 0;
            playSound(media.sndDamage);
        });

        const SDL_Rect rect = drawRect(s);
        SDL_RenderCopy(renderer, s.texture, nullptr, &rect);
        return s.health <= 0;
    });
}
