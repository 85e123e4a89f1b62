#pragma once
// A desktop window and what its events mean to the game: the left mouse button is the one touch, the wheel
// scrolls, Escape and Backspace are the back and backspace keys, minimising leaves the screen. The game's
// frame keeps its shape in the window, letterboxed; F11 switches to the full screen and back.

#include "sdl2/window_layout.h"

#include <engine/geometry.h>
#include <engine/input.h>

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine::sdl2 {

struct WindowEvent {
    enum class Kind { Touch, Wheel, KeyReleased, Minimised, Restored, Resized, Quit };
    Kind kind = Kind::Quit;
    TouchPhase phase = TouchPhase::Began;
    Vec2 pixel;     // touches and the wheel: a pixel of the game's frame, origin its top-left corner
    int ticks = 0;  // the wheel: notches turned away from the player (negative: towards)
    int keyCode = 0;
};

class Window {
  public:
    // Sized for the display it opens on, in the frame's shape. Null (with SDL's reason) when there is no
    // display.
    static std::unique_ptr<Window> open(const std::string& title, Size frameShape, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    // Where the game's frame is drawn, in the window's pixels; bars fill the rest.
    PixelArea frameArea() const;
    // False (with SDL's reason) when the image cannot be read.
    bool setIcon(const std::string& imagePath, std::string& error);
    // The events that arrived since the last call, translated; others are dropped. A press on a bar is no
    // touch; a touch dragged off the frame follows along its edge.
    std::vector<WindowEvent> pollEvents();

  private:
    Window(SDL_Window* window, Size frameShape) : window_(window), shape_(frameShape) {}
    PointMapping mapping() const;
    void toggleFullscreen();
    SDL_Window* window_;
    Size shape_;
    bool touching_ = false;
    bool minimised_ = false;
};

}  // namespace engine::sdl2
