// The floor of a window's start-up: a program that opens the window the game opens (same title, size,
// flags, renderer) and presents one cleared frame, then ends. It writes the frame's line as `lexiboo
// --frame-log FILE` does, so the start-up benchmark reads both alike.
//
//   first_frame_floor FILE

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

long long microseconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: first_frame_floor FILE\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "first_frame_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Lexiboo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 576, 768,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "first_frame_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const auto presented = std::chrono::steady_clock::now();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "first_frame_floor: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "%lld %lld %lld 1 -\n", microseconds(started), microseconds(presented),
                 static_cast<long long>(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000);
    std::fclose(out);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
