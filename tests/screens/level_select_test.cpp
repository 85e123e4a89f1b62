/*
 * Tests the level selection: which levels are locked, where things stand, the opening glide of the
 * list, and the ways out through play, home and the back key. Most tests arrive by the real route
 * of title, play screen and confirmed back key, so counters already hold calls from earlier
 * screens and are usually compared as differences. Stored progress has to be preloaded before that
 * walk starts. Tests that tap a play button also wait for the list to stop moving, because the
 * drawn position is read once and then touched.
 */
#include "screens_fixture.h"

#include "app/GameController.h"
#include "host/AdmobHelper.h"

#include <engine/label.h>
#include <engine/scene.h>
#include <engine/sprite.h>
#include <engine/ui.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace {

using testing_support::expectSpriteRows;
using testing_support::ScreensTest;

class LevelSelectTest : public ScreensTest {
  protected:
    // Opens the selection and waits out the glide back to level 1.
    void openAndSettle() {
        openLevelSelection();
        ASSERT_TRUE(runUntil([this] { return !levels()->levelPageView->isScrolling(); }, 400));
    }

    // The result is a position at this moment only; the buttons travel with the list, so call it
    // after openAndSettle().
    engine::Vec2 playButtonOf(int index) const {
        return drawnCentre(levels()->playBtns[static_cast<std::size_t>(index)]);
    }
};

// One stored progress value and the lock state it must lead to. An empty optional leaves the store
// untouched, and a highestOpen of -1 locks every level, index 0 included.
struct LockCase : testing_support::NamedCase {
    std::optional<std::string> stored;
    int highestOpen;  // levels above it are locked
};

class LevelLockTest : public LevelSelectTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLockTest, LevelsAboveTheStoredProgressAreLocked) {
    if (GetParam().stored) {
        // Must come before openLevelSelection(), which launches the game.
        preloadStore({{"LevelNo", *GetParam().stored}});
    }
    openLevelSelection();
    for (int i = 0; i < LevelScreen::kLevelCount; ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        const auto at = static_cast<std::size_t>(i);
        // A lock is hidden by scaling it to 0 rather than by removing it. With "5" stored, indices
        // 0 to 5 are open and 6 to 99 show their lock; with "99" or "100" no index is above the
        // limit.
        EXPECT_EQ(levels()->lockSprites[at]->getScale(), i > GetParam().highestOpen ? 1.0f : 0.0f);
        // Captions count from 1 while tags count from 0: the button tagged 5 belongs to "Level :
        // 6".
        EXPECT_EQ(levels()->pageLabels[at]->getString(), "Level : " + std::to_string(i + 1));
        EXPECT_EQ(levels()->playBtns[at]->getTag(), i);
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, LevelLockTest,
                         ::testing::Values(LockCase{{"nothing_stored"}, std::nullopt, 0},
                                           LockCase{{"level_5"}, "5", 5}, LockCase{{"level_99"}, "99", 99},
                                           LockCase{{"all_complete"}, "100", 100},
                                           LockCase{{"negative"}, "-1", -1}),
                         testing_support::CaseName());

TEST_F(LevelSelectTest, LayoutStandsWhereItBelongs) {
    openLevelSelection();
    const LevelScreen* shown = levels();
    expectSpriteRows(shown, {{"backgroundChapter.jpg", {384, 512}, 1.0f, 1.0f, 1},
                             {"bigPaper.png", {384, 512}, 1.0f, 1.0f, 10},
                             {"LevelTitle.png", {384, 912}, 1.0f, 1.0f, 12},
                             {"Setting_Home.png", {718, 964}, 1.0f, 1.0f, 10}});
    // The anchor in the middle of the top edge is what makes a vertical shrink keep the top in
    // place and lift the bottom.
    EXPECT_EQ(shown->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(shown->levelPageView->getPosition(), engine::Vec2(160, 80));
    EXPECT_EQ(shown->levelPageView->getContentSize(), engine::Size(600, 750));
    EXPECT_EQ(shown->levelPageView->getLocalZOrder(), 11);
    EXPECT_EQ(shown->levelPageView->getItems().size(), 100u);

    const engine::Label* caption = shown->pageLabels[0];
    EXPECT_EQ(caption->getFontFile(), "MyFont.ttf");
    EXPECT_EQ(caption->getFontSize(), 40.0f);
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (const engine::Node* inked : {static_cast<const engine::Node*>(caption),
                                      static_cast<const engine::Node*>(shown->lockSprites[0])}) {
        EXPECT_EQ(inked->getColor(), (engine::Color3B{255, 182, 193}));
    }
    // The lock covers the play button; the caption stands to its left.
    EXPECT_EQ(shown->lockSprites[0]->getPosition(), shown->playBtns[0]->getPosition());
    // Both positions are compared as plain coordinates, as are the lock and the button above.
    EXPECT_EQ(shown->playBtns[0]->getPositionX() - caption->getPositionX(), 250.0f);
}

TEST_F(LevelSelectTest, ListGlidesFromItsEndBackToLevelOneInFiveSeconds) {
    // The walk is spelled out because openLevelSelection() returns only after the fade, when the
    // glide would already be under way and its start could not be checked.
    launchToTitle();
    tapPlay();
    waitFor<GamePlay>();
    key(engine::KEY_BACK);
    confirmBack();
    // Caught on the frame it was built, as the fade to it begins.
    ASSERT_TRUE(
        runUntil([this] { return dynamic_cast<engine::TransitionFade*>(runningScene()) != nullptr; }));
    // During a fade the running scene is the transition itself, so the new screen has to be
    // fetched from it as the incoming scene.
    const auto* shown = dynamic_cast<const LevelScreen*>(
        dynamic_cast<engine::TransitionFade*>(runningScene())->getIncomingScene());
    ASSERT_NE(shown, nullptr);
    const engine::ui::PageView* view = shown->levelPageView;
    const float atEnd = 0.0f;  // the container's bottom on the view's: the last pages show
    // Negative, because the container is taller than the view: an inner height of 7500 in the 750
    // view would give -6750. Gliding to level 1 thus means y falling from 0 to atTop.
    const float atTop = view->getContentSize().height - view->getInnerContainerSize().height;
    ASSERT_LT(atTop, atEnd) << "100 pages should not fit the view";
    EXPECT_EQ(view->getInnerContainerPosition().y, atEnd);
    EXPECT_EQ(view->getInnerContainerPosition().x,
              view->getContentSize().width - view->getInnerContainerSize().width);

    // Attenuated: most of the way is covered in the first half.
    frames(150);
    // Half of the 300 frames have passed. A steady glide would be at the midpoint; being below it
    // shows that the movement starts fast and slows down.
    EXPECT_LT(view->getInnerContainerPosition().y, atEnd + 0.5f * (atTop - atEnd));
    frames(140);
    // Frames 290 and 310 bracket the expected end at 300, which pins the duration without
    // depending on the exact last frame.
    EXPECT_TRUE(view->isScrolling());
    frames(20);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_NEAR(view->getInnerContainerPosition().y, atTop, 1e-2);
}

TEST_F(LevelSelectTest, ALockedLevelsPlayButtonDoesNothing) {
    // With "0", or nothing stored, level index 0 would be open; -1 is what locks the very button
    // being tapped.
    preloadStore({{"LevelNo", "-1"}});
    openAndSettle();
    const int tapsBefore = effectPlays("tap.mp3");
    tap(playButtonOf(0));
    frames(10);
    EXPECT_TRUE(showing<LevelScreen>());
    EXPECT_EQ(effectPlays("tap.mp3"), tapsBefore);
}

class LevelOpenTest : public LevelSelectTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelOpenTest, AnOpenLevelsPlayButtonOpensItAtOnce) {
    const bool effectsOn = GetParam();
    preloadStore({{"LevelNo", "5"}});
    openAndSettle();
    // Switched only after the walk, so the launch and the earlier taps run the same way in both
    // cases.
    GameController::getInstance()->setSFXEnabled(effectsOn);
    const int tapsBefore = effectPlays("tap.mp3");
    tap(playButtonOf(0));
    // Checked without running further frames: showing() also requires that no fade is on, so the
    // play screen has to replace this one directly.
    ASSERT_TRUE(showing<GamePlay>());
    // The level number handed on is the zero-based index, 0 for the button captioned "Level : 1".
    EXPECT_EQ(play()->levelNo, 0);
    EXPECT_EQ(effectPlays("tap.mp3") - tapsBefore, effectsOn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Effects, LevelOpenTest, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "effects_on" : "effects_off"); });

TEST_F(LevelSelectTest, ATouchThatEndsOffTheButtonOpensNothing) {
    openAndSettle();
    const engine::Vec2 button = playButtonOf(0);
    down(button);
    // The release lands 300 units below the press. Play buttons therefore need the touch to end on
    // them, unlike the home button, which reacts to the press.
    up(button + engine::Vec2(0, -300));
    frames(10);
    EXPECT_TRUE(showing<LevelScreen>());
}

TEST_F(LevelSelectTest, HomeActsAsSoonAsTheTouchBegins) {
    openAndSettle();
    // With sound on, setting up the title sets the music volume to 0.5, so this call serves as a
    // count of titles built.
    const int titleBuilds = soundCount("setBackgroundMusicVolume", "0.5");
    down(drawnCentre(levels()->homeBtn));
    waitFor<MainScreen>();
    EXPECT_EQ(soundCount("setBackgroundMusicVolume", "0.5"), titleBuilds + 1);
}

// A key code and whether it should lead back to the title once the host confirms.
struct BackCase : testing_support::NamedCase {
    int code;
    bool returns;
};

class LevelBackTest : public LevelSelectTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(LevelBackTest, ConfirmedBackKeyFadesToTheTitle) {
    openLevelSelection();
    // The walk has already pressed the back key on the play screen, so only the dialogs added from
    // here on are compared.
    const int dialogs = host.count("keybackNativeAdDialog");
    key(GetParam().code);
    frames(30);
    EXPECT_TRUE(showing<LevelScreen>()) << "nothing leaves before the host confirms";
    // Sent for the other key too: a confirmation with no back key before it must leave the screen
    // where it is.
    confirmBack();
    frames(1);
    EXPECT_EQ(inTransition(), GetParam().returns);
    // With the frame above this makes 21 since the confirmation, enough for the fade to be over.
    frames(20);
    EXPECT_EQ(showing<MainScreen>(), GetParam().returns);
    EXPECT_EQ(host.count("keybackNativeAdDialog") - dialogs, GetParam().returns ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, LevelBackTest,
                         ::testing::Values(BackCase{{"back"}, engine::KEY_BACK, true},
                                           BackCase{{"backspace"}, engine::KEY_BACKSPACE, true},
                                           BackCase{{"other_key"}, 8, false}),
                         testing_support::CaseName());

TEST_F(LevelSelectTest, AConfirmationAlreadyWaitingIsTakenOnTheFirstPoll) {
    openLevelSelection();
    // The confirmation comes before the key here, so pressing the key must not discard an answer
    // that is already there.
    confirmBack();
    key(engine::KEY_BACK);
    frames(1);
    EXPECT_TRUE(inTransition());
}

TEST_F(LevelSelectTest, ASecondConfirmationDuringTheFadeDoesNotBuildAnotherTitle) {
    openLevelSelection();
    const int titleBuilds = soundCount("setBackgroundMusicVolume", "0.5");
    key(engine::KEY_BACK);
    confirmBack();
    // Lets the fade begin, so the next confirmation reaches a screen that is already on its way
    // out.
    frames(2);
    confirmBack();
    waitFor<MainScreen>();
    // Extra frames after the title has arrived, so that a second title built late would still be
    // counted.
    frames(60);
    EXPECT_EQ(soundCount("setBackgroundMusicVolume", "0.5"), titleBuilds + 1);
}

TEST_F(LevelSelectTest, EachBuildAsksForOneFullScreenAdvert) {
    openLevelSelection();
    // The count runs from launch, so a total of 1 also means that the title and the play screen on
    // the way added none.
    EXPECT_EQ(host.count("showFullAd"), 1);
}

}  // namespace
