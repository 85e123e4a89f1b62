#pragma once
// The native methods of the host activity class, under the JNI names its class path gives
// (LEXIBOO_HOST_JNI_CLASS: the class path mangled by the build). Any host thread may call them; none lets a
// C++ exception out into the host: it is logged and the callback returns.

struct JNIEnv_;
class _jobject;

#define LEXIBOO_JNI_NAME_OF(mangledClass, method) Java_##mangledClass##_##method
#define LEXIBOO_JNI_NAME(mangledClass, method) LEXIBOO_JNI_NAME_OF(mangledClass, method)
#define LEXIBOO_HOST_NATIVE(method) LEXIBOO_JNI_NAME(LEXIBOO_HOST_JNI_CLASS, method)

extern "C" {
// The player confirmed leaving in the host's back-key dialog: sets Is_keyBackClicked.
__attribute__((visibility("default"))) void LEXIBOO_HOST_NATIVE(KeybackCalled)(JNIEnv_* env,
                                                                               _jobject* caller);
// Accepted from the host, with no effect.
__attribute__((visibility("default"))) void LEXIBOO_HOST_NATIVE(LevelScreenCalled)(JNIEnv_* env,
                                                                                   _jobject* caller);
__attribute__((visibility("default"))) void LEXIBOO_HOST_NATIVE(NextLevelCalled)(JNIEnv_* env,
                                                                                 _jobject* caller);
__attribute__((visibility("default"))) void LEXIBOO_HOST_NATIVE(callCppMethod)(JNIEnv_* env,
                                                                               _jobject* caller);
}
