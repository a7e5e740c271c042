#include "data/RoadDao.h"

#include <exception>
#include <memory>

#include "data/KompexSQLiteManage.h"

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

// Every row of a query on road_team; `bindings` are bound in order.
std::vector<RoadStep*> readSteps(const char* sql, std::initializer_list<int> bindings, const char* purpose) {
    std::vector<RoadStep*> list;
    try {
        auto st = db::presetStatement();
        st->prepare(sql);
        int index = 1;
        for (int value : bindings) st->bind(index++, value);
        while (st->step()) list.push_back(readStep(*st));
    } catch (const std::exception& e) {
        db::logError(purpose, e);
    }
    return list;
}

}  // namespace

std::vector<RoadStep*> RoadDao::getStageList() {
    return readSteps("SELECT * FROM road_team WHERE step = 0 ORDER BY stage ASC", {},
                     "RoadDao::getStageList");
}

std::vector<RoadStep*> RoadDao::getStepList(int stage) {
    return readSteps("SELECT * FROM road_team WHERE stage = @stage AND step <> 0 ORDER BY step ASC", {stage},
                     "RoadDao::getStepList");
}

RoadStep* RoadDao::getStep(int stage, int step) {
    try {
        auto st = db::presetStatement();
        st->prepare("SELECT * FROM road_team WHERE stage = @stage AND step = @step ORDER BY step ASC");
        st->bind(1, stage);
        st->bind(2, step);
        return st->step() ? readStep(*st) : nullptr;
    } catch (const std::exception& e) {
        db::logError("RoadDao::getStep", e);
        return nullptr;
    }
}

std::string RoadDao::getStageName(int stage) {
    std::unique_ptr<RoadStep> row(getStep(stage, 0));
    return row ? row->name : std::string();
}
