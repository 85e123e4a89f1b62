/*
 * Starts commands as child processes whose output goes to files in a scratch folder, then waits
 * for them and reads those files back. Starting and finishing are separate steps, so a test can
 * act while the child runs; the run functions simply join the two. Scratch folders are numbered
 * under one temporary root that lasts until the test program exits.
 */
#include "program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace desktop_testing {
namespace {

struct ScratchRoot {
    std::filesystem::path path;
    ScratchRoot() {
        // mkdtemp writes the chosen name over the X's, so it needs this writable string. If it
        // fails, path stays empty.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lexiboo-desktop-test-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchRoot() {
        std::error_code ignored;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(path, ignored);
    }
};

std::vector<std::string> programCommand(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{LEXIBOO_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool ProgramRun::printed(const std::string& line) const {
    std::istringstream lines(out);
    for (std::string each; std::getline(lines, each);) {
        if (each == line)
            return true;
    }
    return false;
}

// Options already set are kept and the new one is joined with a colon: "a=1" becomes
// "a=1:detect_leaks=0".
Environment windowSanitizerOptions() {
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    return {{"ASAN_OPTIONS", sanitizerOptions && *sanitizerOptions
                                 ? std::string(sanitizerOptions) + ":detect_leaks=0"
                                 : std::string("detect_leaks=0")}};
}

std::string programPath() {
    return LEXIBOO_PROGRAM;
}

std::string scriptPath(const std::string& name) {
    return std::string(LEXIBOO_TEST_SCRIPTS) + "/" + name;
}

std::string scratchFolder() {
    // Built on the first call and destroyed at normal exit, when its destructor removes the
    // numbered folders 0, 1, 2 and so on together.
    static ScratchRoot root;
    static int next = 0;
    const std::filesystem::path folder = root.path / std::to_string(next++);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Output goes to files rather than pipes, so a talkative child cannot block on a full pipe before
// finish reads it.
StartedRun startCommand(const std::vector<std::string>& command, const Environment& environment,
                        const std::string& workingFolder) {
    const std::string folder = scratchFolder();
    StartedRun started{-1, folder + "/stdout", folder + "/stderr"};
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(started.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(started.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The child leaves through _exit, which skips static destructors; a plain exit here would
        // run ScratchRoot's and delete the folders the parent is still using.
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
            _exit(127);
        // Added over the inherited environment; the final 1 replaces a variable that already
        // exists.
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv;
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        // Searches PATH for a bare name such as setpriv and returns only on failure, which then
        // shows as exit status 127.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    started.pid = child;
    return started;
}

ProgramRun finish(const StartedRun& started) {
    ProgramRun run;
    int status = 0;
    // A failed fork leaves pid at -1, and waitpid(-1) would collect some other child, hence the
    // test for a positive pid. A child ended by a signal keeps exitStatus at -1.
    if (started.pid > 0 && waitpid(started.pid, &status, 0) == started.pid && WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    run.out = readFile(started.outPath);
    run.err = readFile(started.errPath);
    return run;
}

ProgramRun runCommand(const std::vector<std::string>& command, const Environment& environment,
                      const std::string& workingFolder) {
    return finish(startCommand(command, environment, workingFolder));
}

StartedRun startProgram(const std::vector<std::string>& arguments, const Environment& environment) {
    return startCommand(programCommand(arguments), environment);
}

// Tries the switch of user with a harmless --help run first, so a machine that cannot do it yields
// a reason in whyNot instead of a misleading test failure.
std::vector<std::string> asNobody(const std::vector<std::string>& arguments, std::string& whyNot) {
    if (getuid() != 0) {
        whyNot = "not running as root: the permission cases need another user to switch to";
        return {};
    }
    const std::vector<std::string> setpriv{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    const auto command = [&](const std::vector<std::string>& words) {
        std::vector<std::string> whole = setpriv;
        const std::vector<std::string> program = programCommand(words);
        whole.insert(whole.end(), program.begin(), program.end());
        return whole;
    };
    // The build tree and the assets must be open to that user.
    const ProgramRun probe = runCommand(command({"--help"}));
    if (probe.exitStatus != 0) {
        whyNot = "setpriv cannot run " + programPath() + " as nobody: " + probe.err;
        return {};
    }
    return command(arguments);
}

ProgramRun runProgram(const std::vector<std::string>& arguments, const Environment& environment,
                      const std::string& workingFolder) {
    return runCommand(programCommand(arguments), environment, workingFolder);
}

}  // namespace desktop_testing
