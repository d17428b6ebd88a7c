/*
 * Turns SDL events into changes to the quit flag, screen and pause state, measures time between
 * counter readings, and plays one frame. Drawing and updating are interleaved on the same World,
 * so the order of calls in playFrame decides both what is painted on top and which state each pass
 * sees.
 */
#include "shell/frame.h"

#include "bullets/bullets.h"
#include "flies/flies.h"
#include "hud/hud.h"
#include "player/player.h"
#include "pool/pool.h"
#include "input/controllers.h"
#include "input/input.h"

void drainEvents(bool& quitRequested, Screen& screen, PauseState& pause) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, quitRequested, screen, pause);
}

void handleEvent(const SDL_Event& event, bool& quitRequested, Screen& screen, PauseState& pause) {
    if (event.type == SDL_QUIT) quitRequested = true;
    handleControllerEvent(event);
    // A key held down repeats its press; only the press itself toggles.
    if (pressedKey(event) == SDLK_F11) {
        toggleFullScreen(screen);
        // A paused turn paints only when a redraw is pending, so the toggle must ask for one.
        obey(pause, PauseCommand::redraw);
    }
    const PauseCommand command = pauseCommandOf(event, pause.escapePauses);
    obey(pause, command);
    // Comes after obey, so that pause.muted already reflects this command.
    if (command == PauseCommand::mute) hearMuted(pause.muted);
}

double secondsBetween(std::uint64_t lastCounter, std::uint64_t now, std::uint64_t frequency) {
    const std::uint64_t ticks = now - lastCounter;   // wraps like the counter does
    // At 1,000,000,000 ticks a second, 16,000,000 ticks become 16,000,000,000, then 16.0, then
    // 0.016 seconds.
    const std::uint64_t scaled = ticks * 1000u;      // formed before any conversion
    return static_cast<double>(scaled) / static_cast<double>(frequency) * 0.001;
}

double clockStep(std::uint64_t& lastCounter, std::uint64_t now, std::uint64_t frequency) {
    const double seconds = secondsBetween(lastCounter, now, frequency);
    // playTurn returns before this call when too little time has passed, so short waits add up
    // instead of being lost.
    lastCounter = now;
    return seconds;
}

int playFrame(SDL_Renderer* renderer, World& world, const MediaSet& media, double frameSeconds) {
    releaseWave(world, frameSeconds);
    const Pointer pointer = drawBackdrop(renderer, world, media);
    drawPlayer(renderer, world, pointer.x, pointer.y, media);
    if (updatePlayer(frameSeconds, world.player, world.playerVelX, world.playerVelY, world.bullets,
                     world.rallyPoint)) {
        playSound(media.sndShoot);
    }
    drawHud(renderer, world, media);
    updatePool(world, media, renderer, frameSeconds);
    updateBullets(world, renderer, media, frameSeconds);
    updateFlies(world, renderer, media, frameSeconds);
    updateSpawnlings(world, media, renderer, frameSeconds);
    updateDeathMarks(world.deathMarks, renderer, media.texDeath, frameSeconds);

    // Only here does a run end: the pool is judged after every pass of the frame.
    if (world.poolHealth <= 0) {
        // Taken before resetRun starts the world over; a lost run scoring 0 still differs from
        // noRunLost, which is -1.
        const int lostScore = world.score;
        resetRun(world);
        playSound(media.sndDeath);
        return lostScore;
    }
    return noRunLost;
}
