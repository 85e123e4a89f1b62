// The play layer as built: the level record loaded into its fields, and the board, wheel and popups around
// it.

#include "app/GameController.h"
#include "levels/LevelCatalogue.h"
#include "play_fixture.h"

#include <engine/draw_node.h>
#include <engine/label.h>
#include <engine/particles.h>
#include <engine/scene_manager.h>
#include <engine/sprite.h>

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

namespace engine {
// Checks that the play layer built for a level index agrees with that level's catalogue record, in
// its plain fields and in the nodes drawn from them. The fixtures open a level or hand
// GamePlay::scene to the scene manager, advance the frames and then read the live layer's members
// directly. One test walks the catalogue, another compares the complete child lists of one board
// with written tables, and the rest cover shifted windows, an unreadable balance, repeated loading
// and indices without a record. The printers sit in the engine namespace because GoogleTest finds
// them there by argument-dependent lookup when a comparison fails.
void PrintTo(const Vec2& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
// Each channel is widened to int first, because a byte-sized value sent to a stream would print as
// a character and not as a number such as 255.
void PrintTo(const Color3B& c, std::ostream* os) {
    *os << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
}  // namespace engine

namespace {

using engine::Vec2;

class BoardTest : public PlayFixture {
  protected:
    // Drawn under the 768 x 1024 design resolution, so window and design points coincide.
    static void expectBuiltAsCatalogued(const GamePlay& play, int index, int storedCoins) {
        // The record is dereferenced at once, so index must lie between 0 and kLevelCount - 1, as
        // the calling loop ensures.
        const levels::Level& level = *levels::levelAt(index);
        const int letters = static_cast<int>(level.letters.size());
        const int answers = static_cast<int>(level.answers.size());
        const int extras = static_cast<int>(level.extras.size());

        // A failed ASSERT returns from this helper only, not from the test that called it, so the
        // caller's loop still goes on to the next level.
        ASSERT_EQ(play.letterCount, letters);
        ASSERT_EQ(play.answerCount, answers);
        ASSERT_EQ(play.extraCount, extras);
        EXPECT_EQ(play.cellScale, level.cellScale);
        EXPECT_EQ(play.coinCount, storedCoins);
        // The label counts from one while the index counts from zero: index 0 shows "Level:1".
        EXPECT_EQ(play.levelLabel->getString(), "Level:" + std::to_string(index + 1));

        // Runs over the full capacity and not just the level's letters, so leftovers show up too:
        // with three letters, entries from 3 upwards must hold an empty string, null nodes and a
        // zero slot.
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
                // inLevel is tested first, so the record's answers are never indexed past their
                // end when j runs on to kMaxWords.
                const bool cell = inLevel && k < static_cast<int>(level.answers[j].word.size());
                SCOPED_TRACE("cell " + std::to_string(j) + "," + std::to_string(k));
                // Both pointers are dereferenced further down, so a mismatch has to end the helper
                // here.
                ASSERT_EQ(play.ImgTextChar[j][k] != nullptr, cell);
                ASSERT_EQ(play.cellSprites[j][k] != nullptr, cell);
                if (!cell) {
                    EXPECT_EQ(play.cellCentres[j][k], Vec2());
                    continue;
                }
                // The nodes stand 100 units below the recorded centre, while cellCentres keeps the
                // centre itself. With a centre at y 988 the letter and its cell are drawn at 888.
                const Vec2 drawnAt = level.answers[j].cells[k] - Vec2(0, 100);
                EXPECT_EQ(play.cellCentres[j][k], level.answers[j].cells[k]);
                EXPECT_EQ(play.ImgTextChar[j][k]->getPosition(), drawnAt);
                EXPECT_EQ(play.cellSprites[j][k]->getPosition(), drawnAt);
                EXPECT_EQ(play.ImgTextChar[j][k]->getScale(), 0.0f);
                // Tag 1 marks a letter whose word has been found. A fresh letter may carry any
                // other tag, hence the unequal comparison.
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
    // 37 differs from the record's 100 and from the store's default of 1, so coinCount can match
    // only if the stored balance has replaced both.
    preloadStore({{"CurCoins", "37"}});
    launch();
    for (int index = 0; index < levels::kLevelCount; ++index) {
        SCOPED_TRACE("level index " + std::to_string(index));
        engine::SceneManager::get()->runWithScene(GamePlay::scene(index, 0));
        frames(1);
        ASSERT_NE(play(), nullptr);
        // Each pass replaces the running scene, so the static pointer has to move on to the new
        // layer and not stay with the one before.
        EXPECT_EQ(GamePlay::gamePlayObject, play()) << "the newest play layer";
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
    // Pause button, drag and timer are compared with "not 1" because 1 is their active value;
    // which idle value they start from is left open.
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
    // The popups are at scale 0 here, yet a button's box must still contain the button's own
    // position. The points equal the centre offsets of the layout test at 768 x 1024, for example
    // 384 + 270 = 654 for the close button.
    for (const auto& [button, position] : placed) {
        EXPECT_EQ(button->getPosition(), position);
        EXPECT_TRUE(button->getBoundingBox().containsPoint(position));
    }
}

TEST_F(BoardTest, PositionsFollowTheWindowCentre) {
    launch();
    engine::GLView* view = engine::SceneManager::get()->getGLView();
    ASSERT_NE(view, nullptr);
    // Read before the change so that the end of the test can put the view back.
    const engine::Size design = view->getDesignResolutionSize();
    // Set before the scene is created, so the layer is built with the new size. The centre moves
    // from (384, 512) to (400, 550), which shifts design points by (16, 38).
    view->setDesignResolutionSize(800, 1100, engine::ResolutionPolicy::ExactFit);
    engine::SceneManager::get()->runWithScene(GamePlay::scene(0, 0));
    frames(1);
    ASSERT_NE(play(), nullptr);
    // The design point is (360, 950); adding (16, 38) gives (376, 988). The letter node is again
    // 100 lower.
    EXPECT_EQ(play()->cellCentres[0][0], Vec2(376, 988));
    EXPECT_EQ(play()->ImgTextChar[0][0]->getPosition(), Vec2(376, 888));
    engine::SceneManager::get()->runWithScene(GamePlay::scene(26, 0));  // five letters
    frames(1);
    ASSERT_EQ(play()->letterCount, 5);
    // The first slot of the five-letter wheel is (380, 470) in design points, so the same shift
    // gives (396, 508).
    EXPECT_EQ(play()->wheelSlots[0], Vec2(396, 508));
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ExactFit);
}

// What a child of the board shows: its image, or its font, size and text, or its kind.
std::string describe(const engine::Node* node) {
    // The casts are tried in turn and the first match decides the text, so a node is told by one
    // kind only. A sprite is known by its texture's name alone, which is how the tables spot a
    // wrong image.
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        return sprite->getTexture()->getName();
    }
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
        // The size is cut to a whole number so that it reads as in the tables: MyFont.ttf 30
        // "Level:7".
        return label->getFontFile() + " " + std::to_string(static_cast<int>(label->getFontSize())) + " \"" +
               label->getString() + "\"";
    }
    if (dynamic_cast<const engine::DrawNode*>(node) != nullptr) {
        return "line";
    }
    if (dynamic_cast<const engine::ParticleSystem*>(node) != nullptr) {
        return "particles";
    }
    return dynamic_cast<const engine::Layer*>(node) != nullptr ? "layer" : "node";
}

// Value-initialised and used as the default of Drawn::colour, so a row that names no colour
// expects the engine's own default colour.
constexpr engine::Color3B kWhite{};
constexpr engine::Color3B kBlue{0, 0, 255};
constexpr Vec2 kFull{1, 1};
// Scale 0 is how the board keeps most waiting nodes out of sight, such as popups, banners and
// letters not yet found. The visible flag and the opacity are separate and are checked outside the
// tables.
constexpr Vec2 kHidden{0, 0};
constexpr Vec2 kHalf{0.5f, 0.5f};

// One child as drawn, in drawing order; `field` is the member that must refer to it, if any.
struct Drawn {
    // Null for children that no member refers to, such as the "CharBg.png" and "LevelNo.png" rows.
    const engine::Node* field;
    int z;
    std::string what;
    Vec2 position;
    Vec2 scale = kFull;
    engine::Color3B colour = kWhite;
};

// Compares child by child at the same index, so a node drawn earlier or later than expected fails
// even if all its own values are right.
void expectDrawnAs(const engine::Node* parent, const std::vector<Drawn>& expected) {
    const std::vector<engine::Node*>& children = parent->getChildren();
    // The loop indexes children by the length of expected, so the sizes must agree before it
    // starts. This also catches an extra child that no row mentions.
    ASSERT_EQ(children.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const Drawn& e = expected[n];
        const engine::Node* child = children[n];
        SCOPED_TRACE("child " + std::to_string(n) + ": " + e.what);
        if (e.field != nullptr) {
            EXPECT_EQ(child, e.field);
        }
        EXPECT_EQ(child->getLocalZOrder(), e.z);
        EXPECT_EQ(describe(child), e.what);
        EXPECT_EQ(child->getPosition(), e.position);
        // Both axes are read because the background is stretched in height only; at a height of
        // 1100 its scale is (1, 1100 / 1024).
        EXPECT_EQ(Vec2(child->getScaleX(), child->getScaleY()), e.scale);
        EXPECT_EQ(child->getColor(), e.colour);
    }
}

// The inherited name becomes part of the test's name through CaseName. Width and height are the
// design resolution the board is built under.
struct WindowCase : testing_support::NamedCase {
    float width;
    float height;
};

class BoardLayoutTest : public PlayFixture, public ::testing::WithParamInterface<WindowCase> {};

// Level 7: letters n, o, s; "so" and "on" side by side on design line 920; the extra word "no".
TEST_P(BoardLayoutTest, EveryNodeDrawsInItsPlaceAndOrder) {
    const float W = GetParam().width;
    const float H = GetParam().height;
    preloadStore({{"CurCoins", "37"}});
    launch();
    engine::SceneManager::get()->getGLView()->setDesignResolutionSize(W, H,
                                                                      engine::ResolutionPolicy::ExactFit);
    // The index is zero-based, so 6 opens the level labelled 7.
    engine::SceneManager::get()->runWithScene(GamePlay::scene(6, 0));
    frames(1);
    const GamePlay* p = play();
    ASSERT_NE(p, nullptr);

    // Moves a point of the 768 x 1024 design so that it keeps its distance from the window's
    // centre. At 800 x 1100 the first wheel slot (388, 452) becomes (404, 490).
    auto design = [&](float x, float y) { return Vec2(W / 2 - 384 + x, H / 2 - 512 + y); };
    auto cell = [&](float x) { return design(x, 920 - 100); };
    const Vec2 centre{W / 2, H / 2};
    // Measured from the top right corner and not from the centre, so at 800 x 1100 it is (690,
    // 1050).
    const Vec2 coinPlace{W - 110, H - 50};
    // Rows are in drawing order, by rising z, and rows sharing a z follow the order the layer
    // holds them in. Places are tied to different things: the wheel and cells to the centre, the
    // coin, pause button and level label to window edges, and the finger probe to a fixed point
    // outside the window. A new node needs its row at the exact index where it is drawn.
    const std::vector<Drawn> board = {
        {p->boardBackground, 0, "BgOfGame1.jpg", centre, {1, H / 1024}},
        {p->extraMarkers[0], 0, "Demo.png", {}, kHidden},
        {nullptr, 1, "CharBg.png", {W / 2 + 30, H / 2 + 240}},
        {p->wheelBg, 1, "RoundCharBg.png", {W / 2, H / 2 - 230}},
        {nullptr, 1, "LevelNo.png", {W / 2, H - 30}},
        {p->levelLabel, 1, "MyFont.ttf 30 \"Level:7\"", {W / 2, H - 30}},
        {p->winLayer, 3, "layer", {}, kHidden},
        {p->letterSprites[0], 10, "n.png", design(388, 452), kHalf},
        {p->letterSprites[1], 10, "o.png", design(290, 177), kHalf},
        {p->letterSprites[2], 10, "s.png", design(512, 177), kHalf},
        {p->cellSprites[0][0], 10, "1.png", cell(230), kHalf},
        {p->cellSprites[0][1], 10, "1.png", cell(350), kHalf},
        {p->cellSprites[1][0], 10, "1.png", cell(480), kHalf},
        {p->cellSprites[1][1], 10, "1.png", cell(600), kHalf},
        {p->coinIcon, 10, "btCoin1.png", coinPlace, {0.6f, 0.6f}},
        {p->messageLabel, 10, "Marker Felt.ttf 24 \"\"", {W / 2, H / 2 + 20}, kHidden, kBlue},
        {p->ImgTextChar[0][0], 11, "s.png", cell(230), kHidden},
        {p->ImgTextChar[0][1], 11, "o.png", cell(350), kHidden},
        {p->ImgTextChar[1][0], 11, "o.png", cell(480), kHidden},
        {p->ImgTextChar[1][1], 11, "n.png", cell(600), kHidden},
        {p->coinLabel, 11, "MyFont.ttf 30 \"37\"", coinPlace},
        {p->coinFly, 15, "money.png", {70, H / 2 - 100}, kHidden},
        {p->bonusBanner, 15, "bannerbonus.png", centre, kHidden},
        {p->bandLines[0], 20, "line", {}, kHidden},
        {p->bandLines[1], 20, "line", {}, kHidden},
        {p->bandLines[2], 20, "line", {}, kHidden},
        {p->pathSegments[0], 20, "line", {}, kHidden},
        {p->pathSegments[1], 20, "line", {}, kHidden},
        {p->pathSegments[2], 20, "line", {}, kHidden},
        {p->wordLabel, 20, "MyFont.ttf 45 \"s\"", {W / 2, H / 2 + 20}, kHidden, kBlue},
        {p->shuffleBtn, 20, "ResetWords.png", {70, H / 2}},
        {p->hintBtn, 20, "Setting_HInt.png", {W - 100, H / 2}},
        {p->bonusBoard, 29, "bonusBoard.png", centre, kHidden},
        {p->bannerGood, 30, "bannergood.png", centre, kHidden},
        {p->bannerAwesome, 30, "bannerawesome.png", centre, kHidden},
        {p->bannerExcellent, 30, "bannerexcellent.png", centre, kHidden},
        {p->bannerGreat, 30, "bannergreat.png", centre, kHidden},
        {p->bannerAmazing, 30, "banneramazing.png", centre, kHidden},
        {p->fingerProbe, 100, "Demo.png", {-100, -100}},
        {p->pauseBtn, 100, "Setting_Pause.png", {70, H - 70}},
        {p->timerLabel, 100, "Marker Felt.ttf 24 \"0:0\"", {W / 2, H - 50}, kFull, kBlue},
        {p->pauseLayer, 500, "layer", {}, kHidden},
        {p->wordParticle, 2000, "particles", {}},
        {p->levelParticle, 1111111, "particles", {}},
    };
    {
        // The braces end the trace with the block, so a failure in a popup is not also labelled as
        // the play layer's.
        SCOPED_TRACE("play layer");
        expectDrawnAs(p, board);
    }
    {
        SCOPED_TRACE("pause layer");
        // The popup stands at (0, 0), so its children's positions are window points just like the
        // board's.
        expectDrawnAs(p->pauseLayer,
                      {
                          {p->pauseBoard, 0, "bonusBoard.png", centre},
                          {p->pauseCloseBtn, 0, "Setting_Close_new.png", {W / 2 + 270, H / 2 + 240}},
                          {p->pauseRetryBtn, 0, "Setting_Retry.png", {W / 2 + 200, H / 2}},
                          {p->pausePlayBtn, 0, "play_btn.png", centre},
                          {p->pauseMenuBtn, 0, "Setting_Menu.png", {W / 2 - 200, H / 2}},
                      });
    }
    {
        SCOPED_TRACE("win layer");
        expectDrawnAs(p->winLayer, {
                                       {p->winBg, 0, "backgroundWin.png", centre},
                                       {p->nextBtn, 0, "BtnNextLevel.png", {W / 2, H / 2 - 200}},
                                       {p->winHomeBtn, 0, "Setting_Home.png", {W / 2 - 200, H / 2 - 200}},
                                       {p->winMenuBtn, 0, "Setting_Menu.png", {W / 2 + 200, H / 2 - 200}},
                                   });
    }
    // The tables hold neither visibility nor opacity. The timer and the finger probe appear there
    // at full scale although one is invisible and the other fully transparent.
    EXPECT_FALSE(p->winLayer->isVisible());
    EXPECT_FALSE(p->timerLabel->isVisible());
    EXPECT_EQ(p->fingerProbe->getOpacity(), 0);
    EXPECT_EQ(p->messageLabel->getOpacity(), 0);
    // The log carries the zero-based index, and a count of one shows that the level was loaded
    // once for this board.
    EXPECT_EQ(logCount("current level number: 6"), 1);
}

// At the design size every centre shift is zero, so a node tied to the wrong reference could still
// pass. The second size separates them: the coin belongs at x 800 - 110 = 690, while a shift with
// the centre would give 658 + 16 = 674.
INSTANTIATE_TEST_SUITE_P(Windows, BoardLayoutTest,
                         ::testing::Values(WindowCase{{"Design"}, 768, 1024},
                                           WindowCase{{"Taller"}, 800, 1100}),
                         testing_support::CaseName());

// The balance comes from the store with its own default of 1, not from the level record's 100.
TEST_F(BoardTest, BalanceTheStoreCannotGiveShowsOne) {
    launch();
    // Written after launch and before the scene is created, because the layer takes the balance
    // while it is being built. The text holds no number to read.
    GameController::getInstance()->setStringForKey("CurCoins", "none");
    engine::SceneManager::get()->runWithScene(GamePlay::scene(0, 0));
    frames(1);
    ASSERT_NE(play(), nullptr);
    EXPECT_EQ(play()->coinCount, 1);
    EXPECT_EQ(play()->coinLabel->getString(), "1");
}

// Loading again writes the same record; an index outside the catalogue only empties the counts.
TEST_F(BoardTest, ReloadingKeepsTheRecordAndAnEmptyIndexOnlyClearsTheCounts) {
    GamePlay* p = open(10);
    ASSERT_NE(p, nullptr);
    // Taken by value before the reload, so they keep the first load's contents while setLevelNo
    // writes the fields again.
    const auto letters = p->wheelLetters;
    const auto words = p->answerWords;
    const auto extras = p->extraWords;
    const auto centres = p->cellCentres;
    const auto slots = p->wheelSlots;

    p->setLevelNo(10);
    EXPECT_EQ(p->letterCount, 4);
    EXPECT_EQ(p->answerCount, 5);
    EXPECT_EQ(p->extraCount, 2);
    // setLevelNo on its own leaves the record's 100 here; the stored balance is not part of what
    // it loads.
    EXPECT_EQ(p->coinCount, 100);
    EXPECT_EQ(p->wheelLetters, letters);
    EXPECT_EQ(p->answerWords, words);
    EXPECT_EQ(p->extraWords, extras);
    EXPECT_EQ(p->cellCentres, centres);

    // One index on each side of the valid range: 100 is just past the last level, -1 just before
    // the first.
    for (int outside : {100, -1}) {
        SCOPED_TRACE(outside);
        p->setLevelNo(outside);
        EXPECT_EQ(p->letterCount, 0);
        EXPECT_EQ(p->answerCount, 0);
        EXPECT_EQ(p->extraCount, 0);
        EXPECT_EQ(p->coinCount, 100);
        EXPECT_EQ(p->cellScale, 0.38f);
        // The words and places of level index 10 stay in the arrays, so it is the zero counts that
        // tell no level is loaded. Code walking the arrays has to stop at the counts and not at
        // empty entries.
        EXPECT_EQ(p->wheelLetters, letters);
        EXPECT_EQ(p->answerWords, words);
        EXPECT_EQ(p->extraWords, extras);
        EXPECT_EQ(p->cellCentres, centres);
        EXPECT_EQ(p->wheelSlots, slots);
    }
}

TEST_F(BoardTest, WheelSlotsByLetterCount) {
    struct Case {
        int index;
        std::vector<Vec2> slots;
    };
    // One row for each wheel size from three to seven letters. The number of slots in a row
    // doubles as the expected letterCount.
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
        // Only the slots in use are compared. The assertion above ties their number to
        // letterCount, so the range cannot cover fewer letters than the level has.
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
    // Widened before adding one, since the largest int would overflow: 2147483647 must show as
    // "Level:2147483648", and -1 as "Level:0".
    EXPECT_EQ(p->levelLabel->getString(), "Level:" + std::to_string(static_cast<long long>(index) + 1));
    EXPECT_EQ(p->letterCount, 0);
    EXPECT_EQ(p->answerCount, 0);
    EXPECT_EQ(p->extraCount, 0);
    EXPECT_EQ(p->coinCount, 25);
    // The label that shows the word being formed does not exist without letters, so the drag below
    // runs with this pointer null.
    EXPECT_EQ(p->wordLabel, nullptr);
    for (int i = 0; i < GamePlay::kMaxLetters; ++i) {
        EXPECT_EQ(p->letterSprites[i], nullptr);
        EXPECT_EQ(p->bandLines[i], nullptr);
        EXPECT_EQ(p->pathSegments[i], nullptr);
        EXPECT_EQ(p->wheelSlots[i], Vec2());
        EXPECT_EQ(p->ImgTextChar[i][0], nullptr);
        EXPECT_EQ(p->extraMarkers[i], nullptr);
    }

    // Passes through the places where a three-letter wheel would have its letters, so the touch
    // code has to search a wheel with none.
    drag({{388, 452}, {290, 177}, {512, 177}});
    tapOn(p->hintBtn);
    tapOn(p->shuffleBtn);
    seconds(2);
    EXPECT_EQ(play(), p);
    EXPECT_EQ(p->coinCount, 25);
    // With no answers, a check that all of them are found would hold at once. The win layer and
    // the full-screen ad must stay away nevertheless.
    EXPECT_EQ(p->winLayer->getTag(), 0);
    EXPECT_EQ(host.count("showFullAd"), 0);

    tapOn(p->pauseBtn);
    EXPECT_EQ(p->pauseBtn->getTag(), 1);
    tapOn(p->pauseRetryBtn);
    // From here p is only compared as an address, because the retry replaces the layer it pointed
    // to.
    ASSERT_TRUE(runUntil([&] { return play() != nullptr && play() != p; }));
    EXPECT_EQ(play()->levelNo, index);
}

INSTANTIATE_TEST_SUITE_P(OutsideTheCatalogue, EmptyLevelTest,
                         ::testing::Values(100, -1, std::numeric_limits<int>::max(),
                                           std::numeric_limits<int>::min()),
                         [](const ::testing::TestParamInfo<int>& test) {
                             // GoogleTest names may not contain a minus sign, so -1 becomes
                             // "Minus1". Cutting the sign off the text also works for the smallest
                             // int, whose negation would overflow.
                             const std::string number = std::to_string(test.param);
                             return test.param < 0 ? "Minus" + number.substr(1) : number;
                         });

}  // namespace
