#pragma once
// Runs the `lexiboo` program (or any command) as a child process and collects what it printed.

#include <string>
#include <utility>
#include <vector>

namespace desktop_testing {

struct ProgramRun {
    int exitStatus = -1;  // -1: it did not exit normally
    std::string out, err;
    bool printed(const std::string& line) const;  // a whole line of the standard output
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// The program built with the tests.
std::string programPath();
// The scripts kept beside the tests.
std::string scriptPath(const std::string& name);
// A fresh folder of the test's own, removed at the end of the test program.
std::string scratchFolder();

ProgramRun runCommand(const std::vector<std::string>& command, const Environment& environment = {},
                      const std::string& workingFolder = {});
ProgramRun runProgram(const std::vector<std::string>& arguments, const Environment& environment = {},
                      const std::string& workingFolder = {});

}  // namespace desktop_testing
