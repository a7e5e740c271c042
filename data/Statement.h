#pragma once
// A thin wrapper over one SQLite statement: prepare one SQL text, bind values by position, step,
// read columns by position, finalise on destruction. Given the statement cache of its connection,
// it borrows the compiled statement of the text from there and gives it back (reset and unbound)
// instead of compiling and finalising its own. Every failure throws `db::Error` with the library's
// message, which never holds bound values.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/StatementCache.h"

namespace db {

struct Error : std::runtime_error {
    Error(const std::string& message, int code) : std::runtime_error(message), code(code) {}
    int code;  // SQLite's primary result code (SQLITE_CONSTRAINT, ...)
};

class Statement {
public:
    // `db` may be null (the database could not be opened): `prepare` then throws, unless
    // `emptyWithoutDatabase` is set, in which case the statement yields no rows and writes nothing.
    Statement(sqlite3* db, bool emptyWithoutDatabase);
    // The same on the connection of `cache` (null: the database could not be opened).
    Statement(std::shared_ptr<StatementCache> cache, sqlite3* db, bool emptyWithoutDatabase);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void prepare(const std::string& sql);
    // Binding positions start at 1 (the first parameter of the text).
    void bind(int index, int value);
    void bind(int index, double value);
    void bind(int index, const std::string& value);
    // Steps once: true when a row is ready, false when the statement is done.
    bool step();
    // Steps a write once; throws unless the statement completes.
    void execute();

    // Columns by 0-based position; NULL reads as 0 or an empty text.
    int columnInt(int column) const;
    int64_t columnInt64(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;

private:
    [[noreturn]] void fail(int rc, const char* what) const;
    void drop();

    std::shared_ptr<StatementCache> cache_;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    StatementCache::Loan loan_;  // when stmt_ is borrowed from the cache
    bool empty_;
};

// Logs one database failure with the purpose of the statement (never with its bound values).
void logError(const char* purpose, const std::exception& error);

}  // namespace db
