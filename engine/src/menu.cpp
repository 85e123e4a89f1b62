#include <engine/menu.h>
#include <engine/scene_manager.h>

#include "hit_test.h"

#include <new>

namespace engine {

MenuItemImage::MenuItemImage(Callback callback) : callback_(std::move(callback)) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                            Callback callback) {
    RefPtr<MenuItemImage> item(new (std::nothrow) MenuItemImage(std::move(callback)));
    if (!item)
        return nullptr;
    item->setNormalImage(Sprite::create(normalImage));
    if (!selectedImage.empty())
        item->setSelectedImage(Sprite::create(selectedImage));
    return item;
}

void MenuItemImage::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image)
        return;
    if (slot)
        removeChild(slot);
    slot = image;
    if (!image)
        return;
    // The image fills the item's rectangle, whatever anchor it came with.
    image->setAnchorPoint(Vec2());
    image->setPosition(Vec2());
    addChild(image);
}

void MenuItemImage::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    showImages();
}

void MenuItemImage::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
    showImages();
}

void MenuItemImage::setSelected(bool selected) {
    selected_flag_ = selected;
    showImages();
}

void MenuItemImage::showImages() {
    // Without a selected image the normal one stays up while pressed.
    const bool showSelected = selected_flag_ && selected_;
    if (normal_)
        normal_->setVisible(!showSelected);
    if (selected_)
        selected_->setVisible(showSelected);
}

void MenuItemImage::activate() {
    if (callback_)
        callback_(this);
}

Menu::Menu() = default;

RefPtr<Menu> Menu::create() {
    return initialised(new (std::nothrow) Menu());
}

RefPtr<Menu> Menu::createWithItem(MenuItemImage* item) {
    RefPtr<Menu> menu = create();
    if (menu && item)
        menu->addItem(item);
    return menu;
}

void Menu::addItem(MenuItemImage* item) {
    addChild(item);
}

void Menu::onEnter() {
    Layer::onEnter();
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        if (tracked_)
            tracked_->setSelected(itemAt(touch->getLocation()) == tracked_.get());
    };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { finishTouch(touch, true); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) { finishTouch(touch, false); };
    SceneManager::get()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit() {
    if (listener_)
        SceneManager::get()->getEventDispatcher()->removeListener(listener_);
    listener_ = nullptr;
    if (tracked_)
        tracked_->setSelected(false);
    tracked_ = nullptr;
    Layer::onExit();
}

bool Menu::onBegan(Touch* touch) {
    if (!enabled_ || tracked_ || !isShownOnStage(*this))
        return false;
    MenuItemImage* item = itemAt(touch->getLocation());
    if (!item)
        return false;
    tracked_ = item;
    item->setSelected(true);
    return true;
}

void Menu::finishTouch(Touch* touch, bool mayActivate) {
    RefPtr<MenuItemImage> item = std::move(tracked_);
    if (!item)
        return;
    item->setSelected(false);
    // The callback may tear this menu down, so nothing of it is touched afterwards.
    if (mayActivate && itemAt(touch->getLocation()) == item.get())
        item->activate();
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isVisible() && containsWorldPoint(*item, worldPoint))
            return item;
    }
    return nullptr;
}

}  // namespace engine
