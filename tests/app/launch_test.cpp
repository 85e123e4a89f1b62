/*
 * Boots the game headless and checks what a launch leaves behind: the view, the stored settings,
 * the first screen and the controller's state. Further tests pause and resume the frame loop and
 * ask the controller for screens by id. GameFixture supplies the driver, the store and the
 * recorded sounds and writes; stored values have to be put in place before the launch, because it
 * reads and rewrites them. Time moves in frames, so scene changes are measured by stepping frames
 * and looking at the running scene.
 */
#include "app/GameController.h"
#include "gameplay/GamePlay.h"
#include "screens/LevelScreenScene.h"
#include "screens/MainScreenScene.h"
#include "screens/SplashScreen.h"
#include "support/game_fixture.h"
#include "support/named_case.h"

#include <engine/app_entry.h>
#include <engine/platform.h>
#include <engine/scene_manager.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::GameFixture;
using StoreWrites = std::vector<std::pair<std::string, std::string>>;

class LaunchTest : public GameFixture {};

TEST_F(LaunchTest, TheStartHookLogsAndTheLaunchSetsUpTheView) {
    // Set to other values first, so the attributes read afterwards must have been written by the
    // launch.
    engine::GLView::setGLContextAttrs({5, 6, 5, 0, 16, 0});
    launch();

    EXPECT_EQ(std::count(syslog.begin(), syslog.end(), "3 main engine_app_start"), 1);
    EXPECT_EQ(engine::GLView::getGLContextAttrs(), (engine::GLContextAttrs{8, 8, 8, 8, 24, 8}));
    engine::SceneManager* scenes = engine::SceneManager::get();
    ASSERT_NE(scenes->getGLView(), nullptr);
    EXPECT_EQ(scenes->getGLView()->getName(), "Lexiboo");
    EXPECT_EQ(scenes->getGLView()->getDesignResolutionSize(), engine::Size(768, 1024));
    EXPECT_EQ(scenes->getWinSize(), engine::Size(768, 1024));
    EXPECT_FALSE(scenes->isDisplayStats());
    EXPECT_EQ(scenes->getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_NE(screen<SplashScreen>(), nullptr);
    EXPECT_EQ(GameController::getInstance()->getCurGameScreen(), SCREEN_SPLASH);
}

// The parameter says whether a view already exists when the app starts.
class HostViewTest : public GameFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(HostViewTest, AViewTheHostMadeIsKept) {
    const bool hostMadeView = GetParam();
    engine::BootOptions options;
    options.storePath = storePath;
    options.createViewBeforeLaunch = hostMadeView;
    // Boots by hand instead of through launch(), because the view option has to be set before the
    // driver is built.
    driver = std::make_unique<engine::HeadlessDriver>(options);
    driver->boot(&engine_app_start);

    engine::GLView* view = engine::SceneManager::get()->getGLView();
    ASSERT_NE(view, nullptr);
    // The name tells who made the view: "Lexiboo" appears only when the launch had to create one.
    // The design resolution must be set in both cases.
    EXPECT_EQ(view->getName() == "Lexiboo", !hostMadeView);
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(768, 1024));
}

INSTANTIATE_TEST_SUITE_P(BeforeLaunch, HostViewTest, ::testing::Bool());

// One stored state and the writes a launch makes from it. The writes are compared as a list, so
// their order and repeats count.
struct LaunchCase : testing_support::NamedCase {
    std::map<std::string, std::string> stored;
    StoreWrites writes;
    bool vibrateAfter;
};

// Switches are stored as their key followed by true or false. In the second case the launch first
// writes back the stored "off" values and raises gameCounter from 4 to 5, then writes sound and
// music as on; vibration gets no such second write and stays off.
const LaunchCase kLaunchCases[] = {
    {"FirstLaunch",
     {},
     {{"CurCoins", "100"},
      {"LevelNo", "0"},
      {"isSFXEnable", "isSFXEnabletrue"},
      {"isBGMEnable", "isBGMEnabletrue"},
      {"isVibrateEnable", "isVibrateEnabletrue"},
      {"gameCounter", "1"},
      {"isSFXEnable", "isSFXEnabletrue"},
      {"isBGMEnable", "isBGMEnabletrue"}},
     true},
    {"EverythingSwitchedOff",
     {{"CurCoins", "250"},
      {"LevelNo", "37"},
      {"isSFXEnable", "isSFXEnablefalse"},
      {"isBGMEnable", "isBGMEnablefalse"},
      {"isVibrateEnable", "isVibrateEnablefalse"},
      {"gameCounter", "4"}},
     {{"CurCoins", "250"},
      {"LevelNo", "37"},
      {"isSFXEnable", "isSFXEnablefalse"},
      {"isBGMEnable", "isBGMEnablefalse"},
      {"isVibrateEnable", "isVibrateEnablefalse"},
      {"gameCounter", "5"},
      {"isSFXEnable", "isSFXEnabletrue"},
      {"isBGMEnable", "isBGMEnabletrue"}},
     false},
};

class LaunchStoreTest : public GameFixture, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchStoreTest, ALaunchRestoresTheStoreThenSwitchesSoundOn) {
    const LaunchCase& c = GetParam();
    // Has to come before launch(), which reads the store.
    preloadStore(c.stored);
    launch();

    EXPECT_EQ(storeWrites, c.writes);
    EXPECT_FALSE(storeHas("lastYear") || storeHas("lastMonth") || storeHas("lastMDay"));
    EXPECT_EQ(storedText("isSFXEnable"), "isSFXEnabletrue");
    EXPECT_EQ(storedText("isBGMEnable"), "isBGMEnabletrue");
    EXPECT_EQ(storedText("isVibrateEnable"), c.vibrateAfter ? "isVibrateEnabletrue" : "isVibrateEnablefalse");
    GameController* controller = GameController::getInstance();
    EXPECT_TRUE(controller->isSFXEnabled());
    EXPECT_TRUE(controller->isBGMEnabled());
    EXPECT_EQ(controller->isVibrateEnabled(), c.vibrateAfter);
    // With no date in the store, the last day falls in the previous year.
    EXPECT_EQ(controller->getLastDay().year, dayStruct::today().year - 1);
}

INSTANTIATE_TEST_SUITE_P(Stored, LaunchStoreTest, ::testing::ValuesIn(kLaunchCases),
                         testing_support::CaseName());

TEST_F(LaunchTest, TheBackgroundStopsFramesAndTheForegroundRestartsThem) {
    launchToTitle();
    engine::SceneManager* scenes = engine::SceneManager::get();
    engine::Scene* title = runningScene();
    // Drops what the launch recorded, so the empty checks at the end cover just the pause and the
    // return.
    sounds.clear();
    storeWrites.clear();

    driver->enterBackground();
    const auto framesBefore = scenes->getFrameCount();
    frames(30);
    EXPECT_EQ(scenes->getFrameCount(), framesBefore);
    EXPECT_FALSE(scenes->isAnimating());

    driver->enterForeground();
    frames(30);
    // Exactly 30: the frames asked for in the background are not made up later.
    EXPECT_EQ(scenes->getFrameCount(), framesBefore + 30);
    EXPECT_EQ(runningScene(), title);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(storeWrites.empty());
}

class CreateSceneTest : public GameFixture {
  protected:
    // A static function, so the table can hold it as a plain pointer. It stays false during a
    // transition, which lets the test count a fade's frames.
    template <class T>
    static bool shows(const CreateSceneTest& fixture) {
        return fixture.screen<T>() != nullptr && !engine::SceneManager::get()->isInTransition();
    }
};

TEST_F(CreateSceneTest, IdsZeroToThreeChangeTheSceneAndEveryIdIsRecorded) {
    struct Case {
        int id;
        bool (*shown)(const CreateSceneTest&);  // null: the scene stays
        // Length of the fade before the screen counts as shown; 0 means it is simply replaced.
        int fadeFrames;
    };
    const Case cases[] = {
        {SCREEN_SPLASH, shows<SplashScreen>, 0},
        {SCREEN_MAIN, shows<MainScreen>, 30},
        {SCREEN_LEVEL, shows<LevelScreen>, 0},
        {SCREEN_GAMEPLAY, shows<GamePlay>, 0},
        {7, nullptr, 0},
        {-1, nullptr, 0},
    };
    launchToTitle();
    GameController* controller = GameController::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Start from a screen other than the one asked for.
        const int base = c.id == SCREEN_LEVEL ? SCREEN_MAIN : SCREEN_LEVEL;
        controller->createScene(base, 0, 0);
        frames(1);  // the replacement happens at the frame's end
        ASSERT_TRUE(runUntil(
            [&] { return base == SCREEN_MAIN ? shows<MainScreen>(*this) : shows<LevelScreen>(*this); }));
        // Kept so that an unknown id can be shown to leave the very same scene running.
        engine::Scene* before = runningScene();

        controller->createScene(c.id, 0, 0);
        // The id is recorded at once, before any frame runs, even for 7 and -1, which have no
        // scene.
        EXPECT_EQ(controller->getCurGameScreen(), c.id);
        EXPECT_EQ(controller->getPrevGameScreen(), base);
        frames(1);
        if (!c.shown) {
            // Twice the length of the title's 30-frame fade, so a late change would be noticed.
            frames(60);
            EXPECT_EQ(runningScene(), before);
            continue;
        }
        int framesToShow = 1;
        // The limit ends the loop when the screen does not appear, and the check below then fails.
        while (!c.shown(*this) && framesToShow < 120) {
            frames(1);
            ++framesToShow;
        }
        EXPECT_TRUE(c.shown(*this));
        // One frame went by before the loop, so a direct change should take about 1 frame and the
        // fade about 31, with one frame of tolerance either way.
        EXPECT_NEAR(framesToShow, c.fadeFrames + 1, 1);
    }
}

}  // namespace
