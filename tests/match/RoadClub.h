#pragma once
// The club that the road pages meet on the hub in the tests: enough money, cash and action points
// for any step, and the road campaign at stage 3 step 2 of the normal group and stage 10 step 1 of
// the elite group (so the elite tab is open).
#include <json/json.h>

#include "app/Global.h"

namespace matchtest {

inline void setRoadClub() {
    clubInfo["money"] = 1000;
    clubInfo["cash"] = 500;
    clubInfo["actionPoint"] = 30;
    clubInfo["actionPointMax"] = 30;
    Json::Value road(Json::objectValue);
    road["stage"] = 3;
    road["step"] = 2;
    road["hstage"] = 10;
    road["hstep"] = 1;
    status["roadInfo"] = road;
}

}  // namespace matchtest
