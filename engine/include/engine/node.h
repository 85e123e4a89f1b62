#pragma once
// The scene-graph node: transform, tree, drawing order, and the actions and timers that run on it.

#include <engine/geometry.h>
#include <engine/ref.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;

// Called with the time since the timer last fired, in seconds.
using TimerCallback = std::function<void(float)>;

class Node : public Ref {
  public:
    static RefPtr<Node> create();

    // Tree. A parent keeps its children alive; children are drawn in (z, order added) order.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void removeChild(Node* child);
    void removeAllChildren();
    void removeFromParent();
    Node* getParent() const { return parent_; }
    // In drawing order (lowest z first, ties in the order added).
    const std::vector<Node*>& getChildren() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    // Transform. Rotation is in degrees, clockwise; the anchor is a fraction of the content size.
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s);
    virtual Size getContentSize() const { return contentSize_; }
    // Scenes and layers: the anchor is the pivot of scale and rotation but does not offset the node.
    void setAnchorIsPivotOnly(bool pivotOnly);
    bool isAnchorPivotOnly() const { return anchorPivotOnly_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // The content rectangle under the node-to-parent transform, in the parent's coordinates.
    Rect getBoundingBox() const;
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // On stage: part of the running scene. Timers, actions and listeners act only then.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // Actions. Started actions take their first step at the next frame's action step.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    int getNumberOfRunningActions() const;

    // Timers, keyed by name on this node: registering a key again replaces that timer.
    // interval 0 fires every frame; otherwise at most once a frame, passed the time accumulated.
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void scheduleEveryFrame(TimerCallback callback, const std::string& key) {
        schedule(std::move(callback), 0.0f, key);
    }
    // Fires once, on the first frame on which `delay` has passed (delay 0: the next frame).
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // Draws this node (when visible) and its children; `parentToWorld` maps the parent's space to the window.
    // Opacity cascades: the node is drawn at its own opacity times `parentOpacity` / 255.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, std::uint8_t parentOpacity);

  protected:
    Node();
    ~Node() override;
    // Draws this node's own content in its own space.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity);
    void markTransformDirty() { transformDirty_ = true; }

  private:
    void sortChildrenIfNeeded() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;  // each retained
    mutable bool childrenDirty_ = false;
    unsigned orderOfArrival_ = 0;
    unsigned nextArrival_ = 0;

    Vec2 position_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Vec2 anchor_;
    Size contentSize_;
    bool anchorPivotOnly_ = false;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    int localZOrder_ = 0;
    int tag_ = -1;
    std::string name_;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool running_ = false;

    friend class SceneManager;
    friend class Scene;
};

}  // namespace engine
