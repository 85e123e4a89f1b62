// The game in its window on a virtual display (Xvfb, software GL), as a player meets it.
//
// Frame times: a scripted session through the title, the level selection, level 1 played to its win layer
// and back to the level selection, three times over after one not counted; each frame's time runs from the
// start of its work (window events, the engine step) to its present (or to its end, when nothing changed and
// nothing was drawn). Per screen (fades on their own) after the splash: the median (the benchmark's time),
// the 99th percentile, the worst frame and the frames over 16.7 ms, the time of a frame at 60 Hz.
//
// Idle: the process's CPU time (every thread: the GL driver's too) over 10 s of a screen that shows
// nothing new, over those 10 s of wall time: the level selection once its list has come to rest, and a
// level with its pause layer open.

#include "window_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSessions = 3;
constexpr int kFramesPerSecond = 60;
constexpr double kFrameBudgetMs = 1000.0 / kFramesPerSecond;
constexpr int kIdleFrames = 10 * kFramesPerSecond;

// The title's Play button into level 1, then out to the level selection by the back key.
const std::string kTitleToLevelSelection =
    "down 384 282\nup 384 282\nuntil scene GamePlay\nwait 1s\nkey 6\nhost confirm-back\nuntil scene "
    "LevelScreen\n";

// The title, the level selection as it glides and at rest, level 1 from the list with both words dragged,
// the win layer's list button back to the level selection.
const std::string kSession = "until scene MainScreen\nwait 2s\n" + kTitleToLevelSelection + R"(wait 6s
down 610 776
up 610 776
until scene GamePlay
wait 30
drag 388 452 290 177
wait 30
drag 512 177 290 177
wait 3s
down 584 314
up 584 314
until scene LevelScreen
wait 2s
)";

// The level selection at rest (its list glides for 5 s), then the measured seconds and a little more.
const std::string kIdleLevelSelection =
    "until scene MainScreen\n" + kTitleToLevelSelection + "wait 6s\nwait 11s\n";
constexpr int kLevelSelectionSettleFrames = 6 * kFramesPerSecond;

// Level 1 with its pause layer open.
const std::string kIdlePaused = R"(until scene MainScreen
down 384 282
up 384 282
until scene GamePlay
wait 2s
down 70 954
wait 1
up 70 954
wait 3s
wait 11s
)";
constexpr int kPausedSettleFrames = 5 * kFramesPerSecond + 2;

// A display and a home folder that runs come back to, as a player's do; each run starts a fresh store.
struct Player {
    bench::Scratch home;
    std::unique_ptr<bench::VirtualDisplay> display;
    std::string error;

    Player() : display(bench::VirtualDisplay::start(error)) {}

    bench::LoggedRun run(const std::string& script) const {
        if (!display) {
            bench::LoggedRun failed;
            failed.error = error;
            return failed;
        }
        std::filesystem::remove(home.path("settings.xml"));
        std::ofstream(home.path("run.script")) << script;
        const std::string log = home.path("frames");
        return bench::runLogged({bench::programPath(LEXIBOO_PROGRAM), "--store", home.path("settings.xml"),
                                 "--script", home.path("run.script"), "--frame-log", log},
                                *display, home, log);
    }
};

struct Sessions {
    std::map<std::string, std::vector<double>> msByScreen;  // after the splash; "" holds every screen
    std::string error;
};

const Sessions& sessions() {
    static const Sessions made = [] {
        Sessions s;
        const Player player;
        // Not counted: a first session compiles the GL driver's shaders as it meets them (its cache is then
        // in the home folder, as a player who has played before has it).
        s.error = player.run(kSession).error;
        for (int i = 0; i < kSessions && s.error.empty(); ++i) {
            const bench::LoggedRun run = player.run(kSession);
            s.error = run.error;
            const auto afterSplash =
                std::find_if(run.frames.rbegin(), run.frames.rend(), [](const bench::FrameLine& f) {
                    return f.screen == "SplashScreen";
                }).base();
            for (auto f = afterSplash; f != run.frames.end(); ++f) {
                const double ms = static_cast<double>(f->end - f->start) * 1e-3;
                s.msByScreen[f->screen].push_back(ms);
                s.msByScreen[""].push_back(ms);
            }
        }
        for (auto& [screen, times] : s.msByScreen) std::sort(times.begin(), times.end());
        return s;
    }();
    return made;
}

double percentile(const std::vector<double>& sorted, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

void frameTimes(benchmark::State& state, const std::string& screen) {
    const Sessions& s = sessions();
    const auto found = s.msByScreen.find(screen);
    if (!s.error.empty() || found == s.msByScreen.end()) {
        state.SkipWithError(s.error.empty() ? "the session never showed the screen" : s.error.c_str());
        return;
    }
    const std::vector<double>& times = found->second;
    for (auto _ : state) state.SetIterationTime(percentile(times, 0.5) * 1e-3);
    state.counters["p99_ms"] = percentile(times, 0.99);
    state.counters["worst_ms"] = times.back();
    state.counters["over_16_7ms"] =
        static_cast<double>(times.end() - std::upper_bound(times.begin(), times.end(), kFrameBudgetMs));
    state.counters["frames"] = static_cast<double>(times.size());
}

void idleCpu(benchmark::State& state, const std::string& script, const std::string& screen,
             int settleFrames) {
    for (auto _ : state) {
        const bench::LoggedRun run = Player().run(script);
        const auto shown = std::find_if(run.frames.begin(), run.frames.end(),
                                        [&screen](const bench::FrameLine& f) { return f.screen == screen; });
        const auto from = static_cast<std::size_t>(shown - run.frames.begin()) + settleFrames;
        if (!run.error.empty() || from + kIdleFrames >= run.frames.size()) {
            state.SkipWithError(run.error.empty() ? "the run was too short" : run.error.c_str());
            return;
        }
        const bench::FrameLine& first = run.frames[from];
        const bench::FrameLine& last = run.frames[from + kIdleFrames];
        const double wall = static_cast<double>(last.end - first.end);
        state.SetIterationTime(wall * 1e-6);
        state.counters["cpu_share"] = static_cast<double>(last.cpu - first.cpu) / wall;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const struct {
        const char* name;
        const char* screen;
    } screens[] = {{"title", "MainScreen"},
                   {"level_selection", "LevelScreen"},
                   {"play", "GamePlay"},
                   {"fades", "-"},
                   {"after_splash", ""}};
    for (const auto& s : screens) {
        benchmark::RegisterBenchmark((std::string("frameTimes/") + s.name).c_str(), frameTimes,
                                     std::string(s.screen))
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    const struct {
        const char* name;
        const std::string& script;
        const char* screen;
        int settleFrames;
    } idle[] = {{"level_selection", kIdleLevelSelection, "LevelScreen", kLevelSelectionSettleFrames},
                {"paused_level", kIdlePaused, "GamePlay", kPausedSettleFrames}};
    for (const auto& i : idle) {
        benchmark::RegisterBenchmark((std::string("idleCpu/") + i.name).c_str(), idleCpu, i.script,
                                     std::string(i.screen), i.settleFrames)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kSecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
