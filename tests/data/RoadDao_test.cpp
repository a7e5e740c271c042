/*
 * Tests the road stage and step queries and the random tip, first on a small preset built here and
 * then on the one that ships. RoadDaoTest writes its own tables into preset.sqlite, so each
 * expected value can be read off the INSERT rows. In that data step 0 is the row that names a
 * stage, and steps from 1 up are its teams. ShippedRoadTest checks only the shape of its data: the
 * numbering, and names that are not empty.
 */
#include "data/RoadDao.h"

#include <memory>
#include <string>
#include <vector>

#include "data/TipsDao.h"
#include "tests/support/FixedRand.h"
#include "tests/support/Fixture.h"

namespace {

// Flattens each row to "stage.step name", so that one comparison checks order, key and name
// together: (3, 1, '甲队') becomes "3.1 甲队".
std::vector<std::string> names(const std::vector<RoadStep>& rows) {
    std::vector<std::string> out;
    for (const RoadStep& row : rows) {
        out.push_back(std::to_string(row.stage) + "." + std::to_string(row.step) + " " + row.name);
    }
    return out;
}

// A preset of the test's own, rows stored out of order.
class RoadDaoTest : public testsupport::DbTest {
protected:
    // SetUp below creates road_team and tips itself, and CREATE TABLE fails on a table that
    // already exists.
    bool withPreset() const override { return false; }
    void SetUp() override {
        DbTest::SetUp();
        rawExec(
            "CREATE TABLE road_team (stage INTEGER, step INTEGER, name TEXT, difficulty INTEGER, "
            "vipRewardType "
            "INTEGER, rewardType INTEGER, tactic INTEGER, formation INTEGER, flag INTEGER);"
            "INSERT INTO road_team VALUES (3, 2, '乙队', 3, 2, 2, 4, 4, 20);"
            "INSERT INTO road_team VALUES (3, 0, '崭露头角', 3, 0, 0, 0, 0, 0);"
            "INSERT INTO road_team VALUES (3, 1, '甲队', 2, 1, 1, 1, 4, 17);"
            "INSERT INTO road_team VALUES (1, 1, '一关', 1, 1, 3, 3, 2, 13);"
            "INSERT INTO road_team VALUES (1, 0, '初出茅庐', 1, 0, 0, 0, 0, 0);"
            "CREATE TABLE tips (id INTEGER PRIMARY KEY, content TEXT, type INTEGER);"
            "INSERT INTO tips (content, type) VALUES ('别的', 1), ('提示一', 0), ('另一种', 2), ('提示二', "
            "0);",
            "preset.sqlite");
    }
};

TEST_F(RoadDaoTest, StagesAndStepsComeInRisingOrderWithoutTheStageRow) {
    // Stage 3 was inserted before stage 1, and its steps as 2, 0, 1, so answers in insertion order
    // would fail here.
    EXPECT_EQ(names(RoadDao::getStageList()), (std::vector<std::string>{"1.0 初出茅庐", "3.0 崭露头角"}));
    EXPECT_EQ(names(RoadDao::getStepList(3)), (std::vector<std::string>{"3.1 甲队", "3.2 乙队"}));
    EXPECT_TRUE(RoadDao::getStepList(2).empty());
}

TEST_F(RoadDaoTest, OneStepWithAllItsFieldsOrNone) {
    std::optional<RoadStep> step = RoadDao::getStep(3, 2);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->name, "乙队");
    EXPECT_EQ(step->stage, 3);
    EXPECT_EQ(step->step, 2);
    EXPECT_EQ(step->difficulty, 3);
    EXPECT_EQ(step->vipRewardType, 2);
    EXPECT_EQ(step->rewardType, 2);
    EXPECT_EQ(step->tactic, 4);
    EXPECT_EQ(step->formation, 4);
    EXPECT_EQ(step->flag, 20);
    // Step 0 is left out of getStepList but can still be fetched by its key.
    step = RoadDao::getStep(3, 0);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->name, "崭露头角");
    EXPECT_FALSE(RoadDao::getStep(3, 99));
    EXPECT_EQ(RoadDao::getStageName(1), "初出茅庐");
    EXPECT_EQ(RoadDao::getStageName(17), "");
    EXPECT_EQ(RoadDao::getStageName(0), "");
}

TEST_F(RoadDaoTest, TipsAreOnlyOfTypeZero) {
    // The two fixed sources must pick different rows of type 0; rows of other types stand before
    // and between them in the table.
    Random::setSource(std::make_shared<FixedRand>(0));
    EXPECT_EQ(TipsDao::getTips(), "提示一");
    Random::setSource(std::make_shared<FixedRand>(3));
    EXPECT_EQ(TipsDao::getTips(), "提示二");
    // The tips are read once per connection: a preset without them is seen from the next one on.
    rawExec("DELETE FROM tips WHERE type = 0;", "preset.sqlite");
    KompexSQLiteManage::resetForTests(dir);
    EXPECT_EQ(TipsDao::getTips(), "");
}

TEST_F(RoadDaoTest, AMissingPresetGivesEmptyAnswers) {
    // The tables made in SetUp stay behind in the old directory, so each read has to fall back to
    // an empty value.
    KompexSQLiteManage::resetForTests(testsupport::makeTempDir("brevinor-nopreset"));
    EXPECT_TRUE(RoadDao::getStageList().empty());
    EXPECT_TRUE(RoadDao::getStepList(1).empty());
    EXPECT_FALSE(RoadDao::getStep(1, 0));
    EXPECT_EQ(RoadDao::getStageName(1), "");
    EXPECT_EQ(TipsDao::getTips(), "");
}

// The preset that ships: sixteen named stages, each with steps.
class ShippedRoadTest : public testsupport::DbTest {};

TEST_F(ShippedRoadTest, SixteenNamedStagesEachWithSteps) {
    std::vector<RoadStep> stages = RoadDao::getStageList();
    ASSERT_EQ(stages.size(), 16u);
    for (size_t i = 0; i < stages.size(); ++i) {
        // Stages must run from 1 to 16 without a gap. Steps are held to the same rule below, where
        // a first step of 0 would mean that the stage row had slipped into the list.
        EXPECT_EQ(stages[i].stage, static_cast<int>(i) + 1);
        EXPECT_FALSE(stages[i].name.empty());
        std::vector<RoadStep> steps = RoadDao::getStepList(stages[i].stage);
        EXPECT_FALSE(steps.empty());
        for (size_t k = 0; k < steps.size(); ++k) EXPECT_EQ(steps[k].step, static_cast<int>(k) + 1);
    }
    EXPECT_FALSE(TipsDao::getTips().empty());
}

}  // namespace
