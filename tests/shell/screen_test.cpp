// The window on the screen: its size on every display, and F11 in and out of full
// screen through the event drain.
#include "shell/screen.h"

#include "shell/frame.h"
#include "support/events.h"
#include "support/harness.h"
#include "input/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(PlaceWindow, WholeFieldWhereItFitsElseTheLargestSquareThatDoes) {
    const WindowFrame openbox = {20, 1, 1, 1};  // what openbox puts around the window
    const WindowFrame none = {0, 0, 0, 0};
    struct Case {
        const char* what;
        SDL_Rect usable;
        WindowFrame frame;
        WindowPlacement want;
    };
    const Case cases[] = {
        {"1920x1080", {0, 0, 1920, 1080}, openbox, {460, 49, 1000}},
        {"1600x1200", {0, 0, 1600, 1200}, openbox, {300, 109, 1000}},
        {"1366x768", {0, 0, 1366, 768}, openbox, {309, 20, 747}},
        {"1280x800", {0, 0, 1280, 800}, openbox, {250, 20, 779}},
        {"800x600", {0, 0, 800, 600}, openbox, {110, 20, 579}},
        {"just tall enough", {0, 0, 1600, 1021}, openbox, {300, 20, 1000}},
        {"one pixel too short", {0, 0, 1600, 1020}, openbox, {300, 20, 999}},
        {"one pixel too narrow", {0, 0, 1001, 1200}, openbox, {1, 110, 999}},
        {"a panel above: the usable area starts lower", {0, 32, 1366, 736}, openbox,
         {325, 52, 715}},
        {"a second display to the right", {1920, 0, 1366, 768}, openbox, {2229, 20, 747}},
        {"no frame (no window manager)", {0, 0, 1024, 768}, none, {128, 0, 768}},
        {"a portrait display", {0, 0, 768, 1366}, openbox, {1, 309, 766}},
    };
    for (const Case& c : cases) {
        const WindowPlacement p = placeWindow(c.usable, c.frame);
        EXPECT_EQ(p.side, c.want.side) << c.what;
        EXPECT_EQ(p.x, c.want.x) << c.what;
        EXPECT_EQ(p.y, c.want.y) << c.what;
        // The window with its frame lies inside the usable area.
        EXPECT_GE(p.x - c.frame.left, c.usable.x) << c.what;
        EXPECT_GE(p.y - c.frame.top, c.usable.y) << c.what;
        EXPECT_LE(p.x + p.side + c.frame.right, c.usable.x + c.usable.w) << c.what;
        EXPECT_LE(p.y + p.side + c.frame.bottom, c.usable.y + c.usable.h) << c.what;
    }
}

TEST(MeasureScreen, WithoutAScreenTheWindowOpensWhole) {
    // The dummy driver's display is 1024 x 768, but nothing is shown on it: there is
    // nothing to fit, and the headless game draws exactly what a full-size window shows.
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
    const Screen screen = measureScreen(false);
    EXPECT_FALSE(screen.onDisplay);
    EXPECT_EQ(openingSide(screen), fieldSize);
}

TEST(MeasureScreen, APageThatScalesTheWindowLeavesItTheWholeField) {
    // The browser's page sizes the canvas to the screen itself: the game fits nothing,
    // and a phone's window is as large, and its frame as dear, as a desktop's.
    const Screen screen = measureScreen(true);
    EXPECT_TRUE(screen.pageScales);
    EXPECT_FALSE(screen.onDisplay);
    EXPECT_TRUE(screen.frameAllowedFor) << "never shrunk once framed";
    EXPECT_EQ(openingSide(screen), fieldSize);
}

// A window of the dummy driver (its desktop is 1024 x 768) with a software renderer,
// attached as the game attaches its own.
struct GameWindow : testing::Test {
    ScriptedInput script;  // the seam goes back to scripted afterwards
    Screen screen;

    void open(int side) {
        screen.window = SDL_CreateWindow("Pondrith 2", SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, side, side, SDL_WINDOW_SHOWN);
        ASSERT_NE(screen.window, nullptr) << SDL_GetError();
        SDL_Renderer* renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        attachWindow(screen, screen.window, renderer);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~GameWindow() override {
        if (screen.renderer) SDL_DestroyRenderer(screen.renderer);
        if (screen.window) SDL_DestroyWindow(screen.window);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    bool drain(std::vector<SDL_Event> events) {
        for (SDL_Event& e : events) SDL_PushEvent(&e);
        bool quit = false;
        PauseState pause;
        drainEvents(quit, screen, pause);
        return quit;
    }
    void pressF11() { drain({keyEvent(SDL_KEYDOWN, SDLK_F11), keyEvent(SDL_KEYUP, SDLK_F11)}); }

    std::pair<int, int> logicalSize() const {
        int w = 0, h = 0;
        SDL_RenderGetLogicalSize(screen.renderer, &w, &h);
        return {w, h};
    }
    std::pair<int, int> windowSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(screen.window, &w, &h);
        return {w, h};
    }
    bool fullScreenFlag() const {
        return (SDL_GetWindowFlags(screen.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
               SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    // A frame of recognisable drawing in field pixels, read back from the window.
    std::vector<std::uint32_t> drawnFrame() {
        SDL_Renderer* r = screen.renderer;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        const SDL_Rect rects[] = {{0, 0, 1000, 1000}, {130, 10, 10, 50}, {400, 10, 100, 50},
                                  {990, 990, 10, 10}, {425, 425, 1, 1}};
        Uint8 shade = 40;
        for (const SDL_Rect& rect : rects) {
            SDL_SetRenderDrawColor(r, shade, static_cast<Uint8>(255 - shade), 90, 100);
            SDL_RenderFillRect(r, &rect);
            shade = static_cast<Uint8>(shade + 50);
        }
        return windowPixels(screen.window, r);
    }
};

TEST_F(GameWindow, AWindowThatFitsIsLeftUnscaled) {
    open(1000);
    EXPECT_FALSE(screen.scaledWindowed);
    EXPECT_EQ(logicalSize(), std::pair(0, 0));
    float sx = 0, sy = 0;
    SDL_RenderGetScale(screen.renderer, &sx, &sy);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
    EXPECT_EQ(input.scaledWindow, nullptr) << "the pointer is read as SDL reports it";
}

TEST_F(GameWindow, ASmallerWindowShowsTheWholeFieldScaled) {
    open(742);
    EXPECT_TRUE(screen.scaledWindowed);
    EXPECT_EQ(logicalSize(), std::pair(fieldSize, fieldSize));
    EXPECT_EQ(input.scaledWindow, screen.window) << "the pointer is mapped into the field";
    // The whole pond is in the window: the field's background covers every pixel, and
    // the square at its far corner (990..999) shows in the window's corner.
    const std::vector<std::uint32_t> frame = drawnFrame();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), 0u), 0) << "pixels left black";
    EXPECT_NE(frame[738 * 742 + 738], frame[700 * 742 + 700]);
}

TEST_F(GameWindow, F11GoesFullScreenScaledAndBackToTheWindowExactlyAsItWas) {
    SKIP_UNDER_NODE("SDL's dummy driver in the browser build never resizes a window for full screen");
#ifdef _WIN32
    // SDL built for Windows leaves the resize to full screen to the window messages
    // of its Windows video driver; the dummy driver sends none, so its window stays
    // 1000 x 1000 there. The Linux build runs this test.
    GTEST_SKIP() << "SDL's dummy driver on Windows never resizes a window for full screen";
#endif
    open(1000);
    const std::vector<std::uint32_t> before = drawnFrame();

    pressF11();
    EXPECT_TRUE(screen.fullScreen);
    EXPECT_TRUE(fullScreenFlag());
    EXPECT_EQ(windowSize(), std::pair(1024, 768)) << "the dummy driver's desktop";
    EXPECT_EQ(logicalSize(), std::pair(fieldSize, fieldSize));
    EXPECT_EQ(input.scaledWindow, screen.window);
    // Scaled to the screen's height, 768 pixels wide, between black bars of 128 left and
    // right (give or take the renderer's rounding of a pixel).
    const std::vector<std::uint32_t> full = drawnFrame();
    for (int y : {0, 384, 767}) {
        const auto row = full.begin() + y * 1024;
        const auto first = std::find_if(row, row + 1024, [](std::uint32_t p) { return p != 0; });
        const auto last = std::find_if(first, row + 1024, [](std::uint32_t p) { return p == 0; });
        EXPECT_NEAR(first - row, 128, 1) << "row " << y << ": the left bar";
        EXPECT_NEAR(last - first, 768, 1) << "row " << y << ": the field";
        EXPECT_TRUE(std::all_of(last, row + 1024, [](std::uint32_t p) { return p == 0; }))
            << "row " << y << ": the right bar";
    }

    pressF11();
    EXPECT_FALSE(screen.fullScreen);
    EXPECT_FALSE(fullScreenFlag());
    // A real window system puts the window back to its size; the dummy one leaves that
    // to whoever asks, so the test does.
    SDL_SetWindowSize(screen.window, 1000, 1000);
    EXPECT_EQ(logicalSize(), std::pair(0, 0));
    EXPECT_EQ(input.scaledWindow, nullptr);
    float sx = 0, sy = 0;
    SDL_RenderGetScale(screen.renderer, &sx, &sy);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
    const std::vector<std::uint32_t> after = drawnFrame();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before) << "the window draws the same pixels as before full screen";
}

TEST_F(GameWindow, AScaledWindowStaysScaledAfterFullScreen) {
    SKIP_UNDER_NODE("SDL's dummy driver in the browser build never resizes a window for full screen");
    open(742);
    pressF11();
    EXPECT_TRUE(fullScreenFlag());
    EXPECT_EQ(logicalSize(), std::pair(fieldSize, fieldSize));
    pressF11();
    EXPECT_FALSE(fullScreenFlag());
    EXPECT_EQ(logicalSize(), std::pair(fieldSize, fieldSize));
    EXPECT_EQ(input.scaledWindow, screen.window);
}

TEST_F(GameWindow, WhereThePageScalesTheWindowF11LeavesItWhole) {
    // Full screen is the page's there; SDL's own would size the window (the canvas's
    // pixels) to the screen, and a small screen would make the frame cheap again.
    screen.pageScales = true;
    open(1000);
    pressF11();
    EXPECT_FALSE(screen.fullScreen);
    EXPECT_FALSE(fullScreenFlag());
    EXPECT_EQ(windowSize(), std::pair(fieldSize, fieldSize));
    EXPECT_EQ(logicalSize(), std::pair(0, 0));
    EXPECT_EQ(input.scaledWindow, nullptr);
    pressF11();
    EXPECT_FALSE(fullScreenFlag());
    EXPECT_EQ(windowSize(), std::pair(fieldSize, fieldSize));
}

TEST_F(GameWindow, OnlyAFreshF11PressTogglesAndOnlyQuitEndsTheLoop) {
    SKIP_UNDER_NODE("SDL's dummy driver in the browser build never resizes a window for full screen");
    open(1000);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        bool toggles;
        bool quits;
    };
    const Case cases[] = {
        {"F11 pressed", {keyEvent(SDL_KEYDOWN, SDLK_F11)}, true, false},
        {"F11 held: the key repeats", {keyEvent(SDL_KEYDOWN, SDLK_F11, 1)}, false, false},
        {"F11 let go", {keyEvent(SDL_KEYUP, SDLK_F11)}, false, false},
        {"F10 pressed", {keyEvent(SDL_KEYDOWN, SDLK_F10)}, false, false},
        {"F pressed", {keyEvent(SDL_KEYDOWN, SDLK_f)}, false, false},
        {"Escape pressed", {keyEvent(SDL_KEYDOWN, SDLK_ESCAPE)}, false, false},
        {"a click", {click}, false, false},
        {"quit", {quit}, false, true},
        {"quit and F11 in one frame", {quit, keyEvent(SDL_KEYDOWN, SDLK_F11)}, true, true},
        {"F11 pressed twice in one frame",
         {keyEvent(SDL_KEYDOWN, SDLK_F11), keyEvent(SDL_KEYUP, SDLK_F11),
          keyEvent(SDL_KEYDOWN, SDLK_F11)},
         false, false},
    };
    for (const Case& c : cases) {
        const bool wasFull = screen.fullScreen;
        EXPECT_EQ(drain(c.events), c.quits) << c.what;
        EXPECT_EQ(screen.fullScreen != wasFull, c.toggles) << c.what;
        EXPECT_EQ(fullScreenFlag(), screen.fullScreen) << c.what;
    }
}

}  // namespace
