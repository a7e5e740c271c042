#include "data/MatchupDao.h"

#include <exception>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/KompexSQLiteManage.h"
#include "data/RandomRow.h"

namespace {

// Result text of a fixture not yet played.
const char* const kNotPlayed = "未赛";

void runWrite(const char* sql, const char* purpose) {
    try {
        auto st = db::cacheStatement();
        st->prepare(sql);
        st->execute();
    } catch (const std::exception& e) {
        db::logError(purpose, e);
    }
}

Schedule* readSchedule(const db::Statement& st) {
    Schedule* s = new Schedule();
    s->enemy = st.columnText(1);
    s->isHome = st.columnInt(2);
    s->result = st.columnText(3);
    s->info = st.columnInt(4);
    s->isWin = st.columnInt(5);
    return s;
}

// The query text of the first fixture not yet played, built from constant pieces only.
std::string firstNotPlayed(const char* columns) {
    return std::string("SELECT ") + columns + " FROM schedule WHERE result = '" + kNotPlayed +
           "' ORDER By id Limit 1";
}

}  // namespace

void MatchupDao::clearSchedule() {
    // The sequence first, so the rebuilt season is numbered from 1 again.
    runWrite("update sqlite_sequence set seq=0 where name='schedule'", "MatchupDao::clearSchedule sequence");
    runWrite("delete from schedule", "MatchupDao::clearSchedule");
}

void MatchupDao::clearScoreboard() { runWrite("delete from scoreboard", "MatchupDao::clearScoreboard"); }

void MatchupDao::clearGroupScore() { runWrite("delete from groupScore", "MatchupDao::clearGroupScore"); }

void MatchupDao::saveSchedule(Schedule* schedule) {
    if (!schedule) return;
    try {
        auto st = db::cacheStatement();
        st->prepare(
            "INSERT INTO schedule (enemy, isHome, result, info, isWin) VALUES (@enemy, @isHome, @result, "
            "@info, "
            "@isWin)");
        st->bind(1, schedule->enemy);
        st->bind(2, schedule->isHome);
        st->bind(3, schedule->result);
        st->bind(4, schedule->info);
        st->bind(5, schedule->isWin);
        st->execute();
    } catch (const std::exception& e) {
        db::logError("MatchupDao::saveSchedule", e);
    }
}

void MatchupDao::saveScoreboard(Scoreboard* scoreboard) {
    if (!scoreboard) return;
    try {
        auto st = db::cacheStatement();
        st->prepare(
            "INSERT INTO scoreboard (team, round, score, win, draw, lose) VALUES (@team, @round, @score, "
            "@win, "
            "@draw, @lose)");
        st->bind(1, scoreboard->team);
        st->bind(2, scoreboard->round);
        st->bind(3, scoreboard->score);
        st->bind(4, scoreboard->win);
        st->bind(5, scoreboard->draw);
        st->bind(6, scoreboard->lose);
        st->execute();
    } catch (const std::exception& e) {
        db::logError("MatchupDao::saveScoreboard", e);
    }
}

void MatchupDao::saveGroupScore(TeamScore* score) {
    if (!score) return;
    try {
        auto st = db::cacheStatement();
        st->prepare("INSERT INTO groupScore (name, score) VALUES (@name, @score)");
        st->bind(1, score->name);
        st->bind(2, score->score);
        st->execute();
    } catch (const std::exception& e) {
        db::logError("MatchupDao::saveGroupScore", e);
    }
}

std::vector<Schedule*> MatchupDao::getAllSchedule() {
    std::vector<Schedule*> list;
    try {
        auto st = db::cacheStatement();
        st->prepare("SELECT * FROM schedule ORDER BY id ASC");
        while (st->step()) list.push_back(readSchedule(*st));
    } catch (const std::exception& e) {
        db::logError("MatchupDao::getAllSchedule", e);
    }
    return list;
}

std::vector<Scoreboard*> MatchupDao::getAllScoreboard() {
    std::vector<Scoreboard*> list;
    try {
        auto st = db::cacheStatement();
        st->prepare("SELECT * FROM scoreboard ORDER BY score DESC, win DESC, draw DESC, lose ASC");
        while (st->step()) {
            Scoreboard* row = new Scoreboard();
            list.push_back(row);
            row->team = st->columnText(0);
            row->round = st->columnInt(1);
            row->score = st->columnInt(2);
            row->win = st->columnInt(3);
            row->draw = st->columnInt(4);
            row->lose = st->columnInt(5);
        }
    } catch (const std::exception& e) {
        db::logError("MatchupDao::getAllScoreboard", e);
    }
    return list;
}

std::vector<TeamScore*> MatchupDao::getALLGroupScore() {
    std::vector<TeamScore*> list;
    try {
        auto st = db::cacheStatement();
        st->prepare("SELECT * FROM groupScore ORDER BY score DESC, name ASC");
        while (st->step()) {
            TeamScore* row = new TeamScore();
            list.push_back(row);
            row->name = st->columnText(0);
            row->score = st->columnInt(1);
        }
    } catch (const std::exception& e) {
        db::logError("MatchupDao::getALLGroupScore", e);
    }
    return list;
}

void MatchupDao::getPlayerGroupRank() {
    int rank = 0;
    int score = 0;
    try {
        std::string own = json::getString(clubInfo, "clubName");
        auto st = db::cacheStatement();
        st->prepare("SELECT * FROM groupScore ORDER BY score DESC, name ASC");
        while (st->step()) {
            ++rank;
            if (st->columnText(0) == own) {
                score = st->columnInt(1);
                break;
            }
        }
    } catch (const std::exception& e) {
        db::logError("MatchupDao::getPlayerGroupRank", e);
        return;
    }
    Json::Value& info = status["groupInfo"];
    if (!info.isNull() && !info.isObject()) return;  // not a ranking document: leave it alone
    info["rank"] = rank;
    info["score"] = score;
}

Schedule* MatchupDao::getNextSchedule() {
    try {
        auto st = db::cacheStatement();
        st->prepare(firstNotPlayed("*"));
        if (!st->step()) return nullptr;
        Schedule* next = readSchedule(*st);
        next->isWin = 0;
        return next;
    } catch (const std::exception& e) {
        db::logError("MatchupDao::getNextSchedule", e);
        return nullptr;
    }
}

void MatchupDao::updateNextSchedule(int isWin) {
    try {
        int id = 0;
        {
            auto find = db::cacheStatement();
            find->prepare(firstNotPlayed("id"));
            if (!find->step()) return;
            id = find->columnInt(0);
        }
        auto st = db::cacheStatement();
        st->prepare("UPDATE schedule SET result = 'x:x', isWin = @isWin WHERE id = @id");
        st->bind(1, isWin);
        st->bind(2, id);
        st->execute();
    } catch (const std::exception& e) {
        db::logError("MatchupDao::updateNextSchedule", e);
    }
}

std::string MatchupDao::getScore() {
    int wins = 0, draws = 0, losses = 0;
    try {
        auto st = db::cacheStatement();
        st->prepare("SELECT * FROM schedule");
        while (st->step()) {
            switch (st->columnInt(5)) {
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
        }
    } catch (const std::exception& e) {
        db::logError("MatchupDao::getScore", e);
    }
    return std::to_string(wins) + "胜" + std::to_string(draws) + "平" + std::to_string(losses) + "负";
}

std::string MatchupDao::getEvent(int type) {
    return db::randomPresetText(
        "MatchupDao::getEvent", "SELECT count(*) FROM event WHERE type = @type",
        "SELECT event FROM event WHERE type = @type ORDER BY rowid LIMIT 1 OFFSET @offset", {type});
}
