// The SDL renderer drawn offscreen and read back from its PNG: where quads, textures, lines, text and
// clips land in the window.
#include "image_file.h"

#include "sdl2/renderer.h"

#include <engine/files.h>
#include <engine/label.h>
#include <engine/sprite.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

using desktop_testing::Image;
using engine::AffineTransform;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Draw calls and probes use these units with y upwards, while image rows count downwards.
constexpr Size kDesign(768, 1024);
constexpr Color4B kClear{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kPlaceholder{255, 0, 255, 255};
// The text cases depend on this font file being installed.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The helpers compose with *, where the right-hand factor acts on a point first.
AffineTransform translate(float x, float y) {
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform scale(float sx, float sy) {
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return t;
}

// Clockwise, as node rotations turn.
AffineTransform rotate(float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    AffineTransform t;
    t.a = std::cos(r);
    // With y upwards, this minus sign makes the turn clockwise: at 90 degrees the point (1, 0)
    // goes to (0, -1).
    t.b = -std::sin(r);
    t.c = std::sin(r);
    t.d = std::cos(r);
    return t;
}

// Four different quadrants let the probes tell a flip, a turn and a wrong source rectangle apart.
Image quadrants() {
    // 8 x 8: red top-left, green top-right, blue bottom-left, white bottom-right.
    Image image{8, 8, {}};
    // Rows are appended from the top down, the order Image keeps, so y < 4 is the upper half.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Color4B c = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite);
            image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return image;
}

// An 8 x 4 frame (red left half, green right half) as a sheet holds it turned a quarter clockwise: 4 x 8,
// red on top.
Image turnedFrame() {
    Image image{4, 8, {}};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Color4B c = y < 4 ? kRed : kGreen;
            image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return image;
}

struct Probe {
    Vec2 at;  // design point, origin bottom-left
    Color4B expected;
};

// One picture and the points to check in it. The draw function runs between beginFrame and
// endFrame, and the probes are read from the saved PNG afterwards.
struct DrawCase {
    const char* name;
    std::function<void(engine::sdl2::SdlRenderer&)> draw;
    std::vector<Probe> probes;
};

// Alpha is not compared. The tolerance of 8 absorbs rounding in blending and scaling, and the
// channels are subtracted as int, so a difference cannot wrap round.
bool near(Color4B a, Color4B b) {
    const auto close = [](int x, int y) { return std::abs(x - y) <= 8; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

std::string text(Color4B c) {
    // The longest text, "(255,255,255)", takes 13 characters and a terminator.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "(%d,%d,%d)", c.r, c.g, c.b);
    return buffer;
}

// Gives each test a folder of small images and a search path leading to it, and reads rendered
// frames back through the same folder.
class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() / ("lexiboo-renderer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        ASSERT_TRUE(desktop_testing::writeImage((folder_ / "quadrants.png").string(), quadrants()));
        ASSERT_TRUE(desktop_testing::writeImage((folder_ / "turned.png").string(), turnedFrame()));
        // The same picture stored without an alpha channel, for the case that compares covering
        // with blending.
        ASSERT_TRUE(desktop_testing::writeImage((folder_ / "opaque.png").string(), quadrants(), false));
        engine::FileUtils::get()->setSearchPaths({folder_.string()});
    }
    void TearDown() override {
        // Drops the textures loaded from this folder, so the next test does not start with them in
        // the cache.
        engine::TextureCache::get()->removeAll();
        std::filesystem::remove_all(folder_);
    }

    // What the renderer drew, read back from the PNG it writes.
    Image drawn(engine::sdl2::SdlRenderer& renderer, int width, int height) {
        // Goes through savePng, so the probes check the saved screenshot as well as the drawing.
        std::string error;
        const std::string path = (folder_ / "frame.png").string();
        EXPECT_TRUE(renderer.savePng(path, width, height, error)) << error;
        Image image;
        EXPECT_TRUE(desktop_testing::readImage(path, image));
        return image;
    }

    // Converts a design point to a pixel, scaling each axis by itself and turning y over. In a 768
    // x 1024 image, (150, 150) is column 150 and row 1024 - 1 - 150 = 873.
    static Color4B at(const Image& image, Vec2 design) {
        const int x = static_cast<int>(design.x * static_cast<float>(image.width) / kDesign.width);
        const int y =
            image.height - 1 - static_cast<int>(design.y * static_cast<float>(image.height) / kDesign.height);
        return image.at(x, y);
    }

    std::filesystem::path folder_;
};

// The result is dereferenced unchecked, so addImage has to return a texture even for a missing
// file; the placeholder case relies on that.
engine::Texture& texture(const char* file) {
    return *engine::TextureCache::get()->addImage(file);
}

TEST_F(RendererTest, DrawsEachKindWhereItsTransformPlacesIt) {
    // The probes lie well away from the edges, so rounding at a border does not decide a case.
    const DrawCase cases[] = {
        {"a rect stands on the bottom-left origin",
         [](auto& r) { r.drawSolidRect(Size(200, 100), translate(100, 100), kRed); },
         {{{150, 150}, kRed}, {{150, 250}, kClear}, {{50, 150}, kClear}}},
        {"rotation and non-uniform scale apply together",
         // 100 x 100 scaled to 200 x 50, turned a quarter clockwise about (400, 500): x 400..450, y 300..500.
         [](auto& r) {
             // Scaling comes first, then the turn, then the move: corner (100, 100) becomes (200,
             // 50), then (50, -200), then (450, 300).
             r.drawSolidRect(Size(100, 100), translate(400, 500) * rotate(90) * scale(2, 0.5f), kRed);
         },
         {{{425, 400}, kRed}, {{425, 520}, kClear}, {{475, 400}, kClear}, {{500, 510}, kClear}}},
        {"an image's top row is drawn at the top",
         [](auto& r) {
             // The image covers 100..500 both ways and its quadrants meet at (300, 300), so red is
             // expected to the left of that point and above it.
             r.drawTexture(texture("quadrants.png"), Rect(0, 0, 8, 8), false, Size(400, 400),
                           translate(100, 100), kWhite);
         },
         {{{200, 400}, kRed},
          {{400, 400}, kGreen},
          {{200, 200}, kBlue},
          {{400, 200}, kWhite},
          {{550, 300}, kClear}}},
        {"an image turned a quarter clockwise",
         // Local (x, y) lands at (300 + y, 300 - x): the top-left quadrant ends up top-right.
         [](auto& r) {
             // The centre of the red quadrant, local (50, 150), lands at (300 + 150, 300 - 50) =
             // (450, 250), the first probe.
             r.drawTexture(texture("quadrants.png"), Rect(0, 0, 8, 8), false, Size(200, 200),
                           translate(300, 300) * rotate(90), kWhite);
         },
         {{{450, 250}, kRed}, {{450, 150}, kGreen}, {{350, 250}, kBlue}, {{350, 150}, kWhite}}},
        {"an image sheared by a turned child of a squashed parent",
         [](auto& r) {
             // A shear turns the quad into a parallelogram, which a rotated rectangle cannot
             // match. Local (50, 150) moves to (100 + 50 + 75, 600 + 150) = (225, 750). The last
             // probe, (110, 790), lies left of the slanted edge, though inside the unsheared
             // square.
             AffineTransform shear;
             shear.c = 0.5f;  // x' = x + y / 2
             r.drawTexture(texture("quadrants.png"), Rect(0, 0, 8, 8), false, Size(200, 200),
                           translate(100, 600) * shear, kWhite);
         },
         {{{225, 750}, kRed},
          {{325, 750}, kGreen},
          {{175, 650}, kBlue},
          {{275, 650}, kWhite},
          {{110, 790}, kClear}}},
        {"an image mirrored left to right",
         [](auto& r) {
             // The negative scale makes local x run leftwards from 500, so the image covers
             // 300..500 and its red left half ends up on the right.
             r.drawTexture(texture("quadrants.png"), Rect(0, 0, 8, 8), false, Size(200, 200),
                           translate(500, 100) * scale(-1, 1), kWhite);
         },
         {{{450, 250}, kRed}, {{350, 250}, kGreen}, {{450, 150}, kBlue}}},
        {"an image mirrored top to bottom",
         [](auto& r) {
             // Local y runs downwards from 700, so the image covers 500..700 with its top row at
             // the bottom.
             r.drawTexture(texture("quadrants.png"), Rect(0, 0, 8, 8), false, Size(200, 200),
                           translate(100, 700) * scale(1, -1), kWhite);
         },
         {{{150, 550}, kRed}, {{150, 650}, kBlue}, {{250, 550}, kGreen}}},
        {"a sub-rectangle of an image",
         [](auto& r) {
             // The source rectangle is in image pixels counted from the top left: columns 4..7 and
             // rows 0..3 are the green quadrant.
             r.drawTexture(texture("quadrants.png"), Rect(4, 0, 4, 4), false, Size(100, 100),
                           translate(100, 100), kWhite);
         },
         {{{120, 120}, kGreen}, {{180, 180}, kGreen}}},
        {"a frame the sheet holds turned a quarter",
         [](auto& r) {
             // The source rectangle gives the frame's upright size, 8 x 4, although the sheet
             // stores it as 4 x 8; the true flag says it is turned. Drawn upright, red is on the
             // left again.
             r.drawTexture(texture("turned.png"), Rect(0, 0, 8, 4), true, Size(200, 100), translate(100, 100),
                           kWhite);
         },
         {{{150, 150}, kRed}, {{250, 150}, kGreen}}},
        {"a tint colours an image and opacity blends it",
         [](auto& r) {
             r.drawSolidRect(Size(768, 1024), AffineTransform(), kWhite);
             // This source is the white quadrant, so multiplying by the tint gives the tint
             // itself.
             r.drawTexture(texture("quadrants.png"), Rect(4, 4, 4, 4), false, Size(100, 100),
                           translate(100, 100), kRed);
             // Black at alpha 128 over white leaves 255 * (1 - 128 / 255) = 127 in each channel.
             r.drawSolidRect(Size(100, 100), translate(300, 100), Color4B{0, 0, 0, 128});
         },
         {{{150, 150}, kRed}, {{350, 150}, Color4B{127, 127, 127, 255}}, {{550, 150}, kWhite}}},
        {"a tint applies once, whether the image is copied or drawn as triangles",
         [](auto& r) {
             AffineTransform shear;
             shear.c = 0.5f;
             // Applied once to white, this tint gives 128; applied twice it would give about 64,
             // far outside the tolerance of near.
             const Color4B grey{128, 128, 128, 255};
             r.drawTexture(texture("quadrants.png"), Rect(4, 4, 4, 4), false, Size(100, 100),
                           translate(100, 100), grey);
             // The shear is there to need triangles, where the draw above is a plain upright copy.
             // Its probe (375, 150) is the centre of the image, local (50, 50).
             r.drawTexture(texture("quadrants.png"), Rect(4, 4, 4, 4), false, Size(100, 100),
                           translate(300, 100) * shear, grey);
             r.drawTexture(texture("turned.png"), Rect(0, 0, 8, 4), true, Size(100, 100), translate(500, 100),
                           grey);
         },
         {{{150, 150}, Color4B{128, 128, 128, 255}},
          {{375, 150}, Color4B{128, 128, 128, 255}},
          {{520, 150}, Color4B{128, 0, 0, 255}}}},
        {"an image without alpha covers what is behind it, and blends once it fades",
         [](auto& r) {
             r.drawSolidRect(Size(768, 1024), AffineTransform(), kWhite);
             // The source is the blue quadrant. At full opacity it hides the white behind it.
             r.drawTexture(texture("opaque.png"), Rect(0, 4, 4, 4), false, Size(100, 100),
                           translate(100, 100), kWhite);
             // At alpha 128 the white shows through: red and green become 127, while blue is 255
             // in both layers and stays there.
             r.drawTexture(texture("opaque.png"), Rect(0, 4, 4, 4), false, Size(100, 100),
                           translate(300, 100), Color4B{255, 255, 255, 128});
         },
         {{{150, 150}, kBlue}, {{350, 150}, Color4B{127, 127, 255, 255}}, {{550, 150}, kWhite}}},
        {"nested clips intersect and popping restores",
         [](auto& r) {
             r.pushClip(Rect(100, 100, 200, 200));
             // Together with the outer clip this leaves x 200..300 and y 100..250. Each clear
             // probe falls outside that area on a different side.
             r.pushClip(Rect(200, 0, 300, 250));
             r.drawSolidRect(Size(768, 1024), AffineTransform(), kRed);
             r.popClip();
             r.popClip();
             // Lies outside both clips, so it appears only if the two pops have lifted them.
             r.drawSolidRect(Size(100, 100), translate(600, 900), kGreen);
         },
         {{{250, 200}, kRed},
          {{150, 200}, kClear},
          {{250, 280}, kClear},
          {{350, 200}, kClear},
          {{650, 950}, kGreen}}},
        {"a clip with nothing in common with its outer clip draws nothing",
         [](auto& r) {
             r.pushClip(Rect(0, 0, 100, 100));
             // The intersection is empty. Were that taken as no clip at all, the red rectangle
             // would show at both probes.
             r.pushClip(Rect(400, 400, 100, 100));
             r.drawSolidRect(Size(768, 1024), AffineTransform(), kRed);
             r.popClip();
             r.popClip();
         },
         {{{50, 50}, kClear}, {{450, 450}, kClear}}},
        {"a wide line covers its width around the segment",
         [](auto& r) {
             // Half the width lies on each side, so the line covers y 490..510: 506 and 494 are
             // inside, 515 is not. The probe at x 650 checks that it stops near its end at 600.
             r.drawLine(Vec2(100, 500), Vec2(600, 500), 20, AffineTransform(), kRed);
             // Width is measured across the line: (200, 215) is 15 / sqrt(2), about 10.6, away
             // from it, beyond the half width of 5.
             r.drawLine(Vec2(100, 100), Vec2(300, 300), 10, AffineTransform(), kGreen);
         },
         {{{350, 506}, kRed},
          {{350, 494}, kRed},
          {{350, 515}, kClear},
          {{650, 500}, kClear},
          {{200, 200}, kGreen},
          {{200, 215}, kClear}}},
        {"a line follows its node's transform",
         [](auto& r) { r.drawLine(Vec2(0, 0), Vec2(100, 0), 10, translate(300, 300) * rotate(90), kRed); },
         {{{300, 250}, kRed}, {{350, 300}, kClear}, {{300, 320}, kClear}}},
        {"a missing image shows as a placeholder",
         [](auto& r) {
             // SetUp writes no file of this name.
             engine::Texture& missing = texture("missing.png");
             r.drawTexture(missing, Rect(0, 0, 64, 64), false, Size(64, 64), translate(100, 100), kWhite);
         },
         {{{130, 130}, kPlaceholder}}},
    };
    // The output has the design's size, so one design unit is one pixel. The cases share this
    // renderer.
    const auto renderer = engine::sdl2::SdlRenderer::createOffscreen(768, 1024, kDesign);
    ASSERT_TRUE(renderer);
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case drew, which the kClear probes depend on.
        renderer->beginFrame(kClear);
        c.draw(*renderer);
        renderer->endFrame();
        const Image image = drawn(*renderer, 768, 1024);
        for (const Probe& probe : c.probes) {
            const Color4B got = at(image, probe.at);
            EXPECT_TRUE(near(got, probe.expected))
                << "at (" << probe.at.x << ", " << probe.at.y << "): " << text(got) << " instead of "
                << text(probe.expected);
        }
    }
}

TEST_F(RendererTest, StretchesTheDesignFrameOverAnOutputOfAnotherShape) {
    // Half as wide and a quarter as high: the lower-left design quarter is the lower-left output quarter.
    const auto renderer = engine::sdl2::SdlRenderer::createOffscreen(384, 256, kDesign);
    ASSERT_TRUE(renderer);
    renderer->beginFrame(kClear);
    // Half the design each way becomes 192 x 128 pixels, in columns 0..191 and rows 128..255.
    renderer->drawSolidRect(Size(384, 512), AffineTransform(), kRed);
    renderer->endFrame();
    const Image image = drawn(*renderer, 384, 256);
    EXPECT_TRUE(near(image.at(10, 250), kRed));
    // These three pixels surround the rectangle's upper right corner: one inside it, one to its
    // right and one above it.
    EXPECT_TRUE(near(image.at(180, 130), kRed));
    EXPECT_TRUE(near(image.at(200, 130), kClear));
    EXPECT_TRUE(near(image.at(180, 120), kClear));
    // Saved at the design size, the screenshot is scaled up to it.
    const Image full = drawn(*renderer, 768, 1024);
    EXPECT_EQ(full.width, 768);
    EXPECT_EQ(full.height, 1024);
    EXPECT_TRUE(near(at(full, Vec2(300, 400)), kRed));
    EXPECT_TRUE(near(at(full, Vec2(500, 400)), kClear));
}

TEST_F(RendererTest, KeepingItsShapeTheFrameIsLetterboxedAndClipsFollowIt) {
    // Wide: the frame is 576 x 768 at 212 across. A clip to the design's left half over a red lower half.
    const auto renderer = engine::sdl2::SdlRenderer::createOffscreen(1000, 768, kDesign);
    ASSERT_TRUE(renderer);
    renderer->keepShape(kBlue);
    renderer->beginFrame(kClear);
    // The frame is drawn at 0.75 pixels a unit, so the clip ends at frame column 384 * 0.75 = 288.
    // A clip that ignored the offset of 212 would end at column 76 and lose the red at (280, 390).
    renderer->pushClip(Rect(0, 0, 384, 1024));
    renderer->drawSolidRect(Size(768, 512), AffineTransform(), kRed);
    renderer->popClip();
    renderer->endFrame();
    // The screenshot holds the frame alone, at one scale across and down.
    const Image frame = drawn(*renderer, 576, 768);
    EXPECT_TRUE(near(frame.at(5, 760), kRed));
    // The rectangle's top, 512 units up, falls at row 768 - 384 = 384. The probes on both sides of
    // column 288 and row 384 pin the corner where clip and rectangle meet.
    EXPECT_TRUE(near(frame.at(280, 390), kRed));
    EXPECT_TRUE(near(frame.at(296, 390), kClear));
    EXPECT_TRUE(near(frame.at(280, 375), kClear));
    EXPECT_TRUE(near(frame.at(570, 5), kClear));
}

TEST_F(RendererTest, DrawsTextInItsColourInsideItsBoxAndFollowsTheTransform) {
    Size box;
    // The box is measured rather than written down, so the bounds below follow the installed font.
    ASSERT_TRUE(engine::TextMetrics::measure(kFont, 64, "Wheel", box));
    const auto renderer = engine::sdl2::SdlRenderer::createOffscreen(768, 1024, kDesign);
    ASSERT_TRUE(renderer);
    const struct {
        const char* name;
        AffineTransform toWorld;
        Rect bounds;  // where the text may land, in design units
    } cases[] = {
        {"upright", translate(100, 500), Rect(100, 500, box.width, box.height)},
        {"turned a quarter clockwise", translate(100, 500) * rotate(90),
         Rect(100, 500 - box.width, box.height, box.width)},
        {"twice as wide", translate(100, 500) * scale(2, 1), Rect(100, 500, 2 * box.width, box.height)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->beginFrame(kClear);
        renderer->drawText("Wheel", kFont, 64, box, c.toWorld, kRed);
        renderer->endFrame();
        const Image image = drawn(*renderer, 768, 1024);
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Color4B p = image.at(x, y);
                // Skips the background and the faint pixels at the edges of the glyphs; the rest
                // counts as text.
                if (p.r < 128)
                    continue;
                EXPECT_LT(p.g + p.b, 16) << "text drawn in another colour";
                // Takes the centre of the pixel in design units: row 0 of 1024 gives y = 1023.5.
                const Vec2 design(static_cast<float>(x) + 0.5f, static_cast<float>(image.height - y) - 0.5f);
                // Two units of slack on each side, hence 4 more in width and height, allow for
                // smoothing at the border.
                const Rect slack(c.bounds.origin - Vec2(2, 2),
                                 Size(c.bounds.size.width + 4, c.bounds.size.height + 4));
                (slack.containsPoint(design) ? inside : outside) += 1;
            }
        }
        // Without a minimum, a frame with no text at all would pass the check for pixels outside.
        EXPECT_GT(inside, 500);
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace

// Compares how many quads the renderer counts for a frame, which the picture cannot show, since
// clipped work leaves no trace in it. A rectangle that starts exactly at x 768 shares no area with
// the output and counts as 0.
TEST_F(RendererTest, HandsSdlNothingOfADrawWhollyOutsideTheClipOrTheOutput) {
    const struct {
        const char* name;
        std::function<void(engine::sdl2::SdlRenderer&)> draw;
        int quads;
    } cases[] = {
        {"a rect inside", [](auto& r) { r.drawSolidRect(Size(100, 100), translate(300, 300), kRed); }, 1},
        {"a rect reaching in over the right edge",
         [](auto& r) { r.drawSolidRect(Size(100, 100), translate(700, 300), kRed); }, 1},
        {"a rect wholly beyond the right edge",
         [](auto& r) { r.drawSolidRect(Size(100, 100), translate(768, 300), kRed); }, 0},
        {"a rect wholly below the output",
         [](auto& r) { r.drawSolidRect(Size(100, 100), translate(300, -100), kRed); }, 0},
        {"an image, a line and a text outside the clip",
         [](auto& r) {
             // The clip ends at 200, while the three draws begin at 300.
             r.pushClip(Rect(0, 0, 200, 200));
             r.drawTexture(texture("quadrants.png"), Rect(0, 0, 8, 8), false, Size(64, 64),
                           translate(300, 300), kWhite);
             r.drawLine(Vec2(300, 300), Vec2(600, 300), 10, AffineTransform(), kRed);
             r.drawText("Wheel", kFont, 64, Size(200, 80), translate(300, 300), kRed);
             r.popClip();
         },
         0},
        {"the same inside the clip",
         [](auto& r) {
             r.pushClip(Rect(0, 0, 200, 200));
             r.drawTexture(texture("quadrants.png"), Rect(0, 0, 8, 8), false, Size(64, 64),
                           translate(100, 100), kWhite);
             // Starts in the clip and runs far past it; being partly visible is enough to count.
             r.drawLine(Vec2(0, 100), Vec2(600, 100), 10, AffineTransform(), kRed);
             r.drawText("Wheel", kFont, 64, Size(200, 80), translate(0, 100), kRed);
             r.popClip();
         },
         3},
        {"a turned image whose corner reaches into the clip",
         [](auto& r) {
             r.pushClip(Rect(0, 0, 200, 200));
             // The turn is about local (0, 0), which stays at (180, 180) inside the clip, though
             // most of the image lies outside it.
             r.drawTexture(texture("quadrants.png"), Rect(0, 0, 8, 8), false, Size(100, 100),
                           translate(180, 180) * rotate(45), kWhite);
             r.popClip();
         },
         1},
    };
    const auto renderer = engine::sdl2::SdlRenderer::createOffscreen(768, 1024, kDesign);
    ASSERT_TRUE(renderer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->beginFrame(kClear);
        c.draw(*renderer);
        // Read before the frame ends. The expected numbers are for one case each, so the count has
        // to start again with beginFrame.
        EXPECT_EQ(renderer->quadsThisFrame(), c.quads);
        renderer->endFrame();
    }
}
