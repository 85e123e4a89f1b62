/*
 * Builds the level selection screen and handles its touches and back key. init creates one page
 * per level, storing the page, play button, label and lock at the same array index and giving that
 * index to the buttons as their tag, which is how a tap on a play button finds its lock and its
 * level. A lock's scale doubles as its state. Leaving by the back key takes two steps: the key
 * asks the host for its dialog and starts a per-frame poll, and the poll changes the scene once
 * the host has set the confirmation flag.
 */
#include "screens/LevelScreenScene.h"

#include "app/GameController.h"
#include "host/AdmobHelper.h"
#include "screens/BannerFit.h"
#include "screens/MainScreenScene.h"
#include "screens/NodeFactory.h"

#include <engine/input.h>
#include <engine/label.h>
#include <engine/log.h>
#include <engine/scene_manager.h>
#include <engine/sprite.h>
#include <engine/ui.h>

#include <cstdio>
#include <new>

namespace {

constexpr const char* kBackPollTimer = "keyBackClicked1";
constexpr engine::Color3B kPageInk{255, 182, 193};  // light pink of labels and locks
constexpr float kPlayButtonOffset = 150.0f;         // right of a page's centre
constexpr float kLabelOffset = -100.0f;             // left of a page's centre
constexpr float kGlideSeconds = 5.0f;

// Shows the 1-based number: index 0 gives "Level : 1". The fixed text and the longest int need 20
// bytes with the terminator, so the 32-byte buffer does not truncate.
std::string levelCaption(int index) {
    char text[32];
    std::snprintf(text, sizeof text, "Level : %d", index + 1);
    return text;
}

}  // namespace

engine::RefPtr<LevelScreen> LevelScreen::createScene() {
    return create();
}

engine::RefPtr<LevelScreen> LevelScreen::create() {
    return engine::initialised(new (std::nothrow) LevelScreen());
}

bool LevelScreen::init() {
    if (!Scene::init()) {
        return false;
    }
    AdmobHelper::showAdFullScreen();

    const engine::Size win = engine::SceneManager::get()->getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    // The fit shrinks the screen about its top edge.
    setAnchorPoint(engine::Vec2(0.5f, 1.0f));

    levelBackground = addSprite(this, "backgroundChapter.jpg", centre, 1);
    levelBackground->setScale(1.0f, win.height / 1024.0f);
    paperSprite = addSprite(this, "bigPaper.png", centre, 10);
    addSprite(this, "LevelTitle.png", centre + engine::Vec2(0, 400), 12);

    // The local reference keeps the view alive until addChild passes it to the scene graph; the
    // member is a plain pointer and owns nothing.
    engine::RefPtr<engine::ui::PageView> pageView = engine::ui::PageView::create();
    levelPageView = pageView;
    levelPageView->setDirection(engine::ui::PageView::Direction::VERTICAL);
    levelPageView->setContentSize(engine::Size(600, 750));
    // Its lower-left corner on the design-frame point (160, 80).
    levelPageView->setPosition(win.width / 2 - 384 + 160, win.height / 2 - 512 + 80);
    levelPageView->setScrollBarEnabled(false);
    levelPageView->setBounceEnabled(true);
    addChild(levelPageView, 11);

    const engine::Size pageSize(win.width - 100, win.height - 240);
    for (int i = 0; i < kLevelCount; ++i) {
        engine::RefPtr<engine::ui::Button> page =
            engine::ui::Button::create("errormessage.png", "errormessage.png");
        page->setContentSize(pageSize);
        // Custom sizing is off, so the page reports its image's size: this is its own centre.
        const engine::Size shown = page->getContentSize();
        const engine::Vec2 pageCentre(shown.width / 2, shown.height / 2);
        page->setPosition(pageCentre);
        page->setTag(i);
        levelPageView->addChild(page, -1);
        levelPages[i] = page;

        engine::RefPtr<engine::ui::Button> play =
            engine::ui::Button::create("btplaygreen.png", "btplaygreen.png");
        play->setContentSize(pageSize);
        play->setPosition(pageCentre + engine::Vec2(kPlayButtonOffset, 0));
        // GetLevelNo reads this tag back as the index into lockSprites and as the level to open,
        // so it must stay equal to i.
        play->setTag(i);
        play->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { GetLevelNo(sender, type); });
        page->addChild(play);
        playBtns[i] = play;

        pageLabels[i] =
            addLabel(page, levelCaption(i), "MyFont.ttf", 40, pageCentre + engine::Vec2(kLabelOffset, 0));
        pageLabels[i]->setColor(kPageInk);

        // Read anew for every page, 100 reads in all: each lock follows the store as it stands.
        const int unlocked = GameController::getInstance()->getIntegerForKey("LevelNo", 0);
        // Added last so it draws over the play button it hides.
        engine::Sprite* lock = addSprite(page, "lock.png", play->getPosition(), 0);
        lock->setScale(0.0f);
        lock->setColor(kPageInk);
        // The stored value is the highest open index: 0 opens level 1 alone, and 5 opens levels 1
        // to 6.
        if (i > unlocked) {
            lock->setScale(1.0f);
        }
        lockSprites[i] = lock;
    }

    homeBtn = addSprite(this, "Setting_Home.png", engine::Vec2(win.width - 50, win.height - 60), 10);

    levelPageView->setItemsMargin(10);
    // Comes after all pages and the margin are set and before the inner container's size is read
    // below.
    levelPageView->forceDoLayout();
    // Start on the end of the list and glide back to level 1.
    levelPageView->setInnerContainerPosition(engine::Vec2(
        levelPageView->getContentSize().width - levelPageView->getInnerContainerSize().width, 0));
    levelPageView->scrollToTop(kGlideSeconds, true);

    engine::EventDispatcher* dispatcher = engine::SceneManager::get()->getEventDispatcher();
    engine::RefPtr<engine::TouchListener> touches = engine::TouchListener::create();
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    touchListener = touches;
    dispatcher->addListenerWithSceneGraphPriority(touchListener, this);

    engine::RefPtr<engine::KeyListener> keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event* event) { onKeyReleased(keyCode, event); };
    dispatcher->addListenerWithSceneGraphPriority(keys, this);

    BannerFit<LevelScreen>::start(this);
    return true;
}

void LevelScreen::GetLevelNo(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::ENDED) {
        return;
    }
    const int index = static_cast<engine::Node*>(sender)->getTag();
    // Scale 0 is the open state set in init, so a locked level ignores the tap. The lock was set
    // when the screen was built, so progress stored later shows only on a newly built screen.
    if (lockSprites[index]->getScale() != 0.0f) {
        return;
    }
    GameController* game = GameController::getInstance();
    game->playSFX("tap.mp3");
    game->createScene(SCREEN_GAMEPLAY, index, 0);
}

bool LevelScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 location = touch->getLocation();
    engine::debugLog("%f %f", static_cast<double>(location.x), static_cast<double>(location.y));
    // The logged location is in window coordinates, but the box is in the screen's own frame, and
    // the two differ after the banner fit has scaled the screen.
    if (homeBtn->getBoundingBox().containsPoint(touchInScreenFrame(this, touch))) {
        GameController::getInstance()->createScene(SCREEN_MAIN, 0, 0);
    }
    // Claims the touch even when it misses the home button, so the moved and ended callbacks
    // follow.
    return true;
}

void LevelScreen::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 location = touch->getLocation();
    engine::debugLog("%f %f", static_cast<double>(location.x), static_cast<double>(location.y));
}

void LevelScreen::onTouchEnded(engine::Touch*, engine::Event*) {}

void LevelScreen::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != engine::KEY_BACK && keyCode != engine::KEY_BACKSPACE) {
        return;
    }
    engine::debugLog("You pressed back button");
    AdmobHelper::keybackNativeAdDialog();
    // Registering again keeps the one poll.
    scheduleEveryFrame([this](float dt) { keyBackClicked1(dt); }, kBackPollTimer);
}

void LevelScreen::keyBackClicked1(float) {
    // exchange reads and clears the flag in one atomic step, so a confirmation set by a host
    // thread cannot fall between a read and a separate clear.
    if (!Is_keyBackClicked.exchange(false)) {
        return;
    }
    // One confirmed return: a second confirmation during the fade must not queue another title.
    unschedule(kBackPollTimer);
    engine::RefPtr<MainScreen> title = MainScreen::createScene();
    // The poll has already stopped, so if no title could be built this screen stays and the next
    // back key starts a new poll.
    if (title) {
        engine::SceneManager::get()->replaceScene(engine::TransitionFade::create(0.3f, title));
    }
}

// This and the two methods below run as a chain of timers: the first starts the per-frame factor
// query, which hands over to the scaling step, which stops itself after starting the shrink.
void LevelScreen::delay_5_second(float) {
    BannerFit<LevelScreen>::delay_5_second(this);
}
void LevelScreen::getscale_method(float) {
    BannerFit<LevelScreen>::getscale_method(this);
}
void LevelScreen::view_scale(float) {
    BannerFit<LevelScreen>::view_scale(this);
}
