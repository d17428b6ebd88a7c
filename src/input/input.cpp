#include "input/input.h"

#include "input/controllers.h"

#include <cmath>

namespace {
const Uint8 noKeysHeld[SDL_NUM_SCANCODES] = {};

// The renderer's own arithmetic for the bar: the scale in float, the field's span
// along the longer side rounded down (now and then a pixel short of the shorter side).
int spanAlongLongerSide(int shorterSide) {
    const float scale = static_cast<float>(shorterSide) / fieldSize;
    return static_cast<int>(std::floor(fieldSize * scale));
}

int floorDivide(long long numerator, long long denominator) {
    long long q = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --q;
    return static_cast<int>(q);
}
}  // namespace

namespace {
KeyMap makeDesignKeyMap() {
    KeyMap map;
    for (int key = 0; key < SDL_NUM_SCANCODES; ++key) map.readInstead[key] = static_cast<SDL_Scancode>(key);
    return map;
}
}  // namespace

const KeyMap& designKeyMap() {
    static const KeyMap map = makeDesignKeyMap();
    return map;
}

Input input = {noKeysHeld, 0, 0, 0, false};

std::uint32_t buttonsForPasses(std::uint32_t mouseButtons, const Uint8* keyState, const KeyMap& map) {
    if (map.fireButton == SDL_BUTTON_LEFT) return mouseButtons;
    const bool fire = map.fireButton != 0 ? (mouseButtons & SDL_BUTTON(map.fireButton)) != 0
                                          : map.fireKey != SDL_SCANCODE_UNKNOWN && keyState[map.fireKey] != 0;
    return (mouseButtons & ~std::uint32_t{SDL_BUTTON_LMASK}) | (fire ? SDL_BUTTON_LMASK : 0u);
}

SDL_Keycode pressedKey(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        return pressedKeyOf(static_cast<SDL_GameControllerButton>(event.cbutton.button), input.padMap);
    }
    // A touch button's tap is its action's own key: the player's keys have no say.
    if (event.type == touchPressEvent) return static_cast<SDL_Keycode>(event.user.code);
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return SDLK_UNKNOWN;
    const KeyMap& map = input.keyMap;
    const SDL_Keycode typed = event.key.keysym.sym;
    const SDL_Scancode place = event.key.keysym.scancode;
    const KeyMap& design = designKeyMap();
    // The game's own P and M go by the letter, as they always have; a key the player
    // chose goes by its place, as every binding does.
    const auto matches = [&](SDL_Scancode bound, SDL_Scancode designKey, SDL_Keycode designLetter) {
        return bound == designKey ? typed == designLetter : place == bound;
    };
    if (typed == SDLK_PAUSE || matches(map.pauseKey, design.pauseKey, SDLK_p)) return SDLK_p;
    if (matches(map.muteKey, design.muteKey, SDLK_m)) return SDLK_m;
    if (place == map.fullScreenKey) return SDLK_F11;
    if (typed == SDLK_ESCAPE) return SDLK_ESCAPE;
    return SDLK_UNKNOWN;
}

void bindInputToSdl() {
    input.keyState = SDL_GetKeyboardState(nullptr);
    input.boundToSdl = true;
}

FieldView fieldViewIn(int windowWidth, int windowHeight) {
    if (windowWidth > windowHeight) {
        return {(windowWidth - spanAlongLongerSide(windowHeight)) / 2, 0, windowHeight};
    }
    if (windowHeight > windowWidth) {
        return {0, (windowHeight - spanAlongLongerSide(windowWidth)) / 2, windowWidth};
    }
    return {0, 0, windowWidth};
}

FieldPoint windowToField(const FieldView& view, int windowX, int windowY) {
    // The field point under the window pixel's centre, in whole numbers; rounded down
    // rather than toward zero, so the window pixel just left of the field is field
    // pixel -1, not 0.
    const auto underCentre = [&](int pixel, int origin) {
        return floorDivide((2LL * (pixel - origin) + 1) * fieldSize, 2LL * view.side);
    };
    return {underCentre(windowX, view.x), underCentre(windowY, view.y)};
}

void pumpInput(const Entity& player) {
    if (!input.boundToSdl) return;
    SDL_PumpEvents();
    int mouseX = 0;
    int mouseY = 0;
    input.buttons = buttonsForPasses(SDL_GetMouseState(&mouseX, &mouseY), input.keyState, input.keyMap);
    if (input.scaledWindow != nullptr) {
        int width = 0, height = 0;
        SDL_GetWindowSize(input.scaledWindow, &width, &height);
        const FieldPoint p = windowToField(fieldViewIn(width, height), mouseX, mouseY);
        mouseX = p.x;
        mouseY = p.y;
    }

    // The on-screen controls play as one more pad.
    PadInput pads = readControllers();
    addPad(pads, readTouchControls(input.touch));
    input.padKeys = pads.keys;
    if (pads.fire) input.buttons |= SDL_BUTTON_LMASK;
    const SDL_Point pointer =
        choosePointer(input.pointerOwner, pads, mouseX, mouseY, input.pointerX, input.pointerY,
                      player.x + static_cast<float>(player.w / 2),
                      player.y + static_cast<float>(player.h / 2));
    input.pointerX = pointer.x;
    input.pointerY = pointer.y;
}
