#include <engine/label.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <map>
#include <mutex>

namespace engine {
namespace {

// Faces are opened once per font file and kept; a file FreeType cannot open is remembered as such.
class FaceCache {
  public:
    ~FaceCache() {
        for (auto& [path, face] : faces_) {
            if (face)
                FT_Done_Face(face);
        }
        if (library_)
            FT_Done_FreeType(library_);
    }

    std::mutex& mutex() { return mutex_; }

    FT_Face face(const std::string& path) {
        if (const auto found = faces_.find(path); found != faces_.end())
            return found->second;
        FT_Face face = nullptr;
        if (!library_ && FT_Init_FreeType(&library_) != 0)
            library_ = nullptr;
        if (library_ && FT_New_Face(library_, path.c_str(), 0, &face) != 0)
            face = nullptr;
        if (face && (face->units_per_EM == 0 || !FT_IS_SCALABLE(face))) {
            FT_Done_Face(face);
            face = nullptr;
        }
        faces_[path] = face;
        return face;
    }

  private:
    std::mutex mutex_;
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

FaceCache& faceCache() {
    static FaceCache cache;
    return cache;
}

std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Decodes UTF-8; a malformed sequence counts as one replacement character per byte.
template <class Visit>
void forEachCodePoint(const std::string& text, Visit visit) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceLength(lead);
        bool valid = length > 0 && i + length <= text.size();
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        visit(valid ? code : char32_t{0xFFFD});
        i += valid ? length : 1;
    }
}

}  // namespace

bool TextMetrics::measure(const std::string& fontPath, float fontSize, const std::string& text, Size& out) {
    FaceCache& cache = faceCache();
    std::lock_guard lock(cache.mutex());
    FT_Face face = fontPath.empty() ? nullptr : cache.face(fontPath);
    if (!face)
        return false;

    // Unscaled font units keep the measure free of hinting, so it is the same at every size.
    const float unitsToDesign = fontSize / static_cast<float>(face->units_per_EM);
    const bool kerning = FT_HAS_KERNING(face);
    long lineWidth = 0, widest = 0;
    int lines = 1;
    FT_UInt previous = 0;
    forEachCodePoint(text, [&](char32_t code) {
        if (code == U'\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            previous = 0;
            ++lines;
            return;
        }
        const FT_UInt glyph = FT_Get_Char_Index(face, code);
        if (kerning && previous && glyph) {
            FT_Vector delta{};
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &delta) == 0)
                lineWidth += delta.x;
        }
        FT_Fixed advance = 0;
        if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) == 0)
            lineWidth += advance;
        previous = glyph;
    });
    widest = std::max(widest, lineWidth);
    out = Size(static_cast<float>(widest) * unitsToDesign,
               static_cast<float>(face->height) * unitsToDesign * static_cast<float>(lines));
    return true;
}

}  // namespace engine
