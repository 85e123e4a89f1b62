/*
 * Shows the title on white while it restores stored settings and loads assets, then opens the
 * title screen. The constructor does the restoring and starts a per-frame loader and a one-second
 * delay action. updateLoading takes one item a frame from the four lists and hands over once they
 * are used up and the delay has ended.
 */
#include "screens/SplashScreen.h"

#include "app/GameController.h"

#include <engine/actions.h>
#include <engine/scene_manager.h>
#include <engine/sound.h>
#include <engine/sprite.h>

#include <climits>
#include <cstddef>

std::vector<std::string> SplashScreen::imageList{"Z_waterShowerHead.png"};
std::vector<std::string> SplashScreen::plistList{"Z_waterShowerHead.plist"};
std::vector<std::string> SplashScreen::bgmList{};
std::vector<std::string> SplashScreen::sfxList{};

namespace {

constexpr const char* kLoadingTimer = "updateLoading";
constexpr double kMinimumShowSeconds = 1.0;

}  // namespace

engine::RefPtr<engine::Scene> SplashScreen::scene() {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<SplashScreen> layer(new SplashScreen());
    // The scene takes hold of the layer here, before the local reference ends.
    scene->addChild(layer);
    return scene;
}

SplashScreen::SplashScreen() {
    Layer::init();
    winSize = engine::SceneManager::get()->getWinSize();

    addChild(engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}));
    engine::RefPtr<engine::Sprite> title = engine::Sprite::create("title.png");
    title->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(title);

    loadingIndex = 0;
    loadStoredData();
    scheduleEveryFrame([this](float dt) { updateLoading(dt); }, kLoadingTimer);
    // The layer's only action: while it runs, the splash has not yet been shown long enough.
    runAction(engine::DelayTime::create(kMinimumShowSeconds));
}

void SplashScreen::loadStoredData() {
    GameController* game = GameController::getInstance();
    game->initLastDay();
    // Reading with a default and writing the result back leaves a value stored even on a first
    // run: 100 for CurCoins, 0 for LevelNo.
    game->setIntegerForKey("CurCoins", game->getIntegerForKey("CurCoins", 100));
    game->setIntegerForKey("LevelNo", game->getIntegerForKey("LevelNo", 0));
    game->setSFXEnabled(game->getBoolForKey("isSFXEnable", true));
    game->setBGMEnabled(game->getBoolForKey("isBGMEnable", true));
    game->seVibrateEnabled(game->getBoolForKey("isVibrateEnable", true));
    // A counter already at the top stays there rather than overflowing.
    const int launches = game->getIntegerForKey("gameCounter", 0);
    game->setIntegerForKey("gameCounter", launches == INT_MAX ? launches : launches + 1);
}

void SplashScreen::updateLoading(float) {
    // One index runs across the four lists laid end to end. With the lists as initialised,
    // imagesEnd is 1 and the other ends are 2: frame 0 loads the image, frame 1 the sheet, and
    // later frames wait for the delay.
    const auto n = static_cast<std::size_t>(loadingIndex);
    const std::size_t imagesEnd = imageList.size();
    const std::size_t sheetsEnd = imagesEnd + plistList.size();
    const std::size_t musicEnd = sheetsEnd + bgmList.size();
    const std::size_t effectsEnd = musicEnd + sfxList.size();

    if (n < imagesEnd) {
        engine::TextureCache::get()->addImage(imageList[n]);
    } else if (n < sheetsEnd) {
        engine::SpriteFrameCache::get()->addSpriteFramesWithFile(plistList[n - imagesEnd]);
    } else if (n < musicEnd) {
        engine::SoundPlayer::get()->preloadBackgroundMusic(bgmList[n - sheetsEnd].c_str());
    } else if (n < effectsEnd) {
        engine::SoundPlayer::get()->preloadEffect(sfxList[n - musicEnd].c_str());
    } else if (getNumberOfRunningActions() == 0) {
        GameController* game = GameController::getInstance();
        // playBGM stays silent while music is off.
        game->playBGM("FunnyGameLoop.mp3", true);
        // Stopped before the hand-over, so that another frame cannot ask for the title a second
        // time.
        unschedule(kLoadingTimer);
        game->createScene(SCREEN_MAIN, 0, 0);
    }
    ++loadingIndex;
}
