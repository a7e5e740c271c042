#include "data/KompexSQLiteManage.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/Global.h"
#include "data/NumberText.h"
#include "platform/android/ActivityBridge.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace {

struct CacheTable {
    const char* name;
    const char* create;
};

// The cache schema; an existing table is used as it is (there is no schema version).
const CacheTable kTables[] = {
    {"gameAccount", "CREATE TABLE gameAccount(id INTEGER NOT NULL PRIMARY KEY,uuid text, serverId INTEGER)"},
    {"gameServer",
     "CREATE TABLE gameServer(serverId INTEGER PRIMARY KEY, ip text,name text,port INTEGER,status INTEGER, "
     "isCurrent INTEGER)"},
    {"config", "CREATE TABLE config(key text, value text)"},
    {"mail",
     "create table mail (id integer primary key autoincrement, cash integer, fromUuid text, fromName text, "
     "content text, flagId integer, statue integer, date text, money integer, currentUuid text)"},
    {"card",
     "CREATE TABLE card (playerID text, playerRealID integer, playerName text, playerLevel integer, offense "
     "integer, defense integer, offenseQuality integer,defenseQuality integer, playerClass integer,position "
     "integer, experience integer, avtaorID integer, sportLife real, playerType integer, playerComment text, "
     "abordTimesCount integer, goalTimes integer, playedTimes integer)"},
    {"transferCard",
     "CREATE TABLE transferCard (id integer primary key autoincrement, playerID text, playerRealID text, "
     "playerName text, playerLevel integer, offense integer, defense integer, offenseQuality "
     "integer,defenseQuality integer, playerClass integer,position integer, experience integer, ttl integer, "
     "avtaorID integer, sportLife real, playerType integer, playerComment text)"},
    {"schedule",
     "create table schedule (id integer primary key autoincrement, enemy text, isHome integer, result text, "
     "info integer, isWin integer)"},
    {"scoreboard",
     "create table scoreboard (team text, round integer, score integer, win integer, draw integer, lose "
     "integer)"},
    {"friend",
     "create table friend (fuid text, nickname text, clubname text, uuid text, flag integer, gameLevel "
     "integer, power integer, pvpRank integer )"},
    {"friendReq",
     "create table friendReq (fuid text, nickname text, clubname text, uuid text, flag integer, gameLevel "
     "integer, power integer, pvpRank integer, PRIMARY KEY(fuid, uuid))"},
    {"groupScore", "create table groupScore (name text, score integer)"},
};

// Indexes of the cache, made on every open where missing, so a file written by an earlier version
// gains them: the look-ups by player and by key, and the orders the squad and the transfer list are
// read in (with them those reads walk an index instead of sorting every row; rows of equal keys come
// in the order they were stored either way). An index that cannot be made (a stored table of another
// shape) is logged and left out: the queries it serves still run, only slower.
const char* const kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS card_playerID ON card(playerID)",
    "CREATE INDEX IF NOT EXISTS card_order ON card(position, playerClass DESC, (offense + defense) DESC)",
    "CREATE INDEX IF NOT EXISTS transferCard_order ON transferCard(ttl, (offense + defense))",
    "CREATE INDEX IF NOT EXISTS config_key ON config(key)",
};

KompexSQLiteManage*& instanceRef() {
    static KompexSQLiteManage* instance = nullptr;
    return instance;
}

// The reply transaction: how deep the replies are nested, whether its BEGIN has been tried and has
// succeeded on the current connection, and whether a part of it has ended with a rollback.
struct ReplyTransaction {
    int depth = 0;
    const char* purpose = "";
    bool tried = false;
    bool opened = false;
    bool failed = false;
};

ReplyTransaction& replyTransaction() {
    static ReplyTransaction transaction;
    return transaction;
}

bool tableExists(db::Statement& statement, const char* name) {
    statement.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name = @name");
    statement.bind(1, std::string(name));
    return statement.step();
}

// Opens one database file; null when it cannot, logged once until the caller clears `errorLogged`.
// The connections are used from the main thread only, so they go without SQLite's connection mutex
// (taken and released by every call otherwise, each column read of each row among them).
sqlite3* openFile(const std::string& path, int flags, const char* which, bool& errorLogged) {
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) return handle;
    if (!errorLogged) {
        engine::logf(engine::LogLevel::Error, "database: cannot open the %s database: %s", which,
                     handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        errorLogged = true;
    }
    if (handle) sqlite3_close_v2(handle);
    return nullptr;
}

enum class Health { Sound, Damaged, Unreadable };

// SQLite's quick check of a freshly opened file. Damaged: the file is not a database or fails the
// check (`reason` says how); Unreadable: it could not be read at all (a directory without access).
Health checkHealth(sqlite3* db, std::string& reason) {
    constexpr size_t kReasonBytes = 200;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            std::string result = text ? reinterpret_cast<const char*>(text) : "";
            sqlite3_finalize(st);
            if (result == "ok") return Health::Sound;
            reason = "quick check: " + result.substr(0, kReasonBytes);
            return Health::Damaged;
        }
    }
    reason = sqlite3_errmsg(db);
    if (st) sqlite3_finalize(st);
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Health::Damaged : Health::Unreadable;
}

// The name a damaged cache is moved to: "<file>.damaged-YYYYMMDD-HHMMSS" in UTC, with "-2", "-3"...
// when that name is taken.
std::string asideName(const std::string& path) {
    const std::time_t seconds = static_cast<std::time_t>(engine::Clock::nowSeconds());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(name, ignored) && n < 1000; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// The identity of the file at `path` (device, inode, size and change time); all 0 when there is none.
std::array<int64_t, 4> fileIdentity(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return {};
    const int64_t changed = static_cast<int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return {static_cast<int64_t>(info.st_dev), static_cast<int64_t>(info.st_ino),
            static_cast<int64_t>(info.st_size), changed};
}

// The URI of a file SQLite opens as one that nobody changes while it is open.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Numbers of the preset connections, never reused within the process.
uint64_t nextPresetNumber() {
    static uint64_t number = 0;
    return ++number;
}

// The journal and log files SQLite keeps beside a database: they belong to the file they were made
// for and must never be applied to another.
const char* const kCompanionSuffixes[] = {"-journal", "-wal"};

}  // namespace

const char* const KompexSQLiteManage::kCacheTables[11] = {
    "gameAccount", "gameServer", "config", "mail",      "card",       "transferCard",
    "schedule",    "scoreboard", "friend", "friendReq", "groupScore",
};

KompexSQLiteManage* KompexSQLiteManage::getInstance() {
    KompexSQLiteManage*& instance = instanceRef();
    if (!instance) instance = new KompexSQLiteManage();
    return instance;
}

KompexSQLiteManage::KompexSQLiteManage() {
    openCache();
    openPreset();
}

KompexSQLiteManage::~KompexSQLiteManage() {
    closeCache();
    closePreset();
}

void KompexSQLiteManage::resetForTests(const std::string& dir) {
    KompexSQLiteManage*& instance = instanceRef();
    delete instance;
    instance = nullptr;
    writablePath = dir;
    if (!writablePath.empty() && writablePath.back() != '/') writablePath += '/';
}

void KompexSQLiteManage::openCache() {
    const std::string path = writablePath + "db.sqlite";
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    cache_ = openFile(path, flags, "cache", cacheErrorLogged_);
    if (!cache_) return;
    std::string reason;
    if (checkHealth(cache_, reason) == Health::Damaged) {
        closeCache();
        if (!moveDamagedCacheAside(path, reason)) return;
        cache_ = openFile(path, flags, "cache", cacheErrorLogged_);
        if (!cache_) return;
    }
    cacheStatements_ = std::make_shared<db::StatementCache>(cache_);
    try {
        // Where the file system cannot share the log's index the mode stays as it was.
        run("PRAGMA journal_mode=WAL");
        run("PRAGMA synchronous=NORMAL");
        createMissingTables();
        cacheErrorLogged_ = false;
    } catch (const std::exception& e) {
        // An unreadable file (a read-only directory on first start): keep no connection, so later
        // calls try again and their failures are reported.
        if (!cacheErrorLogged_) {
            db::logError("creating the cache tables", e);
            cacheErrorLogged_ = true;
        }
        closeCache();
    }
}

void KompexSQLiteManage::closeCache() {
    if (cacheStatements_) cacheStatements_->close();
    cacheStatements_.reset();
    if (cache_) sqlite3_close_v2(cache_);
    cache_ = nullptr;
    replyTransaction().opened = false;  // closing the connection has rolled it back
}

bool KompexSQLiteManage::moveDamagedCacheAside(const std::string& path, const std::string& reason) {
    const std::string aside = asideName(path);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        if (!cacheErrorLogged_) {
            engine::logf(engine::LogLevel::Error,
                         "database: the cache file is damaged (%s) and cannot be moved aside: %s",
                         reason.c_str(), error.message().c_str());
            cacheErrorLogged_ = true;
        }
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        std::error_code ignored;
        if (std::filesystem::exists(path + suffix, ignored))
            std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    std::error_code ignored;
    std::filesystem::remove(path + "-shm", ignored);
    engine::logf(engine::LogLevel::Error,
                 "database: the cache file is damaged (%s); moved it aside as %s and started a fresh cache",
                 reason.c_str(), std::filesystem::path(aside).filename().c_str());
    return true;
}

void KompexSQLiteManage::run(const char* sql) {
    db::Statement statement(cacheStatements_, cache_, false);
    statement.prepare(sql);
    statement.execute();
}

void KompexSQLiteManage::begin(const char* purpose) {
    ReplyTransaction& transaction = replyTransaction();
    if (transaction.depth++ > 0) return;
    transaction.purpose = purpose;
    transaction.tried = false;
    transaction.opened = false;
    transaction.failed = false;
}

void KompexSQLiteManage::openTransaction() {
    ReplyTransaction& transaction = replyTransaction();
    transaction.tried = true;
    if (!cache_) openCache();
    if (!cache_) return;  // every write then fails and is reported by its caller
    try {
        run("BEGIN IMMEDIATE");
        transaction.opened = true;
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "database: opening the transaction of %s failed: %s",
                     transaction.purpose, e.what());
    }
}

bool KompexSQLiteManage::commit(const char* purpose) {
    ReplyTransaction& transaction = replyTransaction();
    if (transaction.depth == 0 || --transaction.depth > 0) return true;
    transaction.tried = false;
    const bool failed = transaction.failed;
    transaction.failed = false;
    if (!transaction.opened) return !failed;
    transaction.opened = false;
    transaction.purpose = purpose;
    KompexSQLiteManage* manager = instanceRef();
    if (!manager) return !failed;
    if (failed) {
        engine::logf(engine::LogLevel::Warn, "database: %s is rolled back: a part of it failed", purpose);
        manager->rollbackTransaction();
        return false;
    }
    manager->commitTransaction();
    return true;
}

void KompexSQLiteManage::rollback(const char* purpose) {
    ReplyTransaction& transaction = replyTransaction();
    if (transaction.depth == 0) return;
    transaction.failed = true;
    if (--transaction.depth > 0) return;
    transaction.tried = false;
    transaction.failed = false;
    if (!transaction.opened) return;
    transaction.opened = false;
    transaction.purpose = purpose;
    if (KompexSQLiteManage* manager = instanceRef()) manager->rollbackTransaction();
}

void KompexSQLiteManage::commitTransaction() {
    const char* purpose = replyTransaction().purpose;
    if (!cache_) return;
    if (sqlite3_get_autocommit(cache_)) {
        // A failed write (a full disk, an I/O error) has ended it already.
        engine::logf(engine::LogLevel::Warn, "database: the transaction of %s was rolled back by an error",
                     purpose);
        return;
    }
    try {
        run("COMMIT");
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "database: committing %s failed, its writes are dropped: %s",
                     purpose, e.what());
        try {
            run("ROLLBACK");
        } catch (const std::exception&) {
        }
        // A connection stuck in the transaction would take every later reply into it.
        if (cache_ && !sqlite3_get_autocommit(cache_)) closeCache();
    }
}

void KompexSQLiteManage::rollbackTransaction() {
    if (!cache_ || sqlite3_get_autocommit(cache_)) return;  // nothing written, or ended by an error
    try {
        run("ROLLBACK");
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "database: rolling back %s failed: %s",
                     replyTransaction().purpose, e.what());
    }
    // A connection stuck in the transaction would take every later reply into it.
    if (cache_ && !sqlite3_get_autocommit(cache_)) closeCache();
}

bool KompexSQLiteManage::inTransaction() const { return cache_ && !sqlite3_get_autocommit(cache_); }

void KompexSQLiteManage::createMissingTables() {
    for (const CacheTable& table : kTables) {
        bool exists = false;
        {
            db::Statement lookup(cache_, false);
            exists = tableExists(lookup, table.name);
        }
        if (!exists) {
            db::Statement create(cache_, false);
            create.prepare(table.create);
            create.execute();
        }
    }
    for (const char* index : kIndexes) {
        try {
            db::Statement create(cache_, false);
            create.prepare(index);
            create.execute();
        } catch (const std::exception& e) {
            db::logError("making a cache index", e);
        }
    }
}

void KompexSQLiteManage::openPreset() {
    const std::string path = writablePath + "preset.sqlite";
    presetFile_ = fileIdentity(path);
    preset_ =
        openFile(immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, "preset", presetErrorLogged_);
    if (!preset_) return;
    presetErrorLogged_ = false;
    presetStatements_ = std::make_shared<db::StatementCache>(preset_);
    presetNumber_ = nextPresetNumber();
    // One read transaction for the connection's life: no statement opens and ends its own. Should
    // it fail, statements run on their own as usual.
    sqlite3_exec(preset_, "BEGIN", nullptr, nullptr, nullptr);
}

void KompexSQLiteManage::closePreset() {
    if (presetStatements_) presetStatements_->close();
    presetStatements_.reset();
    if (preset_) sqlite3_close_v2(preset_);
    preset_ = nullptr;
    presetNumber_ = 0;
}

void KompexSQLiteManage::reopenReplacedPreset() {
    if (fileIdentity(writablePath + "preset.sqlite") == presetFile_) return;
    presetCopyAsked_ = false;
    const bool wasOpen = preset_ != nullptr;
    closePreset();
    openPreset();
    if (wasOpen) engine::log(engine::LogLevel::Info, "database: a new preset file is in place, reopened it");
}

uint64_t KompexSQLiteManage::presetConnection() {
    if (presetCopyAsked_) reopenReplacedPreset();
    if (!preset_) openPreset();  // a copy may have arrived since
    return presetNumber_;
}

std::unique_ptr<db::Statement> KompexSQLiteManage::getStatement(bool preset) {
    if (preset) {
        presetConnection();
        return std::make_unique<db::Statement>(presetStatements_, preset_, true);
    }
    if (!cache_) openCache();
    // The reply's transaction starts with its first statement on the cache.
    if (replyTransaction().depth > 0 && !replyTransaction().tried) openTransaction();
    return std::make_unique<db::Statement>(cacheStatements_, cache_, false);
}

void KompexSQLiteManage::checkPreset() {
    reopenReplacedPreset();
    bool current = false;
    try {
        auto statement = getStatement(true);
        if (tableExists(*statement, "config")) {
            auto version = getStatement(true);
            version->prepare("select value from config WHERE key = 'version'");
            if (version->step()) current = leadingInt(version->columnText(0)) == 1;
        }
    } catch (const std::exception& e) {
        db::logError("checking the preset version", e);
    }
    if (current) return;
    engine::log(engine::LogLevel::Info, "database: preset outdated or missing, asking for a new copy");
    if (!android::ActivityBridge::callActivityVoid("copyPreset", "()V")) {
        engine::log(engine::LogLevel::Warn, "database: the activity has no copyPreset");
        return;
    }
    // The activity may have put the copy in place already, or does so later.
    presetCopyAsked_ = true;
    reopenReplacedPreset();
}

uint64_t db::presetConnection() { return KompexSQLiteManage::getInstance()->presetConnection(); }
