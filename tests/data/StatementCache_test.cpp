/*
 * Tests the cache of compiled SQLite statements, first alone on an in-memory database and then
 * behind the game's own connection. A user borrows a statement with lend, steps it and returns it
 * with giveBack, and the tests follow such loans through reuse, nested use, eviction and close.
 * Two figures make the behaviour visible: compiled() counts compilations, and size() counts the
 * texts held. The later tests check that card storage profits from the cache and that reopening a
 * database starts a new one.
 */
#include "data/StatementCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/KompexSQLiteManage.h"
#include "net/TeamCommand.h"
#include "tests/support/Fixture.h"

namespace {

// Owns a database for one test. It must be declared before the cache, because locals are destroyed
// in reverse order and the cache has to release its statements before the close below.
class MemoryDb {
public:
    MemoryDb() { EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK); }
    ~MemoryDb() {
        // sqlite3_close (not _v2) refuses while any statement is left: every one must be finalised.
        EXPECT_EQ(sqlite3_close(db), SQLITE_OK) << "a statement was left unfinalised";
    }
    sqlite3* db = nullptr;
};

// Leaves the statement standing on its row without a reset, so the first test can show that the
// next user gets it reset.
int stepInt(sqlite3_stmt* stmt) {
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    return sqlite3_column_int(stmt, 0);
}

TEST(StatementCache, ATextIsCompiledOnceAndComesBackResetAndUnbound) {
    MemoryDb memory;
    {
        db::StatementCache cache(memory.db);
        int rc = 0;
        db::StatementCache::Loan first = cache.lend("SELECT ?1", rc);
        ASSERT_NE(first.stmt, nullptr);
        sqlite3_bind_int(first.stmt, 1, 5);
        EXPECT_EQ(stepInt(first.stmt), 5);
        cache.giveBack(first);

        db::StatementCache::Loan again = cache.lend("SELECT ?1", rc);
        EXPECT_EQ(again.stmt, first.stmt);
        // Nothing is bound this time. sqlite3_reset alone keeps old bindings, so the 5 would come
        // back here if they were not cleared as well.
        EXPECT_EQ(sqlite3_step(again.stmt), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_type(again.stmt, 0), SQLITE_NULL) << "the last user's value is gone";
        cache.giveBack(again);
        EXPECT_EQ(cache.compiled(), 1u);
        EXPECT_EQ(cache.size(), 1u);
    }
}

TEST(StatementCache, ATextInUseGivesTheSecondUserItsOwnStatement) {
    MemoryDb memory;
    db::StatementCache cache(memory.db);
    int rc = 0;
    db::StatementCache::Loan outer = cache.lend("SELECT 1", rc);
    // The cached statement is still out, and two users stepping one statement would disturb each
    // other's position. The second gets a separate one whose null entry marks it as not kept,
    // which is why size stays at 1 while compiled reaches 2.
    db::StatementCache::Loan inner = cache.lend("SELECT 1", rc);
    ASSERT_NE(inner.stmt, nullptr);
    EXPECT_NE(inner.stmt, outer.stmt);
    EXPECT_EQ(inner.entry, nullptr);
    EXPECT_EQ(stepInt(outer.stmt), 1);
    EXPECT_EQ(stepInt(inner.stmt), 1);
    cache.giveBack(inner);
    cache.giveBack(outer);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.compiled(), 2u);
}

TEST(StatementCache, PastItsCapacityTheLeastRecentlyUsedTextGoes) {
    MemoryDb memory;
    db::StatementCache cache(memory.db);
    int rc = 0;
    auto use = [&](int n) {
        db::StatementCache::Loan loan = cache.lend("SELECT " + std::to_string(n), rc);
        EXPECT_EQ(stepInt(loan.stmt), n);
        cache.giveBack(loan);
    };
    // Seventy different texts are more than the cache keeps, so the earliest ones drop out while
    // compiled still counts them all.
    for (int n = 0; n < 70; ++n) use(n);
    EXPECT_EQ(cache.size(), db::StatementCache::kCapacity);
    EXPECT_EQ(cache.compiled(), 70u);
    use(69);  // still kept
    EXPECT_EQ(cache.compiled(), 70u);
    use(0);  // went first: compiled again
    EXPECT_EQ(cache.compiled(), 71u);
}

TEST(StatementCache, BadTextsAreReportedAndNothingIsKept) {
    MemoryDb memory;
    db::StatementCache cache(memory.db);
    int rc = 0;
    EXPECT_EQ(cache.lend("SELEC nothing", rc).stmt, nullptr);
    EXPECT_EQ(rc, SQLITE_ERROR);
    // SQLite compiles a text with no SQL in it to a null statement and reports SQLITE_OK, so a
    // caller must check the pointer as well as rc.
    EXPECT_EQ(cache.lend("  -- only a comment", rc).stmt, nullptr);
    EXPECT_EQ(rc, SQLITE_OK);
    EXPECT_EQ(cache.size(), 0u);
}

TEST(StatementCache, ClosingWhileAStatementIsLentFinalisesItWhenItComesBack) {
    MemoryDb memory;
    db::StatementCache cache(memory.db);
    int rc = 0;
    db::StatementCache::Loan idle = cache.lend("SELECT 1", rc);
    cache.giveBack(idle);
    db::StatementCache::Loan busy = cache.lend("SELECT 2", rc);
    // Closing drops the idle statement at once but leaves the lent one usable until it is given
    // back. New loans are refused from here on, even for a text that had been cached.
    cache.close();
    EXPECT_TRUE(cache.closed());
    EXPECT_EQ(cache.size(), 1u);  // only the one still lent
    EXPECT_EQ(cache.lend("SELECT 1", rc).stmt, nullptr);
    EXPECT_EQ(rc, SQLITE_MISUSE);
    EXPECT_EQ(stepInt(busy.stmt), 2);
    cache.giveBack(busy);
    EXPECT_EQ(cache.size(), 0u);
}

// ---- the cache of the game's connections ----

class ConnectionCacheTest : public testsupport::DbTest {
protected:
    // Gives 0 when there is no cache, so a test has to check for a count above 0 before comparing
    // two counts; otherwise 0 would match 0.
    static uint64_t compiledOnTheCache() {
        const db::StatementCache* cache = KompexSQLiteManage::getInstance()->statementCache(false);
        return cache ? cache->compiled() : 0;
    }
    static std::string squadOf(int players) {
        Json::Value squad(Json::arrayValue);
        for (int i = 0; i < players; ++i)
            squad.append(testsupport::playerObject("p" + std::to_string(i), "1001"));
        return json::writeCompact(squad);
    }
};

TEST_F(ConnectionCacheTest, ASquadPreparesItsStatementsOnceWhateverItsSize) {
    TeamCommand::getAllMemebers(squadOf(5));  // the first squad compiles what a squad runs
    const uint64_t afterFirst = compiledOnTheCache();
    EXPECT_GT(afterFirst, 0u);
    TeamCommand::getAllMemebers(squadOf(5));
    EXPECT_EQ(compiledOnTheCache(), afterFirst);
    TeamCommand::getAllMemebers(squadOf(60));
    EXPECT_EQ(compiledOnTheCache(), afterFirst) << "no statement is compiled per player";
    // The ids p0 to p4 occur in all three squads, so they are stored once: 60 cards, not 70.
    EXPECT_EQ(CardDao::getCardCount(), 60);
    EXPECT_EQ(testsupport::storedCard("p59")->playerName, "蒂亚戈·洛佩斯");
}

TEST_F(ConnectionCacheTest, AReopenedDatabaseStartsWithAnEmptyCacheAndTheSameCallsWork) {
    ConfigDao::setString("kept", "one");
    EXPECT_EQ(ConfigDao::getStringForKey("kept"), "one");
    ASSERT_NE(KompexSQLiteManage::getInstance()->statementCache(false), nullptr);
    EXPECT_GT(KompexSQLiteManage::getInstance()->statementCache(false)->size(), 0u);
    // A statement held across the reopen fails cleanly instead of reaching the closed connection.
    auto held = KompexSQLiteManage::getInstance()->getStatement(false);

    struct Reopen {
        const char* name;
        void (*damage)(const std::string& dir);
        const char* expected;  // what the same read gives afterwards
    };
    const Reopen reopens[] = {
        {"the same file", [](const std::string&) {}, "one"},
        {"the file gone",
         [](const std::string& dir) {
             // The -wal and -shm files go too, since SQLite could otherwise recover content from a
             // leftover log.
             for (const char* suffix : {"", "-wal", "-shm"})
                 std::filesystem::remove(dir + "db.sqlite" + suffix);
         },
         ""},
        {"the file not a database",
         [](const std::string& dir) {
             for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(dir + "db.sqlite" + suffix);
             // These 2048 equal bytes do not begin with the SQLite header, so the file cannot be
             // read as a database.
             std::ofstream(dir + "db.sqlite", std::ios::binary) << std::string(2048, '\x5a');
         },
         ""},
    };
    for (const Reopen& reopen : reopens) {
        SCOPED_TRACE(reopen.name);
        // Moves off the directory first, so that the file is damaged while no connection is using
        // it.
        KompexSQLiteManage::resetForTests("");
        reopen.damage(dir);
        KompexSQLiteManage::resetForTests(dir);
        const db::StatementCache* fresh = KompexSQLiteManage::getInstance()->statementCache(false);
        ASSERT_NE(fresh, nullptr);
        const size_t opened = fresh->size();  // what opening the file ran
        EXPECT_EQ(ConfigDao::getStringForKey("kept"), reopen.expected);
        // Growth is measured from the size after opening, as opening may already have filled part
        // of the cache. It shows that the read compiled its statement on the new connection.
        EXPECT_GT(fresh->size(), opened);
        // Shows that the reopened database takes writes, and gives the next case a value to lose.
        ConfigDao::setString("kept", "one");
        EXPECT_EQ(ConfigDao::getStringForKey("kept"), "one");
    }
    EXPECT_THROW(held->prepare("SELECT 1"), db::Error);
}

}  // namespace
