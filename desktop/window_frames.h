#pragma once
// What the window shows: the game's frame with the host's overlays over it, drawn and presented only when
// it differs from what the window shows already.

#include <engine/frame_recording.h>
#include <engine/geometry.h>

namespace engine {
class Renderer;
}

namespace desktop {

class HostActivity;

class WindowFrames {
  public:
    // Draws the running scene and the host's overlays into `window` unless they draw what it shows at this
    // size in pixels; true when drawn (and so to be presented).
    bool draw(engine::Renderer& window, const HostActivity& host, engine::Size windowPixels);
    // The window lost what it showed (exposed, restored, refitted): the next frame is drawn whatever it
    // holds.
    void redraw() { recording_.forgetShown(); }

  private:
    engine::FrameRecording recording_;
    engine::Size shownPixels_;
};

}  // namespace desktop
