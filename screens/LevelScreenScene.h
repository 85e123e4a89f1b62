#pragma once
// The level selection: 100 pages in a vertical page view, locked above the stored progress.

#include "levels/LevelCatalogue.h"

#include <engine/ref.h>
#include <engine/scene.h>

#include <array>

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
class TouchListener;
namespace ui {
class Button;
class PageView;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

class LevelScreen : public engine::Scene {
  public:
    static constexpr int kLevelCount = levels::kLevelCount;

    static engine::RefPtr<LevelScreen> createScene();
    // Null when the scene's own set-up fails. Every build asks the host for a full-screen advert.
    static engine::RefPtr<LevelScreen> create();
    bool init() override;

    // Back (6) and backspace (7) ask the host's back-key dialog and poll for its confirmation.
    virtual void onKeyReleased(int keyCode, engine::Event* event);

    // Play-button callback: opens the sender's level when it is unlocked and the finger lifts on it.
    void GetLevelNo(engine::Ref* sender, engine::ui::TouchEventType type);
    // The home button acts as soon as the touch begins.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    // Nothing waits for the finger to lift: home has acted when the touch began, levels on their own buttons.
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // Per frame after a back key: fades to the title once the host confirms.
    void keyBackClicked1(float dt);

    // Fit to the host's banner.
    void delay_5_second(float dt);
    void getscale_method(float dt);
    void view_scale(float dt);

    // Not owning: the scene graph holds every node.
    engine::Sprite* homeBtn = nullptr;
    engine::Sprite* levelBackground = nullptr;
    engine::Sprite* paperSprite = nullptr;
    std::array<engine::ui::Button*, kLevelCount> levelPages{};
    std::array<engine::ui::Button*, kLevelCount> playBtns{};
    std::array<engine::Label*, kLevelCount> pageLabels{};
    std::array<engine::Sprite*, kLevelCount> lockSprites{};  // scale 1 locked, 0 open
    engine::ui::PageView* levelPageView = nullptr;
    engine::TouchListener* touchListener = nullptr;

  protected:
    LevelScreen() = default;
};
