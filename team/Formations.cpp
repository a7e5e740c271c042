/*
 * Keeps a fixed table of formations and turns an index into it into a name, row widths or pitch
 * coordinates. slotPoints takes the widths from rowsOf, lays each row out with rowXs at a fixed
 * height and adds the goalkeeper last. Nothing here changes after start-up, so the functions can
 * be called in any order, and a bad index yields an empty result.
 */
#include "team/Formations.h"

namespace formations {
namespace {

struct Entry {
    const char* name;
    Rows rows;
};

// Widths are listed forwards first, the reverse of the name: "4-5-1" is {1, 5, 4}. Each triple
// adds up to 10, which with the goalkeeper fills kSlots.
const Entry kFormations[kCount] = {
    {"4-4-2", {2, 4, 4}}, {"4-3-3", {3, 3, 4}}, {"4-5-1", {1, 5, 4}}, {"3-5-2", {2, 5, 3}},
    {"3-4-3", {3, 4, 3}}, {"3-6-1", {1, 6, 3}}, {"5-4-1", {1, 4, 5}}, {"5-3-2", {2, 3, 5}},
};

constexpr float kForwardsY = 807;
constexpr float kMidfieldY = 630;
constexpr float kDefenceY = 440;
const engine::Point kGoalkeeper(390, 262);

void appendRow(std::vector<engine::Point>& points, int width, float y) {
    for (float x : rowXs(width)) points.emplace_back(x, y);
}

}  // namespace

bool isValid(int formation) { return formation >= 0 && formation < kCount; }

const char* name(int formation) { return isValid(formation) ? kFormations[formation].name : ""; }

bool rowsOf(int formation, Rows& rows) {
    if (!isValid(formation)) return false;
    rows = kFormations[formation].rows;
    return true;
}

std::vector<float> rowXs(int width) {
    switch (width) {
        case 1:
            return {390};
        case 2:
            return {338, 441};
        case 3:
            return {287, 390, 493};
        case 4:
            return {236, 338, 441, 544};
        case 5:
            return {184, 287, 390, 493, 596};
        case 6:
            return {134, 236, 338, 441, 544, 647};
        default:
            return {};
    }
}

std::vector<engine::Point> slotPoints(int formation) {
    Rows rows;
    if (!rowsOf(formation, rows)) return {};
    // The append order fixes the slot numbers: for "4-3-3", 0-2 are forwards, 3-5 midfield, 6-9
    // defence and 10 the goalkeeper.
    std::vector<engine::Point> points;
    appendRow(points, rows.forwards, kForwardsY);
    appendRow(points, rows.midfield, kMidfieldY);
    appendRow(points, rows.defence, kDefenceY);
    points.push_back(kGoalkeeper);
    return points;
}

}  // namespace formations
