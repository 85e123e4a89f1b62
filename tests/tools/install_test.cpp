// `cmake --install` into a temporary prefix: the program, its assets, its desktop entry and its icon land in
// the standard places, and the installed program plays from there with the source tree out of reach.
#include "desktop/program.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace {

using namespace desktop_testing;
namespace fs = std::filesystem;

TEST(Install, LaysOutTheProgramAndItsFilesThatPlayWithoutTheSourceTree) {
    const fs::path folder = scratchFolder();
    const fs::path prefix = folder / "prefix";
    const ProgramRun installed =
        runCommand({LEXIBOO_CMAKE, "--install", LEXIBOO_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(installed.exitStatus, 0) << installed.out << installed.err;
    for (const char* file :
         {"bin/lexiboo", "share/applications/lexiboo.desktop", "share/icons/hicolor/256x256/apps/lexiboo.png",
          "share/lexiboo/assets/MyFont.ttf"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;

    const ProgramRun validated =
        runCommand({"desktop-file-validate", (prefix / "share/applications/lexiboo.desktop").string()});
    EXPECT_EQ(validated.exitStatus, 0);
    EXPECT_EQ(validated.out + validated.err, "");

    // Moved after installing: the program finds its assets from where it is, not where it was installed.
    const fs::path moved = folder / "moved";
    fs::rename(prefix, moved);
    const fs::path script = folder / "title.script";
    std::ofstream(script) << "until scene MainScreen\nwait 2s\n";
    const ProgramRun probe = runCommand({"unshare", "--mount", "--propagation", "private", "true"});
    if (geteuid() != 0 || probe.exitStatus != 0)
        GTEST_SKIP() << "hiding the source tree needs a mount namespace (root and unshare)";
    // The source tree is covered by an empty folder for the run, and no variable names the assets.
    const ProgramRun run =
        runCommand({"unshare", "--mount", "--propagation", "private", "sh", "-c",
                    "mount -t tmpfs none \"$1\" && exec \"$2\" --headless --trace --script \"$3\"", "sh",
                    LEXIBOO_SOURCE_DIR, (moved / "bin/lexiboo").string(), script.string()},
                   {{"LEXIBOO_ASSETS", ""}}, folder.string());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(run.printed("scene: MainScreen"));
    EXPECT_EQ(run.err, "") << "every asset is found";
}

}  // namespace
