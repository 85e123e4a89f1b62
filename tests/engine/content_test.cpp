/*
 * Checks the engine's content side: file lookup, textures and sprite sheets, plists, text, lines,
 * particles, sound and the logs. Drawing is tested by visiting a node with a RecordingRenderer,
 * which turns drawing calls into plain records, and sound by a RecordingBackend that does the same
 * for playback. The file search paths, the caches, the sound player, the scene manager and the log
 * sinks are shared by the whole process, so the tests that change them set them up first and clear
 * or restore them afterwards.
 */
#include <engine/draw_node.h>
#include <engine/files.h>
#include <engine/label.h>
#include <engine/log.h>
#include <engine/particles.h>
#include <engine/plist.h>
#include <engine/renderer.h>
#include <engine/scene.h>
#include <engine/scene_manager.h>
#include <engine/sound.h>
#include <engine/sprite.h>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Both fonts must be installed at these paths: the metrics test asserts that measuring with them
// succeeds, and the label test copies the first into its scratch folder.
constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Every drawing call, reduced to what a test checks.
struct RecordingRenderer : Renderer {
    // The fields change meaning with the kind. For a line, size is the vector from start to end,
    // so it can be negative. The width is the source rectangle's width for a texture, the
    // thickness for a line and the font size for text; a rect leaves it at 0.
    struct Call {
        std::string kind, detail;
        Size size;
        Vec2 origin;  // where the quad's or line's local origin lands
        Color4B colour;
        float width = 0.0f;
    };
    std::vector<Call> calls;

    void beginFrame(Color4B) override {}
    // The texture is recorded by name, with " rotated" appended for a rotated frame, so a test can
    // look for either in one string.
    void drawTexture(Texture& texture, const Rect& source, bool rotated, Size size,
                     const AffineTransform& toWorld, Color4B tint) override {
        calls.push_back({"texture", texture.getName() + (rotated ? " rotated" : ""), size,
                         toWorld.apply(Vec2()), tint, source.size.width});
    }
    void drawSolidRect(Size size, const AffineTransform& toWorld, Color4B colour) override {
        calls.push_back({"rect", "", size, toWorld.apply(Vec2()), colour});
    }
    // The origin is the line's start point carried through the transform, not the node's own
    // origin as for the quads.
    void drawLine(Vec2 from, Vec2 to, float width, const AffineTransform& toWorld, Color4B colour) override {
        calls.push_back({"line", "", Size(to.x - from.x, to.y - from.y), toWorld.apply(from), colour, width});
    }
    void drawText(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                  const AffineTransform& toWorld, Color4B colour) override {
        calls.push_back({"text", text + "|" + fontPath, box, toWorld.apply(Vec2()), colour, fontSize});
    }
    // Clips leave no record, so a test that counts calls sees drawing only.
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
};

// Starts from the identity transform and full opacity, as if the node were the root; the recorded
// origins and alpha then come from the node itself and what lies below it.
void drawTree(Node& node, RecordingRenderer& renderer) {
    node.visit(renderer, AffineTransform(), 255);
}

// A scratch folder on the search path, the caches emptied and the debug log captured.
class ContentTest : public ::testing::Test {
  protected:
    // mkdtemp replaces the X's inside pattern, so dir is taken from it only afterwards. The old
    // search paths are saved before they are replaced, and the caches are emptied so that an image
    // or sheet loaded by an earlier test cannot answer for a file of the same name.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lexiboo-content-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        savedPaths = FileUtils::get()->getSearchPaths();
        FileUtils::get()->setSearchPaths({dir.string()});
        TextureCache::get()->removeAll();
        SpriteFrameCache::get()->removeAll();
        setDebugLogSink([this](const std::string& line) { log.push_back(line); });
    }
    // The sink goes first because it captures this fixture and must not be called once the fixture
    // is gone. The caches are emptied again so that no entry outlives the files it was read from.
    void TearDown() override {
        setDebugLogSink(nullptr);
        TextureCache::get()->removeAll();
        SpriteFrameCache::get()->removeAll();
        FileUtils::get()->setSearchPaths(savedPaths);
        fs::remove_all(dir);
    }

    // Makes the parent folders as needed, so a name such as "fx/WordComplete.plist" works. The
    // stream is a temporary that closes at the end of its statement, so the content is on disk
    // when the path is returned.
    std::string write(const std::string& name, const std::string& content) const {
        const fs::path file = dir / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }
    // Writes a flat image with each byte at 200, as JPEG for a .jpg name and as PNG otherwise.
    // Unlike write, it makes no folders, so the name must lie directly in dir or in a folder that
    // exists.
    std::string writeImage(const std::string& name, int width, int height) const {
        const std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 200);
        const std::string path = (dir / name).string();
        const bool jpeg = name.ends_with(".jpg");
        const int ok = jpeg ? stbi_write_jpg(path.c_str(), width, height, 4, pixels.data(), 90)
                            : stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
        EXPECT_NE(ok, 0);
        return path;
    }
    // Counts the lines that contain the name anywhere, so tests depend on the file being mentioned
    // and not on the wording of the message.
    int logLinesNaming(const std::string& file) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(file) != std::string::npos;
        }));
    }

    fs::path dir;
    std::vector<std::string> savedPaths;
    std::vector<std::string> log;
};

// The body goes in as it is, so a test must escape special characters itself, as in "spark &amp;
// glow".
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

TEST_F(ContentTest, AFileIsFoundUnderTheFirstSearchPathThatHasIt) {
    // The two copies of both.png hold different text, and the returned path tells which folder
    // won; only.png shows that the search goes on to the second folder.
    const fs::path first = dir / "first", second = dir / "second";
    write("first/both.png", "1");
    write("second/both.png", "2");
    write("second/only.png", "3");
    FileUtils* files = FileUtils::get();
    files->setSearchPaths({first.string(), second.string()});
    EXPECT_EQ(files->fullPathForFilename("both.png"), (first / "both.png").string());
    EXPECT_EQ(files->fullPathForFilename("only.png"), (second / "only.png").string());
    EXPECT_EQ(files->fullPathForFilename("none.png"), "");
    // An empty name must not resolve to the search folder itself.
    EXPECT_EQ(files->fullPathForFilename(""), "");
    // A folder of that name is not a file.
    fs::create_directories(first / "folder.png");
    EXPECT_EQ(files->fullPathForFilename("folder.png"), "");

    std::string content;
    EXPECT_TRUE(files->readFile(files->fullPathForFilename("only.png"), content));
    EXPECT_EQ(content, "3");
    // Reading fails with false for a folder and for an empty path, the value fullPathForFilename
    // gives for a file it cannot find, so the two calls can be chained without a check between
    // them.
    EXPECT_FALSE(files->readFile((first / "folder.png").string(), content));
    EXPECT_FALSE(files->readFile("", content));
}

TEST_F(ContentTest, ATextureTakesItsSizeFromTheImageFile) {
    struct Case {
        const char* name;
        int width, height;
    };
    // Width and height differ in each case, so swapped dimensions would show, and the last case
    // takes the JPEG route.
    for (const Case& c : {Case{"wide.png", 37, 5}, Case{"tall.png", 3, 90}, Case{"photo.jpg", 48, 20}}) {
        SCOPED_TRACE(c.name);
        const std::string path = writeImage(c.name, c.width, c.height);
        Texture* texture = TextureCache::get()->addImage(c.name);
        ASSERT_NE(texture, nullptr);
        EXPECT_FALSE(texture->isPlaceholder());
        EXPECT_EQ(texture->getPixelsWide(), c.width);
        EXPECT_EQ(texture->getPixelsHigh(), c.height);
        EXPECT_EQ(texture->getPath(), path);
        // A second request for the same name gives the same Texture object: the cache answers and
        // no new texture is made.
        EXPECT_EQ(TextureCache::get()->addImage(c.name), texture);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(ContentTest, AMissingOrUnreadableImageIsReportedOnceAndStandsInAsAPlaceholder) {
    // This file exists but does not decode, while absent.png is not there at all; both must end in
    // the same placeholder. The hex escape stops at P, which is not a hex digit.
    write("broken.png", "\x89PNG this is not an image");
    for (const char* name : {"absent.png", "broken.png"}) {
        SCOPED_TRACE(name);
        Texture* first = TextureCache::get()->addImage(name);
        Texture* second = TextureCache::get()->addImage(name);
        ASSERT_NE(first, nullptr);
        // The placeholder is cached under the name like a real texture, which is why neither the
        // second request nor the sprite below adds another log line.
        EXPECT_EQ(first, second);
        EXPECT_TRUE(first->isPlaceholder());
        EXPECT_EQ(first->getContentSize(), Size(64, 64));
        EXPECT_EQ(logLinesNaming(name), 1);

        RefPtr<Sprite> sprite = Sprite::create(name);
        EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
        EXPECT_EQ(logLinesNaming(name), 1);
    }
}

TEST_F(ContentTest, ASpriteIsCentredOnItsPositionAndDrawsTintedByColourAndOpacity) {
    writeImage("coin.png", 40, 20);
    RefPtr<Sprite> sprite = Sprite::create("coin.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setPosition(100, 200);
    sprite->setColor(Color3B{255, 0, 128});
    sprite->setOpacity(180);

    RecordingRenderer renderer;
    drawTree(*sprite, renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& call = renderer.calls[0];
    EXPECT_EQ(call.kind, "texture");
    EXPECT_EQ(call.size, Size(40, 20));
    // Half the size is taken off the position: 100 - 40 / 2 = 80 and 200 - 20 / 2 = 190.
    EXPECT_EQ(call.origin, Vec2(80, 190));
    // The red, green and blue come from setColor and the alpha from setOpacity.
    EXPECT_EQ(call.colour, (Color4B{255, 0, 128, 180}));
}

TEST_F(ContentTest, ASpriteSheetDescribesItsFramesAndMalformedValuesFallBack) {
    writeImage("sheet.png", 64, 32);
    // The first two frames name their fields with different keys, and both spellings must be read.
    // The third has a malformed value in each field, and the last entry is not a dictionary.
    write("sheet.plist", plist(R"(<dict>
        <key>frames</key><dict>
            <key>drop.png</key><dict>
                <key>frame</key><string>{{2,4},{10,12}}</string>
                <key>offset</key><string>{0,0}</string>
                <key>rotated</key><true/>
                <key>sourceSize</key><string>{14,16}</string>
            </dict>
            <key>splash.png</key><dict>
                <key>textureRect</key><string>{{20,0},{8,8}}</string>
                <key>textureRotated</key><false/>
                <key>spriteSourceSize</key><string>{8,8}</string>
            </dict>
            <key>broken.png</key><dict>
                <key>frame</key><string>{{1,2},{three,4}}</string>
                <key>rotated</key><string>maybe</string>
                <key>sourceSize</key><string>{5}</string>
            </dict>
            <key>not a dict</key><string>x</string>
        </dict>
        <key>metadata</key><dict>
            <key>format</key><integer>2</integer>
            <key>textureFileName</key><string>sheet.png</string>
        </dict>
    </dict>)"));
    SpriteFrameCache* cache = SpriteFrameCache::get();
    cache->addSpriteFramesWithFile("sheet.plist");

    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Size original;
    };
    // For broken.png the rectangle falls back to the whole 64 by 32 texture, the rotation to false
    // and the original size to that of the rectangle.
    const Case cases[] = {
        {"drop.png", Rect(2, 4, 10, 12), true, Size(14, 16)},
        {"splash.png", Rect(20, 0, 8, 8), false, Size(8, 8)},
        {"broken.png", Rect(0, 0, 64, 32), false, Size(64, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteFrame* frame = cache->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOriginalSize(), c.original);
        // The image named in the metadata is found beside the sheet in the scratch folder, and the
        // texture carries the full path as its name.
        EXPECT_EQ(frame->getTexture()->getName(), (dir / "sheet.png").string());
        EXPECT_FALSE(frame->getTexture()->isPlaceholder());
    }
    // An entry that is not a dictionary yields no frame, and neither it nor the malformed values
    // are logged.
    EXPECT_EQ(cache->getSpriteFrameByName("not a dict"), nullptr);
    EXPECT_TRUE(log.empty());

    // A trimmed frame reports its untrimmed size and draws its rectangle centred in it.
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(cache->getSpriteFrameByName("drop.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(14, 16));
    sprite->setPosition(7, 8);
    RecordingRenderer renderer;
    drawTree(*sprite, renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].size, Size(10, 12));
    // The sprite's 14 by 16 box centred on (7, 8) starts at (0, 0). The 10 by 12 rectangle is
    // centred in it, so it starts at ((14 - 10) / 2, (16 - 12) / 2) = (2, 2).
    EXPECT_EQ(renderer.calls[0].origin, Vec2(2, 2));
    EXPECT_NE(renderer.calls[0].detail.find("rotated"), std::string::npos);
}

TEST_F(ContentTest, AMissingOrCorruptSheetIsReportedOnce) {
    write("corrupt.plist", "<plist><dict><key>frames</key>");
    write("empty.plist", plist("<dict/>"));
    // The three ways to fail are no file, a file cut off in the middle, and a well-formed file
    // without frames. Each is asked for twice, and the second request must stay quiet.
    for (const char* name : {"absent.plist", "corrupt.plist", "empty.plist"}) {
        SCOPED_TRACE(name);
        SpriteFrameCache::get()->addSpriteFramesWithFile(name);
        SpriteFrameCache::get()->addSpriteFramesWithFile(name);
        EXPECT_EQ(logLinesNaming(name), 1);
    }
}

// Each accessor takes the value to return when the entry does not hold that type, so one malformed
// entry does not spoil the rest of the document.
TEST(PlistTest, ReadsEveryValueTypeAndFallsBackOnMalformedOnes) {
    PlistValue root;
    ASSERT_TRUE(parsePlist(plist(R"(<dict>
        <key>real</key><real>-2.5</real>
        <key>integer</key><integer>42</integer>
        <key>numeric string</key><string> 7.25 </string>
        <key>word</key><string>spark &amp; glow</string>
        <key>yes</key><true/>
        <key>no</key><false/>
        <key>bad real</key><real>abc</real>
        <key>nan</key><real>nan</real>
        <key>list</key><array><integer>1</integer><string>two</string><dict/></array>
        <key>nested</key><dict><key>inner</key><real>3</real></dict>
        <key>dangling</key>
    </dict>)"),
                           root));
    const PlistDict* dict = root.dict();
    ASSERT_NE(dict, nullptr);
    // A key with no value after it is dropped and does not make the whole parse fail.
    EXPECT_EQ(dict->count("dangling"), 0u);
    struct Case {
        const char* key;
        double number;
        const char* text;
        bool boolean;
    };
    // A -1 or "-" here means that the fallback came back. A non-zero number also reads as true, a
    // numeric string gives its number but keeps its blanks as text, and nan is refused as a
    // number.
    const Case cases[] = {
        {"real", -2.5, "-", true},
        {"integer", 42, "-", true},
        {"numeric string", 7.25, " 7.25 ", false},
        {"word", -1, "spark & glow", false},
        {"yes", -1, "-", true},
        {"no", -1, "-", false},
        {"bad real", -1, "-", false},
        {"nan", -1, "-", false},
        {"list", -1, "-", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const PlistValue& value = dict->at(c.key);
        EXPECT_EQ(value.number(-1), c.number);
        EXPECT_EQ(value.text("-"), c.text);
        EXPECT_EQ(value.boolean(false), c.boolean);
    }
    const PlistArray* list = dict->at("list").array();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[1].text(""), "two");
    EXPECT_NE((*list)[2].dict(), nullptr);
    EXPECT_EQ(dict->at("nested").dict()->at("inner").number(0), 3);

    // A document needs the plist element around its dictionary and has to be closed. These inputs
    // reuse root, so they come after the last use of dict and list, which were taken from it.
    for (const char* bad : {"", "not xml", "<dict></dict>", "<plist><dict>"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parsePlist(bad, root));
    }
}

TEST(TextMetricsTest, WidthGrowsWithTheTextAndDependsOnFontAndSize) {
    Size a, ab, abWide, ab60, mono;
    ASSERT_TRUE(TextMetrics::measure(kSans, 30, "Level:1", a));
    ASSERT_TRUE(TextMetrics::measure(kSans, 30, "Level:100", ab));
    // This text has as many characters as "Level:100", so the greater width can only come from the
    // glyphs themselves and not from a character count.
    ASSERT_TRUE(TextMetrics::measure(kSans, 30, "Level:1WW", abWide));
    ASSERT_TRUE(TextMetrics::measure(kSans, 60, "Level:100", ab60));
    ASSERT_TRUE(TextMetrics::measure(kMono, 30, "Level:100", mono));
    EXPECT_GT(ab.width, a.width);
    EXPECT_GT(abWide.width, ab.width);
    // 60 is twice 30, so the width doubles, and so does the height below; the tolerance leaves
    // room for rounding.
    EXPECT_NEAR(ab60.width, 2 * ab.width, 0.01);
    EXPECT_NE(mono.width, ab.width);
    // One line: the font's line height at the size, a little more than the size itself.
    EXPECT_EQ(a.height, ab.height);
    EXPECT_GT(a.height, 30.0f);
    EXPECT_LT(a.height, 45.0f);
    EXPECT_NEAR(ab60.height, 2 * ab.height, 0.01);

    // Empty text has zero width but still counts as measured. With a line break the width is that
    // of the longer line and the height is that of two lines.
    Size empty, twoLines;
    ASSERT_TRUE(TextMetrics::measure(kSans, 30, "", empty));
    EXPECT_EQ(empty.width, 0.0f);
    ASSERT_TRUE(TextMetrics::measure(kSans, 30, "Level:100\nLevel:1", twoLines));
    EXPECT_EQ(twoLines.width, ab.width);
    EXPECT_NEAR(twoLines.height, 2 * a.height, 0.01);

    Size unused;
    // A font that cannot be opened makes measure return false, which lets the caller choose its
    // own metrics.
    EXPECT_FALSE(TextMetrics::measure("/nonexistent/font.ttf", 30, "x", unused));
    EXPECT_FALSE(TextMetrics::measure("", 30, "x", unused));
}

TEST_F(ContentTest, ALabelIsSizedByItsTextAndDrawsInItsColour) {
    // The copy has a name of its own in the scratch folder, so the label can find it only through
    // the search path.
    fs::copy_file(kSans, dir / "MyFont.ttf");
    RefPtr<Label> label = Label::createWithTTF("0:0", "MyFont.ttf", 24);
    Size expected;
    // The expected size is measured from the installed font, which has the same content as the
    // copy, so the two sizes must agree exactly.
    ASSERT_TRUE(TextMetrics::measure(kSans, 24, "0:0", expected));
    EXPECT_EQ(label->getContentSize(), expected);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const float shortWidth = label->getContentSize().width;
    // Changing the string must measure the label again; a size kept from "0:0" would fail the next
    // check.
    label->setString("12 : 34.56");
    EXPECT_GT(label->getContentSize().width, shortWidth);
    EXPECT_EQ(label->getTextColor(), (Color4B{255, 255, 255, 255}));
    EXPECT_TRUE(log.empty());

    label->setTextColor(Color4B{0, 0, 255, 255});
    label->setOpacity(120);
    RecordingRenderer renderer;
    drawTree(*label, renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].kind, "text");
    // The renderer receives the resolved path of the font and not the name the label was created
    // with.
    EXPECT_EQ(renderer.calls[0].detail, "12 : 34.56|" + (dir / "MyFont.ttf").string());
    EXPECT_EQ(renderer.calls[0].size, label->getContentSize());
    // Opacity replaces the alpha here because the text colour itself is opaque: 255 scaled by 120
    // / 255 is 120.
    EXPECT_EQ(renderer.calls[0].colour, (Color4B{0, 0, 255, 120}));
}

TEST_F(ContentTest, AMissingFontIsReportedOnceAndMeasuredWithFallbackMetrics) {
    write("Broken Font.ttf", "not a font");
    for (const char* font : {"Absent Font.ttf", "Broken Font.ttf"}) {
        SCOPED_TRACE(font);
        RefPtr<Label> first = Label::createWithTTF("abcd", font, 30);
        // The string has five bytes but three characters in UTF-8, so the fallback must count
        // characters. At size 30 each is 0.6 * 30 = 18 wide, which gives 54 here and 72 for
        // "abcd".
        RefPtr<Label> second = Label::createWithTTF("\xc3\xa9t\xc3\xa9", font, 30);
        EXPECT_FLOAT_EQ(first->getContentSize().width, 4 * 0.6f * 30);
        EXPECT_FLOAT_EQ(first->getContentSize().height, 30);
        EXPECT_FLOAT_EQ(second->getContentSize().width, 3 * 0.6f * 30);
        // The second label uses the same font and must not report it again.
        EXPECT_EQ(logLinesNaming(font), 1);
    }
}

TEST(DrawNodeTest, DrawsItsLinesAtItsWidthInItsParentsSpaceUntilCleared) {
    RefPtr<DrawNode> lines = DrawNode::create();
    EXPECT_EQ(lines->getLineWidth(), 2.0f);
    lines->drawLine(Vec2(10, 20), Vec2(30, 60), Color4F{1, 1, 1, 1});
    lines->drawLine(Vec2(0, 0), Vec2(5, 0), Color4F{1, 0, 0, 0.5f});
    // The width and opacity are set after both lines were added and still apply to them, so they
    // belong to the node and are read when it draws.
    lines->setLineWidth(20);
    lines->setOpacity(120);

    RecordingRenderer renderer;
    drawTree(*lines, renderer);
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_EQ(renderer.calls[0].kind, "line");
    EXPECT_EQ(renderer.calls[0].origin, Vec2(10, 20));
    EXPECT_EQ(renderer.calls[0].size, Size(20, 40));
    EXPECT_EQ(renderer.calls[0].width, 20.0f);
    EXPECT_EQ(renderer.calls[0].colour, (Color4B{255, 255, 255, 120}));
    // The line's own alpha is multiplied by the node's opacity: 0.5 * 120 = 60.
    EXPECT_EQ(renderer.calls[1].colour, (Color4B{255, 0, 0, 60}));

    lines->clear();
    EXPECT_TRUE(lines->getLines().empty());
    renderer.calls.clear();
    drawTree(*lines, renderer);
    EXPECT_TRUE(renderer.calls.empty());
}

// The fixed step the particle tests use, at 60 steps a second.
constexpr float kFrame = 1.0f / 60.0f;

// Rounds to the nearest whole step, so 0.25 s gives 15 steps and 0.5 s gives 30. Without the added
// half, a product just under a whole number would lose a step.
void run(ParticleSystem& system, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) system.simulate(kFrame);
}

// At most 30 particles that live half a second each and fly in all directions. The duration is how
// long the emitter runs, and a negative one means without end.
ParticleConfig burst(float duration) {
    ParticleConfig config;
    config.maxParticles = 30;
    config.lifespan = 0.5f;
    config.duration = duration;
    config.angleVariance = 180;
    config.speedVariance = 50;
    return config;
}

// The values differ from key to key, or carry a sign, so that two fields read from each other's
// keys would show in the checks.
TEST_F(ContentTest, AParticleFileSetsTheEmitter) {
    writeImage("spark.png", 16, 16);
    write("fx/WordComplete.plist", plist(R"(<dict>
        <key>maxParticles</key><real>40</real>
        <key>duration</key><real>0.75</real>
        <key>particleLifespan</key><real>0.5</real><key>particleLifespanVariance</key><real>0.1</real>
        <key>angle</key><real>45</real><key>angleVariance</key><real>10</real>
        <key>speed</key><real>120</real><key>speedVariance</key><real>5</real>
        <key>gravityx</key><real>3</real><key>gravityy</key><real>-300</real>
        <key>sourcePositionVariancex</key><real>7</real><key>sourcePositionVariancey</key><real>8</real>
        <key>startParticleSize</key><real>20</real><key>startParticleSizeVariance</key><real>2</real>
        <key>finishParticleSize</key><real>-1</real><key>finishParticleSizeVariance</key><real>1</real>
        <key>rotationStart</key><real>10</real><key>rotationStartVariance</key><real>1</real>
        <key>rotationEnd</key><real>90</real><key>rotationEndVariance</key><real>2</real>
        <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>
        <key>startColorBlue</key><real>0.25</real><key>startColorAlpha</key><real>1</real>
        <key>startColorVarianceRed</key><real>0.1</real>
        <key>finishColorRed</key><real>0</real><key>finishColorAlpha</key><real>0</real>
        <key>emissionRate</key><real>80</real>
        <key>textureFileName</key><string>spark.png</string>
        <key>blendFuncDestination</key><integer>1</integer>
    </dict>)"));
    RefPtr<ParticleSystem> system = ParticleSystem::create("fx/WordComplete.plist");
    const ParticleConfig& c = system->getConfig();
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_EQ(c.duration, 0.75f);
    EXPECT_EQ(c.lifespan, 0.5f);
    EXPECT_EQ(c.lifespanVariance, 0.1f);
    EXPECT_EQ(c.angle, 45);
    EXPECT_EQ(c.angleVariance, 10);
    EXPECT_EQ(c.speed, 120);
    EXPECT_EQ(c.speedVariance, 5);
    EXPECT_EQ(c.gravity, Vec2(3, -300));
    EXPECT_EQ(c.sourcePositionVariance, Vec2(7, 8));
    EXPECT_EQ(c.startSize, 20);
    EXPECT_EQ(c.startSizeVariance, 2);
    // A negative size is kept as the file gives it and not raised to 0 on reading.
    EXPECT_EQ(c.finishSize, -1);
    EXPECT_EQ(c.finishSizeVariance, 1);
    EXPECT_EQ(c.rotationStart, 10);
    EXPECT_EQ(c.rotationStartVariance, 1);
    EXPECT_EQ(c.rotationEnd, 90);
    EXPECT_EQ(c.rotationEndVariance, 2);
    EXPECT_EQ(c.startColour, (Color4F{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(c.startColourVariance, (Color4F{0.1f, 0, 0, 0}));
    // The file gives only red and alpha for this colour, so green and blue keep their default of
    // 1.
    EXPECT_EQ(c.finishColour, (Color4F{0, 1, 1, 0}));
    EXPECT_EQ(c.emissionRate, 80);
    EXPECT_TRUE(c.additive);
    EXPECT_TRUE(log.empty());

    // Half a second is within the 0.75 s duration, so the emitter is still running when it is
    // drawn.
    run(*system, 0.5f);
    RecordingRenderer renderer;
    drawTree(*system, renderer);
    // Each live particle makes one drawing call, so the two counts must be equal.
    ASSERT_EQ(static_cast<int>(renderer.calls.size()), system->getParticleCount());
    ASSERT_FALSE(renderer.calls.empty());
    EXPECT_EQ(renderer.calls[0].kind, "texture");
    EXPECT_EQ(renderer.calls[0].detail, "spark.png");
}

TEST_F(ContentTest, MalformedOrMissingParticleFilesGiveTheDefaultEmitter) {
    // The file is a valid plist and only single values are bad, so each of those falls back on its
    // own while the good particleLifespan is kept and nothing is logged. A true or a dictionary
    // does not count as a number.
    write("bad values.plist", plist(R"(<dict>
        <key>maxParticles</key><string>lots</string>
        <key>duration</key><real>abc</real>
        <key>angle</key><dict/>
        <key>speed</key><true/>
        <key>startColorRed</key><string>red</string>
        <key>particleLifespan</key><real>2</real>
    </dict>)"));
    // 1e30 does not fit in an int, so the limit has to apply before the conversion, whose result
    // would otherwise be undefined.
    write("huge.plist", plist("<dict><key>maxParticles</key><real>1e30</real></dict>"));
    // Without the plist element around it the document is refused as a whole, so it is treated
    // like a missing file: one log line and the default emitter.
    write("not a plist.plist", "<dict><key>maxParticles</key>");
    const ParticleConfig defaults;

    RefPtr<ParticleSystem> bad = ParticleSystem::create("bad values.plist");
    EXPECT_EQ(bad->getConfig().maxParticles, defaults.maxParticles);
    EXPECT_EQ(bad->getConfig().duration, defaults.duration);
    EXPECT_EQ(bad->getConfig().angle, defaults.angle);
    EXPECT_EQ(bad->getConfig().speed, defaults.speed);
    EXPECT_EQ(bad->getConfig().startColour, defaults.startColour);
    EXPECT_EQ(bad->getConfig().lifespan, 2.0f);
    EXPECT_TRUE(log.empty());

    // A count no editor writes is capped rather than allocated.
    EXPECT_EQ(ParticleSystem::create("huge.plist")->getConfig().maxParticles, 10000);

    for (const char* name : {"absent.plist", "not a plist.plist"}) {
        SCOPED_TRACE(name);
        RefPtr<ParticleSystem> system = ParticleSystem::create(name);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getConfig().maxParticles, defaults.maxParticles);
        EXPECT_EQ(system->getConfig().lifespan, defaults.lifespan);
        EXPECT_EQ(logLinesNaming(name), 1);
        // The default emitter must really give off particles, not just exist.
        run(*system, 0.5f);
        EXPECT_GT(system->getParticleCount(), 0);
    }
}

TEST(ParticleSystemTest, StopEndsEmissionAndResetStartsItAgain) {
    // A duration of -1 keeps the emitter running, so only stopSystem can end it in this test.
    RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(burst(-1));
    run(*system, 1.0f);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 20);
    EXPECT_LE(system->getParticleCount(), 30);

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    const int before = system->getParticleCount();
    // A quarter second is half a lifespan: the older particles die while the younger ones live on,
    // so stopping does not clear what is already in the air.
    run(*system, 0.25f);
    EXPECT_LT(system->getParticleCount(), before);
    EXPECT_GT(system->getParticleCount(), 0);
    // The extra frame makes 15 + 16 = 31 steps since the stop, just over the 0.5 s lifespan, so
    // that rounding cannot leave the youngest particle alive.
    run(*system, 0.25f + kFrame);
    EXPECT_EQ(system->getParticleCount(), 0);
    // Another full second shows that an emitter that was stopped stays empty.
    run(*system, 1.0f);
    EXPECT_EQ(system->getParticleCount(), 0);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(*system, 0.25f);
    EXPECT_GT(system->getParticleCount(), 5);

    // Reset clears what is alive and starts over.
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST(ParticleSystemTest, AFiniteDurationStopsByItselfAndForeverNeverDoes) {
    struct Case {
        float duration;
        bool activeAfterTwoSeconds;
    };
    // With a duration of 1 s the last particles are born at about 1 s and gone by 1.5 s, so after
    // 2 s both finite emitters are inactive and empty as well.
    for (const Case c : {Case{0.25f, false}, Case{1.0f, false}, Case{-1.0f, true}}) {
        SCOPED_TRACE(c.duration);
        RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(burst(c.duration));
        run(*system, 2.0f);
        EXPECT_EQ(system->isActive(), c.activeAfterTwoSeconds);
        EXPECT_EQ(system->getParticleCount() > 0, c.activeAfterTwoSeconds);
    }
}

TEST(ParticleSystemTest, TheSameStepsGiveTheSameParticles) {
    // Each call builds a new system with the same settings. The variances make the result depend
    // on the random numbers, so equal output means that each system starts from the same sequence,
    // whatever ran before it.
    auto drawn = [] {
        ParticleConfig config = burst(-1);
        config.gravity = Vec2(0, -200);
        config.sourcePositionVariance = Vec2(10, 5);
        config.startSizeVariance = 4;
        config.startColourVariance = Color4F{0.3f, 0.3f, 0.3f, 0};
        RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(config);
        run(*system, 0.75f);
        RecordingRenderer renderer;
        drawTree(*system, renderer);
        return renderer.calls;
    };
    const auto first = drawn(), second = drawn();
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    // Guards the comparison above from passing for nothing: if all particles sat in one place, the
    // origins would match without any randomness at work.
    bool spread = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].origin, second[i].origin);
        EXPECT_EQ(first[i].size, second[i].size);
        EXPECT_EQ(first[i].colour, second[i].colour);
        spread = spread || !(first[i].origin == first[0].origin);
    }
    EXPECT_TRUE(spread) << "particles should not all be at one place";
}

TEST(ParticleSystemTest, ParticlesAgeThroughTheirColoursAndSizes) {
    // One particle is followed to the middle of its life, where size and colour must be halfway
    // between start and finish.
    ParticleConfig config;
    config.maxParticles = 1;
    // One step asks for 1000 / 60, about 16 particles, and maxParticles holds that to one.
    config.emissionRate = 1000;  // born on the first step
    config.lifespan = 1.0f;
    config.speed = 60;
    config.angle = 0;
    config.startSize = 10;
    config.finishSize = 30;
    config.startColour = Color4F{1, 0, 0, 1};
    config.finishColour = Color4F{0, 0, 1, 0};
    RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(config);
    run(*system, 0.5f);
    RecordingRenderer renderer;
    drawTree(*system, renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& p = renderer.calls[0];
    EXPECT_EQ(p.kind, "rect");  // no image named: a plain square
    // Halfway from 10 to 30 is 20. A single step changes the size by 20 / 60 = 0.33, so the
    // tolerance of 0.5 allows for being one step off.
    EXPECT_NEAR(p.size.width, 20, 0.5);
    EXPECT_NEAR(p.colour.r, 128, 3);
    EXPECT_NEAR(p.colour.b, 128, 3);
    EXPECT_NEAR(p.colour.a, 128, 3);
    // Moving along +x at 60 units a second for about half a second; the quad is centred on the particle.
    EXPECT_NEAR(p.origin.x + p.size.width / 2, 30, 1.5);
    EXPECT_NEAR(p.origin.y + p.size.height / 2, 0, 0.01);
}

TEST(ParticleSystemTest, AnEmitterOnStageStepsEachFrame) {
    SceneManager* manager = SceneManager::get();
    // The manager is shared by the whole process, so it is reset before the test and again at the
    // end, which leaves no scene behind for the next one.
    manager->reset();
    RefPtr<Scene> scene = Scene::create();
    // This reference keeps the system alive after it is taken off its parent, so that its count
    // can still be read.
    RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(burst(-1));
    scene->addChild(system);
    manager->runWithScene(scene);
    for (int i = 0; i < 30; ++i) manager->mainLoop(kFrame);
    EXPECT_GT(system->getParticleCount(), 0);

    // Off stage it stands still.
    system->removeFromParent();
    // The count is taken after the removal; the 30 frames that follow would change it if the
    // system were still being stepped.
    const int count = system->getParticleCount();
    for (int i = 0; i < 30; ++i) manager->mainLoop(kFrame);
    EXPECT_EQ(system->getParticleCount(), count);
    manager->reset();
}

// Writes each call down as one string in order of arrival. For effects only the path is kept, and
// the loop flag and the three numbers are dropped; those are checked through the observer instead.
struct RecordingBackend : SoundBackend {
    std::vector<std::string> calls;
    void playMusic(const std::string& path, bool loop) override {
        calls.push_back("playMusic " + path + (loop ? " loop" : ""));
    }
    void stopMusic(bool release) override { calls.push_back(release ? "stopMusic release" : "stopMusic"); }
    void pauseMusic() override { calls.push_back("pauseMusic"); }
    void resumeMusic() override { calls.push_back("resumeMusic"); }
    void setMusicVolume(float volume) override {
        calls.push_back("setMusicVolume " + std::to_string(volume));
    }
    void preloadMusic(const std::string& path) override { calls.push_back("preloadMusic " + path); }
    unsigned playEffect(const std::string& path, bool, float, float, float) override {
        calls.push_back("playEffect " + path);
        // A fixed non-zero handle, as this backend plays nothing that would need telling apart.
        return 77;
    }
    void stopAllEffects() override { calls.push_back("stopAllEffects"); }
    void pauseAllEffects() override { calls.push_back("pauseAllEffects"); }
    void resumeAllEffects() override { calls.push_back("resumeAllEffects"); }
    void setEffectsVolume(float volume) override {
        calls.push_back("setEffectsVolume " + std::to_string(volume));
    }
    void preloadEffect(const std::string& path) override { calls.push_back("preloadEffect " + path); }
};

// Adds to the scratch folder a sound player in its reset state, with a recording backend and an
// observer that sees the calls as the game makes them.
class SoundPlayerTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        player->reset();
        player->setBackend(&backend);
        player->setObserver([this](const SoundCall& call) { observed.push_back(call); });
    }
    // Observer and backend are members of this fixture, so the player must let go of both before
    // they are destroyed. Resetting after that keeps the reset itself out of the records.
    void TearDown() override {
        player->setObserver(nullptr);
        player->setBackend(nullptr);
        player->reset();
        ContentTest::TearDown();
    }
    SoundPlayer* player = SoundPlayer::get();
    RecordingBackend backend;
    std::vector<SoundCall> observed;
};

TEST_F(SoundPlayerTest, EveryCallIsObservedWithItsArgumentsAsText) {
    // An empty file is enough: the player only has to find it, and the recording backend never
    // opens it.
    write("tap.mp3", "");
    player->playEffect("tap.mp3", false, 1.0f, 0.0f, 1.0f);
    player->playBackgroundMusic("FunnyGameLoop.mp3", true);
    player->setBackgroundMusicVolume(0.5f);
    player->setEffectsVolume(0.0f);
    player->preloadEffect("connext2.wav");
    player->stopBackgroundMusic(true);
    // Arguments are kept as text, numbers in their shortest form: 1.0f becomes "1" and 0.5f stays
    // "0.5". The names are those the caller passed, not resolved paths.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"playEffect", {"tap.mp3", "false", "1", "0", "1"}},
        {"playBackgroundMusic", {"FunnyGameLoop.mp3", "true"}},
        {"setBackgroundMusicVolume", {"0.5"}},
        {"setEffectsVolume", {"0"}},
        {"preloadEffect", {"connext2.wav"}},
        {"stopBackgroundMusic", {"true"}},
    };
    ASSERT_EQ(observed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(observed[i].operation, expected[i].first);
        EXPECT_EQ(observed[i].args, expected[i].second);
    }
    // The backend plays the file found on the search path; an unknown name is passed on for it to report.
    EXPECT_EQ(backend.calls[0], "playEffect " + (dir / "tap.mp3").string());
    EXPECT_EQ(backend.calls[1], "playMusic FunnyGameLoop.mp3 loop");
    EXPECT_EQ(player->getBackgroundMusicVolume(), 0.5f);
    EXPECT_EQ(player->getEffectsVolume(), 0.0f);
}

// Resume is asked for four times: before any music, while it plays, after the pause and once more.
// Only the third has something to do and reaches the backend, but the observer sees all four.
TEST_F(SoundPlayerTest, ResumeDoesNothingUnlessTheMusicIsPaused) {
    player->resumeBackgroundMusic();
    player->playBackgroundMusic("FunnyGameLoop.mp3", true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->resumeBackgroundMusic();
    player->pauseBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    player->resumeBackgroundMusic();
    player->resumeBackgroundMusic();
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->getCurrentMusic(), "FunnyGameLoop.mp3");

    EXPECT_EQ(std::count(backend.calls.begin(), backend.calls.end(), "resumeMusic"), 1);
    EXPECT_EQ(std::count(backend.calls.begin(), backend.calls.end(), "pauseMusic"), 1);
    EXPECT_EQ(std::count_if(observed.begin(), observed.end(),
                            [](const SoundCall& c) { return c.operation == "resumeBackgroundMusic"; }),
              4);
}

TEST_F(SoundPlayerTest, VolumesStayBetweenZeroAndOne) {
    struct Case {
        float asked, kept;
    };
    // NAN needs its own case because every ordered comparison with it is false, so a plain clamp
    // would hand it through unchanged.
    for (const Case c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{NAN, 0.0f}}) {
        SCOPED_TRACE(c.asked);
        player->setBackgroundMusicVolume(c.asked);
        player->setEffectsVolume(c.asked);
        EXPECT_EQ(player->getBackgroundMusicVolume(), c.kept);
        EXPECT_EQ(player->getEffectsVolume(), c.kept);
    }
}

// The handles come from the player itself here. They must not be 0, must differ from call to call,
// and are given out even when the path is null.
TEST(SilentSoundPlayerTest, WithoutABackendEffectsStillGetDistinctHandles) {
    SoundPlayer* player = SoundPlayer::get();
    player->reset();
    const unsigned first = player->playEffect("tap.mp3", false, 1, 0, 1);
    const unsigned second = player->playEffect(nullptr, false, 1, 0, 1);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    player->reset();
}

TEST(LogTest, BothLogsReachTheirSinksAndDiscardedLinesNone) {
    std::vector<std::string> debug, system;
    // Both sinks capture local vectors by reference, so they have to be removed before the test
    // returns.
    setDebugLogSink([&](const std::string& line) { debug.push_back(line); });
    setSystemLogSink([&](int priority, const std::string& tag, const std::string& text) {
        system.push_back(std::to_string(priority) + " " + tag + " " + text);
    });
    debugLog("Get Scale Height %f", 0.9);
    // Lines are dropped from here until a sink is set again, so "dropped 1" must not turn up and
    // only two debug lines are expected.
    discardDebugLog();
    debugLog("dropped %d", 1);
    setDebugLogSink([&](const std::string& line) { debug.push_back(line); });
    // The prefix has 11 characters, so the line must arrive with 5011; a fixed buffer shorter than
    // that would cut it.
    debugLog("getAnswer :%s", std::string(5000, 'A').c_str());
    systemLog(3, "Lexiboo", "started");
    // A null tag and a null text arrive as empty strings, which leaves the priority and the two
    // separating spaces: "6  ".
    systemLog(6, nullptr, nullptr);
    setDebugLogSink(nullptr);
    setSystemLogSink(nullptr);
    ASSERT_EQ(debug.size(), 2u);
    EXPECT_EQ(debug[0], "Get Scale Height 0.900000");
    EXPECT_EQ(debug[1].size(), 5011u);
    EXPECT_EQ(system, (std::vector<std::string>{"3 Lexiboo started", "6  "}));
}

}  // namespace
