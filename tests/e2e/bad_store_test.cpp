// A damaged or strange store file never stops the game: it starts, and the title's Play button, the level
// locks and the hint follow the stored values the way the game's rules read them.

#include "e2e/level_route.h"
#include "gameplay/GamePlay.h"
#include "levels/LevelCatalogue.h"
#include "screens/LevelScreenScene.h"
#include "screens/MainScreenScene.h"
#include "support/game_fixture.h"

#include <engine/settings_store.h>
#include <engine/sprite.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace {

using testing_support::GameFixture;

std::string storeOf(const std::map<std::string, std::string>& values) {
    return engine::SettingsStore::serialize(values);
}

// Every byte of the literal, the NULs too.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

std::string truncatedStore() {
    const std::string whole = storeOf({{"CurCoins", "50"}, {"LevelNo", "37"}});
    return whole.substr(0, whole.size() / 2);
}

struct BadStoreCase {
    const char* name;
    std::optional<std::string> file;  // the store file's bytes before launch; none: no file
    bool keptAside;                   // unreadable: kept as a backup, the game starts from an empty store
    // The level index the title's Play button opens: above 99 the last level; below 0 an empty level, with no
    // letter to hint.
    int playOpens;
    int openLevels;                    // level selection pages without a lock
    int coinsAfterLaunch;              // "CurCoins" as the splash leaves it
    bool hintReveals;                  // a hint press on the opened level shows a letter for 10 coins
    const char* foreignKey = nullptr;  // a key of the file that the game does not know, kept with its text
    const char* foreignText = nullptr;
};

const BadStoreCase kCases[] = {
    {"Missing", std::nullopt, false, 0, 1, 100, true},
    {"Empty", "", false, 0, 1, 100, true},
    {"Truncated", truncatedStore(), true, 0, 1, 100, true},
    {"Garbage", bytes("\x00\xff\x13<map><string name=\"LevelNo\">9"), true, 0, 1, 100, true},
    {"UnknownKey", storeOf({{"Colour", "teal"}, {"LevelNo", "5"}}), false, 5, 6, 100, true, "Colour", "teal"},
    {"LevelBelowZero", storeOf({{"LevelNo", "-5"}}), false, -5, 0, 100, false},
    {"EveryLevelDone", storeOf({{"LevelNo", "100"}}), false, 99, 100, 100, true},
    {"LevelAtIntMax", storeOf({{"LevelNo", "2147483647"}}), false, 99, 100, 100, true},
    {"CoinsBelowZero", storeOf({{"CurCoins", "-1"}}), false, 0, 1, -1, false},
    {"CoinsAsText", storeOf({{"CurCoins", "lots"}}), false, 0, 1, 100, true},
};

void PrintTo(const BadStoreCase& c, std::ostream* out) {
    *out << c.name;
}

class BadStoreTest : public GameFixture, public ::testing::WithParamInterface<BadStoreCase> {
  protected:
    void writeStoreFile(const std::string& bytes) const {
        std::ofstream(storePath, std::ios::binary) << bytes;
    }

    int visibleGridLetters(const GamePlay& layer) const {
        int visible = 0;
        for (int j = 0; j < layer.answerCount; ++j) {
            for (std::size_t k = 0; k < layer.answerWords[j].size(); ++k)
                visible += layer.ImgTextChar[j][k]->getScale() > 0.0f ? 1 : 0;
        }
        return visible;
    }
};

TEST_P(BadStoreTest, GameStartsAndFollowsTheStoredValues) {
    const BadStoreCase& c = GetParam();
    if (c.file)
        writeStoreFile(*c.file);
    launchToTitle();
    ASSERT_NE(screen<MainScreen>(), nullptr);
    EXPECT_EQ(std::filesystem::exists(storePath + ".corrupt-1"), c.keptAside);
    EXPECT_EQ(storedInt("CurCoins"), c.coinsAfterLaunch);
    if (c.foreignKey) {
        EXPECT_EQ(storedText(c.foreignKey), c.foreignText);
    }

    tap(drawnCentre(screen<MainScreen>()->playBtn));
    ASSERT_TRUE(runUntil([this] { return screen<GamePlay>() != nullptr; })) << "Play opened no level";
    frames(1);
    const GamePlay* layer = screen<GamePlay>();
    EXPECT_EQ(layer->levelNo, c.playOpens);

    tap(drawnCentre(layer->hintBtn));
    EXPECT_EQ(visibleGridLetters(*layer), c.hintReveals ? 1 : 0);
    EXPECT_EQ(storedInt("CurCoins"), c.coinsAfterLaunch - (c.hintReveals ? 10 : 0));

    tap(drawnCentre(layer->pauseBtn));
    tap(drawnCentre(layer->pauseMenuBtn));
    ASSERT_TRUE(runUntil([this] { return screen<LevelScreen>() != nullptr; }))
        << "the menu button did nothing";
    const LevelScreen* levels = screen<LevelScreen>();
    int open = 0;
    for (const engine::Sprite* lock : levels->lockSprites) open += lock->getScale() == 0.0f ? 1 : 0;
    EXPECT_EQ(open, c.openLevels);
}

INSTANTIATE_TEST_SUITE_P(Stores, BadStoreTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadStoreCase>& param) {
                             return param.param.name;
                         });

// A balance stored at the top of the int range takes no more coins: the level's reward and an extra word's
// coin leave it there instead of wrapping round to a large debt.
class HighBalanceTest : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(HighBalanceTest, PaysUpToTheTopOfTheRangeOnly) {
    int index = 0;
    while (levels::levelAt(index)->extras.empty()) ++index;
    preloadStore({{"CurCoins", std::to_string(GetParam())}, {"LevelNo", std::to_string(index)}});
    launchToTitle();
    tap(drawnCentre(screen<MainScreen>()->playBtn));
    ASSERT_TRUE(runUntil([this] { return screen<GamePlay>() != nullptr; }));
    frames(1);
    GamePlay* layer = screen<GamePlay>();
    e2e::LevelPlan plan;
    plan.formExtras = true;
    for (const e2e::Step& step : e2e::routeFor(*layer, plan).steps) {
        if (step.kind == e2e::Step::Kind::Drag)
            drag(step.points, 1);
        else
            frames(step.frames);
    }
    ASSERT_EQ(layer->winLayer->getTag(), 1);
    EXPECT_EQ(storedInt("CurCoins"), INT_MAX);
    EXPECT_EQ(layer->coinCount, INT_MAX);
}

INSTANTIATE_TEST_SUITE_P(Balances, HighBalanceTest, ::testing::Values(INT_MAX, INT_MAX - 1));

}  // namespace
