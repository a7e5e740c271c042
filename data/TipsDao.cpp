/*
 * Picks one tip at random from rows held in a function-level static, so the query is not repeated
 * on each call.
 */
#include "data/TipsDao.h"

#include <vector>

#include "data/Dao.h"
#include "data/PresetRows.h"
#include "data/RandomRow.h"

std::string TipsDao::getTips() {
    static db::PresetRows<std::vector<std::string>> tips([](std::vector<std::string>& rows) {
        return db::read(
            "TipsDao::getTips", "SELECT content FROM tips WHERE type = 0 ORDER BY rowid", nullptr,
            [&rows](const db::Statement& st) {
                // Returning true asks for the next row.
                rows.push_back(st.columnText(0));
                return true;
            },
            true);
    });
    return db::randomRow(tips.get());
}
