#pragma once
// Game data in the JSON forms the game server sends: player objects and squads, the starting eleven,
// the club record, the server list and the other start-up and hub replies. Plain builders without
// state, shared by the stand-in server program and the tests, so that both speak one form.
//
// Types follow what the client's reply handlers read: in a player object "pid", "prid", "pn" and "pc"
// are texts and every other member a number; in the club record every member but the two names is an
// integer; coupons ("cash") are in tenths of the amount shown.
#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace standin {

// Template numbers of the preset's player cards (CARD_ID 1001 to 1160).
constexpr int kFirstTemplate = 1001;
constexpr int kLastTemplate = 1160;

// The CARD_ID numbers of a preset SQL text ("INSERT INTO cardtemplate ... VALUES (1001, ...").
std::vector<int> templateIdsFromSql(const std::string& sqlText);
// The same read from a file; the fixed range 1001..1160 when the file cannot be read or names none.
std::vector<int> templateIdsFromFile(const std::string& path, bool* fromFile = nullptr);
// The player names of a preset SQL text by CARD_ID (the second column: "VALUES (1001, '名字', ...").
std::map<int, std::string> templateNamesFromSql(const std::string& sqlText);
// The same read from a file; none when it cannot be read.
std::map<int, std::string> templateNamesFromFile(const std::string& path);

// One player as the server describes it.
struct Player {
    std::string pid;      // the server's id of the player
    int prid = 0;         // preset template number, 0 for none
    std::string name;     // used by the client only when prid is 0
    std::string comment;  // likewise
    int level = 1;
    int offense = 0;
    int defense = 0;
    int offenseQuality = 0;
    int defenseQuality = 0;
    int playerClass = 1;  // card colour 1-5
    int position = 1;     // 1 forward, 2 midfield, 3 defence, 4 goalkeeper
    int experience = 0;
    int avatar = 1;          // head image number
    double sportLife = 0.0;  // career value
    int playerType = 1;      // 1 power, 2 speed, 3 technique, other versatile
    int abroadTimes = 0;
    int goals = 0;
    int played = 0;
};

// The short-key player object: "pid", "prid" (decimal text), "pn", "pc" texts, the rest numbers.
Json::Value playerObject(const Player& player);
// A transfer offer: the player object with "ttl", the seconds the offer has left.
Json::Value transferOffer(const Player& player, int ttlSeconds);

// Level of an experience: floor(experience ^ 0.3), the exponent being the single-precision 0.3 widened.
int levelForExperience(int experience);

// Positions of a squad in slot order of a 4-4-2 line-up followed by the substitutes.
constexpr int kSquadSize = 20;
// A plausible squad of kSquadSize players: 4 forwards, 6 midfielders, 7 defenders, 3 goalkeepers, each
// with a distinct template of `templates` (chosen by `seed`), ids `idPrefix` + "-01" ... The first
// eleven are the starters of a 4-4-2 in slot order (forwards, midfield, defence, goalkeeper).
std::vector<Player> makeSquad(const std::vector<int>& templates, uint32_t seed, const std::string& idPrefix);
// Transfer offers for a club: `count` players with templates of `templates` not used by `exclude`.
std::vector<Player> makeOffers(const std::vector<int>& templates, const std::vector<Player>& exclude,
                               uint32_t seed, const std::string& idPrefix, int count);

// Experienced substitutes for the development pages: `blue` players of class 3, then `purple` of
// class 4, each above level 19 (levels 20 to 24), at midfield, in defence or in goal (never forwards),
// with attack plus defence below that of any player `makeSquad` makes for their position (so a line-up
// of the strongest leaves them out), late in their career, templates not used by `exclude`, ids
// `idPrefix` + "-01" ...
std::vector<Player> makeVeterans(const std::vector<int>& templates, const std::vector<Player>& exclude,
                                 uint32_t seed, const std::string& idPrefix, int blue, int purple);

// The "t001" reply: an array of player objects.
Json::Value squadReply(const std::vector<Player>& squad);
// The "t005" reply {"crew": {"1": pid, ..., "11": pid}} of the squad's first eleven (fewer when the
// squad is shorter).
Json::Value crewReply(const std::vector<Player>& squad);

// A club as the server keeps it.
struct Club {
    std::string clubName;
    std::string nickName;
    int clubFlag = 1;
    int money = 5000;  // gold
    int cash = 500;    // coupons, tenths of the amount shown (500 = 5000 shown)
    int honour = 0;
    int actionPoint = 30;
    int actionPointMax = 30;
    int64_t nextUpdateTime = 0;  // server time of the next action point
    int gameLevel = 1;
    int vipttl = 0;
    int statues = 1001;  // tutorial progress: N x 1000 chapter N due, N x 1000 + 1 done
    int trainLevel = 1;
    int arenaLevel = 1;
    int maxTeamMemberCount = 25;
    int usedFormation = 0;
    int usedTactics = 0;
    int newMails = 0;  // "m": mails waiting on the server
    int ageCards = 0;
    int iqCards = 0;
    int leagueGameTimes = 0, leagueGoalTimes = 0, leagueWinTimes = 0, leagueLoseTimes = 0;
    int pveWinningStreak = 0, pveLosingStreak = 0;
    int pvpGameTimes = 0, pvpGoalTimes = 0, pvpWinningTimes = 0, pvpLoseTimes = 0;
    int pvpWinningStreak = 0, pvpLosingStreak = 0, pvpRank = 1000;
};

// The "s001" reply: the club record, with "timestamp" the server time `now`.
Json::Value clubRecord(const Club& club, int64_t now);
// The "a001" reply: action points, coupons, gold, the next refill time, mails waiting and VIP time.
Json::Value actionPointReply(const Club& club, int64_t now);
// The "t007" reply {"iq", "age"}.
Json::Value itemCardsReply(const Club& club);

// One game server of the group.
struct GameServerEntry {
    int id = 0;
    std::string name;
    std::string ip = "127.0.0.1";
    int port = 0;
    int status = 0;  // 0 recommended, 1 normal, 2 busy, 3 registration closed, 4 offline
};

// The "i007" reply: {"ret": 0, "gameServerList": [{"gameserverid", "ip", "name", "port" (decimal text),
// "status"}]}.
Json::Value serverListReply(const std::vector<GameServerEntry>& servers);

// The "i001" reply: the client version `version` with its name, the update page, the announcement and
// the notices "l" (a text holding a JSON array of {"title", "url"}).
Json::Value versionReply(int version, const std::string& versionName, const std::string& updateUrl,
                         const std::string& announcement,
                         const std::vector<std::pair<std::string, std::string>>& notices);

// The "i002" reply {"ret", "userid" number}.
Json::Value registerReply(int ret, int64_t userId);
// One game account of an e-mail account.
struct GameAccountEntry {
    std::string uuid;
    int serverId = 0;
};
// The "i006" reply {"ret", "userid" text, "gameAccountList": [{"uuid", "serverID"}]}.
Json::Value accountLoginReply(int ret, int64_t userId, const std::vector<GameAccountEntry>& accounts);
// The "i004" reply {"ret", "uuid"} ("uuid" only on success).
Json::Value clubCreatedReply(int ret, const std::string& uuid);

// The "i003" reply: "t" the days signed in this month before today, "b" the month's day cells keyed
// "1", "2", ... each {"t": reward type 0-6}.
Json::Value signInReply(int signedDays, int cellCount);
// The reward type of the month's day `day` (1-based): 0 random player, 1 named player, 2 bone-age card,
// 3 insight card, 4 gold, 5 coupons, 6 VIP coupons.
int signInReward(int day);

// The sponsor counters of a club: daily gifts taken, and milestone levels claimed (league wins,
// goals and winning streak, normal and elite road stages; the ranked-match counters stay 0).
struct SponsorCounters {
    int count101 = 0, count102 = 0;
    int pew = 0, peg = 0, pes = 0, stg = 0, hstg = 0;
};
// The "x001" reply: "sps" a text holding the JSON array of claimable sponsor ids, "s" the counters.
Json::Value sponsorListReply(const std::vector<int>& claimable, const SponsorCounters& counters);
// The same with only the daily counters.
Json::Value sponsorListReply(const std::vector<int>& claimable, int count101, int count102);
// The "x003" reply: the club statistics "hpr", "l7c", "mes", "mps", "wbe", "wbp".
Json::Value clubStatisticsReply(const Club& club);

// One league opponent and its fixture code (strength digit, formation digit, style digit).
struct Opponent {
    std::string name;
    int code = 0;
};
// League opponents of a club: `count` names with fixture codes, chosen by `seed`. For a league level
// 1-9 the strengths lie from one below to two above min(level, 5) (within 1-9); without one (0) they
// are any of 1-9.
std::vector<Opponent> leagueOpponents(uint32_t seed, int count, int level = 0);
// The "g002" reply of a season not started: no results, the fixtures home and away against each
// opponent, and a table of zeros with the own club under "player" (see seasonReply, MatchData.h).
Json::Value scheduleReply(const std::vector<Opponent>& opponents);
// The "g003" reply: today's challenges played and their limits (3 high, 5 low), the action points
// shown ("hapf" 30, "lapf" 15), opponents, rewards (kind "i" 2: experience, coupons and gold) and
// the stamp "s" that a challenge request sends back.
Json::Value challengeReply(int highPlayed, int lowPlayed, int64_t stamp);
// The group league as one club sees it (the "g004" reply).
struct GroupView {
    int closed = 0;    // "ex": 1 between two rounds (the prize exchange is open)
    int signedUp = 0;  // "m"
    int inGroup = 0;   // "a": plays in a group of the running round
    int group = 0;     // "g"
    int played = 0;    // "t": group matches played this round
    int prize = 0;     // "b": the prize the club can expect (shown times ten)
    int pool = 0;      // "p": the group's prize pool (shown times ten)
    int honour = 0;    // "h"
    std::vector<std::pair<std::string, int>> ranking;  // "r": club names and points
};
// The "g004" reply: the group state and the ranking "r" of {"c", "s"}.
Json::Value groupReply(const GroupView& view);
// The same for a club in no group, with `rivals` and the club at 0 points in the ranking.
Json::Value groupReply(const Club& club, const std::vector<Opponent>& rivals);

// The nine prizes of the honour exchange, keys 1 to 9 in order: "c" honour cost, "t" kind (0 random
// player of class "n", 1 the player of template "n", 2 bone-age cards, 3 insight cards, 4 gold,
// 5 coupons in tenths, 6 VIP days), "n".
struct GroupPrize {
    int cost = 0;
    int kind = 0;
    int amount = 0;
};
const std::vector<GroupPrize>& groupPrizes();
// The "p003" reply: the group prizes "1" to "9", each {"c" honour cost, "t" kind, "n" amount}.
Json::Value groupPrizesReply();

// One step of the road campaign as the preset describes it (table road_team, step 1 and up).
struct RoadOpponent {
    int stage = 0;
    int step = 0;
    std::string name;
    int difficulty = 0;  // half stars
    int tactic = 0;      // style code
    int formation = 0;   // formation code 0-7
    int flag = 0;
};
// The step rows of a road_team SQL text ("INSERT INTO road_team (stage, step, name, difficulty,
// vipRewardType, rewardType, tactic, formation, flag) VALUES (...)"); the stage rows (step 0) are left
// out.
std::vector<RoadOpponent> roadOpponentsFromSql(const std::string& sqlText);
// The same read from a file; none when it cannot be read.
std::vector<RoadOpponent> roadOpponentsFromFile(const std::string& path);

// The road campaign as one club has come (the "g006" reply).
struct RoadView {
    int stage = 1;       // the highest open normal stage (1-8)
    int step = 0;        // steps won in it (the client adds 1: the step to play next)
    int eliteStage = 8;  // the highest open elite stage (9-16); 8 while the elite group is closed
    int eliteStep = 0;   // steps won in it
    std::map<int, double> conquerRate;  // by stage: the fraction of its steps won (stages missing: 0)
    std::vector<int> perfect;           // stage x 100 + step of the steps won without conceding
};
// The "g006" reply: "stage", "step", "hstage", "hstep", "conquerRate" an object keyed "1" to "16",
// "prefectGame" an array.
Json::Value roadReply(const RoadView& view);
// A road reply with no rates and no perfect steps.
Json::Value roadReply(int stage, int step, int eliteStage, int eliteStep);

// One mail waiting on the server.
struct MailEntry {
    std::string content;
    std::string from;  // sender's club id
    std::string fromName;
    std::string issuedDate;  // "YYYY-MM-DD HH:MM:SS"
    int flag = 1;
    int cash = 0;
    int money = 0;
};
// The "a003" reply {"sms": [mail objects]}.
Json::Value mailsReply(const std::vector<MailEntry>& mails);
// One friend club.
struct FriendEntry {
    std::string clubId;
    std::string clubName;
    std::string nickName;
    int power = 0;
    int pvpRank = 1000;
    int gameLevel = 1;
    int flag = 1;
};
// One club as the friend replies describe it: {"clubID", "clubName", "nickName" texts, "power",
// "pvpRank", "gameLevel", "flag" numbers}.
Json::Value friendObject(const FriendEntry& club);
// The "a007" and "a010" replies: a JSON array of friend clubs (empty for a new club).
Json::Value friendListReply(const std::vector<FriendEntry>& friends);
// The "a005" reply of a club found: {"ret": 0, "c": the club object as a compact JSON text}.
Json::Value foundClubReply(const FriendEntry& club);
// The "v001" reply: {"ret"}, with "msg" (three refresh flags, then the message) on 0 and "limit" on 5.
Json::Value voucherReply(int ret, const std::string& msg = "", int limit = 0);
// The "a014" reply {"ret": 0, "report": {"i" issue, "t" kind, "content": {"1".."5": "name,wins,games,n"}}}.
Json::Value weeklyReportReply(int issue, int kind, const std::vector<std::string>& rows);
// The "a015" reply {"a": a, "m": markers}: "m" is the markers' stored text (empty for none stored).
Json::Value milestoneReply(int a, const std::string& markersText);

}  // namespace standin
