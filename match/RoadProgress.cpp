/*
 * Answers the road pages' questions about campaign progress, conquer rates and perfect wins from
 * the shared status tree, and takes match costs from a rule table. The status readers all go
 * through roadInfo(), which hands out a null value when the data is missing, so their lookups end
 * in defaults. Nothing is cached, so each call sees the status as it is at that moment.
 */
#include "match/RoadProgress.h"

#include <json/json.h>

#include <cstdio>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "match/MatchupParts.h"

namespace road {
namespace {

// The reference may point into status itself, so use it at once and do not hold it across a change
// of status.
const Json::Value& roadInfo() {
    static const Json::Value kNone;
    const Json::Value& shared = status;  // read only: no member is made
    const Json::Value& info = shared.isObject() ? shared["roadInfo"] : kNone;
    return info.isObject() ? info : kNone;
}

}  // namespace

int roadValue(const char* key) { return json::intOf(roadInfo(), key); }

Progress progressOf(int stage) {
    Progress progress;
    const bool elite = isElite(stage);
    progress.stage = roadValue(elite ? "hstage" : "stage");
    progress.step = roadValue(elite ? "hstep" : "step");
    return progress;
}

float conquerPercent(int stage) {
    const Json::Value& rates = roadInfo()["conquerRate"];
    if (!rates.isObject()) return 0;
    char key[16];
    std::snprintf(key, sizeof key, "%d", stage);
    if (!rates.isMember(key)) return 0;
    const Json::Value& rate = rates[key];
    if (!matchparts::isNumber(rate)) return 0;
    const double fraction = rate.asDouble();
    if (fraction < 0) return 0;
    // A fraction of 0.4567 gives 45.67, while 1.2 is capped at 100.
    if (fraction > 1) return 100;
    return static_cast<float>(fraction) * 100;
}

std::string conquerText(int stage) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %.2f％", "征服度", static_cast<double>(conquerPercent(stage)));
    return text;
}

bool wonPerfectly(int stage, int step) {
    const Json::Value& perfect = roadInfo()["prefectGame"];
    if (!perfect.isArray()) return false;
    // Stage 3, step 5 gives 305. Steps must stay below 100, or two stages would share a key.
    const long long key = static_cast<long long>(stage) * 100 + step;
    for (const Json::Value& entry : perfect) {
        // Only integers mark a step (a real such as 305.0 or 305.5 is not one).
        const Json::ValueType type = entry.type();
        if (type != Json::intValue && type != Json::uintValue) continue;
        // An unsigned entry above the signed 64-bit range would make asInt64 throw, hence the test
        // before it.
        if (entry.isInt64() && entry.asInt64() == key) return true;
    }
    return false;
}

int matchCost(int stage) {
    // The stage is the table index itself, so the range is checked before the lookup.
    if (stage < kFirstStage || stage > kLastStage) return 0;
    return apUseRoad[stage];
}

}  // namespace road
