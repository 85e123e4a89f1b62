#pragma once
// Timed changes of a node. Each action object runs on one node at a time; build a fresh one per use.

#include <engine/geometry.h>
#include <engine/ref.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

class Node;

class Action : public Ref {
  public:
    // Called when the action starts (again) on a node; reads its start values from the node.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds of frame time.
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;
    virtual void stop();
    Node* getTarget() const { return target_; }

  protected:
    Node* target_ = nullptr;  // not retained: the node owns its running actions
};

// An action of a fixed length. update(t) receives the progress in 0..1.
class FiniteTimeAction : public Action {
  public:
    double getDuration() const { return duration_; }
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    virtual void update(float progress) = 0;
    double getElapsed() const { return elapsed_; }
    // Seconds of the finishing step past the end, handed on to whatever runs next.
    double getLeftover() const { return leftover_; }

  protected:
    explicit FiniteTimeAction(double duration) : duration_(duration) {}
    double duration_;
    double elapsed_ = 0.0;
    double leftover_ = 0.0;
    bool firstStep_ = true;
};

class MoveTo : public FiniteTimeAction {
  public:
    static RefPtr<MoveTo> create(double duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    MoveTo(double d, Vec2 p) : FiniteTimeAction(d), end_(p) {}
    Vec2 start_, end_;
};

// A move relative to wherever the node is: whatever else moves the node meanwhile (other relative actions
// included) moves this action's origin along, so every mover takes full effect. A node that only this action
// moves ends exactly on its start plus the delta.
class RelativeMove : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;

  protected:
    using FiniteTimeAction::FiniteTimeAction;
    // Places the node `offset` away from this action's origin.
    void offsetBy(Vec2 offset);

  private:
    // Where the node would stand without this action, kept in double precision so that the others' moves
    // it takes in add up without rounding.
    double originX_ = 0.0, originY_ = 0.0;
    Vec2 placed_;  // where this action last put it
};

class MoveBy : public RelativeMove {
  public:
    static RefPtr<MoveBy> create(double duration, Vec2 delta);
    void update(float t) override;

  private:
    MoveBy(double d, Vec2 delta) : RelativeMove(d), delta_(delta) {}
    Vec2 delta_;
};

// `jumps` parabolic hops of `height` while moving by `delta`.
class JumpBy : public RelativeMove {
  public:
    static RefPtr<JumpBy> create(double duration, Vec2 delta, float height, int jumps);
    void update(float t) override;

  private:
    JumpBy(double d, Vec2 delta, float h, int j) : RelativeMove(d), delta_(delta), height_(h), jumps_(j) {}
    Vec2 delta_;
    float height_;
    int jumps_;
};

class RotateBy : public FiniteTimeAction {
  public:
    static RefPtr<RotateBy> create(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateBy(double d, float deg) : FiniteTimeAction(d), degrees_(deg) {}
    float degrees_;
    float start_ = 0.0f;
};

class ScaleTo : public FiniteTimeAction {
  public:
    static RefPtr<ScaleTo> create(double duration, float scale);
    static RefPtr<ScaleTo> create(double duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    ScaleTo(double d, float sx, float sy) : FiniteTimeAction(d), endX_(sx), endY_(sy) {}
    float startX_ = 1.0f, startY_ = 1.0f, endX_, endY_;
};

class FadeTo : public FiniteTimeAction {
  public:
    static RefPtr<FadeTo> create(double duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo(double d, std::uint8_t o) : FiniteTimeAction(d), end_(o) {}
    std::uint8_t start_ = 255, end_;
};

struct FadeIn {
    static RefPtr<FadeTo> create(double duration);
};
struct FadeOut {
    static RefPtr<FadeTo> create(double duration);
};

class DelayTime : public FiniteTimeAction {
  public:
    static RefPtr<DelayTime> create(double duration);
    void update(float) override {}

  private:
    explicit DelayTime(double d) : FiniteTimeAction(d) {}
};

// Runs its steps one after the other, handing the time one step leaves over to the next.
class Sequence : public FiniteTimeAction {
  public:
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> steps);
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> steps);
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    void update(float) override {}
    void stop() override;

  private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> steps);
    std::vector<RefPtr<FiniteTimeAction>> steps_;
    std::size_t current_ = 0;
};

// Runs its parts together; lasts as long as the longest.
class Spawn : public FiniteTimeAction {
  public:
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> parts);
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    void update(float) override {}
    void stop() override;

  private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> parts);
    std::vector<RefPtr<FiniteTimeAction>> parts_;
};

// Counted repeat: restarts the inner action for each pass and carries leftover time into the next.
class Repeat : public FiniteTimeAction {
  public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> inner, std::uint32_t times);
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    void update(float) override {}
    void stop() override;
    std::uint32_t getCompletedPasses() const { return passes_; }

  private:
    Repeat(RefPtr<FiniteTimeAction> inner, std::uint32_t times);
    RefPtr<FiniteTimeAction> inner_;
    std::uint32_t times_;
    std::uint32_t passes_ = 0;
};

class RepeatForever : public Action {
  public:
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> inner);
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;

  private:
    explicit RepeatForever(RefPtr<FiniteTimeAction> inner) : inner_(std::move(inner)) {}
    RefPtr<FiniteTimeAction> inner_;
};

// Overshoots a little and settles on the inner action's end value. Eases one interpolating action (move,
// jump, rotate, scale, fade), not a sequence or spawn.
class EaseBackOut : public FiniteTimeAction {
  public:
    static RefPtr<EaseBackOut> create(RefPtr<FiniteTimeAction> inner);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

  private:
    explicit EaseBackOut(RefPtr<FiniteTimeAction> inner);
    RefPtr<FiniteTimeAction> inner_;
};

// Instant: runs the function on its first step.
class CallFunc : public FiniteTimeAction {
  public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void update(float t) override;

  private:
    explicit CallFunc(std::function<void()> fn) : FiniteTimeAction(0.0), fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

class Show : public FiniteTimeAction {
  public:
    static RefPtr<Show> create();
    void update(float t) override;

  private:
    Show() : FiniteTimeAction(0.0) {}
};

class Hide : public FiniteTimeAction {
  public:
    static RefPtr<Hide> create();
    void update(float t) override;

  private:
    Hide() : FiniteTimeAction(0.0) {}
};

}  // namespace engine
