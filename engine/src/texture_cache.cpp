#include <engine/files.h>
#include <engine/log.h>
#include <engine/sprite.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine {
namespace {

// Big enough to be seen on the board, so a missing image shows up in play instead of vanishing.
constexpr int kPlaceholderSide = 64;

}  // namespace

Texture::~Texture() {
    if (backendHandle_ && deleter_)
        deleter_(backendHandle_);
}

void Texture::setBackendHandle(void* handle, void (*deleter)(void*)) {
    if (backendHandle_ && deleter_ && backendHandle_ != handle)
        deleter_(backendHandle_);
    backendHandle_ = handle;
    deleter_ = deleter;
}

TextureCache* TextureCache::get() {
    // Never destroyed: textures may hold backend data whose owner is gone at exit.
    static TextureCache* cache = new TextureCache();
    return cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (const auto found = textures_.find(file); found != textures_.end())
        return found->second;

    RefPtr<Texture> texture(new Texture());
    texture->name_ = file;
    const std::string path = FileUtils::get()->fullPathForFilename(file);
    int width = 0, height = 0, channels = 0;
    if (!path.empty() && stbi_info(path.c_str(), &width, &height, &channels) && width > 0 && height > 0) {
        texture->path_ = path;
        texture->width_ = width;
        texture->height_ = height;
    } else {
        // Cached like a real image, so the file is reported once however often it is asked for.
        assetProblem(file, path.empty() ? "file not found" : "unreadable image");
        texture->width_ = kPlaceholderSide;
        texture->height_ = kPlaceholderSide;
        texture->placeholder_ = true;
    }
    textures_.emplace(file, texture);
    return texture;
}

void TextureCache::removeAll() {
    textures_.clear();
}

}  // namespace engine
