#pragma once
// The road a player takes through the levels, as touches: one scenario that the 100-level test plays in
// process and that scripts for the desktop program replay.

#include <engine/geometry.h>

#include <string>
#include <vector>

class GamePlay;

namespace engine {
class Node;
}

namespace e2e {

inline constexpr int kFramesPerSecond = 60;
// A new extra word blocks the next drag until its coin has landed, 2 s after the finger lifts.
inline constexpr int kCoinFlightFrames = 2 * kFramesPerSecond + 6;
// The win layer takes touches once it has scaled in, 2.5 s after the last word.
inline constexpr int kWinLayerFrames = 5 * kFramesPerSecond / 2 + 10;

struct Step {
    enum class Kind { Tap, Drag, Wait };
    Kind kind = Kind::Wait;
    std::vector<engine::Vec2> points;  // Tap: one point; Drag: letter to letter, one move on each
    int frames = 0;                    // Wait
    std::string word;                  // Drag: the word it spells
};

// How one level is played.
struct LevelPlan {
    bool formExtras = false;  // every extra word before the answers
    int hints = 0;            // hint presses before any word
    int holdFrames = 0;       // time put on the play clock after the first answer word
};

// The plan the 100-level scenario plays on the level of a 0-based index.
LevelPlan scenarioPlan(int index);

struct LevelRoute {
    std::vector<Step> steps;  // from the level's first touch until its win layer takes touches
    engine::Vec2 next;        // the win layer's next button
};

// Empty steps when a word of the level cannot be spelled on its wheel.
LevelRoute routeFor(const GamePlay& layer, const LevelPlan& plan);

// Wheel indexes that spell the word, each index at most once (a letter on two slots is two letters); empty
// when the wheel cannot spell it.
std::vector<int> wheelIndexesFor(const GamePlay& layer, const std::string& word);

// Window position of a node's centre as drawn.
engine::Vec2 drawnCentre(const engine::Node* node);
// The centre of a node's box in its parent's space: where the game's hit tests look for it, also while its
// parent is scaled to 0.
engine::Vec2 hitCentre(const engine::Node* node);

}  // namespace e2e
