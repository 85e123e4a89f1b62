// The play layer as built: the level record loaded into its fields, and the board, wheel and popups around
// it.

#include "levels/LevelCatalogue.h"
#include "play_fixture.h"

#include <engine/draw_node.h>
#include <engine/label.h>
#include <engine/scene_manager.h>
#include <engine/sprite.h>

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

namespace engine {
void PrintTo(const Vec2& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
}  // namespace engine

namespace {

using engine::Vec2;

class BoardTest : public PlayFixture {
  protected:
    // Drawn under the 768 x 1024 design resolution, so window and design points coincide.
    static void expectBuiltAsCatalogued(const GamePlay& play, int index, int storedCoins) {
        const levels::Level& level = *levels::levelAt(index);
        const int letters = static_cast<int>(level.letters.size());
        const int answers = static_cast<int>(level.answers.size());
        const int extras = static_cast<int>(level.extras.size());

        ASSERT_EQ(play.letterCount, letters);
        ASSERT_EQ(play.answerCount, answers);
        ASSERT_EQ(play.extraCount, extras);
        EXPECT_EQ(play.cellScale, level.cellScale);
        EXPECT_EQ(play.coinCount, storedCoins);
        EXPECT_EQ(play.levelLabel->getString(), "Level:" + std::to_string(index + 1));

        for (int i = 0; i < GamePlay::kMaxLetters; ++i) {
            const bool inLevel = i < letters;
            EXPECT_EQ(play.wheelLetters[i], inLevel ? level.letters[i] : "") << "letter " << i;
            EXPECT_EQ(play.letterSprites[i] != nullptr, inLevel) << "letter " << i;
            EXPECT_EQ(play.bandLines[i] != nullptr, inLevel) << "band " << i;
            EXPECT_EQ(play.pathSegments[i] != nullptr, inLevel) << "segment " << i;
            if (inLevel) {
                EXPECT_EQ(play.letterSprites[i]->getPosition(), play.wheelSlots[i]) << "letter " << i;
                EXPECT_EQ(play.letterSprites[i]->getScale(), 0.5f);
                EXPECT_EQ(play.letterSprites[i]->getName(), "");
                EXPECT_EQ(play.bandLines[i]->getScale(), 0.0f);
            } else {
                EXPECT_EQ(play.wheelSlots[i], Vec2()) << "slot " << i;
            }
        }
        for (int j = 0; j < GamePlay::kMaxWords; ++j) {
            const bool inLevel = j < answers;
            EXPECT_EQ(play.answerWords[j], inLevel ? level.answers[j].word : "") << "word " << j;
            for (int k = 0; k < GamePlay::kMaxWordLength; ++k) {
                const bool cell = inLevel && k < static_cast<int>(level.answers[j].word.size());
                SCOPED_TRACE("cell " + std::to_string(j) + "," + std::to_string(k));
                ASSERT_EQ(play.ImgTextChar[j][k] != nullptr, cell);
                ASSERT_EQ(play.cellSprites[j][k] != nullptr, cell);
                if (!cell) {
                    EXPECT_EQ(play.cellCentres[j][k], Vec2());
                    continue;
                }
                const Vec2 drawnAt = level.answers[j].cells[k] - Vec2(0, 100);
                EXPECT_EQ(play.cellCentres[j][k], level.answers[j].cells[k]);
                EXPECT_EQ(play.ImgTextChar[j][k]->getPosition(), drawnAt);
                EXPECT_EQ(play.cellSprites[j][k]->getPosition(), drawnAt);
                EXPECT_EQ(play.ImgTextChar[j][k]->getScale(), 0.0f);
                EXPECT_NE(play.ImgTextChar[j][k]->getTag(), 1);
                EXPECT_EQ(play.cellSprites[j][k]->getScale(), level.cellScale);
            }
        }
        for (int e = 0; e < GamePlay::kMaxExtraMarkers; ++e) {
            EXPECT_EQ(play.extraWords[e], e < extras ? level.extras[e] : "") << "extra " << e;
            EXPECT_EQ(play.extraMarkers[e] != nullptr, e < extras) << "marker " << e;
        }
        ASSERT_NE(play.wordLabel, nullptr);
        EXPECT_EQ(play.wordLabel->getScale(), 0.0f);
    }
};

TEST_F(BoardTest, EveryLevelIsBuiltFromItsRecord) {
    preloadStore({{"CurCoins", "37"}});
    launch();
    for (int index = 0; index < levels::kLevelCount; ++index) {
        SCOPED_TRACE("level index " + std::to_string(index));
        engine::SceneManager::get()->runWithScene(GamePlay::scene(index, 0));
        frames(1);
        ASSERT_NE(play(), nullptr);
        expectBuiltAsCatalogued(*play(), index, 37);
    }
}

TEST_F(BoardTest, StartsIdleWithBothPopupsHidden) {
    const GamePlay* p = open(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(p->pauseLayer->getScale(), 0.0f);
    EXPECT_EQ(p->pauseLayer->getTag(), 0);
    EXPECT_EQ(p->pauseLayer->getLocalZOrder(), 500);
    EXPECT_EQ(p->winLayer->getScale(), 0.0f);
    EXPECT_EQ(p->winLayer->getTag(), 0);
    EXPECT_EQ(p->winLayer->getLocalZOrder(), 3);
    EXPECT_FALSE(p->winLayer->isVisible());
    EXPECT_NE(p->pauseBtn->getTag(), 1);
    EXPECT_EQ(p->fingerProbe->getTag(), 0);
    EXPECT_EQ(p->fingerProbe->getOpacity(), 0);
    EXPECT_NE(p->dragState, 1);
    EXPECT_NE(p->timerLabel->getTag(), 1);
    EXPECT_FALSE(p->timerLabel->isVisible());
    EXPECT_EQ(p->timerLabel->getString(), "0:0");
    // The popups' buttons stand where a finger finds them even while hidden.
    const std::vector<std::pair<const engine::Node*, Vec2>> placed = {
        {p->pauseCloseBtn, {654, 752}}, {p->pauseRetryBtn, {584, 512}}, {p->pausePlayBtn, {384, 512}},
        {p->pauseMenuBtn, {184, 512}},  {p->nextBtn, {384, 312}},       {p->winHomeBtn, {184, 312}},
        {p->winMenuBtn, {584, 312}},
    };
    for (const auto& [button, position] : placed) {
        EXPECT_EQ(button->getPosition(), position);
        EXPECT_TRUE(button->getBoundingBox().containsPoint(position));
    }
}

TEST_F(BoardTest, PositionsFollowTheWindowCentre) {
    launch();
    engine::GLView* view = engine::SceneManager::get()->getGLView();
    ASSERT_NE(view, nullptr);
    const engine::Size design = view->getDesignResolutionSize();
    view->setDesignResolutionSize(800, 1100, engine::ResolutionPolicy::ExactFit);
    engine::SceneManager::get()->runWithScene(GamePlay::scene(0, 0));
    frames(1);
    ASSERT_NE(play(), nullptr);
    EXPECT_EQ(play()->cellCentres[0][0], Vec2(376, 988));
    EXPECT_EQ(play()->ImgTextChar[0][0]->getPosition(), Vec2(376, 888));
    engine::SceneManager::get()->runWithScene(GamePlay::scene(26, 0));  // five letters
    frames(1);
    ASSERT_EQ(play()->letterCount, 5);
    EXPECT_EQ(play()->wheelSlots[0], Vec2(396, 508));
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ExactFit);
}

TEST_F(BoardTest, WheelSlotsByLetterCount) {
    struct Case {
        int index;
        std::vector<Vec2> slots;
    };
    const Case cases[] = {
        {0, {{388, 452}, {290, 177}, {512, 177}}},
        {7, {{556, 290}, {212, 290}, {376, 465}, {376, 121}}},
        {26, {{380, 470}, {221, 315}, {545, 315}, {483, 160}, {271, 160}}},
        {28, {{380, 470}, {221, 375}, {545, 375}, {545, 190}, {221, 190}, {380, 120}}},
        {58, {{380, 470}, {230, 375}, {530, 435}, {510, 170}, {230, 190}, {360, 120}, {560, 315}}},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.index));
        engine::SceneManager::get()->runWithScene(GamePlay::scene(c.index, 0));
        frames(1);
        ASSERT_EQ(play()->letterCount, static_cast<int>(c.slots.size()));
        EXPECT_EQ(std::vector<Vec2>(play()->wheelSlots.begin(), play()->wheelSlots.begin() + c.slots.size()),
                  c.slots);
    }
}

class EmptyLevelTest : public PlayFixture, public ::testing::WithParamInterface<int> {};

// An index outside the catalogue builds a board with nothing to play, and every control stays safe on it.
TEST_P(EmptyLevelTest, BuildsAndPlaysSafely) {
    const int index = GetParam();
    preloadStore({{"CurCoins", "25"}});
    GamePlay* p = open(index);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->levelNo, index);
    EXPECT_EQ(p->levelLabel->getString(), "Level:" + std::to_string(static_cast<long long>(index) + 1));
    EXPECT_EQ(p->letterCount, 0);
    EXPECT_EQ(p->answerCount, 0);
    EXPECT_EQ(p->extraCount, 0);
    EXPECT_EQ(p->coinCount, 25);
    EXPECT_EQ(p->wordLabel, nullptr);
    for (int i = 0; i < GamePlay::kMaxLetters; ++i) {
        EXPECT_EQ(p->letterSprites[i], nullptr);
        EXPECT_EQ(p->bandLines[i], nullptr);
        EXPECT_EQ(p->pathSegments[i], nullptr);
        EXPECT_EQ(p->wheelSlots[i], Vec2());
        EXPECT_EQ(p->ImgTextChar[i][0], nullptr);
        EXPECT_EQ(p->extraMarkers[i], nullptr);
    }

    drag({{388, 452}, {290, 177}, {512, 177}});
    tapOn(p->hintBtn);
    tapOn(p->shuffleBtn);
    seconds(2);
    EXPECT_EQ(play(), p);
    EXPECT_EQ(p->coinCount, 25);
    EXPECT_EQ(p->winLayer->getTag(), 0);
    EXPECT_EQ(host.count("showFullAd"), 0);

    tapOn(p->pauseBtn);
    EXPECT_EQ(p->pauseBtn->getTag(), 1);
    tapOn(p->pauseRetryBtn);
    ASSERT_TRUE(runUntil([&] { return play() != nullptr && play() != p; }));
    EXPECT_EQ(play()->levelNo, index);
}

INSTANTIATE_TEST_SUITE_P(OutsideTheCatalogue, EmptyLevelTest,
                         ::testing::Values(100, -1, std::numeric_limits<int>::max(),
                                           std::numeric_limits<int>::min()),
                         [](const ::testing::TestParamInfo<int>& test) {
                             const std::string number = std::to_string(test.param);
                             return test.param < 0 ? "Minus" + number.substr(1) : number;
                         });

}  // namespace
