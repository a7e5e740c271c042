/*
 * Drives the match data store against a test database: fixtures and results of a season, the
 * league table, the group ranking and commentary texts. Tests write rows through the store's save
 * methods or raw SQL, then read them back through its getters or a raw query. The group rank takes
 * another path: the club name comes from the global `clubInfo`, and the answer lands in the global
 * `status`. Source order matters in the season tests, because fixtures are numbered and played in
 * the order they were saved.
 */
#include "data/MatchupDao.h"

#include <memory>
#include <string>
#include <vector>

#include "app/JsonUtil.h"
#include "tests/support/FixedRand.h"
#include "tests/support/Fixture.h"

namespace {

// In these rows "未赛" is the result of a fixture still to be played and goes with isWin 0. Played
// ones carry 1 for a win, 2 for a draw and 3 for a loss.
Schedule fixture(const std::string& enemy, const std::string& result, int isWin, int info = 0) {
    Schedule s;
    s.enemy = enemy;
    s.isHome = 1;
    s.result = result;
    s.info = info;
    s.isWin = isWin;
    return s;
}

// Rows are stored one at a time in list order, which fixes the ids and so which fixture counts as
// next.
void save(std::vector<Schedule> rows) {
    for (Schedule& row : rows) MatchupDao::saveSchedule(&row);
}

class MatchupDaoTest : public testsupport::DbTest {};

TEST_F(MatchupDaoTest, ARebuiltSeasonIsNumberedFromOneInInsertionOrder) {
    save({fixture("旧对手一", "1:0", 1), fixture("旧对手二", "未赛", 0)});
    // Clearing has to restart the numbering as well as delete rows: with two old rows already
    // stored, a counter that ran on would number the new season 3, 4, 5.
    MatchupDao::clearSchedule();
    save({fixture("甲", "2:2", 2), fixture("乙", "未赛", 0, 512), fixture("丙", "未赛", 0, 301)});

    EXPECT_EQ(rawQuery("SELECT id FROM schedule ORDER BY id"), (std::vector<std::string>{"1", "2", "3"}));
    std::vector<Schedule> all = MatchupDao::getAllSchedule();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].enemy, "甲");
    EXPECT_EQ(all[0].result, "2:2");
    EXPECT_EQ(all[0].isWin, 2);
    EXPECT_EQ(all[1].enemy, "乙");
    EXPECT_EQ(all[1].info, 512);
    EXPECT_EQ(all[1].isHome, 1);
    EXPECT_EQ(all[2].enemy, "丙");
}

TEST_F(MatchupDaoTest, MarkingTheNextFixtureMovesOnWithoutARebuild) {
    save({fixture("一", "1:0", 1), fixture("二", "0:0", 2), fixture("三", "未赛", 0, 420),
          fixture("四", "未赛", 0)});
    std::optional<Schedule> next = MatchupDao::getNextSchedule();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->enemy, "三");
    EXPECT_EQ(next->info, 420);
    EXPECT_EQ(next->isWin, 0);

    // The argument becomes the isWin code of the first unplayed row, here the third, and its
    // result turns into "x:x". That alone makes the fourth row the next one.
    MatchupDao::updateNextSchedule(1);
    next = MatchupDao::getNextSchedule();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->enemy, "四");
    std::vector<Schedule> all = MatchupDao::getAllSchedule();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2].result, "x:x");
    EXPECT_EQ(all[2].isWin, 1);
    EXPECT_EQ(all[3].result, "未赛");

    MatchupDao::updateNextSchedule(3);
    EXPECT_FALSE(MatchupDao::getNextSchedule());
    // A season with nothing left to play: marking changes nothing.
    MatchupDao::updateNextSchedule(2);
    EXPECT_EQ(rawQuery("SELECT result || '/' || isWin FROM schedule ORDER BY id"),
              (std::vector<std::string>{"1:0/1", "0:0/2", "x:x/1", "x:x/3"}));
}

TEST_F(MatchupDaoTest, SeasonRecordCountsEveryOtherCodeAsALoss) {
    EXPECT_EQ(MatchupDao::getScore(), "0胜0平0负");
    save({fixture("a", "1:0", 1), fixture("b", "x:x", 1), fixture("c", "1:1", 2), fixture("d", "0:1", 3),
          fixture("e", "未赛", 0)});
    // Wins are a and b, the draw is c. The losses are d with code 3 and also e with code 0, so an
    // unplayed fixture is counted among them.
    EXPECT_EQ(MatchupDao::getScore(), "2胜1平2负");
}

TEST_F(MatchupDaoTest, LeagueTableBreaksTiesByWinsDrawsThenFewerLosses) {
    struct Row {
        const char* team;
        int score, win, draw, lose;
    };
    // Four teams share 10 points. Three wins beat two; 多胜 and 多负 also tie on draws, so 2 losses go
    // ahead of 4. Of the two-win teams, 5 draws beat 4. 高分 leads on 12 points despite having no
    // win. The rows are saved in a different order from the expected one, so insertion order can't
    // pass the test.
    const Row rows[] = {{"少胜", 10, 2, 4, 1},
                        {"多负", 10, 3, 1, 4},
                        {"多胜", 10, 3, 1, 2},
                        {"高分", 12, 0, 0, 9},
                        {"多平", 10, 2, 5, 0}};
    for (const Row& r : rows) {
        Scoreboard s;
        s.team = r.team;
        s.round = 7;
        s.score = r.score;
        s.win = r.win;
        s.draw = r.draw;
        s.lose = r.lose;
        MatchupDao::saveScoreboard(&s);
    }
    std::vector<Scoreboard> table = MatchupDao::getAllScoreboard();
    std::vector<std::string> order;
    for (const Scoreboard& s : table) order.push_back(s.team);
    EXPECT_EQ(order, (std::vector<std::string>{"高分", "多胜", "多负", "多平", "少胜"}));
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table[0].round, 7);
    EXPECT_EQ(table[0].lose, 9);

    MatchupDao::clearScoreboard();
    EXPECT_TRUE(MatchupDao::getAllScoreboard().empty());
}

TEST_F(MatchupDaoTest, GroupRankOfAClubInAndOutOfTheTable) {
    struct Case {
        const char* own;
        std::vector<std::pair<std::string, int>> table;
        int rank, score;
    };
    // In the first case B has 12 and leads, then A and C tie on 10 and the name decides, which
    // puts C third. "0" sorts before "A", so the same points give rank 2. A club missing from the
    // table gets score 0.
    const Case cases[] = {
        {"C", {{"A", 10}, {"B", 12}, {"C", 10}}, 3, 10},                  // sorts after A at equal points
        {"0", {{"A", 10}, {"B", 12}, {"0", 10}}, 2, 10},                  // sorts before A
        {"Z", {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}}, 5, 0},  // absent: the number of rows
        {"Z", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        // The cases share one database, so rows of the previous case would otherwise shift the
        // rank.
        MatchupDao::clearGroupScore();
        for (const auto& [name, points] : c.table) {
            TeamScore row;
            row.name = name;
            row.score = points;
            MatchupDao::saveGroupScore(&row);
        }
        clubInfo["clubName"] = c.own;
        // A fresh object per case keeps an earlier rank or score from satisfying the checks. The
        // extra key "g" must survive, which shows that the call adds to the object and doesn't
        // replace it.
        status["groupInfo"] = Json::Value(Json::objectValue);
        status["groupInfo"]["g"] = 4;
        MatchupDao::getPlayerGroupRank();
        EXPECT_EQ(status["groupInfo"]["rank"].asInt(), c.rank);
        EXPECT_EQ(status["groupInfo"]["score"].asInt(), c.score);
        EXPECT_EQ(status["groupInfo"]["g"].asInt(), 4);
        std::vector<TeamScore> ranking = MatchupDao::getALLGroupScore();
        EXPECT_EQ(ranking.size(), c.table.size());
    }
}

TEST_F(MatchupDaoTest, GroupRankingOrderIsPointsThenName) {
    // b is saved before a with the same 3 points, so only sorting by name can bring a forward.
    for (auto [name, points] : std::vector<std::pair<const char*, int>>{{"b", 3}, {"c", 9}, {"a", 3}}) {
        TeamScore row;
        row.name = name;
        row.score = points;
        MatchupDao::saveGroupScore(&row);
    }
    std::vector<TeamScore> ranking = MatchupDao::getALLGroupScore();
    ASSERT_EQ(ranking.size(), 3u);
    EXPECT_EQ(ranking[0].name, "c");
    EXPECT_EQ(ranking[1].name, "a");
    EXPECT_EQ(ranking[2].name, "b");
    EXPECT_EQ(ranking[2].score, 3);
}

TEST_F(MatchupDaoTest, ABrokenTableGivesEmptyAnswersAndLeavesTheRankAlone) {
    KompexSQLiteManage::getInstance();  // the cache exists with every table
    // With the tables gone, the statements on them fail, and the getters must answer as they do
    // for an empty season.
    rawExec("DROP TABLE schedule; DROP TABLE groupScore;");
    Schedule row = fixture("甲", "未赛", 0);
    MatchupDao::saveSchedule(&row);
    EXPECT_TRUE(MatchupDao::getAllSchedule().empty());
    EXPECT_FALSE(MatchupDao::getNextSchedule());
    MatchupDao::updateNextSchedule(1);
    EXPECT_EQ(MatchupDao::getScore(), "0胜0平0负");
    // An empty table writes rank 0, as the test above shows; a failed query must write nothing, so
    // the 7 stays.
    status["groupInfo"]["rank"] = 7;
    MatchupDao::getPlayerGroupRank();
    EXPECT_EQ(status["groupInfo"]["rank"].asInt(), 7);
    EXPECT_TRUE(logsMention("MatchupDao::saveSchedule"));
    EXPECT_TRUE(logsMention("MatchupDao::getPlayerGroupRank"));
}

// Commentary comes from the preset's event table; this preset is the test's own.
class MatchupEventTest : public testsupport::DbTest {
protected:
    // The CREATE TABLE below has no IF NOT EXISTS, so it needs a preset without an event table.
    bool withPreset() const override { return false; }
    void SetUp() override {
        DbTest::SetUp();
        rawExec(
            "CREATE TABLE event (id INTEGER PRIMARY KEY, event TEXT NOT NULL, type INTEGER NOT NULL);"
            "INSERT INTO event (id, event, type) VALUES (1, '射门一', 1), (2, '角球', 2), (3, '射门二', 1),"
            " (4, '射门三', 1);",
            "preset.sqlite");
    }
};

TEST_F(MatchupEventTest, PicksOneTemplateOfTheKindWithTheGamesRandomSource) {
    // The draw is reduced modulo the number of matching rows: type 1 has three, so 4 gives index
    // 1, the second text. Ids 1, 3 and 4 leave a gap, so the index counts matching rows, not ids.
    const std::pair<int, const char*> picks[] = {{0, "射门一"}, {1, "射门二"}, {2, "射门三"}, {4, "射门二"}};
    for (const auto& [draw, text] : picks) {
        Random::setSource(std::make_shared<FixedRand>(draw));
        EXPECT_EQ(MatchupDao::getEvent(1), text) << draw;
    }
    // The source still draws 4 here, and with a single row of type 2 the index is 0. Type 9 has no
    // rows, so there is nothing to index and the text is empty.
    EXPECT_EQ(MatchupDao::getEvent(2), "角球");
    EXPECT_EQ(MatchupDao::getEvent(9), "");
}

TEST_F(MatchupEventTest, NoPresetGivesAnEmptyText) {
    // Moves the store to a new directory, away from the preset that SetUp has just filled.
    KompexSQLiteManage::resetForTests(testsupport::makeTempDir("brevinor-nopreset"));
    EXPECT_EQ(MatchupDao::getEvent(1), "");
}

}  // namespace
