// The game's shared library inside a real JVM: the host class loads it, the bridge calls the host's Java
// methods, and Java calls the library's native methods.

#include "app/bridge_members.h"
#include "host/AdmobHelper.h"

#include <engine/log.h>

#include <jni.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using bridge_members::BridgeMember;
using bridge_members::kBridgeMembers;

// Grows from the moment the library is loaded and is not cleared between tests. Checks therefore
// count over the whole history, compare sizes before and after a call, or look at the last line.
std::vector<std::string> systemLines;
// Everything the JVM printed itself: -Xcheck:jni reports a misuse of JNI there, as a warning.
std::string vmOutput;

jint JNICALL keepVmOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    // Formatting uses up a va_list, so the buffer is filled from a copy and args stays usable for
    // the real print below.
    va_copy(copy, args);
    char text[4096];
    const int length = std::vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    // vsnprintf returns the full length even when it cuts the text. A message of 5000 characters
    // leaves 4095 in the buffer, so the append is limited to that; a negative result means failure
    // and adds nothing.
    if (length > 0)
        vmOutput.append(text, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text - 1));
    return std::vfprintf(stream, format, args);
}

class JvmHostTest : public ::testing::Test {
  protected:
    // One JVM for the process, never destroyed: a JVM cannot be created twice.
    static void SetUpTestSuite() {
        // The suite setup can run again in the same process, for example when gtest repeats the
        // tests.
        if (vm)
            return;
        // Installed before the library is loaded, or the line its start hook writes would be
        // missed.
        engine::setSystemLogSink([](int priority, const std::string& tag, const std::string& text) {
            systemLines.push_back(std::to_string(priority) + " " + tag + " " + text);
        });
        // The bridge's debug lines are the in-process bridge test's concern.
        engine::setDebugLogSink([](const std::string&) {});
        // The options below point into these local strings, so they must stay alive and unchanged
        // until JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + LEXIBOO_TEST_HOST_CLASSES;
        std::string libraryPath = std::string("-Djava.library.path=") + LEXIBOO_TEST_LIBRARY_DIR;
        // The JVM leaves the process's signal handlers (the sanitizers' among them) alone.
        std::string reduceSignals = "-Xrs";
        std::string checkJni = "-Xcheck:jni";
        std::string outputHook = "vfprintf";
        JavaVMOption options[5];
        options[0].optionString = classPath.data();
        options[1].optionString = libraryPath.data();
        options[2].optionString = reduceSignals.data();
        options[3].optionString = checkJni.data();
        options[4].optionString = outputHook.data();
        // For the "vfprintf" option the JVM takes the function to call from extraInfo, not from
        // the option text.
        options[4].extraInfo = reinterpret_cast<void*>(&keepVmOutput);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 5;
        args.options = options;
        // An option the JVM does not know makes the creation fail instead of being silently
        // dropped.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* created = nullptr;
        // On failure this leaves the function with env still null, which the first check in SetUp
        // then reports for each test.
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &args), JNI_OK);
        // A JNIEnv is valid only on the thread it belongs to, so the tests must use this one on
        // the thread that created the JVM.
        env = created;
        callJava("loadGame");
    }

    // Calls a static ()V method of the Java host. The exception state is saved first, because
    // ExceptionDescribe also clears it, and the reference is released before the last assertion
    // can leave the function.
    static void callJava(const char* method) {
        jclass host = env->FindClass(LEXIBOO_HOST_CLASS);
        ASSERT_NE(host, nullptr) << "no host class " << LEXIBOO_HOST_CLASS;
        jmethodID id = env->GetStaticMethodID(host, method, "()V");
        ASSERT_NE(id, nullptr) << "no host method " << method;
        env->CallStaticVoidMethod(host, id);
        const bool raised = env->ExceptionCheck();
        if (raised)
            env->ExceptionDescribe();
        env->DeleteLocalRef(host);
        ASSERT_FALSE(raised) << method << " raised";
    }

    // The text a static ()Ljava/lang/String; method of the class returns.
    static std::string callJavaForText(const char* classPath, const char* method) {
        jclass host = env->FindClass(classPath);
        EXPECT_NE(host, nullptr) << "no class " << classPath;
        // Each failure handled here records a test failure and gives an empty text, so a caller
        // that expects "" needs a second sign that the call really ran.
        if (!host)
            return {};
        jmethodID id = env->GetStaticMethodID(host, method, "()Ljava/lang/String;");
        auto* text = static_cast<jstring>(env->CallStaticObjectMethod(host, id));
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            ADD_FAILURE() << method << " raised";
            env->DeleteLocalRef(host);
            return {};
        }
        const char* chars = env->GetStringUTFChars(text, nullptr);
        // Copies the characters, since the pointer must not be used after the release below.
        std::string result = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(host);
        return result;
    }

    // The calls the Java host recorded since the last take, in order.
    static std::string takeCalls() { return callJavaForText(LEXIBOO_HOST_CLASS, "takeCalls"); }

    void SetUp() override {
        ASSERT_NE(env, nullptr);
        // Throws away calls recorded by an earlier test, so a later takeCalls holds just this
        // test's own.
        takeCalls();
        Is_keyBackClicked = false;
    }
    void TearDown() override {
        EXPECT_FALSE(env->ExceptionCheck()) << "an exception was left pending";
        EXPECT_EQ(vmOutput.find("WARNING"), std::string::npos) << "the JVM warned:\n" << vmOutput;
        // Cleared after the check, so a warning fails the test it appeared in and not the ones
        // after it.
        vmOutput.clear();
    }

    static JavaVM* vm;
    static JNIEnv* env;
};

JavaVM* JvmHostTest::vm = nullptr;
JNIEnv* JvmHostTest::env = nullptr;

TEST_F(JvmHostTest, LoadingTheLibraryRunsTheStartHook) {
    // The count covers the whole history, so it fails if the hook did not run and also if it ran
    // twice.
    EXPECT_EQ(std::count(systemLines.begin(), systemLines.end(), "3 main engine_app_start"), 1);
}

TEST_F(JvmHostTest, TheBridgeCallsTheHostsJavaMethodsAndSkipsTheMissingOnes) {
    // The methods of the Java host above with the signature the bridge asks for; "rateUs" has another.
    const std::set<std::string> javaHas = {"showFullAd", "keybackNativeAdDialog",  "extiDialog",
                                           "showAd",     "showChartboost_MOREAPP", "Submit_Score"};
    // The expected text is built in table order and joined with commas, in the form takeCalls
    // returns. The score member adds its argument, giving "Submit_Score -5".
    std::string expected;
    for (const BridgeMember& member : kBridgeMembers) {
        SCOPED_TRACE(member.name);
        member.call();
        EXPECT_FALSE(env->ExceptionCheck());
        if (member.hostMethod && javaHas.count(member.hostMethod)) {
            expected += expected.empty() ? "" : ",";
            expected += member.hostMethod;
            if (std::string(member.hostMethod) == "Submit_Score")
                expected += " -5";
        }
    }
    EXPECT_EQ(takeCalls(), expected);
    // Of the calls that move this flag, the Java host has only showAd; the missing hideAd and
    // PopUp_Ads_Click must leave it alone.
    EXPECT_TRUE(AdmobHelper::isAdShowing);

    // A value beyond 32 bits, to show that the full long reaches Java.
    AdmobHelper::submitScore(-9000000000L);
    EXPECT_EQ(takeCalls(), "Submit_Score -9000000000");
}

TEST_F(JvmHostTest, TheHostsScaleAnswerLandsInScaleView) {
    scale_view = 1.0f;
    AdmobHelper::getScale_View();
    EXPECT_EQ(takeCalls(), "getScaleLevel");
    // 0.75 is exact in binary, so plain equality works, and it differs from the 1.0 set above, so
    // it can only come from the host.
    EXPECT_EQ(scale_view, 0.75f);
}

TEST_F(JvmHostTest, KeybackCalledFromJavaSetsTheFlagFromAnyThread) {
    // The other natives run first, while the flag is still false, so a wrong write by one of them
    // would be seen.
    callJava("callTheOtherNatives");
    EXPECT_FALSE(Is_keyBackClicked.load());

    callJava("confirmBack");
    EXPECT_TRUE(Is_keyBackClicked.exchange(false));

    callJava("confirmBackFromAnotherThread");
    EXPECT_TRUE(Is_keyBackClicked.exchange(false));
}

// What each bridge member's call left behind, seen from C++ inside the native call that Java made.
struct MemberCall {
    std::string name;
    bool pendingAfter = false;
    std::size_t systemLogLines = 0;
    bool callsHost = false;
};
// Global because callMember is a plain function called from Java and has no fixture to write to.
std::vector<MemberCall> memberCalls;

// A plain function that can fill the call field of a table entry.
void askScale() {
    AdmobHelper::getScale_View();
}

// Every member, getScale_View last.
std::vector<BridgeMember> everyMember() {
    std::vector<BridgeMember> members(std::begin(kBridgeMembers), std::end(kBridgeMembers));
    // Must stay last: the raising test expects the final system line to name getScaleLevel.
    members.push_back({"getScale_View", askScale, "getScaleLevel", "()F", nullptr});
    return members;
}

jint JNICALL memberCount(JNIEnv*, jclass) {
    return static_cast<jint>(everyMember().size());
}

// Java passes an index below memberCount. The exception state is read right after the member
// returns and before control goes back to Java, where a pending exception would be thrown.
void JNICALL callMember(JNIEnv* env, jclass, jint index) {
    const BridgeMember member = everyMember().at(static_cast<std::size_t>(index));
    const std::size_t linesBefore = systemLines.size();
    member.call();
    memberCalls.push_back({member.name, env->ExceptionCheck() == JNI_TRUE, systemLines.size() - linesBefore,
                           member.hostMethod != nullptr});
}

TEST_F(JvmHostTest, AHostWhoseMethodsAllRaiseLeavesNoExceptionPending) {
    jclass throwing = env->FindClass(LEXIBOO_TEST_THROWING_HOST_CLASS);
    ASSERT_NE(throwing, nullptr);
    // JNI declares these fields as char*, hence the casts.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("memberCount"), const_cast<char*>("()I"), reinterpret_cast<void*>(&memberCount)},
        {const_cast<char*>("callMember"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(&callMember)},
    };
    ASSERT_EQ(env->RegisterNatives(throwing, natives, 2), JNI_OK);
    env->DeleteLocalRef(throwing);
    // The bridge finds its class through this global. It is put back before the assertions, so a
    // failing one cannot leave later tests talking to the throwing class.
    const char* const gameHost = AppActivityClassName;
    AppActivityClassName = LEXIBOO_TEST_THROWING_HOST_CLASS;
    scale_view = 1.0f;
    AdmobHelper::isAdShowing = true;
    memberCalls.clear();

    const std::string surfaced = callJavaForText(LEXIBOO_TEST_THROWING_HOST_CLASS, "callEveryMember");
    AppActivityClassName = gameHost;

    EXPECT_EQ(surfaced, "") << "exceptions reached Java";
    // An empty surfaced text is also what a failed call gives; the matching count shows that the
    // members were really run.
    ASSERT_EQ(memberCalls.size(), everyMember().size());
    for (const MemberCall& call : memberCalls) {
        SCOPED_TRACE(call.name);
        EXPECT_FALSE(call.pendingAfter);
        // Exactly one line per raised exception, and none for a member that does not call the
        // host.
        EXPECT_EQ(call.systemLogLines, call.callsHost ? 1u : 0u);
    }
    EXPECT_EQ(systemLines.back(),
              "5 AdmobHelper Host method getScaleLevel raised an exception; it was cleared");
    EXPECT_EQ(scale_view, 1.0f);
    EXPECT_TRUE(AdmobHelper::isAdShowing);
}

}  // namespace
