#pragma once
// The game's calls to the host activity's static methods, and the host's two answers.

#include <atomic>

// JNI class path of the host activity (slash-separated): the class every AdmobHelper member calls.
extern const char* AppActivityClassName;
// The host's view height factor; exactly 1.0 until the host has given one, never reset afterwards.
extern float scale_view;
// Set by the host, on any of its threads, when the player confirms leaving in the back-key dialog;
// the screens' polls take it by exchange with false.
extern std::atomic<bool> Is_keyBackClicked;

// Each member looks its host method up afresh and calls it when the host has it; a missing method is
// skipped without an error reaching the caller. A host exception the call raised is logged and cleared, and
// the member's effect that depends on the call is skipped. Debug lines are written whether or not the
// method exists.
class AdmobHelper {
  public:
    AdmobHelper() = delete;

    // Follows the last showAd (true), hideAd or PopUp_Ads_Click (false) that the host answered.
    static bool isAdShowing;

    // Called by the game.
    static void getScale_View();  // "getScaleLevel" ()F, answer stored in scale_view
    static void keybackNativeAdDialog();
    static void showAdFullScreen();
    static void exitDialog();
    static void rateUs();
    static void MORE_GAME_BUTTON();
    static void shareApp();

    // Offered to the host's other services.
    static void nativeAdDialog();
    static void PopUp_Ads_Click();
    static void hideAd();
    static void showAd();
    static void hint_rewarded();
    static void HideAdFullScreen();  // calls nothing
    static void Prealod_fullad();
    static void moreGames();
    static void Game_1_clicked();
    static void Game_2_clicked();
    static void Game_3_clicked();
    static void Game_4_clicked();
    static void Game_5_clicked();
    static void isDataConnection();  // takes no answer from the host
    static void game_desc();
    static void playphone_showLederBoard();
    static void playphone_submitscore();
    static void SHOW_CHARTBOOST_FULLSCREEN();
    static void SHOW_SHARTBOOST_MOREAPP();
    static void SHOW_SHARTBOOST_VIDEO_ADD();
    static void SHOW_SHARTBOOST_REWARDED_VIDEO();
    static void SHOW_ADCOLONY_REWARDED_VIDEO();
    static void APPNEXT_VIDEO_AD();
    static void AppLovin_FullAd();
    static void LeaderBoard();
    static void showVideo();
    static void viewBoard();
    static void shareTwitter();
    static void ShareFb();
    static bool isSignedIn();  // always false: the host's answer is not taken
    static void signIn();
    static void signOut();
    static void submitScore(long score);  // passed as a 64-bit signed integer
    // The arguments are not passed on to the host.
    static void unlockAchievement(const char* achievementId);
    static void incrementAchievement(const char* achievementId, int steps);
    static void showAchievements();
    static void showLeaderboards();
    static void showLeaderboard(const char* leaderboardId);
};
