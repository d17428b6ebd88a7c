// The least a frame of the game's window can cost: the same window and renderer as
// the game (1000 x 1000, centred, shown; first driver that fits, no flags, so no
// vsync), and a frame that only drains events, clears, copies back.png over the
// window and presents. Runs until a quit event (SIGINT / SIGTERM); then writes the
// frames it drew, the seconds from its first frame to its last, and the renderer.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Window* window = SDL_CreateWindow("Pondrith 2", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 1000, 1000, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "floor_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = IMG_Load("back.png");  // from the working directory, like the game
    SDL_Texture* back = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);

    const SDL_Rect whole = {0, 0, 1000, 1000};
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 first = 0;
    Uint64 last = 0;
    long frames = 0;
    bool quit = false;
    while (!quit) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) quit = true;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, back, nullptr, &whole);
        SDL_RenderPresent(renderer);
        last = SDL_GetPerformanceCounter();
        if (frames == 0) first = last;
        ++frames;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::printf("frames %ld seconds %.6f renderer %s back %s\n", frames - 1,
                static_cast<double>(last - first) / static_cast<double>(frequency), info.name,
                back ? "png" : "missing");
    return 0;
}
