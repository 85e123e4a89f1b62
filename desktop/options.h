#pragma once
// The command line of the `lexiboo` program.

#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    bool headless = false;
    std::string scriptPath;     // empty: no script
    std::optional<int> frames;  // run this many frames, then end
    bool trace = false;
    std::optional<float> banner;  // the host banner's height factor; unset: the mode's default
    bool mute = false;
    std::string storePath;     // empty: the user's data folder (window) or a fresh temporary store (headless)
    std::string assetsPath;    // empty: $LEXIBOO_ASSETS, else the source tree's assets
    bool audio = false;        // headless: open the audio device all the same
    bool realtime = false;     // headless: 60 frames a second of wall time instead of as fast as it can
    std::string frameLogPath;  // empty: no frame log
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is sound
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);
const char* usageText();
// "lexiboo VERSION", one line.
std::string versionText();

}  // namespace desktop
