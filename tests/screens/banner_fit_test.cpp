/*
 * Checks that a screen shrinks vertically when the host reports a scale below 1, and that touches
 * then land where the shrunk buttons are drawn. The parameterised tests run the same body on the
 * title and on the level selection, with reach() choosing the walk. The other tests cover what
 * happens after the fit, on one screen or across several. The order of setting host.scaleFactor
 * against the walk matters: the screen that is running when the factor drops is the one that asks
 * and shrinks, while later screens reuse the answer.
 */
#include "screens_fixture.h"

#include <engine/node.h>
#include <engine/sprite.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using testing_support::ScreensTest;

enum class Shown { Title, LevelSelection };

const char* nameOf(Shown shown) {
    return shown == Shown::Title ? "title" : "level_selection";
}

// Lets the test framework print the parameter by name in failure messages; it must sit in the same
// namespace as Shown to be found by argument lookup.
std::ostream& operator<<(std::ostream& os, Shown shown) {
    return os << nameOf(shown);
}

class BannerFitTest : public ScreensTest, public ::testing::WithParamInterface<Shown> {
  protected:
    // Returns with the requested screen running and no fade on, so the caller can change
    // host.scaleFactor knowing which screen will be polling.
    engine::Node* reach() {
        if (GetParam() == Shown::Title) {
            launchToTitle();
            return title();
        }
        openLevelSelection();
        return levels();
    }

    // Index of the first log line equal to `line` after `from`; -1 when there is none.
    int logIndex(const std::string& line, int from = -1) const {
        // The addition happens before the cast, so the default of -1 starts at 0 and a hit at 4
        // resumes at 5, which keeps a search from finding its own starting line again.
        for (auto i = static_cast<std::size_t>(from + 1); i < log.size(); ++i) {
            if (log[i] == line) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_P(BannerFitTest, FirstAnswerShrinksTheScreenOnceAboutItsTopEdge) {
    engine::Node* shown = reach();
    // The factor is changed only after this check; set earlier, it would be answered on the title
    // during the walk to the level selection.
    ASSERT_EQ(shown->getScaleY(), 1.0f);

    host.scaleFactor = 0.9f;
    seconds(1.0);
    frames(5);
    const int answered = logIndex("continues call= 0.900000");
    // Each search starts after the previous hit, so three found indices prove the order answer,
    // hand-over, shrink. The counts below add that no step ran twice.
    const int handedOver = logIndex("not zero call= 0.900000", answered);
    const int shrinking = logIndex("dorvel_VIEW_SCALE= 0.900000", handedOver);
    ASSERT_GE(answered, 0);
    EXPECT_GT(handedOver, answered);
    EXPECT_GT(shrinking, handedOver);
    EXPECT_EQ(logCount("continues call= 0.900000"), 1);
    EXPECT_EQ(logCount("not zero call= 0.900000"), 1);
    EXPECT_EQ(logCount("dorvel_VIEW_SCALE= 0.900000"), 1);

    EXPECT_EQ(shown->getScaleX(), 1.0f);
    EXPECT_EQ(shown->getScaleY(), 0.9f);
    // The top edge stays; the bottom rises and leaves the host its strip.
    EXPECT_NEAR(shown->convertToWorldSpace(engine::Vec2(384, 1024)).y, 1024.0f, 1e-3);
    // Only the height is scaled, measured from the top: 1024 - (1024 - 0) * 0.9 = 102.4, so the
    // strip below is 102.4 units high.
    EXPECT_NEAR(shown->convertToWorldSpace(engine::Vec2(384, 0)).y, 102.4f, 1e-3);

    // Once an answer has been taken the polling must stop, so a further second may add no call and
    // no second shrink.
    const int asked = host.count("getScaleLevel");
    seconds(1.0);
    EXPECT_EQ(host.count("getScaleLevel"), asked);
    EXPECT_EQ(shown->getScaleY(), 0.9f);
}

TEST_P(BannerFitTest, AHostThatNeverAnswersLeavesTheScreenWholeAndIsAskedEveryFrame) {
    engine::Node* shown = reach();
    // Both counts are differences because the walk to the screen has already polled the host a
    // number of times.
    const int asked = host.count("getScaleLevel");
    const int logged = logCount("continues call= 1.000000");
    frames(90);
    EXPECT_EQ(host.count("getScaleLevel") - asked, 90);
    EXPECT_EQ(logCount("continues call= 1.000000") - logged, 90);
    EXPECT_EQ(shown->getScaleY(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerFitTest, ::testing::Values(Shown::Title, Shown::LevelSelection),
                         [](const auto& p) { return std::string(nameOf(p.param)); });

class FitTest : public ScreensTest {};

TEST_F(FitTest, ALaterScreenFitsWithoutAskingTheHostAgain) {
    // Set before the walk, so the title gets the answer on the way. The total of 1 below therefore
    // covers the title, the play screen and the level selection together.
    host.scaleFactor = 0.9f;
    openLevelSelection();
    seconds(1.0);
    frames(5);
    EXPECT_EQ(host.count("getScaleLevel"), 1);
    EXPECT_EQ(levels()->getScaleY(), 0.9f);
}

TEST_F(FitTest, AfterTheFitPlayIsHitWhereItIsDrawn) {
    host.scaleFactor = 0.9f;
    launchToTitle();
    engine::Sprite* button = title()->playBtn;
    // The shrink over and the button between hops, on its layout height 282.
    ASSERT_TRUE(runUntil(
        [&] { return title()->getScaleY() == 0.9f && std::abs(button->getPositionY() - 282.0f) < 1e-3f; }));
    // The layout height 282 is drawn at 1024 - (1024 - 282) * 0.9 = 356.2, which leaves 74.2 units
    // between the two places.
    const engine::Vec2 drawn = drawnCentre(button);
    EXPECT_NEAR(drawn.x, 384.0f, 1e-3);
    EXPECT_NEAR(drawn.y, 356.2f, 1e-2);

    // The unshrunk place lies outside the drawn button at any angle of its spin.
    const engine::Size image = button->getContentSize();
    // Half the diagonal is the farthest a corner gets from the centre at any rotation. It must
    // stay under the 74.2 gap, or the tap at the old place could hit the button rightly.
    const float reach = 0.5f * std::hypot(image.width, image.height) * button->getScaleX() * 0.9f;
    ASSERT_LT(reach, drawn.y - 282.0f) << "the button image is too large for this check";
    tap({384, 282});
    EXPECT_TRUE(showing<MainScreen>());

    tap(drawn);
    waitFor<GamePlay>();
}

TEST_F(FitTest, AfterTheFitHomeIsHitWhereItIsDrawn) {
    openLevelSelection();
    // Set after the walk, so here it is the level selection that receives the answer and shrinks.
    host.scaleFactor = 0.9f;
    ASSERT_TRUE(runUntil([this] { return levels()->getScaleY() == 0.9f; }));
    const engine::Sprite* home = levels()->homeBtn;
    const engine::Rect layout = home->getBoundingBox();
    const engine::Vec2 drawn = drawnCentre(home);
    EXPECT_NEAR(drawn.y, 1024.0f - 60.0f * 0.9f, 1e-2);

    // Just inside the bottom of its unshrunk box, which now lies below the drawn button.
    tap({drawn.x, layout.getMinY() + 1.0f});
    // Gives a wrongly accepted touch time to show itself: showing() is false during a fade as well
    // as on another screen.
    frames(40);
    EXPECT_TRUE(showing<LevelScreen>());

    // A press with no release is enough, since the home button acts when the touch begins.
    down(drawn);
    waitFor<MainScreen>();
}

}  // namespace
