// The bare baseline of the idle window: an SDL window (software renderer, the game's default
// size) that draws one static frame and then presents it again at 60 frames a second, sleeping
// to each frame's deadline. scripts/idle-cpu measures it beside the idle game.
//   bench_bare_window [seconds]
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          540, 960, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 28, 36, 48, 255);
    SDL_RenderClear(renderer);
    SDL_Rect box{170, 380, 200, 200};
    SDL_SetRenderDrawColor(renderer, 240, 190, 60, 255);
    SDL_RenderFillRect(renderer, &box);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [&] { return SDL_GetPerformanceCounter() / freq; };
    const double start = now(), frame = 1.0 / 60;
    for (double next = start; now() - start < seconds;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        SDL_RenderPresent(renderer);
        next += frame;
        const double left = next - now();
        if (left > 0) SDL_Delay(static_cast<Uint32>(std::ceil(left * 1000)));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
