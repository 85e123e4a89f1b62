// Running and replacing scenes, the fade between them, and booting an application on the headless driver.

#include "core_fixture.h"

#include <engine/files.h>
#include <engine/input.h>
#include <engine/settings_store.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

using namespace engine;
using core_testing::RectRecorder;

// A scene that counts its frames and reports its destruction.
class ProbeScene : public Scene {
  public:
    // The count callback captures the raw pointer: a captured RefPtr would be a reference from the
    // scene's own callback back to the scene, and its release could then never be logged.
    static RefPtr<ProbeScene> create(const std::string& name, std::vector<std::string>* log) {
        RefPtr<ProbeScene> scene(new ProbeScene(name, log));
        scene->scheduleEveryFrame([scene = scene.get()](float) { ++scene->frames; }, "count");
        // The red channel is the first letter of the name, so recorded rectangles tell which scene
        // drew them: "A" gives 65,0,0,255 and "B" gives 66,0,0,255.
        RefPtr<LayerColor> colour = LayerColor::create({std::uint8_t(name[0]), 0, 0, 255}, 10, 10);
        scene->addChild(colour);
        return scene;
    }
    int frames = 0;

  private:
    ProbeScene(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    // Logging from the destructor pins down the moment the last reference goes. The log must
    // therefore outlive every scene that points to it.
    ~ProbeScene() override { log_->push_back(name_ + " released"); }
    void onEnter() override {
        // The line is written before the base class enters the scene, so the log gives the order
        // in which the manager calls the scenes.
        log_->push_back(name_ + " enter");
        Scene::onEnter();
    }
    void onExit() override {
        log_->push_back(name_ + " exit");
        Scene::onExit();
    }
    std::string name_;
    // Not owned; it points to the fixture's log.
    std::vector<std::string>* log_;
};

class SceneTest : public ::testing::Test {
  protected:
    // Each test starts with scene A already running and an empty log, so the expected logs below
    // never hold "A enter". The members are ready by then, as they are built in the order they are
    // declared.
    SceneTest() {
        old = ProbeScene::create("A", &log);
        manager->runWithScene(old);
        log.clear();
    }

    std::vector<std::string> log;  // outlives the driver, whose reset releases the scenes that write to it
    HeadlessDriver driver{BootOptions{}};
    SceneManager* manager = SceneManager::get();
    // A second reference beside the manager's. A test that expects "A released" has to null it
    // first; one that reads A's counter after a replacement keeps it.
    RefPtr<ProbeScene> old;
};

TEST_F(SceneTest, ReplacementHappensAfterTheFramesTimersAndReleasesTheOldTree) {
    // Kept only to compare addresses before the step. Once the frame has run, the scene behind it
    // is gone.
    ProbeScene* a = old.get();
    old = nullptr;
    RefPtr<ProbeScene> b = ProbeScene::create("B", &log);
    manager->replaceScene(b);
    // The request is only noted here: A stays the running scene until the frame is over.
    EXPECT_EQ(a, manager->getRunningScene());
    driver.step();
    EXPECT_EQ(b.get(), manager->getRunningScene());
    // The old scene leaves before the new one enters, but its tree is released last, after B is in
    // place.
    EXPECT_EQ((std::vector<std::string>{"A exit", "B enter", "A released"}), log);
    EXPECT_EQ(0, b->frames);  // entered at the end of the frame, so its timers start on the next one
    driver.step();
    EXPECT_EQ(1, b->frames);
}

TEST_F(SceneTest, SecondRunIsAReplacementWithoutTransition) {
    RefPtr<ProbeScene> b = ProbeScene::create("B", &log);
    manager->runWithScene(b);
    driver.step();
    EXPECT_EQ(b.get(), manager->getRunningScene());
    EXPECT_FALSE(manager->isInTransition());
    // A still ran its timer in the frame that replaced it. The fixture's reference keeps the
    // counter readable afterwards.
    EXPECT_EQ(1, old->frames);
}

TEST_F(SceneTest, LastRequestOfAFrameWinsAndTheOthersAreReleasedUnseen) {
    // B and C are handed over without a reference kept here, so the pending request is their sole
    // owner and the next request releases them. Neither logs an "enter".
    manager->replaceScene(ProbeScene::create("B", &log));
    manager->replaceScene(ProbeScene::create("C", &log));
    RefPtr<ProbeScene> d = ProbeScene::create("D", &log);
    manager->replaceScene(d);
    driver.step();
    EXPECT_EQ(d.get(), manager->getRunningScene());
    EXPECT_EQ((std::vector<std::string>{"B released", "C released", "A exit", "D enter"}), log);
}

TEST_F(SceneTest, FadeRunsBothScenesDropsInputAndReleasesTheOldSceneAtItsEnd) {
    RefPtr<ProbeScene> b = ProbeScene::create("B", &log);
    int touches = 0;
    RefPtr<TouchListener> listener = TouchListener::create();
    // The comma expression counts the touch and then returns true, which claims it.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches, true; };
    manager->getEventDispatcher()->addListenerWithFixedPriority(listener, -1);
    // The raw pointer stays usable while the fade holds A, which is why a->frames is read before
    // the fade's last frame.
    ProbeScene* a = old.get();
    old = nullptr;

    // Half a second at 60 frames a second is 30 frames: the first 15 darken the old scene, the
    // last 15 uncover the new one.
    manager->replaceScene(TransitionFade::create(0.5f, b));
    driver.step();
    EXPECT_TRUE(manager->isInTransition());
    // During the fade the running scene is the transition itself; the new scene is reached through
    // it.
    EXPECT_EQ(b.get(), dynamic_cast<TransitionFade*>(manager->getRunningScene())->getIncomingScene());
    // B has entered and A has not left, so both scenes are live while the fade lasts.
    EXPECT_EQ((std::vector<std::string>{"B enter"}), log);

    RectRecorder recorder;
    driver.setRenderer(&recorder);
    driver.step(7);  // a quarter through: the old scene half hidden under black
    // The recorder shows the last frame drawn. At frame 7 the black layer's alpha is 255 * 7 / 15
    // = 119, over A's rectangle.
    EXPECT_EQ((std::vector<std::string>{"65,0,0,255@0,0", "0,0,0,119@0,0"}), recorder.rects);
    driver.touchDown({1, 1});
    driver.step(15);  // three quarters: the new scene half revealed
    // Frame 22 lies in the second half, with 8 of its 15 frames to go: 255 * 8 / 15 = 136, now
    // over B.
    EXPECT_EQ((std::vector<std::string>{"66,0,0,255@0,0", "0,0,0,136@0,0"}), recorder.rects);
    EXPECT_EQ(0, touches);
    // A counted the frame that started the fade and the 22 after it. B entered at the end of that
    // first frame, so it counts one less.
    EXPECT_EQ(23, a->frames);
    EXPECT_EQ(22, b->frames);

    // Ends the touch that was dropped, so that the touchDown after the fade begins a new one.
    driver.touchUp({1, 1});
    driver.step(8);  // the fade's 30th frame
    EXPECT_EQ(b.get(), manager->getRunningScene());
    EXPECT_FALSE(manager->isInTransition());
    // B does not enter a second time when it takes over from the transition; A leaves and is
    // released only now.
    EXPECT_EQ((std::vector<std::string>{"B enter", "A exit", "A released"}), log);
    EXPECT_EQ((std::vector<std::string>{"66,0,0,255@0,0"}), recorder.rects);
    driver.touchDown({1, 1});
    driver.step();
    EXPECT_EQ(1, touches);
}

TEST_F(SceneTest, RequestMadeDuringAFadeIsCarriedOutWhenTheFadeEnds) {
    RefPtr<ProbeScene> b = ProbeScene::create("B", &log);
    RefPtr<ProbeScene> c = ProbeScene::create("C", &log);
    old = nullptr;
    // 0.3 seconds are 18 frames. The step after this line puts the fade in place, 17 more leave it
    // running, and the next one ends it.
    manager->replaceScene(TransitionFade::create(0.3f, b));
    driver.step();
    manager->replaceScene(c);
    driver.step(17);
    EXPECT_TRUE(manager->isInTransition());
    driver.step();
    EXPECT_EQ(c.get(), manager->getRunningScene());
    // The waiting request is served in the same frame that ends the fade: B becomes the running
    // scene and leaves at once for C. B is not released, as the test still holds it.
    EXPECT_EQ((std::vector<std::string>{"B enter", "A exit", "A released", "B exit", "C enter"}), log);
}

TEST_F(SceneTest, ResetReleasesEveryScene) {
    RefPtr<ProbeScene> b = ProbeScene::create("B", &log);
    // The fade lasts 60 frames and only a few are run, so the reset below meets a transition that
    // holds two entered scenes.
    manager->replaceScene(TransitionFade::create(1.0f, b));
    b = nullptr;
    driver.step(2);
    // With both references of the test gone, the reset has to release the last ones, or the two
    // "released" lines would be absent.
    old = nullptr;
    manager->reset();
    EXPECT_EQ(nullptr, manager->getRunningScene());
    // Both scenes leave before either is released, the incoming one first each time.
    EXPECT_EQ((std::vector<std::string>{"B enter", "B exit", "A exit", "B released", "A released"}), log);
}

// An application delegate as a game writes one: private derivation, registered by the base constructor.
class Delegate : private Application {
  public:
    explicit Delegate(std::vector<std::string>* log) : calls_(log) {}
    // The start hook is a plain function with no access to the test's locals, so the log reaches
    // it through this static. It must be set before the boot.
    static std::vector<std::string>* calls;

  private:
    void initGLContextAttrs() override {
        calls_->push_back("attrs");
        GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
    }
    bool applicationDidFinishLaunching() override {
        auto* manager = SceneManager::get();
        // One line records what is ready at launch: the view, the store's path and the first asset
        // folder. The front() call needs at least one search path, which the test's options give.
        calls_->push_back(std::string("launch, view ") + (manager->getGLView() ? "exists" : "missing") +
                          ", store " + SettingsStore::get()->getPath() + ", assets " +
                          FileUtils::get()->getSearchPaths().front());
        // A view the host has already made is kept, and with it the host's name for it. Only
        // without one does the game create its own.
        if (!manager->getGLView())
            manager->setGLView(GLView::create("Game"));
        manager->getGLView()->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
        manager->runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { calls_->push_back("background"); }
    void applicationWillEnterForeground() override { calls_->push_back("foreground"); }
    std::vector<std::string>* calls_;
};

std::vector<std::string>* Delegate::calls = nullptr;

extern "C" void start_delegate(void*) {
    Delegate::calls->push_back("start");
    // No pointer is kept here: the base constructor registers the object, and the test finds it
    // through Application::getInstance().
    new Delegate(Delegate::calls);
}

struct BootCase : testing_support::NamedCase {
    bool viewBeforeLaunch;
    const char* viewName;
};

class Boot : public ::testing::TestWithParam<BootCase> {};

TEST_P(Boot, RunsTheStartHookThenAttributesThenTheLaunchHandler) {
    const BootCase& c = GetParam();
    // One store a test process: ctest runs the cases side by side, and a store is held by one run at a time.
    const std::string store =
        (std::filesystem::temp_directory_path() / ("core_boot_store-" + std::to_string(::getpid()) + ".xml"))
            .string();
    // Declared outside the driver's block, so the delegate can write to it for as long as the
    // driver lives.
    std::vector<std::string> calls;
    Delegate::calls = &calls;
    BootOptions options;
    options.storePath = store;
    options.assetPaths = {"/assets"};
    options.createViewBeforeLaunch = c.viewBeforeLaunch;
    options.frameSize = {576, 768};
    {
        // The inner block ends the driver before the checks that no application is left, and
        // before the store's file is removed.
        HeadlessDriver driver(options);
        driver.boot(&start_delegate);
        ASSERT_NE(nullptr, Application::getInstance());
        const std::string view = c.viewBeforeLaunch ? "exists" : "missing";
        EXPECT_EQ((std::vector<std::string>{
                      "start", "attrs", "launch, view " + view + ", store " + store + ", assets /assets"}),
                  calls);
        EXPECT_EQ((GLContextAttrs{8, 8, 8, 8, 24, 8}), GLView::getGLContextAttrs());
        GLView* glView = SceneManager::get()->getGLView();
        EXPECT_EQ(c.viewName, glView->getName());
        EXPECT_EQ(Size(576, 768), glView->getFrameSize());
        EXPECT_EQ(Size(768, 1024), SceneManager::get()->getWinSize());
        // The frame counts y downwards and the design upwards: x is 288 * 768 / 576 = 384, and y =
        // 0 at the top becomes 1024.
        const Vec2 design = glView->frameToDesign({288, 0});  // top middle of the frame
        EXPECT_FLOAT_EQ(384.0f, design.x);
        EXPECT_FLOAT_EQ(1024.0f, design.y);

        driver.step(3);
        driver.enterBackground();
        driver.enterForeground();
        EXPECT_EQ("foreground", calls.back());
        EXPECT_EQ("background", calls[calls.size() - 2]);
        // Three frames of 1/60 second. The trip to the background and back adds no simulated time.
        EXPECT_DOUBLE_EQ(0.05, driver.simulatedSeconds());
        EXPECT_NE(nullptr, driver.runningScene());
    }
    EXPECT_EQ(nullptr, Application::getInstance());
    std::filesystem::remove(store);
}

INSTANTIATE_TEST_SUITE_P(Platform, Boot,
                         ::testing::Values(BootCase{"GameCreatesTheView", false, "Game"},
                                           BootCase{"HostCreatesTheView", true, "host view"}),
                         testing_support::CaseName());

struct LocaleCase : testing_support::NamedCase {
    // For the three settings a null pointer means the variable is unset, while "" means it is set
    // but empty; the cases tell the two apart.
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* code;
    Language language;
};

// The delegate leaves the later operations to the base; the locale settings are put back afterwards.
class DelegateDefaults : public ::testing::TestWithParam<LocaleCase> {
  protected:
    // The values are copied into strings because the pointers getenv returns may not survive the
    // later setenv calls. An unset variable is kept as an empty optional, so it is not restored as
    // "".
    DelegateDefaults() {
        for (const char* variable : kVariables) {
            const char* value = std::getenv(variable);
            saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~DelegateDefaults() override {
        // saved_ was filled in the order of kVariables, so one index serves both.
        for (std::size_t i = 0; i < saved_.size(); ++i)
            set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    static void set(const char* variable, const char* value) {
        if (value)
            setenv(variable, value, 1);
        else
            unsetenv(variable);
    }
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

  private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_P(DelegateDefaults, KeepTheEnginesBehaviour) {
    const LocaleCase& c = GetParam();
    set("LC_ALL", c.lcAll);
    set("LC_MESSAGES", c.lcMessages);
    set("LANG", c.lang);
    std::vector<std::string> calls;
    // Building the delegate is enough to register it; there is no driver or boot here. The
    // environment has to be set before the language is asked for.
    Delegate delegate(&calls);
    Application* app = Application::getInstance();
    ASSERT_NE(nullptr, app);
    EXPECT_STREQ(c.code, app->getCurrentLanguageCode());
    EXPECT_EQ(c.language, app->getCurrentLanguage());
    EXPECT_EQ(TargetPlatform::Linux, app->getTargetPlatform());
    EXPECT_EQ("", app->getVersion());
    EXPECT_FALSE(app->openURL("https://example.com/"));
    app->applicationScreenSizeChanged(800, 600);
    // The calls above went to the base class's answers: none of the delegate's own handlers wrote
    // to the log.
    EXPECT_TRUE(calls.empty());
}

// The settings are tried in the order LC_ALL, LC_MESSAGES, LANG, and the first that is not empty
// decides. The code is the part before "_", "." or "@": "fr_FR.UTF-8" gives "fr" and "uk@euro"
// gives "uk". "C", no setting and a language outside the engine's list, such as "sv", give "en".
INSTANTIATE_TEST_SUITE_P(
    Locale, DelegateDefaults,
    ::testing::Values(
        LocaleCase{{"LangNamesTheLanguage"}, nullptr, nullptr, "fr_FR.UTF-8", "fr", Language::French},
        LocaleCase{{"LcAllWins"}, "de_DE", "ja_JP", "fr_FR", "de", Language::German},
        LocaleCase{{"LcMessagesBeforeLang"}, nullptr, "ja_JP.UTF-8", "es_ES", "ja", Language::Japanese},
        LocaleCase{{"AnEmptySettingIsSkipped"}, "", nullptr, "pt_BR", "pt", Language::Portuguese},
        LocaleCase{{"ModifierWithoutCountry"}, nullptr, nullptr, "uk@euro", "uk", Language::Ukrainian},
        LocaleCase{{"CLocaleIsEnglish"}, nullptr, nullptr, "C", "en", Language::English},
        LocaleCase{{"NothingSetIsEnglish"}, nullptr, nullptr, nullptr, "en", Language::English},
        LocaleCase{{"UnlistedLanguageIsEnglish"}, nullptr, nullptr, "sv_SE.UTF-8", "en", Language::English}),
    testing_support::CaseName());

}  // namespace
