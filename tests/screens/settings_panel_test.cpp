/*
 * Tests the settings panel on the title: the gear that fans its buttons out and back, the buttons
 * that call the host, and the sound button that works through the player's volumes. Each test
 * starts on the title and reaches the panel through the global mainSetting. Buttons beyond the
 * gear can be tapped at their fanned places only after openFan() has let the movement finish.
 * Sound behaviour is read from the recorded calls, taken from an index noted before the action so
 * that earlier calls stay out.
 */
#include "screens_fixture.h"

#include "app/GameController.h"

#include <engine/menu.h>
#include <engine/sprite.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using testing_support::ScreensTest;

// The tags double as indices into the panel's button_menus and button_items, and fanned() derives
// positions from them, so their values and order matter.
constexpr int kGear = 1, kRate = 2, kSound = 3, kMoreGames = 4, kShare = 5;
constexpr engine::Vec2 kRest{100, 100};
// Seconds to wait until the slowest button has arrived; after 1.0 the share button is still
// moving.
constexpr double kLongestMove = 1.3;

// Where a button stands once the fan is open: 100 units a tag to the right of the gear.
engine::Vec2 fanned(int tag) {
    // The gear, tag 1, stays at (100, 100) and share, tag 5, goes to (100 + 100 * 4, 100) = (500,
    // 100).
    return {kRest.x + 100.0f * static_cast<float>(tag - 1), kRest.y};
}

class SettingsPanelTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        launchToTitle();
    }

    // Read afresh on each call, because a newly built title brings its own panel; a pointer kept
    // across a change of screen would be stale.
    Pirl_setting_panel* panel() const { return mainSetting; }
    engine::Vec2 menuAt(int tag) const { return panel()->button_menus[tag]->getPosition(); }

    void expectAt(int tag, engine::Vec2 where) const {
        SCOPED_TRACE("button " + std::to_string(tag));
        EXPECT_NEAR(menuAt(tag).x, where.x, 1e-3);
        EXPECT_NEAR(menuAt(tag).y, where.y, 1e-3);
    }

    // Expects a closed fan, since the same tap would close an open one. The tap also plays
    // "Tap.mp3", so sound counts must be noted after it.
    void openFan() {
        tap(kRest);
        seconds(kLongestMove);
        frames(1);
    }

    // The player's volume and resume calls from sound call `from` on, as "operation argument".
    std::vector<std::string> volumeCallsSince(std::size_t from) const {
        // Other operations, such as effects being played, are left out, so a comparison with the
        // whole list checks the order of volume calls and that there are no extra ones.
        std::vector<std::string> calls;
        for (std::size_t i = from; i < sounds.size(); ++i) {
            const engine::SoundCall& call = sounds[i];
            if (call.operation == "setBackgroundMusicVolume" || call.operation == "setEffectsVolume") {
                calls.push_back(call.operation + " " + call.args.at(0));
            } else if (call.operation == "resumeBackgroundMusic") {
                calls.push_back(call.operation);
            }
        }
        return calls;
    }

    std::string soundImage() const {
        // The cast fails when the item's image is not a sprite; the caller's comparison then fails
        // instead of a null pointer being followed.
        auto* sprite = dynamic_cast<engine::Sprite*>(panel()->button_items[kSound]->getNormalImage());
        return sprite ? sprite->getTexture()->getName() : "";
    }
};

TEST_F(SettingsPanelTest, GearFansTheButtonsOutAndBackOntoTheRestPoint) {
    for (int tag = kGear; tag <= kShare; ++tag) {
        expectAt(tag, kRest);
    }
    openFan();
    EXPECT_TRUE(panel()->is_open);
    for (int tag = kGear; tag <= kShare; ++tag) {
        expectAt(tag, fanned(tag));
    }

    tap(kRest);
    seconds(kLongestMove);
    frames(1);
    EXPECT_FALSE(panel()->is_open);
    for (int tag = kGear; tag <= kShare; ++tag) {
        expectAt(tag, kRest);
        // Standing on the rest point is not enough: an action left running could still move the
        // button later.
        EXPECT_EQ(panel()->button_menus[tag]->getNumberOfRunningActions(), 0);
    }
}

TEST_F(SettingsPanelTest, ASecondTapWithinTheSecondIsNotTaken) {
    tap(kRest);
    seconds(0.5);
    tap(kRest);
    EXPECT_TRUE(panel()->is_open);
    EXPECT_EQ(effectPlays("Tap.mp3"), 1);

    // This makes 1.1 seconds since the first tap but only 0.6 since the refused one, so a refused
    // tap must not start the waiting time again.
    seconds(0.6);
    tap(kRest);
    EXPECT_FALSE(panel()->is_open);
    EXPECT_EQ(effectPlays("Tap.mp3"), 2);
}

TEST_F(SettingsPanelTest, ClosingWhileStillOpeningEndsOnTheRestPoint) {
    tap(kRest);
    // Long enough for the second tap to be taken, yet shorter than the longest move, so the
    // closing starts while share is still on its way out.
    seconds(1.0);
    frames(1);
    ASSERT_GT(panel()->button_menus[kShare]->getNumberOfRunningActions(), 0)
        << "share should still be moving";
    tap(kRest);
    EXPECT_FALSE(panel()->is_open);
    seconds(kLongestMove);
    frames(1);
    // An opening move left running beside the closing one would push a button off the rest point,
    // most likely share.
    for (int tag = kGear; tag <= kShare; ++tag) {
        expectAt(tag, kRest);
    }
}

// A button, the host call it must make, the log line that goes with it, and how many tap sounds
// one press plays.
struct HostButtonCase : testing_support::NamedCase {
    int tag;
    const char* hostMethod;
    const char* logLine;  // null: none
    int tapSounds;
};

class SettingsHostButtonTest : public SettingsPanelTest,
                               public ::testing::WithParamInterface<HostButtonCase> {};

TEST_P(SettingsHostButtonTest, HandsOverToTheHostWithItsTapSound) {
    const HostButtonCase& c = GetParam();
    // The panel's tap goes straight to the player, so the stored effects flag does not silence it.
    GameController::getInstance()->setSFXEnabled(false);
    openFan();
    // Noted after openFan(), whose tap on the gear has its own sound.
    const int tapsBefore = effectPlays("Tap.mp3");

    tap(fanned(c.tag));
    EXPECT_EQ(host.count(c.hostMethod), 1);
    EXPECT_EQ(effectPlays("Tap.mp3") - tapsBefore, c.tapSounds);
    if (c.logLine) {
        EXPECT_EQ(logCount(c.logLine), 1);
    }
    // The button bounces back to its set-up scale.
    seconds(1.0);
    EXPECT_FLOAT_EQ(panel()->button_items[c.tag]->getScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SettingsHostButtonTest,
    ::testing::Values(HostButtonCase{{"rate"}, kRate, "rateUs", "RATE US", 1},
                      HostButtonCase{{"more_games"}, kMoreGames, "MORE_GAME_BUTTON", "More_games", 1},
                      HostButtonCase{{"share"}, kShare, "shareApp", nullptr, 2}),
    testing_support::CaseName());

TEST_F(SettingsPanelTest, TitleSetUpWithSoundOnSetsThePlayersVolumes) {
    // Compared from the first sound call of the launch, so the order music, effects, resume is
    // fixed. The sound button's own calls come the other way round, effects first and without a
    // resume.
    const std::vector<std::string> expected{"setBackgroundMusicVolume 0.5", "setEffectsVolume 1",
                                            "resumeBackgroundMusic"};
    EXPECT_EQ(volumeCallsSince(0), expected);
    EXPECT_EQ(soundImage(), "Setting_Sound-On.png");
}

TEST_F(SettingsPanelTest, SoundButtonSilencesAndRestoresThroughTheVolumes) {
    struct Step {
        bool musicOn;
        std::vector<std::string> volumeCalls;  // effects first; never a resume
        const char* image;
        int tapSounds;  // turning sound on plays the tap again once it can be heard
    };
    // The steps depend on their order: the first turns the sound off from its initial state, the
    // second turns it on again.
    const Step steps[] = {
        {false, {"setEffectsVolume 0", "setBackgroundMusicVolume 0"}, "Setting_Sound-Off.png", 1},
        {true, {"setEffectsVolume 1", "setBackgroundMusicVolume 0.5"}, "Setting_Sound-On.png", 2}};
    openFan();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.image);
        const int tapsBefore = effectPlays("Tap.mp3");
        const std::size_t callsBefore = sounds.size();
        tap(fanned(kSound));
        // is_music_on is the state the panel shares with the rest of the game; the volumes and the
        // picture have to agree with it.
        EXPECT_EQ(is_music_on, step.musicOn);
        EXPECT_EQ(volumeCallsSince(callsBefore), step.volumeCalls);
        EXPECT_EQ(soundImage(), step.image);
        EXPECT_EQ(effectPlays("Tap.mp3") - tapsBefore, step.tapSounds);
        // The music plays on underneath: silence is the volume, not a pause.
        EXPECT_EQ(soundOperations("pauseBackgroundMusic"), 0);
        // The stored effects setting stays on even in the silent step, so the button's state is
        // separate from the controller's.
        EXPECT_TRUE(GameController::getInstance()->isSFXEnabled());
        seconds(1.0);
        frames(1);
    }
}

TEST_F(SettingsPanelTest, SoundOffSurvivesARoundTripThroughThePlayScreen) {
    openFan();
    tap(fanned(kSound));
    ASSERT_FALSE(is_music_on);

    tapPlay();
    waitFor<GamePlay>();
    // Entering the play screen must not bring the effects volume back up.
    EXPECT_FLOAT_EQ(player()->getEffectsVolume(), 0.0f);
    key(engine::KEY_BACK);
    confirmBack();
    waitFor<LevelScreen>();
    // Noted after the level selection has come, so the list holds only what leaving it and
    // building the new title cause.
    const std::size_t callsBefore = sounds.size();
    down(drawnCentre(levels()->homeBtn));
    waitFor<MainScreen>();

    EXPECT_EQ(soundImage(), "Setting_Sound-Off.png");
    // With sound off the set-up sends the same two calls as the button does, and no resume.
    const std::vector<std::string> expected{"setEffectsVolume 0", "setBackgroundMusicVolume 0"};
    EXPECT_EQ(volumeCallsSince(callsBefore), expected);
    // This is the new title's panel; the fan was left open on the old one, and that state is not
    // carried over.
    EXPECT_FALSE(panel()->is_open);
}

}  // namespace
