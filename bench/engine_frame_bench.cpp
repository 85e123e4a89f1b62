// One headless frame of a busy scene: 500 nodes, each running a sequence and an interval timer, and a
// touch moving across a listener every frame.

#include <engine/actions.h>
#include <engine/input.h>
#include <engine/scene.h>
#include <engine/scene_manager.h>

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr int kNodes = 500;

void BM_HeadlessFrame(benchmark::State& state) {
    SceneManager* manager = SceneManager::get();
    // The scene manager is shared by the whole process, so each run starts by clearing what an
    // earlier one left.
    manager->reset();
    RefPtr<Scene> scene = Scene::create();
    manager->runWithScene(scene);
    int ticks = 0;
    for (int i = 0; i < kNodes; ++i) {
        RefPtr<Node> node = Node::create();
        node->setContentSize({40, 40});
        // Twenty columns by 25 rows: x runs from 0 to 722 and y from 0 to 960.
        node->setPosition(float(i % 20) * 38.0f, float(i / 20) * 40.0f);
        scene->addChild(node, i % 3);
        // One round lasts 1.5 seconds. The two moves cancel out and the scale returns to 1, so
        // nodes do not drift however long the benchmark runs.
        node->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5, {10, 0}),
                              Spawn::create({RotateBy::create(0.25, 90), ScaleTo::create(0.25, 1.2f)}),
                              MoveBy::create(0.5, {-10, 0}), ScaleTo::create(0.25, 1.0f)})));
        // The interval is shorter than a 1/60 second frame, so the timer comes due in every frame.
        node->schedule([&ticks](float) { ++ticks; }, 0.01f, "tick");
    }
    int moves = 0;
    RefPtr<TouchListener> listener = TouchListener::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&moves](Touch*, Event*) { ++moves; };
    manager->getEventDispatcher()->addListenerWithSceneGraphPriority(listener, scene->getChildren().back());
    // The touch begins in an untimed frame, leaving only moves to the timed ones.
    manager->queueTouch(TouchPhase::Began, {10, 10});
    manager->mainLoop(1.0 / 60.0);

    float x = 10.0f;
    for (auto _ : state) {
        x = x > 700.0f ? 10.0f : x + 1.0f;
        manager->queueTouch(TouchPhase::Moved, {x, 10});
        manager->mainLoop(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(ticks);
    benchmark::DoNotOptimize(moves);
    state.counters["nodes"] = kNodes;
    // The timers and the listener capture ticks and moves by reference, so no frame may run them
    // after this function returns.
    manager->reset();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
