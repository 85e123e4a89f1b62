// The --frame-log file: a line a frame with its times, the process's CPU time, the present and the screen.
#include "program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

using namespace desktop_testing;

// The fields stand in the order of a line's columns. presented starts at -1, which is neither a
// yes nor a no.
struct FrameLine {
    long long start = 0, end = 0, cpu = 0;
    int presented = -1;
    std::string screen;
};

std::vector<FrameLine> readFrameLog(const std::string& path) {
    std::vector<FrameLine> frames;
    std::ifstream in(path);
    for (std::string text; std::getline(in, text);) {
        std::istringstream fields(text);
        FrameLine line;
        fields >> line.start >> line.end >> line.cpu >> line.presented >> line.screen;
        // The stream is tested before peek, since peek at the end of the text would itself mark it
        // as failed. Together they demand five fields and nothing after them, not even a trailing
        // blank.
        EXPECT_TRUE(fields && fields.peek() == EOF) << "malformed line: " << text;
        frames.push_back(line);
    }
    // A log that could not be opened gives an empty list, which the caller's check on the size
    // catches.
    return frames;
}

TEST(FrameLog, HoldsALineAFrameInOrderWithTheScreenShown) {
    const std::string folder = scratchFolder();
    const std::string script = folder + "/title.script";
    std::ofstream(script) << "until scene MainScreen\nwait 2\n";
    const ProgramRun run = runProgram({"--headless", "--script", script, "--frame-log", folder + "/frames"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    const std::vector<FrameLine> frames = readFrameLog(folder + "/frames");
    ASSERT_GT(frames.size(), 60u);
    std::vector<std::string> screens;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(frames[i].start, frames[i].end);
        EXPECT_GT(frames[i].cpu, 0);
        EXPECT_EQ(frames[i].presented, 0) << "a headless run has no window to present";
        if (i > 0) {
            EXPECT_LE(frames[i - 1].end, frames[i].start);
            EXPECT_LE(frames[i - 1].cpu, frames[i].cpu);
        }
        // Runs of the same screen are folded into one entry, so the comparison below checks the
        // order of the screens and not how long each lasted.
        if (screens.empty() || screens.back() != frames[i].screen)
            screens.push_back(frames[i].screen);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"SplashScreen", "-", "MainScreen"}));
    // The frame that brought the title, the two waited, and the one that ends every run.
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [](const FrameLine& f) { return f.screen == "MainScreen"; }),
              4);
}

TEST(FrameLog, AFileThatCannotBeWrittenEndsTheRunWithOneLine) {
    // The folder "missing" is never created, so the log cannot be opened there. Only the start of
    // the message is fixed; the newline count makes sure it is a single line.
    const ProgramRun run =
        runProgram({"--headless", "--frames", "1", "--frame-log", scratchFolder() + "/missing/frames"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err.rfind("lexiboo: cannot write the frame log ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
