#pragma once
// The one way the data-access classes run their SQL: a new statement per call, values bound by
// position, every failure caught and logged once with the call's purpose (never with the bound
// values), so that a getter returns what it has read so far and a failed write is simply not done.
#include <functional>
#include <string>

#include "data/Statement.h"

namespace db {

using Binder = std::function<void(Statement&)>;
// Reads the current row; returns false to stop reading further rows.
using RowReader = std::function<bool(const Statement&)>;

enum class Duplicates { Reported, Expected };

// Runs one write on the cache. True when it ran to completion. With `Duplicates::Expected` a row
// rejected by the table's key is dropped with only a debug line.
bool write(const char* purpose, const std::string& sql, const Binder& bind = nullptr,
           Duplicates duplicates = Duplicates::Reported);
// Runs a query on the cache (or the preset) and hands each row to `row`. False on a failure, whose
// message then goes to `error` when given.
bool read(const char* purpose, const std::string& sql, const Binder& bind, const RowReader& row,
          bool preset = false, std::string* error = nullptr);
// The integer in column 0 of the first row of a query on the cache; 0 on a failure.
int count(const char* purpose, const std::string& sql, const Binder& bind = nullptr);

}  // namespace db
