#pragma once
// Where the game's frame stands in a desktop window: it keeps its own shape whatever the window's, in the
// largest centred area of that shape with bars around it, and the window's points are taken into it.

#include <engine/geometry.h>

#include <optional>

namespace engine::sdl2 {

// Whole pixels, origin top-left.
struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelArea&) const = default;
};

// The smallest window that keeps the game playable, in points, in the frame's shape.
Size minimumWindowSize(Size shape);
// The first window: about 80 % of the usable height of the display, in the frame's shape, within its usable
// width and never below the minimum. Points.
Size firstWindowSize(Size usable, Size shape);
// The largest area of the frame's shape centred in an output of `pixels`.
PixelArea letterbox(Size pixels, Size shape);

// How window points (as the mouse reports them) fall on the frame's pixels.
struct PointMapping {
    PixelArea frame;      // the letterboxed frame, in the output's pixels
    Vec2 pixelsPerPoint;  // above 1 on a high-density display
    // The point as a pixel of the frame (origin at its top-left corner); none on a bar.
    std::optional<Vec2> inFrame(Vec2 point) const;
    // The point as a pixel of the frame, taken onto its nearest edge when it lies outside.
    Vec2 ontoFrame(Vec2 point) const;
};

}  // namespace engine::sdl2
