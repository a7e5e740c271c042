/*
 * Grows a name list and an "@name" list together, one column per `add`, so both keep the same
 * order and the SQL texts built from them match by position.
 */
#include "data/Columns.h"

namespace db {

Columns::Columns(std::initializer_list<const char*> names) {
    for (const char* name : names) add(name);
}

Columns::Columns(const Columns& first, std::initializer_list<const char*> more) : Columns(first) {
    for (const char* name : more) add(name);
}

void Columns::add(const char* name) {
    // The first column gets no separator: "a" then "b" gives "a, b" and "@a, @b".
    if (count_ > 0) {
        names_ += ", ";
        parameters_ += ", ";
    }
    names_ += name;
    parameters_ += "@";
    parameters_ += name;
    ++count_;
}

std::string Columns::selectFrom(const std::string& rest) const {
    return "SELECT " + names_ + " FROM " + rest;
}

std::string Columns::insertInto(const std::string& table) const {
    return "INSERT INTO " + table + " (" + names_ + ") VALUES (" + parameters_ + ")";
}

}  // namespace db
