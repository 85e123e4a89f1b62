#pragma once
// The 100 built-in levels: constant content, built once at first use and never freed.

#include <engine/geometry.h>

#include <string>
#include <vector>

namespace levels {

inline constexpr int kLevelCount = 100;

struct AnswerRun {
    std::string word;
    std::vector<engine::Vec2> cells;  // design-frame centres, one per letter, first to last
    bool operator==(const AnswerRun&) const = default;
};

struct Level {
    std::vector<std::string> letters;  // one-letter lowercase strings, alphabetical, wheel slot order
    float cellScale;                   // 0.5f, 0.38f, 0.32f or 0.25f
    std::vector<AnswerRun> answers;    // record order
    std::vector<std::string> extras;   // record order
    bool operator==(const Level&) const = default;
};

// The level of a 0-based index; null outside 0..kLevelCount-1.
const Level* levelAt(int index);

}  // namespace levels
