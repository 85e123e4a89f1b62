// The program with its window, on a virtual display (xvfb-run): it opens, runs the game in real time and
// reads back what the window shows.
#include "image_file.h"
#include "program.h"

#include "support/named_case.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using namespace desktop_testing;

TEST(Window, ShowsTheTitleInRealTime) {
    const std::string folder = scratchFolder();
    const std::string script = folder + "/title.script";
    std::ofstream(script) << "until scene MainScreen\nwait 1.2s\nscreenshot title.png\n";
    const ProgramRun run =
        runCommand({"xvfb-run", "-a", "-s", "-screen 0 1024x1024x24", programPath(), "--mute", "--trace",
                    "--store", folder + "/settings.xml", "--script", script},
                   windowSanitizerOptions(), folder);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(run.printed("scene: MainScreen"));
    // A desktop has no banner: the title is never shrunk for one.
    EXPECT_FALSE(run.printed("log: Get Scale Height 0.900000"));

    Image shot;
    ASSERT_TRUE(readImage(folder + "/title.png", shot));
    EXPECT_EQ(shot.width, 768);
    EXPECT_EQ(shot.height, 1024);
    EXPECT_GT(shot.distinctColours(64), 32);
}

// Level 1 won in the window, with the host's adverts as the desktop has them (none) and as a phone has them.
struct AdvertCase : testing_support::NamedCase {
    std::vector<std::string> options;
    float banner;  // the screens' height factor once fitted: 1, or the banner's
};

class WindowAdverts : public ::testing::TestWithParam<AdvertCase> {};

TEST_P(WindowAdverts, ShowTheStripAndTheCardOnlyWhenAskedFor) {
    const AdvertCase& c = GetParam();
    const bool adverts = c.banner < 1.0f;
    // The fitted screens are hit where they are drawn: squeezed towards the top edge.
    const auto at = [&](int x, int y) {
        return std::to_string(x) + " " +
               std::to_string(1024.0f - (1024.0f - static_cast<float>(y)) * c.banner);
    };
    const std::string folder = scratchFolder();
    const std::string script = folder + "/level1.script";
    std::ofstream(script) << "until scene MainScreen\nwait 1.5s\nscreenshot title.png\n"
                          << "down " << at(384, 282) << "\nup " << at(384, 282) << "\nuntil scene GamePlay\n"
                          << "wait 1.5s\ndrag " << at(388, 452) << " " << at(290, 177) << "\nwait 30\n"
                          << "drag " << at(512, 177) << " " << at(290, 177)
                          << "\nwait 1s\nscreenshot won.png\n";
    std::vector<std::string> command{
        "xvfb-run", "-a",      "-s",      "-screen 0 1024x1024x24", programPath(),
        "--mute",   "--trace", "--store", folder + "/settings.xml", "--script",
        script};
    command.insert(command.end(), c.options.begin(), c.options.end());
    const ProgramRun run = runCommand(command, windowSanitizerOptions(), folder);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The game asks for its advert either way; the trace shows every host call.
    EXPECT_TRUE(run.printed("host: showFullAd ()V"));
    EXPECT_EQ(run.printed("log: Get Scale Height 0.900000"), adverts);
    EXPECT_TRUE(run.printed("log: Successs"));

    Image title, won;
    ASSERT_TRUE(readImage(folder + "/title.png", title));
    ASSERT_TRUE(readImage(folder + "/won.png", won));
    // The banner strip is the bottom 102.4 rows of the 1024; the card's Close button is centred at
    // (384, 422), its label in the middle.
    const engine::Color4B strip{38, 50, 56, 255}, closeButton{69, 90, 100, 255};
    EXPECT_EQ(title.at(10, 1023 - 10) == strip, adverts);
    EXPECT_EQ(won.at(310, 1023 - 422) == closeButton, adverts);
}

INSTANTIATE_TEST_SUITE_P(Hosts, WindowAdverts,
                         ::testing::Values(AdvertCase{{"ByDefault"}, {}, 1.0f},
                                           AdvertCase{{"WithTheBanner"}, {"--banner", "0.9"}, 0.9f}),
                         testing_support::CaseName());

}  // namespace
