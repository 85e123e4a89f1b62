#pragma once
// The application delegate the platform drives: GL attributes, launch, background and foreground.

#include <engine/scene_manager.h>

class AppDelegate : private engine::Application {
  public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};
