/*
 * Puts a run back to its starting values in place, and frees the lists' storage at the end.
 */
#include "world/world.h"

void resetRun(World& world) {
    world.flies.clear();
    world.bullets.clear();
    world.spawnlings.clear();

    world.waveTimer = 0;
    world.waveInterval = 3.0;
    world.waveMax = 1;
    world.waveCount = 0;

    world.poolHealth = 100;
    world.poolAnimTimer = 0;
    world.spawnTimer = 0;
    world.score = 0;

    // Replaces the whole record, so cooldown, dash timer and time dead go back to zero too.
    world.player = startPlayer();

    world.rallyPoint.x = 400;
    world.rallyPoint.y = 400;
    world.rallyPoint.w = 20;
    world.rallyPoint.h = 20;
    world.rallyPoint.health = 100;
    world.rallyPoint.moveTimer = 0;
}

void releaseLists(World& world) {
    world.bullets.release();
    world.flies.release();
    world.spawnlings.release();
    world.deathMarks.release();
}
