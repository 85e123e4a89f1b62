// Touch and key dispatch: who hears first, claiming, swallowing, and listeners that come and go.

#include "core_fixture.h"

#include <engine/input.h>

#include <functional>

namespace {

using namespace engine;
using core_testing::CoreTest;

// Listeners of all nodes write to one log, so a test can compare the order between listeners as
// well as what each one heard.
class InputTest : public CoreTest {
  protected:
    // A 100 x 100 node centred on (200, 200) with a touch listener that logs "name:phase".
    RefPtr<TouchListener> listen(const std::string& name, Node* node, bool claims, bool swallows) {
        RefPtr<TouchListener> listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        // name and claims are captured by value, because the handlers run long after listen() has
        // returned.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            heard.push_back(name + ":began");
            // The return value is the claim: a listener that returns false hears nothing more of
            // this touch.
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { heard.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { heard.push_back(name + ":cancelled"); };
        dispatcher()->addListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // The position is in the parent's space. Under another square, whose lower left corner is at
    // (150, 150), the child is centred on (350, 350) in the world and does not cover the tapped
    // point. Its listener still hears the tap, since touches reach listeners without a hit test.
    RefPtr<Node> square(int z, Node* parent = nullptr) {
        RefPtr<Node> node = Node::create();
        node->setContentSize({100, 100});
        node->setPosition(200, 200);
        (parent ? parent : scene.get())->addChild(node, z);
        return node;
    }

    // Queues a whole touch and delivers it in a single frame. The three phases keep their order.
    void tap() {
        driver.touchDown({200, 200});
        driver.touchMove({205, 200});
        driver.touchUp({205, 200});
        driver.step();
    }

    static EventDispatcher* dispatcher() { return SceneManager::get()->getEventDispatcher(); }

    // Grows over the whole test. A test that taps several times either clears it between taps or
    // expects the joined log.
    std::vector<std::string> heard;
};

// The bottom listener never swallows, so a row needs no field for it.
struct OverlapCase : testing_support::NamedCase {
    // A claim is the value returned from onTouchBegan. Swallowing has an effect only together with
    // a claim.
    bool topClaims, topSwallows, bottomClaims;
    std::vector<std::string> heard;
};

class OverlappingNodes : public InputTest, public ::testing::WithParamInterface<OverlapCase> {};

// Both squares stand in the same place and differ in z, 0 against 1, so only the drawing order can
// put "top" first.
TEST_P(OverlappingNodes, TopHearsFirstAndASwallowingClaimHidesTheTouch) {
    const OverlapCase& c = GetParam();
    RefPtr<Node> bottom = square(0);
    RefPtr<Node> top = square(1);
    // Registered bottom-first and top-last on purpose: the drawing order decides, not the order added.
    auto b = listen("bottom", bottom, c.bottomClaims, false);
    auto t = listen("top", top, c.topClaims, c.topSwallows);
    tap();
    EXPECT_EQ(c.heard, heard);
}

// Each phase goes to all claimers, top first, before the next phase starts, so the two names
// alternate in "BothClaim". When the top one claims and swallows, the bottom one does not even
// hear the beginning. When it declines, its swallow setting does nothing. In the last row the
// bottom one hears the beginning, declines, and is left out from then on.
INSTANTIATE_TEST_SUITE_P(
    Touches, OverlappingNodes,
    ::testing::Values(OverlapCase{"BothClaim",
                                  true,
                                  false,
                                  true,
                                  {"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended",
                                   "bottom:ended"}},
                      OverlapCase{"TopSwallows", true, true, true, {"top:began", "top:moved", "top:ended"}},
                      OverlapCase{"SwallowerThatDeclinesLetsItThrough",
                                  false,
                                  true,
                                  true,
                                  {"top:began", "bottom:began", "bottom:moved", "bottom:ended"}},
                      OverlapCase{"OnlyClaimersHearTheRest",
                                  true,
                                  false,
                                  false,
                                  {"top:began", "bottom:began", "top:moved", "top:ended"}}),
    testing_support::CaseName());

// Hearing order is the drawing order reversed. The drawing goes scene, high (3), then the panel's
// subtree (5): behindPanel, panel, onPanel. Every listener declines, so each one appears once,
// with its beginning only.
TEST_F(InputTest, OrderFollowsDrawingAcrossTheTree) {
    RefPtr<Node> panel = square(5);
    RefPtr<Node> behindPanel = square(-1, panel);  // drawn before its parent
    RefPtr<Node> onPanel = square(0, panel);
    RefPtr<Node> high = square(3);
    auto l1 = listen("behindPanel", behindPanel, false, false);
    auto l2 = listen("high", high, false, false);
    auto l3 = listen("onPanel", onPanel, false, false);
    auto l4 = listen("panel", panel, false, false);
    auto l5 = listen("scene", scene, false, false);
    RefPtr<TouchListener> first = TouchListener::create();
    first->onTouchBegan = [this](Touch*, Event*) {
        heard.push_back("fixed -1:began");
        return false;
    };
    // A negative fixed priority is heard before all the listeners placed by the scene graph,
    // although this one is added last.
    dispatcher()->addListenerWithFixedPriority(first, -1);
    tap();
    EXPECT_EQ((std::vector<std::string>{"fixed -1:began", "onPanel:began", "panel:began", "behindPanel:began",
                                        "high:began", "scene:began"}),
              heard);
}

// The order must be worked out again after each change to the tree or the listeners, not just when
// a listener is added.
TEST_F(InputTest, HearingOrderFollowsEachChangeOfTheDrawingOrder) {
    RefPtr<Node> a = square(0);
    RefPtr<Node> b = square(1);
    // At z 3, it stays above a even after a is raised to 2.
    RefPtr<Node> holder = square(3);
    RefPtr<Node> late = Node::create();
    auto la = listen("a", a, false, false);
    auto lb = listen("b", b, false, false);
    // The steps build on each other and cannot be reordered. a goes from 0 to 2, over b's 1, then
    // b moves under holder at 3 and so comes out on top again. Once b is off the stage, its
    // listener is still registered but silent.
    const struct {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> heard;
    } steps[] = {
        {"as built", [] {}, {"b:began", "a:began"}},
        {"a raised above b", [&] { a->setLocalZOrder(2); }, {"a:began", "b:began"}},
        {"b moved into a node drawn above a", [&] { holder->addChild(b); }, {"b:began", "a:began"}},
        {"b taken off the stage", [&] { b->removeFromParent(); }, {"a:began"}},
        {"a listener added on a node added on top",
         [&] {
             // The new square is kept alive by holder once the returned reference is gone. late is
             // drawn inside holder's subtree, so after a.
             square(9, holder)->addChild(late);
             // The returned reference is dropped, so from here the dispatcher keeps the listener
             // alive.
             listen("late", late, false, false);
         },
         {"late:began", "a:began"}},
        {"the listener removed", [&] { dispatcher()->removeListener(la); }, {"late:began"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Clears the fixture's log, not the step's expected list of the same name.
        heard.clear();
        step.change();
        tap();
        EXPECT_EQ(step.heard, heard);
    }
}

// Both listeners would claim, so silence can only come from the node being off the stage or the
// listener being disabled.
TEST_F(InputTest, ListenersOffStageOrDisabledHearNothing) {
    RefPtr<Node> offStage = Node::create();
    RefPtr<Node> disabledNode = square(0);
    auto off = listen("off", offStage, true, false);
    auto disabled = listen("disabled", disabledNode, true, false);
    disabled->setEnabled(false);
    tap();
    EXPECT_TRUE(heard.empty());
}

// In the first touch, remover is heard before victim and takes it out before its turn, so victim
// never appears. late is added in the same dispatch and hears neither that beginning nor the end.
TEST_F(InputTest, ListenerChangesDuringDispatchTakeEffectForTheNextEvent) {
    RefPtr<Node> bottom = square(0);
    RefPtr<Node> top = square(1);
    RefPtr<TouchListener> late;
    RefPtr<TouchListener> victim = listen("victim", bottom, true, false);
    RefPtr<TouchListener> remover = TouchListener::create();
    remover->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("remover:began");
        // Runs again in the second touch, when victim is already gone. Removing it twice must do
        // no harm.
        dispatcher()->removeListener(victim);
        // The second touch must not add another listener.
        if (!late)
            late = listen("late", top, true, false);
        return true;
    };
    remover->onTouchEnded = [&](Touch*, Event*) { heard.push_back("remover:ended"); };
    dispatcher()->addListenerWithSceneGraphPriority(remover, top);
    driver.touchDown({200, 200});
    driver.step();
    driver.touchUp({200, 200});
    driver.step();
    // remover has no moved handler, so only "late:moved" is logged. Both listeners sit on the same
    // node, where the one added first is heard first.
    tap();
    // "late" missed the touch it was added during; it hears the next one from its beginning.
    EXPECT_EQ((std::vector<std::string>{"remover:began", "remover:ended", "remover:began", "late:began",
                                        "late:moved", "remover:ended", "late:ended"}),
              heard);
}

TEST_F(InputTest, DestroyingTheNodeOfAListenerRemovesTheListener) {
    RefPtr<Node> node = square(0);
    RefPtr<TouchListener> listener = listen("gone", node, true, false);
    // Taken as a baseline, because the check is only that the dispatcher gives up one reference
    // when the node dies.
    const int held = listener->getReferenceCount();
    node->removeFromParent();
    node = nullptr;
    EXPECT_EQ(held - 1, listener->getReferenceCount());
    EXPECT_EQ(nullptr, listener->getNode());
    tap();
    EXPECT_TRUE(heard.empty());
}

// The local victim reference keeps the listener object alive after its node has died. The
// dispatcher still has to skip it in the dispatch that is already running.
TEST_F(InputTest, HandlerThatDestroysTheNodeOfALaterListenerIsSafe) {
    RefPtr<Node> bottom = square(0);
    RefPtr<Node> top = square(1);
    auto victim = listen("victim", bottom, true, false);
    RefPtr<TouchListener> killer = TouchListener::create();
    killer->onTouchBegan = [&](Touch*, Event*) {
        bottom->removeFromParent();
        // The handler captures the test's own handle by reference, so clearing it here releases
        // the node for good in mid-dispatch.
        bottom = nullptr;
        // Declining rules out swallowing as the reason why victim hears nothing.
        return false;
    };
    dispatcher()->addListenerWithSceneGraphPriority(killer, top);
    tap();
    EXPECT_TRUE(heard.empty());
}

TEST_F(InputTest, TouchCarriesItsLocationsAndASecondFingerIsIgnored) {
    RefPtr<Node> node = square(0);
    std::vector<Vec2> seen;
    RefPtr<TouchListener> listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) {
        // Logs the current, previous and start location, in that order, on each move.
        seen.insert(seen.end(), {t->getLocation(), t->getPreviousLocation(), t->getStartLocation()});
    };
    dispatcher()->addListenerWithSceneGraphPriority(listener, node);
    auto* manager = SceneManager::get();
    // The last argument is the finger. Finger 0 is down, so the events of finger 1 are dropped and
    // do not disturb the previous location: the move to (5, 6) reports (3, 4) before it, not (8,
    // 8).
    manager->queueTouch(TouchPhase::Began, {1, 2}, 0);
    manager->queueTouch(TouchPhase::Began, {9, 9}, 1);
    manager->queueTouch(TouchPhase::Moved, {3, 4}, 0);
    manager->queueTouch(TouchPhase::Moved, {8, 8}, 1);
    manager->queueTouch(TouchPhase::Moved, {5, 6}, 0);
    driver.step();
    EXPECT_EQ((std::vector<Vec2>{{1, 2}, {3, 4}, {1, 2}, {1, 2}, {5, 6}, {3, 4}, {1, 2}}), seen);
}

TEST_F(InputTest, KeyListenersHearReleasedKeyCodes) {
    std::vector<int> codes;
    RefPtr<KeyListener> listener = KeyListener::create();
    listener->onKeyReleased = [&](int code, Event*) { codes.push_back(code); };
    dispatcher()->addListenerWithSceneGraphPriority(listener, scene);
    driver.keyRelease(KEY_BACK);
    driver.keyRelease(KEY_BACKSPACE);
    EXPECT_TRUE(codes.empty());  // queued until the next frame's input step
    driver.step();
    // The literal numbers also pin the values of KEY_BACK and KEY_BACKSPACE, and their order shows
    // that keys arrive as queued.
    EXPECT_EQ((std::vector<int>{6, 7}), codes);
}

}  // namespace
