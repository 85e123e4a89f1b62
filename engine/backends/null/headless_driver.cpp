/*
 * Drives the engine by hand: step() advances it frame by frame, each a fixed sixtieth of a second,
 * so simulated time follows the frame count and not a clock. Touches and key releases are queued
 * on the shared SceneManager, which is reset at both ends of a run.
 */
#include <engine/platform.h>
#include <engine/scene_manager.h>

namespace engine {
namespace {

constexpr double kFramesPerSecond = 60.0;
constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
// Every touch carries this id, so the driver plays a single finger.
constexpr int kTouchId = 0;

}  // namespace

HeadlessDriver::HeadlessDriver(BootOptions options) : options_(std::move(options)) {
    SceneManager::get()->reset();
}

HeadlessDriver::~HeadlessDriver() {
    SceneManager::get()->reset();
    // The delegate this run booted ends with the run, so the next one starts from nothing.
    if (booted_ && Application::getInstance() == booted_)
        delete booted_;
}

void HeadlessDriver::boot(StartHook startHook) {
    // Compared with the instance after the boot, so that booted_ is set only for a delegate this
    // boot brought; one that was there before is not deleted by the destructor.
    const Application* before = Application::getInstance();
    engine::boot(startHook, options_);
    if (Application* app = Application::getInstance(); app != before)
        booted_ = app;
}

void HeadlessDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        SceneManager::get()->mainLoop(kFrameSeconds, renderer_);
        ++steps_;
    }
}

void HeadlessDriver::touchDown(Vec2 p) {
    SceneManager::get()->queueTouch(TouchPhase::Began, p, kTouchId);
}

void HeadlessDriver::touchMove(Vec2 p) {
    SceneManager::get()->queueTouch(TouchPhase::Moved, p, kTouchId);
}

void HeadlessDriver::touchUp(Vec2 p) {
    SceneManager::get()->queueTouch(TouchPhase::Ended, p, kTouchId);
}

void HeadlessDriver::touchCancel(Vec2 p) {
    SceneManager::get()->queueTouch(TouchPhase::Cancelled, p, kTouchId);
}

void HeadlessDriver::keyRelease(int keyCode) {
    SceneManager::get()->queueKeyReleased(keyCode);
}

void HeadlessDriver::enterBackground() {
    engine::enterBackground();
}

void HeadlessDriver::enterForeground() {
    engine::enterForeground();
}

Scene* HeadlessDriver::runningScene() const {
    return SceneManager::get()->getRunningScene();
}

double HeadlessDriver::simulatedSeconds() const {
    // Divided out of the step count rather than summed, so no rounding error builds up: 90 steps
    // give 1.5 seconds.
    return double(steps_) / kFramesPerSecond;
}

}  // namespace engine
