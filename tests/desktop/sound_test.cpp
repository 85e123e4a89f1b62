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

// Joins each pair of bytes, low byte first, into a signed 16-bit value. The bytes become unsigned
// first, as a negative char would otherwise spread its sign over the high byte. Bytes 0x18 0xFC
// give 0xFC18, which is -1000. An odd byte at the end is dropped.
std::vector<int> samples(const std::vector<char>& raw) {
    std::vector<int> values;
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2)
        values.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(raw[i]) |
                                                   static_cast<std::uint8_t>(raw[i + 1]) << 8));
    return values;
}

// The index counts left and right samples separately, each two bytes long: sample 88200 is byte
// 176400, which is 1 second in.
double secondsAt(std::size_t sample) {
    return static_cast<double>(sample) * 2.0 / kBytesPerSecond;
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
        // The two variables make SDL choose its disk driver and name the file it writes, so no
        // sound hardware is needed.
        const ProgramRun run =
            runProgram(arguments, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", written}}, folder);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        // Expected in the muted case as well: muting must silence the output, not skip the call
        // that starts the music.
        EXPECT_TRUE(run.printed("sound: playBackgroundMusic FunnyGameLoop.mp3 true"));

        std::ifstream in(written, std::ios::binary);
        const std::vector<int> audio = samples(
            std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        const auto loud = [](int sample) { return std::abs(sample) > 0; };
        const auto first = std::find_if(audio.begin(), audio.end(), loud);
        if (!c.heard) {
            EXPECT_EQ(first, audio.end()) << "sound while muted";
            // A muted run has no first sound to time and no loudness to measure.
            continue;
        }
        ASSERT_NE(first, audio.end()) << "nothing but silence was written";
        // The splash starts the music after its 1 s; the title then fades in over 0.5 s and runs 0.6 s more.
        EXPECT_GE(secondsAt(static_cast<std::size_t>(first - audio.begin())), 0.8)
            << "sound before the music started";
        // The last 0.3 s, about 26460 samples over both channels. The size check that follows
        // keeps the start of this stretch inside the vector.
        const std::size_t lastStretch = static_cast<std::size_t>(0.3 * kBytesPerSecond / 2);
        ASSERT_GT(audio.size(), lastStretch);
        // Compares magnitudes, so a deep negative peak counts as much as a positive one.
        const auto loudest =
            std::max_element(audio.end() - static_cast<std::ptrdiff_t>(lastStretch), audio.end(),
                             [](int a, int b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*loudest), 1000) << "silence at the end, after the music started";
    }
}

}  // namespace
