#pragma once
// Owner of the two database connections of the game: the read-write cache "db.sqlite" (server data,
// created on the first start) and the read-only preset "preset.sqlite" (game data that ships with
// the application), both in `writablePath`. Hands out one statement per data-access call, borrowing
// its compiled form from the connection's statement cache (a new cache with each connection).
//
// The cache runs in write-ahead-log mode with synchronous=NORMAL: a commit writes the log without
// waiting for the disk, and a transaction cut off by a crash is never seen. It holds only what the
// server sends again at login, so a cache file that is not a database, or fails SQLite's quick check
// when opened, is moved aside (its name gets ".damaged-" and the UTC time) and a fresh one is made.
//
// The preset is opened as a file that does not change under its connection (SQLite's "immutable"
// open: no lock and no journal look-up per statement) with one read transaction held for the
// connection's life (no transaction begun and ended per statement), which holds because a new copy is never
// written over the open file but put in its place as a new file. The connection is reopened when the
// file in place is another one than the connection's: looked for at each version check, and before
// each preset statement while a copy asked for has not arrived. Rows of the preset that the game
// keeps (`db::PresetRows`) belong to one connection and are read again on the next.
//
// Reply transactions: between `begin` and `commit` (or `rollback`) every statement on the cache runs
// in one transaction, opened (BEGIN IMMEDIATE) before the first of them, so a reply that touches no
// table opens none, and committed by `commit` or undone by `rollback`; a `begin` inside an open one
// joins it and only the outermost end commits. A part that ends with `rollback` inside another takes
// the whole transaction with it: the outermost end then rolls back too. Statements outside a
// transaction commit one by one.
#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "data/Statement.h"
#include "data/StatementCache.h"

class KompexSQLiteManage {
public:
    // The single manager; the first call opens both files and creates missing cache tables.
    static KompexSQLiteManage* getInstance();
    // A new, unprepared statement on the preset (true) or the cache (false). When the preset
    // cannot be read its statements yield no rows; when the cache cannot be opened its statements
    // fail on prepare, so every write is reported by its caller.
    std::unique_ptr<db::Statement> getStatement(bool preset);
    // Asks the activity for a fresh copy of the preset unless its config "version" is 1.
    void checkPreset();

    // A number of the open preset connection, new with each (re)opening; 0 while none is open.
    // Opens the preset when it is missing, and reopens it first when a copy asked for has arrived.
    uint64_t presetConnection();

    bool cacheReady() const { return cache_ != nullptr; }
    bool presetReady() const { return preset_ != nullptr; }

    // The reply transaction (see above). `purpose` names it in the log when it fails. Neither opens
    // a database by itself.
    static void begin(const char* purpose);
    // False when the outermost end rolled the writes back because a part inside ended with
    // `rollback` (a commit that fails on the disk is logged and counts as ended).
    static bool commit(const char* purpose);
    static void rollback(const char* purpose);
    // True while a transaction is open on the cache.
    bool inTransaction() const;

    // The statement cache of the cache (false) or the preset (true) connection; null while that
    // database is not open.
    const db::StatementCache* statementCache(bool preset) const {
        return preset ? presetStatements_.get() : cacheStatements_.get();
    }

    // Test seam: closes both connections, points `writablePath` at `dir` (with a trailing slash)
    // and forgets the manager, so the next `getInstance` starts afresh on that directory.
    static void resetForTests(const std::string& dir);

    // Names of the cache tables in the order they are created.
    static const char* const kCacheTables[11];

    ~KompexSQLiteManage();

private:
    KompexSQLiteManage();
    void openCache();
    void openPreset();
    void closePreset();
    // Reopens the preset when the file in place is not the one the connection has open.
    void reopenReplacedPreset();
    void closeCache();
    void createMissingTables();
    void openTransaction();
    void commitTransaction();
    void rollbackTransaction();
    bool moveDamagedCacheAside(const std::string& path, const std::string& reason);
    void run(const char* sql);

    sqlite3* cache_ = nullptr;
    sqlite3* preset_ = nullptr;
    std::shared_ptr<db::StatementCache> cacheStatements_;
    std::shared_ptr<db::StatementCache> presetStatements_;
    bool cacheErrorLogged_ = false;
    bool presetErrorLogged_ = false;
    // The preset file the connection has open (device, inode, size, change time; all 0 for none),
    // and whether a new copy has been asked for and not yet seen.
    std::array<int64_t, 4> presetFile_{};
    bool presetCopyAsked_ = false;
    uint64_t presetNumber_ = 0;
};

namespace db {
// A statement on the cache or the preset, for one data-access call.
inline std::unique_ptr<Statement> cacheStatement() {
    return KompexSQLiteManage::getInstance()->getStatement(false);
}
inline std::unique_ptr<Statement> presetStatement() {
    return KompexSQLiteManage::getInstance()->getStatement(true);
}
// The number of the open preset connection (see `KompexSQLiteManage::presetConnection`).
uint64_t presetConnection();

// One transaction on the cache for as long as the object lives: begun when it is made; when it goes,
// committed if the work in between ran to its end and rolled back if it stopped on an exception (all
// of it or none). `commit` and `rollBack` end it earlier. `purpose` (kept, not copied) names it in
// the log.
class Transaction {
public:
    explicit Transaction(const char* purpose)
        : purpose_(purpose), exceptionsAtStart_(std::uncaught_exceptions()) {
        KompexSQLiteManage::begin(purpose_);
    }
    ~Transaction() {
        if (ended_) return;
        if (std::uncaught_exceptions() > exceptionsAtStart_) {
            rollBack();
        } else {
            commit();
        }
    }
    // See `KompexSQLiteManage::commit`; true once ended.
    bool commit() {
        if (ended_) return true;
        ended_ = true;
        return KompexSQLiteManage::commit(purpose_);
    }
    void rollBack() {
        if (ended_) return;
        ended_ = true;
        KompexSQLiteManage::rollback(purpose_);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    const char* purpose_;
    int exceptionsAtStart_;
    bool ended_ = false;
};
}  // namespace db
