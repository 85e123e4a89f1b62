#include "session.h"

#include "frame_log.h"
#include "host_activity.h"
#include "screen_names.h"
#include "trace.h"

#include "sdl2/renderer.h"
#include "sdl2/sound.h"
#include "sdl2/window.h"

#include <engine/app_entry.h>
#include <engine/platform.h>
#include <engine/scene.h>
#include <engine/scene_manager.h>
#include <engine/sound.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace desktop {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::chrono::duration<double> kFrameDuration(kFrameSeconds);
// Further behind than this (a stall, a debugger), the pace starts afresh instead of racing to catch up.
constexpr std::chrono::milliseconds kLongestLag(100);
constexpr engine::Size kDesign(768, 1024);
constexpr int kWindowWidth = 576;
constexpr int kWindowHeight = 768;
constexpr float kWindowBanner = 0.9f;
constexpr float kNoBanner = 1.0f;

std::string userStorePath() {
    namespace fs = std::filesystem;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const fs::path base = dataHome && *dataHome ? fs::path(dataHome)
                          : home && *home       ? fs::path(home) / ".local" / "share"
                                                : fs::current_path();
    return (base / "lexiboo" / "settings.xml").string();
}

std::string assetsPathFor(const Options& options) {
    if (!options.assetsPath.empty())
        return options.assetsPath;
    if (const char* fromEnvironment = std::getenv("LEXIBOO_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return LEXIBOO_SOURCE_ASSETS;
}

// A folder of its own under the system's temporary folder; empty when none can be made.
std::string makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexiboo-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

const engine::Scene* shownBy(const engine::Scene* running) {
    const auto* fade = dynamic_cast<const engine::TransitionFade*>(running);
    return fade ? fade->getIncomingScene() : running;
}

}  // namespace

Session::Session(const Options& options) : options_(options) {}

std::unique_ptr<Session> Session::start(const Options& options, std::string& error) {
    std::unique_ptr<Session> session(new Session(options));
    session->trace_ = std::make_unique<Trace>(options.trace ? stdout : nullptr);
    if (!options.frameLogPath.empty()) {
        session->frameLog_ = FrameLog::open(options.frameLogPath, error);
        if (!session->frameLog_)
            return nullptr;
    }
    if (!session->chooseStore(error) || (!options.headless && !session->openWindow(error)))
        return nullptr;
    session->openSound();
    HostActivity::Settings host;
    host.interactive = !options.headless;
    host.bannerFactor = options.banner.value_or(options.headless ? kNoBanner : kWindowBanner);
    host.design = kDesign;
    session->host_ = std::make_unique<HostActivity>(host);
    session->boot();
    return session;
}

Session::~Session() {
    // The run is over: what its scenes do as they are released is not part of its trace.
    trace_ = std::make_unique<Trace>(nullptr);
    engine::SceneManager::get()->reset();
    engine::SoundPlayer::get()->setBackend(nullptr);
    sound_.reset();
    renderer_.reset();
    window_.reset();
    host_.reset();
    trace_.reset();
    // Also what SDL set up on the side for its subsystems (its desktop-bus connection, for one).
    SDL_Quit();
    if (!temporaryFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporaryFolder_, ignored);
    }
}

bool Session::openWindow(std::string& error) {
    std::string reason;
    window_ = engine::sdl2::Window::open("Lexiboo", kWindowWidth, kWindowHeight, reason);
    if (window_)
        renderer_ = engine::sdl2::SdlRenderer::createForWindow(window_->sdlWindow(), kDesign);
    if (!renderer_)
        error = "cannot open the window (" + (window_ ? std::string("no renderer for it") : reason) +
                "); --headless runs without one";
    return renderer_ != nullptr;
}

void Session::openSound() {
    if (options_.mute || (options_.headless && !options_.audio))
        return;
    sound_ = engine::sdl2::MixerSound::open();
    if (!sound_)
        std::fprintf(stderr, "lexiboo: no audio device, playing without sound\n");
    engine::SoundPlayer::get()->setBackend(sound_.get());
}

bool Session::chooseStore(std::string& error) {
    storePath_ = options_.storePath;
    if (!storePath_.empty())
        return true;
    if (!options_.headless) {
        storePath_ = userStorePath();
        return true;
    }
    // A headless run never touches the player's own store.
    temporaryFolder_ = makeTemporaryFolder();
    if (temporaryFolder_.empty()) {
        error = "cannot make a temporary folder for the store; --store FILE names one";
        return false;
    }
    storePath_ = (std::filesystem::path(temporaryFolder_) / "settings.xml").string();
    return true;
}

void Session::boot() {
    engine::BootOptions boot;
    boot.storePath = storePath_;
    boot.assetPaths = {assetsPathFor(options_)};
    if (std::error_code missing; !std::filesystem::is_directory(boot.assetPaths.front(), missing))
        std::fprintf(stderr, "lexiboo: no assets folder at %s\n", boot.assetPaths.front().c_str());
    boot.frameSize = window_ ? window_->size() : kDesign;
    engine::boot(&engine_app_start, boot);
    if (renderer_)
        renderer_->setDesignSize(engine::SceneManager::get()->getWinSize());
    traceScreenChange();
}

void Session::queueTouch(engine::TouchPhase phase, engine::Vec2 at) {
    engine::SceneManager::get()->queueTouch(phase, at);
}

void Session::queueKeyRelease(int code) {
    engine::SceneManager::get()->queueKeyReleased(code);
}

void Session::confirmBack() {
    host_->confirmBack();
}

void Session::setHostScale(float factor) {
    host_->setScale(factor);
}

void Session::enterBackground() {
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationDidEnterBackground();
}

void Session::enterForeground() {
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationWillEnterForeground();
}

bool Session::frame() {
    if (frameLog_)
        frameLog_->frameStarted();
    if (window_ && !handleWindowEvents())
        return false;
    engine::SceneManager::get()->mainLoop(kFrameSeconds);
    host_->frame();
    traceScreenChange();
    const bool presented = window_ && drawWindow();
    if (frameLog_)
        frameLog_->frameEnded(presented, runningScreen());
    if (window_ || options_.realtime)
        pace();
    return !host_->exitConfirmed();
}

bool Session::handleWindowEvents() {
    using engine::TouchPhase;
    using Kind = engine::sdl2::WindowEvent::Kind;
    engine::GLView* view = engine::SceneManager::get()->getGLView();
    for (const engine::sdl2::WindowEvent& event : window_->pollEvents()) {
        switch (event.kind) {
            case Kind::Quit:
                return false;
            case Kind::Touch: {
                const engine::Vec2 at = view ? view->frameToDesign(event.pixel) : event.pixel;
                if (event.phase == TouchPhase::Began)
                    gameHoldsTouch_ = !host_->takeTouch(event.phase, at);
                else if (!gameHoldsTouch_)
                    host_->takeTouch(event.phase, at);
                if (gameHoldsTouch_)
                    queueTouch(event.phase, at);
                if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled)
                    gameHoldsTouch_ = false;
                break;
            }
            case Kind::KeyReleased:
                if (event.keyCode != engine::KEY_BACK || !host_->takeBackKey())
                    queueKeyRelease(event.keyCode);
                break;
            case Kind::Minimised:
                enterBackground();
                break;
            case Kind::Restored:
                enterForeground();
                break;
            case Kind::Resized:
                if (view) {
                    const engine::Size size = window_->size();
                    view->setFrameSize(size.width, size.height);
                }
                break;
        }
    }
    return true;
}

bool Session::drawWindow() {
    engine::SceneManager* manager = engine::SceneManager::get();
    if (!manager->isAnimating())
        return false;
    manager->drawFrame(*renderer_);
    host_->draw(*renderer_);
    renderer_->present();
    return true;
}

void Session::pace() {
    const auto now = std::chrono::steady_clock::now();
    if (now - nextFrame_ > kLongestLag)
        nextFrame_ = now;
    nextFrame_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(kFrameDuration);
    std::this_thread::sleep_until(nextFrame_);
}

void Session::traceScreenChange() {
    const engine::Scene* shown = shownBy(engine::SceneManager::get()->getRunningScene());
    if (shown == shownScene_)
        return;
    shownScene_ = shown;
    trace_->screenShown(screenNameOf(shown));
}

std::string Session::runningScreen() const {
    const engine::SceneManager* manager = engine::SceneManager::get();
    return manager->isInTransition() ? std::string() : screenNameOf(manager->getRunningScene());
}

bool Session::screenshot(const std::string& path, std::string& error) {
    if (!renderer_)
        renderer_ = engine::sdl2::SdlRenderer::createOffscreen(static_cast<int>(kDesign.width),
                                                               static_cast<int>(kDesign.height),
                                                               engine::SceneManager::get()->getWinSize());
    if (!renderer_) {
        error = "no offscreen renderer";
        return false;
    }
    engine::SceneManager::get()->drawFrame(*renderer_);
    host_->draw(*renderer_);
    return renderer_->savePng(path, static_cast<int>(kDesign.width), static_cast<int>(kDesign.height), error);
}

}  // namespace desktop
