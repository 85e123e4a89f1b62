// The program with its window, on a virtual display (xvfb-run): it opens, runs the game in real time and
// reads back what the window shows.
#include "image_file.h"
#include "program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using namespace desktop_testing;

TEST(Window, ShowsTheTitleInRealTime) {
    const std::string folder = scratchFolder();
    const std::string script = folder + "/title.script";
    std::ofstream(script) << "until scene MainScreen\nwait 1.2s\nscreenshot title.png\n";
    // SDL's video leaves allocations of the desktop-bus and GL driver libraries it loads, which a sanitizer
    // build cannot attribute once they are unloaded. All of the program's own code but the window is
    // leak-checked by the headless runs of the other tests.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    const std::string leakOptions = sanitizerOptions && *sanitizerOptions
                                        ? std::string(sanitizerOptions) + ":detect_leaks=0"
                                        : "detect_leaks=0";
    const ProgramRun run =
        runCommand({"xvfb-run", "-a", "-s", "-screen 0 1024x1024x24", programPath(), "--mute", "--trace",
                    "--store", folder + "/settings.xml", "--script", script},
                   {{"ASAN_OPTIONS", leakOptions}}, folder);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(run.printed("scene: MainScreen"));
    // The window's host has its banner ready after a second, and the title fits itself to it.
    EXPECT_TRUE(run.printed("log: Get Scale Height 0.900000"));

    Image shot;
    ASSERT_TRUE(readImage(folder + "/title.png", shot));
    EXPECT_EQ(shot.width, 768);
    EXPECT_EQ(shot.height, 1024);
    EXPECT_GT(shot.distinctColours(64), 32);
}

}  // namespace
