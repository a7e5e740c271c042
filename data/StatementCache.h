#pragma once
// The prepared statements of one database connection, keyed by their SQL text, so that a text run
// row after row (a squad's insert) is compiled once and then only reset and rebound.
//
// A statement is lent to one user at a time: asking for a text whose statement is lent out already
// (a query run again from inside its own row reader) gives a statement of the caller's own, which
// is finalised when given back. At most `kCapacity` texts are kept; past that the one used least
// recently and not lent out is finalised. `close` finalises what is not lent out and marks what is,
// so that it is finalised when given back: the connection can then be closed (its last statements
// end with their users) and a reopened connection starts with an empty cache.
//
// Main thread only, like the connections.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace db {

class StatementCache {
public:
    static constexpr size_t kCapacity = 64;

    struct Entry {
        sqlite3_stmt* stmt = nullptr;
        bool lent = false;
        uint64_t lastUse = 0;
    };
    // A statement lent out: `entry` is null for a statement of the borrower's own.
    struct Loan {
        sqlite3_stmt* stmt = nullptr;
        Entry* entry = nullptr;
    };

    explicit StatementCache(sqlite3* db) : db_(db) {}
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A compiled statement of the text, ready to bind; a null `stmt` with `rc` set when the text
    // does not compile (or the cache is closed).
    Loan lend(const std::string& sql, int& rc);
    // Takes a loan back: the statement is reset with its values unbound, ready for the next user
    // (or finalised when it is the borrower's own or the cache has been closed).
    void giveBack(const Loan& loan);
    // Finalises every statement not lent out; those lent out are finalised when given back.
    void close();

    bool closed() const { return db_ == nullptr; }
    // Texts kept, and how many statements the cache has compiled in all (for tests).
    size_t size() const { return entries_.size(); }
    uint64_t compiled() const { return compiled_; }

private:
    void evictOne();

    sqlite3* db_;
    // Node-based: an entry stays where it is while others come and go.
    std::unordered_map<std::string, Entry> entries_;
    uint64_t clock_ = 0;
    uint64_t compiled_ = 0;
};

}  // namespace db
