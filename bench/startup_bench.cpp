// The whole headless start-up to the title: the `lexiboo` program run with a script that waits for the
// title screen. Timed in process time (user + system) of the program, which runs the splash's 1 s of
// simulated time as fast as it can.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

void startupToTitle(benchmark::State& state) {
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / ("lexiboo-startup-" + std::to_string(getpid()) + ".script");
    std::ofstream(script) << "until scene MainScreen\n";
    const std::string program = LEXIBOO_PROGRAM;
    const std::string scriptPath = script.string();
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--headless"),
                          const_cast<char*>("--script"), const_cast<char*>(scriptPath.c_str()), nullptr};
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not reach the title");
            break;
        }
        state.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    }
    std::filesystem::remove(script);
}

}  // namespace

BENCHMARK(startupToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
