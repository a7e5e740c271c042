#pragma once
// A random row of a preset table, drawn with the game's random source (app/Random.h) rather than
// SQLite's own, so that a test that fixes the source fixes the choice.
#include <initializer_list>
#include <string>

namespace db {

// Column 0 (text) of one row chosen at random among the rows of a query on the preset. `countSql`
// counts the candidates; `pickSql` is the same query ordered stably, ending in "LIMIT 1 OFFSET
// @offset". `bindings` are bound in order to both; the offset follows them in `pickSql`. An empty
// text when there is no candidate; database errors are logged with `purpose` and give an empty text.
std::string randomPresetText(const char* purpose, const char* countSql, const char* pickSql,
                             std::initializer_list<int> bindings);

}  // namespace db
