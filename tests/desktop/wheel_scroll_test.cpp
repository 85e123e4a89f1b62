// The mouse wheel as the desktop host turns it into a finger's drag: it scrolls the level list like a
// finger, presses none of its buttons, and drags nothing where there is no list.
#include "wheel_scroll.h"

#include "screens/screens_fixture.h"

#include <engine/scene_manager.h>
#include <engine/ui.h>

#include <vector>

namespace {

using testing_support::ScreensTest;

class WheelScroll : public ScreensTest {
  protected:
    // The notches turned at a design point, each one frame's touches, as the host queues them.
    void turn(engine::Vec2 at, int ticks) {
        for (const desktop::FingerStep& step : desktop::wheelDrag(runningScene(), at, ticks))
            engine::SceneManager::get()->queueTouch(step.phase, step.at);
        frames(1);
    }
    void settle() {
        ASSERT_TRUE(runUntil([this] { return !levels() || !levels()->levelPageView->isScrolling(); }, 400));
        ASSERT_TRUE(levels()) << "the level list has gone";
    }
    float listTop() const { return levels()->levelPageView->getInnerContainerPosition().y; }
};

TEST_F(WheelScroll, ANotchScrollsTheListByACardAndPressesNoLevel) {
    const struct {
        const char* name;
        std::vector<int> notches;
        float travel;  // of the list, up the screen
    } cases[] = {
        {"a notch towards the player brings the next card up", {-1}, 120},
        {"three notches in one turn", {-3}, 360},
        {"two notches on, one back", {-2, 1}, 120},
        {"away from the player at the top, the list gives and bounces back", {1}, 0},
    };
    openLevelSelection();
    ASSERT_NO_FATAL_FAILURE(settle());
    // On level 1's play button, which is open: a tap there would start the level.
    const engine::Vec2 at = drawnCentre(levels()->playBtns[0]);
    const int taps = effectPlays("tap.mp3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float before = listTop();
        for (int notch : c.notches) {
            turn(at, notch);
            ASSERT_NO_FATAL_FAILURE(settle());
        }
        EXPECT_FLOAT_EQ(listTop() - before, c.travel);
        frames(30);
        EXPECT_TRUE(showing<LevelScreen>());
        EXPECT_EQ(effectPlays("tap.mp3"), taps);
        // Back to the top for the next case.
        levels()->levelPageView->scrollToTop(0, false);
    }
}

TEST_F(WheelScroll, WhereThereIsNoListTheWheelDragsNothing) {
    openLevelSelection();
    EXPECT_TRUE(desktop::wheelDrag(runningScene(), drawnCentre(levels()->homeBtn), 1).empty());
    key(engine::KEY_BACK);
    confirmBack();
    waitFor<MainScreen>();
    tapPlay();
    waitFor<GamePlay>();
    // Over the wheel of letters: a drag there would join them into a word.
    EXPECT_TRUE(desktop::wheelDrag(runningScene(), drawnCentre(play()->wheelBg), -1).empty());
}

}  // namespace
