#include "data/RandomRow.h"

#include <exception>

#include "app/Random.h"
#include "data/KompexSQLiteManage.h"

namespace db {

std::string randomPresetText(const char* purpose, const char* countSql, const char* pickSql,
                             std::initializer_list<int> bindings) {
    try {
        int count = 0;
        {
            auto st = presetStatement();
            st->prepare(countSql);
            int index = 1;
            for (int value : bindings) st->bind(index++, value);
            if (st->step()) count = st->columnInt(0);
        }
        if (count <= 0) return std::string();
        // A cosmetic draw: the C library generator, which the match's own draws do not use.
        int offset = static_cast<int>(static_cast<unsigned>(Random::rand()) % static_cast<unsigned>(count));
        auto st = presetStatement();
        st->prepare(pickSql);
        int index = 1;
        for (int value : bindings) st->bind(index++, value);
        st->bind(index, offset);
        return st->step() ? st->columnText(0) : std::string();
    } catch (const std::exception& e) {
        logError(purpose, e);
        return std::string();
    }
}

}  // namespace db
