/*
 * Drives the manager of two SQLite files, the writable cache db.sqlite and the read-only
 * preset.sqlite, through opening, table and index creation, the preset's version check and
 * recovery from damage. The tests put files in place first, then point the manager at the
 * directory with resetForTests, and the next call opens what it finds there. Requests to the Java
 * activity are only recorded, so a test plays the activity's part itself by calling copyPreset().
 * Raw queries give answers that do not pass through the data-access classes, to compare with
 * theirs.
 */
#include "data/KompexSQLiteManage.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "data/CardDao.h"
#include "data/CardTemplateDao.h"
#include "data/ConfigDao.h"
#include "data/MatchupDao.h"
#include "data/RoadDao.h"
#include "data/TipsDao.h"
#include "platform/engine/Clock.h"
#include "tests/support/FixedRand.h"
#include "tests/support/Fixture.h"

namespace {

// The order is that of creation, so a table added to the manager needs its entry at the matching
// place.
const std::vector<std::string> kTableOrder = {"gameAccount", "gameServer",   "config",    "mail",
                                              "card",        "transferCard", "schedule",  "scoreboard",
                                              "friend",      "friendReq",    "groupScore"};

// SQLite makes sqlite_sequence by itself once a table uses autoincrement, so it is left out.
// Sorting by rowid gives the order in which the tables were created.
const char* kTablesSql =
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' "
    "ORDER BY rowid";

class ManagerTest : public testsupport::DbTest {};

TEST_F(ManagerTest, FreshDirectoryGetsElevenTablesInOrder) {
    KompexSQLiteManage::getInstance();
    EXPECT_EQ(rawQuery(kTablesSql), kTableOrder);
    // sqlite_master keeps the text of the CREATE statement, so a change in its column list or
    // inner spacing fails here.
    EXPECT_EQ(rawQuery("SELECT sql FROM sqlite_master WHERE name = 'config'"),
              std::vector<std::string>{"CREATE TABLE config(key text, value text)"});
    EXPECT_TRUE(logs.empty());
}

TEST_F(ManagerTest, ExistingDatabaseIsLeftUntouchedAndMissingTableComesBackEmpty) {
    // This first write opens the cache and creates its tables, which the raw statements below
    // need.
    ConfigDao::setString("kept", "yes");
    rawExec("INSERT INTO groupScore (name, score) VALUES ('A', 3)");
    rawExec("DROP TABLE mail");
    rawExec("INSERT INTO scoreboard (team, round) VALUES ('T', 1)");
    // Drops the open manager, so the next call has to examine the stored file again, now without
    // its mail table.
    KompexSQLiteManage::resetForTests(dir);

    KompexSQLiteManage::getInstance();
    EXPECT_EQ(ConfigDao::getStringForKey("kept"), "yes");
    EXPECT_EQ(rawQuery("SELECT name FROM groupScore"), std::vector<std::string>{"A"});
    EXPECT_EQ(rawQuery("SELECT team FROM scoreboard"), std::vector<std::string>{"T"});
    EXPECT_EQ(rawQuery("SELECT COUNT(*) FROM mail"), std::vector<std::string>{"0"});
    auto tables = rawQuery(kTablesSql);
    EXPECT_EQ(tables.size(), 11u);
    EXPECT_EQ(tables.back(), "mail");  // re-created after the others
}

// The query plan's lines of a statement on the cache.
std::vector<std::string> planOf(const std::string& sql) {
    std::vector<std::string> lines;
    auto statement = KompexSQLiteManage::getInstance()->getStatement(false);
    // Each row of EXPLAIN QUERY PLAN carries its readable description in the fourth column, which
    // is index 3.
    statement->prepare("EXPLAIN QUERY PLAN " + sql);
    while (statement->step()) lines.push_back(statement->columnText(3));
    return lines;
}

// SQLite writes COVERING when the index alone holds all the columns that are read, so both
// wordings count. The name is matched as a prefix: an index called card_order2 would also satisfy
// card_order.
bool planUses(const std::string& sql, const std::string& index) {
    for (const std::string& line : planOf(sql)) {
        if (line.find("USING INDEX " + index) != std::string::npos ||
            line.find("USING COVERING INDEX " + index) != std::string::npos)
            return true;
    }
    return false;
}

// A plan names a TEMP B-TREE when rows have to be collected and sorted because no index delivers
// them in the wanted order.
bool planSorts(const std::string& sql) {
    for (const std::string& line : planOf(sql)) {
        if (line.find("TEMP B-TREE") != std::string::npos) return true;
    }
    return false;
}

TEST_F(ManagerTest, ACacheStoredWithoutIndexesGainsThemAndKeepsItsRows) {
    // The tables as an earlier version made them, with rows, and no index.
    rawExec(
        "CREATE TABLE config(key text, value text);"
        "INSERT INTO config VALUES ('crew', 'x');"
        "CREATE TABLE card (playerID text, playerRealID integer, playerName text, playerLevel integer, "
        "offense integer, defense integer, offenseQuality integer,defenseQuality integer, playerClass "
        "integer,position integer, experience integer, avtaorID integer, sportLife real, playerType integer, "
        "playerComment text, abordTimesCount integer, goalTimes integer, playedTimes integer);"
        "INSERT INTO card (playerID, position) VALUES ('p1', 2);"
        "CREATE TABLE transferCard (id integer primary key autoincrement, playerID text, playerRealID text, "
        "playerName text, playerLevel integer, offense integer, defense integer, offenseQuality "
        "integer,defenseQuality integer, playerClass integer,position integer, experience integer, ttl "
        "integer, avtaorID integer, sportLife real, playerType integer, playerComment text);");
    // Confirms the starting point, so the indexes found further down can only come from opening
    // the cache.
    ASSERT_TRUE(rawQuery("SELECT name FROM sqlite_master WHERE type = 'index'").empty());

    KompexSQLiteManage::getInstance();
    // Indexes that SQLite makes on its own have a null sql column, so the condition leaves those
    // made by a CREATE INDEX statement.
    EXPECT_EQ(
        rawQuery("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"),
        (std::vector<std::string>{"card_order", "card_playerID", "config_key", "transferCard_order"}));
    EXPECT_EQ(ConfigDao::getStringForKey("crew"), "x");
    EXPECT_EQ(CardDao::getCardCount(), 1);
    EXPECT_TRUE(logs.empty());

    // The reads that pages open with walk them instead of scanning or sorting the table.
    EXPECT_TRUE(planUses(CardDao::selectCards() + " WHERE playerID = 'p1'", "card_playerID"));
    // An IN list is answered by one index lookup per value, so several ids need no table scan
    // either.
    EXPECT_TRUE(planUses(CardDao::selectCards() + " WHERE playerID IN ('p1', 'p2')", "card_playerID"));
    // SQLite matches an index on an expression only if the query writes the same expression, so
    // the sum must keep this form. The closing rowid settles ties and costs no sort, since index
    // entries already end in the rowid.
    EXPECT_TRUE(planUses(
        CardDao::selectCards() + " ORDER BY position, playerClass DESC, ( offense + defense ) DESC, rowid",
        "card_order"));
    // The range on ttl and the leading sort column are the same, so one walk of the index both
    // filters and orders. Here id is the rowid under another name.
    EXPECT_TRUE(
        planUses("SELECT * FROM transferCard WHERE ttl > 5 ORDER BY ttl ASC, ( offense + defense ) ASC, id",
                 "transferCard_order"));
    EXPECT_TRUE(planUses("SELECT key, value FROM config WHERE key = 'crew'", "config_key"));
    // Use of an index does not rule out a sort afterwards, so the order is checked separately.
    EXPECT_FALSE(planSorts(CardDao::selectCards() +
                           " ORDER BY position, playerClass DESC, ( offense + defense ) DESC, rowid"));
    EXPECT_FALSE(planSorts(
        "SELECT * FROM transferCard WHERE ttl > 5 ORDER BY ttl ASC, ( offense + defense ) ASC, id"));
}

TEST_F(ManagerTest, AStatementOnTheCacheAndThePreset) {
    // The argument chooses the file: false for the cache, true for the preset.
    auto cache = KompexSQLiteManage::getInstance()->getStatement(false);
    cache->prepare("SELECT COUNT(*) FROM card");
    ASSERT_TRUE(cache->step());
    EXPECT_EQ(cache->columnInt(0), 0);

    auto preset = KompexSQLiteManage::getInstance()->getStatement(true);
    preset->prepare("SELECT COUNT(*) FROM cardtemplate");
    ASSERT_TRUE(preset->step());
    // A lower bound, so more templates can be added to the shipped preset without touching this
    // test.
    EXPECT_GE(preset->columnInt(0), 150);

    // The preset is opened read-only.
    auto write = KompexSQLiteManage::getInstance()->getStatement(true);
    write->prepare("DELETE FROM tips");
    // Only execute() stands inside the check, so preparing the DELETE must still succeed and the
    // refusal has to come when it runs.
    EXPECT_THROW(write->execute(), db::Error);
}

TEST_F(ManagerTest, ShippedPresetIsCurrentAndFilled) {
    KompexSQLiteManage::getInstance()->checkPreset();
    EXPECT_TRUE(android::RecordingActivity::instance().callsOf("copyPreset").empty());
    // Step 0 holds the row that names a stage and higher steps hold its other rows; both queries
    // must arrive at 16.
    EXPECT_EQ(rawQuery("SELECT COUNT(*) FROM road_team WHERE step = 0", "preset.sqlite"),
              std::vector<std::string>{"16"});
    EXPECT_EQ(rawQuery("SELECT COUNT(DISTINCT stage) FROM road_team WHERE step > 0", "preset.sqlite"),
              std::vector<std::string>{"16"});
    EXPECT_GE(std::stoi(rawQuery("SELECT COUNT(*) FROM tips WHERE type = 0", "preset.sqlite").at(0)), 30);
    // Counted per type, because a total could hide one type with too few events.
    for (int type = 1; type <= 11; ++type) {
        EXPECT_GE(std::stoi(rawQuery("SELECT COUNT(*) FROM event WHERE type = " + std::to_string(type),
                                     "preset.sqlite")
                                .at(0)),
                  8)
            << "type " << type;
    }
}

// Starts without a preset file, so each test writes the one it needs or goes without.
class PresetVersionTest : public testsupport::DbTest {
protected:
    bool withPreset() const override { return false; }
};

// One state of the preset file and the number of copies that a single check should ask for.
struct VersionCase {
    const char* name;
    const char* setupSql;  // run on a new preset file; null: no file at all
    int calls;             // copyPreset calls per check
};

TEST_F(PresetVersionTest, VersionRuleAsksForACopyUnlessTheVersionIsOne) {
    // The version has to equal 1, not merely reach it: 2 asks for a copy just as 0 does. Leading
    // digits are enough, so '1x' reads as 1 and asks for none, while an empty value, a missing row
    // and a missing table all count as not 1.
    const VersionCase cases[] = {
        {"one", "CREATE TABLE config(key text, value text); INSERT INTO config VALUES ('version', '1');", 0},
        {"two", "CREATE TABLE config(key text, value text); INSERT INTO config VALUES ('version', '2');", 1},
        {"zero", "CREATE TABLE config(key text, value text); INSERT INTO config VALUES ('version', '0');", 1},
        {"empty", "CREATE TABLE config(key text, value text); INSERT INTO config VALUES ('version', '');", 1},
        {"leading digits",
         "CREATE TABLE config(key text, value text); INSERT INTO config VALUES ('version', '1x');", 0},
        {"no row", "CREATE TABLE config(key text, value text); INSERT INTO config VALUES ('other', '1');", 1},
        {"no table", "CREATE TABLE tips(content text, type integer);", 1},
        {"no file", nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round replaces the file before the reset, so the manager opens this case's preset
        // and not the one from the round before.
        std::filesystem::remove(dir + "preset.sqlite");
        if (c.setupSql) rawExec(c.setupSql, "preset.sqlite");
        KompexSQLiteManage::resetForTests(dir);
        android::RecordingActivity::instance().reset();
        KompexSQLiteManage::getInstance()->checkPreset();
        KompexSQLiteManage::getInstance()->checkPreset();  // every hub entry checks again
        auto calls = android::RecordingActivity::instance().callsOf("copyPreset");
        // A check does not remember that an earlier one has already asked, so a case with calls =
        // 1 records 2 here.
        ASSERT_EQ(calls.size(), static_cast<size_t>(2 * c.calls));
        if (!calls.empty()) {
            // This is JNI's notation for a method without arguments or result; it must be called
            // on the activity object, not as a static method.
            EXPECT_EQ(calls[0].signature, "()V");
            EXPECT_FALSE(calls[0].isStatic);
        }
    }
}

TEST_F(PresetVersionTest, UnreadablePresetAsksForACopyAndReadsNothing) {
    // The file exists but lacks SQLite's header, which is a different case from a missing file.
    std::ofstream(dir + "preset.sqlite") << "this is not a database, just some bytes of text........";
    KompexSQLiteManage::resetForTests(dir);
    KompexSQLiteManage::getInstance()->checkPreset();
    EXPECT_EQ(android::RecordingActivity::instance().callsOf("copyPreset").size(), 1u);
    // The failed read ends in an empty optional and a log line, not in an exception that reaches
    // the caller.
    EXPECT_FALSE(CardTemplateDao::getCardTemplateById(1001));
    EXPECT_TRUE(logsMention("CardTemplateDao: reading the templates"));
}

TEST_F(PresetVersionTest, MissingActivityMethodCallsNothing) {
    // Without either method the call cannot be completed, and nothing may be recorded in either
    // round. The recorder is reset each time because missingMethods would otherwise keep the
    // earlier name.
    for (const char* missing : {"copyPreset", "getJavaActivity"}) {
        android::RecordingActivity::instance().reset();
        android::RecordingActivity::instance().missingMethods.insert(missing);
        KompexSQLiteManage::getInstance()->checkPreset();
        EXPECT_TRUE(android::RecordingActivity::instance().calls.empty()) << missing;
    }
    EXPECT_TRUE(logsMention("copyPreset"));
}

TEST_F(PresetVersionTest, MissingPresetKeepsTheCacheWorkingAndANewCopyIsPickedUp) {
    // The two files are independent: with no preset at all, settings are still written to the
    // cache and read back.
    ConfigDao::setString("uuid", "u-1");
    EXPECT_EQ(ConfigDao::getStringForKey("uuid"), "u-1");
    EXPECT_FALSE(CardTemplateDao::getCardTemplateById(1001));
    EXPECT_EQ(CardTemplateDao::getCardNameById(1001), "");
    KompexSQLiteManage::getInstance()->checkPreset();
    EXPECT_EQ(android::RecordingActivity::instance().callsOf("copyPreset").size(), 1u);

    copyPreset();  // the activity's copy arrives
    // The test does not reset the manager here, so the file has to be found even though earlier
    // reads failed without it.
    std::optional<CardTemplate> found = CardTemplateDao::getCardTemplateById(1001);
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->name.empty());
}

// The shipped preset's own answers, read straight from its file.
std::string shippedText(const std::string& sql) {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2(BREVINOR_PRESET_PATH, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // Finalizing a null statement does nothing, so this also covers a failed prepare.
        sqlite3_finalize(st);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return text;
}

TEST_F(PresetVersionTest, ADamagedPresetCopiedAgainIsReadFromTheNewCopy) {
    std::ofstream(dir + "preset.sqlite") << "this is not a database, just some bytes of text........";
    KompexSQLiteManage::resetForTests(dir);
    // Reading before the check makes the manager meet the damaged file first, so the later reads
    // have to recover from that failure.
    EXPECT_EQ(MatchupDao::getEvent(1), "");
    EXPECT_TRUE(logsMention("MatchupDao::getEvent failed"));
    KompexSQLiteManage::getInstance()->checkPreset();
    ASSERT_EQ(android::RecordingActivity::instance().callsOf("copyPreset").size(), 1u);

    copyPreset();  // the activity's copy arrives after the call has returned
    // Removes the expected failure above, so the empty log at the end speaks only for reads of the
    // new copy.
    logs.clear();
    // With the draw fixed at 0 the first row is picked, which is also the row shippedText takes
    // from its ordered query.
    Random::setSource(std::make_shared<FixedRand>(0));
    EXPECT_EQ(MatchupDao::getEvent(1), shippedText("SELECT event FROM event WHERE type = 1 ORDER BY rowid"));
    EXPECT_EQ(TipsDao::getTips(), shippedText("SELECT content FROM tips WHERE type = 0 ORDER BY rowid"));
    EXPECT_EQ(RoadDao::getStageName(1),
              shippedText("SELECT name FROM road_team WHERE stage = 1 AND step = 0"));
    EXPECT_EQ(CardTemplateDao::getCardNameById(1001),
              shippedText("SELECT name FROM cardtemplate WHERE CARD_ID = 1001"));
    // shippedText returns an empty text when it fails, so equality alone would also hold between
    // two empty answers.
    EXPECT_FALSE(MatchupDao::getEvent(1).empty());
    EXPECT_TRUE(logs.empty()) << logs.front();

    // The copy is current: the next check asks for none and keeps the connection.
    const uint64_t connection = KompexSQLiteManage::getInstance()->presetConnection();
    KompexSQLiteManage::getInstance()->checkPreset();
    // The recorder was not reset, so the 1 is still the request made before the copy arrived.
    EXPECT_EQ(android::RecordingActivity::instance().callsOf("copyPreset").size(), 1u);
    // The same value means that the check did not close the preset and open it again.
    EXPECT_EQ(KompexSQLiteManage::getInstance()->presetConnection(), connection);
}

TEST_F(PresetVersionTest, RowsKeptFromAnOutdatedPresetGoWithIt) {
    // An outdated but readable preset: version 2, with a single recognisable row for each of the
    // three readers.
    rawExec(
        "CREATE TABLE config(key text, value text); INSERT INTO config VALUES ('version', '2');"
        "CREATE TABLE event (id INTEGER PRIMARY KEY, event TEXT NOT NULL, type INTEGER NOT NULL);"
        "INSERT INTO event (event, type) VALUES ('旧事件', 1);"
        "CREATE TABLE tips (id INTEGER PRIMARY KEY, content TEXT NOT NULL, type INTEGER NOT NULL);"
        "INSERT INTO tips (content, type) VALUES ('旧提示', 0);"
        "CREATE TABLE road_team (stage INTEGER, step INTEGER, name TEXT, difficulty INTEGER, vipRewardType "
        "INTEGER, rewardType INTEGER, tactic INTEGER, formation INTEGER, flag INTEGER);"
        "INSERT INTO road_team VALUES (1, 0, '旧关', 1, 0, 0, 0, 0, 0);",
        "preset.sqlite");
    KompexSQLiteManage::resetForTests(dir);
    Random::setSource(std::make_shared<FixedRand>(0));
    // These reads must come before the check. They succeed on the old file, so any rows held in
    // memory at this point are the old ones.
    EXPECT_EQ(MatchupDao::getEvent(1), "旧事件");
    EXPECT_EQ(TipsDao::getTips(), "旧提示");
    EXPECT_EQ(RoadDao::getStageName(1), "旧关");
    KompexSQLiteManage::getInstance()->checkPreset();
    ASSERT_EQ(android::RecordingActivity::instance().callsOf("copyPreset").size(), 1u);

    copyPreset();
    // An old text here would mean that rows read from the replaced file had outlived it.
    EXPECT_EQ(MatchupDao::getEvent(1), shippedText("SELECT event FROM event WHERE type = 1 ORDER BY rowid"));
    EXPECT_EQ(TipsDao::getTips(), shippedText("SELECT content FROM tips WHERE type = 0 ORDER BY rowid"));
    EXPECT_EQ(RoadDao::getStageName(1),
              shippedText("SELECT name FROM road_team WHERE stage = 1 AND step = 0"));
    EXPECT_TRUE(logs.empty()) << logs.front();
}

// Plants damaged or unusual cache files and checks what the next opening makes of them. The
// helpers work on raw bytes, so a file that was moved aside can be compared with what was planted.
class BrokenCacheTest : public testsupport::DbTest {
protected:
    static std::string bytesOf(const std::string& path) {
        // Binary mode keeps each byte as stored; a file that cannot be opened gives an empty
        // string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Files of the test directory whose names start with the text, sorted.
    std::vector<std::string> filesStartingWith(const std::string& start) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            if (name.rfind(start, 0) == 0) names.push_back(name);
        }
        // A directory is listed in no fixed order, so sorting makes the result comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    // A cache database with a full card table, closed.
    void cacheWithCards(int cards) {
        for (int i = 0; i < cards; ++i) storeCard("p" + std::to_string(i), i);
        // An open connection may hold pages outside the main file, so it is closed before a test
        // reads or overwrites the bytes.
        KompexSQLiteManage::resetForTests("");
    }
};

// 2030-01-02 03:04:05 UTC.
constexpr int64_t kDamageSeconds = 1893553445;

TEST_F(BrokenCacheTest, CacheFileThatIsNoDatabaseIsMovedAsideAndAFreshCacheMade) {
    // Lets go of the directory before the files in it are replaced.
    KompexSQLiteManage::resetForTests("");
    std::string junk;
    // The bytes begin 3, 10, 17, so the file cannot start with SQLite's header text.
    for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>(i * 7 + 3));
    writeBytes(dir + "db.sqlite", junk);
    // Journal files beside it belong to it and are never applied to the fresh cache.
    writeBytes(dir + "db.sqlite-journal", "the journal of the damaged file");
    writeBytes(dir + "db.sqlite-wal", "the log of the damaged file");
    const std::string preset = bytesOf(dir + "preset.sqlite");
    // The name of the moved file takes its time from this clock, so it is set before the cache is
    // opened: 03:04:05 becomes 030405.
    engine::Clock::setSeconds(kDamageSeconds);

    KompexSQLiteManage::resetForTests(dir);
    EXPECT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());
    // The damaged file is kept byte for byte under its new name, not deleted.
    EXPECT_EQ(bytesOf(dir + "db.sqlite.damaged-20300102-030405"), junk);
    EXPECT_FALSE(std::filesystem::exists(dir + "db.sqlite-journal"));
    EXPECT_TRUE(logsMention("db.sqlite.damaged-20300102-030405"));
    EXPECT_TRUE(logsMention("not a database"));
    EXPECT_EQ(rawQuery(kTablesSql), kTableOrder);

    // The game goes on with the fresh cache; the preset is the same file, still answering.
    ConfigDao::setString("password", "s3cret-value");
    EXPECT_EQ(ConfigDao::getStringForKey("password"), "s3cret-value");
    // Only the start of the value is searched for, so a log line with a shortened copy would fail
    // too.
    for (const auto& line : allLogs) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    EXPECT_EQ(bytesOf(dir + "preset.sqlite"), preset);
    EXPECT_TRUE(CardTemplateDao::getCardTemplateById(1001));

    // The next start finds a sound cache and moves nothing.
    KompexSQLiteManage::resetForTests(dir);
    EXPECT_EQ(ConfigDao::getStringForKey("password"), "s3cret-value");
    // Exactly one name is expected; a second move would have added another.
    EXPECT_EQ(filesStartingWith("db.sqlite.damaged"),
              std::vector<std::string>{"db.sqlite.damaged-20300102-030405"});
}

TEST_F(BrokenCacheTest, CacheFailingTheQuickCheckIsMovedAsideWithItsLog) {
    cacheWithCards(400);
    std::string bytes = bytesOf(dir + "db.sqlite");
    const size_t pageSize = 4096;
    // With more than eight pages, overwriting the last four leaves at least the first four intact,
    // the header among them.
    ASSERT_GT(bytes.size(), 8 * pageSize);
    // The header is left whole: the file opens as a database whose card pages are garbage.
    for (size_t at = bytes.size() - 4 * pageSize; at < bytes.size(); ++at)
        bytes[at] = static_cast<char>(at * 13);
    writeBytes(dir + "db.sqlite", bytes);
    engine::Clock::setSeconds(kDamageSeconds);

    KompexSQLiteManage::resetForTests(dir);
    EXPECT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());
    const std::string aside = "db.sqlite.damaged-20300102-030405";
    EXPECT_EQ(bytesOf(dir + aside), bytes);
    EXPECT_TRUE(logsMention("quick check"));
    // The 400 cards went aside with the damaged file; none are carried over.
    EXPECT_EQ(CardDao::getCardCount(), 0);
    storeCard("fresh");
    EXPECT_EQ(CardDao::getCardCount(), 1);
}

TEST_F(BrokenCacheTest, ASecondDamagedCacheInTheSameSecondGetsItsOwnName) {
    // The clock stands still for both rounds, so both files ask for the same name and the second
    // has to take the suffix -2.
    engine::Clock::setSeconds(kDamageSeconds);
    for (const char* junk :
         {"first junk, not a database at all......", "second junk, not a database either..."}) {
        KompexSQLiteManage::resetForTests("");
        // The fresh cache of the round before may have left these files, and they would not belong
        // to the junk planted next.
        std::filesystem::remove(dir + "db.sqlite-wal");
        std::filesystem::remove(dir + "db.sqlite-shm");
        writeBytes(dir + "db.sqlite", junk);
        KompexSQLiteManage::resetForTests(dir);
        EXPECT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());
    }
    // The first file still holds its own text, so the second did not overwrite it.
    EXPECT_EQ(bytesOf(dir + "db.sqlite.damaged-20300102-030405"), "first junk, not a database at all......");
    EXPECT_EQ(bytesOf(dir + "db.sqlite.damaged-20300102-030405-2"), "second junk, not a database either...");
}

TEST_F(BrokenCacheTest, ACacheWithOneDamagedTableKeepsTheOthers) {
    ConfigDao::setString("kept", "yes");
    storeCard("p1");
    KompexSQLiteManage::resetForTests("");
    // The mail table of another shape: the file itself is sound.
    rawExec("DROP TABLE mail; CREATE TABLE mail (only integer);");

    KompexSQLiteManage::resetForTests(dir);
    EXPECT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());
    EXPECT_EQ(ConfigDao::getStringForKey("kept"), "yes");
    EXPECT_EQ(CardDao::getCardCount(), 1);
    // Tables are created only where the name is missing, so a mail table with other columns stays
    // as it is.
    EXPECT_EQ(rawQuery("SELECT sql FROM sqlite_master WHERE name = 'mail'"),
              std::vector<std::string>{"CREATE TABLE mail (only integer)"});
    // Unexpected columns in one table are no reason to move the file, which would cost the
    // settings and the card as well.
    EXPECT_TRUE(filesStartingWith("db.sqlite.damaged").empty());
}

TEST_F(BrokenCacheTest, AnIndexThatCannotBeMadeIsLoggedAndTheCacheStillWorks) {
    // A card table of another shape: the index on the squad's order names columns it lacks.
    rawExec("CREATE TABLE card (playerID text, playerName text); INSERT INTO card VALUES ('p1', 'A');");

    EXPECT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());
    EXPECT_TRUE(logsMention("making a cache index"));
    EXPECT_EQ(CardDao::getCardCount(), 1);
    // One failed index does not stop the others: card_playerID needs only a column that this table
    // has.
    EXPECT_EQ(rawQuery("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'card'"),
              std::vector<std::string>{"card_playerID"});
    ConfigDao::setString("kept", "yes");
    EXPECT_EQ(ConfigDao::getStringForKey("kept"), "yes");
}

TEST_F(BrokenCacheTest, UnwritableDirectoryIsLoggedAndNothingCrashes) {
    // Three kinds of unusable place are tried: a directory that does not exist, a path that runs
    // through a plain file, and a directory without write permission.
    std::vector<std::string> places = {dir + "no/such/dir/"};
    std::ofstream(dir + "plainfile") << "x";
    places.push_back(dir + "plainfile/");
    if (geteuid() != 0) {  // permissions do not stop the superuser
        std::filesystem::create_directory(dir + "ro");
        std::filesystem::permissions(dir + "ro",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        places.push_back(dir + "ro/");
    }
    for (const auto& place : places) {
        SCOPED_TRACE(place);
        // Cleared for each place, so the message looked for below must come from this round.
        logs.clear();
        KompexSQLiteManage::resetForTests(place);
        ConfigDao::setInt("age", 3);
        // The lost write shows up as the default 0 when the value is read back.
        EXPECT_EQ(ConfigDao::getIntForKey("age"), 0);
        EXPECT_FALSE(KompexSQLiteManage::getInstance()->cacheReady());
        EXPECT_TRUE(logsMention("cache database"));
        // Called only to show that the check returns normally in such a place.
        KompexSQLiteManage::getInstance()->checkPreset();
    }
    // Gives the owner full rights again, so that clearing the test directory does not meet a
    // locked folder.
    if (geteuid() != 0) std::filesystem::permissions(dir + "ro", std::filesystem::perms::owner_all);
}

}  // namespace
