/*
 * Turns raw touches into the BEGAN, MOVED, ENDED and CANCELED reports a widget's callback
 * receives. The listener is registered while the widget is on stage with touch enabled; onBegan
 * claims a touch and onTouchPhase carries it through to its end. touchId_ holds the claimed touch,
 * and taken_ marks it as lost to a page view, which calls cancelTouch once a drag begins.
 */
#include <engine/scene_manager.h>
#include <engine/ui.h>

#include "hit_test.h"

namespace engine::ui {

Widget::Widget() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_)
        return;
    touchEnabled_ = enabled;
    // Off stage only the flag changes and onEnter registers later, so PageView can enable touch in
    // its constructor.
    if (!isRunning())
        return;
    if (enabled)
        registerListener();
    else
        unregisterListener();
}

bool Widget::hitTest(Vec2 worldPoint) const {
    if (!containsWorldPoint(*this, worldPoint))
        return false;
    // An item scrolled out of view keeps its box, so each enclosing page view must contain the
    // point too.
    for (const Node* n = getParent(); n; n = n->getParent())
        if (dynamic_cast<const PageView*>(n) && !containsWorldPoint(*n, worldPoint))
            return false;
    return true;
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_)
        registerListener();
}

void Widget::onExit() {
    unregisterListener();
    Node::onExit();
}

void Widget::cancelTouch() {
    if (touchId_ < 0 || taken_)
        return;
    // touchId_ stays set: later phases still reach the page view, but the callback hears nothing
    // after this CANCELED.
    taken_ = true;
    highlighted_ = false;
    report(TouchEventType::CANCELED);
}

void Widget::report(TouchEventType type) {
    if (callback_)
        callback_(this, type);
}

void Widget::registerListener() {
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchPhase(TouchPhase::Moved, touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchPhase(TouchPhase::Ended, touch); };
    listener_->onTouchCancelled = [this](Touch* touch, Event*) {
        onTouchPhase(TouchPhase::Cancelled, touch);
    };
    SceneManager::get()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener_, this);
}

void Widget::unregisterListener() {
    if (listener_)
        SceneManager::get()->getEventDispatcher()->removeListener(listener_);
    listener_ = nullptr;
    touchId_ = -1;
    taken_ = false;
    highlighted_ = false;
}

PageView* Widget::scroller() {
    // The walk starts at the widget itself, so a page view touched directly scrolls itself.
    for (Node* n = this; n; n = n->getParent())
        if (auto* view = dynamic_cast<PageView*>(n))
            return view;
    return nullptr;
}

bool Widget::onBegan(Touch* touch) {
    if (!isShownOnStage(*this) || !hitTest(touch->getLocation()))
        return false;
    touchId_ = touch->getId();
    taken_ = false;
    onTouchPhase(TouchPhase::Began, touch);
    return true;
}

// The enclosing page view hears every phase first, so it can turn the touch into a scroll and take it over.
void Widget::onTouchPhase(TouchPhase phase, Touch* touch) {
    // The callback may drop the last other reference to this widget.
    RefPtr<Widget> keepAlive(this);
    if (RefPtr<PageView> view = scroller())
        view->handleTouch(phase, touch);
    // Read after handleTouch, which may have just cancelled this touch; the move that starts a
    // drag then reports CANCELED and no MOVED.
    const bool reporting = !taken_;
    const bool finished = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    // Cleared before the callback runs, so a cancelTouch from inside it cannot report twice.
    if (finished) {
        touchId_ = -1;
        taken_ = false;
    }
    if (!reporting)
        return;
    switch (phase) {
        case TouchPhase::Began:
            highlighted_ = true;
            report(TouchEventType::BEGAN);
            break;
        case TouchPhase::Moved:
            highlighted_ = hitTest(touch->getLocation());
            report(TouchEventType::MOVED);
            break;
        case TouchPhase::Ended:
            highlighted_ = false;
            report(hitTest(touch->getLocation()) ? TouchEventType::ENDED : TouchEventType::CANCELED);
            break;
        case TouchPhase::Cancelled:
            highlighted_ = false;
            report(TouchEventType::CANCELED);
            break;
    }
}

}  // namespace engine::ui
