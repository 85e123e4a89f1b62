// The window's side, on SDL's display-less "dummy" video driver: what its events mean to the game, and the
// game played with the mouse and keys through the program's window session, in the window's own shape and
// letterboxed in a wide one.
#include "image_file.h"
#include "session.h"

#include "host/AdmobHelper.h"
#include "screens/LevelScreenScene.h"
#include "sdl2/renderer.h"
#include "sdl2/window.h"

#include <engine/log.h>
#include <engine/scene_manager.h>
#include <engine/ui.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

using desktop_testing::Image;
using engine::sdl2::WindowEvent;
using Kind = WindowEvent::Kind;

// Design points count y up from the bottom while window points count it down, so pointOf below
// subtracts y from this height.
constexpr engine::Size kDesign(768, 1024);

// Holds the helpers that stand in for a player's input. Each one only puts an event in SDL's
// queue; nothing reacts until the window's pollEvents or a session's frame takes it out. Fields a
// helper leaves alone stay zero.
class DummyDisplay : public ::testing::Test {
  protected:
    // SDL reads this variable when its video starts, so it has to be set before a test opens a
    // window or a session.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on error, so a dropped event fails the test too. The ASSERT leaves only this
    // function; the calling test goes on.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void mouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    static void mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    static void key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        push(e);
    }
    static void keyUp(SDL_Keycode code) { key(SDL_KEYUP, code); }
    static void wheel(int x, int y, int ticks, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = ticks;
        e.wheel.direction = direction;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        push(e);
    }
    // Only the message is queued: the real window is neither minimised nor restored, so these
    // cases show the reaction to the event alone.
    static void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    // A click at a window point, the press and the release in one go.
    static void click(int x, int y) {
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
        mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
    }
};

// Turns an event into text so that a failed case prints both lists in readable form. Coordinates
// are cut to whole numbers, so 100.9 would read as 100.
std::string describe(const WindowEvent& e) {
    // Indexed by the phase's numeric value, so the names have to stay in the order of the enum.
    static const char* const phases[] = {"began", "moved", "ended", "cancelled"};
    switch (e.kind) {
        case Kind::Touch:
            return std::string("touch ") + phases[static_cast<int>(e.phase)] + " " +
                   std::to_string(static_cast<int>(e.pixel.x)) + "," +
                   std::to_string(static_cast<int>(e.pixel.y));
        case Kind::Wheel:
            return "wheel " + std::to_string(e.ticks) + " at " + std::to_string(static_cast<int>(e.pixel.x)) +
                   "," + std::to_string(static_cast<int>(e.pixel.y));
        case Kind::KeyReleased:
            return "key " + std::to_string(e.keyCode);
        case Kind::Minimised:
            return "minimised";
        case Kind::Restored:
            return "restored";
        case Kind::Resized:
            return "resized";
        case Kind::Exposed:
            return "exposed";
        case Kind::Quit:
            return "quit";
    }
    return "";
}

TEST_F(DummyDisplay, TheWindowTranslatesItsEventsIntoTheGamesInput) {
    std::string error;
    const auto window = engine::sdl2::Window::open("test", kDesign, error);
    ASSERT_TRUE(window) << error;
    // Wider than the frame: it stands at 212..788 of the 1000 points, so a point 312 across is its pixel 100.
    SDL_SetWindowSize(window->sdlWindow(), 1000, 768);
    // At 3:4 a height of 768 allows a width of 576, and the 424 points left over split into 212 on
    // each side.
    EXPECT_EQ(window->frameArea(), (engine::sdl2::PixelArea{212, 0, 576, 768}));
    // The cases run in order on one window, so what it remembers, such as a held button or being
    // minimised, carries from one to the next. Each case that presses a button also lets it go.
    const struct {
        const char* name;
        void (*send)();
        std::vector<std::string> expected;
    } cases[] = {
        {"the left button is the touch, moves count only while it is down",
         [] {
             // This point is on the frame (217 - 212 = 5), so it is dropped only because no button
             // is down.
             mouseMotion(217, 5);
             mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 312, 200);
             mouseMotion(322, 210);
             mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 332, 220);
             mouseMotion(342, 230);
         },
         {"touch began 100,200", "touch moved 110,210", "touch ended 120,220"}},
        {"a press on a bar is no touch, nor is what the button does until it is let go",
         [] {
             // 100 is left of 212, so the press lands on the bar. The move to 400 is over the
             // frame but still gives nothing, because the press did not begin there.
             mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
             mouseMotion(400, 300);
             mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 300);
         },
         {}},
        {"a drag off the frame follows along its edge and ends there",
         [] {
             mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 312, 200);
             // 900 - 212 = 688 is held to the frame's width of 576, and -50 to 0. The release at
             // 50,900 is held to 0,768 in the same way.
             mouseMotion(900, -50);
             mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 900);
         },
         {"touch began 100,200", "touch moved 576,0", "touch ended 0,768"}},
        {"the wheel over the frame, either way and flipped; on a bar nothing",
         [] {
             wheel(400, 300, 1);
             wheel(400, 300, -2);
             // SDL marks a reversed wheel by its direction and leaves the count as it is, so the
             // window has to negate it: 1 arrives as -1.
             wheel(400, 300, 1, SDL_MOUSEWHEEL_FLIPPED);
             wheel(100, 300, 1);
         },
         {"wheel 1 at 188,300", "wheel -2 at 188,300", "wheel -1 at 188,300"}},
        {"the wheel waits while the button is down",
         [] {
             mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 312, 200);
             // The notch is dropped, not kept for later: no wheel event follows the end of the
             // touch in the expected list.
             wheel(312, 200, 1);
             mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 312, 200);
         },
         {"touch began 100,200", "touch ended 100,200"}},
        {"other buttons are no touch",
         [] {
             mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2);
             mouseMotion(3, 4);
             mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 2);
         },
         {}},
        {"Escape and the phone's back key are 6, Backspace is 7, other keys nothing",
         [] {
             // The back keys count on their release; F11, in the next test, acts on its press.
             keyUp(SDLK_ESCAPE);
             keyUp(SDLK_AC_BACK);
             keyUp(SDLK_BACKSPACE);
             keyUp(SDLK_a);
         },
         {"key 6", "key 6", "key 7"}},
        {"minimising leaves the screen, restoring regains it, once each",
         [] {
             // The window is not minimised yet, so this first restore has to give nothing. The
             // repeats below are swallowed as well, which leaves one event of each kind.
             windowEvent(SDL_WINDOWEVENT_RESTORED);
             windowEvent(SDL_WINDOWEVENT_MINIMIZED);
             windowEvent(SDL_WINDOWEVENT_MINIMIZED);
             windowEvent(SDL_WINDOWEVENT_RESTORED);
             windowEvent(SDL_WINDOWEVENT_RESTORED);
         },
         {"minimised", "restored"}},
        {"a touch the window loses sight of is cancelled",
         [] {
             // After the cancel the touch is over, so the late release adds no second ending. The
             // cancel reports 0,0 and not the last point, 10,20.
             mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 222, 20);
             windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
             mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 222, 20);
         },
         {"touch began 10,20", "touch cancelled 0,0"}},
    };
    window->pollEvents();  // what the window's opening queued
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        std::vector<std::string> got;
        for (const WindowEvent& e : window->pollEvents()) got.push_back(describe(e));
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(DummyDisplay, TheFirstWindowFollowsTheDisplayAndF11SwitchesToTheFullScreenAndBack) {
    std::string error;
    const auto window = engine::sdl2::Window::open("test", kDesign, error);
    ASSERT_TRUE(window) << error;
    SDL_Window* sdl = window->sdlWindow();
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl, &w, &h);
    // Four fifths of the usable height, then three quarters of the rounded result: a usable height
    // of 768 would give 614, then 461. This holds where the height is the tighter limit; the
    // layout tests cover a display where the width is.
    EXPECT_EQ(h, static_cast<int>(std::lround(usable.h * 0.8)));
    EXPECT_EQ(w, static_cast<int>(std::lround(h * 0.75)));
    SDL_GetWindowMinimumSize(sdl, &w, &h);
    EXPECT_EQ(w, 240);
    EXPECT_EQ(h, 320);

    // The desktop flag contains SDL's plain full-screen bit, so a non-zero result accepts either
    // kind of full screen.
    const auto fullscreen = [sdl] { return (SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    key(SDL_KEYDOWN, SDLK_F11);
    window->pollEvents();
    EXPECT_TRUE(fullscreen());
    // The whole display, with the frame letterboxed in it.
    SDL_GetWindowSize(sdl, &w, &h);
    // The size is read again after the switch, so the expected area follows whatever size the
    // display has.
    EXPECT_EQ(window->frameArea(),
              engine::sdl2::letterbox(engine::Size(static_cast<float>(w), static_cast<float>(h)), kDesign));
    key(SDL_KEYDOWN, SDLK_F11);
    window->pollEvents();
    EXPECT_FALSE(fullscreen());
}

// The game in the program's window, fresh from its own store.
class WindowSession : public DummyDisplay {
  protected:
    void SetUp() override {
        // The base goes first: it picks the video driver that Session::start opens its window on.
        DummyDisplay::SetUp();
        // These two globals outlive a single test, so they are reset to keep one test's leftovers
        // out of the next.
        scale_view = 1.0f;
        Is_keyBackClicked = false;
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the name, so each depends on TearDown having emptied the folder.
        folder_ = std::filesystem::temp_directory_path() / ("lexiboo-window-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        desktop::Options options;
        options.mute = true;
        options.banner = 1.0f;  // no banner: the screens keep their full size
        options.storePath = (folder_ / "settings.xml").string();
        std::string error;
        session_ = desktop::Session::start(options, error);
        ASSERT_TRUE(session_) << error;
    }
    void TearDown() override {
        // The session ends before its store's folder is deleted and before the driver setting
        // goes.
        session_.reset();
        std::filesystem::remove_all(folder_);
        DummyDisplay::TearDown();
    }

    // Frames until the screen runs; false after `limit`, or when the program ends.
    bool until(const std::string& screen, int limit = 200) {
        // The screen is checked before each frame, so one that is already running costs no frame.
        // The check after the loop catches a screen that appeared on the last frame.
        for (int i = 0; i < limit; ++i) {
            if (session_->runningScreen() == screen)
                return true;
            if (!session_->frame())
                return false;
        }
        return session_->runningScreen() == screen;
    }
    // Where a design point shows in the window (whose points are its pixels on this driver).
    SDL_Point pointOf(engine::Vec2 design) const {
        // The area is read at each call, so a point worked out after a resize fits the new window.
        // One scale serves both axes because the frame keeps the design's shape. With the frame at
        // 375,0 and 450 x 600, the scale is 0.586 and design point 388,452 shows at 602,335.
        const engine::sdl2::PixelArea frame = session_->window()->frameArea();
        const float scale = static_cast<float>(frame.width) / kDesign.width;
        return SDL_Point{frame.x + static_cast<int>(std::lround(design.x * scale)),
                         frame.y + static_cast<int>(std::lround((kDesign.height - design.y) * scale))};
    }
    void clickAt(engine::Vec2 design) const {
        const SDL_Point at = pointOf(design);
        click(at.x, at.y);
    }
    void resize(int width, int height) {
        SDL_SetWindowSize(session_->window()->sdlWindow(), width, height);
        // The frame lets the session take in the new size before a test measures or reads the
        // window.
        ASSERT_TRUE(session_->frame());
    }

    std::filesystem::path folder_;
    std::unique_ptr<desktop::Session> session_;
};

// Where the host draws its dialog buttons, and where the title shows its Play button.
constexpr engine::Vec2 kYes(274, 422), kNo(494, 422), kClose(384, 422), kPlay(384, 282);

TEST_F(WindowSession, TheMouseAndKeysPlayTheGameAndAnswerTheHostsDialogs) {
    ASSERT_TRUE(until("MainScreen"));
    keyUp(SDLK_ESCAPE);
    session_->frame();
    // The exit dialog is up: a click on Play is the dialog's, and No keeps the program.
    clickAt(kPlay);
    // Both clicks are queued before the next frame, so the dialog has to take the first without
    // closing and the second as its No.
    clickAt(kNo);
    // Five frames is also what the real click on Play is allowed below, so a click that had leaked
    // through to Play would show here.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(session_->frame());
    EXPECT_EQ(session_->runningScreen(), "MainScreen");

    clickAt(kPlay);
    ASSERT_TRUE(until("GamePlay", 5));

    // The back key asks the host; Yes sends the game back to the level selection, which shows an advert.
    keyUp(SDLK_ESCAPE);
    session_->frame();
    // Thirty frames without an answer must change nothing; only the click on Yes may start the
    // move to the level selection.
    EXPECT_FALSE(until("LevelScreen", 30)) << "left before the player answered";
    clickAt(kYes);
    ASSERT_TRUE(until("LevelScreen", 60));
    clickAt(kClose);
    session_->frame();

    // Minimised, the game's frames stop; restored, they run again.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    session_->frame();
    EXPECT_FALSE(engine::SceneManager::get()->isAnimating());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    session_->frame();
    EXPECT_TRUE(engine::SceneManager::get()->isAnimating());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(session_->frame()) << "closing the window ends the program";
}

// What the window shows, bars included, at its pixel size.
Image windowPixels(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    // Puts the viewport back to the whole output, so the read takes in the bars and not just the
    // frame.
    SDL_RenderSetViewport(renderer, nullptr);
    Image image;
    SDL_GetRendererOutputSize(renderer, &image.width, &image.height);
    // Four bytes a pixel with no padding between rows, matching the pitch given to the read below.
    // A 1200 x 600 window takes 2,880,000 bytes.
    image.rgba.resize(static_cast<std::size_t>(image.width * image.height * 4));
    // EXPECT, because ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4),
        0)
        << SDL_GetError();
    return image;
}

// Where level 1 shows its letters d (top), o and t on the wheel.
constexpr engine::Vec2 kLetterD(388, 452), kLetterO(290, 177);
constexpr engine::Color4B kBars{52, 28, 96, 255};

TEST_F(WindowSession, AWideWindowLetterboxesTheGameUndistortedAndTheMousePlaysThroughTheMapping) {
    ASSERT_TRUE(until("MainScreen"));
    clickAt(kPlay);
    ASSERT_TRUE(until("GamePlay", 5));
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(session_->frame());

    resize(1200, 600);
    const engine::sdl2::PixelArea frame = session_->window()->frameArea();
    ASSERT_EQ(frame, (engine::sdl2::PixelArea{375, 0, 450, 600}));
    const Image shown = windowPixels(session_->window()->sdlWindow());
    ASSERT_EQ(shown.width, 1200);
    ASSERT_EQ(shown.height, 600);
    ASSERT_TRUE(desktop_testing::writeImage(folder_ / "wide-window.png", shown));
    // 374 is the left bar's last column and 825 (375 + 450) the right bar's first, so a frame one
    // pixel too wide or shifted sideways would show.
    for (const SDL_Point bar :
         {SDL_Point{0, 0}, SDL_Point{374, 599}, SDL_Point{825, 0}, SDL_Point{1199, 300}}) {
        SCOPED_TRACE("bar pixel " + std::to_string(bar.x) + "," + std::to_string(bar.y));
        EXPECT_EQ(shown.at(bar.x, bar.y), kBars);
    }
    // The frame holds the game as a 450 x 600 screen of its own shape shows it: one scale across and down,
    // so the wheel stays round.
    const auto screen = engine::sdl2::SdlRenderer::createOffscreen(450, 600, kDesign);
    ASSERT_TRUE(screen);
    // No session frame runs between reading the window and this draw, so both pictures show the
    // same moment of the game.
    engine::SceneManager::get()->drawFrame(*screen);
    std::string error;
    ASSERT_TRUE(screen->savePng((folder_ / "screen.png").string(), 450, 600, error)) << error;
    Image expected;
    ASSERT_TRUE(desktop_testing::readImage((folder_ / "screen.png").string(), expected));
    int differing = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const engine::Color4B a = shown.at(frame.x + x, y), b = expected.at(x, y);
            // Adds up the red, green and blue differences and allows 12 in all for small rounding:
            // 4 in each channel passes, 13 in one counts. Alpha is not compared.
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12 ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);

    // The word "do" dragged with the mouse across the letterboxed wheel.
    std::vector<std::string> log;
    engine::setDebugLogSink([&log](const std::string& line) { log.push_back(line); });
    const SDL_Point from = pointOf(kLetterD), to = pointOf(kLetterO);
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, from.x, from.y);
    ASSERT_TRUE(session_->frame());
    for (int step = 1; step <= 10; ++step) {
        // Multiplying before dividing makes the tenth step land exactly on the target. From 602 to
        // 545 the first step is 597; dividing first would move 5 a step and stop at 552.
        mouseMotion(from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10);
        ASSERT_TRUE(session_->frame());
    }
    mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, to.x, to.y);
    ASSERT_TRUE(session_->frame());
    engine::setDebugLogSink([](const std::string&) {});
    // The search compares whole lines, so the game's log text has to match to the character, space
    // and colon included.
    EXPECT_NE(std::find(log.begin(), log.end(), "getAnswer :do"), log.end());
}

TEST_F(WindowSession, TheWheelScrollsTheLevelListButNotUnderTheHostsAdvert) {
    ASSERT_TRUE(until("MainScreen"));
    clickAt(kPlay);
    ASSERT_TRUE(until("GamePlay", 5));
    keyUp(SDLK_ESCAPE);
    session_->frame();
    clickAt(kYes);
    ASSERT_TRUE(until("LevelScreen", 60));
    auto* levels = dynamic_cast<LevelScreen*>(engine::SceneManager::get()->getRunningScene());
    ASSERT_TRUE(levels);
    engine::ui::PageView* list = levels->levelPageView;
    // An ASSERT inside a lambda leaves only the lambda, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    const auto settled = [this, list] {
        for (int i = 0; i < 60 && list->isScrolling(); ++i) ASSERT_TRUE(session_->frame());
        ASSERT_FALSE(list->isScrolling());
    };
    const auto notch = [this](int ticks) {
        const SDL_Point at = pointOf(engine::Vec2(460, 455));  // the middle of the list
        wheel(at.x, at.y, ticks);
        ASSERT_TRUE(session_->frame());
    };

    // The advert card over the list takes the wheel, and a scroll closes nothing.
    list->scrollToTop(0, false);  // rather than wait out its glide
    const float top = list->getInnerContainerPosition().y;
    notch(-1);
    ASSERT_NO_FATAL_FAILURE(settled());
    EXPECT_EQ(list->getInnerContainerPosition().y, top);
    clickAt(kClose);
    ASSERT_TRUE(session_->frame());
    notch(-1);
    ASSERT_NO_FATAL_FAILURE(settled());
    // The same notch that moved nothing under the advert now moves the list by 120 points, so the
    // advert was what held it.
    EXPECT_EQ(list->getInnerContainerPosition().y, top + 120);
    EXPECT_EQ(session_->runningScreen(), "LevelScreen");
}

TEST_F(WindowSession, YesInTheExitDialogEndsTheProgram) {
    ASSERT_TRUE(until("MainScreen"));
    keyUp(SDLK_ESCAPE);
    session_->frame();
    clickAt(kYes);
    // The click is handled and the program ended within this one frame.
    EXPECT_FALSE(session_->frame());
}

}  // namespace
