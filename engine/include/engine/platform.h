#pragma once
// Starting the game on a platform, and the headless backend that tests and scripted runs drive.

#include <engine/geometry.h>
#include <engine/input.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Application;
class Renderer;
class Scene;

// The game's start hook: creates the application delegate; given the host VM's native interface (or null).
using StartHook = void (*)(void* nativeInterface);

struct BootOptions {
    std::string storePath;                // settings store file
    std::vector<std::string> assetPaths;  // asset search paths
    bool createViewBeforeLaunch = false;  // as hosts that own their view do
    Size frameSize{768, 1024};
};

// Runs the start hook, asks the delegate for GL context attributes, then calls its launch handler; the
// store's writes of the launch are saved at its end.
void boot(StartHook startHook, const BootOptions& options);
// The host's app leaves the screen (its pending store writes are saved first) or comes back to it.
void enterBackground();
void enterForeground();

// Fixed step of 1/60 s, no window, no audio device. Touch coordinates are design units, origin bottom-left.
class HeadlessDriver {
  public:
    explicit HeadlessDriver(BootOptions options);
    ~HeadlessDriver();
    void boot(StartHook startHook);
    void step(int frames = 1);
    void touchDown(Vec2 p);
    void touchMove(Vec2 p);
    void touchUp(Vec2 p);
    void touchCancel(Vec2 p);
    void keyRelease(int keyCode);
    void enterBackground();
    void enterForeground();
    Scene* runningScene() const;
    double simulatedSeconds() const;
    // Renderer used when a frame is drawn (screenshots); null draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }

  private:
    BootOptions options_;
    Renderer* renderer_ = nullptr;
    Application* booted_ = nullptr;  // the delegate created by boot, deleted with the driver
    std::uint64_t steps_ = 0;
};

}  // namespace engine
