// The standard descriptors the game was started with.
#pragma once

// Open any of descriptors 0, 1 and 2 that the game was started without on
// /dev/null. Called before SDL starts: otherwise the first file SDL opens - the X
// server's socket, say - takes the free number, and the game's velocity lines and
// the libraries' complaints are written into it.
void fillClosedStandardStreams();
