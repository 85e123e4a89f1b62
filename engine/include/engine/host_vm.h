#pragma once
// Bridge to the host's virtual machine: static method lookup by class path, name and JNI signature.
// Two hosts stand behind it: a real JVM, or an in-process host of methods registered in C++.

#include <functional>
#include <string>

struct JNIEnv_;
struct JavaVM_;
class _jclass;
struct _jmethodID;

namespace engine {

struct StaticMethodInfo {
    JNIEnv_* env = nullptr;
    _jclass* classID = nullptr;  // a local reference: the caller releases it with DeleteLocalRef
    _jmethodID* methodID = nullptr;
};

class HostVM {
  public:
    // Kept by the library-load hook; the bridge then attaches the calling thread to this VM.
    static void setJavaVM(JavaVM_* vm);
    static JavaVM_* getJavaVM();

    // Looks the method up afresh. On a miss: logs it, clears any pending exception, returns false.
    static bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);
    // Sees every lookup (hit or miss): for traces and tests.
    static void setLookupObserver(
        std::function<void(const std::string& method, const std::string& signature, bool found)> observer);
};

// A JNI environment of our own, for the desktop and tests: calls dispatch to C++ functions by
// class path, method name and signature. Active (used by the bridge) while no JavaVM is set. A function
// that throws raises, as a Java method would: the call returns and a host exception stays pending until
// ExceptionClear or ExceptionDescribe.
class InProcessHost {
  public:
    static InProcessHost* get();
    using VoidMethod = std::function<void(long long argument)>;  // argument: the (J)V value, else 0
    using FloatMethod = std::function<float()>;
    void registerVoidMethod(const std::string& classPath, const std::string& name,
                            const std::string& signature, VoidMethod method);
    void registerFloatMethod(const std::string& classPath, const std::string& name,
                             const std::string& signature, FloatMethod method);
    void unregisterAll();
    JNIEnv_* env();
    // Local class references handed out and not yet deleted: a leak check for callers.
    int liveLocalRefs() const;

  private:
    InProcessHost();
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
