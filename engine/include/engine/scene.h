#pragma once
// Scenes (roots of a screen), layers and colour layers, and the fade between scenes.

#include <engine/node.h>

namespace engine {

class Event;
class Touch;

// A layer stands at the origin with the window's size; its anchor is only a pivot.
class Layer : public Node {
  public:
    static RefPtr<Layer> create();
    // The set-up that subclasses run first; false when it fails.
    virtual bool init();
    // What a layer's own listeners call, for subclasses to override; these take and do nothing.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyReleased(int keyCode, Event* event);

  protected:
    Layer();
};

// A layer filled with one colour; the colour's alpha is its opacity.
class LayerColor : public Layer {
  public:
    static RefPtr<LayerColor> create(Color4B colour);
    static RefPtr<LayerColor> create(Color4B colour, float width, float height);

  protected:
    explicit LayerColor(Color4B colour);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) override;
};

// The root of a screen. The scene manager runs one scene, or two while a fade passes from one to the next.
class Scene : public Node {
  public:
    static RefPtr<Scene> create();
    virtual bool init();

  protected:
    Scene();
};

// Fades the running scene out to black over half the duration, then the new one in. Both keep running.
class TransitionFade : public Scene {
  public:
    static RefPtr<TransitionFade> create(float duration, Scene* incoming);
    Scene* getIncomingScene() const { return incoming_; }
    float getDuration() const { return duration_; }

  private:
    TransitionFade(float duration, Scene* incoming);
    float duration_;
    RefPtr<Scene> incoming_;
    friend class SceneManager;
};

// The end of a layer's or scene's `create`: takes the object just allocated (null when that failed) and runs
// its set-up; null when either step failed.
template <class T>
RefPtr<T> initialised(T* fresh) {
    RefPtr<T> held(fresh);
    return held && held->init() ? held : nullptr;
}

}  // namespace engine
