#pragma once
// UI widgets: image buttons that report their touch phases, and a vertical page view that scrolls.

#include <engine/input.h>
#include <engine/sprite.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

class PageView;

// A node that takes touches where it is drawn and reports them to a callback with itself as sender.
class Widget : public Node {
  public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType)>;
    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Off (the default): the widget keeps its image's size whatever content size it is given.
    void ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    // True when the world point lies on the widget and inside every clipping ancestor.
    bool hitTest(Vec2 worldPoint) const;
    void onEnter() override;
    void onExit() override;
    // A touch taken over by a scrolling parent: the widget reports it cancelled.
    void cancelTouch();

  protected:
    Widget();
    void report(TouchEventType type);
    // While a touch that began on the widget is down on it.
    bool isHighlighted() const { return highlighted_; }
    bool ignoreSize_ = true;

  private:
    friend class PageView;  // finds the widgets that hold the touch it turns into a scroll
    bool onBegan(Touch* touch);
    void onTouchPhase(TouchPhase phase, Touch* touch);
    void registerListener();
    void unregisterListener();
    PageView* scroller();
    TouchCallback callback_;
    bool touchEnabled_ = false;
    bool highlighted_ = false;
    int touchId_ = -1;    // the touch this widget claimed, -1 when none
    bool taken_ = false;  // that touch became a scroll: nothing more is reported for it
    RefPtr<TouchListener> listener_;
};

// An image widget that shows its pressed image while its touch is on it.
class Button : public Widget {
  public:
    static RefPtr<Button> create(const std::string& normalImage, const std::string& pressedImage = "",
                                 const std::string& disabledImage = "");
    void setContentSize(Size s) override;
    Size getContentSize() const override;

  protected:
    Button() = default;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

  private:
    RefPtr<Texture> normal_, pressed_;
    Size customSize_;
};

// Items laid out top to bottom with a spacing inside an inner container that scrolls; clips its children.
class PageView : public Widget {
  public:
    enum class Direction { VERTICAL };
    static RefPtr<PageView> create();
    void setDirection(Direction) {}
    void setBounceEnabled(bool on) { bounce_ = on; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    void setItemsMargin(float spacing);
    void pushBackCustomItem(Widget* item);
    void addChild(Node* child, int localZOrder);
    const std::vector<Widget*>& getItems() const { return items_; }
    // Lays the items out now rather than at the next frame.
    void forceDoLayout();
    Node* getInnerContainer() const { return inner_; }
    Size getInnerContainerSize() const;
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const;
    // Scrolls so the first item shows at the top, over `seconds`; attenuated: fast first, slowing to a stop.
    void scrollToTop(float seconds, bool attenuated);
    bool isScrolling() const;

    void onEnter() override;
    // Drag scrolling: a touch that moves more than 10 units becomes a scroll and cancels its button.
    void handleTouch(TouchPhase phase, Touch* touch);

  protected:
    PageView();
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) override;

  private:
    void step(float dt);
    void cancelTouchesOfItems(int touchId);
    RefPtr<Node> inner_;
    std::vector<Widget*> items_;
    float spacing_ = 0.0f;
    bool bounce_ = false;
    bool scrollBar_ = true;
    bool layoutDirty_ = false;
    struct Scroll;
    std::shared_ptr<Scroll> scroll_;
};

}  // namespace engine::ui
