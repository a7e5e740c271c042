#include "data/TipsDao.h"

#include "data/RandomRow.h"

std::string TipsDao::getTips() {
    return db::randomPresetText(
        "TipsDao::getTips", "SELECT count(*) FROM tips WHERE type = 0",
        "SELECT content FROM tips WHERE type = 0 ORDER BY rowid LIMIT 1 OFFSET @offset", {});
}
