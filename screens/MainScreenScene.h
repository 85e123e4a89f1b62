#pragma once
// The title screen: animated letter wheel, a Play button that opens the stored level, and the settings
// buttons.

#include <engine/ref.h>
#include <engine/scene.h>

namespace engine {
class Event;
class Sprite;
class Touch;
class TouchListener;
}  // namespace engine

class Pirl_setting_panel;

// The settings panel of the latest title set-up.
extern Pirl_setting_panel* mainSetting;

class MainScreen : public engine::Scene {
  public:
    static engine::RefPtr<MainScreen> createScene();
    // Null when the scene's own set-up fails.
    static engine::RefPtr<MainScreen> create();
    bool init() override;

    // Back (6) and backspace (7) open the host's exit dialog.
    virtual void onKeyReleased(int keyCode, engine::Event* event);
    // Claims every touch; a touch on the Play button opens the stored level.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // Fit to the host's banner.
    void delay_5_second(float dt);
    void getscale_method(float dt);
    void view_scale(float dt);

    engine::Sprite* playBtn = nullptr;               // owned by the scene graph
    engine::TouchListener* touchListener = nullptr;  // owned by the event dispatcher

  protected:
    MainScreen() = default;
};
