/*
 * Builds the title scene and answers its touch and key input. init adds the settings panel,
 * background, title, wheel, Play button and letters, then registers a touch and a key listener and
 * starts the banner fit last, when the children are in place. The Play button must exist before
 * touches are listened for, because onTouchBegan reads playBtn directly. A tap on it leaves
 * through GameController for the stored level; a released back key goes to AdmobHelper instead.
 */
#include "screens/MainScreenScene.h"

#include "app/GameController.h"
#include "host/AdmobHelper.h"
#include "levels/LevelCatalogue.h"
#include "screens/BannerFit.h"
#include "screens/NodeFactory.h"
#include "screens/Pirl_setting_panel.h"

#include <engine/actions.h>
#include <engine/input.h>
#include <engine/log.h>
#include <engine/particles.h>
#include <engine/scene_manager.h>
#include <engine/sprite.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>
#include <vector>

Pirl_setting_panel* mainSetting = nullptr;

namespace {

// Panel above particles above letters; the other children take the default 0 and stack in the
// order they are added.
constexpr int kPanelZOrder = 500;
constexpr int kParticleZOrder = 100;
constexpr int kLetterZOrder = 40;
// Counted, not for ever: the largest 32-bit count.
constexpr std::uint32_t kLongestRepeat = std::numeric_limits<std::uint32_t>::max();
constexpr int kLastLevelIndex = levels::kLevelCount - 1;

// Every level complete leaves 100 stored; Play then reopens the last level instead of an empty board.
int playableLevel(int storedLevel) {
    // With 100 levels a stored 100 becomes 99, while a stored 42 passes unchanged.
    return std::min(storedLevel, kLastLevelIndex);
}

engine::RefPtr<engine::FiniteTimeAction> titleDropAndBounce(engine::Size win) {
    const auto restY = static_cast<float>(0.765 * static_cast<double>(win.height));
    // A pass takes 2 seconds and ends at scale 1 and at the resting height, since the jumps have
    // no offset; repeated passes therefore do not drift.
    engine::RefPtr<engine::FiniteTimeAction> pass = engine::Sequence::create(
        {engine::Spawn::create(
             {engine::ScaleTo::create(1.0, 1.1f), engine::JumpBy::create(1.0, engine::Vec2(0, 0), 30.0f, 2)}),
         engine::ScaleTo::create(1.0, 1.0f)});
    return engine::Sequence::create({engine::MoveTo::create(2.0, engine::Vec2(win.width / 2, restY)),
                                     engine::Repeat::create(pass, kLongestRepeat)});
}

engine::RefPtr<engine::FiniteTimeAction> playButtonHopAndSpin() {
    // A cycle of 3 seconds: 1080 degrees are three full turns, so the button is upright again when
    // the next hop starts.
    return engine::Repeat::create(
        engine::Sequence::create({engine::JumpBy::create(2.0, engine::Vec2(0, 0), 20.0f, 1),
                                  engine::RotateBy::create(1.0, 1080.0f)}),
        kLongestRepeat);
}

// One turn clockwise round the wheel, starting with the point after `start` and ending back on it.
engine::RefPtr<engine::Action> letterWalk(const std::array<engine::Vec2, 4>& points, std::size_t start) {
    std::vector<engine::RefPtr<engine::FiniteTimeAction>> steps;
    // For start 3 the targets are points 0, 1, 2 and 3, so the turn ends where it began and the
    // endless repeat shows no jump. At 2 seconds a point, a turn takes 8 seconds.
    for (std::size_t k = 1; k <= points.size(); ++k) {
        steps.push_back(engine::DelayTime::create(1.0));
        steps.push_back(engine::MoveTo::create(1.0, points[(start + k) % points.size()]));
    }
    return engine::RepeatForever::create(engine::Sequence::create(std::move(steps)));
}

}  // namespace

engine::RefPtr<MainScreen> MainScreen::createScene() {
    return create();
}

engine::RefPtr<MainScreen> MainScreen::create() {
    return engine::initialised(new (std::nothrow) MainScreen());
}

bool MainScreen::init() {
    if (!Scene::init()) {
        return false;
    }
    // This reference holds the panel until addChild takes it; mainSetting is a plain pointer and
    // would not.
    engine::RefPtr<Pirl_setting_panel> panel = Pirl_setting_panel::create();
    mainSetting = panel;
    // The title still works without its settings buttons.
    if (mainSetting) {
        mainSetting->setPosition(0, 0);
        addChild(mainSetting, kPanelZOrder);
    }

    const engine::Size win = engine::SceneManager::get()->getWinSize();
    const float cx = win.width / 2;
    const float cy = win.height / 2;
    // The fit shrinks the screen about its top edge.
    setAnchorPoint(engine::Vec2(0.5f, 1.0f));

    engine::Sprite* background = addSprite(this, "BgOfGame1.jpg", engine::Vec2(cx, cy));
    // Stretches the height only: a window 1280 high gives 1.25, and the width keeps its own size.
    background->setScale(1.0f, win.height / 1024.0f);
    // Starts far above the window and drops in.
    engine::Sprite* title = addSprite(this, "title.png", engine::Vec2(cx, 3 * win.height));
    addSprite(this, "Chakkar.png", engine::Vec2(cx, cy - 256))->setScale(0.9f);
    title->runAction(titleDropAndBounce(win));

    playBtn = addSprite(this, "btPlay.png", engine::Vec2(cx, cy - 230));
    playBtn->setScale(0.3f);
    playBtn->runAction(playButtonHopAndSpin());

    place(this, engine::ParticleSystem::create("Decoration1.plist"), engine::Vec2(cx, cy), kParticleZOrder);

    // Left, top, right, bottom: this order makes the walk clockwise and puts p on the left, l at
    // the top, a on the right and y at the bottom.
    const std::array<engine::Vec2, 4> walkPoints{engine::Vec2(cx - 230, cy - 230), engine::Vec2(cx, cy - 80),
                                                 engine::Vec2(cx + 230, cy - 230),
                                                 engine::Vec2(cx, cy - 370)};
    const std::array<const char*, 4> letterFiles{"p.png", "l.png", "a.png", "y.png"};
    std::array<engine::Sprite*, 4> letters{};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        letters[i] = addSprite(this, letterFiles[i], walkPoints[i], kLetterZOrder);
        letters[i]->setScale(0.5f);
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        letters[i]->runAction(letterWalk(walkPoints, i));
    }

    engine::EventDispatcher* dispatcher = engine::SceneManager::get()->getEventDispatcher();
    engine::RefPtr<engine::TouchListener> touches = engine::TouchListener::create();
    // onTouchBegan claims touches, and swallowing them would keep them from listeners further
    // down.
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener = touches;
    dispatcher->addListenerWithSceneGraphPriority(touchListener, this);

    engine::RefPtr<engine::KeyListener> keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event* event) { onKeyReleased(keyCode, event); };
    dispatcher->addListenerWithSceneGraphPriority(keys, this);

    BannerFit<MainScreen>::start(this);
    return true;
}

bool MainScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The button's box is in the scene's frame, so the touch is converted first; the fit scales
    // the scene, and window coordinates could then miss the button.
    if (playBtn->getBoundingBox().containsPoint(touchInScreenFrame(this, touch))) {
        playBtn->stopAllActions();
        GameController* game = GameController::getInstance();
        game->playSFX("tap.mp3");
        // Read at the tap, so the level stored by then counts; with nothing stored, level index 0
        // opens.
        game->createScene(SCREEN_GAMEPLAY, playableLevel(game->getIntegerForKey("LevelNo", 0)), 0);
    }
    return true;
}

void MainScreen::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode == engine::KEY_BACK || keyCode == engine::KEY_BACKSPACE) {
        engine::debugLog("You pressed back button");
        AdmobHelper::exitDialog();
    }
}

void MainScreen::delay_5_second(float) {
    BannerFit<MainScreen>::delay_5_second(this);
}
void MainScreen::getscale_method(float) {
    BannerFit<MainScreen>::getscale_method(this);
}
void MainScreen::view_scale(float) {
    BannerFit<MainScreen>::view_scale(this);
}
