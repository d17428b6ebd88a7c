// Every picture and sound of the game, one function each.
#pragma once

#include "canvas.hpp"
#include "synth.hpp"

namespace assetgen {

// The frog hero, facing down (+y): 1 normal, 2 recoiling after a shot, 3 dead.
Canvas playerPicture(int frame);
// The same frog drawn onto any canvas through its view, on a 50 x 50 grid (the
// desktop icons draw it large). Frame 3 greys the whole canvas.
void paintPlayer(Canvas& c, int frame);
Canvas bulletPicture();
Canvas flyPicture();
Canvas deathPicture();
// Spawn pool, frames 1..3 are phases 0, 1/3 and 2/3 of one loop.
Canvas poolPicture(int frame);
// Spawnling, frame 1 tail to the left, frame 2 tail to the right.
Canvas spawnPicture(int frame);
Canvas backPicture();

Wave shootSound();
Wave killSound();
Wave spawnSound();
Wave damageSound();
Wave deathSound();
Wave frogAmbience();

}  // namespace assetgen
