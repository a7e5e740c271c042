#include "net/MatchupCommand.h"

#include <climits>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/Card.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/MatchScript.h"
#include "data/MatchType.h"
#include "data/MatchupDao.h"
#include "data/Sponsor.h"
#include "net/Message.h"
#include "net/ReplyUtil.h"
#include "net/SocketManager.h"
#include "platform/engine/Log.h"

namespace {

// The requests a match result sends: they go out in their order once the whole result has been
// read, so a result that fails halfway asks for nothing.
class FollowUps {
public:
    void add(std::string body, const char* code) { requests_.emplace_back(std::move(body), code); }
    void send() const {
        for (const auto& request : requests_)
            SocketManager::getInstance()->sendMessage(request.first, request.second);
    }

private:
    std::vector<std::pair<std::string, const char*>> requests_;
};

// The list of a member that has no entries.
const Json::Value kNoEntries(Json::arrayValue);

// League results: 1 won, 2 drawn, 3 lost (the codes of table schedule).
int resultCode(int own, int opponent) { return own > opponent ? 1 : own == opponent ? 2 : 3; }

// The starting eleven in slot order as the card store holds it; a slot whose id is missing or has
// no card stays empty.
std::vector<MatchStarter> readStarters() {
    std::vector<MatchStarter> starters(11);
    std::vector<std::string> ids;
    if (!CardDao::readCrew(ConfigDao::getStringForKey("crew"), ids)) return starters;
    for (size_t i = 0; i < ids.size() && i < starters.size(); ++i) {
        if (ids[i].empty()) continue;
        const CardRef card = CardDao::getCardById(ids[i]);
        if (!card) continue;
        starters[i].playerID = card->playerID;
        starters[i].playerName = card->playerName;
        starters[i].playerLevel = card->playerLevel;
        starters[i].experience = card->experience;
    }
    return starters;
}

// League counters, marking of the played fixture and, at the season's end, its record and the
// schedule refresh. True when the season ended.
bool applyLeague(Json::Value& result, int hs, int gs, FollowUps& followUps) {
    status["schedule_init"] = 2;
    reply::add(clubInfo, "leagueGameTimes", 1);
    reply::add(clubInfo, "leagueGoalTimes", hs);
    int code = resultCode(hs, gs);
    if (code == 1) {
        reply::add(clubInfo, "leagueWinTimes", 1);
        reply::add(clubInfo, "pveWinningStreak", 1);
        clubInfo["pveLosingStreak"] = 0;
    } else if (code == 3) {
        reply::add(clubInfo, "leagueLoseTimes", 1);
        clubInfo["pveWinningStreak"] = 0;
        reply::add(clubInfo, "pveLosingStreak", 1);
    } else {
        clubInfo["pveWinningStreak"] = 0;
        clubInfo["pveLosingStreak"] = 0;
    }
    MatchupDao::updateNextSchedule(code);
    if (json::getInt(result, "sbc") < 1) return false;
    // The season's last match: its record counts the fixture just marked.
    result["pveResult"] = MatchupDao::getScore();
    followUps.add("{}", "g002");
    return true;
}

void applyRanked(const Json::Value& result, int hs, int gs) {
    reply::add(clubInfo, "pvpGameTimes", 1);
    reply::add(clubInfo, "pvpGoalTimes", hs);
    int code = resultCode(hs, gs);
    if (code == 1) {
        reply::add(clubInfo, "pvpWinningTimes", 1);
        reply::add(clubInfo, "pvpWinningStreak", 1);
        clubInfo["pvpLosingStreak"] = 0;
    } else if (code == 3) {
        reply::add(clubInfo, "pvpLoseTimes", 1);
        clubInfo["pvpWinningStreak"] = 0;
        reply::add(clubInfo, "pvpLosingStreak", 1);
    } else {
        clubInfo["pvpWinningStreak"] = 0;
        clubInfo["pvpLosingStreak"] = 0;
    }
    int pchange = json::getInt(result, "pchange");
    if (pchange != 0) reply::add(clubInfo, "pvpRank", pchange);
}

// Cost of a challenge, and its count raised in status "challenge_info".
int applyChallenge(FollowUps& followUps) {
    bool high = json::getInt(status, "lastChallengeMatchup") == 1;
    Json::Value& info = status["challenge_info"];
    if (!info.isNull() && !info.isObject()) throw json::TypeError("challenge_info is not an object");
    reply::add(info, high ? "rht" : "rlt", 1);
    followUps.add("{}", "g003");
    return high ? apUseChallengeHigh : apUseChallengeLow;
}

CommandFamily::Result matchResult(const ReplyBody& body) {
    Json::Value& result = body.value;
    if (!reply::isObject(result, "g001")) return std::nullopt;
    if (json::has(result, "ret")) {
        return json::getInt(result, "ret");
    }

    const int gameLevel = json::getInt(clubInfo, "gameLevel");
    status["lastGameLevel"] = gameLevel;
    if (json::getInt(clubInfo, "actionPoint") == json::getInt(clubInfo, "actionPointMax")) {
        // The points are about to drop below the maximum: the refill countdown starts on the server's
        // clock.
        clubInfo["nextUpdateTime"] =
            reply::clampInt(static_cast<int64_t>(Global::timestamp()) - timestampFix + 300);
    }

    const int type = json::getInt(result, "t");
    const int hs = json::getInt(result, "hs");
    const int gs = json::getInt(result, "gs");
    int cost = 0;
    bool sponsorsChanged = false;  // a season end or a road win
    std::optional<int> coupons;    // prize coupons a road match raises by its "pb"
    FollowUps followUps;
    switch (type) {
        case static_cast<int>(MatchType::League):
            cost = ruleAt(apUsePve, gameLevel);
            sponsorsChanged = applyLeague(result, hs, gs, followUps);
            break;
        case static_cast<int>(MatchType::Ranked):
            cost = apUsePvp;
            applyRanked(result, hs, gs);
            break;
        case static_cast<int>(MatchType::Challenge):
            cost = applyChallenge(followUps);
            break;
        case static_cast<int>(MatchType::Group):
            cost = apUseGroup;
            reply::add(clubInfo, "cash", -cashUseGroup);
            break;
        case static_cast<int>(MatchType::Road):
            cost = ruleAt(apUseRoad, json::getInt(status, "last_stage"));
            if (hs > gs) {
                followUps.add("{}", "g006");
                sponsorsChanged = true;
            }
            if (json::getInt(result, "pb") >= 1) coupons = MatchScript::prizeCoupons(result);
            break;
        default:
            engine::logf(engine::LogLevel::Warn, "match result of unknown type %d: no script is kept", type);
            break;
    }

    reply::add(clubInfo, "actionPoint", -static_cast<int64_t>(cost));
    reply::add(clubInfo, "money",
               static_cast<int64_t>(json::getInt(result, "gate")) + json::getInt(result, "bonus") +
                   json::getInt(result, "sbm"));
    reply::add(clubInfo, "cash", coupons ? *coupons : MatchScript::prizeCoupons(result));

    if (sponsorsChanged || Sponsor::checkSponsor()) followUps.add("", "x001");
    if (json::has(result, "p")) status["isTansferInit"] = false;
    // The ball value is kept within 50..150 before the players are touched.
    result["b"] = MatchScript::clampBall(json::getInt(result, "b"));

    // Starters: one more match each, the experience of those whose level stays, the goals.
    MatchLineUp lineUp = MatchScript::lineUp(result, readStarters(), json::getInt(clubInfo, "usedFormation"));
    for (const StarterProgress& starter : lineUp.starters) {
        CardDao::updateCardPlayedTimes(starter.playerID);
        // A player who levels up gets the server's values with the "t010" reply.
        if (!starter.levelChanged) CardDao::updateCardExperience(starter.playerID, starter.experience);
    }
    for (const std::string& scorer : lineUp.scorerIds) CardDao::updateCardGoalTimes(scorer);

    std::string refresh;
    if (lineUp.levelUpIds.empty()) {
        refresh = CardDao::getCardsUpdate();
    } else {
        Json::Value ids(Json::arrayValue);
        for (const std::string& id : lineUp.levelUpIds) ids.append(id);
        refresh = json::write(ids);
    }
    followUps.add(refresh, "t010");

    MatchScriptResult script = MatchScript::build(result, lineUp);
    if (script.key) ConfigDao::setString(*script.key, script.text);
    followUps.send();
    // Last: the waiting dialog finds the script stored once it sees the 0.
    return 0;
}

CommandFamily::Result schedule(const ReplyBody& body) {
    const Json::Value& result = body.value;
    if (!reply::isObject(result, "g002")) return std::nullopt;
    MatchupDao::clearSchedule();
    MatchupDao::clearScoreboard();

    // Lists without entries are skipped whatever their type (a server may write an empty map as []).
    auto hasEntries = [&result](const char* key) { return json::has(result, key) && !result[key].empty(); };
    for (const Json::Value& played : hasEntries("result") ? json::getArray(result, "result") : kNoEntries) {
        Schedule row;
        row.enemy = json::getString(played, "guestClubName");
        row.isHome = json::getBool(played, "atHome") ? 0 : 1;
        int h = json::getInt(played, "h");
        int g = json::getInt(played, "g");
        row.result = std::to_string(h) + ":" + std::to_string(g);
        row.isWin = resultCode(h, g);
        row.info = 0;
        MatchupDao::saveSchedule(&row);
    }

    // The home flags and strengths are looked up only for fixtures to come, the counts only for
    // clubs of the table.
    if (hasEntries("schedule")) {
        const Json::Value& toCome = json::getArray(result, "schedule");
        const Json::Value& atHome = json::getArray(result, "gameAtHome");
        const Json::Value& strength = json::getObject(result, "p");
        for (Json::ArrayIndex j = 0; j < toCome.size(); ++j) {
            Schedule row;
            row.enemy = json::asString(toCome[j]);
            row.isHome = j < atHome.size() && json::asBool(atHome[j]) ? 0 : 1;
            row.result = "未赛";
            row.info = strength.isMember(row.enemy) ? json::asInt(strength[row.enemy]) : 0;
            row.isWin = 0;
            MatchupDao::saveSchedule(&row);
        }
    }

    if (hasEntries("roundCount")) {
        const Json::Value& rounds = json::getObject(result, "roundCount");
        const Json::Value& points = json::getObject(result, "scoreboard");
        const Json::Value& wins = json::getObject(result, "w");
        const Json::Value& draws = json::getObject(result, "d");
        const Json::Value& losses = json::getObject(result, "l");
        auto countOf = [](const Json::Value& counts, const std::string& name) {
            return counts.isMember(name) ? json::asInt(counts[name]) : 0;
        };
        for (const std::string& name : rounds.getMemberNames()) {
            Scoreboard row;
            row.team = name == "player" ? json::getString(clubInfo, "clubName") : name;
            row.round = json::asInt(rounds[name]);
            row.score = countOf(points, name);
            row.win = countOf(wins, name);
            row.draw = countOf(draws, name);
            row.lose = countOf(losses, name);
            MatchupDao::saveScoreboard(&row);
        }
    }

    status["schedule_init"] = 1;
    return 0;
}

CommandFamily::Result tournament(const ReplyBody& body) {
    const Json::Value& result = body.value;
    if (!reply::isObject(result, "g003")) return std::nullopt;
    status["challenge_info"] = result;
    return 0;
}

CommandFamily::Result groupRank(const ReplyBody& body) {
    const Json::Value& result = body.value;
    if (!reply::isObject(result, "g004")) return std::nullopt;
    // Read the ranking before anything changes, so a bad entry leaves the old state whole.
    std::vector<TeamScore> rows;
    for (const Json::Value& entry : json::getArray(result, "r")) {
        TeamScore row;
        row.name = json::getString(entry, "c");
        row.score = json::getInt(entry, "s");
        rows.push_back(row);
    }
    MatchupDao::clearGroupScore();
    status["groupInfo"] = result;
    if (!rows.empty()) {
        for (TeamScore& row : rows) MatchupDao::saveGroupScore(&row);
        MatchupDao::getPlayerGroupRank();
    } else {
        status["groupInfo"]["rank"] = 0;
        status["groupInfo"]["score"] = 0;
    }
    return 0;
}

CommandFamily::Result groupSignin(const ReplyBody& body) {
    const Json::Value& result = body.value;
    if (!reply::isObject(result, "g005")) return std::nullopt;
    return json::getInt(result, "ret");
}

CommandFamily::Result stageInfo(const ReplyBody& body) {
    Json::Value& result = body.value;
    if (!reply::isObject(result, "g006")) return std::nullopt;
    // The step to play next is one above the last one played (1 when the reply has none).
    result["step"] = static_cast<Json::Int64>(json::getInt(result, "step")) + 1;
    result["hstep"] = static_cast<Json::Int64>(json::getInt(result, "hstep")) + 1;
    int ret = json::getInt(result, "ret");
    status["roadInfo"] = std::move(result);
    return ret;
}

CommandFamily& family() {
    static CommandFamily table('g', {
                                        {1, &matchResult},
                                        {2, &schedule},
                                        {3, &tournament},
                                        {4, &groupRank},
                                        {5, &groupSignin},
                                        {6, &stageInfo},
                                    });
    return table;
}

}  // namespace

void MatchupCommand::runTask(Message* message) { family().runTask(message); }

void MatchupCommand::runTask(Message* message, Json::Value& parsed) { family().runTask(message, parsed); }

bool MatchupCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler MatchupCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void MatchupCommand::setMatchup(const std::string& body) { family().call(1, body); }
void MatchupCommand::setSchedule(const std::string& body) { family().call(2, body); }
void MatchupCommand::setTournament(const std::string& body) { family().call(3, body); }
void MatchupCommand::getGroupedMatchRank(const std::string& body) { family().call(4, body); }
void MatchupCommand::groupedMatchSignin(const std::string& body) { family().call(5, body); }
void MatchupCommand::getStageGameInfo(const std::string& body) { family().call(6, body); }
