#pragma once
// A random row of a preset table, drawn with the game's random source (app/Random.h) rather than
// SQLite's own, so that a test that fixes the source fixes the choice.
#include <string>
#include <vector>

namespace db {

// One of the rows (in their stable order) chosen with one draw of the game's random source; an
// empty text, with no draw, when there is none (`rows` null or empty).
std::string randomRow(const std::vector<std::string>* rows);

}  // namespace db
