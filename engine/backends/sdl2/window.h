#pragma once
// A desktop window and what its events mean to the game: the left mouse button is the one touch, the wheel
// scrolls, Escape and Backspace are the back and backspace keys, minimising leaves the screen. The game's
// frame keeps its shape in the window, letterboxed; F11 switches to the full screen and back.

#include "sdl2/window_layout.h"

#include <engine/geometry.h>
#include <engine/input.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine::sdl2 {

struct WindowEvent {
    enum class Kind { Touch, Wheel, KeyReleased, Minimised, Restored, Resized, Exposed, Quit };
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
    // Sleeps until `deadline`, keeping the events that arrive meanwhile for the next pollEvents.
    void waitUntil(std::chrono::steady_clock::time_point deadline);

  private:
    Window(SDL_Window* window, Size frameShape) : window_(window), shape_(frameShape) {}
    PointMapping mapping() const;
    void toggleFullscreen();
    // The next event kept by waitUntil, else the next one queued; false when there is none.
    bool nextEvent(SDL_Event& event);
    SDL_Window* window_;
    Size shape_;
    std::vector<SDL_Event> held_;
    bool touching_ = false;
    bool minimised_ = false;
};

}  // namespace engine::sdl2
