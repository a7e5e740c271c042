#pragma once
// Owner of the two database connections of the game: the read-write cache "db.sqlite" (server data,
// created on the first start) and the read-only preset "preset.sqlite" (game data that ships with
// the application), both in `writablePath`. Hands out one new statement per data-access call.
#include <sqlite3.h>

#include <memory>
#include <string>

#include "data/Statement.h"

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

    bool cacheReady() const { return cache_ != nullptr; }
    bool presetReady() const { return preset_ != nullptr; }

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
    void createMissingTables();

    sqlite3* cache_ = nullptr;
    sqlite3* preset_ = nullptr;
    bool cacheErrorLogged_ = false;
    bool presetErrorLogged_ = false;
};

namespace db {
// One new statement on the cache or the preset, for one data-access call.
inline std::unique_ptr<Statement> cacheStatement() {
    return KompexSQLiteManage::getInstance()->getStatement(false);
}
inline std::unique_ptr<Statement> presetStatement() {
    return KompexSQLiteManage::getInstance()->getStatement(true);
}
}  // namespace db
