/*
 * Stores coloured lines and sends them all to the renderer on each draw, until cleared. The node's
 * colour and opacity are applied while drawing, so changing them also affects lines added earlier;
 * one width serves every line.
 */
#include <engine/draw_node.h>
#include <engine/renderer.h>

#include "tint.h"

#include <new>

namespace engine {

DrawNode::DrawNode(float lineWidth) : lineWidth_(lineWidth) {}

RefPtr<DrawNode> DrawNode::create(float defaultLineWidth) {
    return RefPtr<DrawNode>(new (std::nothrow) DrawNode(defaultLineWidth));
}

void DrawNode::drawLine(Vec2 from, Vec2 to, Color4F colour) {
    lines_.push_back(Line{from, to, colour});
}

void DrawNode::clear() {
    lines_.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    for (const Line& line : lines_) {
        renderer.drawLine(line.from, line.to, lineWidth_, nodeToWorld,
                          tinted(line.colour, getColor(), opacity));
    }
}

}  // namespace engine
