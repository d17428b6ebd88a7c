// The game window on the screen: the whole field pixel for pixel where the screen
// holds it, the largest square that fits where it does not, and desktop full screen
// on F11. Wherever the window shows the field scaled, the renderer draws a fieldSize
// square logical size and the input seam maps the pointer into it. Where the page
// around the window scales it (the browser's), the window is the whole field always.
#pragma once

#include <SDL.h>

// The window manager's decoration around the window, in screen pixels.
struct WindowFrame {
    int top;
    int left;
    int bottom;
    int right;
};

// The window's inside on the screen: its top-left corner and its side.
struct WindowPlacement {
    int x;
    int y;
    int side;
};

// The whole field where the usable area holds it with its frame; otherwise the
// largest square that does, centred in the usable area with its frame.
WindowPlacement placeWindow(const SDL_Rect& usable, const WindowFrame& frame);

struct Screen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool onDisplay = false;        // a real screen to fit (not the dummy or offscreen driver)
    SDL_Rect usable = {};          // the display's usable area, read once at start-up
    bool frameAllowedFor = false;  // the window's size already counts the frame around it
    bool scaledWindowed = false;   // the field is scaled when the window is not full screen
    bool fullScreen = false;
    bool pageScales = false;       // the page scales the window and owns full screen
};

// Whether SDL's video driver puts windows on a screen (not the dummy or offscreen one).
bool driverShowsWindows();

// The display the window opens on, before there is a window: its usable area, or
// nothing to fit when the driver shows no screen or will not say, or when the page
// around the window scales it to the screen (pageScalesWindow).
Screen measureScreen(bool pageScalesWindow);

// The side of the window to open: the whole field unless the usable area is smaller
// even before the window manager's frame is known.
int openingSide(const Screen& screen);

// Take the opened window and its renderer; a window smaller than the field shows it
// scaled from the first frame on.
void attachWindow(Screen& screen, SDL_Window* window, SDL_Renderer* renderer);

// A new renderer for the same window (the last one is gone): it shows the field
// scaled where the last one did.
void attachRenderer(Screen& screen, SDL_Renderer* renderer);

// Once the window manager has framed the window, shrink and re-centre it if the frame
// no longer leaves room for it. Called every frame; does nothing after that once, and
// nothing at all where the window still fits.
void allowForFrame(Screen& screen);

// F11: desktop full screen with the field scaled to the screen's height between black
// bars, and back to the window exactly as it was. Nothing where the page scales the
// window: full screen is the page's there, and SDL's would size the window to the screen.
void toggleFullScreen(Screen& screen);
