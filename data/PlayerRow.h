#pragma once
// The player's values in a row of table card or transferCard, which name those columns alike: the
// columns once, and the reader and writer that follow them.
#include "data/Columns.h"
#include "data/PlayerValues.h"
#include "data/Statement.h"

namespace playerrow {

// playerID, playerRealID, playerName, playerLevel, offense, defense, offenseQuality,
// defenseQuality, playerClass, position, experience, avtaorID, sportLife, playerType, playerComment.
const db::Columns& columns();

// Reads the values from the columns `first` ... `first` + 14 of the current row.
void read(const db::Statement& st, int first, PlayerValues& values);
// Binds them to the parameters `first` ... `first` + 14, the comment with every "<br/>" a line
// feed.
void bind(db::Statement& st, int first, const PlayerValues& values);

// Every "<br/>" replaced by a line feed.
std::string replaceComment(std::string text);

}  // namespace playerrow
