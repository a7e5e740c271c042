#pragma once
// Matches in the JSON form the game server sends them: the decided match of a "g001" reply (score,
// ball values minute by minute, goals with their minutes and own scorers, the opponent's line-up and
// each starter's experience) and the league season around it ("g002": the fixtures played, the
// fixtures to come and the table). Plain builders without state, shared by the stand-in server and
// the tests.
//
// Goals, minutes, names and gains are drawn from a generator seeded by the caller, so one seed gives
// one match.
#include <json/json.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tools/replies/GameData.h"

namespace standin {

// Rows of a formation code 0-7 ("4-4-2" ... "5-3-2"); any other code as "4-4-2".
struct FormationRows {
    int forwards = 2;
    int midfielders = 4;
    int defenders = 4;
};
FormationRows formationRows(int formation);

// What decides a match.
struct MatchSetup {
    int type = 1;              // "t": 1 league, 2 ranked, 3 challenge
    int opponentCode = 0;      // strength x 100 + formation x 10 + style
    int clubLevel = 1;         // the club's league level 1-9
    int clubFormation = 0;     // the club's "usedFormation": which slots are forwards
    std::string opponentName;  // "gtn"
    int opponentFlag = 1;      // "flag"
    std::string opponentId;    // "f"
    uint32_t seed = 0;
};

// A decided match: the reply's members "t", "hs", "gs", "glog" (91 ball values 0-100, minute 0
// first), "golog" (side "0" own, "1" opponent, with the minute, in minute order), "gps" (the own
// scorers' slots 1-11 in that order), "gn1"-"gn4" (the opponent's forwards, midfielders, defenders
// and goalkeeper, sized by the code's formation digit), "gtn", "flag", "f", "b" (60-140) and
// "xpList" (each starter's gain), and the same numbers for the server's own books.
struct DecidedMatch {
    Json::Value reply{Json::objectValue};
    int own = 0;
    int opponent = 0;
    std::vector<int> scorerSlots;  // "gps"
    std::vector<int> gains;        // "xpList"
    bool won() const { return own > opponent; }
    bool drawn() const { return own == opponent; }
};
DecidedMatch decideMatch(const MatchSetup& setup);

// The expected goals of the club (or of its opponent) when the opponent's strength stands
// `strengthAbove` above min(club level, 5): 1.5 - 0.35 d for the club, 1.1 + 0.35 d for the
// opponent, each within 0.2..3.5.
double goalMean(int strengthAbove, bool forTheClub);

// A Poisson draw of goals of that mean, at most 6.
int drawGoals(std::mt19937& random, double mean);
// `count` distinct player names ("given·family").
std::vector<std::string> playerNames(std::mt19937& random, int count);

// One fixture played by the club: its goals first.
struct PlayedFixture {
    int own = 0;
    int opponent = 0;
};
// One club's line of the league table.
struct TableRow {
    int rounds = 0;
    int points = 0;
    int wins = 0;
    int draws = 0;
    int losses = 0;
    void add(int scored, int conceded);
};

// The fixtures of a season: every opponent at home and away, the first leg in opponent order and
// then the second; fixture j meets opponent j mod n, at home when (j mod n + j / n) is even.
size_t fixtureCount(const std::vector<Opponent>& opponents);
const Opponent& fixtureOpponent(const std::vector<Opponent>& opponents, size_t fixture);
bool fixtureAtHome(const std::vector<Opponent>& opponents, size_t fixture);

// The "g002" reply of a season under way: "result" the fixtures played ({"guestClubName", "atHome",
// "h" own goals, "g" the opponent's}), "schedule" and "gameAtHome" the fixtures to come, "p" the
// opponents' codes, and the table ("roundCount", "scoreboard" points, "w", "d", "l") with the club
// under "player". Opponents missing from `table` have a line of zeros.
Json::Value seasonReply(const std::vector<Opponent>& opponents, const std::vector<PlayedFixture>& played,
                        const TableRow& own, const std::map<std::string, TableRow>& table);

// The club's place 1..n+1 in the table: one behind each opponent with more points, or as many
// points and more wins.
int tablePlace(const TableRow& own, const std::map<std::string, TableRow>& table);

}  // namespace standin
