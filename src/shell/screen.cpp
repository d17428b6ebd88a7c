#include "shell/screen.h"

#include "input/input.h"

#include <algorithm>
#include <cstring>

namespace {

// The logical size is set and cleared only when it changes, so a window that always
// fits never has it touched at all.
void showFieldScaled(Screen& screen, bool scaled) {
    int logicalWidth = 0, logicalHeight = 0;
    SDL_RenderGetLogicalSize(screen.renderer, &logicalWidth, &logicalHeight);
    if (scaled && logicalWidth == 0) {
        SDL_RenderSetLogicalSize(screen.renderer, fieldSize, fieldSize);
    } else if (!scaled && logicalWidth != 0) {
        SDL_RenderSetLogicalSize(screen.renderer, 0, 0);
    }
    // Written on every call, even when the logical size already fits, so pointer mapping can't lag
    // behind the drawing.
    input.scaledWindow = scaled ? screen.window : nullptr;
}

}  // namespace

bool driverShowsWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "dummy") != 0 &&
           std::strcmp(driver, "offscreen") != 0;
}

// With 1366 by 728 usable at 0,0 and a frame of 30 on top and 1 elsewhere, the room is 1364 by
// 697. A larger field gets side 697, x = 1 + 667 / 2 = 334 and y = 30.
WindowPlacement placeWindow(const SDL_Rect& usable, const WindowFrame& frame) {
    const int roomX = usable.w - frame.left - frame.right;
    const int roomY = usable.h - frame.top - frame.bottom;
    const int side = std::min({fieldSize, roomX, roomY});
    return {usable.x + frame.left + (roomX - side) / 2, usable.y + frame.top + (roomY - side) / 2,
            side};
}

Screen measureScreen(bool pageScalesWindow) {
    Screen screen;
    screen.pageScales = pageScalesWindow;
    // A page that scales the window leaves it nothing to fit: the window is the whole
    // field, and a phone's frame costs what a desktop's does.
    screen.onDisplay = !pageScalesWindow && driverShowsWindows() &&
                       SDL_GetDisplayUsableBounds(0, &screen.usable) == 0;
    screen.frameAllowedFor = !screen.onDisplay;
    return screen;
}

int openingSide(const Screen& screen) {
    if (!screen.onDisplay) return fieldSize;
    return placeWindow(screen.usable, {0, 0, 0, 0}).side;
}

void attachWindow(Screen& screen, SDL_Window* window, SDL_Renderer* renderer) {
    screen.window = window;
    screen.renderer = renderer;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    screen.scaledWindowed = width < fieldSize || height < fieldSize;
    showFieldScaled(screen, screen.scaledWindowed);
}

void attachRenderer(Screen& screen, SDL_Renderer* renderer) {
    screen.renderer = renderer;
    showFieldScaled(screen, screen.scaledWindowed || screen.fullScreen);
}

void allowForFrame(Screen& screen) {
    // Full screen returns without setting the flag, so the check still happens back in the window.
    if (screen.frameAllowedFor || screen.fullScreen) return;
    WindowFrame frame = {0, 0, 0, 0};
    if (SDL_GetWindowBordersSize(screen.window, &frame.top, &frame.left, &frame.bottom,
                                 &frame.right) != 0) {
        screen.frameAllowedFor = true;  // this system never tells; the window stays as opened
        return;
    }
    // The window manager reports the frame a little after the window is shown; without
    // one there is no frame, and the window as opened already fits.
    if (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0) return;
    screen.frameAllowedFor = true;

    const WindowPlacement place = placeWindow(screen.usable, frame);
    int width = 0, height = 0;
    SDL_GetWindowSize(screen.window, &width, &height);
    if (place.side == width && place.side == height) return;
    SDL_SetWindowSize(screen.window, place.side, place.side);
    SDL_SetWindowPosition(screen.window, place.x, place.y);
    screen.scaledWindowed = place.side < fieldSize;
    showFieldScaled(screen, screen.scaledWindowed);
}

void toggleFullScreen(Screen& screen) {
    if (screen.pageScales) return;
    if (!screen.fullScreen) {
        showFieldScaled(screen, true);
        if (SDL_SetWindowFullscreen(screen.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            showFieldScaled(screen, screen.scaledWindowed);
            return;
        }
        screen.fullScreen = true;
    } else {
        SDL_SetWindowFullscreen(screen.window, 0);
        screen.fullScreen = false;
        showFieldScaled(screen, screen.scaledWindowed);
    }
}
