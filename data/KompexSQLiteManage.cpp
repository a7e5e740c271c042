#include "data/KompexSQLiteManage.h"

#include "app/Global.h"
#include "data/NumberText.h"
#include "platform/android/ActivityBridge.h"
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

KompexSQLiteManage*& instanceRef() {
    static KompexSQLiteManage* instance = nullptr;
    return instance;
}

bool tableExists(db::Statement& statement, const char* name) {
    statement.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name = @name");
    statement.bind(1, std::string(name));
    return statement.step();
}

// Opens one database file; null when it cannot, logged once until the caller clears `errorLogged`.
sqlite3* openFile(const std::string& path, int flags, const char* which, bool& errorLogged) {
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (rc == SQLITE_OK) return handle;
    if (!errorLogged) {
        engine::logf(engine::LogLevel::Error, "database: cannot open the %s database: %s", which,
                     handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        errorLogged = true;
    }
    if (handle) sqlite3_close_v2(handle);
    return nullptr;
}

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
    if (cache_) sqlite3_close_v2(cache_);
    if (preset_) sqlite3_close_v2(preset_);
}

void KompexSQLiteManage::resetForTests(const std::string& dir) {
    KompexSQLiteManage*& instance = instanceRef();
    delete instance;
    instance = nullptr;
    writablePath = dir;
    if (!writablePath.empty() && writablePath.back() != '/') writablePath += '/';
}

void KompexSQLiteManage::openCache() {
    cache_ = openFile(writablePath + "db.sqlite", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "cache",
                      cacheErrorLogged_);
    if (!cache_) return;
    try {
        createMissingTables();
        cacheErrorLogged_ = false;
    } catch (const std::exception& e) {
        // An unreadable file (not a database, a read-only directory on first start): keep no
        // connection, so later calls try again and their failures are reported.
        if (!cacheErrorLogged_) {
            db::logError("creating the cache tables", e);
            cacheErrorLogged_ = true;
        }
        sqlite3_close_v2(cache_);
        cache_ = nullptr;
    }
}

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
}

void KompexSQLiteManage::openPreset() {
    preset_ = openFile(writablePath + "preset.sqlite", SQLITE_OPEN_READONLY, "preset", presetErrorLogged_);
    if (preset_) presetErrorLogged_ = false;
}

std::unique_ptr<db::Statement> KompexSQLiteManage::getStatement(bool preset) {
    if (preset) {
        if (!preset_) openPreset();  // a copy may have arrived since
        return std::make_unique<db::Statement>(preset_, true);
    }
    if (!cache_) openCache();
    return std::make_unique<db::Statement>(cache_, false);
}

void KompexSQLiteManage::checkPreset() {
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
    }
}
