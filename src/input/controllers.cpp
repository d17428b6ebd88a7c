/*
 * Keeps SDL's controllers open and turns what they hold into one PadInput. Plug and unplug events
 * open and close the handles, and polling then reads them. No handle is stored here: SDL's lookup
 * by instance id is the record both sides share, so a controller counts once handleControllerEvent
 * has opened it. Held controls come from polling, while once-per-press keys come from button
 * events, both through input.padMap.
 */
#include "input/controllers.h"

#include "input/input.h"

namespace {

// Takes an open controller; the values are those of SDL's last update, so events are pumped before
// this is called.
PadState readPad(SDL_GameController* c) {
    PadState pad;
    pad.leftX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    pad.leftY = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    pad.rightX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
    pad.rightY = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY);
    pad.leftTrigger = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    pad.rightTrigger = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    const auto down = [c](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(c, b) != 0;
    };
    pad.dpadUp = down(SDL_CONTROLLER_BUTTON_DPAD_UP);
    pad.dpadDown = down(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pad.dpadLeft = down(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pad.dpadRight = down(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad.south = down(SDL_CONTROLLER_BUTTON_A);
    pad.back = down(SDL_CONTROLLER_BUTTON_BACK);
    pad.leftShoulder = down(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    pad.rightShoulder = down(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    pad.east = down(SDL_CONTROLLER_BUTTON_B);
    pad.west = down(SDL_CONTROLLER_BUTTON_X);
    pad.north = down(SDL_CONTROLLER_BUTTON_Y);
    pad.start = down(SDL_CONTROLLER_BUTTON_START);
    pad.guide = down(SDL_CONTROLLER_BUTTON_GUIDE);
    pad.leftStickPress = down(SDL_CONTROLLER_BUTTON_LEFTSTICK);
    pad.rightStickPress = down(SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    return pad;
}

}  // namespace

void startControllers() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

void handleControllerEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // "which" is a device index here. Opening a controller that is already open
        // would take a second hold on it that its removal never gives back.
        const int index = event.cdevice.which;
        // The returned handle is dropped on purpose, since readControllers finds it again by
        // instance id.
        if (SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)) == nullptr) {
            SDL_GameControllerOpen(index);
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // ...and an instance id here.
        SDL_GameController* c = SDL_GameControllerFromInstanceID(event.cdevice.which);
        // Null means SDL has no open controller under that id, so there is nothing to close.
        if (c != nullptr) SDL_GameControllerClose(c);
    }
}

PadInput readControllers() {
    PadInput all;
    const int devices = SDL_NumJoysticks();
    for (int index = 0; index < devices; ++index) {
        SDL_GameController* c =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        // A joystick that was not opened as a controller gives null and is skipped. Device order
        // matters: addPad lets the first aiming pad keep the aim.
        if (c != nullptr) addPad(all, mapPad(readPad(c), input.padMap));
    }
    return all;
}

// Triggers are axes in SDL and send no button event, so they cannot press a key here.
SDL_Keycode padKeyPress(const SDL_Event& event) {
    if (event.type != SDL_CONTROLLERBUTTONDOWN) return SDLK_UNKNOWN;
    return pressedKeyOf(static_cast<SDL_GameControllerButton>(event.cbutton.button), input.padMap);
}
