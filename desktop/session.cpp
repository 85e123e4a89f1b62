#include "session.h"

#include "frame_log.h"
#include "host_activity.h"
#include "opening_sound.h"
#include "printable.h"
#include "screen_names.h"
#include "trace.h"
#include "wheel_scroll.h"

#include "sdl2/image_prefetch.h"
#include "sdl2/renderer.h"
#include "sdl2/window.h"

#include <engine/app_entry.h>
#include <engine/log.h>
#include <engine/platform.h>
#include <engine/scene.h>
#include <engine/scene_manager.h>
#include <engine/settings_store.h>
#include <engine/sound.h>

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace desktop {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::chrono::duration<double> kFrameDuration(kFrameSeconds);
// Further behind than this (a stall, a debugger), the pace starts afresh instead of racing to catch up.
constexpr std::chrono::milliseconds kLongestLag(100);
constexpr engine::Size kDesign(768, 1024);
// Around the game's frame when the window is not of its shape: the game's own deep ink.
constexpr engine::Color4B kBars{52, 28, 96, 255};
constexpr const char* kIconFile = "lexiboo-icon.png";
constexpr float kNoBanner = 1.0f;
// What befell the player's progress stays in sight longer than the host's short notices.
constexpr int kStoreNoticeFrames = 10 * 60;

// Files the game names; a folder without any of them is not the game's assets.
constexpr const char* kAssetMarks[] = {"MyFont.ttf", "BgOfGame1.jpg", "title.png"};

const char* environmentText(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Empty with the reason when there is no folder to keep the player's data in.
std::string userStorePath(std::string& error) {
    namespace fs = std::filesystem;
    fs::path base;
    if (const char* dataHome = environmentText("XDG_DATA_HOME")) {
        base = dataHome;
    } else if (const char* home = environmentText("HOME")) {
        base = fs::path(home) / ".local" / "share";
    } else {
        std::error_code gone;
        base = fs::current_path(gone);
        if (gone) {
            error =
                "no data folder for the settings: HOME and XDG_DATA_HOME are unset and the current folder "
                "is gone (" +
                gone.message() + "); --store FILE names a store";
            return {};
        }
    }
    return (base / "lexiboo" / "settings.xml").string();
}

// The installed program's assets, where `cmake --install` puts them beside its own folder.
std::string installedAssets() {
    std::error_code unknown;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", unknown);
    if (unknown)
        return {};
    const std::filesystem::path assets = program.parent_path() / LEXIBOO_INSTALLED_ASSETS;
    std::error_code missing;
    return std::filesystem::is_directory(assets, missing) ? assets.lexically_normal().string()
                                                          : std::string();
}

std::string assetsPathFor(const Options& options) {
    if (!options.assetsPath.empty())
        return options.assetsPath;
    if (const char* fromEnvironment = environmentText("LEXIBOO_ASSETS"))
        return fromEnvironment;
    if (std::string installed = installedAssets(); !installed.empty())
        return installed;
    return LEXIBOO_SOURCE_ASSETS;
}

// Empty when `folder` is the game's assets, else why not.
std::string assetsFault(const std::string& folder) {
    const std::string remedy = "; --assets DIR or LEXIBOO_ASSETS names the game's assets";
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored))
        return "no assets folder at " + folder + remedy;
    for (const char* mark : kAssetMarks) {
        if (std::filesystem::exists(std::filesystem::path(folder) / mark, ignored))
            return {};
    }
    return folder + " holds none of the game's assets" + remedy;
}

// A folder of its own under the system's temporary folder; empty with the reason when none can be made.
std::string makeTemporaryFolder(std::string& error) {
    const char* remedy = "; --store FILE runs without one";
    std::error_code unusable;
    const std::filesystem::path system = std::filesystem::temp_directory_path(unusable);
    if (unusable) {
        const char* named = environmentText("TMPDIR");
        error = std::string("no usable temporary folder: ") + (named ? named : "/tmp") + " (" +
                unusable.message() + ")" + remedy;
        return {};
    }
    std::string pattern = (system / "lexiboo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a folder in the temporary folder " + system.string() + " (" +
                std::strerror(errno) + ")" + remedy;
        return {};
    }
    return pattern;
}

// Left to SDL, a display-less machine gets its offscreen driver: a window nobody sees. So the window opens
// only on a display the environment names, or on the driver the player chose. Returns the display's
// description for messages; empty with `error` set when there is none.
std::string chooseVideoDriver(std::string& error) {
    if (const char* chosen = environmentText("SDL_VIDEODRIVER"))
        return std::string("SDL_VIDEODRIVER=") + chosen;
    std::string drivers, displays;
    for (const auto& [variable, driver] :
         {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
        if (const char* display = environmentText(variable)) {
            drivers += (drivers.empty() ? "" : ",") + std::string(driver);
            displays += (displays.empty() ? "" : " ") + std::string(variable) + "=" + display;
        }
    }
    if (drivers.empty())
        error =
            "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); --headless runs "
            "without one";
    else
        // Above the environment, where an empty SDL_VIDEODRIVER would let SDL try every driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    return displays;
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
    // A missing or broken asset is worth a line in every mode: the game draws a placeholder and goes on.
    engine::setAssetProblemSink([](const std::string& file, const std::string& reason) {
        std::fprintf(stderr, "lexiboo: cannot use the asset %s: %s\n", printable(file).c_str(),
                     printable(reason).c_str());
    });
    if (!options.frameLogPath.empty()) {
        session->frameLog_ = FrameLog::open(options.frameLogPath, error);
        if (!session->frameLog_)
            return nullptr;
    }
    session->assetsPath_ = assetsPathFor(options);
    error = assetsFault(session->assetsPath_);
    if (!error.empty() || !session->chooseStore(error) || !session->openStore(error) ||
        (!options.headless && !session->openWindow(error)))
        return nullptr;
    if (options.headless)
        session->openSound();
    HostActivity::Settings host;
    host.interactive = !options.headless;
    // A desktop has no advert service: only --banner brings back the phone's strip and advert card.
    host.adverts = options.banner.has_value();
    host.bannerFactor = options.banner.value_or(kNoBanner);
    host.design = kDesign;
    session->host_ = std::make_unique<HostActivity>(host);
    session->boot();
    return session;
}

Session::~Session() {
    // The run is over: what its scenes do as they are released is not part of its trace.
    trace_ = std::make_unique<Trace>(nullptr);
    engine::setAssetProblemSink(nullptr);
    engine::SceneManager::get()->reset();
    engine::SoundPlayer::get()->setBackend(nullptr);
    sound_.reset();
    renderer_.reset();
    window_.reset();
    host_.reset();
    trace_.reset();
    // Also what SDL set up on the side for its subsystems (its desktop-bus connection, for one).
    SDL_Quit();
    finish();
    if (!temporaryFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporaryFolder_, ignored);
    }
}

bool Session::openWindow(std::string& error) {
    const std::string display = chooseVideoDriver(error);
    if (!error.empty())
        return false;
    std::string reason;
    window_ = engine::sdl2::Window::open("Lexiboo", kDesign, reason);
    if (window_) {
        // The audio device opens while the renderer is made, once SDL's video is up.
        openSound();
        renderer_ = engine::sdl2::SdlRenderer::createForWindow(window_->sdlWindow(), kDesign);
    }
    if (!renderer_) {
        error = "cannot open the window on " + display + " (" +
                (window_ ? std::string("no renderer for it") : reason) + "); --headless runs without one";
        return false;
    }
    renderer_->keepShape(kBars);
    const std::string icon = (std::filesystem::path(assetsPath_) / kIconFile).string();
    if (std::string why; !window_->setIcon(icon, why))
        std::fprintf(stderr, "lexiboo: no window icon from %s (%s)\n", icon.c_str(), why.c_str());
    return true;
}

engine::Size Session::frameSize() const {
    if (!window_)
        return kDesign;
    const engine::sdl2::PixelArea area = window_->frameArea();
    return engine::Size(static_cast<float>(area.width), static_cast<float>(area.height));
}

void Session::openSound() {
    if (options_.mute || (options_.headless && !options_.audio))
        return;
    sound_ = std::make_unique<OpeningSound>();
    engine::SoundPlayer::get()->setBackend(sound_.get());
}

bool Session::chooseStore(std::string& error) {
    storePath_ = options_.storePath;
    if (!storePath_.empty())
        return true;
    if (!options_.headless) {
        storePath_ = userStorePath(error);
        return !storePath_.empty();
    }
    // A headless run never touches the player's own store.
    temporaryFolder_ = makeTemporaryFolder(error);
    if (temporaryFolder_.empty())
        return false;
    storePath_ = (std::filesystem::path(temporaryFolder_) / "settings.xml").string();
    return true;
}

bool Session::openStore(std::string& error) {
    // Only the player's own data folder is made when missing: a --store naming a folder that is not there is
    // a mistake to show, not a folder to make.
    const bool defaultPath = options_.storePath.empty() && temporaryFolder_.empty();
    if (engine::SettingsStore::get()->open(storePath_, error, defaultPath))
        return true;
    if (options_.headless)
        return false;
    // Started from a desktop, the player sees no standard error: a box says it, on the window's display.
    // (SDL's own box needs the video subsystem up, or it tries only a helper program.)
    std::string noDisplay;
    chooseVideoDriver(noDisplay);
    if (noDisplay.empty() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lexiboo", error.c_str(), nullptr);
    return false;
}

bool Session::finish() {
    return engine::SettingsStore::get()->close();
}

void Session::showStoreNotices() {
    for (std::string& notice : engine::SettingsStore::get()->takeNotices())
        host_->notify(std::move(notice), kStoreNoticeFrames);
}

void Session::boot() {
    // The store is open already: the engine keeps it.
    engine::BootOptions boot;
    boot.assetPaths = {assetsPath_};
    boot.frameSize = frameSize();
    engine::boot(&engine_app_start, boot);
    if (renderer_) {
        renderer_->setDesignSize(engine::SceneManager::get()->getWinSize());
        // Decoded while the splash shows, so that no later screen's first frame waits for its images.
        renderer_->prefetchImages(engine::sdl2::imageFilesIn(assetsPath_));
    }
    showStoreNotices();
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
    engine::enterBackground();
}

void Session::enterForeground() {
    engine::enterForeground();
}

bool Session::frame() {
    if (frameLog_)
        frameLog_->frameStarted();
    if (window_ && !handleWindowEvents())
        return false;
    engine::SceneManager::get()->mainLoop(kFrameSeconds);
    host_->frame();
    showStoreNotices();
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
                redrawWindow();
                break;
            case Kind::Wheel:
                scrollByWheel(view ? view->frameToDesign(event.pixel) : event.pixel, event.ticks);
                break;
            case Kind::Resized:
                if (view) {
                    const engine::Size size = frameSize();
                    view->setFrameSize(size.width, size.height);
                }
                redrawWindow();
                break;
            case Kind::Exposed:
                redrawWindow();
                break;
        }
    }
    return true;
}

void Session::scrollByWheel(engine::Vec2 at, int ticks) {
    // What the host shows over the game takes the finger first, and a scroll means nothing to it.
    if (host_->takeTouch(engine::TouchPhase::Began, at)) {
        host_->takeTouch(engine::TouchPhase::Cancelled, at);
        return;
    }
    for (const FingerStep& step : wheelDrag(engine::SceneManager::get()->getRunningScene(), at, ticks))
        queueTouch(step.phase, step.at);
}

bool Session::drawWindow() {
    engine::SceneManager* manager = engine::SceneManager::get();
    if (!manager->isAnimating())
        return false;
    // A frame that draws what the window shows already is neither drawn nor presented. The splash's are
    // where the GL driver's first-use compiles go instead of into a later screen's frames, one at a time
    // while the frames keep their pace, so that the splash lasts no longer.
    if (!windowFrames_.draw(*renderer_, *host_, frameSize())) {
        if (std::chrono::steady_clock::now() < nextFrame_ + kFrameDuration)
            renderer_->warmUp();
        return false;
    }
    renderer_->present();
    return true;
}

void Session::pace() {
    const auto now = std::chrono::steady_clock::now();
    if (now - nextFrame_ > kLongestLag)
        nextFrame_ = now;
    nextFrame_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(kFrameDuration);
    if (window_)
        window_->waitUntil(nextFrame_);
    else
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
