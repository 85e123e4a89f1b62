/*
 * Composes, inverts and applies 2D affine transforms, in which a point maps as x' = a*x + c*y + tx
 * and y' = b*x + d*y + ty.
 */
#include <engine/geometry.h>

#include <algorithm>
#include <limits>

namespace engine {

// The right operand acts first: a scale by 2 times a move by (3, 0) gives tx = 2*3 = 6.
AffineTransform AffineTransform::operator*(const AffineTransform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) {
        // A collapsed node (scale 0) covers no area: every point maps to infinity, so no hit test
        // against its content rectangle can succeed.
        const float inf = std::numeric_limits<float>::infinity();
        return {0.0f, 0.0f, 0.0f, 0.0f, inf, inf};
    }
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// Gives the axis-aligned box round the four mapped corners, so a rotated rectangle grows. Taking
// min and max keeps the size from going negative under a mirroring scale.
Rect AffineTransform::applyToRect(const Rect& r) const {
    const Vec2 corners[] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                            apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
