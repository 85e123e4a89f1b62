/*
 * Opens the game's SDL window and turns SDL's events into the smaller set the game handles. The
 * left mouse button plays the part of a single finger, with its positions converted from window
 * points to output pixels and fitted to the frame. Waiting for a deadline takes events off SDL's
 * queue, so they are held and handed out first at the next poll. Flags for a touch in progress and
 * for a minimised window persist between polls and keep the reported events paired.
 */
#include "sdl2/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <thread>

namespace engine::sdl2 {
namespace {

// Escape and Android's back button give the same code. Zero stands for a key that is not reported,
// which pollEvents tests for.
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

Vec2 point(int x, int y) {
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

WindowEvent touch(TouchPhase phase, Vec2 pixel) {
    WindowEvent event;
    event.kind = WindowEvent::Kind::Touch;
    event.phase = phase;
    event.pixel = pixel;
    return event;
}

WindowEvent simple(WindowEvent::Kind kind) {
    WindowEvent event;
    event.kind = kind;
    return event;
}

}  // namespace

std::unique_ptr<Window> Window::open(const std::string& title, Size frameShape, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // The message is copied out before further SDL calls can replace it.
        error = SDL_GetError();
        return nullptr;
    }
    // The display a centred window opens on.
    SDL_Rect usable{0, 0, 0, 0};
    // Usable bounds leave out areas such as a taskbar; the whole display is the fallback when they
    // cannot be had.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        SDL_GetDisplayBounds(0, &usable);
    const Size first =
        firstWindowSize(Size(static_cast<float>(usable.w), static_cast<float>(usable.h)), frameShape);
    // With high DPI allowed, the size asked for is in window points and the output may have more
    // pixels, which is why mapping() measures both.
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(first.width), static_cast<int>(first.height),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        // Each successful init of the subsystem needs one quit: here on failure, otherwise in the
        // destructor.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const Size least = minimumWindowSize(frameShape);
    SDL_SetWindowMinimumSize(window, static_cast<int>(least.width), static_cast<int>(least.height));
    return std::unique_ptr<Window>(new Window(window, frameShape));
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Measured afresh on each call, so nothing needs updating after a resize or a fullscreen switch. A
// window 800 points wide with 1600 pixels gives a scale of 2; a side of zero points gives 1
// instead of a division by zero.
PointMapping Window::mapping() const {
    int points = 0, pointsHigh = 0, pixels = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window_, &points, &pointsHigh);
    SDL_GetWindowSizeInPixels(window_, &pixels, &pixelsHigh);
    const Size output(static_cast<float>(pixels), static_cast<float>(pixelsHigh));
    return PointMapping{letterbox(output, shape_),
                        Vec2(points > 0 ? output.width / static_cast<float>(points) : 1.0f,
                             pointsHigh > 0 ? output.height / static_cast<float>(pointsHigh) : 1.0f)};
}

PixelArea Window::frameArea() const {
    return mapping().frame;
}

bool Window::setIcon(const std::string& imagePath, std::string& error) {
    SDL_Surface* icon = IMG_Load(imagePath.c_str());
    if (!icon) {
        error = IMG_GetError();
        return false;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
    return true;
}

void Window::toggleFullscreen() {
    // The desktop fullscreen flag is made of more than one bit, hence the comparison with zero and
    // not with a single bit.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::nextEvent(SDL_Event& event) {
    // Held events were taken from SDL earlier than anything still in its queue, so handing them
    // out first keeps the order of arrival.
    if (held_.empty())
        return SDL_PollEvent(&event) != 0;
    event = held_.front();
    held_.erase(held_.begin());
    return true;
}

// Returns at the deadline and not at the first event. With 16.7 ms left it waits up to 16 ms in
// SDL and sleeps the remainder; a deadline already past skips the loop and returns without
// sleeping.
void Window::waitUntil(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    // SDL waits in whole milliseconds; the rest of the wait is slept.
    for (auto left = floor<milliseconds>(deadline - steady_clock::now()); left.count() > 0;
         left = floor<milliseconds>(deadline - steady_clock::now())) {
        SDL_Event event;
        // An event ends SDL's wait early and is removed from its queue, so it is stored for
        // pollEvents and the time left is computed again.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(left.count())) != 0)
            held_.push_back(event);
    }
    std::this_thread::sleep_until(deadline);
}

// Drains the held events and SDL's queue, and returns what they amount to in order. An SDL event
// may yield nothing, such as a motion without a touch.
std::vector<WindowEvent> Window::pollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event event;
    while (nextEvent(event)) {
        // Taken per event, since F11 handled earlier in this same loop can change the window's
        // size.
        const PointMapping map = mapping();
        switch (event.type) {
            case SDL_QUIT:
                events.push_back(simple(WindowEvent::Kind::Quit));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !touching_) {
                    // A press for which inFrame gives no point starts no touch, so the motion and
                    // release that follow it are dropped as well.
                    if (const auto at = map.inFrame(point(event.button.x, event.button.y))) {
                        touching_ = true;
                        events.push_back(touch(TouchPhase::Began, *at));
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                if (touching_)
                    events.push_back(
                        touch(TouchPhase::Moved, map.ontoFrame(point(event.motion.x, event.motion.y))));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && touching_) {
                    touching_ = false;
                    // ontoFrame yields a position wherever the pointer is, so a touch that began
                    // in the frame still gets its end when released outside it.
                    events.push_back(
                        touch(TouchPhase::Ended, map.ontoFrame(point(event.button.x, event.button.y))));
                }
                break;
            case SDL_MOUSEWHEEL: {
                // One finger at a time: while the button holds it down, the wheel is ignored.
                const int ticks =
                    event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
                const auto at = map.inFrame(point(event.wheel.mouseX, event.wheel.mouseY));
                // Ticks are zero for a purely sideways scroll, which is not reported. A flipped
                // wheel has its sign turned back first, so -1 becomes 1.
                if (!touching_ && ticks != 0 && at) {
                    WindowEvent wheel = simple(WindowEvent::Kind::Wheel);
                    wheel.pixel = *at;
                    wheel.ticks = ticks;
                    events.push_back(wheel);
                }
                break;
            }
            case SDL_KEYDOWN:
                // Key repeats are skipped, or holding F11 would keep switching back and forth.
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
                    toggleFullscreen();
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
                        // The flag lets one Minimised through until the window is back, and makes
                        // Restored follow only a Minimised: a window restored from maximised, or
                        // first shown, reports nothing.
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
                    // SDL sends this for size changes made by the program as well as by the user,
                    // so one case covers both.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        events.push_back(simple(WindowEvent::Kind::Resized));
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        events.push_back(simple(WindowEvent::Kind::Exposed));
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // A touch the window can no longer follow ends as cancelled, as a phone's would.
                        if (touching_) {
                            // Once cleared, the later button release is ignored and the touch does
                            // not end twice.
                            touching_ = false;
                            int x = 0, y = 0;
                            // A window event carries no pointer position, so it is asked for here.
                            SDL_GetMouseState(&x, &y);
                            events.push_back(touch(TouchPhase::Cancelled, map.ontoFrame(point(x, y))));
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
