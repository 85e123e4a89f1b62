/*
 * Lists bridge members as rows that a test can walk: what to call, and what the host call and the
 * debug output should then be. A row can hold only a function without parameters or result, so
 * members that need arguments or return a value go through the small wrappers, which fix the
 * arguments or check the result. Functions and table are inline, so several test files can include
 * the header.
 */
#pragma once
// The host bridge's members as the bridge tests call them: host method, signature and debug line of each.

#include "host/AdmobHelper.h"

#include <gtest/gtest.h>

namespace bridge_members {

// The expected texts are literals of their own, not derived from the C++ name: LeaderBoard expects
// viewBoard, while viewBoard expects showLeaderBoard.
struct BridgeMember {
    // Identifies the row, which hostMethod cannot do: viewBoard and showLeaderboards share
    // showLeaderBoard.
    const char* name;
    void (*call)();
    // HideAdFullScreen is the row with null here, and its signature is null too, so test for null
    // before reading either as text.
    const char* hostMethod;  // null: calls nothing
    // JNI notation: ()V takes nothing and returns nothing, (J)V takes one long. Only submitScore's
    // row has the latter.
    const char* signature;
    // Independent of hostMethod: rateUs calls the host but writes no line.
    const char* debugLine;  // null: writes none
};

inline void submitNegativeScore() {
    // The one argument that has a place in its row's host signature; a negative value exercises
    // the signed long.
    AdmobHelper::submitScore(-5);
}
inline void unlockSomeAchievement() {
    // The id only satisfies the C++ parameter: the row expects a host call with ()V, which has no
    // room for it.
    AdmobHelper::unlockAchievement("first");
}
inline void incrementSomeAchievement() {
    AdmobHelper::incrementAchievement("first", 3);
}
inline void showSomeLeaderboard() {
    // Singular, with an id: its host method is showLeaderboard, which differs from the plural
    // member's showLeaderBoard by the capital B.
    AdmobHelper::showLeaderboard("board");
}
inline void askIsSignedIn() {
    // The table drops results, so the answer is checked here. The row expects ()V, which returns
    // nothing, so the false is not the host's answer. A failed EXPECT still lets the test go on.
    EXPECT_FALSE(AdmobHelper::isSignedIn());
}

// Every member of the bridge but getScale_View, which has a test of its own.
inline const BridgeMember kBridgeMembers[] = {
    {"keybackNativeAdDialog", AdmobHelper::keybackNativeAdDialog, "keybackNativeAdDialog", "()V", nullptr},
    {"showAdFullScreen", AdmobHelper::showAdFullScreen, "showFullAd", "()V", "Android full screen called"},
    {"exitDialog", AdmobHelper::exitDialog, "extiDialog", "()V", nullptr},
    {"rateUs", AdmobHelper::rateUs, "rateUs", "()V", nullptr},
    {"MORE_GAME_BUTTON", AdmobHelper::MORE_GAME_BUTTON, "MORE_GAME_BUTTON", "()V", nullptr},
    {"shareApp", AdmobHelper::shareApp, "shareApp", "()V", nullptr},
    {"nativeAdDialog", AdmobHelper::nativeAdDialog, "nativeAdDialog", "()V", nullptr},
    {"PopUp_Ads_Click", AdmobHelper::PopUp_Ads_Click, "PopUp_Ads_Click", "()V", nullptr},
    {"hideAd", AdmobHelper::hideAd, "hideAd", "()V", nullptr},
    {"showAd", AdmobHelper::showAd, "showAd", "()V", nullptr},
    {"hint_rewarded", AdmobHelper::hint_rewarded, "callRewardedVideo", "()V", "Android callRewardedVideo"},
    {"HideAdFullScreen", AdmobHelper::HideAdFullScreen, nullptr, nullptr, nullptr},
    {"Prealod_fullad", AdmobHelper::Prealod_fullad, "Prealod_fullad", "()V", nullptr},
    {"moreGames", AdmobHelper::moreGames, "moreGames", "()V", nullptr},
    {"Game_1_clicked", AdmobHelper::Game_1_clicked, "game1_link", "()V", nullptr},
    {"Game_2_clicked", AdmobHelper::Game_2_clicked, "game2_link", "()V", nullptr},
    {"Game_3_clicked", AdmobHelper::Game_3_clicked, "game3_link", "()V", nullptr},
    {"Game_4_clicked", AdmobHelper::Game_4_clicked, "game4_link", "()V", nullptr},
    {"Game_5_clicked", AdmobHelper::Game_5_clicked, "game5_link", "()V", nullptr},
    {"isDataConnection", AdmobHelper::isDataConnection, "isDataConnection", "()V", nullptr},
    {"game_desc", AdmobHelper::game_desc, "game_desc", "()V", nullptr},
    {"playphone_showLederBoard", AdmobHelper::playphone_showLederBoard, "playphone_showLederBoard", "()V",
     nullptr},
    {"playphone_submitscore", AdmobHelper::playphone_submitscore, "playphone_submitscore", "()V", nullptr},
    {"SHOW_CHARTBOOST_FULLSCREEN", AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD", "()V",
     "CHARTBOOST FULLAD CALLED"},
    {"SHOW_SHARTBOOST_MOREAPP", AdmobHelper::SHOW_SHARTBOOST_MOREAPP, "showChartboost_MOREAPP", "()V",
     "CHARTBOOST MOREAPP CALLED"},
    {"SHOW_SHARTBOOST_VIDEO_ADD", AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD, "showChartboost_MOREAPP", "()V",
     "CHARTBOOST VIDEO_ADD CALLED"},
    {"SHOW_SHARTBOOST_REWARDED_VIDEO", AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO, "showChartboost_VIDEOADD",
     "()V", "CHARTBOOST REWARDED_VIDEO CALLED"},
    {"SHOW_ADCOLONY_REWARDED_VIDEO", AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO, "Adcolony_V4V_Video", "()V",
     "ADCOLONY REWARDED_VIDEO CALLED"},
    {"APPNEXT_VIDEO_AD", AdmobHelper::APPNEXT_VIDEO_AD, "APPNEXT_VIDEO_AD", "()V", "APPNEXT_VIDEO_AD CALLED"},
    {"AppLovin_FullAd", AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd", "()V", "AppLovin_FullAd CALLED"},
    {"LeaderBoard", AdmobHelper::LeaderBoard, "viewBoard", "()V", "LeaderBoard CALLED"},
    {"showVideo", AdmobHelper::showVideo, "displayVideoAds", "()V", "showVideo"},
    {"viewBoard", AdmobHelper::viewBoard, "showLeaderBoard", "()V", "showLeaderBoard"},
    {"shareTwitter", AdmobHelper::shareTwitter, "shareTwitter", "()V", "shareTwitter"},
    {"ShareFb", AdmobHelper::ShareFb, "shareFb", "()V", "ShareFb"},
    {"isSignedIn", askIsSignedIn, "isSignedIn", "()V", "isSignedIn"},
    {"signIn", AdmobHelper::signIn, "gameServicesSignIn", "()V", "signIn leaderboard"},
    {"signOut", AdmobHelper::signOut, "gameServicesSignOut", "()V", "gameServicesSignOut leaderboard"},
    {"submitScore", submitNegativeScore, "Submit_Score", "(J)V", "Submit_Score leaderboard"},
    {"unlockAchievement", unlockSomeAchievement, "unlockAchievement", "()V", "unlockAchievement leaderboard"},
    {"incrementAchievement", incrementSomeAchievement, "incrementAchievement", "()V",
     "incrementAchievement leaderboard"},
    {"showAchievements", AdmobHelper::showAchievements, "showAchievements", "()V",
     "showAchievements leaderboard"},
    {"showLeaderboards", AdmobHelper::showLeaderboards, "showLeaderBoard", "()V",
     "showLeaderBoard leaderboard"},
    {"showLeaderboard", showSomeLeaderboard, "showLeaderboard", "()V", "showLeaderboard leaderboard"},
};

}  // namespace bridge_members
