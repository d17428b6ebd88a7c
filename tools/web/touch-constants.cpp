// pondrith2-touch-constants: what the page's touch controls share with the game (the
// sticks' reach, the buttons in the game's order, their labels and the key each stands
// for or what it holds), written from the game's own header as the JavaScript that
// ./package web puts ahead of touch.js, so the page has one source for them and no copy
// to drift.
#include "input/touch.h"

#include <cstdio>
#include <string>

namespace {

// A key as the browser's KeyboardEvent names it (the page knows Full screen by its F11).
// The buttons stand for letters and F keys only; any other key is refused rather than
// guessed.
bool domKey(SDL_Keycode key, std::string& name) {
    if (key >= SDLK_a && key <= SDLK_z) {
        name = std::string(1, static_cast<char>(key));
        return true;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        name = "F" + std::to_string(key - SDLK_F1 + 1);
        return true;
    }
    return false;
}

// Labels go into the page between quotes and as markup: letters and spaces only.
bool plainLabel(const char* label) {
    if (!*label) return false;
    for (const char* c = label; *c; ++c) {
        const bool letter = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z');
        if (!letter && *c != ' ') return false;
    }
    return true;
}

const char* holdName(TouchHold hold) {
    switch (hold) {
        case TouchHold::dash: return "dash";
        case TouchHold::rally: return "rally";
        case TouchHold::none: break;
    }
    return nullptr;
}

}  // namespace

int main() {
    std::string out =
        "// Written by ./package web from the game's src/input/touch.h: what the touch\n"
        "// controls share with the game.\n"
        "var touchShared = {\n";
    char reach[32];
    std::snprintf(reach, sizeof reach, "%g", static_cast<double>(touchStickReach));
    out += std::string("  stickReach: ") + reach + ",\n  buttons: [\n";
    for (const TouchButton& button : touchButtons) {
        if (!plainLabel(button.label)) {
            std::fprintf(stderr, "pondrith2-touch-constants: label \"%s\" is not letters and spaces\n",
                         button.label);
            return 1;
        }
        out += std::string("    { label: '") + button.label + "', ";
        if (const char* hold = holdName(button.hold)) {
            out += std::string("hold: '") + hold + "' },\n";
            continue;
        }
        std::string name;
        if (!domKey(button.key, name)) {
            std::fprintf(stderr, "pondrith2-touch-constants: %s stands for a key the page cannot name\n",
                         button.label);
            return 1;
        }
        out += "key: '" + name + "' },\n";
    }
    out += "  ],\n};\n";
    std::fputs(out.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
