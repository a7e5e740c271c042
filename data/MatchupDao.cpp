/*
 * Turns rows of the schedule, scoreboard and groupScore tables into value records and back, with
 * one column list per table that fixes the order for its reader and its writer. A row callback
 * returns true to go on and false to stop at the current row. The season moves forward through the
 * result text: the fixture with the lowest id that still has the unplayed text is the next one,
 * and updateNextSchedule replaces that text, so a later search finds the fixture after it.
 * getPlayerGroupRank takes the club's name from clubInfo and leaves its outcome in status.
 */
#include "data/MatchupDao.h"

#include <map>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/Columns.h"
#include "data/Dao.h"
#include "data/PresetRows.h"
#include "data/RandomRow.h"

namespace {

// Result text of a fixture not yet played.
const char* const kNotPlayed = "未赛";

// The columns of each record, as its reader reads them and its writer binds them.
const db::Columns& scheduleColumns() {
    static const db::Columns kColumns{"enemy", "isHome", "result", "info", "isWin"};
    return kColumns;
}

const db::Columns& scoreboardColumns() {
    static const db::Columns kColumns{"team", "round", "score", "win", "draw", "lose"};
    return kColumns;
}

const db::Columns& groupScoreColumns() {
    static const db::Columns kColumns{"name", "score"};
    return kColumns;
}

// Result columns count from 0 while the parameters bound in saveSchedule count from 1, so isHome
// is column 1 here and parameter 2 there. A column added to the list has to be added in both
// places.
Schedule readSchedule(const db::Statement& st) {
    Schedule s;
    s.enemy = st.columnText(0);
    s.isHome = st.columnInt(1);
    s.result = st.columnText(2);
    s.info = st.columnInt(3);
    s.isWin = st.columnInt(4);
    return s;
}

Scoreboard readScoreboard(const db::Statement& st) {
    Scoreboard row;
    row.team = st.columnText(0);
    row.round = st.columnInt(1);
    row.score = st.columnInt(2);
    row.win = st.columnInt(3);
    row.draw = st.columnInt(4);
    row.lose = st.columnInt(5);
    return row;
}

TeamScore readGroupScore(const db::Statement& st) {
    TeamScore row;
    row.name = st.columnText(0);
    row.score = st.columnInt(1);
    return row;
}

// The group ranking, in the order of `getALLGroupScore`.
const std::string& groupRanking() {
    // The name settles equal scores, which keeps the order of such clubs fixed. getALLGroupScore
    // and getPlayerGroupRank both use this text, so the counted rank agrees with the place in the
    // list.
    static const std::string kSql =
        groupScoreColumns().selectFrom("groupScore ORDER BY score DESC, name ASC");
    return kSql;
}

// The query of the first fixture not yet played, built from constant pieces only.
std::string firstNotPlayed(const std::string& columns) {
    // The unplayed text is set into the SQL as a quoted literal, which works because it contains
    // no quote character.
    return "SELECT " + columns + " FROM schedule WHERE result = '" + kNotPlayed + "' ORDER By id Limit 1";
}

}  // namespace

void MatchupDao::clearSchedule() {
    // The sequence first, so the rebuilt season is numbered from 1 again.
    db::write("MatchupDao::clearSchedule sequence", "update sqlite_sequence set seq=0 where name='schedule'");
    db::write("MatchupDao::clearSchedule", "delete from schedule");
}

void MatchupDao::clearScoreboard() { db::write("MatchupDao::clearScoreboard", "delete from scoreboard"); }

void MatchupDao::clearGroupScore() { db::write("MatchupDao::clearGroupScore", "delete from groupScore"); }

void MatchupDao::saveSchedule(const Schedule* schedule) {
    if (!schedule) return;
    // The column list has no id, so the database numbers the row itself and the order of the save
    // calls becomes the season order.
    db::write("MatchupDao::saveSchedule", scheduleColumns().insertInto("schedule"),
              [schedule](db::Statement& st) {
                  st.bind(1, schedule->enemy);
                  st.bind(2, schedule->isHome);
                  st.bind(3, schedule->result);
                  st.bind(4, schedule->info);
                  st.bind(5, schedule->isWin);
              });
}

void MatchupDao::saveScoreboard(const Scoreboard* scoreboard) {
    if (!scoreboard) return;
    db::write("MatchupDao::saveScoreboard", scoreboardColumns().insertInto("scoreboard"),
              [scoreboard](db::Statement& st) {
                  st.bind(1, scoreboard->team);
                  st.bind(2, scoreboard->round);
                  st.bind(3, scoreboard->score);
                  st.bind(4, scoreboard->win);
                  st.bind(5, scoreboard->draw);
                  st.bind(6, scoreboard->lose);
              });
}

void MatchupDao::saveGroupScore(const TeamScore* score) {
    if (!score) return;
    db::write("MatchupDao::saveGroupScore", groupScoreColumns().insertInto("groupScore"),
              [score](db::Statement& st) {
                  st.bind(1, score->name);
                  st.bind(2, score->score);
              });
}

std::vector<Schedule> MatchupDao::getAllSchedule() {
    std::vector<Schedule> list;
    db::read("MatchupDao::getAllSchedule", scheduleColumns().selectFrom("schedule ORDER BY id ASC"), nullptr,
             [&list](const db::Statement& st) {
                 list.push_back(readSchedule(st));
                 return true;
             });
    return list;
}

std::vector<Scoreboard> MatchupDao::getAllScoreboard() {
    std::vector<Scoreboard> list;
    db::read("MatchupDao::getAllScoreboard",
             scoreboardColumns().selectFrom("scoreboard ORDER BY score DESC, win DESC, draw DESC, lose ASC"),
             nullptr, [&list](const db::Statement& st) {
                 list.push_back(readScoreboard(st));
                 return true;
             });
    return list;
}

std::vector<TeamScore> MatchupDao::getALLGroupScore() {
    std::vector<TeamScore> list;
    db::read("MatchupDao::getALLGroupScore", groupRanking(), nullptr, [&list](const db::Statement& st) {
        list.push_back(readGroupScore(st));
        return true;
    });
    return list;
}

void MatchupDao::getPlayerGroupRank() {
    // A const reference matters here: on a const value JsonCpp's lookup of an absent key gives
    // null, where the non-const one would add the key to the document. The object test comes first
    // because a keyed lookup is not allowed on, say, a text or a number.
    const Json::Value& club = clubInfo;
    const std::string own = club.isObject() && club["clubName"].isString() ? club["clubName"].asString() : "";
    int rank = 0;
    int score = 0;
    bool read =
        db::read("MatchupDao::getPlayerGroupRank", groupRanking(), nullptr, [&](const db::Statement& st) {
            // Counted before the comparison, so the first row is place 1. For a club in third
            // place two rows go on and the third ends the reading, with rank 3 and that row's
            // score.
            ++rank;
            TeamScore row = readGroupScore(st);
            if (row.name != own) return true;
            score = row.score;
            return false;
        });
    if (!read) return;
    Json::Value& info = status["groupInfo"];
    if (!info.isNull() && !info.isObject()) return;  // not a ranking document: leave it alone
    // JsonCpp turns a null value into an object at its first keyed assignment, so a null entry
    // becomes a ranking document here, while an existing one keeps its other keys.
    info["rank"] = rank;
    info["score"] = score;
}

std::optional<Schedule> MatchupDao::getNextSchedule() {
    std::optional<Schedule> next;
    db::read("MatchupDao::getNextSchedule", firstNotPlayed(scheduleColumns().names()), nullptr,
             [&next](const db::Statement& st) {
                 next = readSchedule(st);
                 // Overrides what the row held, so the caller sees 0 whatever the column contains.
                 next->isWin = 0;
                 return false;
             });
    return next;
}

// Looks up the id first and updates by that id afterwards, so the change is aimed at a single row
// even when many fixtures are still unplayed.
void MatchupDao::updateNextSchedule(int isWin) {
    int id = 0;
    bool found = false;
    db::read("MatchupDao::updateNextSchedule", firstNotPlayed("id"), nullptr, [&](const db::Statement& st) {
        id = st.columnInt(0);
        found = true;
        return false;
    });
    if (!found) return;
    // Replacing the unplayed text is what moves the season on. With fixtures 1 to 3 played and 4
    // and 5 open, this call marks 4 and the next one marks 5, so it must run once per match
    // played.
    db::write("MatchupDao::updateNextSchedule",
              "UPDATE schedule SET result = 'x:x', isWin = @isWin WHERE id = @id",
              [isWin, id](db::Statement& st) {
                  // SQLite numbers named parameters by their first appearance in the statement,
                  // which makes @isWin 1 and @id 2. Changing their order in the text means
                  // changing these numbers too.
                  st.bind(1, isWin);
                  st.bind(2, id);
              });
}

std::string MatchupDao::getScore() {
    int wins = 0, draws = 0, losses = 0;
    db::read("MatchupDao::getScore", "SELECT isWin FROM schedule", nullptr, [&](const db::Statement& st) {
        switch (st.columnInt(0)) {
            case 1:
                ++wins;
                break;
            case 2:
                ++draws;
                break;
            default:
                ++losses;
                break;
        }
        return true;
    });
    // Codes 1, 1, 2 and 3 in the table give "2胜1平1负".
    return std::to_string(wins) + "胜" + std::to_string(draws) + "平" + std::to_string(losses) + "负";
}

std::string MatchupDao::getEvent(int type) {
    // Every template by kind, each kind's in row order.
    using ByType = std::map<int, std::vector<std::string>>;
    // Static, so the map outlives the call and later calls choose from memory. The table is read
    // again when the preset connection has changed or the previous attempt failed.
    static db::PresetRows<ByType> templates([](ByType& rows) {
        return db::read(
            "MatchupDao::getEvent", "SELECT type, event FROM event ORDER BY rowid", nullptr,
            [&rows](const db::Statement& st) {
                // The index operator creates a kind's list at its first row. Reading by rowid
                // keeps each list in a fixed order, so the same draw picks the same template.
                rows[st.columnInt(0)].push_back(st.columnText(1));
                return true;
            },
            true);
    });
    const ByType* all = templates.get();
    if (!all) return std::string();
    // The map is const here, so the kind is searched with find; one without rows is handed on as
    // null, which randomRow answers with an empty text.
    auto kind = all->find(type);
    return db::randomRow(kind == all->end() ? nullptr : &kind->second);
}
