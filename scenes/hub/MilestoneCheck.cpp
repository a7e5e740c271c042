/*
 * Turns the list of claimable sponsor ids into celebration texts, keeping a per-id marker in the
 * global status so that a milestone is announced once per level. Parsing and shape checks come
 * first, then each id is compared with its marker, the marker is raised and the text built.
 * Because the markers live inside status, a second call with unchanged data returns an empty list.
 */
#include "scenes/hub/MilestoneCheck.h"

#include <json/json.h>

#include <cstdio>
#include <exception>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/RoadDao.h"
#include "data/Sponsor.h"
#include "platform/engine/Log.h"

namespace hub {
namespace {

std::string withNumber(const char* pattern, int number) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

// The line of a 601-611 milestone at a level, empty for ids without one.
std::string levelLine(int id, int sign) {
    switch (id) {
        case 601:
            return withNumber("联赛胜场次数达%d场", Sponsor::getCondition601(sign));
        case 602:
            return withNumber("排位赛胜场次数达%d场", Sponsor::getCondition602(sign));
        case 603:
            return withNumber("联赛进球达%d个", Sponsor::getCondition603(sign));
        case 604:
            return withNumber("排位赛进球达%d个", Sponsor::getCondition604(sign));
        case 605:
            return withNumber("排位赛连胜达%d场", Sponsor::getCondition605(sign));
        case 606:
            return withNumber("联赛连胜达%d场", Sponsor::getCondition606(sign));
        case 610:
        case 611:
            status["oldStage"] = false;
            return "通关" + RoadDao::getStageName(sign);
        default:
            return std::string();
    }
}

// One id of the array: its line, or empty. Throws json::TypeError for values of the wrong type.
std::string checkId(const Json::Value& element, Json::Value& markers) {
    const int id = json::asInt(element);
    const std::string key = std::to_string(id);
    // With marker 2 and level 3 the marker becomes 3 and one line is returned; the next call finds
    // 3 < 3 false. A jump from 1 to 4 gives a single line, for level 4. Ids such as 607 or 650
    // still raise their marker but yield no text.
    if (id >= 601 && id <= 699) {
        const int sign = Sponsor::getSign(id);
        if (json::getInt(markers, key.c_str()) < sign) {
            markers[key] = sign;
            return levelLine(id, sign);
        }
    } else if (id >= 501 && id <= 516) {
        if (json::getInt(markers, key.c_str()) != 1) {
            markers[key] = 1;
            return "征服" + RoadDao::getStageName(id - 500);
        }
    }
    return std::string();
}

}  // namespace

std::vector<std::string> collectMilestones() {
    std::vector<std::string> lines;
    std::string sps;
    try {
        sps = json::getString(sponsorInfo, "sps");
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "milestones: unreadable sponsor list: %s", e.what());
        return lines;
    }
    Json::Value ids;
    if (sps.empty() || !json::parse(sps, ids) || !ids.isArray()) return lines;
    if (!status.isObject()) status = Json::Value(Json::objectValue);
    // A reference, so raised markers land in status itself. It stays valid when levelLine adds
    // "oldStage", since JsonCpp keeps object members in a std::map.
    Json::Value& markers = status["ms"];
    if (markers.isNull()) markers = Json::Value(Json::objectValue);
    if (!markers.isObject()) {
        engine::log(engine::LogLevel::Warn, "milestones: markers are not an object; nothing celebrated");
        return lines;
    }
    // The try sits inside the loop so that one bad id does not cost the others their lines.
    for (const Json::Value& element : ids) {
        try {
            std::string line = checkId(element, markers);
            if (!line.empty()) lines.push_back(std::move(line));
        } catch (const std::exception& e) {
            engine::logf(engine::LogLevel::Warn, "milestones: sponsor id left out: %s", e.what());
        }
    }
    return lines;
}

}  // namespace hub
