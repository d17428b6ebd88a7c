#include "player/player.h"

#include "input/input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>

namespace {

// The corner stays inside 0..950 on each axis; the 50 is the frog's fixed size.
void keepInField(float& corner) {
    if (corner < 0.0f) {
        corner = 0.0f;
    } else if (corner + 50.0f > 1000.0f) {
        corner = 950.0f;
    }
}

// A bullet starts at the player's centre and steps one pixel a step along its
// dominant axis toward the pointer: (vx, vy) is subtracted from its corner.
Entity makeBullet(const Entity& player, int px, int py) {
    Entity b;
    b.x = player.x + 25.0f;
    b.y = player.y + 25.0f;
    b.w = 10;
    b.h = 10;
    b.tag = 12;
    b.angle = player.angle;
    const std::int32_t dx = static_cast<std::int32_t>(b.x) - px;  // truncated toward zero
    const std::int32_t dy = static_cast<std::int32_t>(b.y) - py;
    const std::int32_t m = std::max(std::abs(dx), std::abs(dy));
    if (m != 0) {
        b.vx = static_cast<float>(dx) / static_cast<float>(m);
        b.vy = static_cast<float>(dy) / static_cast<float>(m);
    }
    return b;
}

// The cap is tested on the widened velocity; a capped value is the float nearest 0.4.
void capSpeed(float& velocity) {
    if (static_cast<double>(velocity) > 0.4) {
        velocity = 0.4f;
    } else if (static_cast<double>(velocity) < -0.4) {
        velocity = -0.4f;
    }
}

void changeBy(float& velocity, double amount) {
    velocity = static_cast<float>(static_cast<double>(velocity) + amount);
}

}  // namespace

void drawPlayer(SDL_Renderer* renderer, World& world, int pointerX, int pointerY,
                const MediaSet& media) {
    Entity& player = world.player;
    const SDL_Point centre = {player.w / 2, player.h / 2};

    // The player and bullet pictures are drawn facing down (+y). theta is the
    // pointer's direction from the player's centre, measured clockwise from +x on
    // screen, so turning a down-facing picture by theta - 90 degrees faces it there.
    const double theta = std::atan2(static_cast<double>(pointerY) - (player.y + centre.y),
                                    static_cast<double>(pointerX) - (player.x + centre.x));
    float angle = static_cast<float>(theta * 57.29577951471995 - 90.0);
    if (angle < 0.0f) angle += 360.0f;
    player.angle = angle;

    SDL_Texture* sprite = media.texPlayer1;
    if (player.health < 0) {  // dead at 0 too, but only drawn dead below 0
        sprite = media.texPlayer3;
    } else if (player.cooling) {
        sprite = media.texPlayer2;
    }
    const SDL_Rect rect = drawRect(player);
    SDL_RenderCopyEx(renderer, sprite, nullptr, &rect, static_cast<double>(angle), &centre,
                     SDL_FLIP_NONE);
}

bool updatePlayer(double frameSeconds, Entity& player, float& playerVelX, float& playerVelY,
                  EntityList& bullets, Entity& rallyPoint) {
    pumpInput(player);
    bool shotFired = false;

    keepInField(player.x);
    keepInField(player.y);

    if (player.health <= 0) {
        addTime(player.lifeTimer, frameSeconds);
        if (player.lifeTimer > 1.0f) {  // respawn where it fell
            player.health = 10;
            player.lifeTimer = 0;
        }
        writeVelocityLine(std::cout, playerVelX);
        return shotFired;
    }

    const int px = input.pointerX;
    const int py = input.pointerY;

    if (player.cooling) {
        // the call that ends the cooldown ignores the button
        addTime(player.coolTimer, frameSeconds);
        if (player.coolTimer > 0.2f) {
            player.coolTimer = 0;
            player.cooling = false;
        }
    } else if (input.buttons & SDL_BUTTON_LMASK) {
        player.cooling = true;
        bullets.append(makeBullet(player, px, py));
        shotFired = true;
    }

    if (keyHeld(SDL_SCANCODE_LSHIFT)) {
        rallyPoint.x = player.x;
        rallyPoint.y = player.y;
    }

    // Only the first held key of W, S, D, A accelerates.
    const double a = frameSeconds * 3.0;
    if (keyHeld(SDL_SCANCODE_W)) {
        changeBy(playerVelY, -a);
    } else if (keyHeld(SDL_SCANCODE_S)) {
        changeBy(playerVelY, a);
    } else if (keyHeld(SDL_SCANCODE_D)) {
        changeBy(playerVelX, a);
    } else if (keyHeld(SDL_SCANCODE_A)) {
        changeBy(playerVelX, -a);
    }

    capSpeed(playerVelX);
    capSpeed(playerVelY);

    player.x += playerVelX;
    player.y += playerVelY;

    // The dash goes by the player's edges, not its centre, and may leave the field
    // until the next call brings the corner back.
    if (keyHeld(SDL_SCANCODE_SPACE) && !player.dashing) {
        player.dashing = true;
        if (static_cast<float>(px) <= player.x) {
            player.x -= 100.0f;
        } else if (static_cast<float>(px) >= player.x + static_cast<float>(player.w)) {
            player.x += 100.0f;
        } else if (static_cast<float>(py) < player.y) {
            player.y -= 100.0f;
        } else {
            player.y += 100.0f;
        }
    }
    if (player.dashing) {
        addTime(player.moveTimer, frameSeconds);
        if (player.moveTimer > 0.3f) {
            player.dashing = false;
            player.moveTimer = 0;
        }
    }

    // Friction shows from the next call's move. Vertically both tests are against
    // +0.00006, so a tiny positive velocity is pushed up like a negative one;
    // horizontally exactly 0 stays 0. Neither axis ever comes to rest.
    if (static_cast<double>(playerVelY) > 0.00006) {
        changeBy(playerVelY, -0.0006);
    } else if (static_cast<double>(playerVelY) < 0.00006) {
        changeBy(playerVelY, 0.0006);
    }
    if (playerVelX > 0.0f) {
        changeBy(playerVelX, -0.0006);
    } else if (playerVelX < 0.0f) {
        changeBy(playerVelX, 0.0006);
    }

    writeVelocityLine(std::cout, playerVelX);
    return shotFired;
}

void writeVelocityLine(std::ostream& out, float velocity) {
    out << velocity << '\n' << std::flush;
}
