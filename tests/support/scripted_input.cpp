/*
 * Swaps the key array behind input.
 */
#include "support/scripted_input.h"

ScriptedInput::ScriptedInput() {
    input = {keys.data(), 0, 0, 0, false};
}

ScriptedInput::~ScriptedInput() {
    // Static, because input points here afterwards.
    static const Uint8 noKeys[SDL_NUM_SCANCODES] = {};
    input = {noKeys, 0, 0, 0, false};
}
