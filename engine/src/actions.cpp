/*
 * Changes nodes over time: an action is started on a node, then stepped with time increments until
 * it is done. A plain timed action turns its elapsed time into progress, 1 at the end, and its
 * update writes the resulting value into the node. Where one action or pass follows another, the
 * time the ended one did not use goes to the next, so chains do not drift with the step size. A
 * null target means stopped; composites check it again after stepping an inner action, because a
 * callback may have stopped them.
 */
#include "scheduler.h"

#include <engine/actions.h>
#include <engine/node.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {
namespace {

template <class T>
T lerp(T from, T to, float t) {
    // The end value is set exactly, not approached through rounding; eased progress may pass beyond it.
    return t == 1.0f ? to : from + (to - from) * t;
}

// The composites dereference their parts unchecked, so nulls are dropped here first. A list of
// nothing but nulls gives an empty composite, which is done after its first step.
std::vector<RefPtr<FiniteTimeAction>> withoutNulls(std::vector<RefPtr<FiniteTimeAction>> actions) {
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return !a; });
    return actions;
}

// Steps `inner` by dt; each time a pass ends and `anotherPass()` allows one more, restarts it (so it reads
// its start values afresh) and hands it the time left over. Returns false when the owner got stopped
// meanwhile.
template <class AnotherPass>
bool stepPasses(FiniteTimeAction& inner, const Action& owner, double dt, AnotherPass anotherPass) {
    double remaining = dt;
    for (;;) {
        inner.step(remaining);
        if (!owner.getTarget())
            return false;
        if (!inner.isDone() || !anotherPass())
            return true;
        // Must be read before the restart, which sets the leftover back to zero.
        remaining = inner.getLeftover();
        inner.startWithTarget(owner.getTarget());
        // A pass of no length would run every pass at once; it takes one step each instead.
        if (remaining <= 0.0 || inner.getDuration() <= kTimeEpsilon)
            return true;
    }
}

}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

// Clears all progress, so the same object can run again; the repeating actions depend on that.
void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
    leftover_ = 0.0;
    firstStep_ = true;
}

// With duration 0.5, elapsed 0.4 and dt 0.3, elapsed becomes 0.7: update gets exactly 1 and 0.2 is
// left over for whatever follows. A duration of zero counts as finished at once, so the division
// is not reached.
void FiniteTimeAction::step(double dt) {
    if (!target_)
        return;
    firstStep_ = false;
    elapsed_ += dt;
    const bool finished = elapsed_ >= duration_ - kTimeEpsilon;
    leftover_ = finished ? std::max(0.0, elapsed_ - std::max(duration_, 0.0)) : 0.0;
    update(finished ? 1.0f : float(elapsed_ / duration_));
}

// firstStep_ keeps an action of zero length from counting as done before it has run, so it still
// gets its one update.
bool FiniteTimeAction::isDone() const {
    return !firstStep_ && elapsed_ >= duration_ - kTimeEpsilon;
}

RefPtr<MoveTo> MoveTo::create(double duration, Vec2 position) {
    return RefPtr<MoveTo>(new (std::nothrow) MoveTo(duration, position));
}

// The start is read here, not at creation, so in a sequence the move leaves from where the earlier
// steps put the node. The target must not be null.
void MoveTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    target_->setPosition(lerp(start_, end_, t));
}

void RelativeMove::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    placed_ = target->getPosition();
    originX_ = placed_.x;
    originY_ = placed_.y;
}

// Whatever moved the node since the last call is added to the origin, so other movers are kept.
// With origin and last placement at 10 and the node found at 13, the origin becomes 13, and an
// offset of 5 places the node at 18.
void RelativeMove::offsetBy(Vec2 offset) {
    // Adding each step's change to the node would round at every step; placing it from the origin rounds
    // once.
    const Vec2 now = target_->getPosition();
    originX_ += double(now.x) - double(placed_.x);
    originY_ += double(now.y) - double(placed_.y);
    placed_ = Vec2(float(originX_ + double(offset.x)), float(originY_ + double(offset.y)));
    target_->setPosition(placed_);
}

RefPtr<MoveBy> MoveBy::create(double duration, Vec2 delta) {
    return RefPtr<MoveBy>(new (std::nothrow) MoveBy(duration, delta));
}

void MoveBy::update(float t) {
    offsetBy(lerp(Vec2(), delta_, t));
}

RefPtr<JumpBy> JumpBy::create(double duration, Vec2 delta, float height, int jumps) {
    return RefPtr<JumpBy>(new (std::nothrow) JumpBy(duration, delta, height, jumps));
}

// Each hop is a parabola that peaks at half its length. With 2 jumps, t = 0.25 gives hop 0.5 and
// the full height; t = 1 gives hop 0, so the node lands exactly on delta. A count of zero or less
// gives a straight move.
void JumpBy::update(float t) {
    const float hop = std::fmod(t * float(std::max(jumps_, 0)), 1.0f);
    offsetBy(lerp(Vec2(), delta_, t) + Vec2(0.0f, height_ * 4.0f * hop * (1.0f - hop)));
}

RefPtr<RotateBy> RotateBy::create(double duration, float degrees) {
    return RefPtr<RotateBy>(new (std::nothrow) RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
}

// Works from the angle read at the start, so a rotation set by others meanwhile is overwritten,
// unlike in RelativeMove.
void RotateBy::update(float t) {
    target_->setRotation(lerp(start_, start_ + degrees_, t));
}

RefPtr<ScaleTo> ScaleTo::create(double duration, float scale) {
    return create(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(double duration, float scaleX, float scaleY) {
    return RefPtr<ScaleTo>(new (std::nothrow) ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

RefPtr<FadeTo> FadeTo::create(double duration, std::uint8_t opacity) {
    return RefPtr<FadeTo>(new (std::nothrow) FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Eased progress may overshoot 0..1; opacity stays in its range.
    const float value = lerp(float(start_), float(end_), t);
    // Clamped while still a long, because the narrowing cast would wrap: 277 would become 21
    // instead of 255.
    target_->setOpacity(std::uint8_t(std::clamp(std::lround(value), 0L, 255L)));
}

RefPtr<FadeTo> FadeIn::create(double duration) {
    return FadeTo::create(duration, 255);
}

RefPtr<FadeTo> FadeOut::create(double duration) {
    return FadeTo::create(duration, 0);
}

RefPtr<DelayTime> DelayTime::create(double duration) {
    return RefPtr<DelayTime>(new (std::nothrow) DelayTime(duration));
}

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> steps) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(steps));
}

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> steps) {
    return RefPtr<Sequence>(new (std::nothrow) Sequence(withoutNulls(std::move(steps))));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> steps)
    : FiniteTimeAction(0.0), steps_(std::move(steps)) {
    for (const auto& s : steps_) duration_ += s->getDuration();
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    if (!steps_.empty())
        steps_.front()->startWithTarget(target);
}

// One call may run through several steps. With steps of 0.2 and 0.3 and dt 0.25, the first ends
// with 0.05 over, and the second starts and advances by 0.05. Each step starts only after the
// previous one ended, so it reads the values that one left.
void Sequence::step(double dt) {
    if (!target_)
        return;
    firstStep_ = false;
    elapsed_ += dt;
    double remaining = dt;
    while (current_ < steps_.size()) {
        FiniteTimeAction& current = *steps_[current_];
        current.step(remaining);
        if (!target_)
            return;  // a callback stopped the sequence or took its node away
        if (!current.isDone())
            return;
        remaining = current.getLeftover();
        if (++current_ < steps_.size())
            steps_[current_]->startWithTarget(target_);
    }
    // Reached only when no step remains; an empty sequence hands on the whole dt.
    leftover_ = remaining;
}

bool Sequence::isDone() const {
    return !firstStep_ && current_ >= steps_.size();
}

void Sequence::stop() {
    for (const auto& s : steps_) s->stop();
    FiniteTimeAction::stop();
}

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> parts) {
    return RefPtr<Spawn>(new (std::nothrow) Spawn(withoutNulls(parts)));
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> parts) : FiniteTimeAction(0.0), parts_(std::move(parts)) {
    for (const auto& p : parts_) duration_ = std::max(duration_, p->getDuration());
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (const auto& p : parts_) p->startWithTarget(target);
}

// Every unfinished part gets the full dt, since they run side by side; finished ones are skipped
// so they do not update again. The leftover counts from the longest part: with parts of 0.2 and
// 0.5 and 0.6 elapsed, it is 0.1.
void Spawn::step(double dt) {
    if (!target_)
        return;
    firstStep_ = false;
    elapsed_ += dt;
    for (const auto& p : parts_) {
        if (p->isDone())
            continue;
        p->step(dt);
        if (!target_)
            return;
    }
    if (isDone())
        leftover_ = std::max(0.0, elapsed_ - duration_);
}

bool Spawn::isDone() const {
    return !firstStep_ &&
           std::all_of(parts_.begin(), parts_.end(), [](const auto& p) { return p->isDone(); });
}

void Spawn::stop() {
    for (const auto& p : parts_) p->stop();
    FiniteTimeAction::stop();
}

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> inner, std::uint32_t times) {
    if (!inner)
        return nullptr;
    return RefPtr<Repeat>(new (std::nothrow) Repeat(std::move(inner), times));
}

// The base is initialised before the members, so the duration is read before inner is moved from.
Repeat::Repeat(RefPtr<FiniteTimeAction> inner, std::uint32_t times)
    : FiniteTimeAction(inner->getDuration() * double(times)), inner_(std::move(inner)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    passes_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::step(double dt) {
    if (!target_)
        return;
    firstStep_ = false;
    // A count of zero ends on the first step without stepping the inner action, and passes on all
    // of dt.
    if (passes_ >= times_) {
        leftover_ = dt;
        return;
    }
    // Passes are counted, never derived from a total time: a long count keeps every pass its full length.
    stepPasses(*inner_, *this, dt, [this] { return ++passes_ < times_; });
    // The last pass is not restarted, so the inner action still holds its leftover.
    if (passes_ >= times_)
        leftover_ = inner_->getLeftover();
}

bool Repeat::isDone() const {
    return !firstStep_ && passes_ >= times_;
}

void Repeat::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> inner) {
    if (!inner)
        return nullptr;
    return RefPtr<RepeatForever>(new (std::nothrow) RepeatForever(std::move(inner)));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(double dt) {
    if (target_)
        stepPasses(*inner_, *this, dt, [] { return true; });
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<FiniteTimeAction> inner) {
    if (!inner)
        return nullptr;
    return RefPtr<EaseBackOut>(new (std::nothrow) EaseBackOut(std::move(inner)));
}

EaseBackOut::EaseBackOut(RefPtr<FiniteTimeAction> inner)
    : FiniteTimeAction(inner->getDuration()), inner_(std::move(inner)) {}

void EaseBackOut::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

// Progress runs past the end and comes back: t = 0 gives 0, t = 0.5 already about 1.088, and t = 1
// exactly 1, which lets lerp set the precise end value. The inner action is driven through update
// alone; its own clock does not advance.
void EaseBackOut::update(float t) {
    constexpr float overshoot = 1.70158f;
    const float u = t - 1.0f;
    inner_->update(t >= 1.0f ? 1.0f : u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f);
}

void EaseBackOut::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return RefPtr<CallFunc>(new (std::nothrow) CallFunc(std::move(fn)));
}

void CallFunc::update(float) {
    if (fn_)
        fn_();
}

RefPtr<Show> Show::create() {
    return RefPtr<Show>(new (std::nothrow) Show());
}

void Show::update(float) {
    target_->setVisible(true);
}

RefPtr<Hide> Hide::create() {
    return RefPtr<Hide>(new (std::nothrow) Hide());
}

void Hide::update(float) {
    target_->setVisible(false);
}

}  // namespace engine
