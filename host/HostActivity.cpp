/*
 * Plays the part of the Java activity for the game library on a desktop machine. install()
 * prepares the recording activity with the answer to getUC, and service() then empties its list of
 * recorded calls, prints them and carries out the one that needs work here, a new copy of the
 * preset database. installPreset() and that call share copyPreset(), which differs just in whether
 * an existing copy is kept. The close methods go the other way and tell the application what its
 * user did.
 */
#include "host/HostActivity.h"

#include <sys/utsname.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "app/AppMain.h"
#include "host/Transcript.h"
#include "platform/android/ActivityBridge.h"
#include "platform/engine/Clock.h"

namespace host {

namespace {

constexpr const char* kDeviceFile = "host-device.txt";
constexpr const char* kDensity = "320";

// Writes a call as source-like text, for example show(1, "a", {k: "v"}). Map entries come out in
// key order. Quotes inside the strings are not escaped, as the text is for reading.
std::string describe(const android::JavaCall& call) {
    std::string text = call.method + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (i) text += ", ";
        const android::JavaArg& arg = call.args[i];
        if (const int* n = std::get_if<int>(&arg)) {
            text += std::to_string(*n);
        } else if (const auto* s = std::get_if<std::string>(&arg)) {
            text += "\"" + *s + "\"";
        } else {
            // The argument is neither an int nor a string here, so it must be the map; std::get
            // throws for a variant holding something else.
            const auto& map = std::get<std::map<std::string, std::string>>(arg);
            text += "{";
            bool first = true;
            for (const auto& [key, value] : map) {
                text += std::string(first ? "" : ", ") + key + ": \"" + value + "\"";
                first = false;
            }
            text += "}";
        }
    }
    return text + ")";
}

// FNV-1a, 64 bits: turns the directory and the moment of the first run into a device code.
uint64_t fnv1a(const std::string& text) {
    uint64_t hash = 1469598103934665603ULL;
    // Reading unsigned char keeps bytes from 0x80 up from being sign-extended into the upper bits
    // of the hash. The multiplication wraps modulo 2^64, which is well defined for an unsigned
    // type.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

}  // namespace

HostActivity::HostActivity(Transcript& transcript, std::string dataDir, std::string presetFile)
    : transcript_(transcript),
      dataDir_(std::move(dataDir)),
      presetFile_(std::move(presetFile)),
      payments_(transcript) {}

bool HostActivity::copyPreset(bool replace) {
    namespace fs = std::filesystem;
    const fs::path target = fs::path(dataDir_) / "preset.sqlite";
    std::error_code error;
    // Without `replace`, an existing file is enough, whatever it holds, so data in the copy
    // survives the next start.
    if (!replace && fs::exists(target, error)) return true;
    if (!fs::exists(presetFile_, error)) {
        transcript_.print("host", "no preset database at " + presetFile_);
        return false;
    }
    // A new file renamed into place: a connection still open on the old copy keeps reading it.
    const fs::path temporary = fs::path(dataDir_) / "preset.sqlite.copy";
    // The temporary file lies in the same directory as the target, so the rename stays within one
    // file system. A leftover temporary is overwritten.
    fs::copy_file(presetFile_, temporary, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(temporary, target, error);
    if (error) {
        // Printed before the removal, because remove() reuses `error` and would wipe out the
        // reason. The old target is still in place after a failed copy.
        transcript_.print("host", "cannot copy the preset database: " + error.message());
        fs::remove(temporary, error);
        return false;
    }
    transcript_.print(
        "host", std::string(replace ? "copied the preset database again" : "installed the preset database"));
    return true;
}

bool HostActivity::installPreset() { return copyPreset(false); }

std::string HostActivity::deviceCode() {
    // The name is appended without a separator, so dataDir_ has to end with one for the file to
    // lie inside the directory.
    const std::string path = dataDir_ + kDeviceFile;
    std::ifstream in(path);
    std::string code;
    // A stored code wins, so later calls and runs get the same one. A missing file or an empty
    // first line leads to a new code below.
    if (in && std::getline(in, code) && !code.empty()) return code;
    char text[32];
    // "host-" and 16 hex digits, padded with zeros, make 21 characters, which fits the buffer with
    // its end mark.
    std::snprintf(text, sizeof text, "host-%016" PRIx64,
                  fnv1a(std::filesystem::absolute(dataDir_).string() + "|" +
                        std::to_string(engine::Clock::nowMicros())));
    code = text;
    std::ofstream(path) << code << "\n";
    return code;
}

std::string HostActivity::deviceFields() {
    struct utsname system {};
    std::string release = "unknown", machine = "unknown";
    if (uname(&system) == 0) {
        release = system.release;
        machine = system.machine;
    }
    // The four fields are separated by bars in a fixed order: code, density, system, model. If
    // uname() fails, the last two carry "unknown" but the number of fields stays the same.
    return deviceCode() + "|" + kDensity + "|Linux " + release + "|brevinor-host " + machine;
}

void HostActivity::install() {
    android::RecordingActivity& activity = android::RecordingActivity::instance();
    activity.reset();
    // Set after reset(), so the answer stands whatever the reset clears. The text is made once
    // here, not at each getUC call.
    activity.stringResults["getUC"] = deviceFields();
}

void HostActivity::service() {
    payments_.service();
    android::RecordingActivity& activity = android::RecordingActivity::instance();
    if (activity.calls.empty()) return;
    std::vector<android::JavaCall> calls;
    // The swap leaves the activity with an empty list, so a call is handled once, and one recorded
    // during the loop waits for the next service() without disturbing the iteration.
    calls.swap(activity.calls);
    for (const android::JavaCall& call : calls) {
        transcript_.print("activity", describe(call));
        if (call.method == "copyPreset") copyPreset(true);
    }
}

// The transcript line is printed first, so anything printed as a result of the callback stands
// after its cause.
void HostActivity::closeWebView() {
    transcript_.print("activity", "the web view was closed");
    appmain::webViewRemoved();
}

void HostActivity::closeNotices() {
    transcript_.print("activity", "the notice panel was closed");
    appmain::notificationDone();
}

}  // namespace host
