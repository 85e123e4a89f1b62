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

// A whole file's bytes ("" when it cannot be read), and a file made of `text`.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

// For a run that opens SDL's video: its desktop-bus and GL driver libraries leave allocations that a
// sanitizer build cannot attribute once they are unloaded, so leak checking is off. All of the program's own
// code but the window is leak-checked by the headless runs.
Environment windowSanitizerOptions();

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

// The same, started in the background: `finish` waits for it and collects what it printed.
struct StartedRun {
    int pid = -1;
    std::string outPath, errPath;
};
StartedRun startCommand(const std::vector<std::string>& command, const Environment& environment = {},
                        const std::string& workingFolder = {});
StartedRun startProgram(const std::vector<std::string>& arguments, const Environment& environment = {});
ProgramRun finish(const StartedRun& started);

// The program as the unprivileged user "nobody" (through setpriv), for the cases that file permissions
// decide, which root would pass. Empty with the reason when this machine cannot run it so.
std::vector<std::string> asNobody(const std::vector<std::string>& arguments, std::string& whyNot);

}  // namespace desktop_testing
