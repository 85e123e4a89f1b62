#pragma once
// Platform services behind one facade: forwarded to a platform's ExtrasImpl when it has one, otherwise
// answered by fixed fallbacks. This platform has none; its host services go through AdmobHelper.

#include <memory>
#include <string>

class ExtrasImpl {
  public:
    virtual ~ExtrasImpl() = default;
    virtual const char* getUniqueID() = 0;
    virtual const char* getVersion() = 0;
    virtual void doVibrate() = 0;
    virtual void loadAds(int type) = 0;
    virtual void showAds(int type) = 0;
    virtual void hideAds(int type) = 0;
    virtual void signInUser() = 0;
    virtual void signOutUser() = 0;
    virtual void showAllAchievements() = 0;
    virtual void showAllLeaderboards() = 0;
    virtual void unlockAchievementThis(std::string achievementId) = 0;
    virtual void incrementAchievementThis(std::string achievementId, int steps) = 0;
    virtual void updateLeaderboardThis(std::string leaderboardId, long score) = 0;
    virtual void showShareContent() = 0;
    virtual void openAppStore() = 0;
    virtual void showFBPage() = 0;
    virtual void showTwitterPage() = 0;
    virtual void openMoreGamePage() = 0;
};

class Extras {
  public:
    // A facade of the platform's implementation (none here); the caller owns it.
    static Extras* create();
    // A facade over the given implementation (may be null), which it owns.
    explicit Extras(std::unique_ptr<ExtrasImpl> implementation = nullptr);
    ~Extras();
    Extras(const Extras&) = delete;
    Extras& operator=(const Extras&) = delete;

    // The platform's hook that creates its implementation.
    void createObject();

    // Never null: "QOVRIN1234567890" and "1.0.0" stand in when there is no implementation or it gives null.
    const char* getUniqueID();
    const char* getVersion();
    void doVibrate();
    void loadAds(int type);
    void showAds(int type);
    void hideAds(int type);
    void signInUser();
    void signOutUser();
    void showAllAchievements();
    void showAllLeaderboards();
    void unlockAchievementThis(std::string achievementId);
    void incrementAchievementThis(std::string achievementId, int steps);
    void updateLeaderboardThis(std::string leaderboardId, long score);
    void showShareContent();
    void openAppStore();
    void showFBPage();
    void showTwitterPage();
    void openMoreGamePage();
    // The implementation is not asked.
    bool isInternetConnected();

  private:
    // Calls the implementation's operation when there is one (string arguments copied for the call).
    template <class... Args>
    void forward(void (ExtrasImpl::*operation)(Args...), Args... args);

    std::unique_ptr<ExtrasImpl> impl;
};
