// The floor of a window's start-up: a plain SDL program that opens the window the game opens (same title,
// size, flags, renderer) and presents one frame of the splash's picture, as the game's first frame shows it
// (the bars' colour, the frame white, the splash image centred at the frame's scale), then ends. With no
// IMAGE it presents a cleared frame. It writes the frame's line as `lexiboo --frame-log FILE` does, so the
// start-up benchmark reads both alike.
//
//   first_frame_floor FILE [IMAGE]

#include "sdl2/window_layout.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

constexpr engine::Size kDesign(768, 1024);

long long microseconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

int fail(const char* what) {
    std::fprintf(stderr, "first_frame_floor: %s: %s\n", what, SDL_GetError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: first_frame_floor FILE [IMAGE]\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail("no video");
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        SDL_GetDisplayBounds(0, &usable);
    const engine::Size size = engine::sdl2::firstWindowSize(
        engine::Size(static_cast<float>(usable.w), static_cast<float>(usable.h)), kDesign);
    SDL_Window* window = SDL_CreateWindow("Lexiboo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(size.width), static_cast<int>(size.height),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
        return fail("no window");
    SDL_SetRenderDrawColor(renderer, 52, 28, 96, 255);
    SDL_RenderClear(renderer);
    if (argc == 3) {
        SDL_Surface* image = IMG_Load(argv[2]);
        SDL_Texture* texture = image ? SDL_CreateTextureFromSurface(renderer, image) : nullptr;
        if (!texture)
            return fail("no image");
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        int wide = 0, high = 0;
        SDL_GetRendererOutputSize(renderer, &wide, &high);
        const engine::sdl2::PixelArea frame = engine::sdl2::letterbox(
            engine::Size(static_cast<float>(wide), static_cast<float>(high)), kDesign);
        const SDL_Rect area{frame.x, frame.y, frame.width, frame.height};
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderFillRect(renderer, &area);
        const float scale = static_cast<float>(frame.height) / kDesign.height;
        const float w = static_cast<float>(image->w) * scale, h = static_cast<float>(image->h) * scale;
        const SDL_FRect placed{static_cast<float>(frame.x) + (static_cast<float>(frame.width) - w) / 2,
                               static_cast<float>(frame.y) + (static_cast<float>(frame.height) - h) / 2, w,
                               h};
        SDL_RenderCopyF(renderer, texture, nullptr, &placed);
        SDL_FreeSurface(image);
    }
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
