#include <engine/renderer.h>
#include <engine/ui.h>

#include "tint.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine::ui {

namespace {

// A touch that travels further than this from where it began is a drag, no longer a tap.
constexpr float kDragThreshold = 10.0f;
// Past either end a drag moves the list by this share of the finger's travel.
constexpr float kOverscrollResistance = 0.5f;
constexpr float kBounceBackSeconds = 0.3f;
constexpr float kScrollBarWidth = 4.0f;
constexpr Color4B kScrollBarColour{128, 128, 128, 160};
constexpr const char* kStepKey = "page_view.step";

// Fast at first, slowing to a stop.
float easeOut(float t) {
    const float rest = 1.0f - t;
    return 1.0f - rest * rest * rest * rest * rest;
}

// A bar at the right edge: its share of the view's height is the view's share of the list.
void drawScrollBar(Renderer& renderer, const AffineTransform& viewToWorld, Size view, const Node& inner,
                   std::uint8_t opacity) {
    const float innerHeight = inner.getContentSize().height;
    if (innerHeight <= view.height)
        return;
    const float barHeight = view.height * view.height / innerHeight;
    // 0 while the list shows its bottom (container at 0), 1 while it shows its top.
    const float upFromBottom = std::clamp(-inner.getPositionY() / (innerHeight - view.height), 0.0f, 1.0f);
    AffineTransform place;
    place.tx = view.width - kScrollBarWidth;
    place.ty = (view.height - barHeight) * upFromBottom;
    renderer.drawSolidRect(Size(kScrollBarWidth, barHeight), viewToWorld * place,
                           tinted(kScrollBarColour, Color3B{}, opacity));
}

template <class Visit>
void forEachDescendant(Node* root, const Visit& visit) {
    for (Node* child : root->getChildren()) {
        visit(child);
        forEachDescendant(child, visit);
    }
}

}  // namespace

struct PageView::Scroll {
    // The timed glide of the inner container (scroll to top, bounce back).
    bool gliding = false;
    Vec2 from, to;
    double elapsed = 0.0, duration = 0.0;
    bool attenuated = false;

    // The touch that may drag the list.
    int touchId = -1;
    Vec2 start, last;
    bool dragging = false;

    void glide(Vec2 current, Vec2 target, float seconds, bool attenuate) {
        gliding = true;
        from = current;
        to = target;
        elapsed = 0.0;
        duration = seconds;
        attenuated = attenuate;
    }

    // Where the glide has the container after dt more seconds; stops on the target exactly.
    Vec2 advance(float dt) {
        elapsed += dt;
        if (elapsed >= duration - 1e-6) {
            gliding = false;
            return to;
        }
        const float t = float(elapsed / duration);
        const float progress = attenuated ? easeOut(t) : t;
        return from + (to - from) * progress;
    }
};

PageView::PageView() : inner_(Node::create()), scroll_(std::make_shared<Scroll>()) {
    setAnchorPoint(Vec2());
    inner_->setAnchorPoint(Vec2());
    Node::addChild(inner_);
    setTouchEnabled(true);
}

RefPtr<PageView> PageView::create() {
    return RefPtr<PageView>(new (std::nothrow) PageView());
}

void PageView::setItemsMargin(float spacing) {
    spacing_ = spacing;
    layoutDirty_ = true;
}

void PageView::pushBackCustomItem(Widget* item) {
    addChild(item, item ? item->getLocalZOrder() : 0);
}

void PageView::addChild(Node* child, int localZOrder) {
    if (!child)
        return;
    inner_->addChild(child, localZOrder);
    if (auto* item = dynamic_cast<Widget*>(child))
        items_.push_back(item);
    layoutDirty_ = true;
}

// Items stack from the top, centred across; the container is at least as tall as the view and keeps its top
// edge where it was, so what the view shows stays put as items are added below.
void PageView::forceDoLayout() {
    layoutDirty_ = false;
    const Size view = getContentSize();
    float total = 0.0f;
    for (Widget* item : items_) total += item->getBoundingBox().size.height;
    if (!items_.empty())
        total += spacing_ * float(items_.size() - 1);
    const float innerHeight = std::max(total, view.height);
    const float oldHeight = inner_->getContentSize().height;
    inner_->setContentSize(Size(view.width, innerHeight));

    float top = innerHeight;
    for (Widget* item : items_) {
        const Rect box = item->getBoundingBox();
        const Vec2 placed((view.width - box.size.width) * 0.5f, top - box.size.height);
        item->setPosition(item->getPosition() + (placed - box.origin));
        top -= box.size.height + spacing_;
    }

    Vec2 position = inner_->getPosition();
    position.y = std::clamp(position.y - (innerHeight - oldHeight), view.height - innerHeight, 0.0f);
    inner_->setPosition(position);
}

Size PageView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void PageView::setInnerContainerPosition(Vec2 position) {
    inner_->setPosition(position);
}

Vec2 PageView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

void PageView::scrollToTop(float seconds, bool attenuated) {
    if (layoutDirty_)
        forceDoLayout();
    const Vec2 current = inner_->getPosition();
    const Vec2 top(current.x, getContentSize().height - inner_->getContentSize().height);
    if (seconds <= 0.0f) {
        scroll_->gliding = false;
        inner_->setPosition(top);
        return;
    }
    scroll_->glide(current, top, seconds, attenuated);
}

bool PageView::isScrolling() const {
    return scroll_->gliding || scroll_->dragging;
}

void PageView::onEnter() {
    Widget::onEnter();
    scheduleEveryFrame([this](float dt) { step(dt); }, kStepKey);
}

void PageView::step(float dt) {
    if (layoutDirty_)
        forceDoLayout();
    if (scroll_->gliding)
        inner_->setPosition(scroll_->advance(dt));
}

void PageView::handleTouch(TouchPhase phase, Touch* touch) {
    Scroll& scroll = *scroll_;
    const Vec2 location = touch->getLocation();
    if (phase == TouchPhase::Began) {
        // The latest touch takes the list: a finger on it stops any glide where it is.
        scroll.touchId = touch->getId();
        scroll.start = scroll.last = location;
        scroll.dragging = false;
        scroll.gliding = false;
        return;
    }
    if (touch->getId() != scroll.touchId)
        return;

    const float lowest = getContentSize().height - inner_->getContentSize().height;
    if (phase == TouchPhase::Moved) {
        const Vec2 travel = location - scroll.start;
        if (!scroll.dragging && std::hypot(travel.x, travel.y) > kDragThreshold) {
            scroll.dragging = true;
            cancelTouchesOfItems(scroll.touchId);
        }
        if (!scroll.dragging)
            return;
        const float y = inner_->getPositionY();
        float next = y + (location.y - scroll.last.y);
        if (!bounce_)
            next = std::clamp(next, lowest, 0.0f);
        else if (next > 0.0f || next < lowest)
            next = y + (next - y) * kOverscrollResistance;
        inner_->setPosition(inner_->getPositionX(), next);
        scroll.last = location;
        return;
    }

    scroll.touchId = -1;
    scroll.dragging = false;
    const Vec2 position = inner_->getPosition();
    const Vec2 inBounds(position.x, std::clamp(position.y, lowest, 0.0f));
    if (inBounds != position)
        scroll.glide(position, inBounds, kBounceBackSeconds, true);
}

void PageView::cancelTouchesOfItems(int touchId) {
    // Gathered first: a cancelled widget's callback may change the tree being walked.
    std::vector<RefPtr<Widget>> holders;
    forEachDescendant(inner_, [&holders, touchId](Node* node) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget->touchId_ == touchId)
            holders.emplace_back(widget);
    });
    for (Widget* widget : holders) widget->cancelTouch();
}

void PageView::visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) {
    if (!isVisible())
        return;
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    renderer.pushClip(toWorld.applyToRect(Rect(Vec2(), getContentSize())));
    Node::visit(renderer, parentToWorld, parentOpacity);
    if (scrollBar_)
        drawScrollBar(renderer, toWorld, getContentSize(), *inner_, scaleByte(getOpacity(), parentOpacity));
    renderer.popClip();
}

}  // namespace engine::ui
