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

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ScratchRoot {
    std::filesystem::path path;
    ScratchRoot() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lexiboo-desktop-test-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

bool ProgramRun::printed(const std::string& line) const {
    std::istringstream lines(out);
    for (std::string each; std::getline(lines, each);) {
        if (each == line)
            return true;
    }
    return false;
}

std::string programPath() {
    return LEXIBOO_PROGRAM;
}

std::string scriptPath(const std::string& name) {
    return std::string(LEXIBOO_TEST_SCRIPTS) + "/" + name;
}

std::string scratchFolder() {
    static ScratchRoot root;
    static int next = 0;
    const std::filesystem::path folder = root.path / std::to_string(next++);
    std::filesystem::create_directories(folder);
    return folder.string();
}

ProgramRun runCommand(const std::vector<std::string>& command, const Environment& environment,
                      const std::string& workingFolder) {
    const std::string folder = scratchFolder();
    const std::string outPath = folder + "/stdout", errPath = folder + "/stderr";
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
            _exit(127);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv;
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    ProgramRun run;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    run.out = readAll(outPath);
    run.err = readAll(errPath);
    return run;
}

ProgramRun runProgram(const std::vector<std::string>& arguments, const Environment& environment,
                      const std::string& workingFolder) {
    std::vector<std::string> command{programPath()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runCommand(command, environment, workingFolder);
}

}  // namespace desktop_testing
