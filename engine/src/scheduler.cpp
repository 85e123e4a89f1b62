#include "scheduler.h"

#include <algorithm>

namespace engine {

void ActionManager::add(Node* node, Action* action, std::uint64_t firstFrame) {
    entries_.push_back({RefPtr<Action>(action), node, firstFrame, false});
}

void ActionManager::markRemoved(Entry& entry) {
    entry.removed = true;
    hasRemoved_ = true;
    entry.action->stop();
}

void ActionManager::remove(Action* action) {
    for (Entry& entry : entries_) {
        if (!entry.removed && entry.action.get() == action) {
            markRemoved(entry);
            return;
        }
    }
}

void ActionManager::removeAllOf(const Node* node) {
    for (Entry& entry : entries_) {
        if (!entry.removed && entry.node == node)
            markRemoved(entry);
    }
}

int ActionManager::countOf(const Node* node) const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [node](const Entry& e) { return !e.removed && e.node == node; }));
}

void ActionManager::step(double dt, std::uint64_t frame) {
    stepping_ = true;
    // Actions added during the walk land past `count`, and their first frame is a later one anyway.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].firstFrame > frame || !entries_[i].node->isRunning())
            continue;
        Action* action = entries_[i].action.get();
        action->step(dt);
        // The step may have run callbacks that grew the list, so the entry is looked up again.
        if (!entries_[i].removed && action->isDone())
            markRemoved(entries_[i]);
    }
    stepping_ = false;
    compact();
}

void ActionManager::compact() {
    if (!hasRemoved_ || stepping_)
        return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    hasRemoved_ = false;
}

void ActionManager::clear() {
    for (Entry& entry : entries_) {
        if (!entry.removed)
            markRemoved(entry);
    }
    compact();
}

TimerScheduler::Timer* TimerScheduler::find(const Node* node, const std::string& key) const {
    for (const auto& timer : timers_) {
        if (!timer->removed && timer->node == node && timer->key == key)
            return timer.get();
    }
    return nullptr;
}

void TimerScheduler::schedule(Node* node, const std::string& key, TimerCallback callback, float interval,
                              bool once, std::uint64_t firstFrame) {
    interval = std::max(interval, 0.0f);
    Timer* existing = find(node, key);
    if (existing && existing == firingNow_) {
        // Its callback is running right now: the new timer takes a fresh slot rather than overwrite the
        // function being executed.
        existing->removed = true;
        hasRemoved_ = true;
        existing = nullptr;
    }
    if (existing) {
        existing->callback = std::move(callback);
        existing->interval = interval;
        existing->once = once;
        existing->firstFrame = firstFrame;
        existing->accumulated = 0.0;
        return;
    }
    timers_.push_back(
        std::make_unique<Timer>(Timer{node, key, std::move(callback), interval, once, firstFrame}));
}

void TimerScheduler::unschedule(const Node* node, const std::string& key) {
    if (Timer* timer = find(node, key)) {
        timer->removed = true;
        hasRemoved_ = true;
        compact();
    }
}

void TimerScheduler::unscheduleAllOf(const Node* node) {
    for (auto& timer : timers_) {
        if (!timer->removed && timer->node == node) {
            timer->removed = true;
            hasRemoved_ = true;
        }
    }
    compact();
}

bool TimerScheduler::isScheduled(const Node* node, const std::string& key) const {
    return find(node, key) != nullptr;
}

void TimerScheduler::fire(double dt, std::uint64_t frame) {
    firing_ = true;
    fireGroup(true, dt, frame);
    fireGroup(false, dt, frame);
    firing_ = false;
    compact();
}

void TimerScheduler::fireGroup(bool everyFrame, double dt, std::uint64_t frame) {
    // Timers registered by a callback have a later first frame, so the walk may see them without firing them.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& timer = *timers_[i];
        const bool isEveryFrame = !timer.once && timer.interval == 0.0f;
        if (isEveryFrame != everyFrame || timer.removed || timer.firstFrame > frame ||
            !timer.node->isRunning())
            continue;
        timer.accumulated += dt;
        if (timer.accumulated < double(timer.interval) - kTimeEpsilon)
            continue;
        const float elapsed = float(timer.accumulated);
        timer.accumulated = 0.0;
        if (timer.once) {
            timer.removed = true;
            hasRemoved_ = true;
        }
        // The slot stays alive until the walk is over even when the callback unschedules it or destroys
        // its node.
        firingNow_ = &timer;
        timer.callback(elapsed);
        firingNow_ = nullptr;
    }
}

void TimerScheduler::compact() {
    if (!hasRemoved_ || firing_)
        return;
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
    hasRemoved_ = false;
}

void TimerScheduler::clear() {
    for (auto& timer : timers_) timer->removed = true;
    hasRemoved_ = !timers_.empty();
    compact();
}

}  // namespace engine
