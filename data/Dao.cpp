/*
 * Takes each statement through prepare, bind and step inside a try block, so a standard exception
 * ends here as a log line and a false result. `write` and `read` take their statement from the
 * connection manager, and `count` is a `read` that stops after one row.
 */
#include "data/Dao.h"

#include "data/KompexSQLiteManage.h"
#include "platform/engine/Log.h"

namespace db {

bool write(const char* purpose, const std::string& sql, const Binder& bind, Duplicates duplicates) {
    try {
        auto st = cacheStatement();
        st->prepare(sql);
        if (bind) bind(*st);
        st->execute();
        return true;
    } catch (const Error& e) {
        if (duplicates == Duplicates::Expected && e.code == SQLITE_CONSTRAINT) {
            engine::logf(engine::LogLevel::Debug, "database: %s skipped a duplicate row", purpose);
        } else {
            logError(purpose, e);
        }
    } catch (const std::exception& e) {
        logError(purpose, e);
    }
    return false;
}

bool read(const char* purpose, const std::string& sql, const Binder& bind, const RowReader& row, bool preset,
          std::string* error) {
    try {
        auto st = preset ? presetStatement() : cacheStatement();
        st->prepare(sql);
        if (bind) bind(*st);
        while (st->step()) {
            // Stopping early is still a success, as is a query without rows; false means that an
            // exception was caught. Rows handed over before a failure stay with the caller.
            if (!row(*st)) break;
        }
        return true;
    } catch (const std::exception& e) {
        logError(purpose, e);
        if (error) *error = e.what();
        return false;
    }
}

int count(const char* purpose, const std::string& sql, const Binder& bind) {
    // Stays 0 when the query fails or gives no row.
    int value = 0;
    read(purpose, sql, bind, [&value](const Statement& st) {
        value = st.columnInt(0);
        return false;
    });
    return value;
}

}  // namespace db
