/*
 * Passes platform requests to an optional ExtrasImpl. Operations without a result go through
 * forward, which does nothing when impl is null, while the two text getters fall back to fixed
 * strings. As createObject is empty, a facade from create() has no implementation and behaves in
 * just that way; one built with an implementation hands the calls on.
 */
#include "host/Extras.h"

#include <utility>

namespace {

constexpr const char* kFallbackUniqueID = "QOVRIN1234567890";
constexpr const char* kFallbackVersion = "1.0.0";

const char* textOr(const char* text, const char* fallback) {
    // Only null selects the fallback; an empty string is passed through as it is.
    return text ? text : fallback;
}

}  // namespace

Extras* Extras::create() {
    auto* extras = new Extras();
    // Runs after construction, so an implementation set up here would replace the null that the
    // default constructor argument left.
    extras->createObject();
    return extras;
}

Extras::Extras(std::unique_ptr<ExtrasImpl> implementation) : impl(std::move(implementation)) {}

Extras::~Extras() = default;

void Extras::createObject() {}

// Args is deduced from both the operation and the arguments, and the two must agree exactly: an
// int passed for a long parameter would not compile.
template <class... Args>
void Extras::forward(void (ExtrasImpl::*operation)(Args...), Args... args) {
    if (impl)
        (impl.get()->*operation)(std::move(args)...);
}

const char* Extras::getUniqueID() {
    // The implementation's pointer is handed out without a copy, so the text lasts only as long as
    // the implementation keeps it.
    return textOr(impl ? impl->getUniqueID() : nullptr, kFallbackUniqueID);
}

const char* Extras::getVersion() {
    return textOr(impl ? impl->getVersion() : nullptr, kFallbackVersion);
}

void Extras::doVibrate() {
    forward(&ExtrasImpl::doVibrate);
}

void Extras::loadAds(int type) {
    forward(&ExtrasImpl::loadAds, type);
}

void Extras::showAds(int type) {
    forward(&ExtrasImpl::showAds, type);
}

void Extras::hideAds(int type) {
    forward(&ExtrasImpl::hideAds, type);
}

void Extras::signInUser() {
    forward(&ExtrasImpl::signInUser);
}

void Extras::signOutUser() {
    forward(&ExtrasImpl::signOutUser);
}

void Extras::showAllAchievements() {
    forward(&ExtrasImpl::showAllAchievements);
}

void Extras::showAllLeaderboards() {
    forward(&ExtrasImpl::showAllLeaderboards);
}

void Extras::unlockAchievementThis(std::string achievementId) {
    forward(&ExtrasImpl::unlockAchievementThis, std::move(achievementId));
}

void Extras::incrementAchievementThis(std::string achievementId, int steps) {
    forward(&ExtrasImpl::incrementAchievementThis, std::move(achievementId), steps);
}

void Extras::updateLeaderboardThis(std::string leaderboardId, long score) {
    forward(&ExtrasImpl::updateLeaderboardThis, std::move(leaderboardId), score);
}

void Extras::showShareContent() {
    forward(&ExtrasImpl::showShareContent);
}

void Extras::openAppStore() {
    forward(&ExtrasImpl::openAppStore);
}

void Extras::showFBPage() {
    forward(&ExtrasImpl::showFBPage);
}

void Extras::showTwitterPage() {
    forward(&ExtrasImpl::showTwitterPage);
}

void Extras::openMoreGamePage() {
    forward(&ExtrasImpl::openMoreGamePage);
}

bool Extras::isInternetConnected() {
    return false;
}
