#include <engine/label.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

// What a measure asks FreeType of one glyph, in unscaled font units.
struct GlyphMetrics {
    FT_UInt index = 0;
    FT_Fixed advance = 0;
};

// A face with the answers FreeType gave for it so far: a label that changes every frame (a clock) measures
// the same few glyphs again and again.
struct MeasuredFace {
    FT_Face face = nullptr;
    std::unordered_map<char32_t, GlyphMetrics> glyphs;
    std::unordered_map<std::uint64_t, FT_Pos> kerning;  // by (left glyph, right glyph)

    const GlyphMetrics& glyph(char32_t code) {
        auto [it, added] = glyphs.try_emplace(code);
        if (added) {
            it->second.index = FT_Get_Char_Index(face, code);
            if (FT_Get_Advance(face, it->second.index, FT_LOAD_NO_SCALE, &it->second.advance) != 0)
                it->second.advance = 0;
        }
        return it->second;
    }

    FT_Pos kern(FT_UInt left, FT_UInt right) {
        auto [it, added] = kerning.try_emplace((std::uint64_t{left} << 32) | right);
        if (added) {
            FT_Vector delta{};
            it->second = FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &delta) == 0 ? delta.x : 0;
        }
        return it->second;
    }
};

// Faces are opened once per font file and kept; a file FreeType cannot open is remembered as such.
class FaceCache {
  public:
    ~FaceCache() {
        for (auto& [path, measured] : faces_) {
            if (measured.face)
                FT_Done_Face(measured.face);
        }
        if (library_)
            FT_Done_FreeType(library_);
    }

    std::mutex& mutex() { return mutex_; }

    // Null when the file cannot be read as a scalable font.
    MeasuredFace* face(const std::string& path) {
        if (const auto found = faces_.find(path); found != faces_.end())
            return found->second.face ? &found->second : nullptr;
        FT_Face face = nullptr;
        if (!library_ && FT_Init_FreeType(&library_) != 0)
            library_ = nullptr;
        if (library_ && FT_New_Face(library_, path.c_str(), 0, &face) != 0)
            face = nullptr;
        if (face && (face->units_per_EM == 0 || !FT_IS_SCALABLE(face))) {
            FT_Done_Face(face);
            face = nullptr;
        }
        MeasuredFace& measured = faces_[path];
        measured.face = face;
        return face ? &measured : nullptr;
    }

  private:
    std::mutex mutex_;
    FT_Library library_ = nullptr;
    std::map<std::string, MeasuredFace> faces_;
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
    MeasuredFace* measured = fontPath.empty() ? nullptr : cache.face(fontPath);
    if (!measured)
        return false;
    FT_Face face = measured->face;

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
        const GlyphMetrics& glyph = measured->glyph(code);
        if (kerning && previous && glyph.index)
            lineWidth += measured->kern(previous, glyph.index);
        lineWidth += glyph.advance;
        previous = glyph.index;
    });
    widest = std::max(widest, lineWidth);
    out = Size(static_cast<float>(widest) * unitsToDesign,
               static_cast<float>(face->height) * unitsToDesign * static_cast<float>(lines));
    return true;
}

}  // namespace engine
