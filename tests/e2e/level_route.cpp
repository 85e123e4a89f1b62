/*
 * Turns a built play layer into the touches that finish its level. scenarioPlan picks how an index
 * is played, routeFor puts hints, drags and waits in order, and wheelIndexesFor chooses the slots
 * each drag visits. Points are read from the nodes during the call, so a route fits the layer only
 * while its letters and buttons stay where they stood.
 */
#include "e2e/level_route.h"

#include "gameplay/GamePlay.h"

#include <engine/node.h>
#include <engine/sprite.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace e2e {
namespace {

// One level in ten is held on the clock long enough to earn each later praise banner, and one past them all.
constexpr std::array<int, 5> kHoldSeconds = {150, 210, 270, 330, 400};

Step tapAt(engine::Vec2 point) {
    return Step{Step::Kind::Tap, {point}, 0, {}};
}

Step waitFor(int frames) {
    return Step{Step::Kind::Wait, {}, frames, {}};
}

// Only the first count entries are searched; the arrays have a fixed size, and a match in the rest
// would not be a word of this level.
template <std::size_t N>
bool holds(const std::array<std::string, N>& words, int count, const std::string& word) {
    const auto end = words.begin() + count;
    return std::find(words.begin(), end, word) != end;
}

}  // namespace

LevelPlan scenarioPlan(int index) {
    LevelPlan plan;
    plan.formExtras = index % 2 == 1;
    // Index 39 gives 39 / 10 = 3, so 330 s, which is 19800 frames; index 59 wraps round to the
    // first hold again.
    if (index % 10 == 9) {
        plan.holdFrames =
            kHoldSeconds[static_cast<std::size_t>(index / 10) % kHoldSeconds.size()] * kFramesPerSecond;
    }
    return plan;
}

std::vector<int> wheelIndexesFor(const GamePlay& layer, const std::string& word) {
    std::vector<int> indexes;
    std::array<bool, GamePlay::kMaxLetters> used{};
    for (const char letter : word) {
        int found = -1;
        // Takes the lowest free slot with the letter, so on a wheel of A, B, A the word ABA gives
        // 0, 1, 2.
        for (int i = 0; i < layer.letterCount && found < 0; ++i) {
            if (!used[static_cast<std::size_t>(i)] &&
                layer.wheelLetters[static_cast<std::size_t>(i)] == std::string(1, letter))
                found = i;
        }
        if (found < 0)
            return {};
        used[static_cast<std::size_t>(found)] = true;
        indexes.push_back(found);
    }
    return indexes;
}

LevelRoute routeFor(const GamePlay& layer, const LevelPlan& plan) {
    LevelRoute route;
    route.next = hitCentre(layer.nextBtn);
    for (int press = 0; press < plan.hints; ++press) route.steps.push_back(tapAt(drawnCentre(layer.hintBtn)));

    std::vector<std::string> words;
    if (plan.formExtras)
        words.assign(layer.extraWords.begin(), layer.extraWords.begin() + layer.extraCount);
    for (int j = 0; j < layer.answerCount; ++j) {
        const std::string& answer = layer.answerWords[static_cast<std::size_t>(j)];
        // An answer already queued as an extra word is not dragged a second time.
        if (std::find(words.begin(), words.end(), answer) == words.end())
            words.push_back(answer);
    }

    bool held = false;
    for (const std::string& word : words) {
        const std::vector<int> indexes = wheelIndexesFor(layer, word);
        if (indexes.empty())
            return LevelRoute{{}, route.next};
        Step drag{Step::Kind::Drag, {}, 0, word};
        std::transform(indexes.begin(), indexes.end(), std::back_inserter(drag.points),
                       [&](int i) { return drawnCentre(layer.letterSprites[static_cast<std::size_t>(i)]); });
        route.steps.push_back(std::move(drag));
        if (holds(layer.extraWords, layer.extraCount, word))
            route.steps.push_back(waitFor(kCoinFlightFrames));
        // Only the first answer word is followed by the hold, so the long wait lands on the clock
        // once and before the remaining words.
        if (!held && plan.holdFrames > 0 && holds(layer.answerWords, layer.answerCount, word)) {
            route.steps.push_back(waitFor(plan.holdFrames));
            held = true;
        }
    }
    route.steps.push_back(waitFor(kWinLayerFrames));
    return route;
}

engine::Vec2 drawnCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

engine::Vec2 hitCentre(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return engine::Vec2(box.getMidX(), box.getMidY());
}

}  // namespace e2e
