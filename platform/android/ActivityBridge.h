#pragma once
// Calls from the library to the Android activity class. With a Java VM attached they go through JNI;
// without one (plain C++ tests, the Linux host) they go to the in-process recording activity, which
// keeps every call with its arguments and can be told to lack a method.
//
// The activity class is the application's: it sets the class's JNI name (slashes, no "L...;") when
// the library is loaded, before any call. Through JNI every call fails, logged, while none is set.
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace android {

using JavaArg = std::variant<int, std::string, std::map<std::string, std::string>>;

struct JavaCall {
    bool isStatic = false;
    std::string method;
    std::string signature;
    std::vector<JavaArg> args;
};

class ActivityBridge {
public:
    // The JNI name of the activity class the calls go to (empty until set).
    static void setClassName(const std::string& name);
    static const std::string& className();

    // Every call is refused (false, an error in the log) when its arguments do not fit the signature:
    // int for "I", std::string for "Ljava/lang/String;", a map for "Ljava/util/Map;" or
    // "Ljava/util/HashMap;" (it reaches Java as a java.util.HashMap). Through JNI a call also returns
    // false when a method is missing or Java throws; the exception is logged and cleared.

    // Static method of the activity class returning a java.lang.String. False when the method is
    // missing (any pending Java exception is cleared).
    static bool callStaticString(const std::string& method, const std::string& signature,
                                 std::string& result);
    // Static void method of the activity class.
    static bool callStaticVoid(const std::string& method, const std::string& signature,
                               const std::vector<JavaArg>& args = {});
    // Instance void method called on the object returned by the static "getJavaActivity"
    // ("()Ljava/lang/Object;"). False when either method is missing.
    static bool callActivityVoid(const std::string& method, const std::string& signature,
                                 const std::vector<JavaArg>& args = {});
};

// The stand-in activity used when no Java VM is attached.
class RecordingActivity {
public:
    static RecordingActivity& instance();

    std::vector<JavaCall> calls;                       // every call made, in order
    std::set<std::string> missingMethods;              // methods the activity lacks
    std::map<std::string, std::string> stringResults;  // results of static String methods

    void reset();
    // Calls of one method, in order.
    std::vector<JavaCall> callsOf(const std::string& method) const;
};

}  // namespace android
