// For the browser tests: what the game plays at, read from the page (the functions of
// state_report.cpp), since a headless browser's sound cannot be listened to. Read only.
#pragma once

#include "shell/loop.h"

// The game the page's readings are of; the front end names it once, before any turn.
void reportStateOf(const Game& game);
