// The play screen's buttons: hint, shuffle, the pause layer and the win layer.

#include "play_fixture.h"

#include "levels/LevelCatalogue.h"
#include "screens/LevelScreenScene.h"
#include "screens/MainScreenScene.h"

#include <engine/label.h>
#include <engine/scene_manager.h>
#include <engine/sprite.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// Presses the play screen's buttons through simulated touches and checks what they change: letters
// shown, coins, sounds, sprite places and the screen that opens. The sound and store counters are
// running totals, so tests read them before a touch and compare the difference. A touch that
// leaves the game in play also arms a drag with a tap sound of its own, so one press can sound
// twice. Tests that need a won level call completeAndWait with a level already open; it plays the
// answers and lets the win layer grow before its buttons are used.
class ButtonsTest : public PlayFixture {
  protected:
    int taps() const { return soundCount("playEffect", "tap.mp3"); }
    int coinWrites() const {
        // Counts writes and not changes, so storing the same balance again still adds one.
        return static_cast<int>(std::count_if(storeWrites.begin(), storeWrites.end(),
                                              [](const auto& w) { return w.first == "CurCoins"; }));
    }
    // Plays every answer of the open level and waits until the win layer has scaled in.
    void completeAndWait() {
        GamePlay* p = play();
        // Copied first, so the loop's end stays fixed while finding words changes the layer's
        // state.
        const int answers = p->answerCount;
        for (int j = 0; j < answers; ++j) {
            form(p->answerWords[j]);
        }
        // The win is noticed a little after the last word, so frames have to pass before the tag
        // is read.
        frames(2);
        ASSERT_EQ(p->winLayer->getTag(), 1);
        seconds(2.5);
    }
};

struct HintCase : testing_support::NamedCase {
    int coins;
    bool gives;
    int tapSounds;  // the touch on the button also arms a drag, with its own tap
};

class HintTest : public ButtonsTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintTest, CostsTenCoins) {
    const HintCase& c = GetParam();
    GamePlay* p = openFromTitle(0, c.coins);
    ASSERT_NE(p, nullptr);
    const int tapsBefore = taps();
    const int writesBefore = coinWrites();
    tapOn(p->hintBtn);
    EXPECT_EQ(taps() - tapsBefore, c.tapSounds);
    EXPECT_EQ(visibleGridLetters(), c.gives ? 1 : 0);
    // At 10 coins the hint is given and leaves 0; at 9 nothing is taken.
    EXPECT_EQ(p->coinCount, c.gives ? c.coins - 10 : c.coins);
    EXPECT_EQ(coinWrites() - writesBefore, c.gives ? 1 : 0);
    if (c.gives) {
        // Label, field and store must agree, as the next board takes its balance from the store.
        EXPECT_EQ(storedCoins(), c.coins - 10);
        EXPECT_EQ(p->coinLabel->getString(), std::to_string(c.coins - 10));
    }
}

// Nine and ten lie on either side of the price, so a comparison that wrongly refuses an exact ten
// would fail here. Without a hint just the drag's tap is heard, with one the button's as well.
INSTANTIATE_TEST_SUITE_P(Balance, HintTest,
                         ::testing::Values(HintCase{"NineCoins", 9, false, 1},
                                           HintCase{"TenCoins", 10, true, 2},
                                           HintCase{"Plenty", 500, true, 2}),
                         testing_support::CaseName());

TEST_F(ButtonsTest, HintedLettersAreDimmedAndStillToBeFound) {
    GamePlay* p = openFromTitle(0, 50);
    ASSERT_NE(p, nullptr);
    // The level has two answers of two letters, so four hints show the whole grid and cost 40 of
    // the 50 coins. The 10 left would pay for a fifth, so its refusal below comes from the lack of
    // hidden letters and not from the balance.
    for (int hint = 1; hint <= 4; ++hint) {
        tapOn(p->hintBtn);
        EXPECT_EQ(visibleGridLetters(), hint);
    }
    EXPECT_EQ(p->coinCount, 10);
    for (int j = 0; j < 2; ++j) {
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(p->ImgTextChar[j][k]->getOpacity(), 180);
            EXPECT_EQ(p->ImgTextChar[j][k]->getScale(), 0.5f);
            // A hinted letter is visible but lacks the found tag, so a full grid of hints does not
            // count as a win.
            EXPECT_NE(p->ImgTextChar[j][k]->getTag(), 1);
        }
    }
    frames(2);
    EXPECT_EQ(p->winLayer->getTag(), 0);

    // Nothing left to show: the tap sounds, nothing is spent, the balance is stored again.
    const int tapsBefore = taps();
    const int writesBefore = coinWrites();
    tapOn(p->hintBtn);
    EXPECT_EQ(taps() - tapsBefore, 2);
    EXPECT_EQ(p->coinCount, 10);
    EXPECT_EQ(coinWrites() - writesBefore, 1);
    EXPECT_EQ(storedCoins(), 10);

    form("do");
    form("to");
    frames(2);
    // Finding the word lifts a hinted letter from opacity 180 to 255.
    EXPECT_EQ(p->ImgTextChar[0][0]->getOpacity(), 255);
    EXPECT_EQ(p->winLayer->getTag(), 1);
    // The balance was 10 after the hints, and 2 coins come in while the two words are found.
    EXPECT_EQ(storedCoins(), 12);
}

std::vector<int> permutationOf(const GamePlay& p) {
    // Only the first letterCount entries belong to this level; the rest of the array is left out.
    return {p.shufflePerm.begin(), p.shufflePerm.begin() + p.letterCount};
}

TEST_F(ButtonsTest, ShuffleSendsTheLettersToPermutedSlots) {
    GamePlay* p = open(58);  // seven letters
    ASSERT_EQ(p->letterCount, 7);
    std::vector<int> identity(7);
    std::iota(identity.begin(), identity.end(), 0);
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        tapOn(p->shuffleBtn);
        std::vector<int> sorted = permutationOf(*p);
        std::sort(sorted.begin(), sorted.end());
        // Sorted, the entries must be exactly 0 to 6. A repeated or missing number would put two
        // letters on one slot and leave another empty.
        EXPECT_EQ(sorted, identity);
        seconds(1.4);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(p->letterSprites[i]->getNumberOfRunningActions(), 0);
            // The permutation maps letters to slots: if shufflePerm[0] is 3, letter 0 goes to
            // wheelSlots[3]. The slots themselves do not change.
            EXPECT_EQ(p->shuffleTargets[i], p->wheelSlots[p->shufflePerm[i]]);
            EXPECT_EQ(p->letterSprites[i]->getPosition(), p->shuffleTargets[i]);
            EXPECT_EQ(p->letterSprites[i]->getScale(), 0.5f);
            // Only the sprites move; wheelLetters keeps the record's order, so index i still means
            // the same letter after each press.
            EXPECT_EQ(p->wheelLetters[i], levels::levelAt(58)->letters[i]);
        }
    }
    // The letters are found where they now stand.
    form(p->answerWords[0]);
    EXPECT_EQ(p->ImgTextChar[0][0]->getTag(), 1);
}

TEST_F(ButtonsTest, ShuffleIgnoredWhileTheLettersMove) {
    GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    tapOn(p->shuffleBtn);
    // Well inside the 1.4 s the movement takes, so the letters are still on their way.
    seconds(0.5);
    const int tapsBefore = taps();
    tapOn(p->shuffleBtn);
    EXPECT_EQ(taps() - tapsBefore, 1);  // only the drag it arms
    // Not restarted, so the first shuffle ends 1.4 s after it began.
    seconds(0.9);
    // 0.5 s and 0.9 s make up the first shuffle's 1.4 s. Had the second press started over, the
    // actions would run on to about 1.9 s and still be counted here.
    for (int i = 0; i < p->letterCount; ++i) {
        EXPECT_EQ(p->letterSprites[i]->getNumberOfRunningActions(), 0) << "letter " << i;
        EXPECT_EQ(p->letterSprites[i]->getPosition(), p->shuffleTargets[i]) << "letter " << i;
    }
}

class InertShuffleTest : public ButtonsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InertShuffleTest, LeavesTheLettersAlone) {
    const bool complete = GetParam();
    GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    if (complete) {
        completeAndWait();
    } else {
        tapOn(p->pauseBtn);
    }
    // Taken after the setup, because pausing and forming words sound taps of their own.
    const int tapsBefore = taps();
    tapOn(p->shuffleBtn);
    // Not even the drag's tap is heard, since neither a paused nor a won game arms one.
    EXPECT_EQ(taps(), tapsBefore);
    for (int i = 0; i < p->letterCount; ++i) {
        EXPECT_EQ(p->letterSprites[i]->getNumberOfRunningActions(), 0) << "letter " << i;
        EXPECT_EQ(p->letterSprites[i]->getPosition(), p->wheelSlots[i]) << "letter " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(States, InertShuffleTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& test) {
                             return std::string(test.param ? "Complete" : "Paused");
                         });

TEST_F(ButtonsTest, PauseStopsPlayUntilResumed) {
    GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    // The second pass starts from the state the first button left, so it also shows that the game
    // can be paused again after resuming.
    for (engine::Sprite* resume : {p->pauseCloseBtn, p->pausePlayBtn}) {
        tapOn(p->pauseBtn);
        EXPECT_EQ(p->pauseBtn->getTag(), 1);
        EXPECT_EQ(p->pauseLayer->getScale(), 1.0f);
        const int tapsBefore = taps();
        tapOn(p->pauseBtn);  // again: still paused, and the tap sounds again
        EXPECT_EQ(taps() - tapsBefore, 1);
        EXPECT_EQ(p->pauseBtn->getTag(), 1);

        form("do");
        tapOn(p->hintBtn);
        // Neither the formed word nor the hint may show a letter, although the touches land on the
        // same places as in play.
        EXPECT_EQ(visibleGridLetters(), 0);
        EXPECT_NE(p->dragState, 1);

        tapOn(resume);
        EXPECT_EQ(p->pauseBtn->getTag(), 0);
        EXPECT_EQ(p->pauseLayer->getScale(), 0.0f);
    }
    form("do");
    EXPECT_EQ(p->ImgTextChar[0][0]->getTag(), 1);
}

struct PauseTouchCase : testing_support::NamedCase {
    bool pausedBefore;
    // A pointer to member, because the sprite itself exists only after the test has opened a
    // layer.
    engine::Sprite* GamePlay::*button;
    bool arms;  // the drag is armed after the pause buttons have acted, so it sees the state they left
};

class PauseTouchTest : public ButtonsTest, public ::testing::WithParamInterface<PauseTouchCase> {};

TEST_P(PauseTouchTest, ArmsADragOnlyWhenItLeavesTheGamePlaying) {
    const PauseTouchCase& c = GetParam();
    GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    if (c.pausedBefore) {
        tapOn(p->pauseBtn);
    }
    const int tapsBefore = taps();
    // The finger is only put down, since the drag has to be examined before lifting it ends the
    // touch.
    down(at(p->*(c.button)));
    EXPECT_EQ(p->dragState == 1, c.arms);
    EXPECT_EQ(p->fingerProbe->getTag() == 1, c.arms);
    // One tap comes from the button. The second belongs to the drag, which closing the popup
    // allows and opening it prevents.
    EXPECT_EQ(taps() - tapsBefore, c.arms ? 2 : 1);
    up(at(p->*(c.button)));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseTouchTest,
                         ::testing::Values(PauseTouchCase{"Pause", false, &GamePlay::pauseBtn, false},
                                           PauseTouchCase{"Close", true, &GamePlay::pauseCloseBtn, true},
                                           PauseTouchCase{"Play", true, &GamePlay::pausePlayBtn, true}),
                         testing_support::CaseName());

TEST_F(ButtonsTest, PauseLayerButtonsWaitForThePause) {
    GamePlay* p = open(5);
    ASSERT_NE(p, nullptr);
    // Hidden, the popup draws its buttons nowhere; their places are where the layout puts them.
    for (engine::Sprite* button : {p->pauseCloseBtn, p->pausePlayBtn, p->pauseMenuBtn, p->pauseRetryBtn}) {
        // Uses the layout position and not the drawn one, which the popup's scale of 0 would
        // collapse.
        tap(button->getPosition());
        frames(2);
        EXPECT_EQ(play(), p);
        EXPECT_NE(p->pauseBtn->getTag(), 1);
    }
}

struct RetryCase : testing_support::NamedCase {
    int index;
    bool wonFirst;  // completion has raised levelNo past the level being played
};

class RetryTest : public ButtonsTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryTest, ReopensTheLevelBeingPlayed) {
    const RetryCase& c = GetParam();
    GamePlay* p = open(c.index);
    ASSERT_NE(p, nullptr);
    if (c.wonFirst) {
        completeAndWait();
        // The layer's levelNo now names the next level, so a retry that simply reused it would
        // open index 5 and not 4.
        ASSERT_EQ(p->levelNo, c.index + 1);
    } else {
        // Puts letters on the grid, so the empty grid at the end shows that the reopened level
        // starts afresh.
        form(p->answerWords[0]);
    }
    // Once won the pause button is at scale 0: only a touch exactly on its point hits it.
    tapOn(p->pauseBtn);
    ASSERT_EQ(p->pauseBtn->getTag(), 1);
    tapOn(p->pauseRetryBtn);
    ASSERT_TRUE(runUntil([&] { return play() != nullptr && play() != p; }));
    EXPECT_EQ(play()->levelNo, c.index);
    EXPECT_EQ(play()->levelLabel->getString(), "Level:" + std::to_string(c.index + 1));
    EXPECT_EQ(visibleGridLetters(), 0);
}

INSTANTIATE_TEST_SUITE_P(Retry, RetryTest,
                         ::testing::Values(RetryCase{"WhilePlaying", 5, false},
                                           RetryCase{"AfterTheWin", 4, true}),
                         testing_support::CaseName());

TEST_F(ButtonsTest, PauseMenuOpensTheLevelSelection) {
    GamePlay* p = open(5);
    ASSERT_NE(p, nullptr);
    tapOn(p->pauseBtn);
    tapOn(p->pauseMenuBtn);
    EXPECT_TRUE(runUntil([&] { return screen<LevelScreen>() != nullptr; }));
}

enum class Opens { NextLevel, LevelSelection, Title };

struct WinButtonCase : testing_support::NamedCase {
    engine::Sprite* GamePlay::*button;
    Opens opens;
};

class WinButtonTest : public ButtonsTest, public ::testing::WithParamInterface<WinButtonCase> {
  protected:
    bool opened(Opens screenShown, const GamePlay* finished) const {
        switch (screenShown) {
            case Opens::NextLevel:
                // The test plays index 0, and winning raises the finished layer's own levelNo to
                // 1. The number alone would therefore match too early; the layer must also be a
                // different one.
                return play() != nullptr && play() != finished && play()->levelNo == 1;
            case Opens::LevelSelection:
                return screen<LevelScreen>() != nullptr;
            case Opens::Title:
                return screen<MainScreen>() != nullptr;
        }
        // Reached only for a value outside the enumerators.
        return false;
    }
};

TEST_P(WinButtonTest, ActsOnceTheWinLayerHasScaledIn) {
    const WinButtonCase& c = GetParam();
    GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    form("do");
    form("to");
    frames(2);
    ASSERT_EQ(p->winLayer->getTag(), 1);
    // The layer has almost finished growing, but its buttons must still ignore a touch.
    seconds(2.3);
    const int tapsBefore = taps();
    tap((p->*(c.button))->getPosition());  // its place: the layer is still growing
    frames(3);
    EXPECT_EQ(play(), p) << "acted before the win layer had scaled in";
    EXPECT_EQ(taps(), tapsBefore);
    // Brings the wait to about 2.6 s, past the end of the scaling.
    seconds(0.3);
    tapOn(p->*(c.button));
    EXPECT_TRUE(runUntil([&] { return opened(c.opens, p); }));
}

INSTANTIATE_TEST_SUITE_P(Buttons, WinButtonTest,
                         ::testing::Values(WinButtonCase{"Next", &GamePlay::nextBtn, Opens::NextLevel},
                                           WinButtonCase{"Menu", &GamePlay::winMenuBtn,
                                                         Opens::LevelSelection},
                                           WinButtonCase{"Home", &GamePlay::winHomeBtn, Opens::Title}),
                         testing_support::CaseName());

TEST_F(ButtonsTest, NextAfterTheLastLevelStays) {
    // The stored progress starts at this last level, so the win can raise it from 99 to 100.
    preloadStore({{"LevelNo", "99"}});
    GamePlay* p = open(99);
    ASSERT_NE(p, nullptr);
    completeAndWait();
    // 100 has no record in the catalogue, so the next button finds no level to open and the won
    // layer must stay on screen.
    EXPECT_EQ(p->levelNo, 100);
    EXPECT_EQ(storedInt("LevelNo"), 100);
    tapOn(p->nextBtn);
    frames(3);
    EXPECT_EQ(play(), p);
}

}  // namespace
