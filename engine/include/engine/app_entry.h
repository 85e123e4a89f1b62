#pragma once
// The start hook that the platform's library-load hook calls once; the game defines it and
// creates its application delegate there. `nativeInterface` is the host VM's JNIEnv (may be null).

extern "C" void engine_app_start(void* nativeInterface);
