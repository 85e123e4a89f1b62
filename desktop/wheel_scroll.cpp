#include "wheel_scroll.h"

#include <engine/node.h>
#include <engine/ui.h>

namespace desktop {
namespace {

// About one level card of the list with its margin. Far beyond the drag threshold, so a notch never taps.
constexpr float kTravelPerTick = 120.0f;

engine::ui::PageView* pageViewAt(engine::Node* node, engine::Vec2 at) {
    if (!node || !node->isVisible())
        return nullptr;
    // The one drawn on top hears first: the last child is drawn last.
    const std::vector<engine::Node*>& children = node->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (engine::ui::PageView* found = pageViewAt(*child, at))
            return found;
    }
    auto* view = dynamic_cast<engine::ui::PageView*>(node);
    return view && view->hitTest(at) ? view : nullptr;
}

}  // namespace

std::vector<FingerStep> wheelDrag(engine::Node* scene, engine::Vec2 at, int ticks) {
    if (ticks == 0 || !pageViewAt(scene, at))
        return {};
    // A finger drawn down the list brings its top into view.
    const engine::Vec2 end = at - engine::Vec2(0, kTravelPerTick * static_cast<float>(ticks));
    return {
        {engine::TouchPhase::Began, at}, {engine::TouchPhase::Moved, end}, {engine::TouchPhase::Ended, end}};
}

}  // namespace desktop
