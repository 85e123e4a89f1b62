#include <engine/renderer.h>
#include <engine/ui.h>

#include "tint.h"

#include <new>

namespace engine::ui {

// A button here has no disabled state, so a disabled image would never show: it is not loaded.
RefPtr<Button> Button::create(const std::string& normalImage, const std::string& pressedImage,
                              const std::string& /*disabledImage*/) {
    RefPtr<Button> button(new (std::nothrow) Button());
    if (!button)
        return nullptr;
    TextureCache* cache = TextureCache::get();
    button->normal_ = cache->addImage(normalImage);
    if (!pressedImage.empty())
        button->pressed_ = cache->addImage(pressedImage);
    button->setContentSize(button->normal_->getContentSize());
    button->setTouchEnabled(true);
    return button;
}

void Button::setContentSize(Size s) {
    customSize_ = s;
    // The node's own size follows what the button reports, so its anchor and bounding box agree with it.
    Node::setContentSize(getContentSize());
}

Size Button::getContentSize() const {
    return ignoreSize_ ? normal_->getContentSize() : customSize_;
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    Texture& image = isHighlighted() && pressed_ ? *pressed_ : *normal_;
    renderer.drawTexture(image, Rect(Vec2(), image.getContentSize()), false, getContentSize(), nodeToWorld,
                         tinted(Color4B{}, getColor(), opacity));
}

}  // namespace engine::ui
