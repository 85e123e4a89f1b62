#pragma once
// The scene graph drawn with SDL's 2-D renderer, on a window or offscreen into a software surface.
// The design frame (origin bottom-left) is stretched over the whole output, X and Y independently, unless it
// is to keep its shape.

#include <engine/renderer.h>

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine::sdl2 {

class ImagePrefetch;

class SdlRenderer : public Renderer {
  public:
    // Draws into the window; null when SDL cannot make a renderer for it.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, Size designSize);
    // Draws into a surface of its own with SDL's software renderer: needs no display.
    static std::unique_ptr<SdlRenderer> createOffscreen(int pixelsWide, int pixelsHigh, Size designSize);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // From now on a worker thread decodes these image files ahead of their first draw here.
    void prefetchImages(std::vector<std::string> paths);
    ImagePrefetch* imagePrefetch() const;  // null until prefetchImages

    // Between frames, on a window: the next few of the draws the GL driver compiles a shader for on first
    // use, into the back buffer, never presented (the next frame's clear covers them); false once all are
    // drawn (offscreen: at once).
    bool warmUp();

    // The design frame stretched over the output (the game sets it when it launches).
    void setDesignSize(Size designSize);
    // From now on the design frame keeps its shape: drawn in the largest centred area of it in the output,
    // the rest of the output in `bars`. Screenshots hold the frame alone.
    void keepShape(Color4B bars);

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

    // Shows what was drawn (on a window); offscreen it does nothing.
    void present();
    // Writes what was drawn as a PNG of the given size (scaled from the output when it differs).
    bool savePng(const std::string& path, int pixelsWide, int pixelsHigh, std::string& error) const;

    // Quads handed to SDL since the frame began (none for one wholly outside the clip or the output).
    int quadsThisFrame() const { return quads_; }

  private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    int quads_ = 0;
};

}  // namespace engine::sdl2
