#pragma once
// The library's side of JNI: keeps the Java VM it was loaded into, gives each thread its JNIEnv
// (attaching threads the VM does not know), looks up methods, converts strings and maps, and
// releases local references.
#include <jni.h>

#include <map>
#include <string>
#include <utility>

namespace android {

// Owns one JNI local reference of the current thread and deletes it when it goes out of scope.
template <typename T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    ~LocalRef() { reset(); }

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    // Gives up ownership: the caller deletes the reference.
    T release() { return std::exchange(ref_, nullptr); }
    void reset() {
        if (ref_ && env_) env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }

private:
    JNIEnv* env_ = nullptr;
    T ref_ = nullptr;
};

// A method found by class name, method name and signature. The class is a local reference of the
// thread that looked it up, released with the info.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    LocalRef<jclass> classID;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    // Set once from JNI_OnLoad; null detaches the library from Java (calls then find nothing).
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The current thread's environment, attaching the thread to the VM when it is not attached yet
    // (it is detached again when the thread ends). Null without a VM or when attaching fails.
    static JNIEnv* getEnv();

    // Find a static or an instance method of a class given as "a/b/C". False when the VM, the class
    // or the method is missing; the Java exception the look-up raised is cleared.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature);

    // java.lang.String to UTF-8 and back, exact for every Unicode character (characters outside the
    // BMP and NUL included). A null string reads as "". string2jstring returns a new local reference,
    // null (with the exception cleared) when Java could not make the string.
    static std::string jstring2string(jstring text);
    static jstring string2jstring(const std::string& text);

    // A new java.util.HashMap (local reference) holding the map's entries as Java strings; null when
    // it could not be built.
    static jobject createHashMap(const std::map<std::string, std::string>& map);

    static void deleteLocalRef(jobject ref);

    // When a Java exception is pending on the current thread: logs its text, clears it and returns
    // true.
    static bool clearPendingException(JNIEnv* env, const char* context);
};

}  // namespace android
