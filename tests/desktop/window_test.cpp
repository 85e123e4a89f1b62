// The program with its window, on a virtual display (xvfb-run): it opens, runs the game in real time and
// reads back what the window shows.
#include "image_file.h"
#include "program.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace desktop_testing;

TEST(Window, ShowsTheTitleInRealTime) {
    const std::string folder = scratchFolder();
    const std::string script = folder + "/title.script";
    std::ofstream(script) << "until scene MainScreen\nwait 1.2s\nscreenshot title.png\n";
    const ProgramRun run = runCommand({"xvfb-run", "-a", "-s", "-screen 0 1024x1024x24", programPath(),
                                       "--mute", "--trace", "--script", script},
                                      {}, folder);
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
