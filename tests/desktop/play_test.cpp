// Level 1 played through the program's own script: the trace, the store file and the screenshot.
#include "image_file.h"
#include "program.h"

#include <engine/settings_store.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace desktop_testing;

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    }
    return found;
}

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
    const ProgramRun run = runProgram(
        {"--headless", "--trace", "--store", store, "--script", scriptPath("level1.script")}, {}, folder);
    ASSERT_EQ(run.exitStatus, 0) << run.err;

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
    EXPECT_GT(shot.distinctColours(64), 32) << "the screenshot is nearly one colour";
}

}  // namespace
