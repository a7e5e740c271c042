#include "data/MatchupDao.h"

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/Dao.h"
#include "data/RandomRow.h"

namespace {

// Result text of a fixture not yet played.
const char* const kNotPlayed = "未赛";
const char* const kGroupRanking = "SELECT * FROM groupScore ORDER BY score DESC, name ASC";

Schedule* readSchedule(const db::Statement& st) {
    Schedule* s = new Schedule();
    s->enemy = st.columnText(1);
    s->isHome = st.columnInt(2);
    s->result = st.columnText(3);
    s->info = st.columnInt(4);
    s->isWin = st.columnInt(5);
    return s;
}

// The query of the first fixture not yet played, built from constant pieces only.
std::string firstNotPlayed(const char* columns) {
    return std::string("SELECT ") + columns + " FROM schedule WHERE result = '" + kNotPlayed +
           "' ORDER By id Limit 1";
}

}  // namespace

void MatchupDao::clearSchedule() {
    // The sequence first, so the rebuilt season is numbered from 1 again.
    db::write("MatchupDao::clearSchedule sequence", "update sqlite_sequence set seq=0 where name='schedule'");
    db::write("MatchupDao::clearSchedule", "delete from schedule");
}

void MatchupDao::clearScoreboard() { db::write("MatchupDao::clearScoreboard", "delete from scoreboard"); }

void MatchupDao::clearGroupScore() { db::write("MatchupDao::clearGroupScore", "delete from groupScore"); }

void MatchupDao::saveSchedule(Schedule* schedule) {
    if (!schedule) return;
    db::write(
        "MatchupDao::saveSchedule",
        "INSERT INTO schedule (enemy, isHome, result, info, isWin) VALUES (@enemy, @isHome, @result, @info, "
        "@isWin)",
        [schedule](db::Statement& st) {
            st.bind(1, schedule->enemy);
            st.bind(2, schedule->isHome);
            st.bind(3, schedule->result);
            st.bind(4, schedule->info);
            st.bind(5, schedule->isWin);
        });
}

void MatchupDao::saveScoreboard(Scoreboard* scoreboard) {
    if (!scoreboard) return;
    db::write(
        "MatchupDao::saveScoreboard",
        "INSERT INTO scoreboard (team, round, score, win, draw, lose) VALUES (@team, @round, @score, @win, "
        "@draw, @lose)",
        [scoreboard](db::Statement& st) {
            st.bind(1, scoreboard->team);
            st.bind(2, scoreboard->round);
            st.bind(3, scoreboard->score);
            st.bind(4, scoreboard->win);
            st.bind(5, scoreboard->draw);
            st.bind(6, scoreboard->lose);
        });
}

void MatchupDao::saveGroupScore(TeamScore* score) {
    if (!score) return;
    db::write("MatchupDao::saveGroupScore", "INSERT INTO groupScore (name, score) VALUES (@name, @score)",
              [score](db::Statement& st) {
                  st.bind(1, score->name);
                  st.bind(2, score->score);
              });
}

std::vector<Schedule*> MatchupDao::getAllSchedule() {
    std::vector<Schedule*> list;
    db::read("MatchupDao::getAllSchedule", "SELECT * FROM schedule ORDER BY id ASC", nullptr,
             [&list](const db::Statement& st) {
                 list.push_back(readSchedule(st));
                 return true;
             });
    return list;
}

std::vector<Scoreboard*> MatchupDao::getAllScoreboard() {
    std::vector<Scoreboard*> list;
    db::read("MatchupDao::getAllScoreboard",
             "SELECT * FROM scoreboard ORDER BY score DESC, win DESC, draw DESC, lose ASC", nullptr,
             [&list](const db::Statement& st) {
                 Scoreboard* row = new Scoreboard();
                 list.push_back(row);
                 row->team = st.columnText(0);
                 row->round = st.columnInt(1);
                 row->score = st.columnInt(2);
                 row->win = st.columnInt(3);
                 row->draw = st.columnInt(4);
                 row->lose = st.columnInt(5);
                 return true;
             });
    return list;
}

std::vector<TeamScore*> MatchupDao::getALLGroupScore() {
    std::vector<TeamScore*> list;
    db::read("MatchupDao::getALLGroupScore", kGroupRanking, nullptr, [&list](const db::Statement& st) {
        TeamScore* row = new TeamScore();
        list.push_back(row);
        row->name = st.columnText(0);
        row->score = st.columnInt(1);
        return true;
    });
    return list;
}

void MatchupDao::getPlayerGroupRank() {
    const Json::Value& club = clubInfo;
    const std::string own = club.isObject() && club["clubName"].isString() ? club["clubName"].asString() : "";
    int rank = 0;
    int score = 0;
    bool read =
        db::read("MatchupDao::getPlayerGroupRank", kGroupRanking, nullptr, [&](const db::Statement& st) {
            ++rank;
            if (st.columnText(0) != own) return true;
            score = st.columnInt(1);
            return false;
        });
    if (!read) return;
    Json::Value& info = status["groupInfo"];
    if (!info.isNull() && !info.isObject()) return;  // not a ranking document: leave it alone
    info["rank"] = rank;
    info["score"] = score;
}

Schedule* MatchupDao::getNextSchedule() {
    Schedule* next = nullptr;
    db::read("MatchupDao::getNextSchedule", firstNotPlayed("*"), nullptr, [&next](const db::Statement& st) {
        next = readSchedule(st);
        next->isWin = 0;
        return false;
    });
    return next;
}

void MatchupDao::updateNextSchedule(int isWin) {
    int id = 0;
    bool found = false;
    db::read("MatchupDao::updateNextSchedule", firstNotPlayed("id"), nullptr, [&](const db::Statement& st) {
        id = st.columnInt(0);
        found = true;
        return false;
    });
    if (!found) return;
    db::write("MatchupDao::updateNextSchedule",
              "UPDATE schedule SET result = 'x:x', isWin = @isWin WHERE id = @id",
              [isWin, id](db::Statement& st) {
                  st.bind(1, isWin);
                  st.bind(2, id);
              });
}

std::string MatchupDao::getScore() {
    int wins = 0, draws = 0, losses = 0;
    db::read("MatchupDao::getScore", "SELECT * FROM schedule", nullptr, [&](const db::Statement& st) {
        switch (st.columnInt(5)) {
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
    return std::to_string(wins) + "胜" + std::to_string(draws) + "平" + std::to_string(losses) + "负";
}

std::string MatchupDao::getEvent(int type) {
    return db::randomPresetText(
        "MatchupDao::getEvent", "SELECT count(*) FROM event WHERE type = @type",
        "SELECT event FROM event WHERE type = @type ORDER BY rowid LIMIT 1 OFFSET @offset", {type});
}
