#include "scene_manager_internals.h"

#include <engine/input.h>
#include <engine/node.h>
#include <engine/scene.h>

#include <algorithm>
#include <new>
#include <unordered_map>

namespace engine {
namespace {

// Numbers the nodes that `drawIndex` asks about in the order they are drawn (z below 0, the node, the rest).
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& drawIndex, int& next) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], drawIndex, next);
    if (auto it = drawIndex.find(node); it != drawIndex.end())
        it->second = next;
    ++next;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], drawIndex, next);
}

bool canHear(const EventListener& listener, bool removed) {
    return !removed && listener.isEnabled() && (!listener.getNode() || listener.getNode()->isRunning());
}

using KeyHandler = std::function<void(int keyCode, Event*)>;

// Hands the key to each key listener's `handler`; only stopPropagation keeps it from the listeners after.
auto keyDelivery(int keyCode, KeyHandler KeyListener::*handler) {
    return [keyCode, handler](EventListener& l, Event& event) {
        auto* listener = dynamic_cast<KeyListener*>(&l);
        if (!listener)
            return false;
        // Called through a copy: a handler may replace itself while it runs.
        if (const KeyHandler call = listener->*handler)
            call(keyCode, &event);
        return false;
    };
}

}  // namespace

RefPtr<TouchListener> TouchListener::create() {
    return RefPtr<TouchListener>(new (std::nothrow) TouchListener());
}

RefPtr<KeyListener> KeyListener::create() {
    return RefPtr<KeyListener>(new (std::nothrow) KeyListener());
}

void EventDispatcher::addListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node)
        return;
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.emplace_back(listener);
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->removed_ = false;
    listenersChanged();
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener)
        return;
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.emplace_back(listener);
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->removed_ = false;
    listenersChanged();
}

void EventDispatcher::dropListener(EventListener* listener) {
    listener->removed_ = true;
    listener->node_ = nullptr;
    listenersChanged();
    // During a dispatch the list is being walked; it is compacted when the dispatch ends.
    if (!dispatching_)
        std::erase(listeners_, listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
        dropListener(listener);
}

void EventDispatcher::removeListenersForNode(Node* node) {
    if (!node)
        return;
    const auto boundUnder = [node](const EventListener* l) {
        for (const Node* n = l->node_; n; n = n->getParent()) {
            if (n == node)
                return true;
        }
        return false;
    };
    std::vector<EventListener*> doomed;
    for (const auto& l : listeners_) {
        if (!l->removed_ && boundUnder(l.get()))
            doomed.push_back(l.get());
    }
    for (EventListener* l : doomed) dropListener(l);
}

void EventDispatcher::removeAllListeners() {
    std::vector<RefPtr<EventListener>> all = listeners_;
    for (const auto& l : all) dropListener(l.get());
}

const std::vector<RefPtr<EventListener>>& EventDispatcher::listenersInHearingOrder() const {
    const std::uint64_t drawOrder = SceneManager::get()->internals().drawOrderChanges;
    if (orderValid_ && orderBuiltAt_ == drawOrder)
        return order_;
    std::unordered_map<const Node*, int> drawIndex;
    for (const auto& l : listeners_) {
        if (l->node_)
            drawIndex.emplace(l->node_, -1);
    }
    if (!drawIndex.empty()) {
        if (Scene* scene = SceneManager::get()->internals().running) {
            int next = 0;
            numberInDrawOrder(scene, drawIndex, next);
        }
    }
    struct Ranked {
        int group;  // 0: negative fixed priority, 1: scene graph, 2: other fixed priorities
        int rank;
        EventListener* listener;
    };
    // Whether a listener can hear is asked at each event; the order holds every one that may.
    std::vector<Ranked> ranked;
    for (const auto& l : listeners_) {
        if (l->removed_)
            continue;
        if (l->node_) {
            const int index = drawIndex[l->node_];
            if (index >= 0)
                ranked.push_back({1, -index, l.get()});  // a node off the running scene hears nothing
        } else {
            ranked.push_back({l->fixedPriority_ < 0 ? 0 : 2, l->fixedPriority_, l.get()});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& x, const Ranked& y) {
        return x.group != y.group ? x.group < y.group : x.rank < y.rank;
    });
    order_.clear();
    order_.reserve(ranked.size());
    for (const Ranked& r : ranked) order_.emplace_back(r.listener);
    orderValid_ = true;
    orderBuiltAt_ = drawOrder;
    return order_;
}

void EventDispatcher::listenersChanged() {
    orderValid_ = false;
    order_.clear();
}

template <class Deliver>
void EventDispatcher::deliver(Deliver deliverTo) {
    const bool wasDispatching = dispatching_;
    dispatching_ = true;
    Event event;
    // Listeners added meanwhile are not in this list: they hear from the next event on.
    const std::vector<RefPtr<EventListener>> order = listenersInHearingOrder();
    for (const auto& listener : order) {
        // An earlier handler may have removed or disabled it, or taken its node off the stage.
        if (!canHear(*listener, listener->removed_))
            continue;
        if (deliverTo(*listener, event) || event.isStopped())
            break;
    }
    endDispatch(wasDispatching);
}

void EventDispatcher::endDispatch(bool wasDispatching) {
    dispatching_ = wasDispatching;
    if (!dispatching_)
        std::erase_if(listeners_, [](const auto& l) { return l->removed_; });
}

void EventDispatcher::forgetTouch() {
    touches_.clear();
    for (const auto& l : listeners_) {
        if (auto* touchListener = dynamic_cast<TouchListener*>(l.get()))
            touchListener->claimed_ = false;
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 location) {
    if (phase == TouchPhase::Began) {
        if (!touches_.empty()) {
            // One touch at a time: a second finger is ignored; the same finger going down again means its
            // earlier touch was lost, so that one is cancelled first.
            if (touches_.front().id_ != touchId)
                return;
            dispatchTouch(TouchPhase::Cancelled, touchId, touches_.front().location_);
        }
        forgetTouch();
        Touch touch;
        touch.id_ = touchId;
        touch.location_ = touch.previous_ = touch.start_ = location;
        touches_.push_back(touch);
        deliver([&touch](EventListener& l, Event& event) {
            auto* listener = dynamic_cast<TouchListener*>(&l);
            if (!listener)
                return false;
            // Handlers are called through copies: a handler may replace itself while it runs.
            const auto began = listener->onTouchBegan;
            if (!began || !began(&touch, &event))
                return false;
            listener->claimed_ = true;
            return listener->swallow_;
        });
        return;
    }
    if (touches_.empty() || touches_.front().id_ != touchId)
        return;
    Touch touch = touches_.front();
    touch.previous_ = touch.location_;
    touch.location_ = location;
    const bool last = phase != TouchPhase::Moved;
    if (last) {
        touches_.clear();
    } else {
        touches_.front() = touch;
    }
    const auto handlerOf = [phase](const TouchListener& listener) {
        return phase == TouchPhase::Moved   ? listener.onTouchMoved
               : phase == TouchPhase::Ended ? listener.onTouchEnded
                                            : listener.onTouchCancelled;
    };
    deliver([&](EventListener& l, Event& event) {
        auto* listener = dynamic_cast<TouchListener*>(&l);
        if (!listener || !listener->claimed_)
            return false;
        if (last)
            listener->claimed_ = false;
        if (const auto handler = handlerOf(*listener))
            handler(&touch, &event);
        return listener->swallow_;
    });
}

void EventDispatcher::dispatchKeyReleased(int keyCode) {
    deliver(keyDelivery(keyCode, &KeyListener::onKeyReleased));
}

void EventDispatcher::dispatchKeyPressed(int keyCode) {
    deliver(keyDelivery(keyCode, &KeyListener::onKeyPressed));
}

}  // namespace engine
