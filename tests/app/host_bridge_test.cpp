#include "app/bridge_members.h"
#include "host/AdmobHelper.h"
#include "host/NativeCallbacks.h"

#include <engine/host_vm.h>
#include <engine/log.h>

#include <jni.h>

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using bridge_members::BridgeMember;
using bridge_members::kBridgeMembers;
using engine::HostVM;
using engine::InProcessHost;

// One method lookup as the engine reported it. The defaulted equality lets whole vectors be
// compared, so an extra or repeated lookup fails a test too.
struct Lookup {
    std::string method, signature;
    bool found;
    bool operator==(const Lookup&) const = default;
};

class AdmobHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HostVM::setJavaVM(nullptr);
        InProcessHost::get()->unregisterAll();
        // These globals outlive a test, so each test starts from known values here.
        scale_view = 1.0f;
        Is_keyBackClicked = false;
        engine::setDebugLogSink([this](const std::string& line) {
            // The bridge's own misses are the engine's to report; only the members' lines are looked at.
            if (line.rfind("Failed to find", 0) != 0)
                log.push_back(line);
        });
        // Both observers capture this fixture, which is why TearDown has to remove them before the
        // fixture is destroyed.
        HostVM::setLookupObserver(
            [this](const std::string& method, const std::string& signature, bool found) {
                lookups.push_back({method, signature, found});
            });
    }
    void TearDown() override {
        // Read after each test body: a nonzero count means the bridge kept a local reference,
        // which in a long native call would pile up in the JVM's table.
        EXPECT_EQ(InProcessHost::get()->liveLocalRefs(), 0) << "a class reference was not released";
        EXPECT_FALSE(InProcessHost::get()->env()->ExceptionCheck()) << "an exception was left pending";
        HostVM::setLookupObserver(nullptr);
        engine::setDebugLogSink(nullptr);
        InProcessHost::get()->unregisterAll();
    }

    // Registers a void host method that records its name and argument. The name pointer is
    // captured, not the text, so it must stay valid as long as the registration; string literals
    // and table entries do.
    void present(const char* method, const char* signature) {
        InProcessHost::get()->registerVoidMethod(AppActivityClassName, method, signature,
                                                 [this, method](long long argument) {
                                                     calls.push_back(method);
                                                     arguments.push_back(argument);
                                                 });
    }
    // Empties only the records. Registered methods, scale_view and the flags keep their state.
    void clear() {
        log.clear();
        lookups.clear();
        calls.clear();
        arguments.clear();
    }

    std::vector<std::string> log;
    std::vector<Lookup> lookups;
    std::vector<std::string> calls;
    std::vector<long long> arguments;
};

TEST_F(AdmobHelperTest, EveryMemberCallsItsHostMethodAndWritesItsLine) {
    for (const BridgeMember& member : kBridgeMembers) {
        SCOPED_TRACE(member.name);
        // Each member runs twice, with its host method present and then absent. Its debug line is
        // expected both times, but the call only when the method exists.
        for (const bool hostHasIt : {true, false}) {
            SCOPED_TRACE(hostHasIt ? "host has the method" : "host lacks the method");
            // Removes what the previous pass registered; otherwise the "lacks the method" pass
            // could still find it.
            InProcessHost::get()->unregisterAll();
            if (member.hostMethod && hostHasIt)
                present(member.hostMethod, member.signature);
            // Another method on the class: a missing method is then a miss of the method, not the class.
            present("someOtherMethod", "()V");
            clear();

            member.call();

            std::vector<Lookup> expectedLookups;
            // A member without a host method must not look anything up, so its expected list stays
            // empty.
            if (member.hostMethod)
                expectedLookups.push_back({member.hostMethod, member.signature, hostHasIt});
            EXPECT_EQ(lookups, expectedLookups);
            const std::vector<std::string> expectedCalls = member.hostMethod && hostHasIt
                                                               ? std::vector<std::string>{member.hostMethod}
                                                               : std::vector<std::string>{};
            EXPECT_EQ(calls, expectedCalls);
            const std::vector<std::string> expectedLog =
                member.debugLine ? std::vector<std::string>{member.debugLine} : std::vector<std::string>{};
            EXPECT_EQ(log, expectedLog);
            EXPECT_EQ(InProcessHost::get()->liveLocalRefs(), 0);
            EXPECT_FALSE(InProcessHost::get()->env()->ExceptionCheck());
        }
    }
}

// SetUp has unregistered everything and nothing is added here, so the lookup fails at the class
// itself rather than at a method.
TEST_F(AdmobHelperTest, WithoutTheHostClassEveryMemberStillReturns) {
    for (const BridgeMember& member : kBridgeMembers) {
        SCOPED_TRACE(member.name);
        clear();
        member.call();
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(log.size(), member.debugLine ? 1u : 0u);
        EXPECT_FALSE(InProcessHost::get()->env()->ExceptionCheck());
    }
    EXPECT_EQ(scale_view, 1.0f);
}

TEST_F(AdmobHelperTest, SubmitScorePassesTheScoreAsA64BitInteger) {
    present("Submit_Score", "(J)V");
    // 123456789012 does not fit in 32 bits: cut down to an int it would arrive as -1097262572. The
    // two limits check the ends of the range.
    const std::vector<long> scores = {-5, 0, 123456789012L, LONG_MIN, LONG_MAX};
    for (const long score : scores) AdmobHelper::submitScore(score);
    EXPECT_EQ(arguments, std::vector<long long>(scores.begin(), scores.end()));
}

// The steps build on each other, because the flag is not reset between them. From true, a missing
// hideAd leaves true and a found one gives false; a missing showAd leaves false and a found one
// gives true; PopUp_Ads_Click then turns it off again, but only once it is found.
TEST_F(AdmobHelperTest, AdShowingFollowsTheLastFoundAdCall) {
    struct Step {
        void (*call)();
        const char* hostMethod;
        bool hostHasIt;
        bool showingAfter;
    };
    const Step steps[] = {
        {AdmobHelper::hideAd, "hideAd", false, true},  // true at load; a miss changes nothing
        {AdmobHelper::hideAd, "hideAd", true, false},
        {AdmobHelper::showAd, "showAd", false, false},
        {AdmobHelper::showAd, "showAd", true, true},
        {AdmobHelper::PopUp_Ads_Click, "PopUp_Ads_Click", false, true},
        {AdmobHelper::PopUp_Ads_Click, "PopUp_Ads_Click", true, false},
    };
    AdmobHelper::isAdShowing = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.hostMethod) + (step.hostHasIt ? " present" : " missing"));
        InProcessHost::get()->unregisterAll();
        // A missing step still registers another method, so the class exists and just the method
        // lookup fails.
        present(step.hostHasIt ? step.hostMethod : "someOtherMethod", "()V");
        step.call();
        EXPECT_EQ(AdmobHelper::isAdShowing, step.showingAfter);
    }
}

TEST_F(AdmobHelperTest, TheScaleAnswerIsStoredAndLogged) {
    struct Case {
        bool hostHasIt;
        float answer;
        float scaleAfter;
        std::vector<std::string> log;
    };
    // In the last case 0.9 is never delivered, as the method is absent: the scale stays at 1.0 and
    // no line is written. The log prints six decimals, so 0.9f reads 0.900000.
    const Case cases[] = {
        {true, 1.0f, 1.0f, {"Get Scale Height 1.000000"}},
        {true, 0.9f, 0.9f, {"Get Scale Height 0.900000"}},
        {false, 0.9f, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        InProcessHost::get()->unregisterAll();
        present("someOtherMethod", "()V");
        // The lambda refers to the current case by reference, which holds because the call is made
        // within the same iteration.
        if (c.hostHasIt)
            InProcessHost::get()->registerFloatMethod(AppActivityClassName, "getScaleLevel", "()F",
                                                      [&c] { return c.answer; });
        // Without this reset the 0.9 stored by the second case would still be there when the
        // missing method is checked.
        scale_view = 1.0f;
        clear();
        AdmobHelper::getScale_View();
        EXPECT_EQ(scale_view, c.scaleAfter);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(lookups, (std::vector<Lookup>{{"getScaleLevel", "()F", c.hostHasIt}}));
    }
}

TEST_F(AdmobHelperTest, AHostMethodThatRaisesIsLoggedClearedAndTakesNoEffect) {
    std::vector<std::string> systemLines;
    // This sink writes to a local vector, so it has to be removed at the end of the test, before
    // the vector is destroyed.
    engine::setSystemLogSink([&](int priority, const std::string& tag, const std::string& text) {
        systemLines.push_back(std::to_string(priority) + " " + tag + " " + text);
    });
    InProcessHost* host = InProcessHost::get();
    for (const BridgeMember& member : kBridgeMembers) {
        if (member.hostMethod)
            host->registerVoidMethod(AppActivityClassName, member.hostMethod, member.signature,
                                     [](long long) { throw std::runtime_error("no service"); });
    }
    host->registerFloatMethod(AppActivityClassName, "getScaleLevel", "()F",
                              []() -> float { throw std::runtime_error("no banner"); });
    // Starting from true makes a wrong effect visible: a raising hideAd or PopUp_Ads_Click that
    // still counted as answered would turn the flag off.
    AdmobHelper::isAdShowing = true;

    for (const BridgeMember& member : kBridgeMembers) {
        SCOPED_TRACE(member.name);
        clear();
        systemLines.clear();
        member.call();
        // Checked after each member and not just at the end, because JNI allows very few calls
        // while an exception is pending and the next member would start in that state.
        EXPECT_FALSE(host->env()->ExceptionCheck());
        EXPECT_EQ(host->liveLocalRefs(), 0);
        const std::vector<std::string> expected =
            member.hostMethod
                ? std::vector<std::string>{std::string("5 AdmobHelper Host method ") + member.hostMethod +
                                           " raised an exception; it was cleared"}
                : std::vector<std::string>{};
        EXPECT_EQ(systemLines, expected);
        // The member's own debug line is expected even though the host method raised.
        EXPECT_EQ(log.size(), member.debugLine ? 1u : 0u);
    }
    EXPECT_TRUE(AdmobHelper::isAdShowing) << "no ad call answered, so none took effect";

    systemLines.clear();
    clear();
    AdmobHelper::getScale_View();
    // A raising getScaleLevel gives no answer to store, so the scale keeps its value and the "Get
    // Scale Height" line is not written.
    EXPECT_EQ(scale_view, 1.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(systemLines,
              std::vector<std::string>{
                  "5 AdmobHelper Host method getScaleLevel raised an exception; it was cleared"});
    engine::setSystemLogSink(nullptr);
}

TEST_F(AdmobHelperTest, OnlyTheBackKeyCallbackSetsTheFlag) {
    using Callback = void (*)(JNIEnv*, jobject);
    const std::pair<const char*, Callback> others[] = {
        {"LevelScreenCalled", LEXIBOO_HOST_NATIVE(LevelScreenCalled)},
        {"NextLevelCalled", LEXIBOO_HOST_NATIVE(NextLevelCalled)},
        {"callCppMethod", LEXIBOO_HOST_NATIVE(callCppMethod)},
    };
    for (const auto& [name, callback] : others) {
        SCOPED_TRACE(name);
        // Null arguments are enough, as these callbacks are expected to work without the
        // environment or the object.
        callback(nullptr, nullptr);
        EXPECT_FALSE(Is_keyBackClicked.load());
        EXPECT_EQ(scale_view, 1.0f);
    }

    // The callback runs on another thread, and the join makes sure it has finished before the flag
    // is read.
    std::thread hostThread([] { LEXIBOO_HOST_NATIVE(KeybackCalled)(nullptr, nullptr); });
    hostThread.join();
    // The exchange reads the flag and clears it in one step, so the checks below start from false.
    EXPECT_TRUE(Is_keyBackClicked.exchange(false));

    // A flag, not a count: two confirmations before a poll are taken once.
    LEXIBOO_HOST_NATIVE(KeybackCalled)(nullptr, nullptr);
    LEXIBOO_HOST_NATIVE(KeybackCalled)(nullptr, nullptr);
    EXPECT_TRUE(Is_keyBackClicked.exchange(false));
    EXPECT_FALSE(Is_keyBackClicked.exchange(false));
}

}  // namespace
