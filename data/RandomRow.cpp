#include "data/RandomRow.h"

#include "app/Random.h"

namespace db {

std::string randomRow(const std::vector<std::string>* rows) {
    if (!rows || rows->empty()) return std::string();
    // A cosmetic draw: the C library generator, which the match's own draws do not use.
    const unsigned count = static_cast<unsigned>(rows->size());
    return (*rows)[static_cast<unsigned>(Random::rand()) % count];
}

}  // namespace db
