#include "gameplay/GamePlay.h"

#include "app/GameController.h"
#include "host/AdmobHelper.h"

#include <engine/actions.h>
#include <engine/label.h>
#include <engine/log.h>
#include <engine/particles.h>
#include <engine/sprite.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

// Grow, hold, shrink: 1.5 s in all.
engine::RefPtr<engine::Sequence> praisePulse() {
    return engine::Sequence::create({
        engine::ScaleTo::create(0.5, 1.0f),
        engine::DelayTime::create(0.5),
        engine::ScaleTo::create(0.5, 0.0f),
    });
}

// A balance at the top of the int range takes no more coins rather than wrapping round to a debt.
int paid(int balance, int coins) {
    return balance > INT_MAX - coins ? INT_MAX : balance + coins;
}

}  // namespace

// Runs from the first letter of the first path for the life of the layer, through pauses and completion.
void GamePlay::TimerMethode(float dt) {
    if (timerLabel->getTag() != 1) {
        return;
    }
    playTime += dt;
    timerSeconds += dt;
    if (timerSeconds >= 60.0f) {
        timerSeconds = 0.0f;
        ++timerMinutes;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%d : %0.2f", timerMinutes, static_cast<double>(timerSeconds));
    timerLabel->setString(text);
}

void GamePlay::CheckAllWordsAreHere() {
    bool allFound = true;
    for (int j = 0; j < answerCount; ++j) {
        for (int k = 0; k < cellsOf(j); ++k) {
            engine::debugLog("Crash : %d", static_cast<int>(answerWords[j].size()));
            allFound = allFound && ImgTextChar[j][k]->getTag() == 1;
        }
    }
    // Every revealed cell runs this check; the win layer's tag lets only the first complete run act.
    if (!allFound || isComplete()) {
        return;
    }
    GameController* controller = GameController::getInstance();
    AdmobHelper::showAdFullScreen();
    winLayer->setTag(1);
    pauseLayer->setScale(0.0f);
    pauseBtn->setScale(0.0f);
    levelParticle->setPosition(winSize.width / 2, winSize.height / 2);
    levelParticle->resetSystem();
    winLayer->setLocalZOrder(20);
    winLayer->stopAllActions();
    pauseLayer->runAction(engine::Sequence::create({engine::CallFunc::create([this] { BannerToShow(); })}));
    winLayer->runAction(
        engine::Sequence::create({engine::DelayTime::create(1.5), engine::ScaleTo::create(1.0, 1.0f)}));
    winLayer->setVisible(true);
    controller->playSFX("complete.mp3");

    ++levelNo;
    if (levelNo > controller->getIntegerForKey("LevelNo", 0)) {
        controller->setIntegerForKey("LevelNo", levelNo);
    }
    engine::debugLog("currnet coins : %d", coinCount);
    coinCount = paid(coinCount, answerCount);
    storeCoins();
}

void GamePlay::BannerToShow() {
    const struct {
        float upTo;
        engine::Sprite* banner;
    } bands[] = {
        {120.0f, bannerAmazing}, {180.0f, bannerAwesome}, {240.0f, bannerExcellent},
        {300.0f, bannerGreat},   {360.0f, bannerGood},
    };
    for (const auto& band : bands) {
        if (playTime <= band.upTo) {
            band.banner->stopAllActions();
            band.banner->runAction(praisePulse());
            bonusBoard->runAction(praisePulse());
            return;
        }
    }
}

void GamePlay::ManageDelayToaddCoin() {
    coinCount = paid(coinCount, 1);
    storeCoins();
}

void GamePlay::storeCoins() {
    GameController* controller = GameController::getInstance();
    controller->setIntegerForKey("CurCoins", coinCount);
    coinLabel->setString(std::to_string(controller->getIntegerForKey("CurCoins", coinCount)));
}
