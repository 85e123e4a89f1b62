/*
 * Runs the game inside the test process and steps it frame by frame. SetUp opens a new store and
 * hooks observers that append sounds, store writes and log lines to the fixture's vectors. launch
 * registers the scripted host methods and then creates the driver, which input and frame stepping
 * need, so those calls come after it. The engine's objects are shared by all tests in the process,
 * so TearDown has to unhook everything again. Store queries read the file on disk, not the game's
 * memory.
 */
#include "support/game_fixture.h"

#include "host/AdmobHelper.h"
#include "host/NativeCallbacks.h"
#include "screens/MainScreenScene.h"
#include "screens/Pirl_setting_panel.h"

#include <engine/app_entry.h>
#include <engine/host_vm.h>
#include <engine/log.h>
#include <engine/scene_manager.h>
#include <engine/settings_store.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {
namespace {

constexpr int kFramesPerSecond = 60;

// The signature is a JNI descriptor, and launch picks the kind of handler by it: "()F" answers a
// float, "()V" nothing.
struct HostMethod {
    const char* name;
    const char* signature;
};

// The host methods the game calls.
constexpr HostMethod kHostMethods[] = {
    {"showFullAd", "()V"}, {"getScaleLevel", "()F"}, {"keybackNativeAdDialog", "()V"},
    {"extiDialog", "()V"}, {"rateUs", "()V"},        {"MORE_GAME_BUTTON", "()V"},
    {"shareApp", "()V"},
};

std::string methodName(const std::string& call) {
    return call.substr(0, call.find(' '));
}

std::map<std::string, std::string> readStoreFile(const std::string& path) {
    engine::SettingsStore::get()->flush();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    std::ostringstream text;
    text << file.rdbuf();
    std::map<std::string, std::string> values;
    if (!engine::SettingsStore::parse(text.str(), values))
        ADD_FAILURE() << "the store file is no preferences document: " << path;
    return values;
}

std::string freshStorePath() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Names of parameterised tests contain slashes, which would make nested folders:
    // "Keys/TitleKeyTest" becomes "Keys_TitleKeyTest".
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id keeps test programs that run at the same time apart; remove_all then clears
    // what an earlier process with the same id may have left.
    const auto dir =
        std::filesystem::temp_directory_path() / ("lexiboo-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return (dir / "settings.xml").string();
}

}  // namespace

int ScriptedHost::count(const std::string& method) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
        return call == method || methodName(call) == method;
    }));
}

void GameFixture::SetUp() {
    engine::SceneManager::get()->reset();
    storePath = freshStorePath();
    std::string error;
    // On failure the test body is skipped, but TearDown still runs.
    ASSERT_TRUE(engine::SettingsStore::get()->open(storePath, error)) << error;

    // Globals outlive a test, so they are set back here in case the previous test in this process
    // changed them.
    scale_view = 1.0f;
    Is_keyBackClicked = false;
    is_music_on = true;

    engine::SoundPlayer* player = engine::SoundPlayer::get();
    player->reset();
    player->setObserver([this](const engine::SoundCall& call) { sounds.push_back(call); });
    engine::SettingsStore::get()->setWriteObserver(
        [this](const std::string& key, const std::string& text) { storeWrites.emplace_back(key, text); });
    engine::setDebugLogSink([this](const std::string& line) { log.push_back(line); });
    engine::setSystemLogSink([this](int priority, const std::string& tag, const std::string& text) {
        syslog.push_back(std::to_string(priority) + " " + tag + " " + text);
    });
}

// The game is taken down first, while its observers can still record. They are then removed
// because they capture this fixture, which is destroyed after TearDown. The store is closed before
// its folder is deleted.
void GameFixture::TearDown() {
    engine::SceneManager::get()->reset();
    driver.reset();
    engine::setDebugLogSink(nullptr);
    engine::setSystemLogSink(nullptr);
    engine::SoundPlayer::get()->setObserver(nullptr);
    engine::SettingsStore::get()->setWriteObserver(nullptr);
    engine::InProcessHost::get()->unregisterAll();
    engine::SettingsStore::get()->close();
    if (!storePath.empty())
        std::filesystem::remove_all(std::filesystem::path(storePath).parent_path());
}

void GameFixture::preloadStore(const std::map<std::string, std::string>& values) {
    // Written as an earlier run left them: not the game's writes.
    engine::SettingsStore* store = engine::SettingsStore::get();
    store->setWriteObserver(nullptr);
    for (const auto& [key, text] : values) store->setStringForKey(key.c_str(), text);
    // Puts back the recorder from SetUp; without it storeWrites would miss what the game writes.
    store->setWriteObserver(
        [this](const std::string& key, const std::string& text) { storeWrites.emplace_back(key, text); });
}

// Host methods are registered before the boot, so they exist when the game's first code runs.
// missingMethods is read only here and has to be set earlier, while scaleFactor is read at each
// call and can change during a test.
void GameFixture::launch() {
    engine::InProcessHost* inProcess = engine::InProcessHost::get();
    for (const HostMethod& method : kHostMethods) {
        const std::string name = method.name;
        if (std::find(host.missingMethods.begin(), host.missingMethods.end(), name) !=
            host.missingMethods.end())
            continue;
        const std::string call = name + " " + method.signature;
        if (std::string(method.signature) == "()F") {
            inProcess->registerFloatMethod(AppActivityClassName, name, method.signature, [this, call] {
                host.calls.push_back(call);
                return host.scaleFactor;
            });
        } else {
            inProcess->registerVoidMethod(AppActivityClassName, name, method.signature,
                                          [this, call](long long) { host.calls.push_back(call); });
        }
    }

    engine::BootOptions options;
    options.storePath = storePath;
    // The source tree's assets unless LEXIBOO_ASSETS names others, so a test program also runs outside ctest.
    const char* assets = std::getenv("LEXIBOO_ASSETS");
    options.assetPaths.push_back(assets && *assets ? assets : LEXIBOO_SOURCE_ASSETS);
    driver = std::make_unique<engine::HeadlessDriver>(options);
    driver->boot(&engine_app_start);
}

void GameFixture::launchToTitle() {
    launch();
    // The title runs once its fade has finished: until then the running scene is the transition.
    if (!runUntil([this] { return dynamic_cast<MainScreen*>(runningScene()) != nullptr; }))
        ADD_FAILURE() << "the title screen did not run within 600 frames";
}

void GameFixture::frames(int n) {
    driver->step(n);
}

void GameFixture::seconds(double s) {
    // Rounds to the nearest frame: 1.01 s is 60.6 and runs 61 frames, where a plain cast would run
    // 60.
    frames(static_cast<int>(std::lround(s * kFramesPerSecond)));
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame and one met by the final frame still counts.
bool GameFixture::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done())
            return true;
        frames(1);
    }
    return done();
}

void GameFixture::down(engine::Vec2 p) {
    driver->touchDown(p);
    frames(1);
}

void GameFixture::move(engine::Vec2 p) {
    driver->touchMove(p);
    frames(1);
}

void GameFixture::up(engine::Vec2 p) {
    driver->touchUp(p);
    frames(1);
}

void GameFixture::cancel(engine::Vec2 p) {
    driver->touchCancel(p);
    frames(1);
}

void GameFixture::tap(engine::Vec2 p) {
    down(p);
    up(p);
}

// A segment from (0, 0) to (100, 0) at 10 frames sends moves at x = 10, 20 and so on up to 100,
// and takes 12 frames with the down and the up. An empty path does nothing; a single point is
// pressed and released in two frames.
void GameFixture::drag(const std::vector<engine::Vec2>& path, int framesPerSegment) {
    if (path.empty())
        return;
    driver->touchDown(path.front());
    driver->touchMove(path.front());
    frames(1);
    // At least one step, or a segment would send no move and its end point would be skipped.
    const int steps = std::max(framesPerSegment, 1);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const engine::Vec2 from = path[i - 1];
        const engine::Vec2 to = path[i];
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            move(step == steps ? to
                               : engine::Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
        }
    }
    up(path.back());
}

void GameFixture::key(int code) {
    driver->keyRelease(code);
    frames(1);
}

// Unlike key, this runs no frame; an effect that needs one shows only after the caller steps the
// game.
void GameFixture::confirmBack() {
    LEXIBOO_HOST_NATIVE(KeybackCalled)(nullptr, nullptr);
}

// Before launch there is no driver, so the scene manager is asked directly.
engine::Scene* GameFixture::runningScene() const {
    return driver ? driver->runningScene() : engine::SceneManager::get()->getRunningScene();
}

engine::Vec2 GameFixture::drawnCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

std::string GameFixture::storedText(const std::string& key) const {
    const auto values = readStoreFile(storePath);
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

// Reads a leading integer, so "37" and "37x" both give 37; empty, non-numeric or out-of-range text
// gives nullopt, just like a missing key.
std::optional<int> GameFixture::storedInt(const std::string& key) const {
    if (!storeHas(key))
        return std::nullopt;
    std::istringstream text(storedText(key));
    int value = 0;
    if (!(text >> value))
        return std::nullopt;
    return value;
}

bool GameFixture::storeHas(const std::string& key) const {
    return readStoreFile(storePath).count(key) != 0;
}

int GameFixture::logCount(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

int GameFixture::soundCount(const std::string& operation, const std::string& firstArg) const {
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const engine::SoundCall& call) {
        // A call without arguments counts as having an empty first one, so an empty firstArg
        // matches it.
        const std::string first = call.args.empty() ? std::string() : call.args.front();
        return call.operation == operation && first == firstArg;
    }));
}

// Searches depth first, a node before its children, so a match on the root hides any below it. The
// predicate is never called with null.
engine::Node* findNodeOfType(engine::Node* root, const std::function<bool(engine::Node*)>& pred) {
    if (!root)
        return nullptr;
    if (pred(root))
        return root;
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findNodeOfType(child, pred))
            return found;
    }
    return nullptr;
}

}  // namespace testing_support
