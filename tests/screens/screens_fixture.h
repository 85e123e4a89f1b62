#pragma once
// The game fixture with the walks between screens that the screen tests share.

#include "support/game_fixture.h"
#include "support/named_case.h"

#include "gameplay/GamePlay.h"
#include "screens/LevelScreenScene.h"
#include "screens/MainScreenScene.h"
#include "screens/Pirl_setting_panel.h"

#include <engine/scene_manager.h>
#include <engine/sound.h>
#include <engine/sprite.h>

#include <initializer_list>
#include <string>

namespace testing_support {

// One row of a screen's layout: a sprite known by its image, where it stands, its scale and z order.
struct SpriteRow {
    const char* image;
    engine::Vec2 position;
    float scaleX, scaleY;
    int z;
};

// Checks every row against the parent's sprite child drawn from that image.
inline void expectSpriteRows(const engine::Node* parent, std::initializer_list<SpriteRow> rows) {
    for (const SpriteRow& row : rows) {
        SCOPED_TRACE(row.image);
        const engine::Sprite* found = nullptr;
        for (const engine::Node* child : parent->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite && sprite->getTexture() && sprite->getTexture()->getName() == row.image) {
                found = sprite;
            }
        }
        ASSERT_NE(found, nullptr);
        EXPECT_NEAR(found->getPositionX(), row.position.x, 1e-3);
        EXPECT_NEAR(found->getPositionY(), row.position.y, 1e-3);
        EXPECT_FLOAT_EQ(found->getScaleX(), row.scaleX);
        EXPECT_FLOAT_EQ(found->getScaleY(), row.scaleY);
        EXPECT_EQ(found->getLocalZOrder(), row.z);
    }
}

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

    // Launches and stops on the title's first poll of the host: two frames (two action steps) after its
    // set-up, while it is still fading in.
    static constexpr int kTitleFramesAtFirstPoll = 2;
    MainScreen* launchToTitleFirstPoll() {
        launch();
        EXPECT_TRUE(runUntil([this] { return logCount("continues call= 1.000000") > 0; }));
        return mainSetting ? dynamic_cast<MainScreen*>(mainSetting->getParent()) : nullptr;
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
