// The window's side, on SDL's display-less "dummy" video driver: what its events mean to the game, and the
// game played with the mouse and keys through the program's window session.
#include "session.h"

#include "host/AdmobHelper.h"
#include "sdl2/window.h"

#include <engine/scene_manager.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace {

using engine::sdl2::WindowEvent;
using Kind = WindowEvent::Kind;

class DummyDisplay : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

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
    static void keyUp(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = key;
        push(e);
    }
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

std::string describe(const WindowEvent& e) {
    static const char* const phases[] = {"began", "moved", "ended", "cancelled"};
    switch (e.kind) {
        case Kind::Touch:
            return std::string("touch ") + phases[static_cast<int>(e.phase)] + " " +
                   std::to_string(static_cast<int>(e.pixel.x)) + "," +
                   std::to_string(static_cast<int>(e.pixel.y));
        case Kind::KeyReleased:
            return "key " + std::to_string(e.keyCode);
        case Kind::Minimised:
            return "minimised";
        case Kind::Restored:
            return "restored";
        case Kind::Resized:
            return "resized";
        case Kind::Quit:
            return "quit";
    }
    return "";
}

TEST_F(DummyDisplay, TheWindowTranslatesItsEventsIntoTheGamesInput) {
    std::string error;
    const auto window = engine::sdl2::Window::open("test", 576, 768, error);
    ASSERT_TRUE(window) << error;
    const struct {
        const char* name;
        void (*send)();
        std::vector<std::string> expected;
    } cases[] = {
        {"the left button is the touch, moves count only while it is down",
         [] {
             mouseMotion(5, 5);
             mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
             mouseMotion(110, 210);
             mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 220);
             mouseMotion(130, 230);
         },
         {"touch began 100,200", "touch moved 110,210", "touch ended 120,220"}},
        {"other buttons are no touch",
         [] {
             mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2);
             mouseMotion(3, 4);
             mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 2);
         },
         {}},
        {"Escape and the phone's back key are 6, Backspace is 7, other keys nothing",
         [] {
             keyUp(SDLK_ESCAPE);
             keyUp(SDLK_AC_BACK);
             keyUp(SDLK_BACKSPACE);
             keyUp(SDLK_a);
         },
         {"key 6", "key 6", "key 7"}},
        {"minimising leaves the screen, restoring regains it, once each",
         [] {
             windowEvent(SDL_WINDOWEVENT_RESTORED);
             windowEvent(SDL_WINDOWEVENT_MINIMIZED);
             windowEvent(SDL_WINDOWEVENT_MINIMIZED);
             windowEvent(SDL_WINDOWEVENT_RESTORED);
             windowEvent(SDL_WINDOWEVENT_RESTORED);
         },
         {"minimised", "restored"}},
        {"a touch the window loses sight of is cancelled",
         [] {
             mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
             windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
             mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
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

// The game in the program's window at its default size: 576 x 768 pixels over the 768 x 1024 design frame.
class WindowSession : public DummyDisplay {
  protected:
    void SetUp() override {
        DummyDisplay::SetUp();
        scale_view = 1.0f;
        Is_keyBackClicked = false;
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
        session_.reset();
        std::filesystem::remove_all(folder_);
        DummyDisplay::TearDown();
    }

    // Frames until the screen runs; false after `limit`, or when the program ends.
    bool until(const std::string& screen, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (session_->runningScreen() == screen)
                return true;
            if (!session_->frame())
                return false;
        }
        return session_->runningScreen() == screen;
    }
    // A click at a design point, where it shows in the window.
    static void clickAt(engine::Vec2 design) {
        click(static_cast<int>(design.x * 0.75f), static_cast<int>((1024 - design.y) * 0.75f));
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
    clickAt(kNo);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(session_->frame());
    EXPECT_EQ(session_->runningScreen(), "MainScreen");

    clickAt(kPlay);
    ASSERT_TRUE(until("GamePlay", 5));

    // The back key asks the host; Yes sends the game back to the level selection, which shows an advert.
    keyUp(SDLK_ESCAPE);
    session_->frame();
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

TEST_F(WindowSession, YesInTheExitDialogEndsTheProgram) {
    ASSERT_TRUE(until("MainScreen"));
    keyUp(SDLK_ESCAPE);
    session_->frame();
    clickAt(kYes);
    EXPECT_FALSE(session_->frame());
}

}  // namespace
