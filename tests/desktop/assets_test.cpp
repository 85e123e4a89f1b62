// A missing or broken asset is named on standard error, one line a file, in every mode; the game goes on with
// a placeholder.
#include "program.h"

#include "support/named_case.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace desktop_testing;
namespace fs = std::filesystem;

struct ModeCase : testing_support::NamedCase {
    std::vector<std::string> options;
    Environment environment;
};

const ModeCase kModes[] = {
    {{"Headless"}, {"--headless", "--frames", "400"}, {}},
    {{"HeadlessWithTrace"}, {"--headless", "--trace", "--frames", "400"}, {}},
    // The window on SDL's display-less driver, chosen on purpose.
    {{"Window"},
     {"--mute", "--frames", "400"},
     {{"SDL_VIDEODRIVER", "dummy"}, windowSanitizerOptions().front()}},
};

// Whatever order the files are met in, each is named once.
std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

class BrokenAssets : public ::testing::TestWithParam<ModeCase> {};

TEST_P(BrokenAssets, AreNamedOnceEach) {
    const fs::path folder = scratchFolder();
    const fs::path assets = folder / "assets";
    fs::copy(LEXIBOO_SOURCE_ASSETS, assets);
    // The title's wheel is gone and its logo is not an image; both are drawn every frame of the title.
    fs::remove(assets / "Chakkar.png");
    std::ofstream(assets / "title.png") << "not a picture";

    std::vector<std::string> arguments = GetParam().options;
    arguments.insert(arguments.end(),
                     {"--assets", assets.string(), "--store", (folder / "settings.xml").string()});
    const ProgramRun run = runProgram(arguments, GetParam().environment);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(sortedLines(run.err), (std::vector<std::string>{
                                        "lexiboo: cannot use the asset Chakkar.png: file not found",
                                        "lexiboo: cannot use the asset title.png: unreadable image",
                                    }));
}

INSTANTIATE_TEST_SUITE_P(Modes, BrokenAssets, ::testing::ValuesIn(kModes), testing_support::CaseName());

}  // namespace
