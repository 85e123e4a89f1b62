/*
 * Boots the game for each test and checks the title screen's layout, its animations and what taps
 * and key releases lead to. A stored level has to be written before the launch. Most tests begin
 * once the title is running; the two animation tests begin at the first poll and count frames from
 * kTitleFramesAtFirstPoll, so that each check lands on a known moment. Results come from the
 * scene's nodes and from the sounds, host calls, log lines and store file kept by the fixture.
 */
#include "screens_fixture.h"

#include "app/GameController.h"

#include <engine/node.h>
#include <engine/particles.h>
#include <engine/sprite.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::expectSpriteRows;
using testing_support::ScreensTest;

class TitleTest : public ScreensTest {};

// A row pairs the progress found at launch, where nullopt leaves the key out, with the level
// number Play must open.
struct PlayCase : testing_support::NamedCase {
    std::optional<std::string> stored;  // "LevelNo" before launch
    int opened;
};

class TitlePlayTest : public ScreensTest, public ::testing::WithParamInterface<PlayCase> {};

// The stored text must survive Play even when another level opens: "250" opens 99 and stays "250".
// With nothing stored the test expects "0", not the empty text of a missing key, so the key must
// exist by then.
TEST_P(TitlePlayTest, PlayOpensTheStoredLevel) {
    const PlayCase& c = GetParam();
    if (c.stored) {
        preloadStore({{"LevelNo", *c.stored}});
    }
    launchToTitle();
    tapPlay();
    waitFor<GamePlay>();
    EXPECT_EQ(play()->levelNo, c.opened);
    EXPECT_EQ(effectPlays("tap.mp3"), 1);
    // What Play opens never rewrites the progress.
    EXPECT_EQ(storedText("LevelNo"), c.stored.value_or("0"));
}

const PlayCase kPlayCases[] = {
    {{"nothing_stored"}, std::nullopt, 0},
    {{"level_37"}, "37", 37},
    {{"last_level"}, "99", 99},
    // Every level complete: the last level again, not an empty board.
    {{"all_complete"}, "100", 99},
    {{"beyond_the_last"}, "250", 99},
    // A negative index is passed on as stored: the play layer builds its safe empty board.
    {{"negative"}, "-3", -3},
};

INSTANTIATE_TEST_SUITE_P(Progress, TitlePlayTest, ::testing::ValuesIn(kPlayCases),
                         testing_support::CaseName());

TEST_F(TitleTest, PlayIsSilentWithEffectsOffAndStillOpensTheLevel) {
    launchToTitle();
    GameController::getInstance()->setSFXEnabled(false);
    tapPlay();
    // Reaching the play screen shows that the tap hit the button, so a count of zero means silence
    // and not a missed tap.
    waitFor<GamePlay>();
    EXPECT_EQ(effectPlays("tap.mp3"), 0);
}

TEST_F(TitleTest, ATouchBesideThePlayButtonDoesNothing) {
    launchToTitle();
    // The launch may already have recorded sounds, so only growth from here on counts.
    const std::size_t soundsBefore = sounds.size();
    for (const engine::Vec2 p : {engine::Vec2(384, 950), engine::Vec2(700, 282), engine::Vec2(20, 600)}) {
        tap(p);
    }
    frames(30);
    EXPECT_TRUE(showing<MainScreen>());
    EXPECT_EQ(sounds.size(), soundsBefore);
    // When the total equals the getScaleLevel calls, no other host method was called, however
    // often the scale was asked for.
    EXPECT_EQ(host.calls.size(), static_cast<std::size_t>(host.count("getScaleLevel")));
}

TEST_F(TitleTest, LayoutStandsWhereItBelongs) {
    launchToTitle();
    expectSpriteRows(
        title(), {{"BgOfGame1.jpg", {384, 512}, 1.0f, 1.0f, 0}, {"Chakkar.png", {384, 256}, 0.9f, 0.9f, 0}});
    EXPECT_EQ(title()->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_EQ(title()->playBtn->getPositionX(), 384.0f);
    EXPECT_FLOAT_EQ(title()->playBtn->getScale(), 0.3f);
    ASSERT_NE(mainSetting, nullptr);
    EXPECT_EQ(mainSetting->getParent(), title());
    EXPECT_EQ(mainSetting->getLocalZOrder(), 500);
    EXPECT_EQ(mainSetting->getPosition(), engine::Vec2(0, 0));

    // The loop's checks would also pass with no particle node at all; the count demands exactly
    // one.
    int decorations = 0;
    for (const engine::Node* child : title()->getChildren()) {
        if (dynamic_cast<const engine::ParticleSystem*>(child)) {
            ++decorations;
            EXPECT_EQ(child->getPosition(), engine::Vec2(384, 512));
            EXPECT_EQ(child->getLocalZOrder(), 100);
        }
    }
    EXPECT_EQ(decorations, 1);
}

TEST_F(TitleTest, TitleDropsInThenBouncesOnItsRestingHeight) {
    const MainScreen* shown = launchToTitleFirstPoll();
    ASSERT_NE(shown, nullptr);
    const engine::Node* titleSprite = nullptr;
    for (const engine::Node* child : shown->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite && sprite->getTexture()->getName() == "title.png") {
            titleSprite = sprite;
        }
    }
    ASSERT_NE(titleSprite, nullptr);
    EXPECT_GT(titleSprite->getPositionY(), 1024.0f);

    // The drop ends at 2 s; each pass then grows while hopping for 1 s and shrinks back for 1 s.
    struct Moment {
        int frame;
        float scale;
    };
    // Moments are absolute frames and only the difference is run, so the list must stay ascending.
    // Frame 180 is the top of the first pass and 600 the end of the fourth: (600 - 120) / 120 = 4.
    int elapsed = kTitleFramesAtFirstPoll;
    for (const Moment moment : {Moment{120, 1.0f}, Moment{180, 1.1f}, Moment{240, 1.0f}, Moment{600, 1.0f}}) {
        SCOPED_TRACE(moment.frame);
        frames(moment.frame - elapsed);
        elapsed = moment.frame;
        EXPECT_NEAR(titleSprite->getPositionX(), 384.0f, 1e-3);
        EXPECT_NEAR(titleSprite->getPositionY(), 783.36f, 1e-2);
        EXPECT_NEAR(titleSprite->getScale(), moment.scale, 1e-4);
    }
}

struct KeyCase : testing_support::NamedCase {
    int code;
    // Total after two releases, so 2 means the first dialog does not block the second.
    int dialogs;
};

class TitleKeyTest : public ScreensTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TitleKeyTest, BackKeysOpenTheHostsExitDialogEachTime) {
    launchToTitle();
    key(GetParam().code);
    key(GetParam().code);
    EXPECT_EQ(host.count("extiDialog"), GetParam().dialogs);
    EXPECT_EQ(logCount("You pressed back button"), GetParam().dialogs);
    EXPECT_TRUE(showing<MainScreen>());
}

INSTANTIATE_TEST_SUITE_P(Keys, TitleKeyTest,
                         ::testing::Values(KeyCase{{"back"}, engine::KEY_BACK, 2},
                                           KeyCase{{"backspace"}, engine::KEY_BACKSPACE, 2},
                                           KeyCase{{"key_5"}, 5, 0}, KeyCase{{"key_8"}, 8, 0},
                                           KeyCase{{"key_0"}, 0, 0}),
                         testing_support::CaseName());

TEST_F(TitleTest, LettersWalkClockwiseAndAreHomeAfterEightSeconds) {
    const MainScreen* shown = launchToTitleFirstPoll();
    ASSERT_NE(shown, nullptr);
    int walkFrames = kTitleFramesAtFirstPoll;

    std::vector<engine::Node*> letters;  // p, l, a, y: the only nodes at z 40, in the order added
    for (engine::Node* child : shown->getChildren()) {
        if (child->getLocalZOrder() == 40) {
            letters.push_back(child);
        }
    }
    ASSERT_EQ(letters.size(), 4u);

    // Left, top, right, bottom: clockwise, with y pointing up.
    const std::array<engine::Vec2, 4> points{engine::Vec2(154, 282), engine::Vec2(384, 432),
                                             engine::Vec2(614, 282), engine::Vec2(384, 142)};
    // Each letter rests a second on a point, then glides a second to the next; halfway through each rest:
    for (int turnStep = 1; turnStep <= 4; ++turnStep) {
        // A step takes 120 frames and begins with its 60-frame rest, so step 1 is read at frame
        // 150 and step 4 at 510.
        const int restMiddle = 60 * 2 * turnStep + 30;
        frames(restMiddle - walkFrames);
        walkFrames = restMiddle;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            SCOPED_TRACE("letter " + std::to_string(i) + " after step " + std::to_string(turnStep));
            // Each step moves a letter one point on, with wrap-around: letter 3 stands on point (3
            // + 1) % 4 = 0 after step 1, and after step 4 each letter is back on its own point.
            const engine::Vec2 expected = points[(i + static_cast<std::size_t>(turnStep)) % points.size()];
            EXPECT_NEAR(letters[i]->getPositionX(), expected.x, 1e-3);
            EXPECT_NEAR(letters[i]->getPositionY(), expected.y, 1e-3);
        }
    }
}

}  // namespace
