#pragma once
// The host activity that holds the game on a phone, as the desktop stands in for it: the seven static
// methods the game calls, and what they show over the game's frame (the back-key and exit dialogs, short
// notices, and on request the phone's advert card and a banner in the strip the fitted screens leave free).

#include <engine/geometry.h>
#include <engine/input.h>

#include <string>
#include <vector>

namespace engine {
class Renderer;
}

namespace desktop {

class HostActivity {
  public:
    struct Settings {
        // Window: the player answers the dialogs. Headless: they return at once and show nothing.
        bool interactive = true;
        // The phone's adverts for those checking them: a full-screen card the player closes. Without, an
        // advert request returns at once.
        bool adverts = false;
        // The banner's share of the window height is 1 - factor; 1 means no banner.
        float bannerFactor = 1.0f;
        engine::Size design{768, 1024};  // the game's design frame, over which the host draws
    };

    explicit HostActivity(Settings settings);
    // Takes its methods back from the in-process host.
    ~HostActivity();
    HostActivity(const HostActivity&) = delete;
    HostActivity& operator=(const HostActivity&) = delete;

    // One host frame: the banner gets ready, notices run out.
    void frame();
    // A touch on what the host shows over the game; false when nothing of the host's is there to take it.
    bool takeTouch(engine::TouchPhase phase, engine::Vec2 at);
    // The back key answers an open dialog or closes the advert, as on a phone; false when none is open.
    bool takeBackKey();
    // Over the game's frame, in design units.
    void draw(engine::Renderer& renderer) const;

    // The player confirmed leaving: the host calls the game's KeybackCalled.
    void confirmBack();
    // What "getScaleLevel" answers from now on.
    void setScale(float factor);
    float scaleAnswer() const;
    // The player said yes in the exit dialog.
    bool exitConfirmed() const { return exitConfirmed_; }
    // A notice over the game for that many frames, in as many lines as it needs.
    void notify(const std::string& text, int frames);

  private:
    enum class Panel { Advert, BackDialog, ExitDialog };
    struct Notice {
        std::vector<std::string> lines;
        int framesLeft;
    };

    void registerMethods();
    void open(Panel panel);
    void answer(Panel panel, bool yes);
    static const char* titleOf(Panel panel);
    void drawPanel(engine::Renderer& renderer, Panel panel) const;

    Settings settings_;
    int framesUntilBanner_;
    float scale_ = 1.0f;
    std::vector<Panel> panels_;  // the last one is on top and takes the touches
    std::vector<Notice> notices_;
    bool exitConfirmed_ = false;
};

}  // namespace desktop
