#pragma once
// What a drawing backend offers the scene graph. Coordinates are window design units, origin bottom-left.

#include <engine/geometry.h>

#include <string>

namespace engine {

class Texture;

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Color4B clear) = 0;
    // The texture's sub-rectangle `source` (pixels) drawn over the quad `size` placed by `toWorld`.
    virtual void drawTexture(Texture& texture, const Rect& source, bool rotated, Size size,
                             const AffineTransform& toWorld, Color4B tint) = 0;
    virtual void drawSolidRect(Size size, const AffineTransform& toWorld, Color4B colour) = 0;
    virtual void drawLine(Vec2 from, Vec2 to, float width, const AffineTransform& toWorld,
                          Color4B colour) = 0;
    virtual void drawText(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                          const AffineTransform& toWorld, Color4B colour) = 0;
    // Clip to an axis-aligned window rectangle; nested clips intersect.
    virtual void pushClip(const Rect& windowRect) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
