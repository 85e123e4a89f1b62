#pragma once
// Images: textures and their cache, sprite frames from sprite-sheet plists, and the sprite node.

#include <engine/node.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// An image known by its file: its size is read from the file; pixels are the renderer's business.
class Texture : public Ref {
  public:
    const std::string& getPath() const { return path_; }  // resolved path, empty for a placeholder
    const std::string& getName() const { return name_; }  // the name the game asked for
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    bool isPlaceholder() const { return placeholder_; }

    // Backend data (a GPU texture, a surface), created and owned by the renderer.
    void* getBackendHandle() const { return backendHandle_; }
    void setBackendHandle(void* handle, void (*deleter)(void*));

  private:
    friend class TextureCache;
    Texture() = default;
    ~Texture() override;
    std::string path_, name_;
    int width_ = 0, height_ = 0;
    bool placeholder_ = false;
    void* backendHandle_ = nullptr;
    void (*deleter_)(void*) = nullptr;
};

// One texture per file name, loaded on first request and kept until removeAll.
class TextureCache {
  public:
    static TextureCache* get();
    // Never null: a missing or unreadable image logs one line and yields a 64 x 64 placeholder.
    Texture* addImage(const std::string& file);
    void removeAll();

  private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

// A rectangle of a texture, as a sprite-sheet plist describes it.
class SpriteFrame : public Ref {
  public:
    static RefPtr<SpriteFrame> create(Texture* texture, Rect rectInPixels, bool rotated, Size originalSize);
    Texture* getTexture() const { return texture_; }
    Rect getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Size getOriginalSize() const { return originalSize_; }

  private:
    SpriteFrame() = default;
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Size originalSize_;
};

// Sprite frames by name from every sheet added; each sheet is read once until removeAll.
class SpriteFrameCache {
  public:
    static SpriteFrameCache* get();
    // Reads a sprite-sheet plist and its image; malformed entries take defaults, a bad file logs once.
    void addSpriteFramesWithFile(const std::string& plist);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeAll();

  private:
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> loadedSheets_;  // read or reported once each
};

class Sprite : public Node {
  public:
    // Content size = the image's size; anchored at its centre.
    static RefPtr<Sprite> create(const std::string& file);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Sprite> createWithTexture(Texture* texture);
    void setTexture(Texture* texture);
    void setSpriteFrame(SpriteFrame* frame);
    Texture* getTexture() const { return texture_; }
    Rect getTextureRect() const { return textureRect_; }

  protected:
    Sprite();
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

  private:
    RefPtr<Texture> texture_;
    Rect textureRect_;
    bool rotated_ = false;
};

}  // namespace engine
