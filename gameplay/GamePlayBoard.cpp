/*
 * Builds the nodes of one level and wires up its input and clock. initGame loads the level fields
 * first, because the letter, cell and marker loops run on the counts they set, then creates the
 * board with its pop-up parts hidden at scale 0. createLayerOf adds the pause and win layers
 * afterwards. Later code shows things by changing the scale, tag or visibility of these nodes, so
 * the starting values set here are part of the game state.
 */
#include "gameplay/GamePlay.h"

#include "app/GameController.h"
#include "screens/BannerFit.h"
#include "screens/NodeFactory.h"

#include <engine/draw_node.h>
#include <engine/input.h>
#include <engine/label.h>
#include <engine/log.h>
#include <engine/particles.h>
#include <engine/scene_manager.h>
#include <engine/sprite.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Wheel slots by letter count, in the 768 x 1024 design frame; slot i holds wheel letter i.
const std::vector<engine::Vec2>& wheelSlotTable(int letters) {
    // Returned for letter counts without a layout, so the caller's loop simply places nothing.
    static const std::vector<engine::Vec2> kNone;
    static const std::vector<engine::Vec2> kSlots[] = {
        {{388, 452}, {290, 177}, {512, 177}},
        {{556, 290}, {212, 290}, {376, 465}, {376, 121}},
        {{380, 470}, {221, 315}, {545, 315}, {483, 160}, {271, 160}},
        {{380, 470}, {221, 375}, {545, 375}, {545, 190}, {221, 190}, {380, 120}},
        {{380, 470}, {230, 375}, {530, 435}, {510, 170}, {230, 190}, {360, 120}, {560, 315}},
    };
    if (letters < 3 || letters > 7) {
        return kNone;
    }
    // The first row is for three letters, so five letters read row 2, which has five slots.
    return kSlots[letters - 3];
}

const engine::Color3B kBlue{0, 0, 255};

// Held still at build time; CheckAllWordsAreHere places levelParticle and restarts it with
// resetSystem when the level is complete.
engine::ParticleSystem* addStoppedParticles(engine::Node* parent, const std::string& plist, int z) {
    engine::ParticleSystem* particles = place(parent, engine::ParticleSystem::create(plist), {}, z);
    particles->stopSystem();
    return particles;
}

// Order 20 draws the line over the wheel letters, which stand at 10.
engine::DrawNode* addHiddenLine(engine::Node* parent) {
    engine::DrawNode* line = place(parent, engine::DrawNode::create(), {}, 20);
    line->setScale(0.0f);
    return line;
}

}  // namespace

// Reloads the level before picking the slots, which also puts coinCount back to 100. Slots beyond
// the table's row keep their old values.
void GamePlay::setRoundPos(int /*ignored*/) {
    setLevelNo(levelNo);
    const std::vector<engine::Vec2>& slots = wheelSlotTable(letterCount);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Shifts the design frame to the window's centre without scaling: in an 800 x 1200 window,
        // slot (388, 452) becomes (404, 540).
        wheelSlots[i] = designToWindow(slots[i]);
    }
}

void GamePlay::initGame() {
    const float W = winSize.width;
    const float H = winSize.height;
    GameController* controller = GameController::getInstance();

    setAnchorPoint({0.5f, 1.0f});
    // An index without a catalogue entry leaves all counts at 0, so the loops below build no
    // letters, cells or markers.
    setLevelNo(levelNo);
    setRoundPos(letterCount);

    for (int i = 0; i < letterCount; ++i) {
        letterSprites[i] = addSprite(this, wheelLetters[i] + ".png", wheelSlots[i], 10);
        letterSprites[i]->setScale(0.5f);
    }
    // Each cell and its grid letter stand 100 below the stored centre.
    auto cellPosition = [this](int j, int k) { return cellCentres[j][k] - engine::Vec2(0, 100); };
    for (int j = 0; j < answerCount; ++j) {
        for (int k = 0; k < cellsOf(j); ++k) {
            // Grid letters are made before their cells but drawn over them, by order 11 against
            // 10. Scale 0 keeps each one hidden until its word or a hint reveals it.
            ImgTextChar[j][k] =
                addSprite(this, std::string(1, answerWords[j][k]) + ".png", cellPosition(j, k), 11);
            ImgTextChar[j][k]->setScale(0.0f);
        }
    }
    for (int j = 0; j < answerCount; ++j) {
        for (int k = 0; k < cellsOf(j); ++k) {
            cellSprites[j][k] = addSprite(this, "1.png", cellPosition(j, k), 10);
            cellSprites[j][k]->setScale(cellScale);
        }
    }

    coinIcon = addSprite(this, "btCoin1.png", {W - 110, H - 50}, 10);
    coinIcon->setScale(0.6f);
    boardBackground = addSprite(this, "BgOfGame1.jpg", {W / 2, H / 2}, 0);
    // Stretches only the height: a window 1280 high gives a vertical scale of 1.25, and the width
    // keeps its own size.
    boardBackground->setScale(1.0f, H / 1024.0f);
    addSprite(this, "CharBg.png", {W / 2 + 30, H / 2 + 240}, 1);
    wheelBg = addSprite(this, "RoundCharBg.png", {W / 2, H / 2 - 230}, 1);
    levelParticle = addStoppedParticles(this, "LevelComplete.plist", 1111111);
    const engine::Sprite* levelNoImage = addSprite(this, "LevelNo.png", {W / 2, H - 30}, 1);
    // Widened: an index from a damaged store may be the largest int.
    const long long shownNumber = static_cast<long long>(levelNo) + 1;
    // The index starts at 0 and the shown number at 1, so index 0 reads "Level:1".
    levelLabel = addLabel(this, "Level:" + std::to_string(shownNumber), "MyFont.ttf", 30,
                          levelNoImage->getPosition(), 1);
    coinLabel = addLabel(this, std::to_string(controller->getIntegerForKey("CurCoins", 1)), "MyFont.ttf", 30,
                         coinIcon->getPosition(), 11);
    coinFly = addSprite(this, "money.png", {70, H / 2 - 100}, 15);
    coinFly->setScale(0.0f);

    for (int i = 0; i < letterCount; ++i) {
        bandLines[i] = addHiddenLine(this);
    }
    for (int i = 0; i < letterCount; ++i) {
        pathSegments[i] = addHiddenLine(this);
    }
    // Without letters there is no last letter to read, and wordLabel stays null. The text given
    // here is only a start value, hidden by the zero scale.
    if (letterCount >= 1) {
        wordLabel = addLabel(this, wheelLetters[letterCount - 1], "MyFont.ttf", 45, {W / 2, H / 2 + 20}, 20);
        wordLabel->setScale(0.0f);
        wordLabel->setColor(kBlue);
    }
    for (int n = 0; n < extraCount; ++n) {
        extraMarkers[n] = addSprite(this, "Demo.png", {}, 0);
        extraMarkers[n]->setScale(0.0f);
    }

    engine::debugLog("current level number: %d", levelNo);
    // Must come after the setLevelNo and setRoundPos calls, which set coinCount to 100. storeCoins
    // writes this field back to the store, so without this read the next payment would replace the
    // player's balance with one counted from 100.
    coinCount = controller->getIntegerForKey("CurCoins", 1);

    // Starts outside the window and fully transparent, so it is never seen here; its tag carries
    // the state of the drag.
    fingerProbe = addSprite(this, "Demo.png", {-100, -100}, 100);
    fingerProbe->setTag(0);
    fingerProbe->setOpacity(0);
    bonusBoard = addSprite(this, "bonusBoard.png", {W / 2, H / 2}, 29);
    bonusBoard->setScale(0.0f);
    // Pairs the address of each field with its image, so the loop can fill the members themselves.
    // Order 30 puts the banners over bonusBoard at 29, which BannerToShow pulses together with one
    // of them.
    const std::pair<engine::Sprite**, const char*> banners[] = {
        {&bannerGood, "bannergood.png"},           {&bannerAwesome, "bannerawesome.png"},
        {&bannerExcellent, "bannerexcellent.png"}, {&bannerGreat, "bannergreat.png"},
        {&bannerAmazing, "banneramazing.png"},
    };
    for (const auto& [banner, image] : banners) {
        *banner = addSprite(this, image, {W / 2, H / 2}, 30);
        (*banner)->setScale(0.0f);
    }
    wordParticle = addStoppedParticles(this, "WordComplete.plist", 2000);
    shuffleBtn = addSprite(this, "ResetWords.png", {70, H / 2}, 20);
    hintBtn = addSprite(this, "Setting_HInt.png", {W - 100, H / 2}, 20);
    pauseBtn = addSprite(this, "Setting_Pause.png", {70, H - 70}, 100);
    bonusBanner = addSprite(this, "bannerbonus.png", {W / 2, H / 2}, 15);
    bonusBanner->setScale(0.0f);
    // Hidden twice, by scale and by opacity, so showing a message has to raise both.
    messageLabel = addLabel(this, "", "Marker Felt.ttf", 24, {W / 2, H / 2 + 20}, 10);
    messageLabel->setColor(kBlue);
    messageLabel->setScale(0.0f);
    messageLabel->setOpacity(0);
    timerLabel = addLabel(this, "0:0", "Marker Felt.ttf", 24, {W / 2, H - 50}, 100);
    timerLabel->setColor(kBlue);
    timerLabel->setVisible(false);

    playTime = 0.0f;
    timerSeconds = 0.0f;
    timerMinutes = 0;
    // TimerMethode reads timerLabel without a null check, so the label is built first. The calls
    // start with the layer, but no time is counted until that label's tag is 1.
    schedule([this](float dt) { TimerMethode(dt); }, 0.01f, "TimerMethode");

    engine::EventDispatcher* dispatcher = engine::SceneManager::get()->getEventDispatcher();
    engine::RefPtr<engine::KeyListener> keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](int code, engine::Event* event) { onKeyReleased(code, event); };
    dispatcher->addListenerWithSceneGraphPriority(keys, this);
    engine::RefPtr<engine::TouchListener> touches = engine::TouchListener::create();
    // The layer claims touches without swallowing them, so other listeners can still receive the
    // same touch.
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touches->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    dispatcher->addListenerWithSceneGraphPriority(touches, this);

    // The constructor calls createLayerOf after initGame, so pauseLayer and winLayer are still
    // null at this point.
    BannerFit<GamePlay>::start(this);
}

// Both layers must exist before a level can complete, since CheckAllWordsAreHere uses them
// unchecked. Any other kind builds nothing.
void GamePlay::createLayerOf(int kind) {
    const float W = winSize.width;
    const float H = winSize.height;
    if (kind == 2) {
        pauseLayer = place(this, engine::Layer::create(), {}, 500);
        // Scale 0 hides the layer with all its buttons, which keep their window positions for when
        // it returns to full size.
        pauseLayer->setScale(0.0f);
        pauseLayer->setTag(0);
        pauseBoard = addSprite(pauseLayer, "bonusBoard.png", {W / 2, H / 2}, 0);
        pauseCloseBtn = addSprite(pauseLayer, "Setting_Close_new.png", {W / 2 + 270, H / 2 + 240}, 0);
        pauseRetryBtn = addSprite(pauseLayer, "Setting_Retry.png", {W / 2 + 200, H / 2}, 0);
        pausePlayBtn = addSprite(pauseLayer, "play_btn.png", {W / 2, H / 2}, 0);
        pauseMenuBtn = addSprite(pauseLayer, "Setting_Menu.png", {W / 2 - 200, H / 2}, 0);
    } else if (kind == 4) {
        // Starts low at order 3; on completion CheckAllWordsAreHere lifts it to 20, makes it
        // visible and, after 1.5 s, grows it to full size.
        winLayer = place(this, engine::Layer::create(), {}, 3);
        winBg = addSprite(winLayer, "backgroundWin.png", {W / 2, H / 2}, 0);
        nextBtn = addSprite(winLayer, "BtnNextLevel.png", {W / 2, H / 2 - 200}, 0);
        winHomeBtn = addSprite(winLayer, "Setting_Home.png", {W / 2 - 200, H / 2 - 200}, 0);
        winMenuBtn = addSprite(winLayer, "Setting_Menu.png", {W / 2 + 200, H / 2 - 200}, 0);
        // Tag 0 means the level is still open; completion sets it to 1, which stops the coins
        // being paid twice.
        winLayer->setTag(0);
        winLayer->setScale(0.0f);
        winLayer->setVisible(false);
    }
}
