/*
 * Computes window sizes and the centred frame area by scaling a shape uniformly, then converts
 * window points into that area. The sizing functions work in points and letterbox in output
 * pixels; PointMapping bridges the two by scaling before it subtracts the frame's corner. Both
 * sides of a shape must be nonzero, since they are divisors.
 */
#include "sdl2/window_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl2 {
namespace {

constexpr float kMinimumWidth = 240.0f;
constexpr float kShareOfDisplay = 0.8f;

// The size of the frame's shape that fits `width` x `height`.
Size fitted(float width, float height, Size shape) {
    // The tighter side decides: 1000 x 600 with shape 320 x 480 gives min(3.125, 1.25), so 400 x
    // 600.
    const float scale = std::min(width / shape.width, height / shape.height);
    return Size(shape.width * scale, shape.height * scale);
}

// The point in the output's pixels, from the frame's top-left corner.
Vec2 fromFrameCorner(const PointMapping& mapping, Vec2 point) {
    return Vec2(point.x * mapping.pixelsPerPoint.x - static_cast<float>(mapping.frame.x),
                point.y * mapping.pixelsPerPoint.y - static_cast<float>(mapping.frame.y));
}

}  // namespace

Size minimumWindowSize(Size shape) {
    return Size(kMinimumWidth, std::round(kMinimumWidth * shape.height / shape.width));
}

Size firstWindowSize(Size usable, Size shape) {
    const Size wanted = fitted(usable.width * kShareOfDisplay, usable.height * kShareOfDisplay, shape);
    const Size least = minimumWindowSize(shape);
    // Both minimums share the shape, so a tiny display raises width and height together, even past
    // its usable area.
    return Size(std::max(std::round(wanted.width), least.width),
                std::max(std::round(wanted.height), least.height));
}

PixelArea letterbox(Size pixels, Size shape) {
    const Size area = fitted(pixels.width, pixels.height, shape);
    const int width = static_cast<int>(std::lround(area.width));
    const int height = static_cast<int>(std::lround(area.height));
    const int wide = static_cast<int>(pixels.width), high = static_cast<int>(pixels.height);
    // Integer halving leaves an odd spare pixel to the right or bottom bar.
    return PixelArea{(wide - width) / 2, (high - height) / 2, width, height};
}

std::optional<Vec2> PointMapping::inFrame(Vec2 point) const {
    const Vec2 pixel = fromFrameCorner(*this, point);
    // Far edges are exclusive: width 400 accepts x below 400.
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= static_cast<float>(frame.width) ||
        pixel.y >= static_cast<float>(frame.height))
        return std::nullopt;
    return pixel;
}

Vec2 PointMapping::ontoFrame(Vec2 point) const {
    const Vec2 pixel = fromFrameCorner(*this, point);
    // Here the far edge is inclusive, so x may equal the width, which inFrame rejects.
    return Vec2(std::clamp(pixel.x, 0.0f, static_cast<float>(frame.width)),
                std::clamp(pixel.y, 0.0f, static_cast<float>(frame.height)));
}

}  // namespace engine::sdl2
