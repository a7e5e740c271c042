/*
 * Helpers for reply handlers that change shared documents; edits stay in memory until saveClubInfo
 * writes the record out.
 */
#include "net/ReplyEdits.h"

#include <algorithm>
#include <climits>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "platform/engine/Log.h"

namespace replyedit {

bool parse(const std::string& body, const char* code, Json::Value& out) {
    if (json::parse(body, out)) return true;
    engine::logf(engine::LogLevel::Warn, "reply %s ignored: the body is not JSON", code);
    return false;
}

int clampInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

void add(Json::Value& doc, const char* key, int64_t delta) {
    // Summed in 64 bits before clamping, so 2147483647 plus 1 stays 2147483647.
    doc[key] = clampInt(static_cast<int64_t>(json::getInt(doc, key)) + delta);
}

void saveClubInfo() { ConfigDao::setString("clubInfo", json::write(clubInfo)); }

bool runInstalled(const CommandFamily& family, int number, const std::string& body) {
    // Held as a local copy, so the call does not depend on the registration staying in place.
    ReplyHandler handler = family.registeredHandler(number);
    if (!handler) return false;
    handler(body);
    return true;
}

}  // namespace replyedit
