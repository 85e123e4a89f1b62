// One headless frame (input, actions, timers) of the title screen, and of the level selection while its list
// glides to level 1.

#include "host/AdmobHelper.h"
#include "screens/LevelScreenScene.h"
#include "screens/MainScreenScene.h"

#include <engine/app_entry.h>
#include <engine/host_vm.h>
#include <engine/log.h>
#include <engine/platform.h>
#include <engine/scene_manager.h>

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kFramesPerSecond = 60;
// The list glides for 5 s after each build; a frame is timed only within the first 4.
constexpr int kGlideFrames = 4 * kFramesPerSecond;

// The game booted headless on a store of its own, with a host whose methods do nothing.
class HeadlessGame {
  public:
    HeadlessGame()
        : dir_(std::filesystem::temp_directory_path() / ("lexiboo-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        engine::discardDebugLog();
        engine::setSystemLogSink([](int, const std::string&, const std::string&) {});
        engine::InProcessHost* host = engine::InProcessHost::get();
        for (const char* method : {"showFullAd", "keybackNativeAdDialog", "extiDialog"})
            host->registerVoidMethod(AppActivityClassName, method, "()V", [](long long) {});
        host->registerFloatMethod(AppActivityClassName, "getScaleLevel", "()F", [] { return 1.0f; });
        engine::BootOptions options;
        options.storePath = (dir_ / "settings.xml").string();
        const char* assets = std::getenv("LEXIBOO_ASSETS");
        options.assetPaths.push_back(assets != nullptr ? assets : LEXIBOO_ASSETS_DIR);
        driver_ = std::make_unique<engine::HeadlessDriver>(options);
        driver_->boot(&engine_app_start);
    }
    ~HeadlessGame() {
        engine::SceneManager::get()->reset();
        driver_.reset();
        engine::InProcessHost::get()->unregisterAll();
        engine::setDebugLogSink(nullptr);
        engine::setSystemLogSink(nullptr);
        std::filesystem::remove_all(dir_);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::HeadlessDriver& driver() { return *driver_; }

    // Frames until the running scene is `wanted` with no fade in progress; false after ten seconds.
    bool runUntil(const std::function<bool(engine::Scene*)>& wanted) {
        for (int frame = 0; frame < 10 * kFramesPerSecond; ++frame) {
            if (wanted(driver_->runningScene()) && !engine::SceneManager::get()->isInTransition())
                return true;
            driver_->step(1);
        }
        return false;
    }
    template <class T>
    bool runUntil() {
        return runUntil([](engine::Scene* scene) { return dynamic_cast<T*>(scene) != nullptr; });
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

void titleFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!game.runUntil<MainScreen>()) {
        state.SkipWithError("the title screen did not run");
        return;
    }
    for (auto _ : state) game.driver().step(1);
}

void levelSelectionGlideFrame(benchmark::State& state) {
    HeadlessGame game;
    // Built once the splash has handed over, so that it does not replace the list.
    if (!game.runUntil<MainScreen>()) {
        state.SkipWithError("the title screen did not run");
        return;
    }
    int framesLeft = 0;
    for (auto _ : state) {
        if (framesLeft == 0) {
            state.PauseTiming();
            // Switched to before the timing resumes: a LevelScreen already runs, so waiting for the type
            // alone would leave the switch, and the old list's release, to the next timed frame.
            const engine::RefPtr<engine::Scene> next = LevelScreen::createScene();
            engine::SceneManager::get()->replaceScene(next);
            const bool running = game.runUntil([&next](engine::Scene* scene) { return scene == next.get(); });
            state.ResumeTiming();
            if (!running) {
                state.SkipWithError("the level selection did not run");
                break;
            }
            framesLeft = kGlideFrames;
        }
        game.driver().step(1);
        --framesLeft;
    }
}

}  // namespace

BENCHMARK(titleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(levelSelectionGlideFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
