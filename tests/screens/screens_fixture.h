#pragma once
// The game fixture with the walks between screens that the screen tests share.

#include "support/game_fixture.h"

#include "gameplay/GamePlay.h"
#include "screens/LevelScreenScene.h"
#include "screens/MainScreenScene.h"
#include "screens/Pirl_setting_panel.h"

#include <engine/scene_manager.h>
#include <engine/sound.h>
#include <engine/sprite.h>

#include <ostream>
#include <string>

namespace testing_support {

// The base of a table's case: its name names the test and prints as the parameter.
struct NamedCase {
    const char* name;
};
inline std::ostream& operator<<(std::ostream& os, const NamedCase& c) {
    return os << c.name;
}

struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& param) const {
        return param.param.name;
    }
};

class ScreensTest : public GameFixture {
  protected:
    MainScreen* title() const { return screen<MainScreen>(); }
    LevelScreen* levels() const { return screen<LevelScreen>(); }
    GamePlay* play() const { return screen<GamePlay>(); }

    static bool inTransition() { return engine::SceneManager::get()->isInTransition(); }

    template <class T>
    bool showing() const {
        return screen<T>() != nullptr && !inTransition();
    }

    // Runs frames until T is the running screen and no fade is on.
    template <class T>
    void waitFor() {
        ASSERT_TRUE(runUntil([this] { return showing<T>(); })) << "screen never came";
    }

    void tapPlay() { tap(drawnCentre(title()->playBtn)); }

    // Title, Play, then the play screen's confirmed back key: the level selection's own way in from the game.
    void openLevelSelection() {
        launchToTitle();
        tapPlay();
        waitFor<GamePlay>();
        key(engine::KEY_BACK);
        confirmBack();
        waitFor<LevelScreen>();
    }

    int effectPlays(const std::string& file) const { return soundCount("playEffect", file); }
    int soundOperations(const std::string& operation) const {
        int n = 0;
        for (const engine::SoundCall& call : sounds) {
            n += call.operation == operation ? 1 : 0;
        }
        return n;
    }

    static engine::SoundPlayer* player() { return engine::SoundPlayer::get(); }
};

}  // namespace testing_support
