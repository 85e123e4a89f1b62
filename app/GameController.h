#pragma once
// The game's one controller: screen switching by id, sound gated by the stored flags, the typed settings
// store, day tracking, random numbers and the device key. Created on first use, never destroyed.

#include <cstdint>
#include <string>
#include <vector>

class Extras;

enum GameScreen : std::int32_t {
    SCREEN_SPLASH = 0,
    SCREEN_MAIN = 1,
    SCREEN_LEVEL = 2,
    SCREEN_GAMEPLAY = 3,
};

// A calendar day as local time breaks it down: day of month 1..31, month 0..11, years since 1900.
struct dayStruct {
    std::int32_t mday = 0;
    std::int32_t month = 0;
    std::int32_t year = 0;

    dayStruct() = default;
    dayStruct(std::int32_t dayOfMonth, std::int32_t monthOfYear, std::int32_t yearsSince1900)
        : mday(dayOfMonth), month(monthOfYear), year(yearsSince1900) {}

    // Compared by year, then month, then day of month.
    bool isLaterThan(const dayStruct& other) const;
    static dayStruct today();
};

class GameController {
  public:
    static GameController* getInstance();

    // Records the screen id whatever it is; changes the scene for ids 0..3 only. `third` is passed on,
    // unread.
    void createScene(int screen, int level, int third);
    int getCurGameScreen() const { return curGameScreen; }
    void setCurGameScreen(int screen) { curGameScreen = screen; }
    int getPrevGameScreen() const { return prevGameScreen; }
    void setPrevGameScreen(int screen) { prevGameScreen = screen; }

    bool isSFXEnabled() const { return sfxFlag; }
    bool isBGMEnabled() const { return bgmFlag; }
    bool isVibrateEnabled() const { return vibrateFlag; }
    // Each sets its flag and stores it at once ("isSFXEnable", "isBGMEnable", "isVibrateEnable").
    void setSFXEnabled(bool enabled);
    void setBGMEnabled(bool enabled);
    void seVibrateEnabled(bool enabled);

    void playSFX(const std::string& file);
    void playBGM(const std::string& file, bool loop);
    void stopSounds();
    void pauseSounds();
    void resumeSounds();

    // Created on the first call; owned by the controller.
    Extras* getExtras();
    void doVibrate();

    // Every value is stored as text; a missing key, or a text that is no such value, reads as the default.
    bool getBoolForKey(const char* key, bool defaultValue);
    void setBoolForKey(const char* key, bool value);
    int getIntegerForKey(const char* key, int defaultValue);
    void setIntegerForKey(const char* key, int value);
    float getFloatForKey(const char* key, float defaultValue);
    void setFloatForKey(const char* key, float value);
    double getDoubleForKey(const char* key, double defaultValue);
    void setDoubleForKey(const char* key, double value);
    std::string getStringForKey(const char* key, std::string defaultValue);
    void setStringForKey(const char* key, std::string value);

    // Loads the last-played day; a missing key reads as today's field, the year as last year.
    void initLastDay();
    bool isDayHasPassed();
    void setTodayAsLastDay();
    const dayStruct& getLastDay() const { return lastDay; }
    // Milliseconds since the Unix epoch, cut to the low 32 bits.
    static std::int32_t currentTimeMillis();

    // Draws from the one generator seeded by getInstance. A range holding no value gives `low`.
    static int getRandom(int low, int high);
    // A multiple of step in [low, high].
    static int getRandom(int low, int high, int step);
    // A value in [low, high] outside `excluded`; -1 once the 100th pass is reached.
    static int getRandom(int low, int high, std::vector<int> excluded);

    void setGameKey();
    const char* getGameKey() const { return gameKey.c_str(); }

  private:
    GameController() = default;

    static GameController* gameObject;

    std::int32_t curGameScreen = SCREEN_SPLASH;
    std::int32_t prevGameScreen = SCREEN_SPLASH;
    bool sfxFlag = false;
    bool bgmFlag = false;
    bool vibrateFlag = false;
    Extras* extras = nullptr;
    dayStruct lastDay;
    std::string gameKey;
};
