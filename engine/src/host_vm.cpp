/*
 * Looks up static Java methods, through the stored JavaVM or, when none is set, through the
 * in-process host. A lookup gets an env for the current thread, finds the class, then the method,
 * and tells the observer the outcome on success and failure alike.
 */
#include <engine/host_vm.h>
#include <engine/log.h>

#include <jni.h>

#include <atomic>
#include <mutex>

namespace engine {
namespace {

std::atomic<JavaVM*> javaVM{nullptr};

// Built on first use, so it is ready even for a call made during static initialization.
std::mutex& observerMutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<void(const std::string&, const std::string&, bool)> lookupObserver;

// A thread the bridge attached is detached when it ends, so the VM does not wait for it at shutdown.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm)
            vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

JNIEnv* currentThreadEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK)
        return env;
    if (state != JNI_EDETACHED) {
        debugLog("Failed to get the JNI environment (error %d)", static_cast<int>(state));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        debugLog("Failed to attach the current thread to the host VM");
        return nullptr;
    }
    // Set only after an attach made here, so a thread the VM already knew is not detached by this
    // code.
    attachedThread.vm = vm;
    return env;
}

// JNI forbids most calls while an exception is pending, so a failed lookup has to clear it before
// going on.
void clearPendingException(JNIEnv* env) {
    if (env->ExceptionCheck())
        env->ExceptionClear();
}

bool report(const char* methodName, const char* signature, bool found) {
    std::function<void(const std::string&, const std::string&, bool)> observer;
    {
        // Copied under the lock and called outside it, so an observer may itself call
        // setLookupObserver without deadlock.
        std::lock_guard lock(observerMutex());
        observer = lookupObserver;
    }
    if (observer)
        observer(methodName ? methodName : "", signature ? signature : "", found);
    return found;
}

}  // namespace

void HostVM::setJavaVM(JavaVM_* vm) {
    javaVM.store(vm);
}

JavaVM_* HostVM::getJavaVM() {
    return javaVM.load();
}

bool HostVM::getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                                 const char* signature) {
    // Reset first, so that after a failure info holds nothing from an earlier lookup.
    info = {};
    if (!classPath || !methodName || !signature) {
        debugLog("Failed to find static method id of %s", methodName ? methodName : "(null)");
        return report(methodName, signature, false);
    }
    JavaVM* vm = javaVM.load();
    JNIEnv* env = vm ? currentThreadEnv(vm) : InProcessHost::get()->env();
    if (!env)
        return report(methodName, signature, false);

    jclass classID = env->FindClass(classPath);
    if (!classID) {
        clearPendingException(env);
        debugLog("Failed to find class %s", classPath);
        return report(methodName, signature, false);
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        clearPendingException(env);
        env->DeleteLocalRef(classID);
        debugLog("Failed to find static method id of %s", methodName);
        return report(methodName, signature, false);
    }
    // The local reference in classID now passes to the caller, whereas the failure path above
    // deletes it. On a real VM the env belongs to the calling thread alone.
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return report(methodName, signature, true);
}

void HostVM::setLookupObserver(
    std::function<void(const std::string& method, const std::string& signature, bool found)> observer) {
    std::lock_guard lock(observerMutex());
    lookupObserver = std::move(observer);
}

}  // namespace engine
