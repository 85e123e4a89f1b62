/*
 * Runs a program under test on a private virtual X display and hands back the per-frame records it
 * logged. A caller first starts a display and makes a scratch folder, then passes both to the run,
 * which blocks until the program exits and only then parses its log. Display and folder are
 * released by their destructors, so both must outlive the runs that use them. Failures come back
 * as text in an error string, not as exceptions.
 */
#include "window_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace bench {
namespace {

// The result points into the given strings, so they must stay alive and unchanged until the spawn
// call is done. The closing null marks the end of the list for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// The caller's environment with these variables replaced.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::vector<std::string> out;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        // The "=" is part of the match, so replacing HOME leaves a variable such as HOMEPAGE
        // alone.
        for (const auto& [name, value] : changes) replaced |= text.rfind(name + "=", 0) == 0;
        if (!replaced)
            out.push_back(text);
    }
    for (const auto& [name, value] : changes) out.push_back(name + "=" + value);
    return out;
}

std::vector<FrameLine> readFrameLog(const std::string& path) {
    std::vector<FrameLine> frames;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        std::istringstream fields(text);
        FrameLine line;
        int presented = 0;
        // A line counts only if all five fields parse, so a blank or cut-off one is dropped. "1000
        // 17000 900 1 MainScreen" gives a presented frame that took 16000 microseconds.
        if (fields >> line.start >> line.end >> line.cpu >> presented >> line.screen) {
            line.presented = presented == 1;
            frames.push_back(line);
        }
    }
    return frames;
}

}  // namespace

// Only differences between these values mean anything, and the wall clock being set does not
// disturb them.
long long monotonicMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string programPath(const std::string& built) {
    const char* chosen = std::getenv("LEXIBOO_PROGRAM");
    // A variable that is set but empty counts as unset.
    return chosen && *chosen ? chosen : built;
}

Scratch::Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexiboo-bench-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place. If it fails, the folder name stays empty
    // and the destructor removes nothing.
    if (mkdtemp(pattern.data()))
        folder_ = pattern;
}

Scratch::~Scratch() {
    std::error_code ignored;
    if (!folder_.empty())
        std::filesystem::remove_all(folder_, ignored);
}

std::unique_ptr<VirtualDisplay> VirtualDisplay::start(std::string& error) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    // With -displayfd, Xvfb picks a free display number itself and writes it to the pipe once it
    // is ready, so no number has to be guessed.
    std::vector<std::string> arguments{"Xvfb",      "-displayfd", std::to_string(pipeEnds[1]),
                                       "-screen",   "0",          "1024x1024x24",
                                       "-nolisten", "tcp"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const std::vector<char*> argv = pointers(arguments);
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Must come before the read loop: while this process held a write end, an Xvfb that died early
    // would never give end of file, and the read would block forever.
    close(pipeEnds[1]);
    std::string number;
    char c = 0;
    while (spawned == 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    if (spawned != 0 || number.empty()) {
        error = "cannot start Xvfb (tools/setup.sh installs it)";
        if (spawned == 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        return nullptr;
    }
    // Reading "99" and a newline from the pipe gives the display name ":99".
    return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(pid, ":" + number));
}

VirtualDisplay::~VirtualDisplay() {
    kill(pid_, SIGTERM);
    // Reaps the server, so that no zombie is left behind.
    waitpid(pid_, nullptr, 0);
}

LoggedRun runLogged(const std::vector<std::string>& arguments, const VirtualDisplay& display,
                    const Scratch& home, const std::string& frameLog) {
    LoggedRun run;
    std::vector<std::string> argumentText = arguments;
    // Caches and settings follow the home folder, so reusing it keeps a run warm and a new one
    // starts from nothing.
    std::vector<std::string> environment = environmentWith({{"DISPLAY", display.name()},
                                                            {"HOME", home.path("")},
                                                            {"XDG_CACHE_HOME", home.path(".cache")},
                                                            {"XDG_CONFIG_HOME", home.path(".config")},
                                                            {"XDG_DATA_HOME", home.path(".local/share")}});
    const std::vector<char*> argv = pointers(argumentText);
    const std::vector<char*> envp = pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Truncated at each run, so the last line quoted on failure comes from this run.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, home.path("stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // Taken before the spawn, so the cost of creating the process is part of the measured
    // start-up.
    run.spawned = monotonicMicroseconds();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.error = "cannot start " + arguments.front();
        return run;
    }
    int status = 0;
    // Death by a signal fails the run just as a nonzero exit code does.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream err(home.path("stderr"));
        std::string last, line;
        while (std::getline(err, line)) last = line;
        run.error = arguments.front() + " failed: " + last;
        return run;
    }
    run.frames = readFrameLog(frameLog);
    if (run.frames.empty())
        run.error = arguments.front() + " wrote no frame";
    return run;
}

}  // namespace bench
