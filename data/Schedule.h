#pragma once
// One fixture of the league season (a row of table schedule).
#include <string>

class Schedule {
public:
    std::string enemy;  // the opponent's club name
    int isHome = 0;     // 1 at home, any other value away
    // "%d:%d" with the club's own goals first once played; "未赛" while not played; "x:x" once the
    // client marked it played itself, until the next schedule reply.
    std::string result;
    int info = 0;   // the opponent's strength code for a fixture to come, 0 once played
    int isWin = 0;  // 1 win, 2 draw, 3 loss, 0 not played
};
