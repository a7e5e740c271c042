/*
 * Calls void and text-returning methods of the application's Java activity by name and JNI
 * signature. Each public call first checks its arguments against the signature. With a Java VM
 * present it then goes through JNI, on the class set by `setClassName`; without one it is recorded
 * in the shared `RecordingActivity`, which also supplies text results and can be told that a
 * method is missing. Both paths report failure by returning false.
 */
#include "platform/android/ActivityBridge.h"

#include <vector>

#include "platform/android/JniHelper.h"
#include "platform/engine/Log.h"

namespace android {

namespace {

enum class ArgKind { Int, String, Map, Other };

// Reads one JNI type descriptor starting at pos; false when the descriptor is malformed.
bool readType(const std::string& sig, size_t& pos, ArgKind& kind, std::string& descriptor) {
    if (pos >= sig.size()) return false;
    // The start is kept before the array brackets, so "[I" yields the descriptor "[I" and the kind
    // Other, not Int.
    const size_t start = pos;
    while (pos < sig.size() && sig[pos] == '[') ++pos;
    if (pos >= sig.size()) return false;
    if (sig[pos] == 'L') {
        const size_t end = sig.find(';', pos);
        if (end == std::string::npos) return false;
        // The semicolon belongs to the descriptor, so the next type starts right after it.
        pos = end + 1;
    } else if (std::string("ZBCSIJFDV").find(sig[pos]) != std::string::npos) {
        ++pos;
    } else {
        return false;
    }
    descriptor = sig.substr(start, pos - start);
    if (descriptor == "I") {
        kind = ArgKind::Int;
    } else if (descriptor == "Ljava/lang/String;") {
        kind = ArgKind::String;
    } else if (descriptor == "Ljava/util/Map;" || descriptor == "Ljava/util/HashMap;") {
        kind = ArgKind::Map;
    } else {
        // Well-formed types such as "Z" or "J" land here; no argument alternative matches them, so
        // the signature check refuses the call.
        kind = ArgKind::Other;
    }
    return true;
}

// A call whose arguments do not fit its signature would make the Java VM read garbage, so it is
// refused on both paths: "(" argument types ")" return type, each argument an int ("I"), a text
// ("Ljava/lang/String;") or a map ("Ljava/util/Map;" / "Ljava/util/HashMap;").
bool signatureFits(const std::string& method, const std::string& sig, const std::vector<JavaArg>& args,
                   const char* returnType) {
    bool fits = !sig.empty() && sig[0] == '(';
    // Starts after the "(". For "(ILjava/lang/String;)V" with an int and a text, the loop reads
    // "I" at 1 and the 18 characters from 2 to 19, stops at the ")" at 20, and the rest, "V", is
    // compared with the return type.
    size_t pos = 1;
    size_t index = 0;
    while (fits && pos < sig.size() && sig[pos] != ')') {
        ArgKind kind;
        std::string descriptor;
        // The index test catches a signature with more types than arguments before `args[index]`
        // is read.
        if (!readType(sig, pos, kind, descriptor) || index >= args.size()) {
            fits = false;
            break;
        }
        const JavaArg& arg = args[index++];
        fits = (kind == ArgKind::Int && std::holds_alternative<int>(arg)) ||
               (kind == ArgKind::String && std::holds_alternative<std::string>(arg)) ||
               (kind == ArgKind::Map && std::holds_alternative<std::map<std::string, std::string>>(arg));
    }
    // Refuses left-over arguments and a missing ")". The position test must come before `substr`,
    // which throws when its start lies beyond the end of the text.
    fits = fits && index == args.size() && pos < sig.size() && sig.substr(pos + 1) == returnType;
    if (!fits) {
        engine::logf(engine::LogLevel::Error, "activity call %s%s: the arguments do not fit the signature",
                     method.c_str(), sig.c_str());
    }
    return fits;
}

// The Java values of the arguments; the references they need live as long as the converter.
class JavaArguments {
public:
    explicit JavaArguments(JNIEnv* env) : env_(env) {}

    // Fills one `jvalue` per argument, in order. Returns false at the first text or map that gives
    // no Java object, and the callers then skip the Java call.
    bool convert(const std::vector<JavaArg>& args) {
        values_.resize(args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            if (const int* n = std::get_if<int>(&args[i])) {
                // A `jvalue` is a union: an int goes into `i` and needs no reference, an object
                // goes into `l`.
                values_[i].i = static_cast<jint>(*n);
                continue;
            }
            jobject object = nullptr;
            if (const auto* text = std::get_if<std::string>(&args[i])) {
                object = JniHelper::string2jstring(*text);
            } else {
                object = JniHelper::createHashMap(std::get<std::map<std::string, std::string>>(args[i]));
            }
            if (!object) return false;
            // The reference is held here while `values_` keeps only the raw handle, so the
            // converter must outlive the Java call.
            refs_.emplace_back(env_, object);
            values_[i].l = object;
        }
        return true;
    }
    const jvalue* values() const { return values_.data(); }

private:
    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::vector<LocalRef<jobject>> refs_;
};

// Holds the one class name that `setClassName` writes and the JNI look-ups read; being a local
// static, it exists from its first use.
std::string& classNameStore() {
    static std::string name;
    return name;
}

// The activity class for a JNI look-up, or null (logged) when the application set none.
const char* activityClass() {
    const std::string& name = classNameStore();
    if (name.empty()) {
        engine::log(engine::LogLevel::Warn, "JNI: no activity class is set");
        return nullptr;
    }
    // The pointer belongs to the stored name, so it must not be used after the name is changed.
    return name.c_str();
}

// `result` is written only on success; after a false return it still holds what the caller put
// there.
bool callJavaStaticString(const std::string& method, const std::string& signature, std::string& result) {
    const char* cls = activityClass();
    if (!cls) return false;
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, cls, method.c_str(), signature.c_str())) {
        return false;
    }
    LocalRef<jstring> text(
        info.env, static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID.get(), info.methodID)));
    // The exception check comes before the text is converted, because most JNI functions must not
    // be called while a Java exception is pending.
    if (JniHelper::clearPendingException(info.env, method.c_str())) return false;
    result = JniHelper::jstring2string(text.get());
    return true;
}

bool callJavaStaticVoid(const std::string& method, const std::string& signature,
                        const std::vector<JavaArg>& args) {
    const char* cls = activityClass();
    if (!cls) return false;
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, cls, method.c_str(), signature.c_str())) {
        return false;
    }
    JavaArguments values(info.env);
    if (!values.convert(args)) return false;
    // The "A" form takes its arguments as an array, which suits a count known only at run time.
    info.env->CallStaticVoidMethodA(info.classID.get(), info.methodID, values.values());
    return !JniHelper::clearPendingException(info.env, method.c_str());
}

// Works in two steps: the static `getJavaActivity` of the class supplies the object, then the
// instance method is looked up and called on it. A failure in either step returns false.
bool callJavaActivityVoid(const std::string& method, const std::string& signature,
                          const std::vector<JavaArg>& args) {
    const char* cls = activityClass();
    if (!cls) return false;
    JniMethodInfo getter;
    if (!JniHelper::getStaticMethodInfo(getter, cls, "getJavaActivity", "()Ljava/lang/Object;")) {
        return false;
    }
    JNIEnv* env = getter.env;
    LocalRef<jobject> activity(env, env->CallStaticObjectMethod(getter.classID.get(), getter.methodID));
    if (JniHelper::clearPendingException(env, "getJavaActivity")) return false;
    if (!activity) {
        engine::log(engine::LogLevel::Warn, "JNI: getJavaActivity returned no activity");
        return false;
    }
    JniMethodInfo info;
    if (!JniHelper::getMethodInfo(info, cls, method.c_str(), signature.c_str())) {
        return false;
    }
    // The getter is declared to return a plain Object, so its real class is checked here: a method
    // ID may be used only on an instance of the class it was looked up in.
    if (!env->IsInstanceOf(activity.get(), info.classID.get())) {
        engine::logf(engine::LogLevel::Warn, "JNI: the object of getJavaActivity is no %s", cls);
        return false;
    }
    JavaArguments values(env);
    if (!values.convert(args)) return false;
    env->CallVoidMethodA(activity.get(), info.methodID, values.values());
    return !JniHelper::clearPendingException(env, method.c_str());
}

}  // namespace

// Needed before a call that goes through JNI; the recording path does not read the name.
void ActivityBridge::setClassName(const std::string& name) { classNameStore() = name; }

const std::string& ActivityBridge::className() { return classNameStore(); }

RecordingActivity& RecordingActivity::instance() {
    static RecordingActivity activity;
    return activity;
}

// Clears the recorded calls and also the prepared missing methods and text results, so set those
// up after a reset, not before.
void RecordingActivity::reset() {
    calls.clear();
    missingMethods.clear();
    stringResults.clear();
}

// Returns copies in the order the calls were made, so the list stays valid after a `reset`.
std::vector<JavaCall> RecordingActivity::callsOf(const std::string& method) const {
    std::vector<JavaCall> out;
    for (const auto& c : calls) {
        if (c.method == method) out.push_back(c);
    }
    return out;
}

bool ActivityBridge::callStaticString(const std::string& method, const std::string& signature,
                                      std::string& result) {
    // With no arguments allowed, the only signature that passes is "()Ljava/lang/String;".
    if (!signatureFits(method, signature, {}, "Ljava/lang/String;")) return false;
    if (JniHelper::getJavaVM()) return callJavaStaticString(method, signature, result);
    auto& activity = RecordingActivity::instance();
    // A method marked missing fails as a failed JNI look-up does: nothing is recorded and `result`
    // stays untouched.
    if (activity.missingMethods.count(method)) return false;
    activity.calls.push_back({true, method, signature, {}});
    auto it = activity.stringResults.find(method);
    // A method without a prepared text still succeeds, with an empty result.
    result = it == activity.stringResults.end() ? std::string() : it->second;
    return true;
}

bool ActivityBridge::callStaticVoid(const std::string& method, const std::string& signature,
                                    const std::vector<JavaArg>& args) {
    if (!signatureFits(method, signature, args, "V")) return false;
    if (JniHelper::getJavaVM()) return callJavaStaticVoid(method, signature, args);
    auto& activity = RecordingActivity::instance();
    if (activity.missingMethods.count(method)) return false;
    // The leading true marks a static call; `callActivityVoid` records false.
    activity.calls.push_back({true, method, signature, args});
    return true;
}

bool ActivityBridge::callActivityVoid(const std::string& method, const std::string& signature,
                                      const std::vector<JavaArg>& args) {
    if (!signatureFits(method, signature, args, "V")) return false;
    if (JniHelper::getJavaVM()) return callJavaActivityVoid(method, signature, args);
    auto& activity = RecordingActivity::instance();
    // Marking "getJavaActivity" as missing makes each activity call fail, as on the JNI path,
    // where the object is fetched first.
    if (activity.missingMethods.count("getJavaActivity") || activity.missingMethods.count(method))
        return false;
    activity.calls.push_back({false, method, signature, args});
    return true;
}

}  // namespace android
