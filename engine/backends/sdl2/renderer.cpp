#include "sdl2/renderer.h"

#include "sdl2/image_prefetch.h"

#include "sdl2/window_layout.h"

#include <engine/log.h>
#include <engine/sprite.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::sdl2 {
namespace {

// Enough for every label of a screen and the clock's recent texts; older ones are dropped when it overflows.
constexpr std::size_t kTextCacheLimit = 256;
// Drawn where an image is missing, so it shows up instead of vanishing.
constexpr SDL_Color kPlaceholderColour{255, 0, 255, 255};
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};
// How far from square a mapped rectangle's corner may be and still count as unsheared (cosine of its angle).
constexpr float kShearTolerance = 1e-4f;
// A warm-up draw this long compiled something: the frame it runs in ends there.
constexpr std::chrono::milliseconds kWarmUpCompiled(3);

// Textures live inside one SDL renderer. A texture's handle names the renderer that made it; one made by a
// renderer that has gone is stale and is made again (SDL destroyed it along with its renderer).
std::unordered_set<std::uint64_t>& liveRenderers() {
    static std::unordered_set<std::uint64_t> live;
    return live;
}

struct TextureHandle {
    std::uint64_t owner = 0;
    SDL_Texture* texture = nullptr;  // null: the image could not be read, drawn as a placeholder
};

void destroyTextureHandle(void* data) {
    auto* handle = static_cast<TextureHandle*>(data);
    if (handle->texture && liveRenderers().count(handle->owner))
        SDL_DestroyTexture(handle->texture);
    delete handle;
}

SDL_Color toSdl(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

Color4B withAlphaOf(SDL_Color rgb, Color4B alphaFrom) {
    return Color4B{rgb.r, rgb.g, rgb.b, alphaFrom.a};
}

// Corners of a w x h rectangle in its own space, in the order bottom-left, bottom-right, top-right, top-left.
std::array<Vec2, 4> rectCorners(Size size, const AffineTransform& toWorld) {
    return {toWorld.apply(Vec2(0, 0)), toWorld.apply(Vec2(size.width, 0)),
            toWorld.apply(Vec2(size.width, size.height)), toWorld.apply(Vec2(0, size.height))};
}

struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
};

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;  // offscreen only
    std::uint64_t id = 0;
    Size design;
    std::optional<Color4B> bars;         // set: the design frame keeps its shape, letterboxed in the output
    int pixelsWide = 0, pixelsHigh = 0;  // the design frame's, inside the output
    float scaleX = 1, scaleY = 1;
    std::vector<SDL_Rect> clips;
    bool clippedAway = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;  // null: the file cannot be opened
    std::unordered_map<std::string, TextEntry> texts;
    std::uint64_t frame = 0;
    std::unique_ptr<ImagePrefetch> prefetch;
    std::vector<SDL_Texture*> warmUpTextures;
    std::vector<std::function<void()>> warmUpDraws;  // the last one first
    bool warmUpListed = false;

    Impl(SDL_Renderer* r, SDL_Surface* surface, Size designSize)
        : renderer(r), target(surface), design(designSize) {
        static std::uint64_t nextId = 1;
        id = nextId++;
        liveRenderers().insert(id);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        updateOutputSize();
    }

    ~Impl() {
        prefetch.reset();
        dropWarmUp();
        for (auto& [key, entry] : texts) SDL_DestroyTexture(entry.texture);
        for (auto& [key, font] : fonts) {
            if (font)
                TTF_CloseFont(font);
        }
        liveRenderers().erase(id);
        SDL_DestroyRenderer(renderer);
        if (target)
            SDL_FreeSurface(target);
        TTF_Quit();
    }

    void updateOutputSize() {
        SDL_GetRendererOutputSize(renderer, &pixelsWide, &pixelsHigh);
        if (bars) {
            // Drawing, clips and read-backs all run inside the viewport from here on.
            const PixelArea area =
                letterbox(Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)), design);
            const SDL_Rect viewport{area.x, area.y, area.width, area.height};
            SDL_RenderSetViewport(renderer, &viewport);
            pixelsWide = area.width;
            pixelsHigh = area.height;
        }
        scaleX = static_cast<float>(pixelsWide) / design.width;
        scaleY = static_cast<float>(pixelsHigh) / design.height;
    }

    // A node's own space in output pixels (origin top-left, y down).
    AffineTransform toPixels(const AffineTransform& toWorld) const {
        AffineTransform m;
        m.a = toWorld.a * scaleX;
        m.c = toWorld.c * scaleX;
        m.tx = toWorld.tx * scaleX;
        m.b = -toWorld.b * scaleY;
        m.d = -toWorld.d * scaleY;
        m.ty = static_cast<float>(pixelsHigh) - toWorld.ty * scaleY;
        return m;
    }

    // Whether a quad with these output corners can show anything. SDL hands a quad wholly outside the clip
    // or the output to the driver all the same, and the level list alone has a hundred rows for the seven
    // in view.
    bool showsAny(Size size, const AffineTransform& toPixel) const {
        const Rect bounds = toPixel.applyToRect(Rect(Vec2(), size));
        const SDL_Rect view = clips.empty() ? SDL_Rect{0, 0, pixelsWide, pixelsHigh} : clips.back();
        return bounds.getMaxX() > static_cast<float>(view.x) &&
               bounds.getMaxY() > static_cast<float>(view.y) &&
               bounds.getMinX() < static_cast<float>(view.x + view.w) &&
               bounds.getMinY() < static_cast<float>(view.y + view.h);
    }

    // Two triangles: the general case, any affine map (shear included). False when nothing of it shows.
    bool triangles(SDL_Texture* texture, Size size, const AffineTransform& toPixel,
                   const std::array<SDL_FPoint, 4>& uv, SDL_Color colour) {
        std::array<SDL_Vertex, 4> vertices{};
        if (!showsAny(size, toPixel))
            return false;
        const std::array<Vec2, 4> corners = rectCorners(size, toPixel);
        for (std::size_t i = 0; i < 4; ++i)
            vertices[i] = SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, colour, uv[i]};
        SDL_RenderGeometry(renderer, texture, vertices.data(), 4, kQuadIndices.data(), 6);
        return true;
    }

    // How an image blends and is tinted. Triangles carry the tint in their corners, so they get none here.
    static void prepare(SDL_Texture* texture, SDL_Color tint, bool forTriangles) {
        const SDL_Color mod = forTriangles ? SDL_Color{255, 255, 255, 255} : tint;
        SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(texture, mod.a);
        // An image with no alpha of its own (a JPEG background) is copied, not blended, unless it fades.
        Uint32 format = 0;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        SDL_SetTextureBlendMode(texture, !SDL_ISPIXELFORMAT_ALPHA(format) && tint.a == 255
                                             ? SDL_BLENDMODE_NONE
                                             : SDL_BLENDMODE_BLEND);
    }

    // A rectangle of an image as it stands in its file. SDL's own rectangle copies are far cheaper than
    // triangles, so they are used wherever the map is a turn and a scale with no shear. False when nothing of
    // it shows.
    bool image(SDL_Texture* texture, const SDL_Rect& source, SDL_Point textureSize, Size size,
               const AffineTransform& toWorld, SDL_Color colour) {
        const AffineTransform m = toPixels(toWorld);
        const Vec2 across(m.a, m.b), up(m.c, m.d);
        const float wide = std::hypot(across.x, across.y) * size.width;
        const float high = std::hypot(up.x, up.y) * size.height;
        if (wide <= 0 || high <= 0 || !showsAny(size, m))
            return false;
        const bool sheared = std::abs(across.x * up.x + across.y * up.y) > kShearTolerance * wide * high;
        prepare(texture, colour, sheared);
        if (sheared) {
            const float u0 = static_cast<float>(source.x) / static_cast<float>(textureSize.x);
            const float v0 = static_cast<float>(source.y) / static_cast<float>(textureSize.y);
            const float u1 = static_cast<float>(source.x + source.w) / static_cast<float>(textureSize.x);
            const float v1 = static_cast<float>(source.y + source.h) / static_cast<float>(textureSize.y);
            return triangles(texture, size, m,
                             {SDL_FPoint{u0, v1}, SDL_FPoint{u1, v1}, SDL_FPoint{u1, v0}, SDL_FPoint{u0, v0}},
                             colour);
        }
        const Vec2 centre = m.apply(Vec2(size.width * 0.5f, size.height * 0.5f));
        const SDL_FRect area{centre.x - wide * 0.5f, centre.y - high * 0.5f, wide, high};
        const double degrees = std::atan2(across.y, across.x) * 180.0 / M_PI;
        // Output y runs down, so an unmirrored map has a negative determinant.
        const bool mirrored = m.a * m.d - m.b * m.c > 0;
        if (degrees == 0.0 && !mirrored)
            SDL_RenderCopyF(renderer, texture, &source, &area);
        else
            SDL_RenderCopyExF(renderer, texture, &source, &area, degrees, nullptr,
                              mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return true;
    }

    // False when nothing of it shows.
    bool fill(Size size, const AffineTransform& toWorld, SDL_Color colour) {
        const AffineTransform m = toPixels(toWorld);
        if (m.b != 0 || m.c != 0)
            return triangles(nullptr, size, m, {}, colour);
        if (!showsAny(size, m))
            return false;
        const Vec2 from = m.apply(Vec2()), to = m.apply(Vec2(size.width, size.height));
        const SDL_FRect area{std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
                             std::abs(to.y - from.y)};
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(renderer, &area);
        return true;
    }

    SDL_Texture* textureFor(Texture& texture) {
        auto* handle = static_cast<TextureHandle*>(texture.getBackendHandle());
        if (handle && handle->owner == id)
            return handle->texture;
        auto* made = new TextureHandle{id, nullptr};
        if (!texture.isPlaceholder()) {
            SDL_Surface* image = prefetch ? prefetch->take(texture.getPath()) : nullptr;
            if (!image)
                image = decodeImage(texture.getPath());
            if (image) {
                made->texture = imageTexture(image);
                SDL_FreeSurface(image);
            }
            if (!made->texture) {
                assetProblem(texture.getPath(), std::string("cannot decode the image: ") + SDL_GetError());
            }
        }
        texture.setBackendHandle(made, &destroyTextureHandle);
        return made->texture;
    }

    SDL_Texture* imageTexture(SDL_Surface* image) {
        SDL_Texture* made = SDL_CreateTextureFromSurface(renderer, image);
        if (made) {
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        }
        return made;
    }

    SDL_Texture* textTexture(SDL_Surface* rendered) {
        SDL_Texture* made = SDL_CreateTextureFromSurface(renderer, rendered);
        if (made)
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        return made;
    }

    TTF_Font* font(const std::string& path, int pixelSize) {
        const auto key = std::make_pair(path, pixelSize);
        if (const auto found = fonts.find(key); found != fonts.end())
            return found->second;
        TTF_Font* opened = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
        fonts[key] = opened;
        return opened;
    }

    // White text, tinted when drawn, so fades and colours reuse one texture.
    const TextEntry* text(const std::string& text, const std::string& fontPath, int pixelSize) {
        std::string key = fontPath;
        key.append(1, '\0').append(std::to_string(pixelSize)).append(1, '\0').append(text);
        if (const auto found = texts.find(key); found != texts.end()) {
            found->second.lastUsed = frame;
            return &found->second;
        }
        TTF_Font* face = font(fontPath, pixelSize);
        if (!face)
            face = font(LEXIBOO_FALLBACK_FONT, pixelSize);
        if (!face)
            return nullptr;
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (!surface)
            return nullptr;
        TextEntry entry{textTexture(surface), surface->w, surface->h, frame};
        SDL_FreeSurface(surface);
        if (!entry.texture)
            return nullptr;
        return &texts.emplace(std::move(key), entry).first->second;
    }

    void dropUnusedTexts() {
        if (texts.size() <= kTextCacheLimit)
            return;
        std::erase_if(texts, [this](auto& item) {
            if (item.second.lastUsed == frame)
                return false;
            SDL_DestroyTexture(item.second.texture);
            return true;
        });
    }

    // The draws of the game's frames, each way they reach the GL driver: a software one (llvmpipe) compiles
    // a shader the first time a process draws with a new combination of texture format, filter, blend and
    // tint, on the drawing thread, for 20 to 120 ms. Textures as the game's are made: an image with alpha
    // (PNG), one without (JPEG), a label, each with sides of a power of two or not (the driver samples them
    // apart); copied, turned and sheared (SDL's copy, turned copy and triangles), plain, tinted, faded or
    // both, stretched (drawn pixel for pixel, the driver takes a path of its own that compiles nothing); then
    // fills, plain and sheared.
    void listWarmUp() {
        warmUpListed = true;
        struct Kind {
            std::uint32_t format;
            bool text;
        };
        for (const Kind kind : {Kind{SDL_PIXELFORMAT_RGBA32, false}, Kind{SDL_PIXELFORMAT_RGB24, false},
                                Kind{SDL_PIXELFORMAT_ARGB8888, true}}) {
            for (const SDL_Point side :
                 {SDL_Point{3, 3}, SDL_Point{4, 4}, SDL_Point{3, 4}, SDL_Point{4, 3}}) {
                SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, side.x, side.y, 32, kind.format);
                if (!pixels)
                    continue;
                SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 255, 255, 255, 255));
                SDL_Texture* texture = kind.text ? textTexture(pixels) : imageTexture(pixels);
                SDL_FreeSurface(pixels);
                if (!texture)
                    continue;
                warmUpTextures.push_back(texture);
                for (const SDL_Color colour :
                     {SDL_Color{255, 255, 255, 255}, SDL_Color{200, 180, 160, 255},
                      SDL_Color{255, 255, 255, 128}, SDL_Color{200, 180, 160, 128}}) {
                    for (const AffineTransform& place : warmUpPlaces()) {
                        warmUpDraws.push_back([this, texture, colour, side, place] {
                            image(texture, SDL_Rect{0, 0, side.x, side.y}, side, Size(7, 5), place, colour);
                        });
                    }
                }
            }
        }
        for (const SDL_Color colour : {SDL_Color{255, 255, 255, 255}, SDL_Color{255, 255, 255, 128}}) {
            for (const AffineTransform& place : warmUpPlaces())
                warmUpDraws.push_back([this, colour, place] { fill(Size(7, 5), place, colour); });
        }
        std::reverse(warmUpDraws.begin(), warmUpDraws.end());
    }

    // Near the design frame's bottom-left corner: as it stands, a quarter turned, sheared.
    static std::array<AffineTransform, 3> warmUpPlaces() {
        AffineTransform plain, turned, sheared;
        plain.tx = turned.tx = sheared.tx = 4;
        plain.ty = turned.ty = sheared.ty = 4;
        turned.a = turned.d = 0;
        turned.b = 1;
        turned.c = -1;
        sheared.c = 0.5f;
        return {plain, turned, sheared};
    }

    void dropWarmUp() {
        warmUpDraws.clear();
        for (SDL_Texture* texture : warmUpTextures) SDL_DestroyTexture(texture);
        warmUpTextures.clear();
    }

    bool warmUp() {
        if (target)
            return false;
        if (!warmUpListed)
            listWarmUp();
        const auto started = std::chrono::steady_clock::now();
        while (!warmUpDraws.empty()) {
            warmUpDraws.back()();
            warmUpDraws.pop_back();
            SDL_RenderFlush(renderer);
            if (std::chrono::steady_clock::now() - started >= kWarmUpCompiled)
                break;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if (!warmUpDraws.empty())
            return true;
        dropWarmUp();
        return false;
    }

    void applyClip() {
        clippedAway = !clips.empty() && (clips.back().w <= 0 || clips.back().h <= 0);
        SDL_RenderSetClipRect(renderer, clips.empty() || clippedAway ? nullptr : &clips.back());
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, Size designSize) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
        return nullptr;
    return std::unique_ptr<SdlRenderer>(
        new SdlRenderer(std::make_unique<Impl>(renderer, nullptr, designSize)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int pixelsWide, int pixelsHigh, Size designSize) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixelsWide, pixelsHigh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(
        new SdlRenderer(std::make_unique<Impl>(renderer, surface, designSize)));
}

void SdlRenderer::prefetchImages(std::vector<std::string> paths) {
    SDL_RendererInfo info{};
    std::vector<std::uint32_t> formats;
    if (SDL_GetRendererInfo(impl_->renderer, &info) == 0)
        formats.assign(info.texture_formats, info.texture_formats + info.num_texture_formats);
    impl_->prefetch = std::make_unique<ImagePrefetch>(std::move(paths), std::move(formats));
}

ImagePrefetch* SdlRenderer::imagePrefetch() const {
    return impl_->prefetch.get();
}

bool SdlRenderer::warmUp() {
    return impl_->warmUp();
}

void SdlRenderer::setDesignSize(Size designSize) {
    impl_->design = designSize;
    impl_->updateOutputSize();
}

void SdlRenderer::keepShape(Color4B bars) {
    impl_->bars = bars;
    impl_->updateOutputSize();
}

void SdlRenderer::beginFrame(Color4B clear) {
    ++impl_->frame;
    quads_ = 0;
    impl_->updateOutputSize();
    impl_->clips.clear();
    impl_->applyClip();
    if (!impl_->bars) {
        SDL_SetRenderDrawColor(impl_->renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(impl_->renderer);
        return;
    }
    // A clear takes the whole output, whatever the viewport: the bars, then the frame's own colour over it.
    const Color4B bars = *impl_->bars;
    SDL_SetRenderDrawColor(impl_->renderer, bars.r, bars.g, bars.b, bars.a);
    SDL_RenderClear(impl_->renderer);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl_->renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(impl_->renderer, nullptr);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawTexture(Texture& texture, const Rect& source, bool rotated, Size size,
                              const AffineTransform& toWorld, Color4B tint) {
    if (impl_->clippedAway)
        return;
    SDL_Texture* sdlTexture = impl_->textureFor(texture);
    if (!sdlTexture) {
        drawSolidRect(size, toWorld, withAlphaOf(kPlaceholderColour, tint));
        return;
    }
    if (!rotated) {
        const SDL_Rect pixels{static_cast<int>(source.getMinX()), static_cast<int>(source.getMinY()),
                              static_cast<int>(source.size.width), static_cast<int>(source.size.height)};
        quads_ +=
            impl_->image(sdlTexture, pixels, SDL_Point{texture.getPixelsWide(), texture.getPixelsHigh()},
                         size, toWorld, toSdl(tint));
        return;
    }
    // The sheet holds the frame turned a quarter clockwise: its width runs down the sheet.
    const float w = static_cast<float>(texture.getPixelsWide());
    const float h = static_cast<float>(texture.getPixelsHigh());
    const float left = source.getMinX() / w, right = (source.getMinX() + source.size.height) / w;
    const float top = source.getMinY() / h, bottom = (source.getMinY() + source.size.width) / h;
    Impl::prepare(sdlTexture, toSdl(tint), true);
    quads_ += impl_->triangles(
        sdlTexture, size, impl_->toPixels(toWorld),
        {SDL_FPoint{left, top}, SDL_FPoint{left, bottom}, SDL_FPoint{right, bottom}, SDL_FPoint{right, top}},
        toSdl(tint));
}

void SdlRenderer::drawSolidRect(Size size, const AffineTransform& toWorld, Color4B colour) {
    if (impl_->clippedAway || colour.a == 0)
        return;
    quads_ += impl_->fill(size, toWorld, toSdl(colour));
}

void SdlRenderer::drawLine(Vec2 from, Vec2 to, float width, const AffineTransform& toWorld, Color4B colour) {
    if (impl_->clippedAway || colour.a == 0 || width <= 0)
        return;
    // The width is the line's across the window, whatever the node's scale, as a GL line width is.
    const Vec2 a = toWorld.apply(from);
    const Vec2 b = toWorld.apply(to);
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    if (length == 0.0f)
        return;
    // The quad's own space: x along the segment, y across it, centred on it.
    AffineTransform along;
    along.a = dx / length;
    along.b = dy / length;
    along.c = -dy / length;
    along.d = dx / length;
    along.tx = a.x + dy / length * width * 0.5f;
    along.ty = a.y - dx / length * width * 0.5f;
    quads_ += impl_->triangles(nullptr, Size(length, width), impl_->toPixels(along), {}, toSdl(colour));
}

void SdlRenderer::drawText(const std::string& text, const std::string& fontPath, float fontSize, Size box,
                           const AffineTransform& toWorld, Color4B colour) {
    if (impl_->clippedAway || text.empty() || colour.a == 0 || fontSize <= 0)
        return;
    // Rendered at the output's pixel size so text stays sharp in a large window.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * impl_->scaleY)));
    const TextEntry* entry = impl_->text(text, fontPath, pixelSize);
    if (!entry)
        return;
    const float toDesign = fontSize / static_cast<float>(pixelSize);
    const Size drawn(static_cast<float>(entry->width) * toDesign,
                     static_cast<float>(entry->height) * toDesign);
    AffineTransform centred;
    centred.tx = (box.width - drawn.width) * 0.5f;
    centred.ty = (box.height - drawn.height) * 0.5f;
    quads_ += impl_->image(entry->texture, SDL_Rect{0, 0, entry->width, entry->height},
                           SDL_Point{entry->width, entry->height}, drawn, toWorld * centred, toSdl(colour));
}

void SdlRenderer::pushClip(const Rect& windowRect) {
    const AffineTransform toPixels = impl_->toPixels(AffineTransform());
    const Vec2 topLeft = toPixels.apply(Vec2(windowRect.getMinX(), windowRect.getMaxY()));
    const Vec2 bottomRight = toPixels.apply(Vec2(windowRect.getMaxX(), windowRect.getMinY()));
    const int x0 = static_cast<int>(std::floor(topLeft.x));
    const int y0 = static_cast<int>(std::floor(topLeft.y));
    SDL_Rect clip{x0, y0, static_cast<int>(std::ceil(bottomRight.x)) - x0,
                  static_cast<int>(std::ceil(bottomRight.y)) - y0};
    if (!impl_->clips.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&impl_->clips.back(), &clip, &both))
            both = SDL_Rect{0, 0, 0, 0};
        clip = both;
    }
    impl_->clips.push_back(clip);
    impl_->applyClip();
}

void SdlRenderer::popClip() {
    if (!impl_->clips.empty())
        impl_->clips.pop_back();
    impl_->applyClip();
}

void SdlRenderer::endFrame() {
    impl_->clips.clear();
    impl_->applyClip();
    impl_->dropUnusedTexts();
    SDL_RenderFlush(impl_->renderer);
}

void SdlRenderer::present() {
    if (!impl_->target)
        SDL_RenderPresent(impl_->renderer);
}

bool SdlRenderer::savePng(const std::string& path, int pixelsWide, int pixelsHigh, std::string& error) const {
    const int w = impl_->pixelsWide;
    const int h = impl_->pixelsHigh;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* scaled = nullptr;
    bool saved = false;
    if (frame && SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels,
                                      frame->pitch) == 0) {
        SDL_Surface* out = frame;
        if (w != pixelsWide || h != pixelsHigh) {
            scaled = SDL_CreateRGBSurfaceWithFormat(0, pixelsWide, pixelsHigh, 32, SDL_PIXELFORMAT_RGBA32);
            out = scaled && SDL_SoftStretchLinear(frame, nullptr, scaled, nullptr) == 0 ? scaled : nullptr;
        }
        saved = out && IMG_SavePNG(out, path.c_str()) == 0;
    }
    if (!saved)
        error = SDL_GetError();
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(frame);
    return saved;
}

}  // namespace engine::sdl2
