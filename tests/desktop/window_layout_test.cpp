// Where the game's 3:4 frame stands in windows of other shapes and densities, and where the mouse lands on
// it.
#include "sdl2/window_layout.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::Size;
using engine::Vec2;
using engine::sdl2::PixelArea;
using engine::sdl2::PointMapping;

constexpr Size kShape(768, 1024);

// The tighter side sets the scale and the rest is halved. For 600 x 1200 the width gives a height
// of 800, leaving 200 above and below. For 1001 x 768 the spare 425 splits into 212 on the left
// and 213 on the right.
TEST(WindowLayout, TheFrameKeepsItsShapeInTheLargestCentredArea) {
    const struct {
        const char* name;
        Size output;
        PixelArea expected;
    } cases[] = {
        {"the frame's own shape fills the output", Size(576, 768), {0, 0, 576, 768}},
        {"a wide window has bars left and right", Size(1200, 600), {375, 0, 450, 600}},
        {"a tall window has bars above and below", Size(600, 1200), {0, 200, 600, 800}},
        {"an odd pixel left over goes to the right-hand bar", Size(1001, 768), {212, 0, 576, 768}},
        {"a double-density drawable", Size(1152, 1536), {0, 0, 1152, 1536}},
        {"the smallest window", Size(240, 320), {0, 0, 240, 320}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::sdl2::letterbox(c.output, kShape), c.expected);
    }
}

// The window takes four fifths of the usable height, unless its width would then pass four fifths
// of the usable width. For 800 x 1280 the height would give 768 x 1024, but 768 is over 640, so
// the result is 640 x 853. The minimum wins over both, even where it is taller than the display,
// as with 320 x 240.
TEST(WindowLayout, TheFirstWindowFollowsTheDisplay) {
    const struct {
        const char* name;
        Size usable;
        Size expected;
    } cases[] = {
        {"a laptop's usable height under its panel", Size(1920, 1040), Size(624, 832)},
        {"a 192 dpi display is not a postage stamp", Size(3840, 2120), Size(1272, 1696)},
        {"a small display", Size(1024, 600), Size(360, 480)},
        {"a portrait display: the width holds it", Size(800, 1280), Size(640, 853)},
        {"a tiny display still gets the smallest playable window", Size(320, 240), Size(240, 320)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Size got = engine::sdl2::firstWindowSize(c.usable, kShape);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
    const Size least = engine::sdl2::minimumWindowSize(kShape);
    EXPECT_EQ(least.width, 240);
    EXPECT_EQ(least.height, 320);
}

// Points are scaled to pixels before the frame's corner is taken off: on the dense window 300,200
// becomes 600,400 and then 300,400.
TEST(WindowLayout, MousePointsLandOnTheFramesPixelsOrOnABar) {
    const PointMapping same{{0, 0, 576, 768}, Vec2(1, 1)};
    const PointMapping wide{{375, 0, 450, 600}, Vec2(1, 1)};
    const PointMapping tall{{0, 200, 600, 800}, Vec2(1, 1)};
    // 600 x 400 points over 1200 x 800 pixels.
    const PointMapping dense{{300, 0, 600, 800}, Vec2(2, 2)};
    const struct {
        const char* name;
        PointMapping mapping;
        Vec2 point;
        // Empty on a bar. The far edge is already outside: 825 - 375 = 450 is not within a width
        // of 450.
        std::optional<Vec2> inFrame;
        // Held to the frame with the far edge included, so the same point gives 450 here.
        Vec2 ontoFrame;
    } cases[] = {
        {"no bars: a point is its pixel", same, Vec2(100, 200), Vec2(100, 200), Vec2(100, 200)},
        {"wide: the frame's top-left corner", wide, Vec2(375, 0), Vec2(0, 0), Vec2(0, 0)},
        {"wide: inside", wide, Vec2(600, 300), Vec2(225, 300), Vec2(225, 300)},
        {"wide: the left bar's last column", wide, Vec2(374, 300), std::nullopt, Vec2(0, 300)},
        {"wide: the right bar's first column", wide, Vec2(825, 300), std::nullopt, Vec2(450, 300)},
        {"tall: the top bar", tall, Vec2(300, 100), std::nullopt, Vec2(300, 0)},
        {"tall: the bottom bar", tall, Vec2(300, 1100), std::nullopt, Vec2(300, 800)},
        {"dense: a point is two pixels", dense, Vec2(300, 200), Vec2(300, 400), Vec2(300, 400)},
        {"dense: the left bar", dense, Vec2(100, 200), std::nullopt, Vec2(0, 400)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mapping.inFrame(c.point), c.inFrame);
        EXPECT_EQ(c.mapping.ontoFrame(c.point), c.ontoFrame);
    }
}

}  // namespace
