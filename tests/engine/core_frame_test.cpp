// Frame-exact timing of timers and of when actions start, at the headless driver's fixed 1/60 s step.

#include "core_fixture.h"

#include <engine/actions.h>

#include <functional>

namespace {

using namespace engine;
using core_testing::CoreTest;
using core_testing::Probe;

using FrameTest = CoreTest;

// The action is added before any frame has run, so its first step is in frame 1. Sixty steps of
// 1/60 s make up the full second, and the action leaves the running count in frame 60 itself, not
// one frame later.
TEST_F(FrameTest, OneSecondDelayStartedBeforeTheFirstFrameEndsOnFrameSixty) {
    RefPtr<Node> node = addNode();
    node->runAction(DelayTime::create(1.0));
    EXPECT_EQ(1, node->getNumberOfRunningActions());
    EXPECT_EQ(60, frameWhen([&] { return node->getNumberOfRunningActions() == 0; }));
}

// An action started while a frame is under way must not use up that frame's time. Both actions
// start in frame 1 and get their first step in frame 2.
TEST_F(FrameTest, ActionStartedDuringAFrameTakesItsFirstStepOnTheNextFrame) {
    RefPtr<Node> node = addNode();
    std::vector<std::uint64_t> calls;
    // Started from a timer in frame 1: the callback runs at frame 2's action step; a 1 s delay then ends
    // in 61.
    node->scheduleOnce(
        [&](float) {
            node->runAction(CallFunc::create([&] { calls.push_back(frameNow()); }));
            node->runAction(DelayTime::create(1.0));
        },
        0.0f, "start");
    // Runs frame 1 alone, so the check below can show that the timer started the callback action
    // without the callback running yet.
    driver.step();
    EXPECT_TRUE(calls.empty());
    // frameWhen counts from its own first step, which here is frame 2. A result of 60 therefore
    // means frame 61, as the delay takes its sixty steps in frames 2 to 61.
    EXPECT_EQ(60, frameWhen([&] { return node->getNumberOfRunningActions() == 0; }));
    // The braces make a list holding the single value 2: the callback ran once, in frame 2.
    EXPECT_EQ(std::vector<std::uint64_t>{2}, calls);
}

// "inner" is added while frame 1's timers are being fired. It has to wait for the next pass,
// otherwise a callback that keeps adding timers could extend the pass it runs in. "outer" is a
// one-shot and appears once.
TEST_F(FrameTest, TimerRegisteredInACallbackFirstFiresOnTheNextFrame) {
    RefPtr<Node> node = addNode();
    std::vector<std::pair<std::string, std::uint64_t>> fired;
    node->scheduleOnce(
        [&](float) {
            fired.emplace_back("outer", frameNow());
            node->scheduleEveryFrame([&](float) { fired.emplace_back("inner", frameNow()); }, "inner");
        },
        0.0f, "outer");
    driver.step(3);
    const std::vector<std::pair<std::string, std::uint64_t>> expected{
        {"outer", 1}, {"inner", 2}, {"inner", 3}};
    EXPECT_EQ(expected, fired);
}

// One row of the timer table. The leading string of each row initialises the NamedCase base, and
// the fields below follow in order.
struct TimerCase : testing_support::NamedCase {
    // Makes the schedule call under test on the given node. The callback comes from the test body,
    // so a row differs from the others only in the kind of timer, its delay and its key.
    std::function<void(Node&, TimerCallback)> registerTimer;
    std::vector<std::uint64_t> firingFrames;  // within the first 12 frames
    float passed;                             // what each call is passed, in seconds
};

// CoreTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class TimerRules : public CoreTest, public ::testing::WithParamInterface<TimerCase> {};

// Compares the whole list of firing frames, so a missed, extra or shifted call fails the row. The
// time passed is checked inside the callback, on each call.
TEST_P(TimerRules, FireOnTheExpectedFramesWithTheAccumulatedTime) {
    const TimerCase& c = GetParam();
    RefPtr<Node> node = addNode();
    std::vector<std::uint64_t> frames;
    c.registerTimer(*node, [&](float dt) {
        frames.push_back(frameNow());
        // The passed time may be a sum of several float frame times, so it is compared with a
        // tolerance.
        EXPECT_NEAR(c.passed, dt, 1e-5) << "frame " << frameNow();
    });
    driver.step(12);
    EXPECT_EQ(c.firingFrames, frames);
}

// Its length matches the twelve frames that the test steps.
const std::vector<std::uint64_t> kEveryFrame{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// At 1/60 s a frame, 0.1 s is six frames and 0.05 s is three, which gives frames 6 and 3, 6, 9,
// 12. An interval of 0.01 s is shorter than a frame (about 0.0167 s): it fires once a frame and is
// passed the whole frame time, with no extra calls to catch up.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerRules,
    ::testing::Values(TimerCase{"OneShotDelayZeroFiresOnTheNextFrameOnly",
                                [](Node& n, TimerCallback f) { n.scheduleOnce(std::move(f), 0.0f, "t"); },
                                {1},
                                1 / 60.0f},
                      TimerCase{"OneShotFiresOnTheFrameItsDelayHasPassed",
                                [](Node& n, TimerCallback f) { n.scheduleOnce(std::move(f), 0.1f, "t"); },
                                {6},
                                0.1f},
                      TimerCase{"EveryFrameIsPassedTheFrameTime",
                                [](Node& n, TimerCallback f) { n.scheduleEveryFrame(std::move(f), "t"); },
                                kEveryFrame, 1 / 60.0f},
                      TimerCase{"IntervalShorterThanAFrameFiresOnceAFrame",
                                [](Node& n, TimerCallback f) { n.schedule(std::move(f), 0.01f, "t"); },
                                kEveryFrame, 1 / 60.0f},
                      TimerCase{"IntervalOfThreeFramesIsPassedTheTimeSinceItLastFired",
                                [](Node& n, TimerCallback f) { n.schedule(std::move(f), 0.05f, "t"); },
                                {3, 6, 9, 12},
                                0.05f},
                      TimerCase{"RegisteringTheSameKeyTwiceKeepsOneTimer",
                                [](Node& n, TimerCallback f) {
                                    // f is copied here because the next call needs it too.
                                    n.schedule(f, 0.05f, "t");
                                    // The same key replaces the 0.05 s interval. If both timers
                                    // were kept, there would also be calls in frames 3 and 9.
                                    n.schedule(f, 0.1f, "t");
                                },
                                {6, 12},
                                0.1f}),
    testing_support::CaseName());

// All four timers are due in frame 1, as 0.01 s is less than a frame. Every-frame timers go first
// across all nodes, then the others, each group in the order registered. "b interval" is
// registered first yet fires third.
TEST_F(FrameTest, TimersFireInRegistrationOrderEveryFrameTimersFirst) {
    RefPtr<Node> a = addNode();
    RefPtr<Node> b = addNode();
    std::vector<std::string> order;
    const auto note = [&](const char* what) { return [&order, what](float) { order.push_back(what); }; };
    b.get()->schedule(note("b interval"), 0.01f, "i");
    a->scheduleEveryFrame(note("a frame"), "f");
    a->scheduleOnce(note("a once"), 0.0f, "o");
    b->scheduleEveryFrame(note("b frame"), "f");
    driver.step();
    EXPECT_EQ((std::vector<std::string>{"a frame", "b frame", "b interval", "a once"}), order);
}

// "first" removes "second" before its turn in the same pass, so "second" never fires. "third" must
// neither be skipped nor fire twice because of the removals, hence one call in each of the two
// frames.
TEST_F(FrameTest, TimerMayRemoveItselfAndOthersWhileFiring) {
    RefPtr<Node> node = addNode();
    std::vector<std::string> fired;
    node->scheduleEveryFrame(
        [&](float) {
            fired.push_back("first");
            node->unschedule("first");
            node->unschedule("second");
        },
        "first");
    node->scheduleEveryFrame([&](float) { fired.push_back("second"); }, "second");
    node->scheduleEveryFrame([&](float) { fired.push_back("third"); }, "third");
    driver.step(2);
    EXPECT_EQ((std::vector<std::string>{"first", "third", "third"}), fired);
    EXPECT_FALSE(node->isScheduled("first"));
    EXPECT_TRUE(node->isScheduled("third"));
}

TEST_F(FrameTest, TimerReRegisteringItselfFromItsCallbackRunsOnce) {
    RefPtr<Node> node = addNode();
    int calls = 0;
    // Needs a named std::function, since the lambda passes itself on by reference. It has to
    // outlive the steps below.
    std::function<void(float)> poll = [&](float) {
        ++calls;
        node->scheduleEveryFrame(poll, "poll");
    };
    node->scheduleEveryFrame(poll, "poll");
    driver.step(3);
    EXPECT_EQ(3, calls);
}

// Timers and actions may be added off the stage, where they wait without time passing for them.
// The move covers 60 units in 60 frames, so 1 a frame: five frames on stage give 5, where counting
// the earlier five would give 10.
TEST_F(FrameTest, TimersAndActionsRunOnlyWhileTheirNodeIsOnStage) {
    RefPtr<Node> node = Node::create();
    int ticks = 0;
    node->scheduleEveryFrame([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1.0, {60, 0}));
    driver.step(5);
    EXPECT_EQ(0, ticks);
    EXPECT_EQ(0.0f, node->getPositionX());

    scene->addChild(node);
    driver.step(5);
    EXPECT_EQ(5, ticks);
    EXPECT_NEAR(5.0f, node->getPositionX(), 1e-3);

    // The local reference keeps the node alive, so this tests a node that has left the stage, not
    // a destroyed one.
    node->removeFromParent();
    driver.step(5);
    EXPECT_EQ(5, ticks);
    EXPECT_NEAR(5.0f, node->getPositionX(), 1e-3);
}

// The test keeps its own reference to the action, which therefore outlives the node it was moving.
TEST_F(FrameTest, ActionsAndTimersOfADestroyedNodeAreInert) {
    bool destroyed = false;
    RefPtr<Probe> probe = Probe::create(&destroyed);
    scene->addChild(probe);
    int ticks = 0;
    RefPtr<MoveBy> move = MoveBy::create(1.0, {10, 0});
    probe->runAction(move);
    probe->scheduleEveryFrame([&](float) { ++ticks; }, "tick");
    driver.step();
    probe->removeFromParent();
    // Drops the last reference after the scene has let go of its own, which runs the Probe's
    // destructor.
    probe = nullptr;
    ASSERT_TRUE(destroyed);
    EXPECT_EQ(nullptr, move->getTarget());
    driver.step(3);
    move->step(0.1);  // stepped by hand after its node has gone: nothing to move, nothing dereferenced
    EXPECT_EQ(1, ticks);
}

TEST_F(FrameTest, CallbackThatDestroysItsOwnNodeStopsTheRestOfItsSequence) {
    bool destroyed = false;
    RefPtr<Probe> probe = Probe::create(&destroyed);
    scene->addChild(probe);
    Node* raw = probe.get();
    // Leaves the scene as the owner, so that removeFromParent destroys the node while its own
    // callback is still running.
    probe = nullptr;
    int after = 0;
    raw->runAction(Sequence::create({CallFunc::create([raw] { raw->removeFromParent(); }),
                                     CallFunc::create([&] { ++after; }), MoveBy::create(0.1, {5, 5})}));
    // Whichever runs first, this timer or the sequence's callback, destroys the node. The other
    // must then not run, because its raw pointer would dangle.
    raw->scheduleEveryFrame([raw](float) { raw->removeFromParent(); }, "also");
    driver.step(3);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(0, after);
}

TEST_F(FrameTest, TimerThatDestroysItsOwnNodeLeavesTheOtherTimersFiring) {
    bool destroyed = false;
    RefPtr<Probe> probe = Probe::create(&destroyed);
    scene->addChild(probe);
    Node* raw = probe.get();
    probe = nullptr;
    RefPtr<Node> other = addNode();
    int otherTicks = 0;
    raw->scheduleEveryFrame([raw](float) { raw->removeFromParent(); }, "leave");
    // Due in the same pass as "leave", right after the node is gone, so firing it would fail the
    // test.
    raw->scheduleEveryFrame([](float) { ADD_FAILURE() << "timer of a destroyed node fired"; }, "late");
    other->scheduleEveryFrame([&](float) { ++otherTicks; }, "tick");
    driver.step(2);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(2, otherTicks);
}

// While the animation is stopped, step() runs no frame: no timer fires and the frame count stays
// at 0.
TEST_F(FrameTest, StoppedAnimationRunsNoFrameAndDropsInputQueuedMeanwhile) {
    RefPtr<Node> node = addNode();
    int ticks = 0;
    node->scheduleEveryFrame([&](float) { ++ticks; }, "tick");
    auto* manager = SceneManager::get();
    manager->stopAnimation();
    driver.keyRelease(KEY_BACK);
    driver.step(3);
    EXPECT_EQ(0, ticks);
    EXPECT_EQ(0u, manager->getFrameCount());
    manager->startAnimation();

    // The listener is added only after the restart. If the key released earlier were still queued,
    // the next step would deliver it and keys would be 1.
    int keys = 0;
    RefPtr<KeyListener> listener = KeyListener::create();
    listener->onKeyReleased = [&](int, Event*) { ++keys; };
    manager->getEventDispatcher()->addListenerWithSceneGraphPriority(listener, node);
    driver.step();
    EXPECT_EQ(1, ticks);
    EXPECT_EQ(0, keys);
}

}  // namespace
