#include "gameplay/GamePlay.h"

#include "host/AdmobHelper.h"
#include "screens/BannerFit.h"
#include "screens/LevelScreenScene.h"

#include <engine/input.h>
#include <engine/log.h>
#include <engine/scene_manager.h>

#include <new>

GamePlay* GamePlay::gamePlayObject = nullptr;

engine::RefPtr<engine::Scene> GamePlay::scene(int level, int second) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<GamePlay> layer(new (std::nothrow) GamePlay(level, second));
    if (scene && layer) {
        scene->addChild(layer);
    }
    return scene;
}

GamePlay::GamePlay(int level, int /*second*/) : builtForLevel(level) {
    Layer::init();
    winSize = engine::SceneManager::get()->getWinSize();
    gamePlayObject = this;
    levelNo = level;
    setLevelNo(levelNo);
    initGame();
    createLayerOf(2);
    createLayerOf(4);
    scheduleEveryFrame([this](float dt) { updateGame(dt); }, "updateGame");
}

void GamePlay::updateGame(float /*dt*/) {}

void GamePlay::delay_5_second(float /*dt*/) {
    BannerFit<GamePlay>::delay_5_second(this);
}

void GamePlay::getscale_method(float /*dt*/) {
    BannerFit<GamePlay>::getscale_method(this);
}

void GamePlay::view_scale(float /*dt*/) {
    BannerFit<GamePlay>::view_scale(this);
}

void GamePlay::onKeyReleased(int keyCode, engine::Event* /*event*/) {
    if (keyCode != engine::KEY_BACK && keyCode != engine::KEY_BACKSPACE) {
        return;
    }
    engine::debugLog("You pressed back button");
    AdmobHelper::keybackNativeAdDialog();
    scheduleEveryFrame([this](float dt) { keyBackClicked1(dt); }, "keyBackClicked1");
}

// The host may confirm from its own thread; the flag is taken in one exchange so a confirmation acts once.
void GamePlay::keyBackClicked1(float /*dt*/) {
    if (!Is_keyBackClicked.exchange(false)) {
        return;
    }
    // One confirmed return: a second confirmation during the fade must not build a second level
    // selection (and ask the host for a second advert).
    unschedule("keyBackClicked1");
    engine::RefPtr<LevelScreen> levels = LevelScreen::createScene();
    engine::SceneManager::get()->replaceScene(engine::TransitionFade::create(0.3f, levels));
}
