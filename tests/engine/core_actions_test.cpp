// What actions do to their node frame by frame: interpolation, hand-over of leftover time, relative moves,
// repeats.

#include "core_fixture.h"

#include <engine/actions.h>

namespace {

using namespace engine;
using core_testing::CoreTest;

// Google Test builds a fresh fixture for each test, so no action or position carries over from one
// test to another. The expected numbers rest on a frame of 1/60 s: driver.step(30) advances 0.5 s.
// Durations are chosen to end either on a frame boundary or deliberately between two.
class ActionTest : public CoreTest {
  protected:
    RefPtr<Node> node = addNode();
};

TEST_F(ActionTest, SequenceHandsTheTimeLeftOverByOneStepToTheNext) {
    // 1.5 frames per step: the second step gets the half frame the first leaves, so both end in 3 frames.
    node->runAction(Sequence::create({MoveBy::create(0.025, {25, 0}), MoveBy::create(0.025, {0, 25})}));
    // Two frames are 0.0333 s. The first move uses 0.025 s, and the 0.0083 s left over is a third
    // of the second move, hence 25 / 3 below. Without the hand-over, y would still be 0 here.
    driver.step(2);
    EXPECT_FLOAT_EQ(25.0f, node->getPositionX());
    EXPECT_NEAR(25.0f / 3.0f, node->getPositionY(), 1e-3);
    driver.step();
    EXPECT_FLOAT_EQ(25.0f, node->getPositionY());
    EXPECT_EQ(0, node->getNumberOfRunningActions());
}

TEST_F(ActionTest, ZeroLengthStepsFinishOnTheirFirstUpdateWithinTheSequence) {
    std::vector<std::uint64_t> calls;
    node->setVisible(false);
    node->runAction(Sequence::create({DelayTime::create(0.5), Show::create(),
                                      CallFunc::create([&] { calls.push_back(frameNow()); }), Hide::create(),
                                      CallFunc::create([&] { calls.push_back(frameNow()); })}));
    EXPECT_EQ(30, frameWhen([&] { return !calls.empty(); }));
    EXPECT_EQ((std::vector<std::uint64_t>{30, 30}), calls);
    // Show and Hide both ran in that frame, so their order within the sequence decides the result.
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(0, node->getNumberOfRunningActions());
}

// Each relative action has to add its own change to the node's current position. If each wrote its
// start plus its progress, the last one updated would overwrite the others. Here x ends at 10 +
// 100 + 50 and y at 10 + 40, as the jump's net change is zero.
TEST_F(ActionTest, RelativeMovesOnOneNodeAllTakeFullEffect) {
    node->setPosition(10, 10);
    node->runAction(MoveBy::create(0.5, {100, 0}));
    node->runAction(MoveBy::create(0.25, {0, 40}));
    node->runAction(MoveBy::create(0.5, {50, 0}));
    node->runAction(JumpBy::create(0.5, {0, 0}, 20, 1));
    EXPECT_EQ(4, node->getNumberOfRunningActions());
    driver.step(15);
    EXPECT_EQ(3, node->getNumberOfRunningActions());  // the 0.25 s move left on the step it finished
    driver.step(15);
    EXPECT_FLOAT_EQ(160.0f, node->getPositionX());
    EXPECT_NEAR(50.0f, node->getPositionY(), 1e-3);
    EXPECT_EQ(0, node->getNumberOfRunningActions());
}

// Eased moves out and back, as a fan of buttons opens and closes: each ends exactly on its start plus its
// delta (rounded once), and a move back that starts before the first has ended still brings the node home.
TEST_F(ActionTest, RelativeMovesThereAndBackEndOnTheirDeltasExactly) {
    const auto eased = [](double seconds, float dx) {
        return Sequence::create(
            {DelayTime::create(0), EaseBackOut::create(MoveBy::create(seconds, {dx, 0}))});
    };
    for (const float width : {768.0f, 800.0f, 1080.0f}) {
        const float unit = width / 768.0f;
        const Vec2 home(100 * unit, 100);
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", button " << k);
            const float dx = 100.0f * float(k) * unit;
            // Runs from 0.7 s to 1.3 s, at most 78 frames, so a step of 100 lets any of these
            // moves finish.
            const double seconds = 0.5 + 0.2 * k;
            // Starts each button from the exact home value, so rounding left by the previous round
            // cannot build up.
            node->setPosition(home);
            node->runAction(eased(seconds, dx));
            driver.step(100);
            const float opened = home.x + dx;
            EXPECT_EQ(opened, node->getPositionX());
            node->runAction(eased(seconds, -dx));
            driver.step(100);
            // Compared with opened - dx and not with home.x, because adding and then subtracting a
            // float may not give back the starting value when the unit is fractional.
            EXPECT_EQ(opened - dx, node->getPositionX());  // home itself on the design width
            EXPECT_EQ(home.y, node->getPositionY());

            node->runAction(eased(seconds, dx));
            // 60 frames are 1 s. Buttons 1 and 2 (0.7 s and 0.9 s) have already arrived, while 3
            // and 4 (1.1 s and 1.3 s) are still moving when the way back starts, so both cases are
            // covered.
            driver.step(60);
            node->runAction(eased(seconds, -dx));
            driver.step(100);
            // Overlapping moves mix their float additions, so x only has to come home within a
            // tolerance. Neither move changes y, which stays exact.
            EXPECT_NEAR(home.x, node->getPositionX(), 1e-4);
            EXPECT_EQ(home.y, node->getPositionY());
        }
    }
}

TEST_F(ActionTest, JumpRisesToItsHeightMidwayAndLandsWhereItStarted) {
    node->setPosition(100, 200);
    node->runAction(JumpBy::create(1.0, {0, 0}, 20, 1));
    driver.step(30);
    EXPECT_NEAR(220.0f, node->getPositionY(), 1e-3);
    driver.step(30);
    EXPECT_NEAR(200.0f, node->getPositionY(), 1e-3);
    EXPECT_FLOAT_EQ(100.0f, node->getPositionX());
}

TEST_F(ActionTest, AbsoluteActionsInterpolateFromWhereTheNodeStoodWhenStarted) {
    node->setPosition(100, 0);
    node->setScale(2.0f);
    node->setOpacity(55);
    node->setRotation(30);
    node->runAction(Spawn::create({MoveTo::create(0.5, {200, 100}), ScaleTo::create(0.5, 1.0f, 3.0f),
                                   FadeTo::create(0.5, 255), RotateBy::create(0.5, 90)}));
    // Half of 0.5 s, so each value is midway: scale x from 2 to 1 gives 1.5, opacity from 55 to
    // 255 gives 155, and rotation is 30 plus half of 90.
    driver.step(15);
    EXPECT_NEAR(150.0f, node->getPositionX(), 1e-3);
    EXPECT_NEAR(50.0f, node->getPositionY(), 1e-3);
    EXPECT_NEAR(1.5f, node->getScaleX(), 1e-5);
    EXPECT_NEAR(2.5f, node->getScaleY(), 1e-5);
    EXPECT_EQ(155, node->getOpacity());
    EXPECT_NEAR(75.0f, node->getRotation(), 1e-3);
    driver.step(15);
    EXPECT_EQ(Vec2(200, 100), node->getPosition());
    EXPECT_EQ(1.0f, node->getScaleX());
    EXPECT_EQ(3.0f, node->getScaleY());
    EXPECT_EQ(255, node->getOpacity());
    EXPECT_EQ(120.0f, node->getRotation());
}

TEST_F(ActionTest, EaseBackOutOvershootsThenEndsExactlyOnTheEndValue) {
    node->setScale(0.25f);
    node->runAction(EaseBackOut::create(ScaleTo::create(0.5, 1.3f)));
    float highest = 0.0f;
    // Steps one frame at a time because the overshoot shows only between start and end; a single
    // step(30) would see just the final 1.3.
    for (int frame = 0; frame < 30; ++frame) {
        driver.step();
        highest = std::max(highest, node->getScaleX());
    }
    EXPECT_GT(highest, 1.35f);
    EXPECT_EQ(1.3f, node->getScaleX());
    EXPECT_EQ(0, node->getNumberOfRunningActions());
}

TEST_F(ActionTest, EasedRelativeMoveEndsOnItsDelta) {
    node->setPosition(40, 0);
    node->runAction(EaseBackOut::create(MoveBy::create(0.5, {100, 0})));
    driver.step(30);
    EXPECT_FLOAT_EQ(140.0f, node->getPositionX());
}

TEST_F(ActionTest, CountedRepeatCarriesLeftoverTimeIntoTheNextPass) {
    // 1.5 frames a pass: four passes take six frames, not eight.
    RefPtr<Repeat> repeat = Repeat::create(MoveBy::create(0.025, {10, 0}), 4);
    node->runAction(repeat);
    EXPECT_EQ(6, frameWhen([&] { return node->getNumberOfRunningActions() == 0; }));
    // The node has already dropped the finished action; the local RefPtr keeps it alive to be
    // queried.
    EXPECT_EQ(4u, repeat->getCompletedPasses());
    EXPECT_FLOAT_EQ(40.0f, node->getPositionX());
}

// 45 frames are one and a half passes: 10 + 90 + 45 = 145. A second pass that reused the first
// start value of 10 would show 55 instead.
TEST_F(ActionTest, RepeatRestartsItsPassReadingStartValuesAfresh) {
    node->setRotation(10);
    node->runAction(Repeat::create(RotateBy::create(0.5, 90), 3));
    driver.step(45);
    EXPECT_NEAR(145.0f, node->getRotation(), 1e-3);
    driver.step(45);
    EXPECT_FLOAT_EQ(280.0f, node->getRotation());
}

// The count is the largest 32-bit unsigned value. Pass ends must still fall every 120 frames, so
// the position within a pass cannot come from a coarsely rounded fraction of the huge total.
TEST_F(ActionTest, LongestCountedRepeatKeepsEveryPassItsFullLength) {
    std::vector<std::uint64_t> ends;
    RefPtr<Repeat> repeat =
        Repeat::create(Sequence::create({JumpBy::create(2.0, {0, 0}, 20, 1),
                                         CallFunc::create([&] { ends.push_back(frameNow()); })}),
                       4294967295u);
    node->runAction(repeat);
    driver.step(600);
    EXPECT_EQ((std::vector<std::uint64_t>{120, 240, 360, 480, 600}), ends);
    EXPECT_EQ(5u, repeat->getCompletedPasses());
    EXPECT_FALSE(repeat->isDone());
    // The total is 8589934590 s. A 32-bit float would round it to 8589934592, which this
    // comparison rejects.
    EXPECT_DOUBLE_EQ(2.0 * 4294967295.0, repeat->getDuration());
}

// A pass without length uses up no time, so repeating until the frame's time is spent would never
// return. One pass a frame gives three calls in five frames, and the endless empty sequence is the
// one action still running.
TEST_F(ActionTest, RepeatOfAnInstantActionTakesOnePassAFrame) {
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    node->runAction(RepeatForever::create(Sequence::create(std::vector<RefPtr<FiniteTimeAction>>{})));
    driver.step(5);
    EXPECT_EQ(3, calls);
    EXPECT_EQ(1, node->getNumberOfRunningActions());
}

TEST_F(ActionTest, RepeatForeverRunsUntilStopped) {
    int passes = 0;
    RefPtr<RepeatForever> forever = RepeatForever::create(
        Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { ++passes; })}));
    node->runAction(forever);
    // A pass is 0.1 s, or 6 frames, so 60 frames make 10 passes.
    driver.step(60);
    EXPECT_EQ(10, passes);
    node->stopAction(forever);
    EXPECT_EQ(0, node->getNumberOfRunningActions());
    driver.step(60);
    EXPECT_EQ(10, passes);
}

TEST_F(ActionTest, StopAllActionsFreezesTheNodeWhereItIs) {
    node->runAction(MoveBy::create(1.0, {60, 0}));
    node->runAction(RepeatForever::create(RotateBy::create(1.0, 360)));
    driver.step(10);
    node->stopAllActions();
    EXPECT_EQ(0, node->getNumberOfRunningActions());
    const Vec2 at = node->getPosition();
    driver.step(10);
    EXPECT_EQ(at, node->getPosition());
}

// The first callback stops the action while its own sequence is being updated. Both callbacks take
// no time and would otherwise run in the same update, so the sequence must notice the stop before
// it goes on to the second.
TEST_F(ActionTest, StoppingFromInsideACallbackEndsTheActionAtOnce) {
    int after = 0;
    node->runAction(Sequence::create(
        {CallFunc::create([&] { node->stopAllActions(); }), CallFunc::create([&] { ++after; })}));
    driver.step(2);
    EXPECT_EQ(0, after);
    EXPECT_EQ(0, node->getNumberOfRunningActions());
}

TEST_F(ActionTest, RunningARunningActionAgainRestartsItInsteadOfDoublingIt) {
    RefPtr<MoveBy> move = MoveBy::create(0.5, {30, 0});
    node->runAction(move);
    driver.step(15);
    // Half of the move is done, so x is 15. The restart runs the full 30 again from there and ends
    // at 45; merely carrying on would end at 30.
    node->runAction(move);
    EXPECT_EQ(1, node->getNumberOfRunningActions());
    driver.step(30);
    EXPECT_FLOAT_EQ(45.0f, node->getPositionX());
}

}  // namespace
