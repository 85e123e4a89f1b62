#include "host/AdmobHelper.h"

#include <engine/host_vm.h>
#include <engine/log.h>

#include <jni.h>

const char* AppActivityClassName = LEXIBOO_HOST_CLASS;
float scale_view = 1.0f;
std::atomic<bool> Is_keyBackClicked{false};

bool AdmobHelper::isAdShowing = true;

namespace {

// Looks the host method up afresh, lets `call` run it, releases the class reference. False on a miss.
template <class Call>
bool callHost(const char* method, const char* signature, Call call) {
    engine::StaticMethodInfo info;
    if (!engine::HostVM::getStaticMethodInfo(info, AppActivityClassName, method, signature))
        return false;
    call(info.env, info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
    return true;
}

bool callHostVoid(const char* method) {
    return callHost(method, "()V", [](JNIEnv* env, jclass classID, jmethodID methodID) {
        env->CallStaticVoidMethod(classID, methodID);
    });
}

}  // namespace

void AdmobHelper::getScale_View() {
    const bool found = callHost("getScaleLevel", "()F", [](JNIEnv* env, jclass classID, jmethodID methodID) {
        scale_view = env->CallStaticFloatMethod(classID, methodID);
    });
    if (found)
        engine::debugLog("Get Scale Height %f", static_cast<double>(scale_view));
}

void AdmobHelper::keybackNativeAdDialog() {
    callHostVoid("keybackNativeAdDialog");
}

void AdmobHelper::showAdFullScreen() {
    callHostVoid("showFullAd");
    engine::debugLog("Android full screen called");
}

void AdmobHelper::exitDialog() {
    callHostVoid("extiDialog");
}

void AdmobHelper::rateUs() {
    callHostVoid("rateUs");
}

void AdmobHelper::MORE_GAME_BUTTON() {
    callHostVoid("MORE_GAME_BUTTON");
}

void AdmobHelper::shareApp() {
    callHostVoid("shareApp");
}

void AdmobHelper::nativeAdDialog() {
    callHostVoid("nativeAdDialog");
}

void AdmobHelper::PopUp_Ads_Click() {
    if (callHostVoid("PopUp_Ads_Click"))
        isAdShowing = false;
}

void AdmobHelper::hideAd() {
    if (callHostVoid("hideAd"))
        isAdShowing = false;
}

void AdmobHelper::showAd() {
    if (callHostVoid("showAd"))
        isAdShowing = true;
}

void AdmobHelper::hint_rewarded() {
    callHostVoid("callRewardedVideo");
    engine::debugLog("Android callRewardedVideo");
}

void AdmobHelper::HideAdFullScreen() {}

void AdmobHelper::Prealod_fullad() {
    callHostVoid("Prealod_fullad");
}

void AdmobHelper::moreGames() {
    callHostVoid("moreGames");
}

void AdmobHelper::Game_1_clicked() {
    callHostVoid("game1_link");
}

void AdmobHelper::Game_2_clicked() {
    callHostVoid("game2_link");
}

void AdmobHelper::Game_3_clicked() {
    callHostVoid("game3_link");
}

void AdmobHelper::Game_4_clicked() {
    callHostVoid("game4_link");
}

void AdmobHelper::Game_5_clicked() {
    callHostVoid("game5_link");
}

void AdmobHelper::isDataConnection() {
    callHostVoid("isDataConnection");
}

void AdmobHelper::game_desc() {
    callHostVoid("game_desc");
}

void AdmobHelper::playphone_showLederBoard() {
    callHostVoid("playphone_showLederBoard");
}

void AdmobHelper::playphone_submitscore() {
    callHostVoid("playphone_submitscore");
}

void AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN() {
    callHostVoid("showChartboost_FULLAD");
    engine::debugLog("CHARTBOOST FULLAD CALLED");
}

void AdmobHelper::SHOW_SHARTBOOST_MOREAPP() {
    callHostVoid("showChartboost_MOREAPP");
    engine::debugLog("CHARTBOOST MOREAPP CALLED");
}

void AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD() {
    callHostVoid("showChartboost_MOREAPP");
    engine::debugLog("CHARTBOOST VIDEO_ADD CALLED");
}

void AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO() {
    callHostVoid("showChartboost_VIDEOADD");
    engine::debugLog("CHARTBOOST REWARDED_VIDEO CALLED");
}

void AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO() {
    callHostVoid("Adcolony_V4V_Video");
    engine::debugLog("ADCOLONY REWARDED_VIDEO CALLED");
}

void AdmobHelper::APPNEXT_VIDEO_AD() {
    callHostVoid("APPNEXT_VIDEO_AD");
    engine::debugLog("APPNEXT_VIDEO_AD CALLED");
}

void AdmobHelper::AppLovin_FullAd() {
    callHostVoid("AppLovin_FullAd");
    engine::debugLog("AppLovin_FullAd CALLED");
}

void AdmobHelper::LeaderBoard() {
    callHostVoid("viewBoard");
    engine::debugLog("LeaderBoard CALLED");
}

void AdmobHelper::showVideo() {
    callHostVoid("displayVideoAds");
    engine::debugLog("showVideo");
}

void AdmobHelper::viewBoard() {
    callHostVoid("showLeaderBoard");
    engine::debugLog("showLeaderBoard");
}

void AdmobHelper::shareTwitter() {
    callHostVoid("shareTwitter");
    engine::debugLog("shareTwitter");
}

void AdmobHelper::ShareFb() {
    callHostVoid("shareFb");
    engine::debugLog("ShareFb");
}

bool AdmobHelper::isSignedIn() {
    callHostVoid("isSignedIn");
    engine::debugLog("isSignedIn");
    return false;
}

void AdmobHelper::signIn() {
    callHostVoid("gameServicesSignIn");
    engine::debugLog("signIn leaderboard");
}

void AdmobHelper::signOut() {
    callHostVoid("gameServicesSignOut");
    engine::debugLog("gameServicesSignOut leaderboard");
}

void AdmobHelper::submitScore(long score) {
    callHost("Submit_Score", "(J)V", [score](JNIEnv* env, jclass classID, jmethodID methodID) {
        env->CallStaticVoidMethod(classID, methodID, static_cast<jlong>(score));
    });
    engine::debugLog("Submit_Score leaderboard");
}

void AdmobHelper::unlockAchievement(const char* /*achievementId*/) {
    callHostVoid("unlockAchievement");
    engine::debugLog("unlockAchievement leaderboard");
}

void AdmobHelper::incrementAchievement(const char* /*achievementId*/, int /*steps*/) {
    callHostVoid("incrementAchievement");
    engine::debugLog("incrementAchievement leaderboard");
}

void AdmobHelper::showAchievements() {
    callHostVoid("showAchievements");
    engine::debugLog("showAchievements leaderboard");
}

void AdmobHelper::showLeaderboards() {
    callHostVoid("showLeaderBoard");
    engine::debugLog("showLeaderBoard leaderboard");
}

void AdmobHelper::showLeaderboard(const char* /*leaderboardId*/) {
    callHostVoid("showLeaderboard");
    engine::debugLog("showLeaderboard leaderboard");
}
