#include "sdl2/window.h"

#include <SDL.h>

namespace engine::sdl2 {
namespace {

int keyCodeFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KEY_BACK;
        case SDLK_BACKSPACE:
            return KEY_BACKSPACE;
        default:
            return 0;
    }
}

WindowEvent touch(TouchPhase phase, int x, int y) {
    WindowEvent event;
    event.kind = WindowEvent::Kind::Touch;
    event.phase = phase;
    event.pixel = Vec2(static_cast<float>(x), static_cast<float>(y));
    return event;
}

WindowEvent simple(WindowEvent::Kind kind) {
    WindowEvent event;
    event.kind = kind;
    return event;
}

}  // namespace

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

std::vector<WindowEvent> Window::pollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                events.push_back(simple(WindowEvent::Kind::Quit));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !touching_) {
                    touching_ = true;
                    events.push_back(touch(TouchPhase::Began, event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (touching_)
                    events.push_back(touch(TouchPhase::Moved, event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && touching_) {
                    touching_ = false;
                    events.push_back(touch(TouchPhase::Ended, event.button.x, event.button.y));
                }
                break;
            case SDL_KEYUP:
                if (const int code = keyCodeFor(event.key.keysym.sym); code != 0) {
                    WindowEvent key = simple(WindowEvent::Kind::KeyReleased);
                    key.keyCode = code;
                    events.push_back(key);
                }
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!minimised_) {
                            minimised_ = true;
                            events.push_back(simple(WindowEvent::Kind::Minimised));
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (minimised_) {
                            minimised_ = false;
                            events.push_back(simple(WindowEvent::Kind::Restored));
                        }
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        events.push_back(simple(WindowEvent::Kind::Resized));
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // A touch the window can no longer follow ends as cancelled, as a phone's would.
                        if (touching_) {
                            touching_ = false;
                            int x = 0, y = 0;
                            SDL_GetMouseState(&x, &y);
                            events.push_back(touch(TouchPhase::Cancelled, x, y));
                        }
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return events;
}

}  // namespace engine::sdl2
