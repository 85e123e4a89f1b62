#pragma once
// A running scene on the headless driver, and small probes the engine core tests share.

#include <engine/node.h>
#include <engine/platform.h>
#include <engine/renderer.h>
#include <engine/scene.h>
#include <engine/scene_manager.h>

#include "support/named_case.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace core_testing {

// A node that reports its own destruction.
class Probe : public engine::Node {
  public:
    static engine::RefPtr<Probe> create(bool* destroyed, engine::Size size = {}) {
        engine::RefPtr<Probe> probe(new (std::nothrow) Probe(destroyed));
        probe->setContentSize(size);
        return probe;
    }

  private:
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { *destroyed_ = true; }
    bool* destroyed_;
};

// Keeps the solid rectangles a frame draws, as "r,g,b,a@x,y" of the rectangle's world origin.
class RectRecorder : public engine::Renderer {
  public:
    void beginFrame(engine::Color4B) override { rects.clear(); }
    void drawTexture(engine::Texture&, const engine::Rect&, bool, engine::Size,
                     const engine::AffineTransform&, engine::Color4B) override {}
    void drawSolidRect(engine::Size, const engine::AffineTransform& toWorld, engine::Color4B c) override {
        const engine::Vec2 at = toWorld.apply({0, 0});
        rects.push_back(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
                        std::to_string(c.a) + "@" + std::to_string(int(at.x)) + "," +
                        std::to_string(int(at.y)));
    }
    void drawLine(engine::Vec2, engine::Vec2, float, const engine::AffineTransform&,
                  engine::Color4B) override {}
    void drawText(const std::string&, const std::string&, float, engine::Size, const engine::AffineTransform&,
                  engine::Color4B) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    std::vector<std::string> rects;
};

class CoreTest : public ::testing::Test {
  protected:
    CoreTest() {
        scene = engine::Scene::create();
        engine::SceneManager::get()->runWithScene(scene);
    }

    // A plain node on the running scene.
    engine::RefPtr<engine::Node> addNode() {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        scene->addChild(node);
        return node;
    }

    // Steps frames until `done` holds; the number (from 1) of the first frame after which it held, or -1.
    template <class Done>
    int frameWhen(Done done, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            driver.step();
            if (done())
                return frame;
        }
        return -1;
    }

    static std::uint64_t frameNow() { return engine::SceneManager::get()->getFrameCount(); }

    engine::HeadlessDriver driver{
        engine::BootOptions{}};  // first member: the engine is reset before the rest
    engine::RefPtr<engine::Scene> scene;
};

}  // namespace core_testing
