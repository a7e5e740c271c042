/*
 * Answers the road queries from one in-memory copy of the road_team table instead of running a
 * query per call. allSteps loads that copy, selectSteps filters it and sorts the selected rows,
 * and getStep searches it directly. A row with step 0 stands for the stage itself and carries its
 * name, while the other rows of the stage form its step list. When the table cannot be read, the
 * lists come back empty, getStep gives none and getStageName an empty text.
 */
#include "data/RoadDao.h"

#include <algorithm>

#include "data/Columns.h"
#include "data/Dao.h"
#include "data/PresetRows.h"

namespace {

// The columns of a road row, as `readStep` reads them.
const db::Columns& stepColumns() {
    static const db::Columns kColumns{"stage",      "step",   "name",      "difficulty", "vipRewardType",
                                      "rewardType", "tactic", "formation", "flag"};
    return kColumns;
}

// Each index is the column's place in stepColumns, so a change to that list has to be repeated
// here.
RoadStep readStep(const db::Statement& st) {
    RoadStep row;
    row.stage = st.columnInt(0);
    row.step = st.columnInt(1);
    row.name = st.columnText(2);
    row.difficulty = st.columnInt(3);
    row.vipRewardType = st.columnInt(4);
    row.rewardType = st.columnInt(5);
    row.tactic = st.columnInt(6);
    row.formation = st.columnInt(7);
    row.flag = st.columnInt(8);
    return row;
}

// Every row of road_team in row order, read once per preset connection; null when they cannot be
// read.
const std::vector<RoadStep>* allSteps() {
    static db::PresetRows<std::vector<RoadStep>> steps([](std::vector<RoadStep>& rows) {
        return db::read(
            "RoadDao: reading road_team", stepColumns().selectFrom("road_team ORDER BY rowid"), nullptr,
            [&rows](const db::Statement& st) {
                rows.push_back(readStep(st));
                return true;
            },
            true);
    });
    // The pointer leads into the static rows, which are replaced when a later call finds another
    // preset connection. The functions below therefore copy rows out and keep no pointer between
    // calls.
    return steps.get();
}

// The rows that `keep` selects, sorted by `key` (rows of equal keys in row order).
template <typename Keep, typename Key>
std::vector<RoadStep> selectSteps(Keep keep, Key key) {
    std::vector<RoadStep> list;
    if (const std::vector<RoadStep>* all = allSteps()) {
        for (const RoadStep& row : *all) {
            if (keep(row)) list.push_back(row);
        }
    }
    std::stable_sort(list.begin(), list.end(),
                     [&key](const RoadStep& a, const RoadStep& b) { return key(a) < key(b); });
    return list;
}

}  // namespace

std::vector<RoadStep> RoadDao::getStageList() {
    return selectSteps([](const RoadStep& row) { return row.step == 0; },
                       [](const RoadStep& row) { return row.stage; });
}

std::vector<RoadStep> RoadDao::getStepList(int stage) {
    // Step 0 is left out because it is the stage's own row, which getStageList returns.
    return selectSteps([stage](const RoadStep& row) { return row.stage == stage && row.step != 0; },
                       [](const RoadStep& row) { return row.step; });
}

std::optional<RoadStep> RoadDao::getStep(int stage, int step) {
    if (const std::vector<RoadStep>* all = allSteps()) {
        for (const RoadStep& row : *all) {
            // Returns a copy of the first match, so if two rows shared a stage and step, the one
            // with the lower rowid would be used.
            if (row.stage == stage && row.step == step) return row;
        }
    }
    return std::nullopt;
}

std::string RoadDao::getStageName(int stage) {
    std::optional<RoadStep> row = getStep(stage, 0);
    return row ? row->name : std::string();
}
