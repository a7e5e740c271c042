/*
 * Keeps compiled statements by SQL text and lends each to one user at a time through `lend` and
 * `giveBack`. `clock_` rises with every loan of a kept statement, and `evictOne` uses that to find
 * the oldest. A null `db_` marks the cache as closed, which changes what both calls do.
 */
#include "data/StatementCache.h"

namespace db {

StatementCache::Loan StatementCache::lend(const std::string& sql, int& rc) {
    rc = SQLITE_OK;
    if (!db_) {
        rc = SQLITE_MISUSE;
        return {};
    }
    auto found = entries_.find(sql);
    if (found != entries_.end() && !found->second.lent) {
        found->second.lent = true;
        found->second.lastUse = ++clock_;
        return {found->second.stmt, &found->second};
    }
    // False when the text is kept but lent out: the new statement then belongs to the borrower and
    // the kept entry stays untouched.
    const bool keep = found == entries_.end();
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                            keep ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        if (stmt) sqlite3_finalize(stmt);
        return {};
    }
    if (!stmt) return {};  // a text without a statement (blank or only a comment)
    ++compiled_;
    if (!keep) return {stmt, nullptr};
    if (entries_.size() >= kCapacity) evictOne();
    // Still full after the eviction attempt, so the borrower owns this statement.
    if (entries_.size() >= kCapacity) return {stmt, nullptr};  // every kept one is lent out
    Entry& entry = entries_[sql];
    entry.stmt = stmt;
    entry.lent = true;
    entry.lastUse = ++clock_;
    // The entry's address stays valid when the map grows, but not once the entry is erased; lent
    // entries are therefore never evicted.
    return {stmt, &entry};
}

void StatementCache::giveBack(const Loan& loan) {
    if (!loan.stmt) return;
    if (!loan.entry) {
        sqlite3_finalize(loan.stmt);
        return;
    }
    if (!db_) {
        // Closed while it was lent out: it ends with its last user.
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            // A loan carries no SQL text, so its entry is found by address.
            if (&it->second == loan.entry) {
                sqlite3_finalize(it->second.stmt);
                entries_.erase(it);
                break;
            }
        }
        return;
    }
    // The reset comes first, because SQLite keeps bound values across it and they need clearing
    // separately.
    sqlite3_reset(loan.stmt);
    sqlite3_clear_bindings(loan.stmt);
    loan.entry->lent = false;
}

void StatementCache::close() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lent) {
            ++it;
            continue;
        }
        sqlite3_finalize(it->second.stmt);
        it = entries_.erase(it);
    }
    db_ = nullptr;
}

StatementCache::~StatementCache() {
    // Users hold the cache while they hold a loan, so nothing is lent out by now.
    for (auto& kept : entries_) sqlite3_finalize(kept.second.stmt);
}

void StatementCache::evictOne() {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second.lent) continue;
        // With last uses 7, 3 (lent out) and 5, the entry with 5 goes.
        if (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    if (oldest == entries_.end()) return;
    sqlite3_finalize(oldest->second.stmt);
    entries_.erase(oldest);
}

}  // namespace db
