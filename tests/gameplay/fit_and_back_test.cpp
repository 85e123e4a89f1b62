// The play screen fitted to the host's banner, and the back key's return to the level selection.

#include "play_fixture.h"

#include "app/GameController.h"
#include "host/AdmobHelper.h"
#include "screens/LevelScreenScene.h"

#include <engine/sprite.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class FitTest : public PlayFixture {};

// A factor of 0.9 from the host shrinks the layer in y only. The grid, the drag, the hint, the
// pause panel and the retry must still respond where the shrunk screen draws them, since form()
// and tapOn() aim at drawn centres.
TEST_F(FitTest, ShrinksOnceAndStillPlaysWhereDrawn) {
    host.scaleFactor = 0.9f;
    // The factor and the stored coins are set before open(), because open() launches the game.
    preloadStore({{"CurCoins", "40"}});
    GamePlay* p = open(5);
    ASSERT_NE(p, nullptr);
    seconds(1.2);
    EXPECT_EQ(p->getScaleX(), 1.0f);
    EXPECT_EQ(p->getScaleY(), 0.9f);
    EXPECT_EQ(host.count("getScaleLevel"), 1);
    // One line after 1.2 seconds shows that the check stops once a factor has arrived; at 1.0 it
    // keeps repeating, as the next test counts.
    EXPECT_EQ(logCount("continues call= 0.900000"), 1);
    EXPECT_EQ(logCount("not zero call= 0.900000"), 1);
    EXPECT_EQ(logCount("dorvel_VIEW_SCALE= 0.900000"), 1);
    // The top edge stays; the bottom rises to 102.4.
    EXPECT_NEAR(p->convertToWorldSpace({384, 1024}).y, 1024.0f, 1e-3);
    EXPECT_NEAR(p->convertToWorldSpace({384, 0}).y, 102.4f, 1e-3);

    form(p->answerWords[0]);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(p->ImgTextChar[0][k]->getTag(), 1);
    }
    // The band ends under the finger, in the layer's own frame.
    const engine::Vec2 letter = at(p->letterSprites[0]);
    down(letter);
    move(letter);
    move({384, 300});
    // In the layer's frame this point has y = (300 - 102.4) / 0.9, about 219.6; converted back it
    // must give the finger's 300 again.
    EXPECT_NEAR(p->convertToWorldSpace(p->fingerProbe->getPosition()).y, 300.0f, 1e-3);
    up({384, 300});

    tapOn(p->hintBtn);
    // 40 stored coins less 10 for the hint. The two letters of the first answer and the hinted one
    // make the 3 visible letters below.
    EXPECT_EQ(p->coinCount, 30);
    EXPECT_EQ(visibleGridLetters(), 3);
    tapOn(p->pauseBtn);
    ASSERT_EQ(p->pauseBtn->getTag(), 1);
    tapOn(p->pauseRetryBtn);
    // The wait ends only when play() returns a different object, so a retry that merely closed the
    // pause panel would fail here. From now on the new screen is read through play(), not p.
    ASSERT_TRUE(runUntil([&] { return play() != nullptr && play() != p; }));

    // A later screen applies the factor it already knows, without asking the host again.
    seconds(1.2);
    EXPECT_EQ(play()->getScaleY(), 0.9f);
    EXPECT_EQ(host.count("getScaleLevel"), 1);
    EXPECT_EQ(play()->levelNo, 5);
}

TEST_F(FitTest, HostWithoutAFactorKeepsFullSize) {
    GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    seconds(1);
    EXPECT_EQ(p->getScaleY(), 1.0f);
    // With the factor still at 1.0 the check runs again and again for the whole second, so its
    // line is logged dozens of times and the applied scale is never logged.
    EXPECT_GE(logCount("continues call= 1.000000"), 55);
    EXPECT_EQ(logCount("dorvel_VIEW_SCALE= 1.000000"), 0);
}

enum class Before { Playing, Paused, Complete };

// Codes 6 and 7 both act as the back key; OtherKeysDoNothing covers their neighbours 5 and 8.
struct BackCase : testing_support::NamedCase {
    int code;
    Before state;
    bool confirmedEarly;  // the host's confirmation is already waiting when the key comes
};

class BackKeyTest : public PlayFixture, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, ReturnsToTheLevelSelectionOnceConfirmed) {
    const BackCase& c = GetParam();
    GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    if (c.state == Before::Paused) {
        tapOn(p->pauseBtn);
    } else if (c.state == Before::Complete) {
        // These are both answers of the first level, so the level completes and the stored LevelNo
        // becomes 1, which the check after the return relies on.
        form("do");
        form("to");
        seconds(1);
    }
    const GameController* controller = GameController::getInstance();
    const int screenBefore = controller->getCurGameScreen();
    const int previousBefore = controller->getPrevGameScreen();
    if (c.confirmedEarly) {
        confirmBack();
    }
    key(c.code);
    EXPECT_EQ(host.count("keybackNativeAdDialog"), 1);
    EXPECT_EQ(logCount("You pressed back button"), 1);
    if (!c.confirmedEarly) {
        // Half a second without a confirmation shows that the key alone opens the dialog but does
        // not leave the screen.
        seconds(0.5);
        EXPECT_EQ(play(), p) << "left before the host confirmed";
        confirmBack();
    }
    EXPECT_TRUE(runUntil([&] { return screen<LevelScreen>() != nullptr; }, 60));
    EXPECT_EQ(storedInt("LevelNo"), c.state == Before::Complete ? 1 : 0);
    // The return bypasses the controller's screen switch.
    EXPECT_EQ(controller->getCurGameScreen(), screenBefore);
    EXPECT_EQ(controller->getPrevGameScreen(), previousBefore);
}

INSTANTIATE_TEST_SUITE_P(Keys, BackKeyTest,
                         ::testing::Values(BackCase{"Back", 6, Before::Playing, false},
                                           BackCase{"Backspace", 7, Before::Playing, false},
                                           BackCase{"AlreadyConfirmed", 6, Before::Playing, true},
                                           BackCase{"WhilePaused", 6, Before::Paused, false},
                                           BackCase{"AfterCompletion", 7, Before::Complete, false}),
                         testing_support::CaseName());

TEST_F(FitTest, ASecondConfirmationDuringTheFadeBuildsOneLevelSelection) {
    ASSERT_NE(open(0), nullptr);
    // The advert count stands in for the number of level selections built, so it is taken as a
    // difference from what opening the level had already shown.
    const int advertsBefore = host.count("showFullAd");
    key(6);
    confirmBack();
    frames(2);
    confirmBack();
    ASSERT_TRUE(runUntil([&] { return screen<LevelScreen>() != nullptr; }, 60));
    // The extra second gives a second level selection time to appear, and its advert time to be
    // counted.
    seconds(1);
    EXPECT_EQ(host.count("showFullAd") - advertsBefore, 1);
}

TEST_F(FitTest, OtherKeysDoNothing) {
    GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    for (int code : {0, 4, 5, 8, 66}) {
        key(code);
    }
    // A confirmation with no back key before it must not leave the screen either.
    confirmBack();
    seconds(0.5);
    EXPECT_EQ(play(), p);
    EXPECT_EQ(host.count("keybackNativeAdDialog"), 0);
    EXPECT_EQ(logCount("You pressed back button"), 0);
}

}  // namespace
