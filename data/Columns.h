#pragma once
// The columns of one kind of record, named in one place. The record's row reader reads column i of
// a query that selects `names()` as the i-th name; its writer binds the i-th parameter of
// `parameters()` to the same field. Keep each list next to its reader.
#include <initializer_list>
#include <string>

namespace db {

class Columns {
public:
    Columns(std::initializer_list<const char*> names);
    // The columns of `first`, then `more`.
    Columns(const Columns& first, std::initializer_list<const char*> more);

    // "a, b, c": the list of a SELECT or an INSERT.
    const std::string& names() const { return names_; }
    // "@a, @b, @c": the values of an INSERT of the same columns.
    const std::string& parameters() const { return parameters_; }
    int count() const { return count_; }

    // "SELECT a, b, c FROM " followed by `rest` (the table, then conditions and order).
    std::string selectFrom(const std::string& rest) const;
    // "INSERT INTO table (a, b, c) VALUES (@a, @b, @c)".
    std::string insertInto(const std::string& table) const;

private:
    void add(const char* name);

    std::string names_;
    std::string parameters_;
    int count_ = 0;
};

}  // namespace db
