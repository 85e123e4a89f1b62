/*
 * Drives the one GameController and checks what it passes to the sound player and the store, using
 * the calls the fixture records in sounds and storeWrites. The sound tests set the flags first,
 * then act, then compare the record. The last test covers the extras object and the game key.
 */
#include "app/GameController.h"
#include "host/Extras.h"
#include "support/game_fixture.h"

#include <string>
#include <vector>

namespace {

using testing_support::GameFixture;

class ControllerSoundTest : public GameFixture {
  protected:
    void setFlags(bool sfx, bool bgm) {
        controller->setSFXEnabled(sfx);
        controller->setBGMEnabled(bgm);
        // Drops anything the setters caused, so a test counts only the calls it makes afterwards.
        sounds.clear();
    }
    std::vector<std::string> operations() const {
        // Keeps call order, so comparing the result checks the order as well as the set of calls.
        std::vector<std::string> names;
        for (const engine::SoundCall& call : sounds) names.push_back(call.operation);
        return names;
    }

    GameController* controller = GameController::getInstance();
};

struct GateCase {
    bool sfx, bgm;
    // Exact sequences: music comes before effects, and a switched-off kind is missing altogether.
    std::vector<std::string> paused, resumed;
};

TEST_F(ControllerSoundTest, FlagsGateEachSound) {
    const GateCase cases[] = {
        {true,
         true,
         {"pauseBackgroundMusic", "pauseAllEffects"},
         {"resumeBackgroundMusic", "resumeAllEffects"}},
        {true, false, {"pauseAllEffects"}, {"resumeAllEffects"}},
        {false, true, {"pauseBackgroundMusic"}, {"resumeBackgroundMusic"}},
        {false, false, {}, {}},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(std::string("effects ") + (c.sfx ? "on" : "off") + ", music " + (c.bgm ? "on" : "off"));
        setFlags(c.sfx, c.bgm);

        controller->playSFX("tap.mp3");
        EXPECT_EQ(soundCount("playEffect", "tap.mp3"), c.sfx ? 1 : 0);
        controller->playBGM("FunnyGameLoop.mp3", true);
        EXPECT_EQ(soundCount("playBackgroundMusic", "FunnyGameLoop.mp3"), c.bgm ? 1 : 0);
        sounds.clear();

        controller->pauseSounds();
        EXPECT_EQ(operations(), c.paused);
        sounds.clear();
        controller->resumeSounds();
        EXPECT_EQ(operations(), c.resumed);
        sounds.clear();

        controller->stopSounds();
        // Stopping ignores the flags: the same two calls are expected in all four cases.
        EXPECT_EQ(operations(), (std::vector<std::string>{"stopBackgroundMusic", "stopAllEffects"}));
        EXPECT_EQ(soundCount("stopBackgroundMusic", "false"), 1) << "the music data is kept";
    }
}

TEST_F(ControllerSoundTest, EffectsPlayOnceAtUnitPitchAndGain) {
    setFlags(true, true);
    controller->playSFX("connext2.wav");
    controller->playBGM("FunnyGameLoop.mp3", false);
    // ASSERT, because the lines below index both entries.
    ASSERT_EQ(sounds.size(), 2u);
    // File, loop, pitch, pan and gain, as text.
    EXPECT_EQ(sounds[0].args, (std::vector<std::string>{"connext2.wav", "false", "1", "0", "1"}));
    EXPECT_EQ(sounds[1].args, (std::vector<std::string>{"FunnyGameLoop.mp3", "false"}));
}

TEST_F(ControllerSoundTest, EverySetterCallStoresItsFlag) {
    controller->setSFXEnabled(false);
    controller->setSFXEnabled(false);
    controller->setBGMEnabled(true);
    controller->seVibrateEnabled(false);
    // Setting the same value twice writes twice, and the stored text is the key followed by the
    // value.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"isSFXEnable", "isSFXEnablefalse"},
        {"isSFXEnable", "isSFXEnablefalse"},
        {"isBGMEnable", "isBGMEnabletrue"},
        {"isVibrateEnable", "isVibrateEnablefalse"},
    };
    EXPECT_EQ(storeWrites, expected);
    EXPECT_FALSE(controller->isSFXEnabled());
    EXPECT_TRUE(controller->isBGMEnabled());
    EXPECT_FALSE(controller->isVibrateEnabled());
}

TEST_F(ControllerSoundTest, TheFacadeIsMadeOnceAndGivesTheDeviceKeyItsFirstFourCharacters) {
    Extras* extras = controller->getExtras();
    ASSERT_NE(extras, nullptr);
    EXPECT_EQ(controller->getExtras(), extras);

    controller->setGameKey();
    const std::string key = controller->getGameKey();
    // Only the length and the first four characters are checked here; the test says nothing of the
    // other twelve.
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(key.substr(0, 4), "QOVR");
}

}  // namespace
