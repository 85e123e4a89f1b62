// The desktop's host activity as the game meets it through its bridge: what each host method shows, what the
// player's answers send back, and the banner factor over time.
#include "host_activity.h"
#include "image_file.h"

#include "host/AdmobHelper.h"
#include "sdl2/renderer.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>

namespace {

using desktop::HostActivity;
using engine::TouchPhase;
using engine::Vec2;

// Where the host draws its panels' buttons in the 768 x 1024 frame.
constexpr Vec2 kClose(384, 422), kYes(274, 422), kNo(494, 422), kOffTheButtons(100, 700);

// The host answers the game through the globals Is_keyBackClicked and scale_view. They outlive a
// test, so they are reset on both sides of each one.
class HostActivityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Is_keyBackClicked = false;
        scale_view = 1.0f;
    }
    void TearDown() override {
        Is_keyBackClicked = false;
        scale_view = 1.0f;
    }

    // A window with the phone's adverts, as --banner gives it.
    static HostActivity::Settings window(float banner = 0.9f) {
        // The first flag gives the host a window and the second the adverts; the other tests here
        // switch off one or the other.
        return {true, true, banner, engine::Size(768, 1024)};
    }

    // Reports whether the host took the start of the touch. The end is sent in either case, so no
    // touch is left open for the next tap.
    static bool tap(HostActivity& host, Vec2 at) {
        const bool taken = host.takeTouch(TouchPhase::Began, at);
        host.takeTouch(TouchPhase::Ended, at);
        return taken;
    }
};

TEST_F(HostActivityTest, PanelsTakeTheTouchesUntilAnsweredAndSendBackOnlyYes) {
    const struct {
        const char* name;
        // The bridge calls are static and name no host, so the host built just before the call is
        // the one that has to react.
        void (*ask)();
        std::function<void(HostActivity&)> answer;
        bool confirmedBack;
        bool exitConfirmed;
    } cases[] = {
        {"the advert closes with its button", &AdmobHelper::showAdFullScreen, [](auto& h) { tap(h, kClose); },
         false, false},
        {"Yes to the back-key dialog tells the game", &AdmobHelper::keybackNativeAdDialog,
         [](auto& h) { tap(h, kYes); }, true, false},
        {"No to the back-key dialog tells it nothing", &AdmobHelper::keybackNativeAdDialog,
         [](auto& h) { tap(h, kNo); }, false, false},
        {"the back key answers the back-key dialog No", &AdmobHelper::keybackNativeAdDialog,
         [](auto& h) { EXPECT_TRUE(h.takeBackKey()); }, false, false},
        {"Yes to the exit dialog ends the program", &AdmobHelper::exitDialog, [](auto& h) { tap(h, kYes); },
         false, true},
        {"No to the exit dialog keeps it", &AdmobHelper::exitDialog, [](auto& h) { tap(h, kNo); }, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Is_keyBackClicked = false;
        // A new host for each case, so no open panel or exit answer carries over from the one
        // before.
        HostActivity host(window());
        EXPECT_FALSE(host.takeTouch(TouchPhase::Began, kYes)) << "nothing is open yet";
        c.ask();
        // A touch beside the buttons is the panel's too, and leaves it open.
        EXPECT_TRUE(tap(host, kOffTheButtons));
        // The second tap shows that the first left the panel open: a closed panel would not have
        // taken it.
        EXPECT_TRUE(tap(host, kOffTheButtons));
        c.answer(host);
        EXPECT_EQ(Is_keyBackClicked.load(), c.confirmedBack);
        EXPECT_EQ(host.exitConfirmed(), c.exitConfirmed);
        // With no panel open the host lets touches through, so a refused touch on the Yes button
        // proves that the answer closed the panel.
        EXPECT_FALSE(host.takeTouch(TouchPhase::Began, kYes)) << "the panel stayed open";
        EXPECT_FALSE(host.takeBackKey());
    }
}

// Without a window no panel opens, so a tap on Yes is not taken and neither dialog gets an answer.
// confirmBack sets the flag directly, with no dialog involved.
TEST_F(HostActivityTest, HeadlessPanelsReturnAtOnceAndOnlyTheScriptConfirmsTheBackKey) {
    HostActivity host({false, true, 1.0f, engine::Size(768, 1024)});
    AdmobHelper::showAdFullScreen();
    AdmobHelper::keybackNativeAdDialog();
    AdmobHelper::exitDialog();
    EXPECT_FALSE(tap(host, kYes));
    EXPECT_FALSE(host.takeBackKey());
    EXPECT_FALSE(host.exitConfirmed());
    EXPECT_FALSE(Is_keyBackClicked.load());
    host.confirmBack();
    EXPECT_TRUE(Is_keyBackClicked.load());
}

TEST_F(HostActivityTest, ByDefaultTheWindowHasNoAdvertAndNoBanner) {
    HostActivity host({true, false, 1.0f, engine::Size(768, 1024)});
    AdmobHelper::showAdFullScreen();
    EXPECT_FALSE(tap(host, kClose)) << "no advert card took the touch";
    // Ten times the 60 frames after which a banner is ready, so a banner that was merely late
    // would show up in the factor.
    for (int i = 0; i < 600; ++i) host.frame();
    AdmobHelper::getScale_View();
    EXPECT_FLOAT_EQ(scale_view, 1.0f);
    AdmobHelper::keybackNativeAdDialog();
    EXPECT_TRUE(tap(host, kNo)) << "the dialogs are still the host's";
}

// The banner is ready on the 60th frame: after 59 the factor is still 1, after 60 it is 0.9. A
// factor set by the script needs no frames and outlasts the banner, so 0.75 still stands after
// 120.
TEST_F(HostActivityTest, TheBannerFactorIsAnsweredOnceTheBannerIsReady) {
    const struct {
        const char* name;
        float banner;
        int frames;
        float scaleCommand;  // 0: none
        float expected;
    } cases[] = {
        {"one frame short of a second", 0.9f, 59, 0, 1.0f},
        {"after a second", 0.9f, 60, 0, 0.9f},
        {"no banner", 1.0f, 600, 0, 1.0f},
        {"a factor set by the script answers at once", 0.9f, 0, 0.75f, 0.75f},
        {"and is not undone when the banner gets ready", 0.9f, 120, 0.75f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scale_view = 1.0f;
        HostActivity host(window(c.banner));
        if (c.scaleCommand > 0)
            host.setScale(c.scaleCommand);
        for (int i = 0; i < c.frames; ++i) host.frame();
        // Returns nothing to the test; the answer arrives in scale_view, which is why that is set
        // back to 1 for each case.
        AdmobHelper::getScale_View();
        EXPECT_FLOAT_EQ(scale_view, c.expected);
    }
}

TEST_F(HostActivityTest, DrawsItsBannerInTheStripTheScreensLeaveAndPanelsOverEverything) {
    // The process number keeps test runs going on at the same time from overwriting each other's
    // picture.
    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / ("lexiboo-host-" + std::to_string(getpid()) + ".png");
    const auto renderer = engine::sdl2::SdlRenderer::createOffscreen(768, 1024, engine::Size(768, 1024));
    ASSERT_TRUE(renderer);
    HostActivity host(window(0.9f));
    // Sixty frames make the banner ready; before that its factor is not in force.
    for (int i = 0; i < 60; ++i) host.frame();
    // Draws the host alone on opaque black and reads the picture back from a file, so a pixel that
    // is not black was drawn by the host.
    const auto drawn = [&] {
        renderer->beginFrame({0, 0, 0, 255});
        host.draw(*renderer);
        renderer->endFrame();
        std::string error;
        EXPECT_TRUE(renderer->savePng(shot.string(), 768, 1024, error)) << error;
        desktop_testing::Image image;
        EXPECT_TRUE(desktop_testing::readImage(shot.string(), image));
        return image;
    };
    // The strip is 1024 x (1 - 0.9) = 102.4 high.
    desktop_testing::Image image = drawn();
    // Heights are measured from the bottom and image rows from the top, hence 1023 - y. Height 10
    // lies inside the strip of 102.4, and height 110 just above it, where the host must draw
    // nothing.
    EXPECT_NE(image.at(10, 1023 - 10), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(image.at(10, 1023 - 110), (engine::Color4B{0, 0, 0, 255}));

    AdmobHelper::showAdFullScreen();
    image = drawn();
    // The point (650, 600) is on the card but well away from the button at (384, 422), whose
    // centre must not be white.
    EXPECT_EQ(image.at(650, 1023 - 600), (engine::Color4B{255, 255, 255, 255})) << "the card";
    EXPECT_NE(image.at(kClose.x, 1023 - kClose.y), (engine::Color4B{255, 255, 255, 255})) << "its button";
    std::filesystem::remove(shot);
}

}  // namespace
