/*
 * Loads sprite sheets from plist files and hands out their frames by name. Loading a sheet reads
 * its plist, finds the image through the texture cache, then turns each dictionary entry into a
 * frame stored under the entry's name. Sheet names are remembered beside the frames, so asking for
 * a sheet again costs only a lookup. Missing or malformed rectangles and sizes fall back to usable
 * values instead of rejecting the frame.
 */
#include <engine/files.h>
#include <engine/log.h>
#include <engine/plist.h>
#include <engine/sprite.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

namespace engine {
namespace {

// Reads the numbers of a sheet value such as "{{2,4},{30,40}}"; false unless it holds exactly `count`.
bool readNumbers(const std::string& text, std::size_t count, std::vector<float>& out) {
    // With braces and commas turned into spaces, strtod can walk the copy number by number,
    // skipping the blanks itself: "{{2,4},{30,40}}" yields 2, 4, 30, 40.
    std::string spaced = text;
    for (char& c : spaced) {
        if (c == '{' || c == '}' || c == ',')
            c = ' ';
    }
    std::vector<float> numbers;
    const char* next = spaced.c_str();
    while (true) {
        char* end = nullptr;
        const double value = std::strtod(next, &end);
        // No progress means the end of the text or something that is not a number; the check after
        // the loop tells them apart.
        if (end == next)
            break;
        numbers.push_back(static_cast<float>(value));
        next = end;
    }
    while (*next == ' ' || *next == '\t') ++next;
    // Leftover text or a wrong count fails the whole value, and `out` keeps what it held.
    if (*next != '\0' || numbers.size() != count)
        return false;
    out = std::move(numbers);
    return true;
}

const PlistValue* member(const PlistDict& dict, const char* key) {
    const auto found = dict.find(key);
    return found == dict.end() ? nullptr : &found->second;
}

// The first of `keys` present in the entry, as text.
std::string firstText(const PlistDict& dict, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (const PlistValue* value = member(dict, key))
            return value->text("");
    }
    return {};
}

// The first key present decides, even when it says false; later keys are not consulted.
bool firstBool(const PlistDict& dict, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (const PlistValue* value = member(dict, key))
            return value->boolean(false);
    }
    return false;
}

// The position may be negative but the size may not; anything else malformed gives the fallback.
Rect readRect(const std::string& text, Rect fallback) {
    std::vector<float> n;
    if (!readNumbers(text, 4, n) || n[2] < 0 || n[3] < 0)
        return fallback;
    return Rect(n[0], n[1], n[2], n[3]);
}

Size readSize(const std::string& text, Size fallback) {
    std::vector<float> n;
    if (!readNumbers(text, 2, n) || n[0] < 0 || n[1] < 0)
        return fallback;
    return Size(n[0], n[1]);
}

// The sheet's image: the one its metadata names, else the sheet's own name as a .png.
std::string imageNameFor(const std::string& sheetPath, const std::string& sheetName, const PlistDict& root) {
    std::string image;
    if (const PlistValue* metadata = member(root, "metadata"); metadata && metadata->dict()) {
        image = firstText(*metadata->dict(), {"realTextureFileName", "textureFileName"});
    }
    // Covers both absent metadata and an empty name in it: "board.plist" then leads to
    // "board.png", looked up beside the sheet.
    if (image.empty())
        image = std::filesystem::path(sheetName).replace_extension(".png").string();
    return FileUtils::get()->pathBeside(sheetPath, image);
}

}  // namespace

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, Rect rectInPixels, bool rotated,
                                        Size originalSize) {
    RefPtr<SpriteFrame> frame(new (std::nothrow) SpriteFrame());
    if (!frame)
        return nullptr;
    frame->texture_ = texture;
    frame->rect_ = rectInPixels;
    frame->rotated_ = rotated;
    frame->originalSize_ = originalSize;
    return frame;
}

// Allocated once and never destroyed, so the frames and the textures they hold are not released
// during exit.
SpriteFrameCache* SpriteFrameCache::get() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // The name is recorded before the file is read, so a sheet that fails is reported once and not
    // tried again until removeAll.
    if (!loadedSheets_.insert(plist).second)
        return;
    std::string path;
    PlistValue document;
    if (!readPlistFile(plist, path, document)) {
        assetProblem(plist, path.empty() ? "file not found" : "not a plist");
        return;
    }
    const PlistDict& root = *document.dict();
    const PlistValue* frames = member(root, "frames");
    if (!frames || !frames->dict()) {
        assetProblem(plist, "a plist without sprite frames");
        return;
    }
    // The texture cache returns a placeholder for a missing image, so the pointer can be used
    // unchecked and the frames still exist.
    Texture* texture = TextureCache::get()->addImage(imageNameFor(path, plist, root));
    const Rect wholeImage(Vec2(), texture->getContentSize());
    for (const auto& [name, entry] : *frames->dict()) {
        const PlistDict* fields = entry.dict();
        if (!fields)
            continue;
        const Rect rect = readRect(firstText(*fields, {"frame", "textureRect"}), wholeImage);
        const bool rotated = firstBool(*fields, {"rotated", "textureRotated"});
        // Without an untrimmed size the frame counts as untrimmed, and a sprite showing it needs
        // no centring offset.
        const Size original = readSize(firstText(*fields, {"sourceSize", "spriteSourceSize"}), rect.size);
        // A name already present is overwritten, so when two sheets share a frame name the one
        // loaded later wins.
        frames_[name] = SpriteFrame::create(texture, rect, rotated, original);
    }
}

// Gives null for an unknown name. The cache keeps its own reference, so a caller that needs the
// frame beyond removeAll must hold one too.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

// Both are cleared together: if the sheet names stayed, loading a sheet again would return early
// and its frames would stay missing.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    loadedSheets_.clear();
}

}  // namespace engine
