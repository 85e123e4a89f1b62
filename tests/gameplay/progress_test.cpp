// The play clock and the praise banner it chooses at completion.

#include "play_fixture.h"

#include <engine/label.h>
#include <engine/sprite.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class ProgressTest : public PlayFixture {};

// Touching the screen is not enough to start the clock: it needs a move that crosses a letter.
// Once started it runs on through the pause.
TEST_F(ProgressTest, ClockStartsWithTheFirstLetterAndKeepsRunning) {
    GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    seconds(1);
    EXPECT_EQ(p->playTime, 0.0f);
    tap({384, 650});  // a touch that crosses no letter starts nothing
    seconds(1);
    EXPECT_EQ(p->playTime, 0.0f);

    const engine::Vec2 d = at(p->letterSprites[0]);
    down(d);
    move(d);
    up(d);
    tapOn(p->pauseBtn);  // pausing does not stop it
    seconds(3);
    // The 3 seconds waited, plus about 0.06 for lifting the finger and tapping the pause button.
    EXPECT_NEAR(p->playTime, 3.06, 0.02);  // from the move that crossed the letter
    EXPECT_EQ(p->timerMinutes, 0);
    EXPECT_FALSE(p->timerLabel->isVisible());
    // The label is updated although it is invisible. Its spaced form shows that the clock has
    // ticked, as an untouched label reads "0:0".
    EXPECT_EQ(p->timerLabel->getString().substr(0, 4), "0 : ");
}

struct ClockCase : testing_support::NamedCase {
    bool running;
    float seconds, step;
    int minutes;
    float secondsAfter;
    const char* shown;
};

class ClockTest : public PlayFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, Ticks) {
    const ClockCase& c = GetParam();
    GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    // The label's tag is the clock's running flag: 1 lets a tick count, 0 makes it do nothing.
    p->timerLabel->setTag(c.running ? 1 : 0);
    p->timerSeconds = c.seconds;
    p->playTime = c.seconds;
    // Called directly so that exactly one tick of a known length is measured. timerSeconds starts
    // again at each minute while playTime keeps the total: 59.99 + 0.02 gives minute 1 and seconds
    // 0, but a playTime of 60.01.
    p->TimerMethode(c.step);
    EXPECT_EQ(p->timerMinutes, c.minutes);
    EXPECT_FLOAT_EQ(p->timerSeconds, c.secondsAfter);
    EXPECT_FLOAT_EQ(p->playTime, c.running ? c.seconds + c.step : c.seconds);
    EXPECT_EQ(p->timerLabel->getString(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ClockTest,
    ::testing::Values(ClockCase{"Stopped", false, 10.0f, 0.5f, 0, 10.0f, "0:0"},
                      ClockCase{"WithinAMinute", true, 10.0f, 0.5f, 0, 10.5f, "0 : 10.50"},
                      ClockCase{"RollsOverDroppingTheExcess", true, 59.99f, 0.02f, 1, 0.0f, "1 : 0.00"}),
    testing_support::CaseName());

struct BannerCase : testing_support::NamedCase {
    float playTime;
    // A pointer to member lets a row name a sprite before any screen exists; the test applies it
    // to the screen it opens.
    engine::Sprite* GamePlay::*banner;  // null: none
};

class BannerTest : public PlayFixture, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerTest, ChosenByThePlayTime) {
    const BannerCase& c = GetParam();
    GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    p->playTime = c.playTime;
    p->BannerToShow();
    // Half a second is enough for the banner and its board to reach full size; one second later
    // the board must be gone again.
    seconds(0.5);
    for (engine::Sprite* GamePlay::*banner :
         {&GamePlay::bannerAmazing, &GamePlay::bannerAwesome, &GamePlay::bannerExcellent,
          &GamePlay::bannerGreat, &GamePlay::bannerGood}) {
        // Checks all five banners, so a second one showing beside the right one fails too. A null
        // row expects every banner at 0.
        EXPECT_EQ((p->*banner)->getScale(), banner == c.banner ? 1.0f : 0.0f);
    }
    EXPECT_EQ(p->bonusBoard->getScale(), c.banner ? 1.0f : 0.0f);
    seconds(1.0);
    EXPECT_EQ(p->bonusBoard->getScale(), 0.0f);
}

// The limits belong to the quicker banner: 120 is still Amazing and 120.01 is Awesome, 360 is
// still Good and 360.01 gets none.
INSTANTIATE_TEST_SUITE_P(Times, BannerTest,
                         ::testing::Values(BannerCase{"Quick", 12.0f, &GamePlay::bannerAmazing},
                                           BannerCase{"Exactly120", 120.0f, &GamePlay::bannerAmazing},
                                           BannerCase{"Just120", 120.01f, &GamePlay::bannerAwesome},
                                           BannerCase{"Exactly240", 240.0f, &GamePlay::bannerExcellent},
                                           BannerCase{"Within300", 299.0f, &GamePlay::bannerGreat},
                                           BannerCase{"Exactly360", 360.0f, &GamePlay::bannerGood},
                                           BannerCase{"Over360", 360.01f, nullptr},
                                           BannerCase{"Long", 5000.0f, nullptr}),
                         testing_support::CaseName());

// At completion the banner follows the clock that the first letter started.
TEST_F(ProgressTest, CompletionShowsTheBannerOfItsTime) {
    GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    form("do");
    // Set after the first word, which has already started the clock. It runs on a little before
    // "to" completes the level, but stays well below 240, the last time that earns Excellent.
    p->playTime = 200.0f;
    form("to");
    seconds(0.6);  // the check, then the banner's callback, each wait for the next action step
    EXPECT_EQ(p->bannerExcellent->getScale(), 1.0f);
    EXPECT_EQ(p->bannerAmazing->getScale(), 0.0f);
    EXPECT_EQ(p->pauseLayer->getScale(), 0.0f);
}

}  // namespace
