#include "scene_manager_internals.h"
#include "tint.h"

#include <engine/actions.h>
#include <engine/node.h>
#include <engine/renderer.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace engine {
namespace {

SceneManager::Internals& internals() {
    return SceneManager::get()->internals();
}

// Actions and timers registered now take their first step on the next frame, whether or not a frame is
// running.
std::uint64_t nextFrame() {
    return SceneManager::get()->getFrameCount() + 1;
}

void drawOrderChanged() {
    ++internals().drawOrderChanges;
}

// Retained copies, so that onEnter/onExit overrides may add or remove siblings while the walk goes on.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}

}  // namespace

RefPtr<Node> Node::create() {
    return RefPtr<Node>(new (std::nothrow) Node());
}

Node::Node() : anchor_(0.5f, 0.5f) {}

Node::~Node() {
    SceneManager* manager = SceneManager::get();
    manager->internals().actions.removeAllOf(this);
    manager->internals().timers.unscheduleAllOf(this);
    manager->getEventDispatcher()->removeListenersForNode(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::addChild(Node* child) {
    if (child)
        addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child->parent_ == this)
        return;
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == child)
            return;  // would make a cycle
    }
    RefPtr<Node> keep(child);
    child->removeFromParent();
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    drawOrderChanged();
    if (running_)
        child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child)
        return;
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this)
        return;
    RefPtr<Node> keep(child);
    if (running_)
        child->onExit();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;  // onExit already took it away
    children_.erase(it);
    drawOrderChanged();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeAllChildren() {
    std::vector<Node*> old;
    old.swap(children_);
    drawOrderChanged();
    for (Node* child : old) {
        if (running_)
            child->onExit();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParent() {
    if (parent_)
        parent_->removeChild(this);
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_)
        return;
    std::sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
        return l->localZOrder_ != r->localZOrder_ ? l->localZOrder_ < r->localZOrder_
                                                  : l->orderOfArrival_ < r->orderOfArrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag)
            return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name)
            return child;
    }
    return nullptr;
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    setScale(sx, scaleY_);
}

void Node::setScaleY(float sy) {
    setScale(scaleX_, sy);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(Size s) {
    if (s == contentSize_)
        return;
    contentSize_ = s;
    markTransformDirty();
}

void Node::setAnchorIsPivotOnly(bool pivotOnly) {
    anchorPivotOnly_ = pivotOnly;
    markTransformDirty();
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_)
        return;
    localZOrder_ = z;
    if (parent_) {
        parent_->childrenDirty_ = true;
        drawOrderChanged();
    }
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!transformDirty_)
        return transform_;
    // Clockwise degrees with y up: x' = x cos + y sin, y' = -x sin + y cos. Whole turns stay exact at 0.
    double cosR = 1.0, sinR = 0.0;
    if (rotation_ != 0.0f) {
        const double radians = double(rotation_) * std::numbers::pi / 180.0;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    AffineTransform t;
    t.a = float(cosR * scaleX_);
    t.b = float(-sinR * scaleX_);
    t.c = float(sinR * scaleY_);
    t.d = float(cosR * scaleY_);
    const Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // The anchor is the pivot; unless it is only a pivot, it is also the point placed at the position.
    const Vec2 pivotAt = anchorPivotOnly_ ? position_ + anchorInPoints : position_;
    t.tx = pivotAt.x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = pivotAt.y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), contentSize_));
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

void Node::onEnter() {
    running_ = true;
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && !child->running_)
            child->onEnter();
    }
}

void Node::onExit() {
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_)
            child->onExit();
    }
    running_ = false;
}

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    RefPtr<Action> keep(action);
    // An action object runs on one node at a time: running it again restarts it here.
    if (action->getTarget())
        internals().actions.remove(action);
    action->startWithTarget(this);
    internals().actions.add(this, action, nextFrame());
    return action;
}

void Node::stopAllActions() {
    internals().actions.removeAllOf(this);
}

void Node::stopAction(Action* action) {
    if (action && action->getTarget() == this)
        internals().actions.remove(action);
}

int Node::getNumberOfRunningActions() const {
    return internals().actions.countOf(this);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    internals().timers.schedule(this, key, std::move(callback), interval, false, nextFrame());
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    internals().timers.schedule(this, key, std::move(callback), delay, true, nextFrame());
}

void Node::unschedule(const std::string& key) {
    internals().timers.unschedule(this, key);
}

void Node::unscheduleAll() {
    internals().timers.unscheduleAllOf(this);
}

bool Node::isScheduled(const std::string& key) const {
    return internals().timers.isScheduled(this, key);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint8_t parentOpacity) {
    if (!visible_)
        return;
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // Opacity cascades: a node is drawn at its own opacity times its parent's.
    const std::uint8_t opacity = scaleByte(opacity_, parentOpacity);
    sortChildrenIfNeeded();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, toWorld, opacity);
    draw(renderer, toWorld, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, opacity);
}

void Node::draw(Renderer&, const AffineTransform&, std::uint8_t) {}

}  // namespace engine
