/*
 * Carries the game's requests to static methods of the host activity through JNI. Almost all
 * members are thin wrappers that pass a method name to callHostVoid or callHostVoidAndLog, which
 * both go through callHost for the lookup, the call, the exception check and the release of the
 * class reference. Names and signatures are matched at run time, so a misspelt one still compiles
 * and shows up only as a call that does nothing. Three members act on the outcome: getScale_View
 * stores a number, and the members that show or hide ads keep isAdShowing in step.
 */
#include "host/AdmobHelper.h"

#include <engine/host_vm.h>
#include <engine/log.h>

#include <jni.h>

#include <string>

const char* AppActivityClassName = LEXIBOO_HOST_CLASS;
float scale_view = 1.0f;
std::atomic<bool> Is_keyBackClicked{false};

// Starts as true, before the host has answered any call, and stays so until a hide call succeeds.
bool AdmobHelper::isAdShowing = true;

namespace {

// The value of Android's ANDROID_LOG_WARN.
constexpr int kLogPriorityWarn = 5;

// A host method that raised leaves its exception pending, and no further JNI call may be made with it
// pending; it is reported once, naming the method, and cleared. True when the call raised.
bool clearRaisedException(JNIEnv* env, const char* method) {
    if (!env->ExceptionCheck())
        return false;
    // Cleared before the line is built and logged, so nothing after this point runs with the
    // exception pending.
    env->ExceptionClear();
    const std::string line = std::string("Host method ") + method + " raised an exception; it was cleared";
    engine::systemLog(kLogPriorityWarn, "AdmobHelper", line.c_str());
    return true;
}

// Looks the host method up afresh, lets `call` run it, releases the class reference. True only when the
// host had the method and it returned normally: the member's effect depends on that.
template <class Call>
bool callHost(const char* method, const char* signature, Call call) {
    engine::StaticMethodInfo info;
    // A failed lookup returns before there is a class reference to release.
    if (!engine::HostVM::getStaticMethodInfo(info, AppActivityClassName, method, signature))
        return false;
    // callHost reports only success, so a caller that wants the host's return value has its lambda
    // write it to a captured variable, as getScale_View does.
    call(info.env, info.classID, info.methodID);
    const bool raised = clearRaisedException(info.env, method);
    // Native code that runs for long without returning to Java does not get its local references
    // freed on its own, so one left behind per call would pile up.
    info.env->DeleteLocalRef(info.classID);
    return !raised;
}

bool callHostVoid(const char* method) {
    // "()V" stands for no arguments and no result; a host method of the same name with another
    // signature is not found.
    return callHost(method, "()V", [](JNIEnv* env, jclass classID, jmethodID methodID) {
        env->CallStaticVoidMethod(classID, methodID);
    });
}

// The line is written whether or not the host has the method.
void callHostVoidAndLog(const char* method, const char* line) {
    // The result is dropped, so the debug line shows that the member was called, not that the host
    // acted.
    callHostVoid(method);
    engine::debugLog("%s", line);
}

}  // namespace

void AdmobHelper::getScale_View() {
    // A local takes the answer because the value returned by a JNI call that raised is not
    // meaningful; scale_view then keeps its earlier value.
    float answer = 1.0f;
    const bool answered =
        callHost("getScaleLevel", "()F", [&answer](JNIEnv* env, jclass classID, jmethodID methodID) {
            answer = env->CallStaticFloatMethod(classID, methodID);
        });
    // The answer is kept only once the class reference has been released; a call that raised gave none.
    if (!answered)
        return;
    scale_view = answer;
    engine::debugLog("Get Scale Height %f", static_cast<double>(scale_view));
}

void AdmobHelper::keybackNativeAdDialog() {
    callHostVoid("keybackNativeAdDialog");
}

void AdmobHelper::showAdFullScreen() {
    callHostVoidAndLog("showFullAd", "Android full screen called");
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
    // The flag changes only after a call that returned normally. If the host lacks the method or
    // it raises, isAdShowing keeps its last value; hideAd and showAd follow the same rule.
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
    // This only asks the host for the video; no coins or hints are granted here.
    callHostVoidAndLog("callRewardedVideo", "Android callRewardedVideo");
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

// No score travels with this call, unlike submitScore.
void AdmobHelper::playphone_submitscore() {
    callHostVoid("playphone_submitscore");
}

void AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN() {
    callHostVoidAndLog("showChartboost_FULLAD", "CHARTBOOST FULLAD CALLED");
}

void AdmobHelper::SHOW_SHARTBOOST_MOREAPP() {
    callHostVoidAndLog("showChartboost_MOREAPP", "CHARTBOOST MOREAPP CALLED");
}

void AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD() {
    callHostVoidAndLog("showChartboost_MOREAPP", "CHARTBOOST VIDEO_ADD CALLED");
}

void AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO() {
    callHostVoidAndLog("showChartboost_VIDEOADD", "CHARTBOOST REWARDED_VIDEO CALLED");
}

void AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO() {
    callHostVoidAndLog("Adcolony_V4V_Video", "ADCOLONY REWARDED_VIDEO CALLED");
}

void AdmobHelper::APPNEXT_VIDEO_AD() {
    callHostVoidAndLog("APPNEXT_VIDEO_AD", "APPNEXT_VIDEO_AD CALLED");
}

void AdmobHelper::AppLovin_FullAd() {
    callHostVoidAndLog("AppLovin_FullAd", "AppLovin_FullAd CALLED");
}

void AdmobHelper::LeaderBoard() {
    callHostVoidAndLog("viewBoard", "LeaderBoard CALLED");
}

void AdmobHelper::showVideo() {
    callHostVoidAndLog("displayVideoAds", "showVideo");
}

void AdmobHelper::viewBoard() {
    callHostVoidAndLog("showLeaderBoard", "showLeaderBoard");
}

void AdmobHelper::shareTwitter() {
    callHostVoidAndLog("shareTwitter", "shareTwitter");
}

void AdmobHelper::ShareFb() {
    callHostVoidAndLog("shareFb", "ShareFb");
}

bool AdmobHelper::isSignedIn() {
    // The host method is looked up as returning nothing, so the false below says nothing about
    // whether the player is signed in.
    callHostVoidAndLog("isSignedIn", "isSignedIn");
    return false;
}

void AdmobHelper::signIn() {
    callHostVoidAndLog("gameServicesSignIn", "signIn leaderboard");
}

void AdmobHelper::signOut() {
    callHostVoidAndLog("gameServicesSignOut", "gameServicesSignOut leaderboard");
}

void AdmobHelper::submitScore(long score) {
    callHost("Submit_Score", "(J)V", [score](JNIEnv* env, jclass classID, jmethodID methodID) {
        // long has 32 bits on 32-bit Android, while the J in the signature means a 64-bit value.
        // The call takes variable arguments and would not widen the score itself, so the cast is
        // needed.
        env->CallStaticVoidMethod(classID, methodID, static_cast<jlong>(score));
    });
    engine::debugLog("Submit_Score leaderboard");
}

void AdmobHelper::unlockAchievement(const char* /*achievementId*/) {
    // The lookup uses the signature without arguments, so the host cannot tell which achievement
    // was meant. Passing the id on would need a new signature here and in the host.
    callHostVoidAndLog("unlockAchievement", "unlockAchievement leaderboard");
}

void AdmobHelper::incrementAchievement(const char* /*achievementId*/, int /*steps*/) {
    callHostVoidAndLog("incrementAchievement", "incrementAchievement leaderboard");
}

void AdmobHelper::showAchievements() {
    callHostVoidAndLog("showAchievements", "showAchievements leaderboard");
}

void AdmobHelper::showLeaderboards() {
    callHostVoidAndLog("showLeaderBoard", "showLeaderBoard leaderboard");
}

void AdmobHelper::showLeaderboard(const char* /*leaderboardId*/) {
    // Java names are case-sensitive, so with its small b this is a different host method from the
    // showLeaderBoard that viewBoard and showLeaderboards look up.
    callHostVoidAndLog("showLeaderboard", "showLeaderboard leaderboard");
}
