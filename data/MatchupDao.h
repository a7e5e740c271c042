#pragma once
// The league season (tables schedule and scoreboard of the cache), the group-league ranking (table
// groupScore) and the commentary templates of the match playback (table event of the preset).
//
// The schedule and table are rebuilt from the schedule reply, the ranking from the group reply;
// between two rebuilds the match result marks the next fixture as played. The schedule's order (its
// ids) is the season's order: played fixtures first, then those to come.
//
// Records come back as values. Database errors are logged and dropped: readers return what they had
// collected (an empty list, none, an empty text), writes do not happen.
#include <optional>
#include <string>
#include <vector>

#include "data/Schedule.h"
#include "data/Scoreboard.h"
#include "data/TeamScore.h"

class MatchupDao {
public:
    // Empties the schedule and restarts its ids at 1.
    static void clearSchedule();
    static void clearScoreboard();
    static void clearGroupScore();

    // The writes take the record as a borrowed pointer (null does nothing).
    static void saveSchedule(const Schedule* schedule);
    static void saveScoreboard(const Scoreboard* scoreboard);
    static void saveGroupScore(const TeamScore* score);

    // Every fixture in season order.
    static std::vector<Schedule> getAllSchedule();
    // The league table: more points first, then more wins, more draws, fewer losses.
    static std::vector<Scoreboard> getAllScoreboard();
    // The group ranking: more points first, then by name.
    static std::vector<TeamScore> getALLGroupScore();
    // Writes status "groupInfo" "rank" (1-based place of clubInfo "clubName" in the ranking; the
    // number of rows when the club is not in it) and "score" (its points, 0 when absent). Leaves
    // status as it is when the ranking cannot be read.
    static void getPlayerGroupRank();

    // The first fixture not yet played ("未赛"), its isWin 0; none when there is none.
    static std::optional<Schedule> getNextSchedule();
    // Marks the first fixture not yet played as played: result "x:x" and the given code (1 won,
    // 2 drawn, 3 lost). Nothing when every fixture is played.
    static void updateNextSchedule(int isWin);
    // The season record "<wins>胜<draws>平<losses>负": isWin 1 counts as a win, 2 as a draw and any
    // other value as a loss.
    static std::string getScore();

    // One commentary template of that event kind, chosen at random among the kind's rows in row
    // order; an empty text when there is none. The templates are read once per preset connection.
    static std::string getEvent(int type);
};
