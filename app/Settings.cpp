/*
 * Holds the deployment settings in one function-local State: the values taken from the settings
 * file and, beside them, an optional server override. Settings::load fills a fresh Values through
 * section and readText, which report an unusable entry without stopping the load, then stores it
 * whole. The getters read whatever is stored at the moment of the call, so before a load they give
 * the compiled-in defaults.
 */
#include "app/Settings.h"

#include <fstream>
#include <sstream>

#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "platform/engine/Log.h"

namespace {

struct Values {
    std::string serverHost = Settings::kDefaultServerHost;
    std::string announcementHost;
    std::string downloadPage;
    std::string downloadShortLink;
    std::map<std::string, std::string> payment;  // the five plain developer-info values
    std::string notifyHost;
};

// The override sits beside the file's values, not among them, so a later load leaves it in force
// and clearing it brings the file's host back.
struct State {
    Values values;
    bool overridden = false;
    std::string overrideHost;
    int overridePort = 0;
};

State& state() {
    static State s;
    return s;
}

const char* const kPaymentKeys[] = {"AlipayPartner", "AlipaySeller", "AlipayRsaPrivate", "AlipayPublic",
                                    "AlipayPluginName"};

// Reads one text member of a section into `target`. A missing member keeps the target; a member
// of another type (or an empty text where `required`) keeps it too and is reported by key only.
bool readText(const Json::Value& section, const char* sectionName, const char* key, std::string& target,
              const std::string& path, bool required = false) {
    // An absent member counts as success, so it does not make load return false.
    if (!section.isMember(key)) return true;
    const Json::Value& value = section[key];
    if (!value.isString() || (required && value.asString().empty())) {
        engine::logf(engine::LogLevel::Warn,
                     "settings: %s: \"%s\".\"%s\" is not a usable text; keeping the default", path.c_str(),
                     sectionName, key);
        return false;
    }
    target = value.asString();
    return true;
}

// The section object of the file, or null when absent; a section of another type is reported.
const Json::Value* section(const Json::Value& root, const char* name, const std::string& path, bool& ok) {
    if (!root.isMember(name)) return nullptr;
    const Json::Value& value = root[name];
    if (!value.isObject()) {
        engine::logf(engine::LogLevel::Warn, "settings: %s: \"%s\" is not an object; keeping its defaults",
                     path.c_str(), name);
        // Recorded separately because a null return also stands for an absent section, which is no
        // failure.
        ok = false;
        return nullptr;
    }
    return &value;
}

}  // namespace

bool Settings::load(const std::string& path) {
    // The defaults go back in before the file is opened, so a failed load leaves nothing of an
    // earlier file behind.
    state().values = Values();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::logf(engine::LogLevel::Warn, "settings: cannot read %s; using the built-in defaults",
                     path.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Json::Value root;
    if (!json::parse(text.str(), root) || !root.isObject()) {
        engine::logf(engine::LogLevel::Warn, "settings: %s is not a JSON object; using the built-in defaults",
                     path.c_str());
        return false;
    }

    // Values are read into a copy, so the file's values are taken key by key.
    Values values;
    bool ok = true;
    if (const Json::Value* server = section(root, "server", path, ok)) {
        // The right side of &= runs even when ok is already false, so one bad value does not keep
        // later ones from being read. An empty host is refused and keeps the compiled-in address,
        // while the web texts may be empty.
        ok &= readText(*server, "server", "host", values.serverHost, path, true);
    }
    if (const Json::Value* web = section(root, "web", path, ok)) {
        ok &= readText(*web, "web", "announcementHost", values.announcementHost, path);
        ok &= readText(*web, "web", "downloadPage", values.downloadPage, path);
        ok &= readText(*web, "web", "downloadShortLink", values.downloadShortLink, path);
    }
    if (const Json::Value* payment = section(root, "payment", path, ok)) {
        for (const char* key : kPaymentKeys) {
            std::string value;
            if (!readText(*payment, "payment", key, value, path)) {
                ok = false;
            } else if (payment->isMember(key)) {
                // readText also returns true for an absent key, so membership is tested to store
                // only the keys the file has.
                values.payment[key] = value;
            }
        }
        ok &= readText(*payment, "payment", "AlipayNotifyHost", values.notifyHost, path);
    }
    state().values = values;
    return ok;
}

void Settings::reset() { state() = State(); }

bool Settings::setServerOverride(const std::string& host, int port) {
    // Checked before anything is written, so a rejected call leaves an earlier override in force.
    // Ports 1 and 65535 pass, 0 and 65536 do not.
    if (host.empty() || port < 1 || port > 65535) {
        engine::logf(engine::LogLevel::Warn, "settings: server override %s:%d rejected", host.c_str(), port);
        return false;
    }
    State& s = state();
    s.overridden = true;
    s.overrideHost = host;
    s.overridePort = port;
    return true;
}

void Settings::clearServerOverride() {
    State& s = state();
    s.overridden = false;
    s.overrideHost.clear();
    s.overridePort = 0;
}

// The reference points into the shared state, so its text can change with a later load, reset or
// override; copy it to keep it.
const std::string& Settings::serverHost() {
    const State& s = state();
    return s.overridden ? s.overrideHost : s.values.serverHost;
}

// Only an override changes the port; load reads none from the file, so otherwise this is 9999.
int Settings::serverPort() {
    const State& s = state();
    return s.overridden ? s.overridePort : DEFAULT_PORT;
}

const std::string& Settings::announcementHost() { return state().values.announcementHost; }

const std::string& Settings::downloadPage() { return state().values.downloadPage; }

const std::string& Settings::downloadShortLink() { return state().values.downloadShortLink; }

std::map<std::string, std::string> Settings::paymentDeveloperInfo() {
    const Values& v = state().values;
    std::map<std::string, std::string> info;
    // Each key gets an entry, empty when the file gave none, so a caller can look it up without
    // testing for it.
    for (const char* key : kPaymentKeys) {
        auto found = v.payment.find(key);
        info[key] = found == v.payment.end() ? std::string() : found->second;
    }
    info["AlipayNotifyUrl"] =
        v.notifyHost.empty() ? std::string()
                             : "http://" + v.notifyHost + ":" + std::to_string(kNotifyPort) + kNotifyPath;
    return info;
}
