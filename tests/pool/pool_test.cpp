/*
 * Drives updatePool with chosen frame lengths and checks its two effects on World: the change of
 * the pool's picture and the arrival of spawnlings. Each has its own timer in seconds, which adds
 * up the frame time and fires only when strictly above its threshold, 0.3 for the picture and 4.0
 * for a spawnling. Firing sets the timer back to zero, so the time over is lost. The fixture gives
 * each test a fresh canvas, media set and world, and some tests set a timer directly to stand just
 * at a threshold.
 */
#include "pool/pool.h"

#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

struct Pool : testing::Test {
    Canvas canvas;
    MediaSet media = makeTestMedia(canvas.renderer);
    World world;

    Pool() {
        world.poolTexture = media.texPool1;    // as start-up leaves it
        world.poolRect = {500, 500, 40, 40};   // as the HUD leaves it
        canvas.clear();
        stopAllSounds();
    }
    // The body runs before the members are destroyed, so the renderer inside canvas still exists
    // while the media made with it is freed. Keep canvas declared above media, whose initialiser
    // also needs that renderer.
    ~Pool() override { freeTestMedia(media); }

    void step(double frameSeconds) { updatePool(world, media, canvas.renderer, frameSeconds); }
};

TEST_F(Pool, TimersExactlyAtTheirThresholdsDoNotFire) {
    step(0.3);
    EXPECT_EQ(world.poolFrame, 0);
    EXPECT_EQ(world.poolTexture, media.texPool1);
    EXPECT_EQ(world.poolAnimTimer, 0.3);
    step(0.2);  // now past 0.3: one step, excess dropped
    EXPECT_EQ(world.poolFrame, 1);
    EXPECT_EQ(world.poolAnimTimer, 0.0);

    world.spawnTimer = 3.5;
    // 3.5 + 0.5 is exactly 4.0 in binary, so a comparison with >= would spawn here. The 1e-9 added
    // next would be lost on a float holding 4.0.
    step(0.5);
    EXPECT_EQ(world.spawnTimer, 4.0);
    EXPECT_EQ(world.spawnlings.count(), 0u);
    EXPECT_EQ(playingCount(media.sndSpawn), 0);
    step(1e-9);
    EXPECT_EQ(world.spawnlings.count(), 1u);
    EXPECT_EQ(world.spawnTimer, 0.0);

    // Any time over 0.3 at all steps the picture: the timer is a double throughout.
    world.poolAnimTimer = 0.3;
    // The half-second step above also moved the picture, so this is 2 and the next picture wraps
    // round to 0.
    const int before = world.poolFrame;
    step(1e-9);
    EXPECT_EQ(world.poolFrame, (before + 1) % 3);
    EXPECT_EQ(world.poolAnimTimer, 0.0);
}

TEST_F(Pool, OneLongFrameGivesOneAnimationStepAndOneSpawnling) {
    step(10.0);
    EXPECT_EQ(world.poolFrame, 1);
    EXPECT_EQ(world.poolTexture, media.texPool2);
    EXPECT_EQ(world.poolAnimTimer, 0.0);
    EXPECT_EQ(world.spawnlings.count(), 1u);
    EXPECT_EQ(world.spawnTimer, 0.0);
    EXPECT_EQ(playingCount(media.sndSpawn), 1);
}

TEST_F(Pool, PicturesCyclePool1Pool2Pool3AndBackAndAreDrawnOnPoolRect) {
    struct Expect {
        int frame;
        SDL_Texture* texture;
        std::uint32_t colour;
    };
    const Expect cycle[] = {{1, media.texPool2, colours::pool2},
                            {2, media.texPool3, colours::pool3},
                            {0, media.texPool1, colours::pool1},
                            {1, media.texPool2, colours::pool2}};
    for (const Expect& e : cycle) {
        canvas.clear();
        step(0.31);
        EXPECT_EQ(world.poolFrame, e.frame);
        EXPECT_EQ(world.poolTexture, e.texture);
        EXPECT_EQ(canvas.rgb(500, 500), e.colour);
        EXPECT_EQ(canvas.rgb(539, 539), e.colour);
        EXPECT_EQ(canvas.rgb(540, 520), 0x000000u);
        EXPECT_EQ(canvas.rgb(520, 499), 0x000000u);
    }
}

TEST_F(Pool, ANewSpawnlingSitsOnThePoolCornerWithItsStartingFields) {
    // Both values are exact in float and differ from poolRect's 500, so they show that the
    // position comes from poolX and poolY.
    world.poolX = 123.5f;
    world.poolY = 456.25f;
    world.spawnTimer = 4.0;
    step(0.001);
    ASSERT_EQ(world.spawnlings.count(), 1u);
    const Entity& s = world.spawnlings[0];
    EXPECT_EQ(s.x, 123.5f);
    EXPECT_EQ(s.y, 456.25f);
    EXPECT_EQ(s.w, 20);
    EXPECT_EQ(s.h, 20);
    EXPECT_EQ(s.health, 10);
    EXPECT_EQ(s.frame, 0);
    EXPECT_EQ(s.lifeTimer, 0.0f);
    EXPECT_EQ(s.serial, 0);
    EXPECT_EQ(s.texture, media.texSpawn1);
    EXPECT_EQ(s.tag, 0);
    EXPECT_EQ(s.moveTimer, 0.0f);
    EXPECT_EQ(s.coolTimer, 0.0f);
    EXPECT_FALSE(s.cooling);
    EXPECT_FALSE(s.dashing);
    EXPECT_EQ(s.angle, 0.0f);
    EXPECT_EQ(s.vx, 0.0f);
    EXPECT_EQ(s.vy, 0.0f);
    EXPECT_EQ(playingCount(media.sndSpawn), 1);
}

TEST_F(Pool, SerialIsTheCountBeforeTheAppendSoItRepeatsAfterADeath) {
    step(4.01);
    step(4.01);
    ASSERT_EQ(world.spawnlings.count(), 2u);
    EXPECT_EQ(world.spawnlings[0].serial, 0);
    EXPECT_EQ(world.spawnlings[1].serial, 1);
    EXPECT_EQ(playingCount(media.sndSpawn), 2);

    world.spawnlings.removeAt(0);  // serial 0 died
    // One spawnling is left, so the new one gets serial 1, the same as the survivor's.
    step(4.01);
    ASSERT_EQ(world.spawnlings.count(), 2u);
    EXPECT_EQ(world.spawnlings[0].serial, 1);
    EXPECT_EQ(world.spawnlings[1].serial, 1);
}

TEST_F(Pool, AfterAResetThePoolKeepsItsPictureAndCarriesOn) {
    step(0.31);
    step(0.31);
    ASSERT_EQ(world.poolTexture, media.texPool3);
    world.poolAnimTimer = 0.25;
    resetRun(world);
    EXPECT_EQ(world.poolTexture, media.texPool3);
    EXPECT_EQ(world.poolFrame, 2);
    EXPECT_EQ(world.poolAnimTimer, 0.0);
    step(0.2);  // the reset restarted the timer: 0.25 + 0.2 would have stepped
    EXPECT_EQ(world.poolFrame, 2);
    step(0.2);
    EXPECT_EQ(world.poolFrame, 0);
    EXPECT_EQ(world.poolTexture, media.texPool1);
}

}  // namespace
