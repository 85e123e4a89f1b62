#include "host/NativeCallbacks.h"

#include "host/AdmobHelper.h"

#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL LEXIBOO_HOST_NATIVE(KeybackCalled)(JNIEnv* /*env*/, jobject /*caller*/) {
    Is_keyBackClicked.store(true);
}

JNIEXPORT void JNICALL LEXIBOO_HOST_NATIVE(LevelScreenCalled)(JNIEnv* /*env*/, jobject /*caller*/) {}

JNIEXPORT void JNICALL LEXIBOO_HOST_NATIVE(NextLevelCalled)(JNIEnv* /*env*/, jobject /*caller*/) {}

JNIEXPORT void JNICALL LEXIBOO_HOST_NATIVE(callCppMethod)(JNIEnv* /*env*/, jobject /*caller*/) {}
}
