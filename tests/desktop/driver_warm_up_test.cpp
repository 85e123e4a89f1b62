// The GL driver's first-use compiles moved into the splash: between the splash's frames the window's
// renderer draws each way the game's frames use the driver into its back buffer, which the next frame covers;
// the splash's frames, logs and pictures stay as they are.
#include "image_file.h"

#include "sdl2/renderer.h"
#include "sdl2/window.h"
#include "support/game_fixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using engine::sdl2::SdlRenderer;

constexpr engine::Size kDesign(768, 1024);
// The splash's frames compared: a warm-up step between each two, the rest of the warm-up before the last.
constexpr int kSplashFrames = 40;

struct SplashRun {
    std::vector<desktop_testing::Image> pictures;  // each frame as drawn
    std::vector<std::string> log;
    std::vector<std::pair<std::string, std::string>> storeWrites;
    std::string screenAtEnd;
};

class DriverWarmUpTest : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A window of SDL's own offscreen display, drawn by the GL driver as a visible one is; the driver
        // keeps no shader cache in the home folder.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        std::string error;
        window_ = engine::sdl2::Window::open("Lexiboo", kDesign, error);
        ASSERT_TRUE(window_) << error;
        renderer_ = SdlRenderer::createForWindow(window_->sdlWindow(), kDesign);
        ASSERT_TRUE(renderer_) << SDL_GetError();
    }

    void TearDown() override {
        renderer_.reset();
        window_.reset();
        GameFixture::TearDown();
    }

    SplashRun run(bool warmUp) {
        SplashRun splash;
        // What the fixture kept of an earlier run in this test.
        log.clear();
        sounds.clear();
        storeWrites.clear();
        launch();
        driver->setRenderer(renderer_.get());
        const std::string shot = (std::filesystem::path(storePath).parent_path() / "frame.png").string();
        for (int i = 0; i < kSplashFrames; ++i) {
            if (warmUp && i == kSplashFrames - 1) {
                while (renderer_->warmUp()) {
                }
            }
            frames(1);
            std::string error;
            EXPECT_TRUE(renderer_->savePng(shot, 768, 1024, error)) << error;
            desktop_testing::Image picture;
            EXPECT_TRUE(desktop_testing::readImage(shot, picture));
            splash.pictures.push_back(std::move(picture));
            if (warmUp)
                renderer_->warmUp();
        }
        splash.log = log;
        splash.storeWrites = storeWrites;
        splash.screenAtEnd = typeid(*runningScene()).name();
        return splash;
    }

    std::unique_ptr<engine::sdl2::Window> window_;
    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(DriverWarmUpTest, TheSplashKeepsItsFramesLogsAndPictures) {
    const SplashRun without = run(false);
    TearDown();
    SetUp();
    const SplashRun with = run(true);
    EXPECT_FALSE(renderer_->warmUp()) << "once done, it stays done";
    EXPECT_EQ(with.log, without.log);
    EXPECT_EQ(with.storeWrites, without.storeWrites);
    EXPECT_EQ(with.screenAtEnd, without.screenAtEnd);
    ASSERT_EQ(with.pictures.size(), without.pictures.size());
    for (std::size_t i = 0; i < with.pictures.size(); ++i) {
        SCOPED_TRACE("splash frame " + std::to_string(i + 1));
        EXPECT_EQ(with.pictures[i].rgba, without.pictures[i].rgba);
    }
    EXPECT_GT(with.pictures.back().distinctColours(8), 2) << "the splash's picture is drawn";
}

TEST(DriverWarmUp, AnOffscreenRendererHasNoneToDo) {
    const std::unique_ptr<SdlRenderer> offscreen = SdlRenderer::createOffscreen(768, 1024, kDesign);
    ASSERT_TRUE(offscreen);
    EXPECT_FALSE(offscreen->warmUp());
}

}  // namespace
