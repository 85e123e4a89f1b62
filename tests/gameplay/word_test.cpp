// Words formed on the wheel by dragging, what each one reveals or pays, and the completion of a level.

#include "play_fixture.h"

#include <engine/draw_node.h>
#include <engine/label.h>
#include <engine/sprite.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Vec2;
using ::testing::Contains;

class WordTest : public PlayFixture {};

// Plays the first level from the stored progress to the next level's screen, checking at each
// stage what is shown, what is stored and how often the host is asked for an advert.
TEST_F(WordTest, LevelOnePlayedFromTheTitle) {
    GamePlay* p = openFromTitle(0, 50);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->levelNo, 0);
    EXPECT_EQ(p->coinCount, 50);

    form("do");
    EXPECT_THAT(log, Contains("getAnswer :do"));
    EXPECT_THAT(log, Contains("Successs"));
    EXPECT_THAT(log, Contains("on touch ended : 0"));
    EXPECT_THAT(log, Contains("ImgTextChar[0][0]->setTag(1);"));
    EXPECT_THAT(log, Contains("ImgTextChar[0][1]->setTag(1);"));
    // The catalogue gives these cells a y of 950; the play screen places the letters 100 lower.
    const Vec2 cellsOfDo[] = {{360, 850}, {490, 850}};
    for (int k = 0; k < 2; ++k) {
        const engine::Sprite* letter = p->ImgTextChar[0][k];
        EXPECT_EQ(letter->getPosition(), cellsOfDo[k]);
        EXPECT_EQ(letter->getScale(), 0.5f);
        EXPECT_EQ(letter->getTag(), 1);
        EXPECT_EQ(letter->getOpacity(), 255);
        EXPECT_EQ(p->ImgTextChar[1][k]->getScale(), 0.0f);
    }
    // The completion check waits for an action step, so without these frames the next lines would
    // pass even if one word completed the level.
    frames(2);
    EXPECT_EQ(p->winLayer->getTag(), 0);
    EXPECT_EQ(host.count("showFullAd"), 0);
    // Each of the two revealed cells ran the check, which looks at all four grid letters.
    EXPECT_EQ(logCount("Crash : 2"), 8);

    form("to");
    frames(2);
    EXPECT_EQ(host.count("showFullAd"), 1);
    EXPECT_EQ(p->winLayer->getTag(), 1);
    EXPECT_EQ(p->winLayer->getLocalZOrder(), 20);
    EXPECT_TRUE(p->winLayer->isVisible());
    EXPECT_EQ(p->pauseBtn->getScale(), 0.0f);
    // levelNo and the stored progress move on at completion, before the Next button is tapped.
    EXPECT_EQ(p->levelNo, 1);
    EXPECT_EQ(storedInt("LevelNo"), 1);
    // 50 stored coins and one for each of the two answers.
    EXPECT_EQ(storedCoins(), 52);
    EXPECT_EQ(p->coinLabel->getString(), "52");
    EXPECT_EQ(logCount("currnet coins : 50"), 1);

    // Lets the win layer finish growing, so that the Next button is tapped at its final place, and
    // shows that the advert is not requested twice.
    seconds(2.5);
    EXPECT_EQ(p->winLayer->getScale(), 1.0f);
    EXPECT_EQ(p->winLayer->getNumberOfRunningActions(), 0);
    EXPECT_EQ(host.count("showFullAd"), 1);

    tapOn(p->nextBtn);
    EXPECT_EQ(logCount("current level number 0: 1"), 1);
    ASSERT_TRUE(runUntil([&] { return play() != nullptr && play() != p; }));
    EXPECT_EQ(play()->levelNo, 1);
    // The label counts from 1 while levelNo counts from 0.
    EXPECT_EQ(play()->levelLabel->getString(), "Level:2");
    EXPECT_EQ(play()->coinCount, 52);
}

struct PathCase : testing_support::NamedCase {
    std::vector<std::string> letters;  // wheel letters of level 1 passed over, in order; none: the background
    bool cancelled;
    std::string formed;
    int revealedWord;  // -1: none
};

class PathTest : public PlayFixture, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathTest, FormsTheWordOfTheLettersCrossed) {
    const PathCase& c = GetParam();
    GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    std::vector<Vec2> path;
    for (const std::string& letter : c.letters) {
        // Looks up each letter on its own. Asking for "dod" in one call would fail, because
        // lettersOf() uses the wheel's single "d" only once.
        const std::vector<Vec2> one = lettersOf(letter);
        path.insert(path.end(), one.begin(), one.end());
    }
    if (path.empty()) {
        path = {{384, 650}, {400, 660}};
    }
    down(path.front());
    // The first move repeats the point of the touch, because a letter joins on a move and not on
    // the touch itself.
    for (const Vec2& point : path) {
        move(point);
    }
    // Has to be read before the finger lifts, since the end of the touch clears the word.
    EXPECT_EQ(p->formedWord, c.formed);
    c.cancelled ? cancel(path.back()) : up(path.back());

    for (int j = 0; j < p->answerCount; ++j) {
        for (int k = 0; k < 2; ++k) {
            // Tag 1 marks a revealed cell. The cells of the expected word must carry it and the
            // others must not; with -1 no cell may.
            EXPECT_EQ(p->ImgTextChar[j][k]->getTag() == 1, j == c.revealedWord) << "word " << j;
        }
    }
    // The path is cleared whatever it formed.
    EXPECT_EQ(p->dragState, 79);
    EXPECT_EQ(p->fingerProbe->getTag(), 1);
    EXPECT_EQ(p->formedWord, "");
    EXPECT_EQ(p->wordLabel->getScale(), 0.0f);
    for (int i = 0; i < p->letterCount; ++i) {
        EXPECT_EQ(p->letterSprites[i]->getName(), "");
        // An idle segment has its index plus 100 as its tag, a joined one the bare index, as
        // ReachTest checks.
        EXPECT_EQ(p->pathSegments[i]->getTag(), i + 100);
        EXPECT_EQ(p->pathSegments[i]->getScale(), 0.0f);
        EXPECT_TRUE(p->bandLines[i]->getLines().empty());
    }
    // A word that is neither an answer nor an extra ends silently, without a message.
    EXPECT_EQ(p->messageLabel->getNumberOfRunningActions(), 0);
}

// A second pass over "d" adds nothing, so d, o, d still scores "do", while "od" shows that the
// order matters. A single letter appears in the word label but leaves formedWord empty.
INSTANTIATE_TEST_SUITE_P(LevelOne, PathTest,
                         ::testing::Values(PathCase{"Answer", {"d", "o"}, false, "do", 0},
                                           PathCase{"CancelledScoresAlike", {"t", "o"}, true, "to", 1},
                                           PathCase{"NoBacktracking", {"d", "o", "d"}, false, "do", 0},
                                           PathCase{"Reversed", {"o", "d"}, false, "od", -1},
                                           PathCase{"ThreeLetters", {"d", "o", "t"}, false, "dot", -1},
                                           PathCase{"OneLetterFormsNothing", {"d"}, false, "", -1},
                                           PathCase{"NoLetter", {}, false, "", -1}),
                         testing_support::CaseName());

TEST_F(WordTest, PathDrawsSegmentsAndTheBandToTheFinger) {
    GamePlay* p = open(0);
    const std::vector<Vec2> d = lettersOf("d");
    const std::vector<Vec2> o = lettersOf("o");
    down(d[0]);
    move(d[0]);
    EXPECT_EQ(p->fingerProbe->getTag(), 2);
    // The first crossed letter also starts the play clock, whose running flag is this tag.
    EXPECT_EQ(p->timerLabel->getTag(), 1);
    EXPECT_EQ(p->wordLabel->getScale(), 1.0f);
    EXPECT_EQ(p->wordLabel->getString(), "d");
    move(o[0]);
    const Vec2 finger{384, 300};
    move(finger);
    EXPECT_EQ(p->wordLabel->getString(), "do");
    // A segment belongs to the letter that joined and runs back to the one before it, so "o" at
    // index 1 owns the line from "d".
    const engine::DrawNode* segment = p->pathSegments[1];
    ASSERT_EQ(segment->getLines().size(), 1u);
    EXPECT_EQ(segment->getLines()[0].from, p->letterSprites[0]->getPosition());
    EXPECT_EQ(segment->getLines()[0].to, p->letterSprites[1]->getPosition());
    EXPECT_EQ(segment->getLineWidth(), 20.0f);
    // Every band line is drawn alike, from the last joined letter to the finger. The layer is
    // unscaled here, so the finger's screen position can be compared directly.
    for (int i = 0; i < p->letterCount; ++i) {
        ASSERT_EQ(p->bandLines[i]->getLines().size(), 1u);
        EXPECT_EQ(p->bandLines[i]->getLines()[0].from, p->letterSprites[1]->getPosition());
        EXPECT_EQ(p->bandLines[i]->getLines()[0].to, finger);
    }
    // Lifting away from the wheel still scores the word.
    up(finger);
    EXPECT_EQ(p->ImgTextChar[0][0]->getTag(), 1);
}

struct ReachCase : testing_support::NamedCase {
    float rise;               // above the point midway between wheel letters 2 and 6
    std::vector<int> joined;  // wheel indexes in the order they join
};

class ReachTest : public PlayFixture, public ::testing::WithParamInterface<ReachCase> {};

// On the seven-letter wheel the boxes of letters 2 and 6 lie one finger's reach apart, so midway between them
// the finger's box touches both.
TEST_P(ReachTest, EveryLetterInReachJoinsInWheelOrder) {
    const ReachCase& c = GetParam();
    // Index 58 is level 59, the only one in the catalogue with seven letters.
    GamePlay* p = open(58);
    ASSERT_EQ(p->letterCount, 7);
    const Vec2 finger = (at(p->letterSprites[2]) + at(p->letterSprites[6])) * 0.5f + Vec2(0, c.rise);
    down(finger);
    move(finger);
    std::string spelled;
    for (int i : c.joined) {
        spelled += p->wheelLetters[i];
    }
    EXPECT_EQ(p->firstLetter, p->wheelLetters[c.joined.front()]);
    // The word is held in two parts: the first letter, and the rest in the order joined. When only
    // one letter is in reach the second part is empty.
    EXPECT_EQ(p->firstLetter + p->tailLetters, spelled);
    for (int i = 0; i < p->letterCount; ++i) {
        const bool joined = std::find(c.joined.begin(), c.joined.end(), i) != c.joined.end();
        EXPECT_EQ(p->letterSprites[i]->getName() == p->wheelLetters[i], joined) << "letter " << i;
        EXPECT_EQ(p->pathSegments[i]->getTag() == i, joined) << "letter " << i;
    }
    if (c.joined.size() == 2) {
        // Both letters joined on the same move, yet the line still runs from the lower index to
        // the higher, and segment 6 owns it.
        const engine::DrawNode* segment = p->pathSegments[6];
        ASSERT_EQ(segment->getLines().size(), 1u);
        EXPECT_EQ(segment->getLines()[0].from, p->letterSprites[2]->getPosition());
        EXPECT_EQ(segment->getLines()[0].to, p->letterSprites[6]->getPosition());
    }
    up(finger);
}

// Letter 2 is the upper one and letter 6 the lower. Moving the finger by one unit is enough to
// lose contact with the one it moves away from.
INSTANTIATE_TEST_SUITE_P(SevenLetters, ReachTest,
                         ::testing::Values(ReachCase{"TouchingBoth", 0.0f, {2, 6}},
                                           ReachCase{"BelowTheUpper", -1.0f, {6}},
                                           ReachCase{"AboveTheLower", 1.0f, {2}}),
                         testing_support::CaseName());

TEST_F(WordTest, FoundWordsAgainShowAMessageOnly) {
    GamePlay* p = openFromTitle(6, 20);  // level 7: answers "so" and "on", extra "no"
    ASSERT_NE(p, nullptr);
    form("so");
    // Counted after the first "so", so that the repeat must add no further sound.
    const int completeSounds = soundCount("playEffect", "complete.mp3");
    form("so");
    EXPECT_EQ(p->messageLabel->getString(), "Answer Already In Words");
    frames(1);
    EXPECT_EQ(p->messageLabel->getScale(), 1.0f);
    EXPECT_EQ(soundCount("playEffect", "complete.mp3"), completeSounds);
    // While the message shows, a drag is not armed: this answer is not scored.
    form("on");
    EXPECT_NE(p->ImgTextChar[1][0]->getTag(), 1);
    // The message must be gone before the next word, as a drag made while it shows is ignored.
    seconds(1.6);
    EXPECT_EQ(p->messageLabel->getScale(), 0.0f);

    form("no");
    // Long enough for the coin to land and be paid: 20 becomes 21.
    seconds(2.1);
    EXPECT_EQ(storedCoins(), 21);
    form("no");
    EXPECT_EQ(p->messageLabel->getString(), "Extra Word Already Getted");
    // Waits longer than a coin's flight, so a second payment for the same word would show up in
    // the stored coins.
    seconds(2.5);
    EXPECT_EQ(storedCoins(), 21);
    // "on" was formed only while drags were blocked, so the level still lacks an answer.
    EXPECT_EQ(p->winLayer->getTag(), 0);
}

TEST_F(WordTest, ExtraWordPaysWhenTheCoinLands) {
    GamePlay* p = openFromTitle(6, 20);
    ASSERT_NE(p, nullptr);
    form("no");
    EXPECT_EQ(p->extraMarkers[0]->getTag(), 1);
    EXPECT_EQ(p->coinFly->getPosition(), Vec2(384, 512));
    // The coin lands between 1.9 and 2.1 seconds after the word. Neither the counter nor the store
    // may change before that.
    seconds(1.9);
    EXPECT_EQ(p->coinCount, 20);
    EXPECT_EQ(storedCoins(), 20);
    // The flight blocks new drags: this answer is not scored.
    form("on");
    EXPECT_NE(p->ImgTextChar[1][0]->getTag(), 1);
    seconds(0.2);
    EXPECT_EQ(p->coinCount, 21);
    EXPECT_EQ(storedCoins(), 21);
    EXPECT_EQ(p->coinLabel->getString(), "21");
    // After landing, the flying coin rests 70 to the left of the coin icon.
    EXPECT_EQ(p->coinFly->getPosition(), p->coinIcon->getPosition() - Vec2(70, 0));
}

// Level 41's "hats" is an answer and an extra word: the last answer completes the level and the coin follows.
TEST_F(WordTest, AnswerThatIsAlsoExtraPaysBoth) {
    GamePlay* p = openFromTitle(40, 30);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->answerCount, 5);
    // The other four answers come first, although "hats" heads the list, so that the word with
    // both roles is the one that completes the level.
    for (const char* word : {"what", "haws", "wash", "wast"}) {
        form(word);
        frames(1);
    }
    EXPECT_EQ(p->winLayer->getTag(), 0);
    const int completeSounds = soundCount("playEffect", "complete.mp3");
    form("hats");
    frames(2);
    EXPECT_EQ(p->winLayer->getTag(), 1);
    // One per revealed cell, and the four checks complete the level once.
    EXPECT_EQ(soundCount("playEffect", "complete.mp3") - completeSounds, 5);
    // 30 coins and one for each of the five answers; the extra word's coin is still in flight and
    // makes it 36 below.
    EXPECT_EQ(storedCoins(), 35);
    EXPECT_EQ(storedInt("LevelNo"), 41);
    seconds(2.1);
    EXPECT_EQ(storedCoins(), 36);
    EXPECT_EQ(p->coinLabel->getString(), "36");
    EXPECT_EQ(host.count("showFullAd"), 1);
}

TEST_F(WordTest, ReplayingAnEarlierLevelKeepsTheProgress) {
    preloadStore({{"LevelNo", "10"}, {"CurCoins", "0"}});
    GamePlay* p = open(3);
    ASSERT_NE(p, nullptr);
    form(p->answerWords[0]);
    form(p->answerWords[1]);
    frames(2);
    EXPECT_EQ(p->winLayer->getTag(), 1);
    EXPECT_EQ(p->levelNo, 4);
    // Progress never goes backwards: finishing index 3 moves the screen on to 4, but the stored 10
    // is higher and stays. The two coins are paid all the same.
    EXPECT_EQ(storedInt("LevelNo"), 10);
    EXPECT_EQ(storedCoins(), 2);
}

}  // namespace
