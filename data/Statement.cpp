/*
 * Runs one SQLite statement, either borrowed from a `StatementCache` or compiled here, and turns
 * result codes into `Error`. The order is `prepare`, `bind`, then `step` or `execute`, with
 * columns read after a `step` that gave true. `stmt_` is the handle used throughout, and `loan_`
 * records whether it must be given back or finalised. When `empty_` is set, preparing, binding and
 * stepping do nothing.
 */
#include "data/Statement.h"

#include "platform/engine/Log.h"

namespace db {

Statement::Statement(sqlite3* db, bool emptyWithoutDatabase)
    : db_(db), empty_(db == nullptr && emptyWithoutDatabase) {}

Statement::Statement(std::shared_ptr<StatementCache> cache, sqlite3* db, bool emptyWithoutDatabase)
    : cache_(db ? std::move(cache) : nullptr), db_(db), empty_(db == nullptr && emptyWithoutDatabase) {}

Statement::~Statement() { drop(); }

// Both handles are cleared afterwards, so a second call finds nothing to release.
void Statement::drop() {
    if (loan_.stmt) {
        cache_->giveBack(loan_);
        loan_ = StatementCache::Loan();
    } else if (stmt_) {
        sqlite3_finalize(stmt_);
    }
    stmt_ = nullptr;
}

void Statement::fail(int rc, const char* what) const {
    std::string message = what;
    message += ": ";
    message += db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // The mask cuts an extended code to its primary one: 2067 (SQLITE_CONSTRAINT_UNIQUE) becomes
    // 19 (SQLITE_CONSTRAINT).
    throw Error(message, rc & 0xff);
}

void Statement::prepare(const std::string& sql) {
    if (empty_) return;
    if (!db_) throw Error("prepare: database not open", SQLITE_CANTOPEN);
    // Releases the former statement, so one object can prepare several texts in turn.
    drop();
    if (cache_) {
        // `db_` keeps its old value when the cache is closed, so the cache is asked instead. The
        // error is thrown directly because `fail` would read its message from that connection.
        if (cache_->closed()) throw Error("prepare: database closed", SQLITE_MISUSE);
        int rc = SQLITE_OK;
        loan_ = cache_->lend(sql, rc);
        stmt_ = loan_.stmt;
        if (rc != SQLITE_OK) fail(rc, "prepare");
        if (!stmt_) throw Error("prepare: empty statement", SQLITE_MISUSE);
        return;
    }
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        if (stmt_) sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        fail(rc, "prepare");
    }
    // SQLite reports success without a statement for a blank text or a lone comment.
    if (!stmt_) throw Error("prepare: empty statement", SQLITE_MISUSE);
}

void Statement::bind(int index, int value) {
    if (empty_) return;
    int rc = stmt_ ? sqlite3_bind_int(stmt_, index, value) : SQLITE_MISUSE;
    if (rc != SQLITE_OK) fail(rc, "bind");
}

void Statement::bind(int index, double value) {
    if (empty_) return;
    int rc = stmt_ ? sqlite3_bind_double(stmt_, index, value) : SQLITE_MISUSE;
    if (rc != SQLITE_OK) fail(rc, "bind");
}

void Statement::bind(int index, const std::string& value) {
    if (empty_) return;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so `value` may go away before the statement is
    // stepped.
    int rc = stmt_ ? sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                       SQLITE_TRANSIENT)
                   : SQLITE_MISUSE;
    if (rc != SQLITE_OK) fail(rc, "bind");
}

bool Statement::step() {
    if (empty_) return false;
    if (!stmt_) throw Error("step: statement not prepared", SQLITE_MISUSE);
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(rc, "step");
}

void Statement::execute() {
    if (empty_) return;
    // Rows the statement returns are passed over until it is done.
    while (step()) {
    }
}

int Statement::columnInt(int column) const { return stmt_ ? sqlite3_column_int(stmt_, column) : 0; }

int64_t Statement::columnInt64(int column) const {
    return stmt_ ? static_cast<int64_t>(sqlite3_column_int64(stmt_, column)) : 0;
}

double Statement::columnDouble(int column) const {
    return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0;
}

std::string Statement::columnText(int column) const {
    if (!stmt_) return std::string();
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return std::string();
    // The length is asked after the text, since fetching the text may convert the value and change
    // its byte count.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

void logError(const char* purpose, const std::exception& error) {
    engine::logf(engine::LogLevel::Warn, "database: %s failed: %s", purpose, error.what());
}

}  // namespace db
