#include "host/NativeCallbacks.h"

#include "host/AdmobHelper.h"

#include <engine/log.h>

#include <jni.h>

#include <exception>
#include <string>

namespace {

constexpr int kLogPriorityError = 6;

// A C++ exception must not unwind into the host's VM: it is logged and the callback returns.
template <class Body>
void guarded(const char* callback, Body body) noexcept {
    try {
        body();
    } catch (const std::exception& error) {
        const std::string line = std::string(callback) + " failed: " + error.what();
        engine::systemLog(kLogPriorityError, "NativeCallbacks", line.c_str());
    } catch (...) {
        const std::string line = std::string(callback) + " failed";
        engine::systemLog(kLogPriorityError, "NativeCallbacks", line.c_str());
    }
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL LEXIBOO_HOST_NATIVE(KeybackCalled)(JNIEnv* /*env*/, jobject /*caller*/) {
    guarded("KeybackCalled", [] { Is_keyBackClicked.store(true); });
}

JNIEXPORT void JNICALL LEXIBOO_HOST_NATIVE(LevelScreenCalled)(JNIEnv* /*env*/, jobject /*caller*/) {
    guarded("LevelScreenCalled", [] {});
}

JNIEXPORT void JNICALL LEXIBOO_HOST_NATIVE(NextLevelCalled)(JNIEnv* /*env*/, jobject /*caller*/) {
    guarded("NextLevelCalled", [] {});
}

JNIEXPORT void JNICALL LEXIBOO_HOST_NATIVE(callCppMethod)(JNIEnv* /*env*/, jobject /*caller*/) {
    guarded("callCppMethod", [] {});
}
}
