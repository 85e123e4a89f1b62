// One headless frame of the play scene while a finger drags across the seven-letter wheel.

#include "gameplay/GamePlay.h"
#include "host/AdmobHelper.h"

#include <engine/app_entry.h>
#include <engine/host_vm.h>
#include <engine/log.h>
#include <engine/platform.h>
#include <engine/scene_manager.h>
#include <engine/sprite.h>

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

engine::Vec2 drawnCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void playFrameDuringDrag(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lexiboo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::discardDebugLog();
    // A host with a banner, so the screen is fitted and no longer polls once the drag starts.
    engine::InProcessHost::get()->registerFloatMethod(AppActivityClassName, "getScaleLevel", "()F",
                                                      [] { return 0.9f; });

    engine::BootOptions options;
    options.storePath = (dir / "settings.xml").string();
    const char* assets = std::getenv("LEXIBOO_ASSETS");
    options.assetPaths.push_back(assets != nullptr ? assets : LEXIBOO_ASSETS_DIR);
    engine::HeadlessDriver driver(options);
    driver.boot(&engine_app_start);
    engine::SceneManager::get()->runWithScene(GamePlay::scene(58, 0));
    driver.step(90);

    const GamePlay* play = GamePlay::gamePlayObject;
    driver.touchDown(drawnCentre(play->letterSprites[0]));
    driver.step(1);
    for (int i = 0; i < play->letterCount; ++i) {
        driver.touchMove(drawnCentre(play->letterSprites[i]));
        driver.step(1);
    }
    if (play->formedWord.size() != static_cast<std::size_t>(play->letterCount)) {
        state.SkipWithError("the drag did not take the whole wheel");
    }
    // The whole wheel is on the path: every move redraws every band.
    const engine::Vec2 sweep[] = {{300, 300}, {460, 330}};
    std::size_t next = 0;
    for (auto _ : state) {
        driver.touchMove(sweep[next]);
        next = 1 - next;
        driver.step(1);
    }
    driver.touchUp(sweep[next]);
    driver.step(1);

    engine::SceneManager::get()->reset();
    engine::InProcessHost::get()->unregisterAll();
    engine::setDebugLogSink(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(playFrameDuringDrag)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
