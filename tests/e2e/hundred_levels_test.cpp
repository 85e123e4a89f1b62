// All 100 levels in one run, by touch only: the title's Play button, every word dragged across the wheel
// letters where they stand, the win layer waited for, then its next button.

#include "e2e/level_route.h"
#include "gameplay/GamePlay.h"
#include "levels/LevelCatalogue.h"
#include "screens/MainScreenScene.h"
#include "support/game_fixture.h"

#include <engine/sprite.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>

namespace {

using testing_support::GameFixture;

struct Praise {
    double upToSeconds;
    engine::Sprite* GamePlay::*banner;
    const char* name;
};

// The banner a play time earns is the first whose limit the time does not pass.
constexpr std::array<Praise, 5> kPraise = {{
    {120, &GamePlay::bannerAmazing, "amazing"},
    {180, &GamePlay::bannerAwesome, "awesome"},
    {240, &GamePlay::bannerExcellent, "excellent"},
    {300, &GamePlay::bannerGreat, "great"},
    {360, &GamePlay::bannerGood, "good"},
}};

constexpr const char* kBoard = "board";

// The banner a play time earns, with the board behind it; nothing past the last limit.
std::set<std::string> earnedPraise(double seconds) {
    for (const Praise& praise : kPraise) {
        if (seconds <= praise.upToSeconds)
            return {praise.name, kBoard};
    }
    return {};
}

// Coins a level pays: its answers, and one for each extra word among the words formed.
int expectedReward(const levels::Level& level, bool formedExtras) {
    std::set<std::string> formed;
    for (const levels::AnswerRun& run : level.answers) formed.insert(run.word);
    if (formedExtras)
        formed.insert(level.extras.begin(), level.extras.end());
    const auto extras =
        static_cast<int>(std::count_if(level.extras.begin(), level.extras.end(),
                                       [&](const std::string& e) { return formed.count(e) != 0; }));
    return static_cast<int>(level.answers.size()) + extras;
}

// True once the word has been scored: every cell of an answer found, or an extra word's marker set.
bool scored(const GamePlay& layer, const std::string& word) {
    for (int j = 0; j < layer.answerCount; ++j) {
        if (layer.answerWords[j] != word)
            continue;
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (layer.ImgTextChar[j][k]->getTag() != 1)
                return false;
        }
        return true;
    }
    for (int e = 0; e < layer.extraCount; ++e) {
        if (layer.extraWords[e] == word)
            return layer.extraMarkers[e]->getTag() == 1;
    }
    return false;
}

class HundredLevelsTest : public GameFixture {
  protected:
    // What the level showed while it was played.
    struct Seen {
        std::set<std::string> shown;           // praise banners and their board, at any scale above 0
        std::optional<double> completedAfter;  // seconds from the first letter to the win layer's tag
        float playTimeAtCompletion = 0.0f;
    };

    Seen playRoute(GamePlay& layer, const e2e::LevelRoute& route) {
        Seen seen;
        std::optional<double> clockStart;
        for (const e2e::Step& step : route.steps) {
            switch (step.kind) {
                case e2e::Step::Kind::Tap:
                    tap(step.points.front());
                    break;
                case e2e::Step::Kind::Drag:
                    if (!clockStart)
                        clockStart = driver->simulatedSeconds();
                    drag(step.points, 1);
                    EXPECT_TRUE(scored(layer, step.word))
                        << "dragging \"" << step.word
                        << "\" did not score it; the last word formed: " << lastFormedWord();
                    break;
                case e2e::Step::Kind::Wait:
                    for (int frame = 0; frame < step.frames; ++frame) {
                        frames(1);
                        watch(layer, clockStart.value_or(0.0), seen);
                    }
                    break;
            }
        }
        return seen;
    }

    void watch(const GamePlay& layer, double clockStart, Seen& seen) const {
        for (const Praise& praise : kPraise) {
            if ((layer.*praise.banner)->getScale() > 0.0f)
                seen.shown.insert(praise.name);
        }
        if (layer.bonusBoard->getScale() > 0.0f)
            seen.shown.insert(kBoard);
        if (!seen.completedAfter && layer.winLayer->getTag() == 1) {
            seen.completedAfter = driver->simulatedSeconds() - clockStart;
            seen.playTimeAtCompletion = layer.playTime;
        }
    }

    std::string lastFormedWord() const {
        const std::string prefix = "getAnswer :";
        for (auto line = log.rbegin(); line != log.rend(); ++line) {
            if (line->rfind(prefix, 0) == 0)
                return line->substr(prefix.size());
        }
        return "(none)";
    }

    // The play layer that replaced a completed one: its win layer is not complete yet.
    GamePlay* freshLayer() const {
        GamePlay* layer = screen<GamePlay>();
        return layer && layer->winLayer->getTag() != 1 ? layer : nullptr;
    }
};

TEST_F(HundredLevelsTest, EveryLevelIsPlayedByTouchFromTheTitle) {
    launchToTitle();
    tap(drawnCentre(screen<MainScreen>()->playBtn));
    ASSERT_TRUE(runUntil([this] { return freshLayer() != nullptr; })) << "the Play button opened no level";

    for (int index = 0; index < levels::kLevelCount; ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        log.clear();
        GamePlay* layer = freshLayer();
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer->levelNo, index);
        const e2e::LevelPlan plan = e2e::scenarioPlan(index);
        const e2e::LevelRoute route = e2e::routeFor(*layer, plan);
        ASSERT_FALSE(route.steps.empty()) << "a word cannot be spelled on the wheel";
        const int coinsBefore = storedInt("CurCoins").value_or(-1);
        const int advertsBefore = host.count("showFullAd");

        const Seen seen = playRoute(*layer, route);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(layer->winLayer->getTag(), 1) << "the level did not complete";
        ASSERT_EQ(layer->winLayer->getNumberOfRunningActions(), 0) << "the win layer is still scaling in";

        EXPECT_EQ(storedInt("LevelNo"), index + 1);
        EXPECT_EQ(storedInt("CurCoins"),
                  coinsBefore + expectedReward(*levels::levelAt(index), plan.formExtras));
        EXPECT_EQ(host.count("showFullAd") - advertsBefore, 1);
        ASSERT_TRUE(seen.completedAfter.has_value());
        EXPECT_NEAR(seen.playTimeAtCompletion, *seen.completedAfter, 1.0) << "the play clock";
        EXPECT_EQ(seen.shown, earnedPraise(*seen.completedAfter))
            << "praise after " << *seen.completedAfter << " s";

        const engine::Scene* completed = runningScene();
        tap(route.next);
        if (index + 1 < levels::kLevelCount) {
            ASSERT_TRUE(runUntil([this] { return freshLayer() != nullptr; }, 10)) << "next opened no level";
        } else {
            frames(30);
            EXPECT_EQ(runningScene(), completed) << "next after the last level changed the screen";
            EXPECT_EQ(layer->levelNo, levels::kLevelCount);
        }
    }
    EXPECT_EQ(storedInt("LevelNo"), levels::kLevelCount);
}

}  // namespace
