// The entry the host's virtual machine runs when it loads the game library.
#include <engine/app_entry.h>
#include <engine/host_vm.h>

#include <jni.h>

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::HostVM::setJavaVM(vm);
    JNIEnv* env = nullptr;
    vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    engine_app_start(env);
    return JNI_VERSION_1_6;
}
