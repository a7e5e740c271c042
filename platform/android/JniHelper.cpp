/*
 * Connects native code to Java through one process-wide VM pointer. The look-ups and conversions
 * ask getEnv for the current thread's environment, so setJavaVM has to run first; without a VM
 * they return false, null or empty text. Names of classes and methods are resolved into IDs, and a
 * failure comes back as a return value once the Java exception has been cleared. Strings cross as
 * UTF-16 units, and maps are built from such strings one entry at a time.
 */
#include "platform/android/JniHelper.h"

#include <atomic>
#include <vector>

#include "platform/android/Utf16.h"
#include "platform/engine/Log.h"

namespace android {

namespace {

// Atomic because getEnv may read it on one thread while setJavaVM stores it on another.
std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread that getEnv attached, when the thread ends.
struct ThreadAttachment {
    // Set only after getEnv has attached the thread itself. On threads that were attached before,
    // it stays null and the destructor leaves them attached.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// The text of a Java throwable (its toString), for the log.
std::string describeThrowable(JNIEnv* env, jthrowable error) {
    LocalRef<jclass> objectClass(env, env->FindClass("java/lang/Object"));
    if (!objectClass) {
        env->ExceptionClear();
        return "?";
    }
    // The call dispatches virtually, so an ID looked up on Object still runs the throwable's own
    // toString.
    jmethodID toString = env->GetMethodID(objectClass.get(), "toString", "()Ljava/lang/String;");
    if (!toString) {
        env->ExceptionClear();
        return "?";
    }
    LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(error, toString)));
    // toString can throw too. The exception is dropped here without clearPendingException, which
    // calls this function and could recurse.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "?";
    }
    return JniHelper::jstring2string(text.get());
}

bool findClass(JniMethodInfo& info, const char* className) {
    // Starts from an empty info, so a failed look-up leaves nothing behind from an earlier one.
    info = JniMethodInfo{};
    if (!className) return false;
    JNIEnv* env = JniHelper::getEnv();
    if (!env) return false;
    LocalRef<jclass> cls(env, env->FindClass(className));
    if (!cls) {
        // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
        env->ExceptionClear();
        engine::logf(engine::LogLevel::Debug, "JNI: class %s not found", className);
        return false;
    }
    info.env = env;
    info.classID = std::move(cls);
    return true;
}

bool findMethod(JniMethodInfo& info, const char* className, const char* methodName, const char* signature,
                bool isStatic) {
    if (!methodName || !signature || !findClass(info, className)) return false;
    JNIEnv* env = info.env;
    // Static and instance methods have separate look-ups; asking the wrong one fails even when
    // name and signature match.
    jmethodID method = isStatic ? env->GetStaticMethodID(info.classID.get(), methodName, signature)
                                : env->GetMethodID(info.classID.get(), methodName, signature);
    if (!method) {
        env->ExceptionClear();
        engine::logf(engine::LogLevel::Debug, "JNI: method %s.%s%s not found", className, methodName,
                     signature);
        // Also releases the class that was found, so the caller gets either a complete info or an
        // empty one.
        info = JniMethodInfo{};
        return false;
    }
    info.methodID = method;
    return true;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_4);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    // Only a detached thread can be helped by attaching; other states, such as an unsupported
    // version, are errors.
    if (state != JNI_EDETACHED) {
        engine::logf(engine::LogLevel::Error, "JNI: GetEnv failed (%d)", static_cast<int>(state));
        return nullptr;
    }
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        engine::log(engine::LogLevel::Error, "JNI: could not attach the thread to the Java VM");
        return nullptr;
    }
    t_attachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    return findMethod(info, className, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature) {
    return findMethod(info, className, methodName, signature, false);
}

std::string JniHelper::jstring2string(jstring text) {
    if (!text) return std::string();
    JNIEnv* env = getEnv();
    if (!env) return std::string();
    const jsize length = env->GetStringLength(text);
    if (length <= 0) return std::string();
    std::vector<jchar> units(static_cast<size_t>(length));
    // Copies into our own buffer, so there are no string characters to release afterwards.
    env->GetStringRegion(text, 0, length, units.data());
    if (clearPendingException(env, "reading a Java string")) return std::string();
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar holds one UTF-16 unit");
    return utf16ToUtf8(reinterpret_cast<const char16_t*>(units.data()), units.size());
}

jstring JniHelper::string2jstring(const std::string& text) {
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    const std::u16string units = utf8ToUtf16(text);
    jstring out =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearPendingException(env, "making a Java string")) {
        if (out) env->DeleteLocalRef(out);
        return nullptr;
    }
    return out;
}

jobject JniHelper::createHashMap(const std::map<std::string, std::string>& map) {
    JNIEnv* env = getEnv();
    if (!env) return nullptr;
    LocalRef<jclass> mapClass(env, env->FindClass("java/util/HashMap"));
    if (!mapClass) {
        clearPendingException(env, "finding java.util.HashMap");
        return nullptr;
    }
    jmethodID init = env->GetMethodID(mapClass.get(), "<init>", "()V");
    jmethodID put =
        env->GetMethodID(mapClass.get(), "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    if (!init || !put) {
        clearPendingException(env, "finding the methods of java.util.HashMap");
        return nullptr;
    }
    LocalRef<jobject> result(env, env->NewObject(mapClass.get(), init));
    if (!result || clearPendingException(env, "making a java.util.HashMap")) return nullptr;
    for (const auto& [key, value] : map) {
        // Each entry's references are released at once, so a large map never fills the local
        // reference table.
        LocalRef<jstring> jkey(env, string2jstring(key));
        LocalRef<jstring> jvalue(env, string2jstring(value));
        // One failed string abandons the whole map; the LocalRef in result then deletes the partly
        // filled one.
        if (!jkey || !jvalue) return nullptr;
        // put returns the value it replaced as a new local reference, which has to be released as
        // well.
        LocalRef<jobject> previous(env, env->CallObjectMethod(result.get(), put, jkey.get(), jvalue.get()));
        if (clearPendingException(env, "filling a java.util.HashMap")) return nullptr;
    }
    // Without release, the destructor would delete the reference being handed to the caller.
    return result.release();
}

void JniHelper::deleteLocalRef(jobject ref) {
    if (!ref) return;
    if (JNIEnv* env = getEnv()) env->DeleteLocalRef(ref);
}

bool JniHelper::clearPendingException(JNIEnv* env, const char* context) {
    if (!env || !env->ExceptionCheck()) return false;
    LocalRef<jthrowable> error(env, env->ExceptionOccurred());
    // Cleared before describeThrowable runs, because that makes JNI calls which are not allowed
    // while an exception is pending. The local reference keeps the throwable available.
    env->ExceptionClear();
    engine::logf(engine::LogLevel::Warn, "JNI: Java exception while %s: %s",
                 context ? context : "calling Java", describeThrowable(env, error.get()).c_str());
    return true;
}

}  // namespace android
