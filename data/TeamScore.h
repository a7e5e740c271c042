#pragma once
// One club of the group-league ranking (a row of table groupScore).
#include <string>

class TeamScore {
public:
    std::string name;  // club name
    int score = 0;     // group points
};
