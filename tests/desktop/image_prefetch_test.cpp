// Images decoded off the frame: while the splash shows, a worker decodes the images of the asset folder, so
// that no later screen decodes one on the thread that draws; the splash itself is not changed by it.
#include "image_file.h"

#include "gameplay/GamePlay.h"
#include "screens/LevelScreenScene.h"
#include "screens/MainScreenScene.h"
#include "screens/SplashScreen.h"
#include "sdl2/image_prefetch.h"
#include "sdl2/renderer.h"
#include "support/game_fixture.h"

#include <engine/scene_manager.h>
#include <engine/sound.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace {

using engine::sdl2::SdlRenderer;

constexpr engine::Vec2 kTitlePlay(384, 282);

class ImagePrefetchTest : public testing_support::GameFixture {
  protected:
    // Launched with every frame drawn offscreen, as a window's would be; the worker starts with the game.
    void launchDrawn(bool withWorker) {
        launch();
        renderer_ = SdlRenderer::createOffscreen(768, 1024, engine::Size(768, 1024));
        ASSERT_TRUE(renderer_);
        if (withWorker)
            renderer_->prefetchImages(engine::sdl2::imageFilesIn(LEXIBOO_SOURCE_ASSETS));
        driver->setRenderer(renderer_.get());
    }

    static int decodedHere() { return engine::sdl2::imagesDecodedOn(std::this_thread::get_id()); }

    template <class T>
    bool shown() {
        return runUntil([this] { return screen<T>() && !engine::SceneManager::get()->isInTransition(); });
    }

    // Frames up to and including the one on which the splash asked for the title music.
    int splashFrames() {
        const SplashScreen* splash = screen<SplashScreen>();
        const auto musicStarted = [this] {
            for (const engine::SoundCall& call : sounds) {
                if (call.operation == "playBackgroundMusic")
                    return true;
            }
            return false;
        };
        return splash && runUntil(musicStarted) ? splash->loadingIndex : -1;
    }

    std::string shot(const std::string& name) {
        const std::string path = (std::filesystem::path(storePath).parent_path() / (name + ".png")).string();
        std::string error;
        EXPECT_TRUE(renderer_->savePng(path, 768, 1024, error)) << error;
        return path;
    }

    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(ImagePrefetchTest, AfterTheSplashNoScreenDecodesAnImageOnTheThreadThatDraws) {
    launchDrawn(true);
    frames(1);
    // The splash gives the worker a second; here it may take as long as it needs.
    renderer_->imagePrefetch()->waitUntilDone();
    const int decodedBefore = decodedHere();
    // Each screen is reached, then drawn for a while: its entrance, its animations, its first touches.
    const struct {
        const char* screen;
        std::function<bool()> reach;
    } road[] = {
        {"title", [this] { return shown<MainScreen>(); }},
        {"play",
         [this] {
             tap(kTitlePlay);
             return shown<GamePlay>();
         }},
        {"win layer",
         [this] {
             drag({{388, 452}, {290, 177}});
             frames(30);
             drag({{512, 177}, {290, 177}});
             return runUntil([this] { return screen<GamePlay>()->winLayer->getTag() == 1; });
         }},
        {"level selection",
         [this] {
             key(6);
             frames(2);
             confirmBack();
             return shown<LevelScreen>();
         }},
    };
    for (const auto& step : road) {
        SCOPED_TRACE(step.screen);
        ASSERT_TRUE(step.reach());
        frames(120);
        EXPECT_EQ(decodedHere(), decodedBefore);
    }
}

TEST_F(ImagePrefetchTest, TheSplashKeepsItsFramesLogAndPictureWithTheWorker) {
    struct SplashRun {
        int frames = 0;
        std::vector<std::string> log;
        std::vector<std::pair<std::string, std::string>> storeWrites;
        desktop_testing::Image firstFrame;
    };
    const auto run = [this](bool withWorker) {
        SplashRun splash;
        // What the fixture kept of an earlier run in this test.
        log.clear();
        sounds.clear();
        storeWrites.clear();
        launchDrawn(withWorker);
        if (withWorker)
            renderer_->imagePrefetch()->waitUntilDone();  // the first frame's image comes from the worker
        frames(1);
        EXPECT_TRUE(desktop_testing::readImage(shot("splash"), splash.firstFrame));
        splash.frames = 1 + splashFrames();
        splash.log = log;
        splash.storeWrites = storeWrites;
        return splash;
    };
    const SplashRun without = run(false);
    TearDown();
    SetUp();
    const SplashRun with = run(true);
    EXPECT_EQ(with.frames, without.frames);
    EXPECT_EQ(with.log, without.log);
    EXPECT_EQ(with.storeWrites, without.storeWrites);
    EXPECT_EQ(with.firstFrame.rgba, without.firstFrame.rgba);
    EXPECT_GT(with.firstFrame.distinctColours(8), 2) << "the splash's picture is drawn";
}

}  // namespace
