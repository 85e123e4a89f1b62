#pragma once
// Touch and key input: listeners, and the dispatcher that hands events to them in drawing order.

#include <engine/geometry.h>
#include <engine/ref.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Node;

// Key codes as the platform delivers them; the host's back key arrives as Back.
enum KeyCode : int {
    KEY_BACK = 6,
    KEY_BACKSPACE = 7,
};

class Touch {
  public:
    int getId() const { return id_; }
    // Window coordinates in design units, origin bottom-left.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }

  private:
    friend class EventDispatcher;
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

// Handed to each listener that hears an event: stopPropagation keeps it from the listeners after.
class Event {
  public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    friend class EventDispatcher;
    bool stopped_ = false;
};

class EventListener : public Ref {
  public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

  protected:
    EventListener() = default;

  private:
    friend class EventDispatcher;
    bool enabled_ = true;
    Node* node_ = nullptr;  // scene-graph priority; null for fixed priority
    int fixedPriority_ = 0;
    bool removed_ = false;
};

// Takes one touch at a time: began claims it (returns true) and the claimed touch's later phases come here.
class TouchListener : public EventListener {
  public:
    static RefPtr<TouchListener> create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // A swallowing listener that claims a touch hides it from the listeners after it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

  private:
    friend class EventDispatcher;
    bool swallow_ = false;
    bool claimed_ = false;
};

// Key listeners never swallow: each one hears the key unless an earlier one stops its propagation.
class KeyListener : public EventListener {
  public:
    static RefPtr<KeyListener> create();
    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Hands queued touches and keys to the listeners in hearing order; the scene manager owns the only one.
class EventDispatcher {
  public:
    // Ordered by where `node` is drawn, the topmost hearing first; acts only while the node is on stage.
    void addListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Lower priorities hear first, before every scene-graph listener when negative, after when positive.
    void addListenerWithFixedPriority(EventListener* listener, int priority);
    void removeListener(EventListener* listener);
    // Drops every listener bound to `node` or its descendants (called when a node is destroyed).
    void removeListenersForNode(Node* node);
    void removeAllListeners();

    void dispatchTouch(TouchPhase phase, int touchId, Vec2 location);
    void dispatchKeyReleased(int keyCode);
    void dispatchKeyPressed(int keyCode);

  private:
    friend class SceneManager;
    EventDispatcher() = default;
    // Those that can hear right now, in hearing order: negative fixed priorities, scene-graph listeners from
    // the node drawn on top down, then the other fixed priorities.
    // Kept until the listeners or any node tree's drawing order change.
    const std::vector<RefPtr<EventListener>>& listenersInHearingOrder() const;
    void listenersChanged();
    void dropListener(EventListener* listener);
    void endDispatch(bool wasDispatching);
    template <class Deliver>
    void deliver(Deliver deliverTo);
    // Forgets the touch in progress without telling anyone (its events are being dropped).
    void forgetTouch();
    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<Touch> touches_;
    bool dispatching_ = false;
    mutable std::vector<RefPtr<EventListener>> order_;
    mutable bool orderValid_ = false;
    mutable std::uint64_t orderBuiltAt_ = 0;
};

}  // namespace engine
