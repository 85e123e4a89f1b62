#pragma once
// What a scripted run drives: the game with its host, one frame at a time.

#include <engine/geometry.h>
#include <engine/input.h>

#include <string>

namespace desktop {

class Stage {
  public:
    virtual ~Stage() = default;
    // Queued for the input step of the next engine frame.
    virtual void queueTouch(engine::TouchPhase phase, engine::Vec2 at) = 0;
    virtual void queueKeyRelease(int code) = 0;
    // At once: the host confirms its back-key dialog, changes its banner factor; the app leaves or regains
    // the screen.
    virtual void confirmBack() = 0;
    virtual void setHostScale(float factor) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // One host frame, with an engine frame unless the animation loop is stopped. False once the program is to
    // end.
    virtual bool frame() = 0;
    // The screen running with no transition in progress ("" when none of the known screens is).
    virtual std::string runningScreen() const = 0;
    // The last drawn frame with the host's overlays, at the design size.
    virtual bool screenshot(const std::string& path, std::string& error) = 0;
};

}  // namespace desktop
