#pragma once
// One club of the league table (a row of table scoreboard).
#include <string>

class Scoreboard {
public:
    std::string team;  // club name; the own club's row carries clubInfo "clubName"
    int round = 0;     // matches played
    int score = 0;     // points
    int win = 0;
    int draw = 0;
    int lose = 0;
};
