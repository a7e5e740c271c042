#include "data/RandomRow.h"

#include <vector>

#include "app/Random.h"
#include "data/Dao.h"

namespace db {

std::string randomPresetText(const char* purpose, const char* countSql, const char* pickSql,
                             std::initializer_list<int> bindings) {
    const std::vector<int> values(bindings);
    auto bindValues = [&values](Statement& st) {
        for (size_t i = 0; i < values.size(); ++i) st.bind(static_cast<int>(i) + 1, values[i]);
    };
    int count = 0;
    bool counted = read(
        purpose, countSql, bindValues,
        [&count](const Statement& st) {
            count = st.columnInt(0);
            return false;
        },
        true);
    if (!counted || count <= 0) return std::string();
    // A cosmetic draw: the C library generator, which the match's own draws do not use.
    const int offset = static_cast<int>(static_cast<unsigned>(Random::rand()) % static_cast<unsigned>(count));
    std::string text;
    read(
        purpose, pickSql,
        [&](Statement& st) {
            bindValues(st);
            st.bind(static_cast<int>(values.size()) + 1, offset);
        },
        [&text](const Statement& st) {
            text = st.columnText(0);
            return false;
        },
        true);
    return text;
}

}  // namespace db
