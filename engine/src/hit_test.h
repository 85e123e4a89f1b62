#pragma once
// Where touch targets are as drawn: shared by menus and UI widgets.

#include <engine/node.h>

namespace engine {

// A node hidden itself or under a hidden ancestor is not drawn, so it takes no touch.
inline bool isShownOnStage(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return node.isRunning();
}

// The world point taken into the node's own space, tested against its content rectangle (edges included).
inline bool containsWorldPoint(const Node& node, Vec2 worldPoint) {
    return Rect(Vec2(), node.getContentSize()).containsPoint(node.convertToNodeSpace(worldPoint));
}

}  // namespace engine
