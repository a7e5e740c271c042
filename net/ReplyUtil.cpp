/*
 * Body check, clamped counter edits and club record saving for reply handlers; add changes only
 * the document in memory.
 */
#include "net/ReplyUtil.h"

#include <climits>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "platform/engine/Log.h"

namespace reply {

bool isObject(const Json::Value& body, const char* code) {
    if (body.isObject()) return true;
    engine::logf(engine::LogLevel::Warn, "reply %s ignored: the body is not an object", code);
    return false;
}

int clampInt(int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void add(Json::Value& doc, const char* key, int64_t delta) {
    // Read before the write, so a member of the wrong type throws with its old value intact.
    int64_t current = json::getInt(doc, key);
    doc[key] = clampInt(current + delta);
}

void saveClubInfo() { ConfigDao::setString("clubInfo", json::write(clubInfo)); }

}  // namespace reply
