// Start-up as the player waits for it, in a window on a virtual display (Xvfb, software GL): the wall-clock
// time from starting `lexiboo` to its first frame presented (the splash), and to the first frame presented
// with the title fully shown (its fade over); beside the floor, `first_frame_floor`, which opens the same
// window and renderer and presents one frame. Each run is timed from just before the program is started to
// the times it writes in its frame log.
//
// Warm: runs one after another of one program file on one display with one home folder, after one run not
// counted. Cold, the first run after a build: each run of a program file just written (a fresh copy, as a
// build leaves it) on a new display, the home folder kept from earlier runs (the driver's shader cache is
// the user's, not the build's). A new user: each run on a new display with a new home folder, so the
// driver compiles its shaders afresh. Each figure is the median of its repetitions; the time of a
// benchmark is the first frame's.

#include "window_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kRepetitions = 11;

enum class Program { Game, Floor };
enum class Start { Warm, Cold, NewUser };

// A home folder with the title script in it.
struct Home {
    bench::Scratch folder;
    Home() { std::ofstream(folder.path("title.script")) << "until scene MainScreen\n"; }
};

std::string builtProgram(Program program) {
    return program == Program::Game ? bench::programPath(LEXIBOO_PROGRAM) : LEXIBOO_FLOOR_PROGRAM;
}

bench::LoggedRun runOnce(const std::string& path, Program program, const bench::VirtualDisplay& display,
                         const Home& home) {
    const std::string log = home.folder.path("frames");
    if (program == Program::Floor)
        return bench::runLogged({path, log, LEXIBOO_SPLASH_IMAGE}, display, home.folder, log);
    // The player's command line but for the store and the script that ends the run at the title.
    return bench::runLogged({path, "--store", home.folder.path("settings.xml"), "--script",
                             home.folder.path("title.script"), "--frame-log", log},
                            display, home.folder, log);
}

// A copy of the program, written as a build writes it.
bool freshCopy(const std::string& from, const std::string& to) {
    std::error_code failed;
    std::filesystem::remove(to, failed);
    return std::filesystem::copy_file(from, to, failed) && !failed;
}

// What a run starts from; the warm and cold ones are kept across repetitions.
struct Setting {
    std::unique_ptr<bench::VirtualDisplay> display;
    std::unique_ptr<Home> home;
    std::string error;
};

Setting& kept(Program program, Start start) {
    static std::map<std::pair<Program, Start>, Setting> settings;
    Setting& setting = settings[{program, start}];
    if (setting.home)
        return setting;
    setting.home = std::make_unique<Home>();
    setting.display = bench::VirtualDisplay::start(setting.error);
    // The run before: it fills the home's caches as a user's earlier runs did.
    if (setting.display)
        setting.error = runOnce(builtProgram(program), program, *setting.display, *setting.home).error;
    return setting;
}

void startUp(benchmark::State& state, Program program, Start start) {
    std::string error;
    Setting fresh;
    Setting* setting = start == Start::NewUser ? &fresh : &kept(program, start);
    if (start == Start::NewUser)
        fresh.home = std::make_unique<Home>();
    if (start != Start::Warm)
        fresh.display = bench::VirtualDisplay::start(error);
    std::string path = builtProgram(program);
    if (start == Start::Cold) {
        path = setting->home->folder.path("just-built");
        if (!freshCopy(builtProgram(program), path))
            error = "cannot copy the program";
    }
    if (error.empty())
        error = setting->error;
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const bench::VirtualDisplay& display = start == Start::Warm ? *setting->display : *fresh.display;
    for (auto _ : state) {
        const bench::LoggedRun run = runOnce(path, program, display, *setting->home);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        const auto first = std::find_if(run.frames.begin(), run.frames.end(),
                                        [](const bench::FrameLine& f) { return f.presented; });
        if (first == run.frames.end()) {
            state.SkipWithError("no frame was presented");
            return;
        }
        const double firstSeconds = static_cast<double>(first->end - run.spawned) * 1e-6;
        state.SetIterationTime(firstSeconds);
        if (program == Program::Floor)
            continue;
        const auto title = std::find_if(first, run.frames.end(), [](const bench::FrameLine& f) {
            return f.presented && f.screen == "MainScreen";
        });
        if (title == run.frames.end()) {
            state.SkipWithError("the title was never shown");
            return;
        }
        const double titleSeconds = static_cast<double>(title->end - run.spawned) * 1e-6;
        state.counters["title_s"] = titleSeconds;
        state.counters["title_after_first_s"] = titleSeconds - firstSeconds;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const struct {
        const char* name;
        Program program;
        Start start;
    } cases[] = {
        {"game_warm", Program::Game, Start::Warm},        {"game_cold", Program::Game, Start::Cold},
        {"game_new_user", Program::Game, Start::NewUser}, {"floor_warm", Program::Floor, Start::Warm},
        {"floor_cold", Program::Floor, Start::Cold},      {"floor_new_user", Program::Floor, Start::NewUser}};
    for (const auto& c : cases) {
        benchmark::RegisterBenchmark((std::string("startUp/") + c.name).c_str(), startUp, c.program, c.start)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
