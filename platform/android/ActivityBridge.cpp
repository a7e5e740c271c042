#include "platform/android/ActivityBridge.h"

namespace android {

RecordingActivity& RecordingActivity::instance() {
    static RecordingActivity activity;
    return activity;
}

void RecordingActivity::reset() {
    calls.clear();
    missingMethods.clear();
    stringResults.clear();
}

std::vector<JavaCall> RecordingActivity::callsOf(const std::string& method) const {
    std::vector<JavaCall> out;
    for (const auto& c : calls) {
        if (c.method == method) out.push_back(c);
    }
    return out;
}

bool ActivityBridge::callStaticString(const std::string& method, const std::string& signature,
                                      std::string& result) {
    auto& activity = RecordingActivity::instance();
    if (activity.missingMethods.count(method)) return false;
    activity.calls.push_back({true, method, signature, {}});
    auto it = activity.stringResults.find(method);
    result = it == activity.stringResults.end() ? std::string() : it->second;
    return true;
}

bool ActivityBridge::callStaticVoid(const std::string& method, const std::string& signature,
                                    const std::vector<JavaArg>& args) {
    auto& activity = RecordingActivity::instance();
    if (activity.missingMethods.count(method)) return false;
    activity.calls.push_back({true, method, signature, args});
    return true;
}

bool ActivityBridge::callActivityVoid(const std::string& method, const std::string& signature,
                                      const std::vector<JavaArg>& args) {
    auto& activity = RecordingActivity::instance();
    if (activity.missingMethods.count("getJavaActivity") || activity.missingMethods.count(method)) return false;
    activity.calls.push_back({false, method, signature, args});
    return true;
}

}  // namespace android
