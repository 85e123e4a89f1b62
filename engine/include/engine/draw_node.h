#pragma once
// A node that draws line segments in its own space (at the origin: in its parent's space).

#include <engine/node.h>

#include <vector>

namespace engine {

class DrawNode : public Node {
  public:
    struct Line {
        Vec2 from, to;
        Color4F colour;
    };
    static RefPtr<DrawNode> create(float defaultLineWidth = 2.0f);
    void drawLine(Vec2 from, Vec2 to, Color4F colour);
    void clear();
    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }
    const std::vector<Line>& getLines() const { return lines_; }

  protected:
    explicit DrawNode(float lineWidth);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

  private:
    std::vector<Line> lines_;
    float lineWidth_;
};

}  // namespace engine
