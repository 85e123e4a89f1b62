/*
 * Records a frame's drawing calls instead of performing them, so that a frame equal to the last
 * one shown can be skipped. A frame is recorded from beginFrame to endFrame, compared through
 * changed and, if wanted, sent to a real renderer by replay. Two buffers hold the new and the
 * shown frame and swap roles on replay; their counts, not their sizes, tell how many entries are
 * valid.
 */
#include <engine/frame_recording.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

}  // namespace

// Textures are compared by identity and numbers exactly, so the slightest movement counts as a
// change.
bool FrameRecording::Call::operator==(const Call& other) const {
    return kind == other.kind && texture.get() == other.texture.get() && rect == other.rect &&
           rotated == other.rotated && size == other.size && sameTransform(toWorld, other.toWorld) &&
           colour == other.colour && from == other.from && to == other.to && width == other.width &&
           text == other.text && fontPath == other.fontPath;
}

// Slots from earlier frames are reused, so every field is reset first. A stale value in a field
// that this kind of call does not set would make two equal calls compare as different.
FrameRecording::Call& FrameRecording::next(Kind kind) {
    if (recordedCount_ == recorded_.size())
        recorded_.emplace_back();
    Call& call = recorded_[recordedCount_++];
    call.kind = kind;
    call.texture = nullptr;
    call.rect = Rect();
    call.rotated = false;
    call.size = Size();
    call.toWorld = AffineTransform();
    call.colour = Color4B();
    call.from = call.to = Vec2();
    call.width = 0.0f;
    call.text.clear();
    call.fontPath.clear();
    return call;
}

void FrameRecording::beginFrame(Color4B clear) {
    // Discards a recording that was not replayed, while its slots stay for reuse.
    recordedCount_ = 0;
    next(Kind::Begin).colour = clear;
}

void FrameRecording::drawTexture(Texture& texture, const Rect& source, bool rotated, Size size,
                                 const AffineTransform& toWorld, Color4B tint) {
    Call& call = next(Kind::Texture);
    call.texture = &texture;
    call.rect = source;
    call.rotated = rotated;
    call.size = size;
    call.toWorld = toWorld;
    call.colour = tint;
}

void FrameRecording::drawSolidRect(Size size, const AffineTransform& toWorld, Color4B colour) {
    Call& call = next(Kind::SolidRect);
    call.size = size;
    call.toWorld = toWorld;
    call.colour = colour;
}

void FrameRecording::drawLine(Vec2 from, Vec2 to, float width, const AffineTransform& toWorld,
                              Color4B colour) {
    Call& call = next(Kind::Line);
    call.from = from;
    call.to = to;
    call.width = width;
    call.toWorld = toWorld;
    call.colour = colour;
}

void FrameRecording::drawText(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                              const AffineTransform& toWorld, Color4B colour) {
    Call& call = next(Kind::Text);
    call.text = text;
    call.fontPath = fontPath;
    // The font size travels in the width field, and replay reads it back from there.
    call.width = fontSize;
    call.size = box;
    call.toWorld = toWorld;
    call.colour = colour;
}

void FrameRecording::pushClip(const Rect& windowRect) {
    next(Kind::PushClip).rect = windowRect;
}

void FrameRecording::popClip() {
    next(Kind::PopClip);
}

void FrameRecording::endFrame() {
    next(Kind::End);
}

// True until a frame has been replayed. The counts are compared first, so std::equal does not run
// past the valid entries of shown_; entries beyond the count are left over from longer frames and
// must not take part.
bool FrameRecording::changed() const {
    return !shownValid_ || recordedCount_ != shownCount_ ||
           !std::equal(recorded_.begin(), recorded_.begin() + std::ptrdiff_t(recordedCount_), shown_.begin());
}

// Sends the calls in the order they were recorded, which keeps clips paired and later drawing on
// top. It uses up the recording, so changed has to be asked before, and a second replay in a row
// would send nothing.
void FrameRecording::replay(Renderer& target) {
    for (std::size_t i = 0; i < recordedCount_; ++i) {
        Call& call = recorded_[i];
        switch (call.kind) {
            case Kind::Begin:
                target.beginFrame(call.colour);
                break;
            case Kind::Texture:
                target.drawTexture(*call.texture, call.rect, call.rotated, call.size, call.toWorld,
                                   call.colour);
                break;
            case Kind::SolidRect:
                target.drawSolidRect(call.size, call.toWorld, call.colour);
                break;
            case Kind::Line:
                target.drawLine(call.from, call.to, call.width, call.toWorld, call.colour);
                break;
            case Kind::Text:
                target.drawText(call.text, call.fontPath, call.width, call.size, call.toWorld, call.colour);
                break;
            case Kind::PushClip:
                target.pushClip(call.rect);
                break;
            case Kind::PopClip:
                target.popClip();
                break;
            case Kind::End:
                target.endFrame();
                break;
        }
    }
    // The frame shown is kept for the comparison; the older buffer takes the next recording.
    std::swap(recorded_, shown_);
    // The count moves along with its buffer: after a frame of 12 calls, shownCount_ is 12 and the
    // next recording starts at 0.
    shownCount_ = std::exchange(recordedCount_, 0);
    shownValid_ = true;
}

}  // namespace engine
