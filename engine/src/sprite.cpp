/*
 * Shows a whole texture or one frame of a sheet, drawn as a single quad. The setters choose the
 * texture, the source rectangle, the rotation flag and the content size together, and draw reads
 * them back. A sprite without a texture is valid and draws nothing.
 */
#include <engine/renderer.h>
#include <engine/sprite.h>

#include "tint.h"

#include <new>

namespace engine {
Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

// A missing image still gives a visible sprite, since the texture cache answers with a
// placeholder.
RefPtr<Sprite> Sprite::create(const std::string& file) {
    return createWithTexture(TextureCache::get()->addImage(file));
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    RefPtr<Sprite> sprite(new (std::nothrow) Sprite());
    if (sprite && frame)
        sprite->setSpriteFrame(frame);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) {
    RefPtr<Sprite> sprite(new (std::nothrow) Sprite());
    if (sprite && texture)
        sprite->setTexture(texture);
    return sprite;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // Cleared in case the sprite last showed a rotated frame, which would otherwise make draw
    // treat the whole image as rotated.
    rotated_ = false;
    textureRect_ = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
    setContentSize(textureRect_.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A null frame leaves the current picture as it is, whereas a null texture in setTexture
    // removes it.
    if (!frame)
        return;
    texture_ = frame->getTexture();
    rotated_ = frame->isRotated();
    textureRect_ = frame->getRect();
    const Size original = frame->getOriginalSize();
    setContentSize(original.width > 0 && original.height > 0 ? original : textureRect_.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    if (!texture_)
        return;
    // A trimmed frame is drawn centred in the untrimmed size the sprite reports.
    const Size content = getContentSize();
    const Size quad = textureRect_.size;
    AffineTransform toWorld = nodeToWorld;
    // A 40 by 20 quad in a 60 by 30 content size is shifted by 10 and 5, leaving equal margins on
    // opposite sides.
    if (quad != content) {
        AffineTransform offset;
        offset.tx = (content.width - quad.width) * 0.5f;
        offset.ty = (content.height - quad.height) * 0.5f;
        toWorld = nodeToWorld * offset;
    }
    renderer.drawTexture(*texture_, textureRect_, rotated_, quad, toWorld,
                         tinted(Color4B{}, getColor(), opacity));
}

}  // namespace engine
