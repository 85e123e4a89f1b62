#pragma once
// A desktop window and what its events mean to the game: the left mouse button is the one touch,
// Escape and Backspace are the back and backspace keys, minimising leaves the screen.

#include <engine/geometry.h>
#include <engine/input.h>

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine::sdl2 {

struct WindowEvent {
    enum class Kind { Touch, KeyReleased, Minimised, Restored, Resized, Quit };
    Kind kind = Kind::Quit;
    TouchPhase phase = TouchPhase::Began;
    Vec2 pixel;  // touches: window point, origin top-left
    int keyCode = 0;
};

class Window {
  public:
    // Null (with SDL's reason) when there is no display.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    Size size() const;
    // The events that arrived since the last call, translated; others are dropped.
    std::vector<WindowEvent> pollEvents();

  private:
    explicit Window(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
    bool touching_ = false;
    bool minimised_ = false;
};

}  // namespace engine::sdl2
