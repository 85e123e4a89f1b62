/*
 * Tests the splash screen: what a launch writes to the store, how stored values survive it, and
 * when it hands over to the title. The lists of things to load are static members of SplashScreen,
 * so the fixture saves them when it is built and puts them back after each test. The start of the
 * title's music serves as the sign that the title was asked for. Lists and stored values must be
 * set before launch(), which puts the splash on stage.
 */
#include "screens_fixture.h"

#include "app/GameController.h"
#include "screens/SplashScreen.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::ScreensTest;
using Writes = std::vector<std::pair<std::string, std::string>>;

// Restores the static lists after each test, so that lists replaced in one test do not leak into
// the next.
class SplashTest : public ScreensTest {
  protected:
    void TearDown() override {
        SplashScreen::imageList = savedImages_;
        SplashScreen::plistList = savedSheets_;
        SplashScreen::bgmList = savedMusic_;
        SplashScreen::sfxList = savedEffects_;
        // Runs last, so the lists are restored while the base fixture is still set up.
        ScreensTest::TearDown();
    }

    // Counts hand-overs as long as music is enabled; with it off the title arrives and this stays
    // at 0.
    int titleMusicStarts() const { return soundCount("playBackgroundMusic", "FunnyGameLoop.mp3"); }

  private:
    // Member initialisers run when the fixture object is created, before SetUp() and the test
    // body, so these copies hold the lists as they were.
    std::vector<std::string> savedImages_ = SplashScreen::imageList;
    std::vector<std::string> savedSheets_ = SplashScreen::plistList;
    std::vector<std::string> savedMusic_ = SplashScreen::bgmList;
    std::vector<std::string> savedEffects_ = SplashScreen::sfxList;
};

TEST_F(SplashTest, FirstLaunchWritesTheDefaultsInOrderThenTheLaunchFlags) {
    launch();
    // A list of pairs rather than a map, because the order counts and two keys are written twice:
    // first among the defaults, then again after the launch counter. Flags are stored with their
    // key in front, as in "isSFXEnabletrue".
    const Writes expected{{"CurCoins", "100"},
                          {"LevelNo", "0"},
                          {"isSFXEnable", "isSFXEnabletrue"},
                          {"isBGMEnable", "isBGMEnabletrue"},
                          {"isVibrateEnable", "isVibrateEnabletrue"},
                          {"gameCounter", "1"},
                          {"isSFXEnable", "isSFXEnabletrue"},
                          {"isBGMEnable", "isBGMEnabletrue"}};
    EXPECT_EQ(storeWrites, expected);
}

// The store before the launch and the entries to look for after it. Keys not named in expected are
// not checked.
struct RestoreCase : testing_support::NamedCase {
    std::map<std::string, std::string> stored;
    std::map<std::string, std::string> expected;
};

class SplashRestoreTest : public SplashTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(SplashRestoreTest, StoredValuesAreWrittenBackAndTheLaunchCounted) {
    // Has to precede launch(), which reads the stored values; a counter of 5 is then written back
    // as 6.
    preloadStore(GetParam().stored);
    launch();
    for (const auto& [key, text] : GetParam().expected) {
        EXPECT_EQ(storedText(key), text) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SplashRestoreTest,
    ::testing::Values(
        RestoreCase{{"coins_kept"},
                    {{"CurCoins", "37"}, {"gameCounter", "5"}},
                    {{"CurCoins", "37"}, {"gameCounter", "6"}}},
        RestoreCase{{"second_launch"}, {{"gameCounter", "1"}}, {{"gameCounter", "2"}}},
        RestoreCase{{"progress_kept"}, {{"LevelNo", "42"}}, {{"LevelNo", "42"}, {"CurCoins", "100"}}},
        RestoreCase{{"vibration_off_stays_off"},
                    {{"isVibrateEnable", "isVibrateEnablefalse"}},
                    {{"isVibrateEnable", "isVibrateEnablefalse"}}},
        // At the largest int the counter stays put rather than overflowing.
        RestoreCase{
            {"counter_at_the_top"}, {{"gameCounter", "2147483647"}}, {{"gameCounter", "2147483647"}}}),
    testing_support::CaseName());

// The four lists to load and the frame on which the splash should ask for the title.
struct ListsCase : testing_support::NamedCase {
    std::vector<std::string> images, sheets, music, effects;
    int handOverFrame;  // frames on stage up to and including the one that asks for the title
};

class SplashHandOverTest : public SplashTest, public ::testing::WithParamInterface<ListsCase> {};

TEST_P(SplashHandOverTest, HandsOverOnceOnTheFirstFrameWithListsDoneAndTheSecondOver) {
    const ListsCase& c = GetParam();
    // Replaced before launch(), so the splash works from these lists from its first frame.
    SplashScreen::imageList = c.images;
    SplashScreen::plistList = c.sheets;
    SplashScreen::bgmList = c.music;
    SplashScreen::sfxList = c.effects;
    launch();
    // Alive until the fade to the title has ended.
    const SplashScreen* splash = screen<SplashScreen>();
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(runUntil([this] { return titleMusicStarts() > 0; }));
    // loadingIndex counts the frames on stage. Short lists wait for the second to pass, giving 60.
    // Eighty effects take one frame each, so frame 81 is the first to find nothing left.
    EXPECT_EQ(splash->loadingIndex, c.handOverFrame);

    std::vector<std::string> preloaded;
    for (const engine::SoundCall& call : sounds) {
        if (call.operation == "preloadBackgroundMusic" || call.operation == "preloadEffect") {
            preloaded.push_back(call.args.at(0));
        }
    }
    // Music comes before effects, each in list order: "one.mp3", "two.mp3", "three.wav" for the
    // mixed case.
    std::vector<std::string> expectedPreloads = c.music;
    expectedPreloads.insert(expectedPreloads.end(), c.effects.begin(), c.effects.end());
    EXPECT_EQ(preloaded, expectedPreloads);

    // The splash keeps running through the fade; it must not ask for the title again.
    waitFor<MainScreen>();
    // A further second on the title, so that a repeated request made late in the fade would still
    // show up in the count.
    frames(60);
    EXPECT_EQ(titleMusicStarts(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SplashHandOverTest,
    ::testing::Values(
        ListsCase{{"as_built"}, {"Z_waterShowerHead.png"}, {"Z_waterShowerHead.plist"}, {}, {}, 60},
        ListsCase{{"all_empty"}, {}, {}, {}, {}, 60},
        ListsCase{{"music_then_effects"}, {}, {}, {"one.mp3", "two.mp3"}, {"three.wav"}, 60},
        ListsCase{{"longer_than_the_second"}, {}, {}, {}, std::vector<std::string>(80, "quiet.wav"), 81}),
    testing_support::CaseName());

TEST_F(SplashTest, WithMusicOffTheTitleComesWithoutMusic) {
    launch();
    // Set after launch(), because a first launch writes the music flag as true, and before the
    // title is built, which is when the flag decides whether music starts.
    GameController::getInstance()->setBGMEnabled(false);
    waitFor<MainScreen>();
    EXPECT_EQ(titleMusicStarts(), 0);
}

}  // namespace
