// The frame: events, clock, every pass in paint order, the game-over test.
#pragma once

#include "media/media.h"
#include "shell/pause.h"
#include "shell/screen.h"
#include "world/world.h"

#include <SDL.h>

#include <cstdint>

// Empty the event queue, handling each event as handleEvent does.
void drainEvents(bool& quitRequested, Screen& screen, PauseState& pause);

// One event. A quit event (the window closed, Ctrl+C) asks the loop to end after this
// frame; pressing F11 toggles full screen; a game controller plugged in is opened and
// one pulled out closed; P, Pause, M, a pad's Start and north button, and the window
// losing the focus or needing a redraw go to the pause rules (pause.h), and muting
// takes effect at once. Every other event is dropped, since keys, mouse and
// controllers are read from SDL's state, not from events.
void handleEvent(const SDL_Event& event, bool& quitRequested, Screen& screen, PauseState& pause);

// The seconds from lastCounter to now, as the frame's clock measures them: the tick
// difference is scaled by 1000 in unsigned 64-bit before it turns into a double,
// divided by the frequency, then multiplied by 0.001.
double secondsBetween(std::uint64_t lastCounter, std::uint64_t now, std::uint64_t frequency);

// The frame's elapsed seconds since lastCounter (secondsBetween), which then becomes now.
double clockStep(std::uint64_t& lastCounter, std::uint64_t now, std::uint64_t frequency);

// The ceiling: no frame of play starts less than this after the one before, as the
// frame's clock measures it. The frog gains 3 x frameSeconds of speed a frame and loses
// 0.0006 to friction, so the faster the frames, the weaker its push: at 1,000 a second
// the push is five times the friction and the frog's top speed (400 px/s) lies between
// a fly's (200 px/s on each axis) and a bullet's (333 px/s); past 5,000 it could not
// move at all. Every machine at least this fast plays the same game.
inline constexpr double shortestFrameSeconds = 0.001;

// Everything a frame does between its clock and its present, in this order (which
// is also the paint order): waves, backdrop, player sprite, player control and the
// shot sound, HUD, pool, bullets, flies, spawnlings, death marks, and the reset of
// a run whose pool has fallen. Gives back the score of the run lost in this frame, or
// noRunLost.
inline constexpr int noRunLost = -1;
int playFrame(SDL_Renderer* renderer, World& world, const MediaSet& media, double frameSeconds);
