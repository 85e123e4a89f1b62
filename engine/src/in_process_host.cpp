/*
 * Emulates a small part of JNI inside the process, so that code written against a JNIEnv can call
 * registered C++ functions as if they were static Java methods. Registration fills a map of
 * methods; FindClass and GetStaticMethodID turn its entries into handles, and the Call functions
 * check those handles before running the stored function. Handles are plain pointers to host
 * objects, checked against sets of known addresses before they are read. One mutex guards the
 * shared state and is released while a registered function runs. Failed lookups and throwing
 * functions leave a pending exception, which has to be cleared before the next lookup or call.
 */
#include <engine/host_vm.h>

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace engine {
namespace {

// The in-process host implements the few JNI functions the bridge and its callers use. Every other
// function of the table aborts with its slot number, and so does any misuse a real VM would punish
// (stale references, calls with an exception pending), so a mistake cannot pass unnoticed in a test.

[[noreturn]] void fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
void fail(const char* format, ...) {
    std::fputs("InProcessHost: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::abort();
}

enum class ReturnKind { Void, Float };

// A jmethodID is the address of one of these. Registration sets the function that matches kind and
// empties the other.
struct Method {
    std::string classPath, name, signature;
    ReturnKind kind = ReturnKind::Void;
    bool registered = false;
    InProcessHost::VoidMethod voidMethod;
    InProcessHost::FloatMethod floatMethod;
};

// One JNI class reference. Its address is the handle, so two references to the same class are
// distinct and are deleted separately.
struct ClassRef {
    std::string classPath;
};

struct HostState;

// The JNIEnv handed out is the first member, so a function of the table finds its host from the env pointer.
struct EnvHolder {
    JNIEnv env{};
    HostState* state = nullptr;
};

struct HostState {
    // Not recursive: the helpers that take a HostState expect it to be held already, except
    // raiseOnThrow, which locks it itself.
    std::mutex mutex;
    JNINativeInterface_ table{};
    EnvHolder holder;
    // Methods are never freed: a method id stays a valid key after unregisterAll, which then only disables
    // it.
    std::map<std::tuple<std::string, std::string, std::string>, std::unique_ptr<Method>> methods;
    // The addresses of all entries in methods, so an incoming id can be checked without
    // dereferencing it.
    std::set<const Method*> methodIds;
    // Each map owns its references and is keyed by their addresses; erasing an entry frees the
    // reference and ends the handle's life.
    std::map<const ClassRef*, std::unique_ptr<ClassRef>> localRefs, globalRefs;
    // Kept once for the whole host, not per thread: an exception raised on one thread also blocks
    // calls made on another.
    std::optional<std::string> pendingException;
};

// Stands for the pending exception object; it is not counted as a class reference.
char throwableToken;

// The cast relies on env being the first member of EnvHolder. It holds only for the env this host
// hands out, not for a copy of it.
HostState& stateOf(JNIEnv* env) {
    return *reinterpret_cast<EnvHolder*>(env)->state;
}

jclass toHandle(const ClassRef* ref) {
    return reinterpret_cast<jclass>(const_cast<ClassRef*>(ref));
}
const ClassRef* fromHandle(jobject object) {
    return reinterpret_cast<const ClassRef*>(object);
}
bool isThrowable(jobject object) {
    return reinterpret_cast<char*>(object) == &throwableToken;
}

void requireNoPendingException(HostState& state, const char* function) {
    if (state.pendingException) {
        fail("%s called with an exception pending (%s)", function, state.pendingException->c_str());
    }
}

// Only the address is compared until it is found in one of the maps, so a stale handle ends in
// fail() and not in a read of freed memory.
const ClassRef& liveClass(HostState& state, jclass handle, const char* function) {
    const ClassRef* ref = fromHandle(handle);
    if (!state.localRefs.count(ref) && !state.globalRefs.count(ref)) {
        fail("%s given a class reference that is not live", function);
    }
    return *ref;
}

// A class exists only through its methods: it can be found while at least one of them is
// registered, and no longer after unregisterAll.
bool classIsRegistered(const HostState& state, const std::string& classPath) {
    for (const auto& [key, method] : state.methods) {
        if (method->registered && method->classPath == classPath)
            return true;
    }
    return false;
}

jint JNICALL getVersion(JNIEnv*) {
    return JNI_VERSION_1_6;
}

jclass JNICALL findClass(JNIEnv* env, const char* name) {
    HostState& state = stateOf(env);
    std::lock_guard lock(state.mutex);
    requireNoPendingException(state, "FindClass");
    const std::string classPath = name ? name : "";
    // A null name has become an empty path by now, so it takes the same route as any other path,
    // with no null check needed here.
    if (!classIsRegistered(state, classPath)) {
        state.pendingException = "java/lang/NoClassDefFoundError: " + classPath;
        return nullptr;
    }
    auto ref = std::make_unique<ClassRef>(ClassRef{classPath});
    // The address is taken before the move empties ref; the object itself stays where it is, so
    // the handle remains good.
    const ClassRef* key = ref.get();
    state.localRefs.emplace(key, std::move(ref));
    return toHandle(key);
}

jmethodID JNICALL getStaticMethodID(JNIEnv* env, jclass classID, const char* name, const char* signature) {
    HostState& state = stateOf(env);
    std::lock_guard lock(state.mutex);
    requireNoPendingException(state, "GetStaticMethodID");
    const ClassRef& owner = liveClass(state, classID, "GetStaticMethodID");
    const std::string methodName = name ? name : "";
    const std::string methodSignature = signature ? signature : "";
    // The signature is part of the key, so overloads are separate methods: a name registered as
    // "()V" is not found when asked for as "(J)V".
    const auto found = state.methods.find({owner.classPath, methodName, methodSignature});
    if (found == state.methods.end() || !found->second->registered) {
        state.pendingException = "java/lang/NoSuchMethodError: " + methodName + " " + methodSignature;
        return nullptr;
    }
    return reinterpret_cast<jmethodID>(found->second.get());
}

// Runs the checks shared by the void and float calls, with the mutex held by the caller. The
// returned reference outlives the lock, but its contents may change then, so callers copy what
// they need first.
const Method& callableMethod(HostState& state, jclass classID, jmethodID methodID, ReturnKind kind,
                             const char* function) {
    requireNoPendingException(state, function);
    const ClassRef& owner = liveClass(state, classID, function);
    const auto* method = reinterpret_cast<const Method*>(methodID);
    // This has to come before the reads of method below, since an unknown id may point anywhere.
    if (!state.methodIds.count(method))
        fail("%s given a method id this host never handed out", function);
    if (!method->registered)
        fail("%s called %s, which was unregistered", function, method->name.c_str());
    if (method->classPath != owner.classPath) {
        fail("%s called %s of %s through class %s", function, method->name.c_str(), method->classPath.c_str(),
             owner.classPath.c_str());
    }
    // The kind comes from the latest registration, not from the signature text, so registering a
    // method again with the other kind makes calls of the old kind fail here.
    if (method->kind != kind) {
        fail("%s called %s %s, which has another return type", function, method->name.c_str(),
             method->signature.c_str());
    }
    return *method;
}

// The only argument a registered method takes is the long of "(J)V".
bool takesLong(const Method& method) {
    return method.signature == "(J)V";
}

// A registered method that throws stands for a Java method that raises: the call returns (a float call
// with 0) and leaves the exception pending, for the caller to check and clear as on a real VM.
template <class Call>
void raiseOnThrow(HostState& state, const std::string& method, Call call) {
    std::string raised;
    try {
        call();
        return;
    } catch (const std::exception& error) {
        raised = error.what();
    } catch (...) {
        raised = "unknown";
    }
    // Locked only after the call has ended. The caller must not hold the mutex, or this would
    // deadlock.
    std::lock_guard lock(state.mutex);
    state.pendingException = "java/lang/RuntimeException: " + method + ": " + raised;
}

// The three void entry points differ only in how arguments arrive, so each passes a reader for its
// own form. The method is checked and copied under the lock, then run without it.
void invokeVoid(JNIEnv* env, jclass classID, jmethodID methodID, const char* function,
                const std::function<long long(const Method&)>& readArgument) {
    HostState& state = stateOf(env);
    InProcessHost::VoidMethod call;
    long long argument = 0;
    std::string method;
    {
        std::lock_guard lock(state.mutex);
        const Method& found = callableMethod(state, classID, methodID, ReturnKind::Void, function);
        // The reader runs only for "(J)V". Reading a variadic argument that was not passed is
        // undefined behavior, so any other signature gives the function 0.
        argument = takesLong(found) ? readArgument(found) : 0;
        call = found.voidMethod;
        method = found.name;
    }
    // Called unlocked: a host method may call back into the host.
    if (call)
        raiseOnThrow(state, method, [&] { call(argument); });
}

// Float functions take no arguments, so the entry points that use this drop whatever the caller
// passed.
jfloat invokeFloat(JNIEnv* env, jclass classID, jmethodID methodID, const char* function) {
    HostState& state = stateOf(env);
    InProcessHost::FloatMethod call;
    std::string method;
    {
        std::lock_guard lock(state.mutex);
        const Method& found = callableMethod(state, classID, methodID, ReturnKind::Float, function);
        call = found.floatMethod;
        method = found.name;
    }
    // Stays 0 if the function is empty or throws, because the assignment in the lambda is then not
    // reached.
    float answer = 0.0f;
    if (call)
        raiseOnThrow(state, method, [&] { answer = call(); });
    return answer;
}

void JNICALL callStaticVoidMethodV(JNIEnv* env, jclass classID, jmethodID methodID, va_list args) {
    invokeVoid(env, classID, methodID, "CallStaticVoidMethodV",
               [&](const Method&) { return static_cast<long long>(va_arg(args, jlong)); });
}

void JNICALL callStaticVoidMethod(JNIEnv* env, jclass classID, jmethodID methodID, ...) {
    va_list args;
    va_start(args, methodID);
    invokeVoid(env, classID, methodID, "CallStaticVoidMethod",
               [&](const Method&) { return static_cast<long long>(va_arg(args, jlong)); });
    va_end(args);
}

void JNICALL callStaticVoidMethodA(JNIEnv* env, jclass classID, jmethodID methodID, const jvalue* args) {
    invokeVoid(env, classID, methodID, "CallStaticVoidMethodA", [&](const Method& method) {
        // Reached only for a method that takes a long; a null array is accepted for the others.
        if (!args)
            fail("CallStaticVoidMethodA called %s without arguments", method.name.c_str());
        return static_cast<long long>(args[0].j);
    });
}

jfloat JNICALL callStaticFloatMethod(JNIEnv* env, jclass classID, jmethodID methodID, ...) {
    return invokeFloat(env, classID, methodID, "CallStaticFloatMethod");
}

jfloat JNICALL callStaticFloatMethodV(JNIEnv* env, jclass classID, jmethodID methodID, va_list) {
    return invokeFloat(env, classID, methodID, "CallStaticFloatMethodV");
}

jfloat JNICALL callStaticFloatMethodA(JNIEnv* env, jclass classID, jmethodID methodID, const jvalue*) {
    return invokeFloat(env, classID, methodID, "CallStaticFloatMethodA");
}

// Makes no check for a pending exception, so a caller can release its references before it clears
// the error, as JNI allows.
void JNICALL deleteLocalRef(JNIEnv* env, jobject object) {
    HostState& state = stateOf(env);
    std::lock_guard lock(state.mutex);
    if (!object || isThrowable(object))
        return;
    // Erasing nothing means the reference was already deleted, never existed or is a global one;
    // each of these aborts.
    if (state.localRefs.erase(fromHandle(object)) == 0)
        fail("DeleteLocalRef given a reference that is not live");
}

jobject JNICALL newGlobalRef(JNIEnv* env, jobject object) {
    HostState& state = stateOf(env);
    std::lock_guard lock(state.mutex);
    requireNoPendingException(state, "NewGlobalRef");
    // The exception token is a static object that is never freed, so it serves as its own global
    // reference, and deleteGlobalRef ignores it in turn.
    if (!object || isThrowable(object))
        return object;
    const ClassRef& source = liveClass(state, reinterpret_cast<jclass>(object), "NewGlobalRef");
    // A separate copy, so the global reference stays live after the local one it came from is
    // deleted.
    auto ref = std::make_unique<ClassRef>(source);
    const ClassRef* key = ref.get();
    state.globalRefs.emplace(key, std::move(ref));
    return toHandle(key);
}

void JNICALL deleteGlobalRef(JNIEnv* env, jobject object) {
    HostState& state = stateOf(env);
    std::lock_guard lock(state.mutex);
    if (!object || isThrowable(object))
        return;
    if (state.globalRefs.erase(fromHandle(object)) == 0)
        fail("DeleteGlobalRef given a reference that is not live");
}

jboolean JNICALL exceptionCheck(JNIEnv* env) {
    HostState& state = stateOf(env);
    std::lock_guard lock(state.mutex);
    return state.pendingException ? JNI_TRUE : JNI_FALSE;
}

jthrowable JNICALL exceptionOccurred(JNIEnv* env) {
    HostState& state = stateOf(env);
    std::lock_guard lock(state.mutex);
    // The same token stands for whatever exception is pending; the text stays in pendingException.
    return state.pendingException ? reinterpret_cast<jthrowable>(&throwableToken) : nullptr;
}

void JNICALL exceptionClear(JNIEnv* env) {
    HostState& state = stateOf(env);
    std::lock_guard lock(state.mutex);
    state.pendingException.reset();
}

void JNICALL exceptionDescribe(JNIEnv* env) {
    HostState& state = stateOf(env);
    std::lock_guard lock(state.mutex);
    if (state.pendingException)
        std::fprintf(stderr, "Exception in host: %s\n", state.pendingException->c_str());
    // Describing an exception also clears it, as in JNI, so an ExceptionCheck afterwards reports
    // none.
    state.pendingException.reset();
}

// One instance per slot, so the abort message can name the function that was called although the
// stub knows nothing but its number.
template <std::size_t Slot>
void JNICALL unimplementedFunction() {
    fail("JNI function at slot %zu of JNINativeInterface_ is not implemented", Slot);
}

// The table starts with reserved entries that are not functions; they get no stub and stay null.
constexpr std::size_t kReservedSlots = 4;
// Counts slots by size, which works because the table consists of pointers only.
constexpr std::size_t kSlots = sizeof(JNINativeInterface_) / sizeof(void*);
using AnyFunction = void(JNICALL*)();

template <std::size_t... Slots>
void fillUnimplemented(JNINativeInterface_& table, std::index_sequence<Slots...>) {
    // The index sequence starts at 0, so the offset is added back: index 0 gives the stub for slot
    // 4, which is GetVersion.
    const AnyFunction functions[] = {&unimplementedFunction<Slots + kReservedSlots>...};
    static_assert(sizeof(AnyFunction) == sizeof(void*));
    // Copied as bytes because the slots have many different function types; the assert above makes
    // sure that one stub fills exactly one slot.
    std::memcpy(reinterpret_cast<char*>(&table) + kReservedSlots * sizeof(void*), functions,
                sizeof functions);
}

void buildTable(JNINativeInterface_& table) {
    // Stubs go in first and the real functions then replace some of them. In the other order the
    // stubs would overwrite the real ones.
    fillUnimplemented(table, std::make_index_sequence<kSlots - kReservedSlots>());
    table.GetVersion = getVersion;
    table.FindClass = findClass;
    table.GetStaticMethodID = getStaticMethodID;
    table.CallStaticVoidMethod = callStaticVoidMethod;
    table.CallStaticVoidMethodV = callStaticVoidMethodV;
    table.CallStaticVoidMethodA = callStaticVoidMethodA;
    table.CallStaticFloatMethod = callStaticFloatMethod;
    table.CallStaticFloatMethodV = callStaticFloatMethodV;
    table.CallStaticFloatMethodA = callStaticFloatMethodA;
    table.DeleteLocalRef = deleteLocalRef;
    table.NewGlobalRef = newGlobalRef;
    table.DeleteGlobalRef = deleteGlobalRef;
    table.ExceptionCheck = exceptionCheck;
    table.ExceptionOccurred = exceptionOccurred;
    table.ExceptionClear = exceptionClear;
    table.ExceptionDescribe = exceptionDescribe;
}

// Returns the entry for this class, name and signature, creating it if needed. Registering the
// same three again reuses the entry, so a method id obtained earlier stays valid and runs the new
// function.
Method& methodFor(HostState& state, const std::string& classPath, const std::string& name,
                  const std::string& signature) {
    std::unique_ptr<Method>& slot = state.methods[{classPath, name, signature}];
    if (!slot) {
        slot = std::make_unique<Method>();
        slot->classPath = classPath;
        slot->name = name;
        slot->signature = signature;
        // Done once per entry, in the same locked step that creates it, so methods and methodIds
        // stay in agreement.
        state.methodIds.insert(slot.get());
    }
    return *slot;
}

}  // namespace

struct InProcessHost::Impl {
    HostState state;
};

InProcessHost* InProcessHost::get() {
    // Created once and never deleted, so env pointers and method ids still work in code that runs
    // during static destruction.
    static InProcessHost* host = new InProcessHost();
    return host;
}

// Wires up pointers into the state itself: the env to its table and the holder to its state. The
// state must therefore not be copied or moved afterwards; it lives on the heap inside Impl.
InProcessHost::InProcessHost() : impl_(new Impl) {
    HostState& state = impl_->state;
    buildTable(state.table);
    state.holder.env.functions = &state.table;
    state.holder.state = &state;
}

void InProcessHost::registerVoidMethod(const std::string& classPath, const std::string& name,
                                       const std::string& signature, VoidMethod method) {
    std::lock_guard lock(impl_->state.mutex);
    Method& entry = methodFor(impl_->state, classPath, name, signature);
    entry.kind = ReturnKind::Void;
    entry.voidMethod = std::move(method);
    // Drops the function left by an earlier registration of the other kind, along with whatever it
    // captured.
    entry.floatMethod = nullptr;
    entry.registered = true;
}

void InProcessHost::registerFloatMethod(const std::string& classPath, const std::string& name,
                                        const std::string& signature, FloatMethod method) {
    std::lock_guard lock(impl_->state.mutex);
    Method& entry = methodFor(impl_->state, classPath, name, signature);
    entry.kind = ReturnKind::Float;
    entry.floatMethod = std::move(method);
    entry.voidMethod = nullptr;
    entry.registered = true;
}

// Disables the methods without erasing them. Class references already handed out stay live, and a
// pending exception is kept, so both carry over to whatever runs next.
void InProcessHost::unregisterAll() {
    std::lock_guard lock(impl_->state.mutex);
    for (auto& [key, method] : impl_->state.methods) {
        method->registered = false;
        method->voidMethod = nullptr;
        method->floatMethod = nullptr;
    }
}

// The same env is returned on every call, whichever thread asks.
JNIEnv_* InProcessHost::env() {
    return &impl_->state.holder.env;
}

// Global references are left out. Each successful FindClass adds one and each DeleteLocalRef takes
// one away, so two lookups and one delete leave 1.
int InProcessHost::liveLocalRefs() const {
    std::lock_guard lock(impl_->state.mutex);
    return static_cast<int>(impl_->state.localRefs.size());
}

}  // namespace engine
