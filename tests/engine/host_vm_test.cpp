#include <engine/host_vm.h>
#include <engine/log.h>

#include <jni.h>

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

// The JVM keeps its own start-up allocations for the life of the process; the leak checker of the
// sanitizer build is told so.
extern "C" const char* __lsan_default_suppressions() {
    // The sanitizer finds this function by its name, so it needs C linkage and a place outside the
    // unnamed namespace. Each line of the text is a "leak:" pattern matched against the leak's
    // stack.
    return "leak:libjvm.so\n";
}

namespace {

using engine::HostVM;
using engine::InProcessHost;
using engine::StaticMethodInfo;

// JNI class paths are written with slashes, not dots.
constexpr const char* kHost = "org/lexiboo/test/Host";

// One call of the lookup observer. The defaulted comparison lets whole lists of lookups be
// compared at once.
struct Lookup {
    std::string method, signature;
    bool found;
    bool operator==(const Lookup&) const = default;
};

class HostBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A null VM sends lookups to the in-process host, whatever an earlier test had set.
        HostVM::setJavaVM(nullptr);
        InProcessHost::get()->unregisterAll();
        // This callback and the observer below capture the fixture, so TearDown has to remove both
        // before the fixture is destroyed.
        engine::setDebugLogSink([this](const std::string& line) { log.push_back(line); });
        HostVM::setLookupObserver(
            [this](const std::string& method, const std::string& signature, bool found) {
                lookups.push_back({method, signature, found});
            });
    }
    void TearDown() override {
        // Runs for every test of the fixture: a test that forgets one DeleteLocalRef after a
        // successful lookup fails here, even if its own checks pass.
        EXPECT_EQ(InProcessHost::get()->liveLocalRefs(), 0) << "a class reference was not released";
        HostVM::setLookupObserver(nullptr);
        engine::setDebugLogSink(nullptr);
        InProcessHost::get()->unregisterAll();
    }

    std::vector<std::string> log;
    std::vector<Lookup> lookups;
};

TEST_F(HostBridgeTest, PresentMethodsAreCalledWithTheirArguments) {
    int pings = 0;
    std::vector<long long> scores;
    InProcessHost* host = InProcessHost::get();
    // A void callback takes a long long whatever its signature; for "()V" the parameter is simply
    // ignored.
    host->registerVoidMethod(kHost, "showFullAd", "()V", [&](long long) { ++pings; });
    host->registerVoidMethod(kHost, "Submit_Score", "(J)V",
                             [&](long long value) { scores.push_back(value); });
    host->registerFloatMethod(kHost, "getScaleLevel", "()F", [] { return 0.9f; });

    StaticMethodInfo info;
    // ASSERT rather than EXPECT, because the lines after it call through what the lookup filled
    // in.
    ASSERT_TRUE(HostVM::getStaticMethodInfo(info, kHost, "showFullAd", "()V"));
    ASSERT_NE(info.env, nullptr);
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    // Each successful lookup hands the caller a new local class reference to delete, even when the
    // same struct is filled again.
    info.env->DeleteLocalRef(info.classID);
    EXPECT_EQ(pings, 1);

    // The two extremes show that all 64 bits and the sign arrive.
    const std::vector<long long> values = {-5, 0, LLONG_MIN, LLONG_MAX};
    for (const long long value : values) {
        ASSERT_TRUE(HostVM::getStaticMethodInfo(info, kHost, "Submit_Score", "(J)V"));
        // The argument travels through a C variable argument list, which converts nothing to the
        // expected type, so it has to be a jlong already.
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jlong>(value));
        info.env->DeleteLocalRef(info.classID);
    }
    EXPECT_EQ(scores, values);

    ASSERT_TRUE(HostVM::getStaticMethodInfo(info, kHost, "getScaleLevel", "()F"));
    EXPECT_FLOAT_EQ(info.env->CallStaticFloatMethod(info.classID, info.methodID), 0.9f);
    // The array form reads its arguments from a jvalue array; a method without parameters needs
    // none, hence the null.
    EXPECT_FLOAT_EQ(info.env->CallStaticFloatMethodA(info.classID, info.methodID, nullptr), 0.9f);
    info.env->DeleteLocalRef(info.classID);

    // One report per lookup, not per call: 1 for showFullAd, 4 for the scores and 1 for
    // getScaleLevel, although the last was called twice.
    EXPECT_EQ(lookups.size(), 6u);
    EXPECT_EQ(lookups.back(), (Lookup{"getScaleLevel", "()F", true}));
    EXPECT_TRUE(log.empty());
}

TEST_F(HostBridgeTest, TheArrayFormPassesTheLongToo) {
    long long received = 0;
    InProcessHost::get()->registerVoidMethod(kHost, "Submit_Score", "(J)V",
                                             [&](long long v) { received = v; });
    StaticMethodInfo info;
    ASSERT_TRUE(HostVM::getStaticMethodInfo(info, kHost, "Submit_Score", "(J)V"));
    jvalue argument;
    // The value must go into the union's jlong member to match the J in the signature. It does not
    // fit in 32 bits, so a shortened value would show.
    argument.j = -1234567890123LL;
    info.env->CallStaticVoidMethodA(info.classID, info.methodID, &argument);
    info.env->DeleteLocalRef(info.classID);
    EXPECT_EQ(received, -1234567890123LL);
}

TEST_F(HostBridgeTest, AMissIsLoggedAndLeavesNoExceptionPending) {
    InProcessHost::get()->registerVoidMethod(kHost, "rateUs", "()V", [](long long) {});
    struct Case {
        const char* classPath;
        const char* method;
        const char* signature;
        const char* logLine;
    };
    // The cases miss in turn on the class, the name, the return type and the parameters. The
    // signature is part of a method's identity, so rateUs is not found under "()F" or "(J)V".
    const Case cases[] = {
        {"org/lexiboo/test/Absent", "rateUs", "()V", "Failed to find class org/lexiboo/test/Absent"},
        {kHost, "shareApp", "()V", "Failed to find static method id of shareApp"},
        {kHost, "rateUs", "()F", "Failed to find static method id of rateUs"},
        {kHost, "rateUs", "(J)V", "Failed to find static method id of rateUs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + " " + c.method + " " + c.signature);
        log.clear();
        lookups.clear();
        StaticMethodInfo info;
        EXPECT_FALSE(HostVM::getStaticMethodInfo(info, c.classPath, c.method, c.signature));
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_EQ(info.methodID, nullptr);
        // A pending exception would spoil the caller's next JNI call, so the lookup has to clear
        // the one its miss raised.
        EXPECT_FALSE(InProcessHost::get()->env()->ExceptionCheck());
        // In the last three cases the class itself was found, so the lookup must drop that
        // reference before it returns false; the caller has nothing to delete.
        EXPECT_EQ(InProcessHost::get()->liveLocalRefs(), 0);
        EXPECT_EQ(log, std::vector<std::string>{c.logLine});
        // The observer is told of misses too, and gets no class path: a missing class looks the
        // same to it as a missing method.
        EXPECT_EQ(lookups, (std::vector<Lookup>{{c.method, c.signature, false}}));
    }
    // The bridge still works after the misses.
    StaticMethodInfo info;
    EXPECT_TRUE(HostVM::getStaticMethodInfo(info, kHost, "rateUs", "()V"));
    info.env->DeleteLocalRef(info.classID);
}

TEST_F(HostBridgeTest, TheHostReportsAnUnknownClassAsAPendingException) {
    JNIEnv* env = InProcessHost::get()->env();
    EXPECT_EQ(env->GetVersion(), JNI_VERSION_1_6);
    // Called on the environment directly, without HostVM, which would clear the exception before
    // it could be seen.
    EXPECT_EQ(env->FindClass("org/lexiboo/test/Absent"), nullptr);
    EXPECT_TRUE(env->ExceptionCheck());
    // The returned object is not deleted, and TearDown still expects a count of zero, so the
    // in-process host does not count it as a live local reference.
    EXPECT_NE(env->ExceptionOccurred(), nullptr);
    env->ExceptionClear();
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(env->ExceptionOccurred(), nullptr);
}

TEST_F(HostBridgeTest, AMethodThatThrowsRaisesAsAJavaMethodWould) {
    InProcessHost* host = InProcessHost::get();
    host->registerVoidMethod(kHost, "showFullAd", "()V",
                             [](long long) { throw std::runtime_error("closed"); });
    // Throws a plain int to show that the conversion does not depend on std::exception.
    host->registerFloatMethod(kHost, "getScaleLevel", "()F", []() -> float { throw 7; });
    struct Case {
        const char* method;
        const char* signature;
    };
    for (const Case& c : {Case{"showFullAd", "()V"}, Case{"getScaleLevel", "()F"}}) {
        SCOPED_TRACE(c.method);
        StaticMethodInfo info;
        ASSERT_TRUE(HostVM::getStaticMethodInfo(info, kHost, c.method, c.signature));
        // A float method that throws still has to return something: the caller gets 0.0f and
        // learns of the failure from ExceptionCheck alone.
        if (std::string(c.signature) == "()F")
            EXPECT_EQ(info.env->CallStaticFloatMethod(info.classID, info.methodID), 0.0f);
        else
            info.env->CallStaticVoidMethod(info.classID, info.methodID);
        EXPECT_TRUE(info.env->ExceptionCheck());
        EXPECT_NE(info.env->ExceptionOccurred(), nullptr);
        // Cleared before the next round, whose class lookup may not start with an exception
        // pending.
        info.env->ExceptionClear();
        EXPECT_FALSE(info.env->ExceptionCheck());
        info.env->DeleteLocalRef(info.classID);
    }
}

TEST_F(HostBridgeTest, LocalReferencesAreCountedUntilDeleted) {
    InProcessHost* host = InProcessHost::get();
    host->registerVoidMethod(kHost, "hideAd", "()V", [](long long) {});
    StaticMethodInfo first, second;
    ASSERT_TRUE(HostVM::getStaticMethodInfo(first, kHost, "hideAd", "()V"));
    ASSERT_TRUE(HostVM::getStaticMethodInfo(second, kHost, "hideAd", "()V"));
    // Two lookups of the same class give two references, counted separately; each needs its own
    // delete.
    EXPECT_EQ(host->liveLocalRefs(), 2);
    JNIEnv* env = host->env();
    // Made while the local reference is still live. The count below reaches zero with the global
    // one in existence, so global references are not part of it.
    jobject global = env->NewGlobalRef(first.classID);
    first.env->DeleteLocalRef(first.classID);
    second.env->DeleteLocalRef(second.classID);
    EXPECT_EQ(host->liveLocalRefs(), 0);
    // A global reference outlives the local one it was made from.
    env->CallStaticVoidMethod(static_cast<jclass>(global), first.methodID);
    env->DeleteGlobalRef(global);
}

TEST_F(HostBridgeTest, ReRegisteringReplacesTheMethod) {
    int version = 0;
    InProcessHost* host = InProcessHost::get();
    host->registerVoidMethod(kHost, "moreGames", "()V", [&](long long) { version = 1; });
    // Same class, name and signature, so the second callback takes the first one's place instead
    // of standing beside it.
    host->registerVoidMethod(kHost, "moreGames", "()V", [&](long long) { version = 2; });
    StaticMethodInfo info;
    ASSERT_TRUE(HostVM::getStaticMethodInfo(info, kHost, "moreGames", "()V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
    EXPECT_EQ(version, 2);

    host->unregisterAll();
    // The failed lookup leaves no class reference, so nothing is deleted after it.
    EXPECT_FALSE(HostVM::getStaticMethodInfo(info, kHost, "moreGames", "()V"));
}

using HostBridgeDeathTest = HostBridgeTest;

TEST_F(HostBridgeDeathTest, MisuseOfTheInProcessHostAbortsLoudly) {
    // In this style each death check starts the test program anew and runs the test from its top
    // up to that check, so the registration below takes place in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    InProcessHost::get()->registerVoidMethod(kHost, "hideAd", "()V", [](long long) {});
    JNIEnv* env = InProcessHost::get()->env();
    EXPECT_DEATH(env->GetObjectClass(nullptr), "slot .* is not implemented");
    // The first FindClass leaves its exception pending and the second one aborts on it. This
    // happens in the child process, so the parent's environment keeps no exception.
    EXPECT_DEATH(
        {
            env->FindClass("org/lexiboo/test/Absent");
            env->FindClass(kHost);
        },
        "FindClass called with an exception pending");
    // The method id is valid and the class reference is not: it was deleted just before the call.
    // The abort must name the dead reference.
    EXPECT_DEATH(
        {
            jclass cls = env->FindClass(kHost);
            jmethodID id = env->GetStaticMethodID(cls, "hideAd", "()V");
            env->DeleteLocalRef(cls);
            env->CallStaticVoidMethod(cls, id);
        },
        "not live");
}

// The same bridge on a real JVM: the calling thread's environment, attaching threads the VM does not know.
TEST(HostBridgeOnJvmTest, LooksUpOnTheVmFromAnyThread) {
    // -Xrs makes the JVM use fewer of the operating system's signals, leaving them to the test
    // program. The cast is needed because JNI declares the option text as a plain char*.
    JavaVMOption options[1];
    options[0].optionString = const_cast<char*>("-Xrs");
    // The braces zero the remaining fields, so ignoreUnrecognized is false and an option the JVM
    // does not know makes the creation fail.
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 1;
    args.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* mainEnv = nullptr;
    // The creating thread is attached by this call, and mainEnv is its environment; the lookup
    // below must return that same one.
    ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&mainEnv), &args), JNI_OK);
    HostVM::setJavaVM(vm);
    std::vector<std::string> log;
    engine::setDebugLogSink([&](const std::string& line) { log.push_back(line); });

    StaticMethodInfo info;
    ASSERT_TRUE(HostVM::getStaticMethodInfo(info, "java/lang/System", "gc", "()V"));
    EXPECT_EQ(info.env, mainEnv);
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);

    EXPECT_FALSE(HostVM::getStaticMethodInfo(info, "java/lang/System", "noSuchMethod", "()V"));
    EXPECT_FALSE(mainEnv->ExceptionCheck());
    EXPECT_FALSE(HostVM::getStaticMethodInfo(info, "org/lexiboo/NoSuchClass", "gc", "()V"));
    EXPECT_FALSE(mainEnv->ExceptionCheck());
    // One line for each of the two misses and none for the lookup that succeeded.
    EXPECT_EQ(log.size(), 2u);

    // Both flags start at the failing value, so a worker that never gets that far cannot pass.
    bool foundOnWorker = false;
    bool pendingOnWorker = true;
    // The thread is unknown to the VM, so the lookup has to attach it first. A JNIEnv belongs to
    // one thread, which is why the calls and the exception check stay inside the worker.
    std::thread worker([&] {
        StaticMethodInfo workerInfo;
        foundOnWorker = HostVM::getStaticMethodInfo(workerInfo, "java/lang/Math", "random", "()D");
        if (foundOnWorker)
            workerInfo.env->DeleteLocalRef(workerInfo.classID);
        StaticMethodInfo miss;
        // random returns a double, so asking for a float is a miss; the exception it raises must
        // be cleared on this thread as well.
        HostVM::getStaticMethodInfo(miss, "java/lang/Math", "random", "()F");
        pendingOnWorker = workerInfo.env && workerInfo.env->ExceptionCheck();
    });
    worker.join();
    EXPECT_TRUE(foundOnWorker);
    EXPECT_FALSE(pendingOnWorker);

    // The sink holds a reference to the local log and must go before that does. This test has no
    // fixture to do it.
    engine::setDebugLogSink(nullptr);
    HostVM::setJavaVM(nullptr);
}

}  // namespace
