#include "bullets/bullets.h"

#include "world/overlap_walk.h"

namespace {
constexpr float spent = 0.31f;  // a coolTimer above 0.3 removes the bullet
}

void updateBullets(World& world, SDL_Renderer* renderer, const MediaSet& media,
                   double frameSeconds) {
    walkRemovingFinished(world.bullets, [&](Entity& bullet) {
        // One step at most, however long the frame; the time past 0.003 s is dropped.
        addTime(bullet.moveTimer, frameSeconds);
        if (static_cast<double>(bullet.moveTimer) > 0.003) {
            bullet.x = bullet.x - bullet.vx;
            bullet.y = bullet.y - bullet.vy;
            bullet.moveTimer = 0;
        }

        const SDL_Rect rect = drawRect(bullet);
        const SDL_Point centre = {bullet.w / 2, bullet.h / 2};
        SDL_RenderCopyEx(renderer, media.texBullet, nullptr, &rect,
                         static_cast<double>(bullet.angle), &centre, SDL_FLIP_NONE);

        // Every overlapping fly is hit in full, already dead or not, in list order.
        // The bullet does not move while it is tested and no fly comes or goes.
        Box bulletBox = boxOf(bullet);
        forEachOverlapping(world.flies, bulletBox, [&](Entity& fly) {
            fly.health -= 100;
            world.score += 10;
            bullet.coolTimer = spent;
            playSound(media.sndKill);
        });

        // 0 and 1000 themselves are still inside.
        if (bullet.y < 0.0f || bullet.y > 1000.0f || bullet.x < 0.0f || bullet.x > 1000.0f) {
            bullet.coolTimer = spent;
        }
        return bullet.coolTimer > 0.3f;
    });
}
