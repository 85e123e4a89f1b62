// What the window is given to draw: a frame that draws what the window shows already is not drawn at all,
// and each kind of change brings the drawing back on the frame it happens.
#include "window_frames.h"
#include "host_activity.h"

#include "host/AdmobHelper.h"

#include <engine/actions.h>
#include <engine/label.h>
#include <engine/platform.h>
#include <engine/renderer.h>
#include <engine/scene.h>
#include <engine/scene_manager.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Color4B;
using engine::Size;
using engine::Vec2;

constexpr Size kWindow(576, 768);
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Counts every call a frame makes of the window's renderer.
class CountingRenderer : public engine::Renderer {
  public:
    void beginFrame(Color4B) override { ++calls; }
    void drawTexture(engine::Texture&, const engine::Rect&, bool, Size, const engine::AffineTransform&,
                     Color4B) override {
        ++calls;
    }
    void drawSolidRect(Size, const engine::AffineTransform&, Color4B) override { ++calls; }
    void drawLine(Vec2, Vec2, float, const engine::AffineTransform&, Color4B) override { ++calls; }
    void drawText(const std::string&, const std::string&, float, Size, const engine::AffineTransform&,
                  Color4B) override {
        ++calls;
    }
    void pushClip(const engine::Rect&) override { ++calls; }
    void popClip() override { ++calls; }
    void endFrame() override { ++calls; }
    int calls = 0;
};

class WindowFramesTest : public ::testing::Test {
  protected:
    WindowFramesTest() {
        scene->addChild(box);
        scene->addChild(label);
        engine::SceneManager::get()->runWithScene(scene);
    }

    // One frame of the program: the engine's step, the host's, then what the window is given to draw. The
    // number of calls the window's renderer got.
    int frame(Size window = kWindow) {
        driver.step();
        host.frame();
        counter.calls = 0;
        const bool drawn = frames.draw(counter, host, window);
        EXPECT_EQ(drawn, counter.calls > 0);
        return counter.calls;
    }
    // Frames until one draws nothing; false when none does within ten seconds.
    bool settle() {
        for (int i = 0; i < 600; ++i) {
            if (frame() == 0)
                return true;
        }
        return false;
    }

    engine::HeadlessDriver driver{engine::BootOptions{}};  // first: the engine is reset before the rest
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<engine::LayerColor> box = engine::LayerColor::create({200, 40, 40, 255}, 100, 100);
    engine::RefPtr<engine::Label> label = engine::Label::createWithTTF("12 : 0.50", kFont, 30);
    desktop::HostActivity host{desktop::HostActivity::Settings{}};
    CountingRenderer counter;
    desktop::WindowFrames frames;
};

TEST_F(WindowFramesTest, AFrameWithNothingChangedDrawsNothing) {
    EXPECT_GT(frame(), 0) << "the first frame is drawn";
    for (int i = 0; i < 30; ++i) EXPECT_EQ(frame(), 0) << "frame " << i;
}

TEST_F(WindowFramesTest, EachChangeBringsTheDrawingBackOnItsFrame) {
    const struct {
        const char* name;
        std::function<void()> change;
        Size window = kWindow;
    } cases[] = {
        {"a node moves", [this] { box->setPosition(40, 0); }},
        {"a node fades", [this] { box->setOpacity(128); }},
        {"a node is added", [this] { scene->addChild(engine::LayerColor::create({}, 5, 5)); }},
        {"an action moves a node",
         [this] {
             box->runAction(engine::MoveBy::create(1, {90, 0}));
         }},
        {"a label's text", [this] { label->setString("12 : 0.52"); }},
        {"the window is resized", [] {}, Size(768, 1024)},
        {"the window is exposed", [this] { frames.redraw(); }},
        {"the host shows a notice", [] { AdmobHelper::rateUs(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(settle());
        c.change();
        EXPECT_GT(frame(c.window), 0);
        box->stopAllActions();
    }
}

TEST_F(WindowFramesTest, ARunningActionThatMovesNothingDrawsNothing) {
    ASSERT_TRUE(settle());
    box->runAction(engine::DelayTime::create(1));
    label->runAction(engine::MoveBy::create(1, {0, 0}));
    for (int i = 0; i < 30; ++i) EXPECT_EQ(frame(), 0) << "frame " << i;
    EXPECT_EQ(box->getNumberOfRunningActions(), 1);
}

}  // namespace
