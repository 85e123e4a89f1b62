#pragma once
// Menus of image items: an item acts when a touch that began on it ends on it.

#include <engine/input.h>
#include <engine/scene.h>
#include <engine/sprite.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

// An image item of a Menu: shows its selected image while pressed, calls back with itself as sender.
class MenuItemImage : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;
    static RefPtr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                        Callback callback);
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_flag_; }
    void activate();

  protected:
    explicit MenuItemImage(Callback callback);

  private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void showImages();
    RefPtr<Node> normal_, selected_;
    Callback callback_;
    bool selected_flag_ = false;
};

// Stands at its position like a layer; hit-tests its items where they are drawn and swallows what it takes.
class Menu : public Layer {
  public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> createWithItem(MenuItemImage* item);
    void addItem(MenuItemImage* item);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void onEnter() override;
    void onExit() override;

  protected:
    Menu();

  private:
    MenuItemImage* itemAt(Vec2 worldPoint) const;
    bool onBegan(Touch* touch);
    void finishTouch(Touch* touch, bool mayActivate);
    bool enabled_ = true;
    RefPtr<MenuItemImage> tracked_;  // held: a callback may remove the item while its touch is down
    RefPtr<TouchListener> listener_;
};

}  // namespace engine
