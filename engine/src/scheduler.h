#pragma once
// The engine's lists of running actions and registered timers. Entries are never erased while a list is being
// stepped: removal only marks them, and the list is compacted once the step is over, so callbacks may start,
// stop or destroy anything (their own node included) without invalidating the walk.

#include <engine/actions.h>
#include <engine/node.h>
#include <engine/ref.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ActionManager {
  public:
    // `firstFrame`: the frame number whose action step takes the action's first step.
    void add(Node* node, Action* action, std::uint64_t firstFrame);
    void remove(Action* action);
    void removeAllOf(const Node* node);
    int countOf(const Node* node) const;
    // Steps every action whose first frame has come and whose node is on stage.
    void step(double dt, std::uint64_t frame);
    void clear();

  private:
    struct Entry {
        RefPtr<Action> action;
        const Node* node;
        std::uint64_t firstFrame;
        bool removed;
    };
    void markRemoved(Entry& entry);
    void compact();
    std::vector<Entry> entries_;
    bool stepping_ = false;
    bool hasRemoved_ = false;
};

class TimerScheduler {
  public:
    // Registers or, when the node already has a timer under `key`, replaces it in place.
    void schedule(Node* node, const std::string& key, TimerCallback callback, float interval, bool once,
                  std::uint64_t firstFrame);
    void unschedule(const Node* node, const std::string& key);
    void unscheduleAllOf(const Node* node);
    bool isScheduled(const Node* node, const std::string& key) const;
    // Every-frame timers first, then interval and one-shot timers, each group in registration order.
    void fire(double dt, std::uint64_t frame);
    void clear();

  private:
    struct Timer {
        const Node* node;
        std::string key;
        TimerCallback callback;
        float interval;  // one-shot timers: the delay
        bool once;
        std::uint64_t firstFrame;
        double accumulated = 0.0;
        bool removed = false;
    };
    Timer* find(const Node* node, const std::string& key) const;
    void fireGroup(bool everyFrame, double dt, std::uint64_t frame);
    void compact();
    // Owned through pointers so that a timer stays put while its callback registers others.
    std::vector<std::unique_ptr<Timer>> timers_;
    Timer* firingNow_ = nullptr;
    bool firing_ = false;
    bool hasRemoved_ = false;
};

// Two times closer than this are the same instant: frame steps summed in floating point reach a length
// a hair early or late.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace engine
