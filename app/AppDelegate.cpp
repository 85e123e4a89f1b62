/*
 * Sets the engine up at launch, and stops and restarts its animation as the app leaves and returns
 * to the foreground. Launch runs in a fixed order: the GL view is taken or made, the frame
 * interval and design size are set on it and the scene manager, then GameController opens the
 * splash and has its sound flags turned on. Those setters also write to the settings store.
 */
#include "app/AppDelegate.h"

#include "app/GameController.h"

#include <engine/scene_manager.h>

namespace {

constexpr float kDesignWidth = 768.0f;
constexpr float kDesignHeight = 1024.0f;
constexpr float kFrameInterval = 1.0f / 60.0f;

}  // namespace

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::SceneManager* scenes = engine::SceneManager::get();
    engine::GLView* view = scenes->getGLView();
    // A host that owns its view has made one already; it is kept.
    if (!view) {
        const engine::RefPtr<engine::GLView> created = engine::GLView::create("Lexiboo");
        scenes->setGLView(created);
        view = created;
    }
    scenes->setDisplayStats(false);
    scenes->setAnimationInterval(kFrameInterval);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);

    GameController* controller = GameController::getInstance();
    // The zeros fill level and third, which createScene passes on for the gameplay screen only.
    controller->createScene(SCREEN_SPLASH, 0, 0);
    // Whatever the splash restored, a launch always starts with effects and music on.
    controller->setSFXEnabled(true);
    controller->setBGMEnabled(true);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::SceneManager::get()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::SceneManager::get()->startAnimation();
}
