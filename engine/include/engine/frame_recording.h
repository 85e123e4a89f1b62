#pragma once
// A renderer that keeps what one frame draws instead of drawing it, so that a window can tell a frame that
// draws the same as the one it shows, and leave it undrawn.

#include <engine/ref.h>
#include <engine/renderer.h>
#include <engine/sprite.h>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FrameRecording : public Renderer {
  public:
    // A frame is everything drawn from one beginFrame to the next: what is drawn over it after its
    // endFrame (a host's overlays) belongs to it too.
    void beginFrame(Color4B clear) override;
    void drawTexture(Texture& texture, const Rect& source, bool rotated, Size size,
                     const AffineTransform& toWorld, Color4B tint) override;
    void drawSolidRect(Size size, const AffineTransform& toWorld, Color4B colour) override;
    void drawLine(Vec2 from, Vec2 to, float width, const AffineTransform& toWorld, Color4B colour) override;
    void drawText(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                  const AffineTransform& toWorld, Color4B colour) override;
    void pushClip(const Rect& windowRect) override;
    void popClip() override;
    void endFrame() override;

    // False when the frame recorded draws exactly what the one last replayed drew.
    bool changed() const;
    // Draws the recorded frame into `target`, which shows it from then on.
    void replay(Renderer& target);
    // What was replayed is no longer shown (a resize, an expose): the next frame counts as changed.
    void forgetShown() { shownValid_ = false; }

  private:
    enum class Kind { Begin, Texture, SolidRect, Line, Text, PushClip, PopClip, End };
    // One call with its arguments; the fields a kind does not use keep their defaults.
    struct Call {
        Kind kind = Kind::Begin;
        RefPtr<Texture> texture;  // held, so that no other texture can take its address while recorded
        Rect rect;                // texture source, or clip
        bool rotated = false;
        Size size;
        AffineTransform toWorld;
        Color4B colour;
        Vec2 from, to;
        float width = 0.0f;
        std::string text, fontPath;
        bool operator==(const Call& other) const;
    };
    // The next call slot of the frame being recorded; slots are reused so that a frame allocates nothing.
    Call& next(Kind kind);

    std::vector<Call> recorded_, shown_;
    std::size_t recordedCount_ = 0, shownCount_ = 0;
    bool shownValid_ = false;
};

}  // namespace engine
