// The match data replies "g002" to "g006", called as the dispatcher calls them.
#include "net/MatchupCommand.h"

#include <string>
#include <vector>

#include "data/MatchupDao.h"
#include "tests/support/Fixture.h"

namespace {

// These tests call the static reply handlers directly with JSON text, then check where results are
// left: return codes in RET, the shared status document and the database tables.
class MatchupCommandTest : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The handlers know the club itself by this name: setSchedule stores the table's "player"
        // entry under it, and getGroupedMatchRank looks for it in the ranking.
        clubInfo["clubName"] = "我的球队";
    }
    // Joins the columns so that a whole row compares as one string. In SQLite || yields NULL when
    // an operand is NULL, so one unset column would spoil the row's entire text.
    std::vector<std::string> scheduleRows() {
        return rawQuery(
            "SELECT id || '|' || enemy || '|' || isHome || '|' || result || '|' || info || '|' || isWin FROM "
            "schedule ORDER BY id");
    }
};

TEST_F(MatchupCommandTest, ScheduleReplyRebuildsFixturesAndTable) {
    MatchupCommand::setSchedule(
        R"({"result":[{"guestClubName":"甲","atHome":true,"h":2,"g":2},{"guestClubName":"乙","atHome":false,"h":0,"g":1},)"
        R"({"guestClubName":"丙","atHome":true,"h":3,"g":1}],"schedule":["丁","戊"],"gameAtHome":[false,true],)"
        R"("p":{"丁":412},"roundCount":{"player":3,"甲":3},"scoreboard":{"player":4,"甲":7},"w":{"player":1},)"
        R"("d":{"player":1,"甲":1},"l":{"player":1}})");
    EXPECT_EQ(RET["g002"], 0);
    EXPECT_EQ(status["schedule_init"].asInt(), 1);
    // isHome is the reverse of the reply's flag: atHome true is stored as 0, false as 1. isWin
    // compares h with g whatever the venue: 2:2 gives 2, 0:1 gives 3, 3:1 gives 1, and a fixture
    // to come has 0. Its info is the strength from "p", or 0 for 戊, which has none.
    EXPECT_EQ(scheduleRows(), (std::vector<std::string>{"1|甲|0|2:2|0|2", "2|乙|1|0:1|0|3", "3|丙|0|3:1|0|1",
                                                        "4|丁|1|未赛|412|0", "5|戊|0|未赛|0|0"}));
    // The club's own counts arrive under "player" and are stored under clubName. A missing count
    // becomes 0: 甲 is in neither "w" nor "l", so its row ends 0|1|0.
    EXPECT_EQ(
        rawQuery("SELECT team || '|' || round || '|' || score || '|' || win || '|' || draw || '|' || lose "
                 "FROM scoreboard ORDER BY score"),
        (std::vector<std::string>{"我的球队|3|4|1|1|1", "甲|3|7|0|1|0"}));

    // A reply with only the fixtures to come: the old season goes, ids start at 1 again.
    MatchupCommand::setSchedule(R"({"schedule":["己"]})");
    // Without gameAtHome the flag counts as false, hence isHome 1.
    EXPECT_EQ(scheduleRows(), (std::vector<std::string>{"1|己|1|未赛|0|0"}));
    EXPECT_TRUE(rawQuery("SELECT * FROM scoreboard").empty());
}

TEST_F(MatchupCommandTest, AScheduleReplyOfTheWrongTypeLeavesTheStoredSeasonAsItWas) {
    MatchupCommand::setSchedule(
        R"({"result":[{"guestClubName":"甲","atHome":true,"h":1,"g":0}],"schedule":["乙"],"gameAtHome":[true],)"
        R"("p":{"乙":5},"roundCount":{"player":1,"甲":1},"scoreboard":{"player":3},"w":{"player":1},)"
        R"("d":{"甲":0},"l":{"甲":1}})");
    ASSERT_EQ(RET["g002"], 0);
    // A successful reply sets this to 1, so 2 reveals whether a failed one touched it.
    status["schedule_init"] = 2;
    const std::vector<std::string> fixtures = scheduleRows();
    const std::vector<std::string> table = rawQuery("SELECT team || '|' || round FROM scoreboard ORDER BY team");
    ASSERT_EQ(fixtures.size(), 2u);
    ASSERT_EQ(table.size(), 2u);
    // Each reply is sound but for one member, met after the tables were cleared (and, for most, after
    // rows of the new season were saved).
    const char* const sound =
        R"({"result":[{"guestClubName":"丙","atHome":false,"h":0,"g":0}],"schedule":["丁","戊"],)"
        R"("gameAtHome":[false,true],"p":{"丁":1},"roundCount":{"player":2,"丙":2},"scoreboard":{"player":4},)"
        R"("w":{"player":1},"d":{"player":1},"l":{"丙":1}})";
    const struct {
        const char* member;
        const char* value;
    } wrong[] = {
        {"schedule", R"(["丁",5])"}, {"schedule", "\"丁\""},       {"gameAtHome", R"([false,1])"},
        {"gameAtHome", "true"},     {"result", R"([{"guestClubName":7}])"}, {"result", R"([{"h":"1"}])"},
        {"p", R"({"丁":"1"})"},      {"p", "[1]"},                  {"d", R"({"player":"1"})"},
        {"l", R"({"丙":true})"},     {"roundCount", R"({"player":"2"})"}, {"roundCount", "[2]"},
    };
    // Each pass swaps one member of the sound reply for a wrongly typed value. The handler must
    // throw, and the season saved first must read back unchanged, so clearing and saving are
    // undone together.
    for (const auto& c : wrong) {
        Json::Value reply = testsupport::parsedJson(sound);
        reply[c.member] = testsupport::parsedJson(c.value);
        const std::string body = testsupport::text(reply);
        SCOPED_TRACE(body);
        RET["g002"] = -1;
        EXPECT_THROW(MatchupCommand::setSchedule(body), json::TypeError);
        EXPECT_EQ(RET["g002"], -1);
        EXPECT_EQ(scheduleRows(), fixtures);
        EXPECT_EQ(rawQuery("SELECT team || '|' || round FROM scoreboard ORDER BY team"), table);
        EXPECT_EQ(status["schedule_init"].asInt(), 2);
        EXPECT_EQ(status["exception"], Json::Value(true)) << "the waiting screen ends with a system error";
        // Reset so that the next pass cannot succeed on the flag left by this one.
        status["exception"] = false;
    }
    // The sound reply replaces the season.
    MatchupCommand::setSchedule(sound);
    EXPECT_EQ(RET["g002"], 0);
    // Played fixtures take the first ids and those to come follow on: 丙 is 1, then 丁 and 戊 are 2
    // and 3.
    EXPECT_EQ(scheduleRows(), (std::vector<std::string>{"1|丙|1|0:0|0|2", "2|丁|1|未赛|1|0", "3|戊|0|未赛|0|0"}));
}

TEST_F(MatchupCommandTest, LookUpsOfAnEmptyListAreNotRead) {
    // The strengths go with the fixtures to come and the table's counts with its clubs: with none of
    // those, whatever stands under them is not looked at (a server may write an empty map as []).
    MatchupCommand::setSchedule(
        R"({"result":[{"guestClubName":"甲","atHome":false,"h":1,"g":0}],"schedule":[],"gameAtHome":7,)"
        R"("p":[],"roundCount":[],"scoreboard":[],"w":[],"d":"","l":[]})");
    EXPECT_EQ(RET["g002"], 0);
    EXPECT_EQ(status["schedule_init"].asInt(), 1);
    EXPECT_EQ(scheduleRows(), (std::vector<std::string>{"1|甲|1|1:0|0|1"}));
    EXPECT_TRUE(rawQuery("SELECT * FROM scoreboard").empty());

    // Lists without entries, whatever their type.
    RET.erase("g002");
    // The code was erased, so the 0 below can only come from this call. Empty lists still replace
    // the season, which removes the fixture stored above.
    MatchupCommand::setSchedule(R"({"result":{},"schedule":{},"roundCount":[],"p":7})");
    EXPECT_EQ(RET["g002"], 0);
    EXPECT_TRUE(scheduleRows().empty());
}

TEST_F(MatchupCommandTest, StatusDocumentsAreReplacedOnlyByAnObject) {
    // Seeds the document that each handler would replace, so an unwanted write or reset shows up
    // against the copy taken below.
    status["challenge_info"]["rht"] = 2;
    status["groupInfo"]["g"] = 3;
    status["roadInfo"]["stage"] = 4;
    const Json::Value before = status;
    struct Call {
        void (*handler)(const std::string&);
        const char* code;
    };
    for (const Call& call :
         {Call{&MatchupCommand::setTournament, "g003"}, Call{&MatchupCommand::getGroupedMatchRank, "g004"},
          Call{&MatchupCommand::getStageGameInfo, "g006"}}) {
        // Arrays, scalars, null, unparsable text and an empty body are all refused without a
        // throw, and the handler leaves its code out of RET altogether.
        for (const char* body : {"[1,2]", "[]", "7", "\"text\"", "null", "not json", ""}) {
            call.handler(body);
            EXPECT_EQ(RET.count(call.code), 0u) << call.code << " " << body;
        }
    }
    EXPECT_EQ(status, before);

    // The rlt member does not become the return code: RET gets 0 although rlt is 1.
    MatchupCommand::setTournament(R"({"rlt":1,"hmt":3})");
    EXPECT_EQ(RET["g003"], 0);
    EXPECT_FALSE(status["challenge_info"].isMember("rht"));  // replaced whole
    EXPECT_EQ(status["challenge_info"]["hmt"].asInt(), 3);
}

TEST_F(MatchupCommandTest, GroupReplyFillsTheRankingAndTheClubsPlace) {
    MatchupCommand::getGroupedMatchRank(
        R"({"g":2,"r":[{"c":"A","s":10},{"c":"B","s":12},{"c":"我的球队","s":10}],"ex":0})");
    EXPECT_EQ(RET["g004"], 0);
    EXPECT_EQ(status["groupInfo"]["g"].asInt(), 2);
    EXPECT_EQ(status["groupInfo"]["rank"].asInt(), 3);  // B, then A before "我的球队" by name
    EXPECT_EQ(status["groupInfo"]["score"].asInt(), 10);
    EXPECT_EQ(rawQuery("SELECT count(*) FROM groupScore"), (std::vector<std::string>{"3"}));

    // Without "r" the table is emptied and rank and score become 0, so the 3 and 10 of the
    // previous reply do not linger.
    MatchupCommand::getGroupedMatchRank(R"({"g":5})");
    EXPECT_EQ(status["groupInfo"]["rank"].asInt(), 0);
    EXPECT_EQ(status["groupInfo"]["score"].asInt(), 0);
    EXPECT_EQ(status["groupInfo"]["g"].asInt(), 5);
    EXPECT_TRUE(rawQuery("SELECT * FROM groupScore").empty());
}

TEST_F(MatchupCommandTest, RoadProgressAndSignUpPassTheirCodes) {
    // step and hstep are stored one higher than sent, 4 as 5 and 8 as 9, while stage stays as it
    // is.
    MatchupCommand::getStageGameInfo(R"({"stage":3,"step":4,"hstage":2,"hstep":8,"conquerRate":{"1":1}})");
    EXPECT_EQ(RET["g006"], 0);
    EXPECT_EQ(status["roadInfo"]["step"].asInt(), 5);
    EXPECT_EQ(status["roadInfo"]["hstep"].asInt(), 9);
    EXPECT_EQ(status["roadInfo"]["stage"].asInt(), 3);
    EXPECT_EQ(status["roadInfo"]["conquerRate"]["1"].asInt(), 1);

    // Missing counters count as 0 before the one is added, so both become 1. The document is
    // replaced whole, which is why stage is gone, and ret is passed on to RET.
    MatchupCommand::getStageGameInfo(R"({"ret":1})");
    EXPECT_EQ(RET["g006"], 1);
    EXPECT_EQ(status["roadInfo"]["step"].asInt(), 1);
    EXPECT_EQ(status["roadInfo"]["hstep"].asInt(), 1);
    EXPECT_FALSE(status["roadInfo"].isMember("stage"));

    MatchupCommand::groupedMatchSignin(R"({"ret":3})");
    EXPECT_EQ(RET["g005"], 3);
    MatchupCommand::groupedMatchSignin("{}");
    EXPECT_EQ(RET["g005"], 0);
}

}  // namespace
