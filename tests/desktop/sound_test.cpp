// Sound reaches an audio device: SDL's disk driver writes what the mixer plays into a file.
#include "program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using namespace desktop_testing;

constexpr int kBytesPerSecond = 44100 * 2 * 2;  // the mixer's 16-bit stereo at 44.1 kHz

// The loudest sample in [from, to) seconds of the written audio.
int peak(const std::vector<char>& raw, double from, double to) {
    const auto begin = static_cast<std::size_t>(from * kBytesPerSecond) & ~std::size_t{1};
    const auto end = std::min(raw.size(), static_cast<std::size_t>(to * kBytesPerSecond) & ~std::size_t{1});
    int loudest = 0;
    for (std::size_t i = begin; i + 1 < end; i += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(raw[i]) |
                                                      static_cast<std::uint8_t>(raw[i + 1]) << 8);
        loudest = std::max(loudest, std::abs(int{sample}));
    }
    return loudest;
}

TEST(Sound, TheTitleMusicIsHeardOnceTheSplashHasPlayedIt) {
    const struct {
        const char* name;
        std::vector<std::string> options;
        bool heard;
    } cases[] = {
        {"with sound", {}, true},
        {"muted", {"--mute"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = scratchFolder();
        const std::string script = folder + "/title.script";
        std::ofstream(script) << "until scene MainScreen\nwait 0.6s\n";
        std::vector<std::string> arguments{"--headless", "--audio",  "--realtime",
                                           "--trace",    "--script", script};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const std::string written = folder + "/audio.raw";
        const ProgramRun run =
            runProgram(arguments, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", written}}, folder);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_TRUE(run.printed("sound: playBackgroundMusic FunnyGameLoop.mp3 true"));

        std::ifstream in(written, std::ios::binary);
        const std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!c.heard) {
            EXPECT_EQ(peak(raw, 0, 1e9), 0);
            continue;
        }
        // The splash plays the music after its 1 s; the title then fades in over 0.5 s and runs 0.6 s more.
        ASSERT_GT(raw.size(), std::size_t{2} * kBytesPerSecond) << "less than 2 s of audio was written";
        EXPECT_EQ(peak(raw, 0, 0.8), 0) << "sound before the music started";
        EXPECT_GT(peak(raw, 1.6, 2.0), 1000) << "silence after the music started";
    }
}

}  // namespace
