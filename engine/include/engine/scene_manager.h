#pragma once
// The scene manager (runs and replaces scenes, owns the frame), the GL view and the application base.

#include <engine/geometry.h>
#include <engine/input.h>
#include <engine/ref.h>

#include <memory>
#include <string>

namespace engine {

class Renderer;
class Scene;

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    bool operator==(const GLContextAttrs&) const = default;
};

enum class ResolutionPolicy { ExactFit };

// The view the game draws into: a frame size in pixels mapped onto a design resolution.
class GLView : public Ref {
  public:
    static RefPtr<GLView> create(const std::string& name);
    // Applies to every view created afterwards.
    static void setGLContextAttrs(GLContextAttrs attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getName() const { return name_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    // Pixel point (origin top-left) to design point (origin bottom-left).
    Vec2 frameToDesign(Vec2 pixel) const;

  private:
    explicit GLView(std::string name) : name_(std::move(name)) {}
    std::string name_;
    Size design_{768, 1024};
    Size frame_{768, 1024};
};

// The one scene manager of the process: it owns the frame and the dispatcher, and is never destroyed.
class SceneManager {
  public:
    static SceneManager* get();
    // Releases every scene, listener, timer and action: a clean engine for the next run or test.
    void reset();

    GLView* getGLView() const { return view_; }
    void setGLView(GLView* view);
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    // The design resolution of the view (768 x 1024 when none is set).
    Size getWinSize() const;

    // The first scene; a second run while one runs is a replacement without transition.
    void runWithScene(Scene* scene);
    // Carried out at the frame boundary, after the frame's timers; the last request of a frame wins.
    void replaceScene(Scene* scene);
    // During a fade: the TransitionFade itself, whose getIncomingScene() is the scene coming in.
    Scene* getRunningScene() const;
    bool isInTransition() const;

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    EventDispatcher* getEventDispatcher() { return &dispatcher_; }
    // Input from a backend, dispatched at the input step of the next frame (dropped while stopped or fading).
    void queueTouch(TouchPhase phase, Vec2 location, int touchId = 0);
    void queueKeyReleased(int keyCode);

    // One frame of dt seconds: input, actions, timers, scene change, then drawing when a renderer is given.
    void mainLoop(double dt, Renderer* renderer = nullptr);
    // Draws the current frame (scene, or both scenes of a fade) without advancing time.
    void drawFrame(Renderer& renderer);
    std::uint64_t getFrameCount() const { return frames_; }
    double getTotalTime() const { return totalTime_; }

    // Engine internals used by nodes; not for game code.
    struct Internals;
    Internals& internals();

  private:
    SceneManager();
    void changeTo(Scene* next);
    void finishFade();
    void dispatchQueuedInput();
    RefPtr<GLView> view_;
    bool displayStats_ = true;
    float animationInterval_ = 1.0f / 60.0f;
    bool animating_ = true;
    EventDispatcher dispatcher_;
    std::uint64_t frames_ = 0;
    double totalTime_ = 0.0;
    std::unique_ptr<Internals> internals_;
};

// The languages a device can be set to, as getCurrentLanguage reports them.
enum class Language {
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Dutch,
    Russian,
    Korean,
    Japanese,
    Hungarian,
    Portuguese,
    Arabic,
    Norwegian,
    Polish,
    Turkish,
    Ukrainian,
    Romanian,
    Bulgarian,
};

enum class TargetPlatform { Linux, Android };

// The game's application delegate derives from this; the platform drives it. Delegates override the first
// operations; the rest keep the behaviour given here.
class Application {
  public:
    static Application* getInstance();
    virtual ~Application();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(float seconds);
    // Asked before the platform creates its GL view.
    virtual void initGLContextAttrs() {}
    // From the system's locale (LC_ALL, LC_MESSAGES, then LANG); English when it names no language listed.
    virtual Language getCurrentLanguage();
    // The two-letter code of getCurrentLanguage ("en", "fr", ...).
    virtual const char* getCurrentLanguageCode();
    virtual TargetPlatform getTargetPlatform();
    // The host app's version text; empty, as no host here has one.
    virtual std::string getVersion();
    // No browser is reached from here: nothing opens, and the answer is false.
    virtual bool openURL(const std::string& url);
    // Told when the window's size in pixels changes.
    virtual void applicationScreenSizeChanged(int width, int height);

  protected:
    Application();
};

}  // namespace engine
