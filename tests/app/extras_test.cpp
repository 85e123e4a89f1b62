/*
 * Checks how Extras behaves with and without an ExtrasImpl behind it. A gmock implementation
 * records what is forwarded, while callEveryRequest drives the same fixed list of requests in both
 * situations, so the expectations in the forwarding test must match that list in order and
 * arguments. The text getters are covered separately, because a null from the implementation makes
 * Extras answer with its own default.
 */
#include "host/Extras.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using ::testing::InSequence;
using ::testing::Return;

class MockExtrasImpl : public ExtrasImpl {
  public:
    // The destructor reports itself through a mocked method, so a test can expect the moment of
    // destruction like any other call.
    ~MockExtrasImpl() override { destroyed(); }
    MOCK_METHOD(void, destroyed, ());
    MOCK_METHOD(const char*, getUniqueID, (), (override));
    MOCK_METHOD(const char*, getVersion, (), (override));
    MOCK_METHOD(void, doVibrate, (), (override));
    MOCK_METHOD(void, loadAds, (int), (override));
    MOCK_METHOD(void, showAds, (int), (override));
    MOCK_METHOD(void, hideAds, (int), (override));
    MOCK_METHOD(void, signInUser, (), (override));
    MOCK_METHOD(void, signOutUser, (), (override));
    MOCK_METHOD(void, showAllAchievements, (), (override));
    MOCK_METHOD(void, showAllLeaderboards, (), (override));
    MOCK_METHOD(void, unlockAchievementThis, (std::string), (override));
    MOCK_METHOD(void, incrementAchievementThis, (std::string, int), (override));
    MOCK_METHOD(void, updateLeaderboardThis, (std::string, long), (override));
    MOCK_METHOD(void, showShareContent, (), (override));
    MOCK_METHOD(void, openAppStore, (), (override));
    MOCK_METHOD(void, showFBPage, (), (override));
    MOCK_METHOD(void, showTwitterPage, (), (override));
    MOCK_METHOD(void, openMoreGamePage, (), (override));
};

// The numbers and texts differ from call to call, so a request forwarded to the wrong method or
// with another's argument shows up in the expectations.
void callEveryRequest(Extras& extras) {
    extras.doVibrate();
    extras.loadAds(1);
    extras.showAds(2);
    extras.hideAds(3);
    extras.signInUser();
    extras.signOutUser();
    extras.showAllAchievements();
    extras.showAllLeaderboards();
    extras.unlockAchievementThis("first");
    extras.incrementAchievementThis("second", 4);
    extras.updateLeaderboardThis("board", -9L);
    extras.showShareContent();
    extras.openAppStore();
    extras.showFBPage();
    extras.showTwitterPage();
    extras.openMoreGamePage();
}

TEST(ExtrasTest, WithoutAnImplementationEveryRequestTakesItsFallback) {
    std::unique_ptr<Extras> extras(Extras::create());
    // The second pass shows that asking once does not change the later answers.
    for (int call = 0; call < 2; ++call) {
        EXPECT_STREQ(extras->getUniqueID(), "QOVRIN1234567890");
        EXPECT_EQ(std::strlen(extras->getUniqueID()), 16u);
        EXPECT_STREQ(extras->getVersion(), "1.0.0");
        EXPECT_FALSE(extras->isInternetConnected());
    }
    // There is nothing to observe here; the requests only have to return without an implementation
    // to receive them.
    callEveryRequest(*extras);
}

TEST(ExtrasTest, AnImplementationGetsEveryRequestWithItsArguments) {
    auto impl = std::make_unique<MockExtrasImpl>();
    {
        // While this object lives, new expectations join one sequence, so the requests must arrive
        // in exactly the listed order.
        InSequence order;
        EXPECT_CALL(*impl, doVibrate());
        EXPECT_CALL(*impl, loadAds(1));
        EXPECT_CALL(*impl, showAds(2));
        EXPECT_CALL(*impl, hideAds(3));
        EXPECT_CALL(*impl, signInUser());
        EXPECT_CALL(*impl, signOutUser());
        EXPECT_CALL(*impl, showAllAchievements());
        EXPECT_CALL(*impl, showAllLeaderboards());
        EXPECT_CALL(*impl, unlockAchievementThis("first"));
        EXPECT_CALL(*impl, incrementAchievementThis("second", 4));
        EXPECT_CALL(*impl, updateLeaderboardThis("board", -9L));
        EXPECT_CALL(*impl, showShareContent());
        EXPECT_CALL(*impl, openAppStore());
        EXPECT_CALL(*impl, showFBPage());
        EXPECT_CALL(*impl, showTwitterPage());
        EXPECT_CALL(*impl, openMoreGamePage());
        // Last in the sequence: the implementation must outlive the requests and be destroyed when
        // the Extras that owns it leaves scope.
        EXPECT_CALL(*impl, destroyed());
    }
    // Expectations have to be set before this move, since impl is null afterwards.
    Extras extras(std::move(impl));
    callEveryRequest(extras);
}

struct TextCase {
    const char* id;
    const char* version;
    const char* expectedId;
    const char* expectedVersion;
};

// The third case mixes a null id with a real version: the id falls back while "2.3.4" stands, so
// each text is decided by itself.
TEST(ExtrasTest, AnImplementationsTextsStandUnlessNull) {
    const TextCase cases[] = {
        {"DEVICE42", "2.3.4", "DEVICE42", "2.3.4"},
        {nullptr, nullptr, "QOVRIN1234567890", "1.0.0"},
        {nullptr, "2.3.4", "QOVRIN1234567890", "2.3.4"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.expectedId);
        // NiceMock keeps gmock quiet about calls without an expectation, here destroyed() and the
        // getters.
        auto impl = std::make_unique<::testing::NiceMock<MockExtrasImpl>>();
        ON_CALL(*impl, getUniqueID()).WillByDefault(Return(c.id));
        ON_CALL(*impl, getVersion()).WillByDefault(Return(c.version));
        Extras extras(std::move(impl));
        EXPECT_STREQ(extras.getUniqueID(), c.expectedId);
        EXPECT_STREQ(extras.getVersion(), c.expectedVersion);
        EXPECT_FALSE(extras.isInternetConnected()) << "the implementation is not asked";
    }
}

}  // namespace
