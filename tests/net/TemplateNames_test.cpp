// The preset names of a reply's players come from one query, not one a player, and the templates
// are read once per preset connection.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/KompexSQLiteManage.h"
#include "net/ClubCommand.h"
#include "net/TeamCommand.h"
#include "tests/support/Fixture.h"

using testsupport::text;

namespace {

// Queries run on the preset.
int presetStatements = 0;

int countPresetStatements(unsigned, void*, void* stmt, void*) {
    const char* file = sqlite3_db_filename(sqlite3_db_handle(static_cast<sqlite3_stmt*>(stmt)), "main");
    const std::string name = file ? file : "";
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
    const bool query = sql && std::strncmp(sql, "SELECT", 6) == 0;
    if (query && name.size() >= 13 && name.compare(name.size() - 13, 13, "preset.sqlite") == 0)
        ++presetStatements;
    return 0;
}

// Runs for each connection as it opens. It must return SQLITE_OK, because any other result would
// make the opening fail.
int traceConnection(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &countPresetStatements, nullptr);
    return SQLITE_OK;
}

class TemplateNamesTest : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Registration affects only connections opened later, so it has to come before the manager
        // is reset. The cast is needed because SQLite declares the parameter as a function without
        // arguments but calls it with three.
        sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(&traceConnection));
        KompexSQLiteManage::resetForTests(dir);  // the connections opened from here on are traced
        presetStatements = 0;
    }
    void TearDown() override {
        // The registration holds for the whole process. Left in place, it would go on tracing the
        // connections of later tests.
        sqlite3_reset_auto_extension();
        DbTest::TearDown();
    }

    // The preset's own name of each template number, read straight from the file.
    std::string presetName(int id) {
        const auto rows =
            rawQuery("SELECT name FROM cardtemplate WHERE CARD_ID = " + std::to_string(id), "preset.sqlite");
        return rows.empty() ? std::string() : rows[0];
    }

    // Players p0, p1 and so on take consecutive template numbers, so player i has firstTemplate +
    // i.
    static Json::Value players(int count, int firstTemplate) {
        Json::Value list(Json::arrayValue);
        for (int i = 0; i < count; ++i) {
            list.append(
                testsupport::playerObject("p" + std::to_string(i), std::to_string(firstTemplate + i)));
        }
        return list;
    }
};

TEST_F(TemplateNamesTest, ASquadReadsItsPresetNamesInOneQuery) {
    TeamCommand::getAllMemebers(text(players(40, 1001)));
    EXPECT_EQ(presetStatements, 1);
    for (int i : {0, 17, 39}) {
        auto card = testsupport::storedCard("p" + std::to_string(i));
        ASSERT_TRUE(card);
        EXPECT_EQ(card->playerName, presetName(1001 + i));
        EXPECT_FALSE(card->playerName.empty());
    }
    presetStatements = 0;
    // These players use templates 1041 to 1080, none of which the first squad asked for. No query
    // runs all the same, because the first read took in the whole table and not just the numbers
    // it needed.
    TeamCommand::getAllMemebers(text(players(40, 1041)));
    EXPECT_EQ(presetStatements, 0);
    EXPECT_EQ(testsupport::storedCard("p3")->playerName, presetName(1044));
}

// Template number "0" must not even load the templates: on a fresh connection the count stays at
// 0.
TEST_F(TemplateNamesTest, PlayersWithoutATemplateReadNothingFromThePreset) {
    Json::Value squad(Json::arrayValue);
    for (int i = 0; i < 5; ++i) squad.append(testsupport::playerObject("own" + std::to_string(i)));
    TeamCommand::getAllMemebers(text(squad));
    EXPECT_EQ(presetStatements, 0);
    EXPECT_EQ(testsupport::storedCard("own3")->playerName, "名own3");
}

TEST_F(TemplateNamesTest, TransferListsAndScoutResultsReadTheirNamesInOneQuery) {
    Json::Value transfers(Json::objectValue);
    transfers["transferList"] = players(12, 1010);
    ClubCommand::getTransferList(text(transfers));
    EXPECT_EQ(presetStatements, 1);

    presetStatements = 0;
    Json::Value scout(Json::objectValue);
    scout["ret"] = 0;
    scout["results"] = players(3, 1030);
    ClubCommand::getScout(text(scout));
    EXPECT_EQ(presetStatements, 0);  // read already on this connection
    // Both replies write to the same table and the second does not clear it. p2 therefore has two
    // rows, first with template 1010 + 2, then with 1030 + 2.
    EXPECT_EQ(rawQuery("SELECT playerName FROM transferCard WHERE playerID = 'p2' ORDER BY id"),
              (std::vector<std::string>{presetName(1012), presetName(1032)}));
}

// The handler is called directly here, so its exception reaches the test and is not turned into a
// result code by the link.
TEST_F(TemplateNamesTest, AMistypedTemplateNumberStillStopsTheSquadWhereItStands) {
    TeamCommand::getAllMemebers(text(players(2, 1001)));
    Json::Value squad = players(3, 1001);
    squad[1]["prid"] = 1002;  // a number, not a text
    // Set by hand to show that the handler leaves the code alone when it throws.
    RET["t001"] = -1;
    EXPECT_THROW(TeamCommand::getAllMemebers(text(squad)), json::TypeError);
    EXPECT_EQ(ret("t001"), -1);
    // The stored squad is still the first one: p2, who stands after the bad player, never arrives.
    EXPECT_EQ(rawQuery("SELECT playerID FROM card ORDER BY rowid"), (std::vector<std::string>{"p0", "p1"}));
}

}  // namespace
