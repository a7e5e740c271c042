#include "data/RoadDao.h"

#include <memory>

#include "data/Dao.h"

namespace {

RoadStep* readStep(const db::Statement& st) {
    RoadStep* row = new RoadStep();
    row->stage = st.columnInt(0);
    row->step = st.columnInt(1);
    row->name = st.columnText(2);
    row->difficulty = st.columnInt(3);
    row->vipRewardType = st.columnInt(4);
    row->rewardType = st.columnInt(5);
    row->tactic = st.columnInt(6);
    row->formation = st.columnInt(7);
    row->flag = st.columnInt(8);
    return row;
}

// Every row of a query on road_team; `values` are bound in order.
std::vector<RoadStep*> readSteps(const char* purpose, const char* sql, std::vector<int> values) {
    std::vector<RoadStep*> list;
    db::read(
        purpose, sql,
        [&values](db::Statement& st) {
            for (size_t i = 0; i < values.size(); ++i) st.bind(static_cast<int>(i) + 1, values[i]);
        },
        [&list](const db::Statement& st) {
            list.push_back(readStep(st));
            return true;
        },
        true);
    return list;
}

}  // namespace

std::vector<RoadStep*> RoadDao::getStageList() {
    return readSteps("RoadDao::getStageList", "SELECT * FROM road_team WHERE step = 0 ORDER BY stage ASC",
                     {});
}

std::vector<RoadStep*> RoadDao::getStepList(int stage) {
    return readSteps("RoadDao::getStepList",
                     "SELECT * FROM road_team WHERE stage = @stage AND step <> 0 ORDER BY step ASC", {stage});
}

RoadStep* RoadDao::getStep(int stage, int step) {
    std::vector<RoadStep*> rows = readSteps(
        "RoadDao::getStep", "SELECT * FROM road_team WHERE stage = @stage AND step = @step ORDER BY step ASC",
        {stage, step});
    if (rows.empty()) return nullptr;
    for (size_t i = 1; i < rows.size(); ++i) delete rows[i];
    return rows.front();
}

std::string RoadDao::getStageName(int stage) {
    std::unique_ptr<RoadStep> row(getStep(stage, 0));
    return row ? row->name : std::string();
}
