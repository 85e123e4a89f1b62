// lexiboo_fuzz: seeded random touches, drags and keys across every screen of a headless game, with the game's
// invariants checked after every frame: coins never negative, "LevelNo" never lower, the store file always a
// whole preferences document.
//
//   lexiboo_fuzz [--seed N] [--events N] [GoogleTest options]
//
// Without --seed a fresh seed is drawn; the seed is printed first, so any run can be repeated. The game's own
// random numbers (hints, shuffles) are seeded by the clock, so a repeat meets the same input, not always the
// same letters.

#include "e2e/level_route.h"
#include "gameplay/GamePlay.h"
#include "screens/LevelScreenScene.h"
#include "screens/MainScreenScene.h"
#include "screens/SplashScreen.h"
#include "support/game_fixture.h"

#include <engine/label.h>
#include <engine/settings_store.h>
#include <engine/sprite.h>
#include <engine/ui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// main replaces the seed before it reads the options, so 0 is never a default in use. The default
// number of events is above kEventsForFullCoverage, so a plain run also has to reach every screen.
struct FuzzSettings {
    std::uint64_t seed = 0;
    long events = 20000;
};

// Global because a GoogleTest body takes no arguments: main fills it in before RUN_ALL_TESTS, and
// the test only reads it.
FuzzSettings settings;

// Below this many events a run is too short to be expected to reach every screen.
constexpr long kEventsForFullCoverage = 10000;
// How many notes a failure message shows; older ones are dropped as new ones come.
constexpr std::size_t kRecentEvents = 24;

// What one event can be. WheelDrag and FormWord need a running level and turn into a button tap on
// other screens.
enum class EventKind {
    TapAnywhere,
    TapNode,
    PressButton,
    Drag,
    WheelDrag,
    FormWord,
    RawTouch,
    Key,
    ConfirmBack,
    BackgroundAndBack,
    Wait,
    HostScale,
};

// Weights count relative to their sum, which is 104 in the table below: PressButton comes up 18
// times in 104, HostScale once. They need not add up to a round number when one is changed.
struct WeightedKind {
    EventKind kind;
    int weight;
};

// Buttons and words are favoured over blind touches, so that runs get past the title and through levels.
constexpr WeightedKind kKinds[] = {
    {EventKind::TapAnywhere, 10}, {EventKind::TapNode, 14},
    {EventKind::PressButton, 18}, {EventKind::Drag, 8},
    {EventKind::WheelDrag, 8},    {EventKind::FormWord, 16},
    {EventKind::RawTouch, 6},     {EventKind::Key, 6},
    {EventKind::ConfirmBack, 3},  {EventKind::BackgroundAndBack, 2},
    {EventKind::Wait, 12},        {EventKind::HostScale, 1},
};

std::string describe(engine::Vec2 p) {
    std::ostringstream out;
    out << p.x << ',' << p.y;
    return out.str();
}

// Lists the node itself and then everything below it, parents before children. Nodes scaled to
// nothing are listed like the others.
void collectNodes(engine::Node* node, std::vector<engine::Node*>& out) {
    out.push_back(node);
    for (engine::Node* child : node->getChildren()) collectNodes(child, out);
}

// Every random choice of input comes from random_, so a draw added or removed anywhere changes all
// the input after it for the same seed. Events reach the game through `driver` and let time pass
// only through step(), which does the checking.
class FuzzTest : public testing_support::GameFixture {
  protected:
    void runEvents() {
        random_.seed(settings.seed);
        std::vector<int> weights;
        for (const WeightedKind& k : kKinds) weights.push_back(k.weight);
        // pick_ yields an index into kKinds, so the weights have to be added in the table's order.
        pick_ = std::discrete_distribution<int>(weights.begin(), weights.end());
        launch();
        // Stops at the first failure, so that the events listed with it are the ones that led to
        // it.
        for (long event = 0; event < settings.events && !HasFailure(); ++event) {
            event_ = event;
            oneEvent(kKinds[pick_(random_)].kind);
        }
        report();
    }

  private:
    void oneEvent(EventKind kind) {
        // Null on every screen but the play screen; looked up anew for each event, since the one
        // before may have changed the screen.
        GamePlay* layer = screen<GamePlay>();
        switch (kind) {
            case EventKind::TapAnywhere:
                tapAt(randomPoint());
                break;
            case EventKind::TapNode:
                tapAt(randomNodeCentre());
                break;
            case EventKind::PressButton:
                tapAt(randomButtonCentre());
                break;
            case EventKind::Drag:
                dragAlong(randomPath(), uniform(1, 6), "drag");
                break;
            case EventKind::WheelDrag:
                if (layer)
                    dragAlong(randomWheelPath(*layer), 1, "wheel drag");
                else
                    tapAt(randomButtonCentre());
                break;
            case EventKind::FormWord:
                if (layer)
                    formRandomWord(*layer);
                else
                    tapAt(randomButtonCentre());
                break;
            case EventKind::RawTouch:
                rawTouch();
                break;
            case EventKind::Key: {
                // One key in four is any code from -5 to 300, negative ones included; the others
                // are 6 or 7.
                const int code = uniform(0, 3) == 0 ? uniform(-5, 300) : uniform(6, 7);
                note("key " + std::to_string(code));
                driver->keyRelease(code);
                step(1);
                break;
            }
            case EventKind::ConfirmBack:
                note("host confirms back");
                // Sent without looking whether the game has asked anything, so an answer out of
                // turn is tried too.
                confirmBack();
                step(1);
                break;
            case EventKind::BackgroundAndBack: {
                // With 0 frames the game leaves and returns with no frame between.
                const int away = uniform(0, 30);
                note("background for " + std::to_string(away) + " frames");
                driver->enterBackground();
                step(away);
                driver->enterForeground();
                step(1);
                break;
            }
            case EventKind::Wait: {
                // One wait in four is long, 60 to 200 frames, which gives animations and scene
                // changes time to finish; the others leave the next event to land in the middle of
                // them.
                const int n = uniform(0, 3) == 0 ? uniform(60, 200) : uniform(1, 20);
                note("wait " + std::to_string(n));
                step(n);
                break;
            }
            case EventKind::HostScale: {
                constexpr float kFactors[] = {1.0f, 0.95f, 0.9f, 0.75f};
                // No frame is run here: the new factor is first met in the frames of a later
                // event.
                host.scaleFactor = kFactors[uniform(0, 3)];
                note("host scale " + std::to_string(host.scaleFactor));
                break;
            }
        }
    }

    // Both ends are included, so an index into n items is drawn from 0 to n - 1, and `low` must
    // not be above `high`.
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Reaches 40 units past each edge of the 768 by 1024 screen, so some touches fall outside it.
    engine::Vec2 randomPoint() {
        return engine::Vec2(static_cast<float>(uniform(-40, 808)), static_cast<float>(uniform(-40, 1064)));
    }

    engine::Vec2 randomNodeCentre() {
        std::vector<engine::Node*> nodes;
        if (engine::Scene* scene = runningScene())
            collectNodes(scene, nodes);
        // Without a running scene there is nothing to aim at, and the touch goes anywhere.
        if (nodes.empty())
            return randomPoint();
        return e2e::drawnCentre(
            nodes[static_cast<std::size_t>(uniform(0, static_cast<int>(nodes.size()) - 1))]);
    }

    // The buttons of whichever screen runs, hidden ones too: their places are hit whether shown or not.
    engine::Vec2 randomButtonCentre() {
        std::vector<const engine::Node*> buttons;
        if (const GamePlay* p = screen<GamePlay>()) {
            buttons = {p->pauseBtn,   p->pauseCloseBtn, p->pausePlayBtn, p->pauseMenuBtn, p->pauseRetryBtn,
                       p->shuffleBtn, p->hintBtn,       p->nextBtn,      p->winMenuBtn,   p->winHomeBtn};
        } else if (const MainScreen* title = screen<MainScreen>()) {
            buttons = {title->playBtn};
        } else if (const LevelScreen* levels = screen<LevelScreen>()) {
            // The home button and four level buttons drawn at random, perhaps the same one twice.
            // With all the level buttons in the list, home would hardly ever be picked; this way
            // it is one in five.
            buttons = {levels->homeBtn};
            for (int i = 0; i < 4; ++i)
                buttons.push_back(
                    levels->playBtns[static_cast<std::size_t>(uniform(0, LevelScreen::kLevelCount - 1))]);
        }
        // Buttons that the screen has not created are null and must go before one is picked and
        // its centre taken.
        buttons.erase(std::remove(buttons.begin(), buttons.end(), nullptr), buttons.end());
        // Also the way for the splash, which has no branch above.
        if (buttons.empty())
            return randomNodeCentre();
        const engine::Node* button =
            buttons[static_cast<std::size_t>(uniform(0, static_cast<int>(buttons.size()) - 1))];
        // The place a button is drawn at and the place it is hit at may differ, so each gets half
        // of the presses.
        return uniform(0, 1) == 0 ? e2e::drawnCentre(button) : e2e::hitCentre(button);
    }

    std::vector<engine::Vec2> randomPath() {
        // At least two points, so that the drag has a segment to move along.
        std::vector<engine::Vec2> path(static_cast<std::size_t>(uniform(2, 6)));
        for (engine::Vec2& p : path) p = randomPoint();
        return path;
    }

    std::vector<engine::Vec2> randomWheelPath(const GamePlay& layer) {
        // A negative letter count would turn into a huge size, so it is taken as 0.
        std::vector<int> order(static_cast<std::size_t>(std::max(layer.letterCount, 0)));
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::shuffle(order.begin(), order.end(), random_);
        // Cutting the shuffled list leaves a random choice of letters in random order: 2 0 3 1 cut
        // to two gives letters 2 and 0. Cut to none, the drag touches no letter.
        order.resize(static_cast<std::size_t>(uniform(0, static_cast<int>(order.size()))));
        // Starts at a random point, on the wheel or off it. This also keeps the path from being
        // empty, which dragAlong relies on.
        std::vector<engine::Vec2> path{randomPoint()};
        for (int i : order)
            path.push_back(e2e::drawnCentre(layer.letterSprites[static_cast<std::size_t>(i)]));
        return path;
    }

    void formRandomWord(const GamePlay& layer) {
        const int words = layer.answerCount + layer.extraCount;
        // A level without words has nothing to form, so the event becomes a button tap.
        if (words <= 0) {
            tapAt(randomButtonCentre());
            return;
        }
        // Answers and extra words share one range: with 3 answers and 2 extras, a pick of 4 is
        // extraWords[1].
        const int pick = uniform(0, words - 1);
        const std::string& word = pick < layer.answerCount
                                      ? layer.answerWords[static_cast<std::size_t>(pick)]
                                      : layer.extraWords[static_cast<std::size_t>(pick - layer.answerCount)];
        std::vector<engine::Vec2> path;
        for (int i : e2e::wheelIndexesFor(layer, word))
            path.push_back(e2e::drawnCentre(layer.letterSprites[static_cast<std::size_t>(i)]));
        // A word of one letter gets its point twice, so the drag still has a segment.
        if (path.size() == 1)
            path.push_back(path.front());
        // When no wheel letters are found for the word, the event does nothing, as dragAlong needs
        // a first point.
        if (!path.empty())
            dragAlong(path, 1, "form " + word);
    }

    // Down and up come in different frames, so the game runs one frame with the finger on the
    // screen.
    void tapAt(engine::Vec2 p) {
        note("tap " + describe(p));
        driver->touchDown(p);
        step(1);
        driver->touchUp(p);
        step(1);
    }

    // Down and a move on the first point in one frame, moves along each segment, then an up (or a cancel).
    void dragAlong(const std::vector<engine::Vec2>& path, int framesPerSegment, const std::string& what) {
        // One drag in ten ends in a cancel, whatever kind of drag it is.
        const bool cancelled = uniform(0, 9) == 0;
        note(what + " from " + describe(path.front()) + " over " + std::to_string(path.size()) + " points" +
             (cancelled ? ", cancelled" : ""));
        driver->touchDown(path.front());
        driver->touchMove(path.front());
        step(1);
        for (std::size_t i = 1; i < path.size(); ++i) {
            for (int s = 1; s <= framesPerSegment; ++s) {
                // Runs from 1/n to exactly 1, so each segment ends on its point: in 4 frames from
                // x 0 to x 100 the moves go to 25, 50, 75 and 100.
                const float t = static_cast<float>(s) / static_cast<float>(framesPerSegment);
                driver->touchMove(path[i - 1] + (path[i] - path[i - 1]) * t);
                step(1);
            }
        }
        if (cancelled)
            driver->touchCancel(path.back());
        else
            driver->touchUp(path.back());
        step(1);
    }

    // A lone touch phase, paired or not: ups without downs, downs that never end.
    void rawTouch() {
        const engine::Vec2 p = randomPoint();
        const int phase = uniform(0, 3);
        constexpr const char* kPhases[] = {"down", "move", "up", "cancel"};
        note(std::string("raw ") + kPhases[phase] + " " + describe(p));
        // In the same order as kPhases, since one number picks both the name and the call.
        const std::function<void(engine::Vec2)> phases[] = {
            [this](engine::Vec2 at) { driver->touchDown(at); },
            [this](engine::Vec2 at) { driver->touchMove(at); },
            [this](engine::Vec2 at) { driver->touchUp(at); },
            [this](engine::Vec2 at) { driver->touchCancel(at); }};
        phases[phase](p);
        // With 0 frames the next event's input arrives in the same frame as this touch.
        step(uniform(0, 2));
    }

    // Called before the input is sent, so when a check fails the last line listed is the event
    // under way.
    void note(std::string what) {
        recent_.push_back("event " + std::to_string(event_) + ": " + std::move(what));
        if (recent_.size() > kRecentEvents)
            recent_.pop_front();
    }

    // The order matters: checkInvariants looks at storeWrites, which forgetCaptures empties. The
    // failure test inside the loop ends even a long wait on the frame that broke a rule.
    void step(int n) {
        for (int i = 0; i < n && !HasFailure(); ++i) {
            frames(1);
            ++frames_;
            countScreen();
            checkInvariants();
            forgetCaptures();
        }
    }

    // What the fixture captures is read once per frame; long runs would otherwise hold all of it.
    void forgetCaptures() {
        const std::string completion = "currnet coins : ";  // logged once per level completed
        // Counted before the log is cleared, or the completions of this frame would be lost.
        completions_ += static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const std::string& line) { return line.rfind(completion, 0) == 0; }));
        log.clear();
        storeWrites.clear();
        sounds.clear();
        host.calls.clear();
    }

    // A frame counts for one screen at most, and for none while no known scene runs. The play
    // screen is split by its win layer, whose tag is 1 once the level is won.
    void countScreen() {
        if (screen<SplashScreen>())
            ++framesOn_["SplashScreen"];
        else if (screen<MainScreen>())
            ++framesOn_["MainScreen"];
        else if (screen<LevelScreen>())
            ++framesOn_["LevelScreen"];
        else if (const GamePlay* layer = screen<GamePlay>())
            ++framesOn_[layer->winLayer->getTag() == 1 ? "GamePlay (won)" : "GamePlay"];
    }

    void checkInvariants() {
        // The balance in memory is checked on every frame, even when nothing has been stored.
        if (const GamePlay* layer = screen<GamePlay>(); layer && layer->coinCount < 0)
            fail("the play layer holds " + std::to_string(layer->coinCount) + " coins");
        // The file changes only when the game writes; each write is checked on the frame it happened.
        if (storeWrites.empty())
            return;
        std::ifstream file(storePath, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::map<std::string, std::string> values;
        // A file that cannot be opened fails in the same way as one that does not parse.
        if (!file || !engine::SettingsStore::parse(text.str(), values)) {
            fail("the store file is not a whole preferences document:\n" + text.str());
            return;
        }
        // A key that is not in the file yet breaks no rule; only a stored value is judged.
        if (const auto coins = values.find("CurCoins");
            coins != values.end() && std::atoi(coins->second.c_str()) < 0)
            fail("\"CurCoins\" stored as " + coins->second);
        if (const auto level = values.find("LevelNo"); level != values.end()) {
            const int stored = std::atoi(level->second.c_str());
            // Compared with the highest level stored so far in this run: after a 4, a 3 fails and
            // another 4 passes. The first value always passes, as the highest starts at INT_MIN.
            if (stored < highestLevelNo_)
                fail("\"LevelNo\" fell from " + std::to_string(highestLevelNo_) + " to " + level->second);
            highestLevelNo_ = std::max(highestLevelNo_, stored);
        }
    }

    // Records the failure and returns. It is HasFailure, now true, that makes step and runEvents
    // stop.
    void fail(const std::string& what) {
        std::string events;
        for (const std::string& line : recent_) events += "  " + line + "\n";
        ADD_FAILURE() << what << "\nseed " << settings.seed << ", frame " << frames_ << "; the last events:\n"
                      << events;
    }

    void report() {
        std::printf(
            "lexiboo_fuzz: seed %llu: %ld events, %ld frames, %d levels completed, highest \"LevelNo\" %d\n",
            static_cast<unsigned long long>(settings.seed), settings.events, frames_, completions_,
            highestLevelNo_);
        for (const auto& [name, count] : framesOn_) std::printf("  %-16s %ld frames\n", name.c_str(), count);
        // A short run prints its counts but is not held to them.
        if (settings.events < kEventsForFullCoverage)
            return;
        // Looking up a screen that was never counted adds it with 0, which is what makes the
        // expectation fail.
        for (const char* name : {"SplashScreen", "MainScreen", "LevelScreen", "GamePlay", "GamePlay (won)"})
            EXPECT_GT(framesOn_[name], 0) << "the run never reached " << name;
    }

    // The standard fixes the numbers this engine gives for a seed, but not what the distributions
    // make of them, so a seed repeats a run only with the same standard library.
    std::mt19937_64 random_;
    std::discrete_distribution<int> pick_;
    long event_ = 0;
    long frames_ = 0;
    int completions_ = 0;
    int highestLevelNo_ = INT_MIN;
    std::map<std::string, long> framesOn_;
    std::deque<std::string> recent_;
};

TEST_F(FuzzTest, RandomInputKeepsTheGameSound) {
    runEvents();
}

// Accepts the text only if all of it is a number: "12x" stops at the x and is refused, as is an
// empty text. from_chars takes a minus sign for signed types alone, so "-1" fails as a seed but is
// read as a number of events.
bool readNumber(const char* text, auto& out) {
    const char* end = text + std::strlen(text);
    const auto [rest, status] = std::from_chars(text, end, out);
    return status == std::errc() && rest == end;
}

}  // namespace

// GoogleTest goes first and takes its own options out of argv, so that whatever is left must be
// one of the two known here.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Drawn before the options are read, so that --seed replaces it.
    settings.seed = std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool known = option == "--seed" || option == "--events";
        // Checked from left to right: the value is read only once the option is known and has
        // something after it. A negative number of events is read first and then refused by the
        // last test.
        if (!known || i + 1 == argc ||
            !(option == "--seed" ? readNumber(argv[i + 1], settings.seed)
                                 : readNumber(argv[i + 1], settings.events)) ||
            settings.events < 0) {
            std::fprintf(stderr, "usage: lexiboo_fuzz [--seed N] [--events N] [GoogleTest options]\n");
            return 2;
        }
        // Steps over the value that was just read.
        ++i;
    }
    std::printf("lexiboo_fuzz: seed %llu, %ld events\n", static_cast<unsigned long long>(settings.seed),
                settings.events);
    // Output to a pipe or a file is buffered, and a crash in the game would take the seed with it.
    std::fflush(stdout);
    return RUN_ALL_TESTS();
}
