// Frame-exact timing of actions and timers, driven through the headless driver's fixed 1/60 s steps.

#include <engine/actions.h>
#include <engine/platform.h>
#include <engine/scene.h>
#include <engine/scene_manager.h>

#include <gtest/gtest.h>

namespace {

using namespace engine;

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        SceneManager::get()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }

    // Steps frames until `done` holds; returns the 1-based number of the frame on which it first held.
    template <class Done>
    int frameWhen(Done done, int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            driver.step();
            if (done())
                return frame;
        }
        return -1;
    }

    HeadlessDriver driver{BootOptions{}};
    RefPtr<Scene> scene;
    RefPtr<Node> node;
};

TEST_F(FrameTest, OneSecondDelayStartedBeforeTheFirstFrameEndsOnFrameSixty) {
    node->runAction(DelayTime::create(1.0));
    EXPECT_EQ(1, node->getNumberOfRunningActions());
    EXPECT_EQ(60, frameWhen([&] { return node->getNumberOfRunningActions() == 0; }));
}

TEST_F(FrameTest, TimerRegisteredInACallbackFirstFiresOnTheNextFrame) {
    std::vector<std::pair<std::string, std::uint64_t>> fired;
    const auto frame = [] { return SceneManager::get()->getFrameCount(); };
    node->scheduleOnce(
        [&](float) {
            fired.emplace_back("outer", frame());
            node->scheduleEveryFrame([&](float) { fired.emplace_back("inner", frame()); }, "inner");
        },
        0.0f, "outer");
    driver.step(3);
    const std::vector<std::pair<std::string, std::uint64_t>> expected{
        {"outer", 1}, {"inner", 2}, {"inner", 3}};
    EXPECT_EQ(expected, fired);
}

}  // namespace
