#include <engine/files.h>
#include <engine/label.h>
#include <engine/log.h>
#include <engine/renderer.h>

#include "tint.h"

#include <mutex>
#include <new>
#include <set>

namespace engine {
namespace {

// Stand-in metrics for a font that cannot be read: a fixed advance a character, one font size a line.
constexpr float kFallbackAdvance = 0.6f;

std::size_t countCodePoints(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

// One line per font file, however many labels use it.
void reportMissingFont(const std::string& fontFile) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(fontFile).second)
        assetProblem(fontFile, "cannot read the font, using fallback metrics");
}

}  // namespace

Label::Label(std::string fontFile, float fontSize)
    : fontFile_(std::move(fontFile)),
      fontPath_(FileUtils::get()->fullPathForFilename(fontFile_)),
      fontSize_(fontSize) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    RefPtr<Label> label(new (std::nothrow) Label(fontFile, fontSize));
    if (label)
        label->setString(text);
    return label;
}

void Label::setString(const std::string& text) {
    // A clock sets its text every frame; the font never changes, so the same text measures the same.
    if (measured_ && text == text_) {
        setContentSize(measuredSize_);
        return;
    }
    text_ = text;
    measure();
}

void Label::measure() {
    Size size;
    if (!TextMetrics::measure(fontPath_, fontSize_, text_, size)) {
        reportMissingFont(fontFile_);
        size = Size(kFallbackAdvance * fontSize_ * static_cast<float>(countCodePoints(text_)), fontSize_);
    }
    measured_ = true;
    measuredSize_ = size;
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    if (text_.empty())
        return;
    renderer.drawText(text_, fontPath_, fontSize_, getContentSize(), nodeToWorld,
                      tinted(textColor_, getColor(), opacity));
}

}  // namespace engine
