#pragma once
// One run of the game inside the desktop host: the window (or none), sound, the host stand-in, the trace,
// and the engine's frames.

#include "options.h"
#include "stage.h"
#include "window_frames.h"

#include <chrono>
#include <memory>
#include <string>

namespace engine {
class Scene;
namespace sdl2 {
class SdlRenderer;
class Window;
}  // namespace sdl2
}  // namespace engine

namespace desktop {

class FrameLog;
class OpeningSound;
class HostActivity;
class Trace;

class Session : public Stage {
  public:
    // Sets everything up and boots the game; null with the reason when the window cannot be opened.
    static std::unique_ptr<Session> start(const Options& options, std::string& error);
    ~Session() override;

    void queueTouch(engine::TouchPhase phase, engine::Vec2 at) override;
    void queueKeyRelease(int code) override;
    void confirmBack() override;
    void setHostScale(float factor) override;
    void enterBackground() override;
    void enterForeground() override;
    bool frame() override;
    std::string runningScreen() const override;
    bool screenshot(const std::string& path, std::string& error) override;

    const std::string& storePath() const { return storePath_; }
    // Saves what is pending and lets the store go (for another program to open); false when that last save
    // failed.
    bool finish();
    // The window, null in a headless run.
    engine::sdl2::Window* window() const { return window_.get(); }

  private:
    explicit Session(const Options& options);
    bool chooseStore(std::string& error);
    bool openStore(std::string& error);
    void showStoreNotices();
    bool openWindow(std::string& error);
    void openSound();
    void boot();
    // False when the player closed the window.
    bool handleWindowEvents();
    // The game's frame in pixels: the window's letterboxed area, or the design size without a window.
    engine::Size frameSize() const;
    // A wheel turned at a design point, as a finger's drag on the list there.
    void scrollByWheel(engine::Vec2 at, int ticks);
    // True when the window was presented.
    bool drawWindow();
    // The window lost what it showed, or shows it at another size or place: the next frame draws it anew.
    void redrawWindow() { windowFrames_.redraw(); }
    void traceScreenChange();
    void pace();

    Options options_;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<FrameLog> frameLog_;
    std::unique_ptr<OpeningSound> sound_;
    std::unique_ptr<engine::sdl2::Window> window_;
    std::unique_ptr<engine::sdl2::SdlRenderer>
        renderer_;  // the window's, or offscreen once a screenshot is due
    std::unique_ptr<HostActivity> host_;
    WindowFrames windowFrames_;
    std::string assetsPath_;
    std::string storePath_;
    std::string temporaryFolder_;  // removed at the end of a headless run that had no store of its own
    const engine::Scene* shownScene_ = nullptr;
    bool gameHoldsTouch_ = false;  // a window touch the game took stays the game's until it ends
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace desktop
