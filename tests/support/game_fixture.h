#pragma once
// A whole game in one process, driven headless: fresh store, scripted host; logs, sound, store writes kept.

#include <engine/geometry.h>
#include <engine/platform.h>
#include <engine/scene.h>
#include <engine/sound.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The host activity as a test scripts it: which static methods exist and what they answer.
struct ScriptedHost {
    // The seven methods the game calls are present unless removed here.
    std::vector<std::string> missingMethods;
    float scaleFactor = 1.0f;  // what "getScaleLevel" answers
    // Calls in order, as "name signature" (e.g. "showFullAd ()V"); misses are not listed here.
    std::vector<std::string> calls;
    int count(const std::string& method) const;
};

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Stored texts written before launch (key → text as stored, e.g. {"LevelNo", "37"}).
    void preloadStore(const std::map<std::string, std::string>& values);
    // Boots the game (start hook, launch handler): the splash is the running scene afterwards.
    void launch();
    // Boots and runs frames until the title screen runs (fails the test after 600 frames).
    void launchToTitle();

    void frames(int n);
    void seconds(double s);  // round(s * 60) frames
    // Runs frames until `done` holds; false after maxFrames.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600);

    // Touches at design coordinates (origin bottom-left). Each call queues the event and runs one frame.
    void down(engine::Vec2 p);
    void move(engine::Vec2 p);
    void up(engine::Vec2 p);
    void cancel(engine::Vec2 p);
    void tap(engine::Vec2 p);  // down, then up in the next frame
    // Down and a move at the first point in one frame, then one move a frame along the path
    // (framesPerSegment a segment, the last exactly on the end point), then up in the next frame.
    void drag(const std::vector<engine::Vec2>& path, int framesPerSegment = 10);
    void key(int code);  // a key release
    void confirmBack();  // the host calls KeybackCalled

    engine::Scene* runningScene() const;
    // The running screen as T (the scene itself, or for the play screen the layer in its scene), else null.
    template <class T>
    T* screen() const;
    // World (window) position of a node's centre as drawn.
    static engine::Vec2 drawnCentre(const engine::Node* node);

    // The store file as the end of a frame leaves it: what the game wrote so far is saved first.
    std::string storedText(const std::string& key) const;  // "" when missing
    std::optional<int> storedInt(const std::string& key) const;
    bool storeHas(const std::string& key) const;

    ScriptedHost host;
    std::vector<std::string> log;                                  // debug log lines
    std::vector<std::pair<std::string, std::string>> storeWrites;  // (key, text) in order
    std::vector<engine::SoundCall> sounds;
    std::vector<std::string> syslog;  // "PRIORITY TAG TEXT"

    // Counts of matching entries.
    int logCount(const std::string& line) const;
    int soundCount(const std::string& operation, const std::string& firstArg) const;

    std::unique_ptr<engine::HeadlessDriver> driver;
    std::string storePath;
};

engine::Node* findNodeOfType(engine::Node* root, const std::function<bool(engine::Node*)>& pred);

template <class T>
T* GameFixture::screen() const {
    engine::Node* root = runningScene();
    if (!root)
        return nullptr;
    if (auto* s = dynamic_cast<T*>(root))
        return s;
    return dynamic_cast<T*>(
        findNodeOfType(root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
}

}  // namespace testing_support
