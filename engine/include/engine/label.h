#pragma once
// TrueType text labels. Size comes from the text's metrics in the font at the given size.

#include <engine/node.h>

#include <string>

namespace engine {

class Label : public Node {
  public:
    // A missing font logs once and measures with a fixed fallback advance.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }
    // Text colour (white unless set); the node colour tints it as well.
    void setTextColor(Color4B colour) { textColor_ = colour; }
    Color4B getTextColor() const { return textColor_; }

  protected:
    Label(std::string fontFile, float fontSize);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

  private:
    void measure();
    std::string text_;
    std::string fontFile_;
    std::string fontPath_;
    float fontSize_;
    Color4B textColor_;
    bool measured_ = false;
    Size measuredSize_;  // of text_, kept so the same text is not measured again
};

// Measures text; implemented on FreeType.
struct TextMetrics {
    // Width and line height of `text` in design units at `fontSize`; false when the font cannot be read.
    static bool measure(const std::string& fontPath, float fontSize, const std::string& text, Size& out);
};

}  // namespace engine
