#pragma once
// The mouse wheel as a phone player's finger: over a page view, a wheel notch is a short drag on it, which
// scrolls the list and, being a drag, presses none of its buttons.

#include <engine/geometry.h>
#include <engine/input.h>

#include <vector>

namespace engine {
class Node;
}

namespace desktop {

struct FingerStep {
    engine::TouchPhase phase;
    engine::Vec2 at;  // design units
};

// The touches that scroll the page view under `at` by `ticks` notches (positive: towards the list's top);
// none when no page view is there.
std::vector<FingerStep> wheelDrag(engine::Node* scene, engine::Vec2 at, int ticks);

}  // namespace desktop
