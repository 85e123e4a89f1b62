#pragma once
// Scripts in the desktop program's command language that play the 100-level scenario from a fresh launch.

#include <string>

namespace e2e {

struct PlayScriptOptions {
    int levels = 100;              // indexes 0 .. levels - 1, each ended by its next button
    int hintsPerLevel = 0;         // on top of the scenario's own plan
    bool quickest = false;         // no extra words and no time held: each level ends as soon as it can
    std::string screenshotFolder;  // not empty: each level's win layer saved there as level-N.png
};

struct PlayScript {
    std::string text;
    int frames = 0;     // frames its commands advance: the simulated time of a run is (frames + 1) / 60 s
    std::string error;  // empty when every level could be routed
};

// Builds each level's play layer off the stage to read where its letters and buttons stand; needs the game's
// engine state (no store or assets are required).
PlayScript writePlayScript(const PlayScriptOptions& options);

}  // namespace e2e
