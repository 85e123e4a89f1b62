// Whole headless runs of the program: level 1 played through its script (the trace, the store file and the
// screenshot), and the app in the background.
#include "image_file.h"
#include "program.h"

#include <engine/settings_store.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace desktop_testing;

// Passing 0 to rfind lets a match begin at position 0 alone, which makes it a prefix test that
// does not search the rest of the line.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    }
    return found;
}

// Counts lines from 0. A line that is not there gives npos, the largest size_t, so it compares as
// later than any line found.
std::size_t lineIndex(const std::string& text, const std::string& wanted) {
    std::istringstream lines(text);
    std::size_t index = 0;
    for (std::string line; std::getline(lines, line); ++index) {
        if (line == wanted)
            return index;
    }
    return std::string::npos;
}

TEST(PlayLevelOne, DraggingBothWordsWinsTheLevelAndStoresTheNext) {
    const std::string folder = scratchFolder();
    const std::string store = folder + "/settings.xml";
    // The scratch folder is also the working folder of the run, and the screenshot is looked for
    // there below.
    const ProgramRun run = runProgram(
        {"--headless", "--trace", "--store", store, "--script", scriptPath("level1.script")}, {}, folder);
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    // The whole list is compared, so an extra scene or a changed order fails as well as a missing
    // one.
    EXPECT_EQ(linesStartingWith(run.out, "scene: "),
              (std::vector<std::string>{"scene: SplashScreen", "scene: MainScreen", "scene: GamePlay"}));
    const char* const expected[] = {"syslog: 3 main engine_app_start",
                                    "log: getAnswer :do",
                                    "log: getAnswer :to",
                                    "log: Successs",
                                    "host: showFullAd ()V",
                                    "store: LevelNo = 1"};
    for (const char* line : expected) EXPECT_TRUE(run.printed(line)) << line;
    // The advert comes with the completion, after both words.
    EXPECT_LT(lineIndex(run.out, "log: getAnswer :to"), lineIndex(run.out, "host: showFullAd ()V"));

    std::ifstream file(store);
    std::ostringstream xml;
    xml << file.rdbuf();
    std::map<std::string, std::string> stored;
    ASSERT_TRUE(engine::SettingsStore::parse(xml.str(), stored)) << xml.str();
    EXPECT_EQ(stored["LevelNo"], "1");

    Image shot;
    ASSERT_TRUE(readImage(folder + "/level1-won.png", shot));
    EXPECT_EQ(shot.width, 768);
    EXPECT_EQ(shot.height, 1024);
    // Counting stops at 64, and 33 distinct colours are enough to pass.
    EXPECT_GT(shot.distinctColours(64), 32) << "the screenshot is nearly one colour";
}

TEST(Background, StopsTheGameWhileHostFramesPass) {
    // The last two cases bracket the splash. After 30 + 30 foreground frames the title is not
    // there yet, but within 30 + 70 it is. If the 200 background frames counted, the third case
    // would reach the title and exit with 0.
    const struct {
        const char* name;
        const char* script;
        int exitStatus;
    } cases[] = {
        {"in the foreground the splash hands over to the title", "wait 200\nuntil scene MainScreen max 0\n",
         0},
        {"in the background it does not", "background\nwait 200\nuntil scene MainScreen max 0\n", 1},
        {"back in the foreground it goes on where it stopped",
         "wait 30\nbackground\nwait 200\nforeground\nwait 30\nuntil scene MainScreen max 0\n", 1},
        {"and gets there in the frames it still needed",
         "wait 30\nbackground\nwait 200\nforeground\nuntil scene MainScreen max 70\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratchFolder() + "/background.script";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the script before the program opens it.
        std::ofstream(path) << c.script;
        const ProgramRun run = runProgram({"--headless", "--script", path});
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
    }
}

}  // namespace
