/*
 * Turns touches on the gameplay screen into button presses, letter paths and scored words. A press
 * on the board sets dragState to 1; moves then carry fingerProbe over the wheel letters, which
 * build up formedWord, and lifting the finger compares that word with the answers and extra words
 * before the path is wiped. Progress is kept in the nodes themselves: tags tell paused, complete,
 * solved and joined, and a scale of 0 means hidden. Running actions serve as locks, since some
 * presses are ignored until an animation has ended.
 */
#include "gameplay/GamePlay.h"

#include "app/GameController.h"
#include "gameplay/Permutation.h"
#include "levels/LevelCatalogue.h"
#include "screens/BannerFit.h"

#include <engine/actions.h>
#include <engine/draw_node.h>
#include <engine/input.h>
#include <engine/label.h>
#include <engine/log.h>
#include <engine/particles.h>
#include <engine/sprite.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const engine::Color4F kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kPathWidth = 20.0f;
constexpr std::uint8_t kPathOpacity = 120;
constexpr int kHintCost = 10;

void playSound(const char* file) {
    GameController::getInstance()->playSFX(file);
}

bool isIdle(const engine::Node* node) {
    return node->getNumberOfRunningActions() == 0;
}

// Shows one straight line, replacing whatever the node drew before.
void drawPathLine(engine::DrawNode* line, engine::Vec2 from, engine::Vec2 to) {
    line->clear();
    // hideLine leaves the scale at 0, so a line has to be scaled back up before it can show again.
    line->setScale(1.0f);
    line->setOpacity(kPathOpacity);
    line->drawLine(from, to, kWhite);
    line->setLineWidth(kPathWidth);
}

void hideLine(engine::DrawNode* line) {
    line->clear();
    line->setScale(0.0f);
}

}  // namespace

bool GamePlay::isPaused() const {
    return pauseBtn->getTag() == 1;
}

bool GamePlay::isComplete() const {
    return winLayer->getTag() == 1;
}

// The buttons are independent tests: one touch runs every test it passes, in this order.
bool GamePlay::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    const engine::Vec2 at = touchInScreenFrame(this, touch);
    engine::debugLog("touch began at %f, %f", static_cast<double>(touch->getLocation().x),
                     static_cast<double>(touch->getLocation().y));
    auto hit = [at](const engine::Node* node) { return node->getBoundingBox().containsPoint(at); };
    GameController* controller = GameController::getInstance();

    // The tests below read the pause tag afresh, so the touch that pauses cannot also start a
    // drag, shuffle or buy a hint.
    if (hit(pauseBtn)) {
        pauseLayer->setScale(1.0f);
        pauseBtn->setTag(1);
        playSound("tap.mp3");
    }
    // isPaused() is read again for the second button, so a touch that hits both resumes once and
    // plays one sound.
    for (engine::Sprite* resume : {pauseCloseBtn, pausePlayBtn}) {
        if (hit(resume) && isPaused()) {
            pauseLayer->setScale(0.0f);
            pauseBtn->setTag(0);
            playSound("tap.mp3");
        }
    }
    if (hit(pauseMenuBtn) && isPaused()) {
        controller->createScene(SCREEN_LEVEL, 0, 0);
        playSound("tap.mp3");
    }
    if (hit(pauseRetryBtn) && isPaused()) {
        controller->createScene(SCREEN_GAMEPLAY, builtForLevel, 0);
        playSound("tap.mp3");
    }
    // Waiting for coinFly lets its sequence reach the closing ManageDelayToaddCoin call; a new
    // extra word would stop that sequence and lose the call. Waiting for messageLabel lets a
    // message play out first.
    if (hit(boardBackground) && !isPaused() && !isComplete() && isIdle(coinFly) && isIdle(messageLabel)) {
        fingerProbe->setPosition(at);
        fingerProbe->setTag(1);
        dragState = 1;
        playSound("tap.mp3");
    }
    // The count is tested first because letterSprites[0] is read next. The first letter can stand
    // for the whole wheel: shuffleLetters gives all letters sequences of equal length, 0.5 + 0.2 +
    // 0.2 + 0.5 = 1.4 seconds.
    if (hit(shuffleBtn) && letterCount >= 1 && isIdle(letterSprites[0]) && isIdle(winLayer) &&
        !isComplete() && !isPaused()) {
        shuffleLetters();
    }
    // With exactly 10 coins a hint can still be bought, leaving 0.
    if (hit(hintBtn) && !isComplete() && coinCount >= kHintCost && !isPaused()) {
        buyHint();
    }
    // The win layer's buttons wait until it has scaled in.
    if (isComplete() && isIdle(winLayer)) {
        // When levelNo has reached levels::kLevelCount this button does nothing, and the menu and
        // home buttons are the ways on.
        if (hit(nextBtn) && levelNo < levels::kLevelCount) {
            playSound("tap.mp3");
            engine::debugLog("current level number 0: %d", levelNo);
            winLayer->setScale(0.0f);
            controller->createScene(SCREEN_GAMEPLAY, levelNo, 0);
        }
        if (hit(winMenuBtn)) {
            playSound("tap.mp3");
            controller->createScene(SCREEN_LEVEL, 0, 0);
        }
        if (hit(winHomeBtn)) {
            playSound("tap.mp3");
            controller->createScene(SCREEN_MAIN, 0, 0);
        }
    }
    // The result is true whether or not a button was hit; the move and end handlers tell drags
    // from other touches by dragState.
    return true;
}

void GamePlay::shuffleLetters() {
    playSound("tap.mp3");
    const std::vector<int> order =
        gameplay::drawPermutation(letterCount, [](int low, int high, std::vector<int> excluded) {
            return GameController::getRandom(low, high, std::move(excluded));
        });
    // Letter i goes to slot order[i]: with three letters and the order 2, 0, 1, letter 0 moves to
    // slot 2, letter 1 to slot 0 and letter 2 to slot 1. As the order is a permutation, no two
    // letters end on the same slot.
    for (int i = 0; i < letterCount; ++i) {
        shufflePerm[i] = order[i];
        engine::debugLog("%d", shufflePerm[i]);
    }
    const engine::Vec2 centre = wheelBg->getPosition();
    for (int i = 0; i < letterCount; ++i) {
        // The target comes from wheelSlots, not from where the sprite stands now, so repeated
        // shuffles cannot drift.
        shuffleTargets[i] = wheelSlots[shufflePerm[i]];
        letterSprites[i]->stopAllActions();
        letterSprites[i]->runAction(engine::Sequence::create({
            engine::Spawn::create(
                {engine::RotateBy::create(0.5, 360.0f), engine::MoveTo::create(0.5, centre)}),
            engine::ScaleTo::create(0.2, 0.4f),
            engine::ScaleTo::create(0.2, 0.5f),
            engine::Spawn::create(
                {engine::RotateBy::create(0.5, 360.0f), engine::MoveTo::create(0.5, shuffleTargets[i])}),
        }));
    }
}

// Visits the words in a random order and, inside each, its letters in a random order, and dims the first
// hidden grid letter it meets. Draws the random source gives up on are skipped, so a pass may miss every
// hidden letter; passes repeat until one is shown or none is left.
void GamePlay::buyHint() {
    playSound("tap.mp3");
    auto anyHidden = [this] {
        for (int j = 0; j < answerCount; ++j) {
            for (int k = 0; k < cellsOf(j); ++k) {
                if (ImgTextChar[j][k]->getScale() == 0.0f) {
                    return true;
                }
            }
        }
        return false;
    };
    // Guards both the charge and the reveal: the loops go on drawing after a letter is shown, but
    // no second letter is shown or paid for.
    bool revealed = false;
    do {
        std::vector<int> usedWords;
        // n only counts draws, while w is the word. A draw that gives up still uses its turn, so
        // with three words and one give-up the pass visits two.
        for (int n = 0; n < answerCount; ++n) {
            const int w = GameController::getRandom(0, answerCount - 1, usedWords);
            if (w == -1) {
                continue;
            }
            usedWords.push_back(w);
            std::vector<int> usedLetters;
            const int length = cellsOf(w);
            for (int m = 0; m < length; ++m) {
                const int c = GameController::getRandom(0, length - 1, usedLetters);
                if (c == -1) {
                    continue;
                }
                usedLetters.push_back(c);
                engine::Sprite* letter = ImgTextChar[w][c];
                if (!revealed && letter->getScale() == 0.0f) {
                    // The letter's tag stays as it was, so scoreFormedWord still treats it as
                    // unsolved and raises it to full opacity when the word is found.
                    letter->setOpacity(180);
                    letter->setScale(cellScale);
                    // Coins are taken only at the moment of the reveal, so a pass that shows
                    // nothing costs nothing.
                    coinCount -= kHintCost;
                    revealed = true;
                }
            }
        }
    } while (!revealed && anyHidden());
    storeCoins();
}

void GamePlay::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    if (dragState != 1) {
        return;
    }
    extendPath(touchInScreenFrame(this, touch));
}

// A letter joins once, by wheel index; several may join in one move, lowest index first.
void GamePlay::extendPath(engine::Vec2 finger) {
    fingerProbe->setPosition(finger);
    for (int i = 0; i < letterCount; ++i) {
        // Tag 2 means a first letter has joined, so lastLetterPos belongs to this drag. A join in
        // this loop moves lastLetterPos, and the band lines of higher indexes then start from the
        // new letter.
        if (fingerProbe->getTag() == 2) {
            drawPathLine(bandLines[i], lastLetterPos, finger);
        }
        engine::Sprite* letter = letterSprites[i];
        if (!fingerProbe->getBoundingBox().intersectsRect(letter->getBoundingBox())) {
            continue;
        }
        // Joined means that both marks are set: for index 2 the segment's tag is 2, against 102
        // after clearPath. As the tag goes by index, two wheel letters with the same character can
        // both be used.
        const bool onPath = letter->getName() == wheelLetters[i] && pathSegments[i]->getTag() == i;
        if (onPath) {
            continue;
        }
        const engine::Vec2 position = letter->getPosition();
        // Any tag but 1 means the path has begun, so this letter extends it.
        if (fingerProbe->getTag() != 1) {
            lastLetterPos = position;
            pathSegments[i]->setTag(i);
            letter->setName(wheelLetters[i]);
            selectedLetters[i] = letter->getName();
            drawPathLine(pathSegments[i], prevLetterPos, lastLetterPos);
            playSound("connext2.wav");
            // Moved on only after the segment is drawn, because the segment starts at the previous
            // letter.
            prevLetterPos = position;
            tailLetters += selectedLetters[i];
            // Joining C, A and T gives firstLetter "C", tailLetters "AT" and formedWord "CAT".
            formedWord = firstLetter + tailLetters;
            engine::debugLog("getAnswer :%s", formedWord.c_str());
            wordLabel->setString(formedWord);
        } else {
            // The first letter starts the path. formedWord is not set here, so a drag that ends
            // after one letter is not scored with that letter.
            timerLabel->setTag(1);
            playSound("connext2.wav");
            lastLetterPos = position;
            // There is no previous letter yet, so the segment starts and ends on this one.
            drawPathLine(pathSegments[i], position, position);
            pathSegments[i]->setTag(i);
            prevLetterPos = position;
            fingerProbe->setTag(2);
            letter->setName(wheelLetters[i]);
            selectedLetters[i] = letter->getName();
            firstLetter = selectedLetters[i];
            wordLabel->setScale(1.0f);
            wordLabel->setString(firstLetter);
        }
    }
}

void GamePlay::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    if (dragState != 1) {
        return;
    }
    // Scoring has to come first, because clearPath wipes formedWord.
    scoreFormedWord();
    clearPath();
}

// An interrupted drag is scored just like a finished one, and its path is cleared, so no
// half-built word is carried into the next drag.
void GamePlay::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
}

void GamePlay::scoreFormedWord() {
    // The search does not stop at a match, so a word listed twice fills both of its places, and
    // the extra words are compared as well.
    for (int j = 0; j < answerCount; ++j) {
        if (formedWord != answerWords[j]) {
            continue;
        }
        for (int k = 0; k < cellsOf(j); ++k) {
            engine::Sprite* letter = ImgTextChar[j][k];
            // Tag 1 marks a letter solved by an earlier match. The message is asked for once per
            // such letter, but showMessage restarts the label, so the player sees a single one.
            if (letter->getTag() == 1) {
                showMessage("Answer Already In Words");
                continue;
            }
            engine::debugLog("Successs");
            engine::debugLog("on touch ended : %d", j);
            letter->setScale(cellScale);
            letter->setTag(1);
            letter->setOpacity(255);
            wordParticle->setPosition(letter->getPosition());
            wordParticle->resetSystem();
            playSound("complete.mp3");
            // The check is attached to each newly solved letter, so a word of five unsolved
            // letters asks for it five times.
            letter->runAction(engine::CallFunc::create([this] { CheckAllWordsAreHere(); }));
            engine::debugLog("ImgTextChar[%d][%d]->setTag(%d);", j, k, letter->getTag());
        }
    }
    for (int e = 0; e < extraCount; ++e) {
        if (formedWord != extraWords[e]) {
            continue;
        }
        engine::Sprite* marker = extraMarkers[e];
        if (marker->getTag() == 1) {
            showMessage("Extra Word Already Getted");
            continue;
        }
        coinFly->setPosition(winSize.width / 2, winSize.height / 2);
        coinFly->stopAllActions();
        // Marked at once, before the animation ends, so that entering the word again gives the
        // message and not a second coin.
        marker->setTag(1);
        const engine::Vec2 purse = coinIcon->getPosition() - engine::Vec2(70, 0);
        // The callback comes last, about two seconds in: one second of flight and one of
        // shrinking.
        coinFly->runAction(engine::Sequence::create({
            engine::ScaleTo::create(0.0, 1.0f),
            engine::Spawn::create(
                {engine::MoveTo::create(1.0, purse), engine::RotateBy::create(1.0, 1080.0f)}),
            engine::ScaleTo::create(1.0, 0.0f),
            engine::CallFunc::create([this] { ManageDelayToaddCoin(); }),
        }));
        bonusBanner->stopAllActions();
        bonusBanner->runAction(engine::Sequence::create({
            engine::ScaleTo::create(1.0, 1.0f),
            engine::DelayTime::create(1.0),
            engine::ScaleTo::create(1.0, 0.0f),
        }));
    }
}

void GamePlay::showMessage(const char* text) {
    messageLabel->setString(text);
    // Stopping the old sequence keeps its closing fade and zero scale from hiding the new text.
    // The new sequence lasts 1.5 seconds, during which onTouchBegan starts no drag.
    messageLabel->stopAllActions();
    messageLabel->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.0, 1.0f),
        engine::FadeIn::create(0.5),
        engine::DelayTime::create(0.5),
        engine::FadeOut::create(0.5),
        engine::ScaleTo::create(0.0, 0.0f),
    }));
}

void GamePlay::clearPath() {
    for (int i = 0; i < letterCount; ++i) {
        hideLine(bandLines[i]);
        letterSprites[i]->setName("");
        hideLine(pathSegments[i]);
        pathSegments[i]->setName("");
        // i + 100 can never equal i, so the joined test in extendPath fails for this letter until
        // it joins again.
        pathSegments[i]->setTag(i + 100);
        selectedLetters[i].clear();
    }
    fingerProbe->setTag(1);
    // The empty level of an index outside the catalogue has no word label.
    if (wordLabel != nullptr) {
        wordLabel->setScale(0.0f);
    }
    // lastLetterPos and prevLetterPos need no reset, as the first letter of the next path
    // overwrites both before they are read.
    firstLetter.clear();
    tailLetters.clear();
    formedWord.clear();
    // Any value other than 1 makes the move and end handlers return early, until the next press on
    // the board.
    dragState = 79;
}
