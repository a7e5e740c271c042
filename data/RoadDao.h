#pragma once
// The road campaign's stages and steps (preset table road_team): 16 stages, 1-8 normal and 9-16
// elite; each stage has a row with step 0 that names it and one row per step.
//
// The table is read once per preset connection and answered from memory. Rows come back as values. Database errors, a missing preset among them, are logged and dropped:
// lists come back empty, `getStep` gives none, names are empty.
#include <optional>
#include <string>
#include <vector>

#include "data/RoadStep.h"

class RoadDao {
public:
    // The step-0 rows, one per stage, by rising stage.
    static std::vector<RoadStep> getStageList();
    // The steps of a stage (never its step-0 row), by rising step.
    static std::vector<RoadStep> getStepList(int stage);
    // The row of that stage and step, or none.
    static std::optional<RoadStep> getStep(int stage, int step);
    // The name of the stage's step-0 row; an empty text when it has none.
    static std::string getStageName(int stage);
};
