/*
 * Holds the state that screens share: the current and previous screen ids, the sound and vibration
 * flags, the last-played day and the device key. The typed settings getters and setters turn
 * values into text and all end in the string pair, which alone talks to the engine's store. Flags
 * and days are written through that path as they change. Call getInstance before drawing random
 * numbers, since it seeds the generator, and initLastDay before asking whether a day has passed.
 */
#include "app/GameController.h"

#include "gameplay/GamePlay.h"
#include "host/Extras.h"
#include "screens/LevelScreenScene.h"
#include "screens/MainScreenScene.h"
#include "screens/SplashScreen.h"

#include <engine/scene.h>
#include <engine/scene_manager.h>
#include <engine/settings_store.h>
#include <engine/sound.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>

#ifndef LEXIBOO_DEVICE_KEY_SUFFIX
#error "LEXIBOO_DEVICE_KEY_SUFFIX is set by the build"
#endif

GameController* GameController::gameObject = nullptr;

namespace {

constexpr float kTitleFadeSeconds = 0.5f;
// Past this many passes the excluded-list draw gives up.
constexpr int kExcludedDrawPasses = 100;
constexpr int kDeviceKeyIdLength = 4;

// localtime_r fills the caller's own struct, so the result does not sit in the static buffer that
// localtime shares.
std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// One draw of the generator into [low, high]; an empty range gives low without a draw.
int drawInRange(int low, int high) {
    if (high < low)
        return low;
    // Widened before the subtraction, as high - low can exceed an int. For 1..6 the span is 6, the
    // remainder is 0..5, and adding low gives 1..6.
    const long long span = static_cast<long long>(high) - low + 1;
    return static_cast<int>(low + lrand48() % span);
}

// The key is part of the stored text: "isSFXEnable" set to true is stored as "isSFXEnabletrue".
// Changing this form would orphan settings already saved.
std::string boolText(const char* key, bool value) {
    return std::string(key) + (value ? "true" : "false");
}

std::string integerText(int value) {
    return std::to_string(value);
}

// The largest double needs 309 digits, a sign, a point and six decimals, so 512 bytes are enough.
// Only six decimals survive: 0.0000001 is stored as "0.000000".
std::string decimalText(double value) {
    char text[512];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

}  // namespace

// Strictly later, so the same day gives false. A larger field decides before the smaller ones are
// looked at: 1 January 2025 (1, 0, 125) is later than 31 December 2024 (31, 11, 124).
bool dayStruct::isLaterThan(const dayStruct& other) const {
    if (year != other.year)
        return year > other.year;
    if (month != other.month)
        return month > other.month;
    return mday > other.mday;
}

dayStruct dayStruct::today() {
    const std::tm local = localNow();
    return dayStruct(local.tm_mday, local.tm_mon, local.tm_year);
}

GameController* GameController::getInstance() {
    if (!gameObject) {
        gameObject = new GameController();
        // Seeded once, along with the instance; seeding on every call would restart the sequence
        // and repeat numbers within the same second.
        srand48(std::time(nullptr));
    }
    return gameObject;
}

void GameController::createScene(int screen, int level, int third) {
    // The old id has to be saved before the next line overwrites it. Asking for the same screen
    // twice leaves both ids equal.
    setPrevGameScreen(getCurGameScreen());
    setCurGameScreen(screen);
    engine::SceneManager* scenes = engine::SceneManager::get();
    // As unsigned, a negative id becomes a very large number and falls to default, where the scene
    // stays as it is.
    switch (static_cast<unsigned>(screen)) {
        case SCREEN_SPLASH:
            scenes->runWithScene(SplashScreen::scene());
            break;
        case SCREEN_MAIN:
            scenes->replaceScene(
                engine::TransitionFade::create(kTitleFadeSeconds, MainScreen::createScene()));
            break;
        case SCREEN_LEVEL:
            scenes->replaceScene(LevelScreen::createScene());
            break;
        case SCREEN_GAMEPLAY:
            scenes->replaceScene(GamePlay::scene(level, third));
            break;
        default:
            break;
    }
}

void GameController::setSFXEnabled(bool enabled) {
    sfxFlag = enabled;
    setBoolForKey("isSFXEnable", sfxFlag);
}

void GameController::setBGMEnabled(bool enabled) {
    bgmFlag = enabled;
    setBoolForKey("isBGMEnable", bgmFlag);
}

void GameController::seVibrateEnabled(bool enabled) {
    vibrateFlag = enabled;
    setBoolForKey("isVibrateEnable", vibrateFlag);
}

// The flag is read only when a sound starts; switching it off does not silence one already
// playing.
void GameController::playSFX(const std::string& file) {
    if (sfxFlag)
        engine::SoundPlayer::get()->playEffect(file.c_str(), false, 1.0f, 0.0f, 1.0f);
}

void GameController::playBGM(const std::string& file, bool loop) {
    if (bgmFlag)
        engine::SoundPlayer::get()->playBackgroundMusic(file.c_str(), loop);
}

// Not gated by the flags, unlike pause and resume, so music begun before its flag went off is
// stopped too.
void GameController::stopSounds() {
    engine::SoundPlayer* player = engine::SoundPlayer::get();
    player->stopBackgroundMusic(false);
    player->stopAllEffects();
}

void GameController::pauseSounds() {
    engine::SoundPlayer* player = engine::SoundPlayer::get();
    if (bgmFlag)
        player->pauseBackgroundMusic();
    if (sfxFlag)
        player->pauseAllEffects();
}

void GameController::resumeSounds() {
    engine::SoundPlayer* player = engine::SoundPlayer::get();
    if (bgmFlag)
        player->resumeBackgroundMusic();
    if (sfxFlag)
        player->resumeAllEffects();
}

Extras* GameController::getExtras() {
    if (!extras)
        extras = Extras::create();
    return extras;
}

void GameController::doVibrate() {
    if (vibrateFlag)
        getExtras()->doVibrate();
}

bool GameController::getBoolForKey(const char* key, bool defaultValue) {
    // The default is encoded the same way as a stored value, so a missing key compares equal
    // exactly when the default is true.
    return getStringForKey(key, boolText(key, defaultValue)) == boolText(key, true);
}

void GameController::setBoolForKey(const char* key, bool value) {
    setStringForKey(key, boolText(key, value));
}

int GameController::getIntegerForKey(const char* key, int defaultValue) {
    // Extraction stops at the first character that cannot continue the number, so "12abc" reads as
    // 12.
    std::istringstream text(getStringForKey(key, integerText(defaultValue)));
    int value = 0;
    // A text that does not begin with an integer in range reads as the default.
    if (!(text >> value))
        return defaultValue;
    return value;
}

void GameController::setIntegerForKey(const char* key, int value) {
    setStringForKey(key, integerText(value));
}

float GameController::getFloatForKey(const char* key, float defaultValue) {
    // A float makes the trip as a six-decimal text: 0.1f is stored as "0.100000" and narrows back
    // to 0.1f.
    return static_cast<float>(getDoubleForKey(key, static_cast<double>(defaultValue)));
}

void GameController::setFloatForKey(const char* key, float value) {
    setDoubleForKey(key, static_cast<double>(value));
}

double GameController::getDoubleForKey(const char* key, double defaultValue) {
    return std::strtod(getStringForKey(key, decimalText(defaultValue)).c_str(), nullptr);
}

void GameController::setDoubleForKey(const char* key, double value) {
    setStringForKey(key, decimalText(value));
}

std::string GameController::getStringForKey(const char* key, std::string defaultValue) {
    return engine::SettingsStore::get()->getStringForKey(key, defaultValue);
}

void GameController::setStringForKey(const char* key, std::string value) {
    engine::SettingsStore::get()->setStringForKey(key, value);
}

void GameController::initLastDay() {
    const dayStruct now = dayStruct::today();
    // With nothing stored, last year's date is taken, so isDayHasPassed is true on a first run.
    // Nothing is written until setTodayAsLastDay.
    const int year = getIntegerForKey("lastYear", now.year - 1);
    const int month = getIntegerForKey("lastMonth", now.month);
    const int mday = getIntegerForKey("lastMDay", now.mday);
    lastDay = dayStruct(mday, month, year);
}

bool GameController::isDayHasPassed() {
    // False for the rest of the stored day, and also when the clock is set back before it.
    return dayStruct::today().isLaterThan(lastDay);
}

void GameController::setTodayAsLastDay() {
    // One reading of the clock serves all three keys and lastDay, so midnight cannot split them
    // across two days.
    const dayStruct now = dayStruct::today();
    setIntegerForKey("lastYear", now.year);
    setIntegerForKey("lastMonth", now.month);
    setIntegerForKey("lastMDay", now.mday);
    lastDay = now;
}

std::int32_t GameController::currentTimeMillis() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    // Going through uint32_t keeps the low 32 bits. The result can be negative and wraps about
    // every 49.7 days.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(millis));
}

int GameController::getRandom(int low, int high) {
    return drawInRange(low, high);
}

int GameController::getRandom(int low, int high, int step) {
    // Zero would divide by zero below.
    if (step == 0)
        return low;
    // Wide arithmetic: INT_MIN / -1 would overflow.
    const long long wideStep = step;
    // The draw is made among multiples, counted by their factor. For 7..20 with step 5, first is 2
    // and last is 4, giving 10, 15 or 20.
    const long long first = low / wideStep + (low % wideStep != 0 ? 1 : 0);
    const long long last = high / wideStep;
    // No multiple fits: 11..14 with step 5 gives first 3 and last 2, so 11 comes back although it
    // is no multiple of 5.
    if (last < first)
        return low;
    return static_cast<int>(wideStep * (first + lrand48() % (last - first + 1)));
}

int GameController::getRandom(int low, int high, std::vector<int> excluded) {
    int passes = 0;
    int value = 0;
    bool again = true;
    while (again) {
        value = drawInRange(low, high);
        ++passes;
        again = false;
        for (const int banned : excluded) {
            // A banned value forces another pass, which starts with a fresh draw and checks the
            // whole list again. On the 100th pass nothing counts as banned, so the loop ends even
            // when every value in the range is excluded, and the return below gives -1.
            if (banned == value && passes != kExcludedDrawPasses) {
                value = drawInRange(low, high);
                again = true;
            }
        }
    }
    return passes == kExcludedDrawPasses ? -1 : value;
}

void GameController::setGameKey() {
    // Each character is fetched by its own call; an identifier shorter than four characters gives fewer.
    std::string key;
    for (int i = 0; i < kDeviceKeyIdLength; ++i) {
        const std::string id = getExtras()->getUniqueID();
        if (id.size() <= static_cast<std::size_t>(i))
            break;
        key += id[static_cast<std::size_t>(i)];
    }
    // An id of "ab12cd" gives "ab12" followed by the suffix. Assigning here can invalidate a
    // pointer obtained earlier from getGameKey.
    gameKey = key + LEXIBOO_DEVICE_KEY_SUFFIX;
}
