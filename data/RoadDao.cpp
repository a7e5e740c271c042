#include "data/RoadDao.h"

#include <cstdint>

#include "data/Columns.h"
#include "data/Dao.h"

namespace {

// The columns of a road row, as `readStep` reads them.
const db::Columns& stepColumns() {
    static const db::Columns kColumns{"stage",      "step",   "name",      "difficulty", "vipRewardType",
                                      "rewardType", "tactic", "formation", "flag"};
    return kColumns;
}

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

// Every row of road_team that `rest` (conditions and order) selects; `values` are bound in order.
std::vector<RoadStep> readSteps(const char* purpose, const char* rest, std::vector<int> values,
                                size_t most = SIZE_MAX) {
    std::vector<RoadStep> list;
    db::read(
        purpose, stepColumns().selectFrom(std::string("road_team ") + rest),
        [&values](db::Statement& st) {
            for (size_t i = 0; i < values.size(); ++i) st.bind(static_cast<int>(i) + 1, values[i]);
        },
        [&list, most](const db::Statement& st) {
            list.push_back(readStep(st));
            return list.size() < most;
        },
        true);
    return list;
}

}  // namespace

std::vector<RoadStep> RoadDao::getStageList() {
    return readSteps("RoadDao::getStageList", "WHERE step = 0 ORDER BY stage ASC", {});
}

std::vector<RoadStep> RoadDao::getStepList(int stage) {
    return readSteps("RoadDao::getStepList", "WHERE stage = @stage AND step <> 0 ORDER BY step ASC", {stage});
}

std::optional<RoadStep> RoadDao::getStep(int stage, int step) {
    std::vector<RoadStep> rows = readSteps(
        "RoadDao::getStep", "WHERE stage = @stage AND step = @step ORDER BY step ASC", {stage, step}, 1);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::string RoadDao::getStageName(int stage) {
    std::optional<RoadStep> row = getStep(stage, 0);
    return row ? row->name : std::string();
}
