#pragma once
// The title's settings control: a gear that fans out rate, sound, more-games and share buttons to its right.

#include <engine/ref.h>
#include <engine/scene.h>

#include <array>
#include <cstdint>

namespace engine {
class Menu;
class MenuItemImage;
}  // namespace engine

// The sound button's state for the whole process: true at start, never stored.
extern bool is_music_on;

class Pirl_setting_panel : public engine::Layer {
  public:
    // Null when the layer's own set-up fails.
    static engine::RefPtr<Pirl_setting_panel> create();
    bool init() override;

    // Callback of all five buttons; the sender's tag picks the action.
    void panel_clicked(engine::Ref* sender);
    void panel_desable(float elapsed);
    void panel_enable(float elapsed);

    std::int32_t button_count = 0;  // loops over the buttons run from tag 1 to this
    bool is_open = false;
    std::int32_t open_mode = 0;  // 1 down, 2 up, 3 right, 4 left
    // Indexed by tag; not owning: each menu is a child of the panel, each item a child of its menu.
    std::array<engine::MenuItemImage*, 100> button_items{};
    std::array<engine::Menu*, 100> button_menus{};

  protected:
    Pirl_setting_panel() = default;
};
