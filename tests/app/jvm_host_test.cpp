// The game's shared library inside a real JVM: the host class loads it, the bridge calls the host's Java
// methods, and Java calls the library's native methods.

#include "app/bridge_members.h"
#include "host/AdmobHelper.h"

#include <engine/log.h>

#include <jni.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using bridge_members::BridgeMember;
using bridge_members::kBridgeMembers;

std::vector<std::string> systemLines;

class JvmHostTest : public ::testing::Test {
  protected:
    // One JVM for the process, never destroyed: a JVM cannot be created twice.
    static void SetUpTestSuite() {
        if (vm)
            return;
        engine::setSystemLogSink([](int priority, const std::string& tag, const std::string& text) {
            systemLines.push_back(std::to_string(priority) + " " + tag + " " + text);
        });
        // The bridge's debug lines are the in-process bridge test's concern.
        engine::setDebugLogSink([](const std::string&) {});
        std::string classPath = std::string("-Djava.class.path=") + LEXIBOO_TEST_HOST_CLASSES;
        std::string libraryPath = std::string("-Djava.library.path=") + LEXIBOO_TEST_LIBRARY_DIR;
        // The JVM leaves the process's signal handlers (the sanitizers' among them) alone.
        std::string reduceSignals = "-Xrs";
        JavaVMOption options[3];
        options[0].optionString = classPath.data();
        options[1].optionString = libraryPath.data();
        options[2].optionString = reduceSignals.data();
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 3;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* created = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &args), JNI_OK);
        env = created;
        callJava("loadGame");
    }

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

    // The calls the Java host recorded since the last take, in order.
    static std::string takeCalls() {
        jclass host = env->FindClass(LEXIBOO_HOST_CLASS);
        jmethodID id = env->GetStaticMethodID(host, "takeCalls", "()Ljava/lang/String;");
        auto* text = static_cast<jstring>(env->CallStaticObjectMethod(host, id));
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string calls = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(host);
        return calls;
    }

    void SetUp() override {
        ASSERT_NE(env, nullptr);
        takeCalls();
        Is_keyBackClicked = false;
    }
    void TearDown() override { EXPECT_FALSE(env->ExceptionCheck()) << "an exception was left pending"; }

    static JavaVM* vm;
    static JNIEnv* env;
};

JavaVM* JvmHostTest::vm = nullptr;
JNIEnv* JvmHostTest::env = nullptr;

TEST_F(JvmHostTest, LoadingTheLibraryRunsTheStartHook) {
    EXPECT_EQ(std::count(systemLines.begin(), systemLines.end(), "3 main engine_app_start"), 1);
}

TEST_F(JvmHostTest, TheBridgeCallsTheHostsJavaMethodsAndSkipsTheMissingOnes) {
    // The methods of the Java host above with the signature the bridge asks for; "rateUs" has another.
    const std::set<std::string> javaHas = {"showFullAd", "keybackNativeAdDialog",  "extiDialog",
                                           "showAd",     "showChartboost_MOREAPP", "Submit_Score"};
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
    EXPECT_TRUE(AdmobHelper::isAdShowing);

    AdmobHelper::submitScore(-9000000000L);
    EXPECT_EQ(takeCalls(), "Submit_Score -9000000000");
}

TEST_F(JvmHostTest, TheHostsScaleAnswerLandsInScaleView) {
    scale_view = 1.0f;
    AdmobHelper::getScale_View();
    EXPECT_EQ(takeCalls(), "getScaleLevel");
    EXPECT_EQ(scale_view, 0.75f);
}

TEST_F(JvmHostTest, KeybackCalledFromJavaSetsTheFlagFromAnyThread) {
    callJava("callTheOtherNatives");
    EXPECT_FALSE(Is_keyBackClicked.load());

    callJava("confirmBack");
    EXPECT_TRUE(Is_keyBackClicked.exchange(false));

    callJava("confirmBackFromAnotherThread");
    EXPECT_TRUE(Is_keyBackClicked.exchange(false));
}

}  // namespace
