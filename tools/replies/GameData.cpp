/*
 * Builds a game server's JSON replies, generates the random players and fixtures that go into
 * them, and reads card templates and road steps out of preset SQL text. Typically template numbers
 * come from the SQL, makeSquad, makeOffers or makeVeterans turn them into players, and squadReply
 * or crewReply turn those into JSON. Each generator starts its own random engine from the seed it
 * is given, so the number and order of draws decide the outcome: one extra draw changes everything
 * drawn after it. Nothing is kept between calls apart from constant tables and compiled patterns.
 */
#include "tools/replies/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "app/JsonUtil.h"
#include "tools/replies/MatchData.h"

namespace standin {
namespace {

// Slot order of a 4-4-2 line-up, then the substitutes: 4 forwards, 6 midfielders, 7 defenders,
// 3 goalkeepers in all.
const int kSquadPositions[kSquadSize] = {1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4,  // starters
                                         1, 1, 2, 2, 3, 3, 3, 4, 4};       // substitutes

// leagueOpponents shuffles indices into this table, so adding, removing or moving a name changes
// the opponents a given seed produces.
const char* const kClubNames[] = {
    "北岸流浪者", "铁港联",   "银湖竞技", "红石城",   "松岭体育", "白沙湾",   "青川联合",
    "金谷队",     "东堤码头", "星原城",   "雾山竞技", "枫桥联",   "河口体育", "黑森林",
    "南风港",     "远山联",   "潮汐城",   "石桥竞技", "蓝湾联合", "晨光体育",
};
constexpr int kClubNameCount = sizeof(kClubNames) / sizeof(kClubNames[0]);

std::mt19937 generator(uint32_t seed) { return std::mt19937(seed); }

// Both ends are included, and low must not exceed high. The standard leaves the distribution's
// algorithm to the library, so the same seed can give other numbers with another standard library.
int between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Distinct templates for `count` players, avoiding `used`.
std::vector<int> pickTemplates(const std::vector<int>& templates, const std::set<int>& used,
                               std::mt19937& random, size_t count) {
    // Used templates are removed before the draw, so they cannot take up places in the result.
    std::vector<int> pool;
    for (int id : templates)
        if (!used.count(id)) pool.push_back(id);
    std::shuffle(pool.begin(), pool.end(), random);
    // A pool smaller than count is returned whole, so callers must loop over the size of the
    // result and not over the count they asked for.
    if (pool.size() > count) pool.resize(count);
    return pool;
}

Player makePlayer(std::mt19937& random, int prid, int position, const std::string& pid) {
    Player p;
    p.pid = pid;
    p.prid = prid;
    p.position = position;
    // Sixty in a hundred players get class 1 or 2, the others 3 or 4; class 5 is not generated
    // here.
    p.playerClass = between(random, 1, 100) <= 60 ? between(random, 1, 2) : between(random, 3, 4);
    // The base runs from 43 for class 1 to 67 for class 4. A class 1 forward therefore has an
    // offense of 48 to 58 and a defense of 18 to 28.
    const int base = 35 + 8 * p.playerClass;
    const int strong = base + between(random, 5, 15);
    const int weak = base - between(random, 15, 25);
    switch (position) {
        case 1:
            p.offense = strong;
            p.defense = weak;
            break;
        case 2:
            p.offense = base + between(random, -5, 5);
            p.defense = base + between(random, -5, 5);
            break;
        case 3:
            p.offense = weak;
            p.defense = strong;
            break;
        default:
            // The lowest possible result is 43 - 25 - 10 = 8, so a goalkeeper's offense stays
            // positive.
            p.offense = weak - 10;
            p.defense = strong + 5;
            break;
    }
    p.offenseQuality = between(random, 1, 5);
    p.defenseQuality = between(random, 1, 5);
    p.experience = between(random, 0, 600);
    // The level is derived from the experience so that the two agree; the highest draw, 600, gives
    // level 6.
    p.level = levelForExperience(p.experience);
    p.avatar = between(random, 1, 100);
    p.sportLife = between(random, 1, 20) / 16.0;  // steps of 1/16 print exactly
    p.playerType = between(random, 1, 4);
    return p;
}

// A default Json::Value is null; starting from objectValue makes an object without members come
// out as {}.
Json::Value object() { return Json::Value(Json::objectValue); }

}  // namespace

std::vector<int> templateIdsFromSql(const std::string& sqlText) {
    // Only the first value of each row is captured, whatever the column list says, so the card
    // number has to stay the first column. The pattern is static because compiling a regex is
    // costly.
    static const std::regex row(R"(INSERT\s+INTO\s+cardtemplate\s*\([^)]*\)\s*VALUES\s*\(\s*(\d+)\s*,)",
                                std::regex::icase);
    // The set drops repeated numbers and sorts the rest, so the order of rows in the SQL does not
    // affect what a seed later picks.
    std::set<int> ids;
    for (auto it = std::sregex_iterator(sqlText.begin(), sqlText.end(), row); it != std::sregex_iterator();
         ++it) {
        const std::string digits = (*it)[1].str();
        // Nine digits fit in an int; a longer number could make std::stoi throw, so such a row is
        // skipped.
        if (digits.size() <= 9) ids.insert(std::stoi(digits));
    }
    return std::vector<int>(ids.begin(), ids.end());
}

std::vector<int> templateIdsFromFile(const std::string& path, bool* fromFile) {
    std::vector<int> ids;
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        ids = templateIdsFromSql(text.str());
    }
    // This has to be set before the fallback below fills ids, because afterwards the list is no
    // longer empty in either case. A readable file without matching rows counts as false, like an
    // unreadable one.
    if (fromFile) *fromFile = !ids.empty();
    if (ids.empty())
        for (int id = kFirstTemplate; id <= kLastTemplate; ++id) ids.push_back(id);
    return ids;
}

std::map<int, std::string> templateNamesFromSql(const std::string& sqlText) {
    // The second group accepts a quoted text in which a doubled quote stands for one quote, so a
    // name containing a quote does not end the match early.
    static const std::regex row(
        R"(INSERT\s+INTO\s+cardtemplate\s*\([^)]*\)\s*VALUES\s*\(\s*(\d+)\s*,\s*'((?:[^']|'')*)')",
        std::regex::icase);
    std::map<int, std::string> names;
    for (auto it = std::sregex_iterator(sqlText.begin(), sqlText.end(), row); it != std::sregex_iterator();
         ++it) {
        const std::string digits = (*it)[1].str();
        if (digits.size() > 9) continue;
        std::string name;
        const std::string quoted = (*it)[2].str();
        for (size_t i = 0; i < quoted.size(); ++i) {
            name += quoted[i];
            // Skips the second quote of a doubled pair after the first was copied: It''s becomes
            // It's.
            if (quoted[i] == '\'' && i + 1 < quoted.size() && quoted[i + 1] == '\'') ++i;
        }
        // When a number occurs in several rows, the last row's name wins.
        names[std::stoi(digits)] = name;
    }
    return names;
}

std::map<int, std::string> templateNamesFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // There is no fallback here, unlike in templateIdsFromFile: an unreadable file looks the same
    // to the caller as one without names.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return templateNamesFromSql(text.str());
}

std::vector<RoadOpponent> roadOpponentsFromSql(const std::string& sqlText) {
    // The row must have exactly nine values in this order. The fifth and sixth are matched but not
    // captured, so groups 4 to 7 hold difficulty, tactic, formation and flag.
    static const std::regex row(
        R"(INSERT\s+INTO\s+road_team\s*\([^)]*\)\s*VALUES\s*\(\s*(\d+)\s*,\s*(\d+)\s*,\s*'((?:[^']|'')*)'\s*,)"
        R"(\s*(\d+)\s*,\s*\d+\s*,\s*\d+\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\))",
        std::regex::icase);
    std::vector<RoadOpponent> steps;
    for (auto it = std::sregex_iterator(sqlText.begin(), sqlText.end(), row); it != std::sregex_iterator();
         ++it) {
        bool fits = true;
        // Group 3 is left out because it is the name; the others go through std::stoi, which could
        // throw on more than nine digits.
        for (int group : {1, 2, 4, 5, 6, 7}) fits = fits && (*it)[group].length() <= 9;
        if (!fits) continue;
        RoadOpponent o;
        o.stage = std::stoi((*it)[1].str());
        o.step = std::stoi((*it)[2].str());
        if (o.step == 0) continue;
        const std::string quoted = (*it)[3].str();
        for (size_t i = 0; i < quoted.size(); ++i) {
            o.name += quoted[i];
            if (quoted[i] == '\'' && i + 1 < quoted.size() && quoted[i + 1] == '\'') ++i;
        }
        o.difficulty = std::stoi((*it)[4].str());
        o.tactic = std::stoi((*it)[5].str());
        o.formation = std::stoi((*it)[6].str());
        o.flag = std::stoi((*it)[7].str());
        // Steps keep the order of the SQL text, and repeated rows are kept too.
        steps.push_back(o);
    }
    return steps;
}

std::vector<RoadOpponent> roadOpponentsFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return roadOpponentsFromSql(text.str());
}

Json::Value playerObject(const Player& player) {
    Json::Value o = object();
    o["pid"] = player.pid;
    o["prid"] = std::to_string(player.prid);
    o["pn"] = player.name;
    o["pc"] = player.comment;
    o["pl"] = player.level;
    o["o"] = player.offense;
    o["d"] = player.defense;
    o["oq"] = player.offenseQuality;
    o["dq"] = player.defenseQuality;
    o["c"] = player.playerClass;
    o["p"] = player.position;
    o["e"] = player.experience;
    o["a"] = player.avatar;
    o["sl"] = player.sportLife;
    o["pt"] = player.playerType;
    // makePlayer does not set the fields behind these last three members, so a generated player
    // sends 0 for them.
    o["atc"] = player.abroadTimes;
    o["gc"] = player.goals;
    o["pts"] = player.played;
    return o;
}

Json::Value transferOffer(const Player& player, int ttlSeconds) {
    Json::Value o = playerObject(player);
    o["ttl"] = ttlSeconds;
    return o;
}

int levelForExperience(int experience) {
    // Zero and negative experience end here, which keeps a negative base away from std::pow, where
    // a fractional exponent would give NaN.
    if (experience <= 0) return 0;
    // The widened 0.3f lies slightly above 0.3, so exact powers land just over the whole number:
    // 1024 gives a little more than 8 and floors to 8.
    return static_cast<int>(std::floor(std::pow(static_cast<double>(experience), static_cast<double>(0.3f))));
}

std::vector<Player> makeSquad(const std::vector<int>& templates, uint32_t seed, const std::string& idPrefix) {
    std::mt19937 random = generator(seed);
    // All templates are picked before any player is made. At most kSquadSize come back, which
    // keeps the index into kSquadPositions in range.
    const std::vector<int> picked = pickTemplates(templates, {}, random, kSquadSize);
    std::vector<Player> squad;
    // With fewer than 20 templates the squad is shorter and loses its last slots first, beginning
    // with the substitute goalkeepers.
    for (size_t i = 0; i < picked.size(); ++i) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "-%02zu", i + 1);
        squad.push_back(makePlayer(random, picked[i], kSquadPositions[i], idPrefix + suffix));
    }
    return squad;
}

std::vector<Player> makeOffers(const std::vector<int>& templates, const std::vector<Player>& exclude,
                               uint32_t seed, const std::string& idPrefix, int count) {
    std::mt19937 random = generator(seed);
    std::set<int> used;
    // Players are excluded by template number and not by pid, so an offer never repeats a card the
    // club already has.
    for (const Player& p : exclude) used.insert(p.prid);
    const std::vector<int> picked =
        pickTemplates(templates, used, random, static_cast<size_t>(std::max(count, 0)));
    std::vector<Player> offers;
    for (size_t i = 0; i < picked.size(); ++i) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "-%02zu", i + 1);
        // The position is drawn freely for each offer, so a set of offers may lack a position
        // altogether.
        offers.push_back(makePlayer(random, picked[i], between(random, 1, 4), idPrefix + suffix));
    }
    return offers;
}

std::vector<Player> makeVeterans(const std::vector<int>& templates, const std::vector<Player>& exclude,
                                 uint32_t seed, const std::string& idPrefix, int blue, int purple) {
    std::mt19937 random = generator(seed);
    std::set<int> used;
    for (const Player& p : exclude) used.insert(p.prid);
    // Each count is limited on its own, so a negative one does not reduce the other.
    const int count = std::max(blue, 0) + std::max(purple, 0);
    const std::vector<int> picked = pickTemplates(templates, used, random, static_cast<size_t>(count));
    std::vector<Player> veterans;
    for (size_t i = 0; i < picked.size(); ++i) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, "-%02zu", i + 1);
        // Positions cycle through 2, 3 and 4 by index. The fields set below replace what
        // makePlayer drew, but its draws still advance the engine.
        Player p = makePlayer(random, picked[i], 2 + static_cast<int>(i % 3), idPrefix + suffix);
        // The blue players come first, so when templates run short the purple ones are the first
        // to be missing.
        p.playerClass = static_cast<int>(i) < blue ? 3 : 4;
        // Offense and defense add up to 40 at most, while the weakest player makePlayer can
        // produce, a class 1 goalkeeper, has 53 + 8 = 61.
        p.offense = between(random, 10, 20);
        p.defense = between(random, 10, 20);
        p.level = between(random, 20, 24);
        // Inverts levelForExperience: level 20 needs 20 ^ (1 / 0.3), rounded up to 21716, and the
        // added 50 makes 21766. The margin keeps rounding from dropping the player a level and is
        // far too small to reach the next one.
        p.experience = static_cast<int>(std::ceil(std::pow(static_cast<double>(p.level), 1 / 0.3))) + 50;
        p.level = levelForExperience(p.experience);
        // Gives 1.0625 to 1.25, the top of the range makePlayer draws from.
        p.sportLife = between(random, 17, 20) / 16.0;
        veterans.push_back(p);
    }
    return veterans;
}

Json::Value squadReply(const std::vector<Player>& squad) {
    Json::Value list(Json::arrayValue);
    for (const Player& p : squad) list.append(playerObject(p));
    return list;
}

Json::Value crewReply(const std::vector<Player>& squad) {
    Json::Value crew = object();
    // Slots follow the order of the vector, with keys counted from 1, so a squad has to be in
    // line-up order before it gets here.
    for (size_t i = 0; i < squad.size() && i < 11; ++i) crew[std::to_string(i + 1)] = squad[i].pid;
    Json::Value reply = object();
    reply["crew"] = crew;
    return reply;
}

Json::Value clubRecord(const Club& club, int64_t now) {
    Json::Value c = object();
    c["clubName"] = club.clubName;
    c["nickName"] = club.nickName;
    c["clubFlag"] = club.clubFlag;
    c["money"] = club.money;
    c["cash"] = club.cash;
    c["h"] = club.honour;
    c["actionPoint"] = club.actionPoint;
    c["actionPointMax"] = club.actionPointMax;
    // Json::Int64 is jsoncpp's own 64-bit type; naming it keeps the time whole and the choice of
    // constructor independent of how the platform defines int64_t.
    c["nextUpdateTime"] = Json::Int64(club.nextUpdateTime);
    c["timestamp"] = Json::Int64(now);
    c["gameLevel"] = club.gameLevel;
    c["vipttl"] = club.vipttl;
    c["statues"] = club.statues;
    c["trainLevel"] = club.trainLevel;
    c["arenaLevel"] = club.arenaLevel;
    c["maxTeamMemberCount"] = club.maxTeamMemberCount;
    c["usedFormation"] = club.usedFormation;
    c["usedTactics"] = club.usedTactics;
    c["m"] = club.newMails;
    c["age"] = club.ageCards;
    c["iq"] = club.iqCards;
    c["leagueGameTimes"] = club.leagueGameTimes;
    c["leagueGoalTimes"] = club.leagueGoalTimes;
    c["leagueWinTimes"] = club.leagueWinTimes;
    c["leagueLoseTimes"] = club.leagueLoseTimes;
    c["pveWinningStreak"] = club.pveWinningStreak;
    c["pveLosingStreak"] = club.pveLosingStreak;
    c["pvpGameTimes"] = club.pvpGameTimes;
    c["pvpGoalTimes"] = club.pvpGoalTimes;
    c["pvpWinningTimes"] = club.pvpWinningTimes;
    c["pvpLoseTimes"] = club.pvpLoseTimes;
    c["pvpWinningStreak"] = club.pvpWinningStreak;
    c["pvpLosingStreak"] = club.pvpLosingStreak;
    c["pvpRank"] = club.pvpRank;
    return c;
}

Json::Value actionPointReply(const Club& club, int64_t now) {
    Json::Value r = object();
    r["actionPoint"] = club.actionPoint;
    r["actionPointMax"] = club.actionPointMax;
    r["c"] = club.cash;
    // Here "m" is the gold, whereas in clubRecord "m" is the number of new mails, which this reply
    // sends as "sms".
    r["m"] = club.money;
    r["nextUpdateTime"] = Json::Int64(club.nextUpdateTime);
    r["timestamp"] = Json::Int64(now);
    r["sms"] = club.newMails;
    r["vip"] = club.vipttl;
    return r;
}

Json::Value itemCardsReply(const Club& club) {
    Json::Value r = object();
    r["iq"] = club.iqCards;
    r["age"] = club.ageCards;
    return r;
}

Json::Value serverListReply(const std::vector<GameServerEntry>& servers) {
    // Created as an array so that an empty server list is sent as [] and not as null.
    Json::Value list(Json::arrayValue);
    for (const GameServerEntry& s : servers) {
        Json::Value e = object();
        e["gameserverid"] = s.id;
        e["ip"] = s.ip;
        e["name"] = s.name;
        e["port"] = std::to_string(s.port);
        e["status"] = s.status;
        list.append(e);
    }
    Json::Value r = object();
    r["ret"] = 0;
    r["gameServerList"] = list;
    return r;
}

Json::Value versionReply(int version, const std::string& versionName, const std::string& updateUrl,
                         const std::string& announcement,
                         const std::vector<std::pair<std::string, std::string>>& notices) {
    Json::Value list(Json::arrayValue);
    for (const auto& notice : notices) {
        Json::Value n = object();
        n["title"] = notice.first;
        n["url"] = notice.second;
        list.append(n);
    }
    Json::Value r = object();
    r["v"] = version;
    r["vn"] = versionName;
    r["u"] = updateUrl;
    r["a"] = announcement;
    // The list is serialised first and stored as a string, so the receiver has to parse it a
    // second time.
    r["l"] = json::writeCompact(list);
    return r;
}

Json::Value registerReply(int ret, int64_t userId) {
    Json::Value r = object();
    r["ret"] = ret;
    // The id is a number here but a text in accountLoginReply; the two must not be unified without
    // changing the reader.
    if (ret == 0) r["userid"] = Json::Int64(userId);
    return r;
}

Json::Value accountLoginReply(int ret, int64_t userId, const std::vector<GameAccountEntry>& accounts) {
    Json::Value r = object();
    r["ret"] = ret;
    // A failed login carries the code alone, with neither an id nor an empty account list.
    if (ret != 0) return r;
    r["userid"] = std::to_string(userId);
    Json::Value list(Json::arrayValue);
    for (const GameAccountEntry& a : accounts) {
        Json::Value e = object();
        e["uuid"] = a.uuid;
        e["serverID"] = a.serverId;
        list.append(e);
    }
    r["gameAccountList"] = list;
    return r;
}

Json::Value clubCreatedReply(int ret, const std::string& uuid) {
    Json::Value r = object();
    r["ret"] = ret;
    if (ret == 0) r["uuid"] = uuid;
    return r;
}

int signInReward(int day) {
    // A week of gold, coupons, a bone-age card, gold, an insight card, VIP coupons and a named player;
    // every second week ends with a random player instead.
    static const int kWeek[7] = {4, 5, 2, 4, 3, 6, 1};
    // Days before the first get gold, which also keeps a negative index away from the table.
    if (day < 1) return 4;
    // Day 7 gives kWeek[6], which is 1, day 8 starts again at 4, and days 14 and 28 give 0.
    return day % 14 == 0 ? 0 : kWeek[(day - 1) % 7];
}

Json::Value signInReply(int signedDays, int cellCount) {
    Json::Value cells = object();
    // A cellCount of 0 or less leaves "b" an empty object. signedDays is passed on without being
    // compared with the number of cells.
    for (int day = 1; day <= cellCount; ++day) {
        Json::Value cell = object();
        cell["t"] = signInReward(day);
        cells[std::to_string(day)] = cell;
    }
    Json::Value r = object();
    r["t"] = signedDays;
    r["b"] = cells;
    return r;
}

Json::Value sponsorListReply(const std::vector<int>& claimable, int count101, int count102) {
    // The milestone counters keep their defaults, so this form reports them as 0.
    SponsorCounters counters;
    counters.count101 = count101;
    counters.count102 = count102;
    return sponsorListReply(claimable, counters);
}

Json::Value sponsorListReply(const std::vector<int>& claimable, const SponsorCounters& counters) {
    Json::Value ids(Json::arrayValue);
    for (int id : claimable) ids.append(id);
    Json::Value s = object();
    // SponsorCounters has no fields for these three keys, so they are sent as 0.
    for (const char* key : {"ppw", "ppg", "pps"}) s[key] = 0;
    s["count101"] = counters.count101;
    s["count102"] = counters.count102;
    s["pew"] = counters.pew;
    s["peg"] = counters.peg;
    s["pes"] = counters.pes;
    s["stg"] = counters.stg;
    s["hstg"] = counters.hstg;
    Json::Value r = object();
    r["sps"] = json::writeCompact(ids);
    r["s"] = s;
    return r;
}

Json::Value clubStatisticsReply(const Club& club) {
    Json::Value r = object();
    r["hpr"] = club.honour;
    // This key, "wbe" and "wbp" are constants, as nothing in Club feeds them.
    r["l7c"] = 0;
    r["mes"] = club.pveWinningStreak;
    r["mps"] = club.pvpWinningStreak;
    r["wbe"] = 0;
    r["wbp"] = 0;
    return r;
}

std::vector<Opponent> leagueOpponents(uint32_t seed, int count, int level) {
    std::mt19937 random = generator(seed);
    // Shuffling indices gives each name at most once, which is also why a count above the table's
    // size yields only as many opponents as there are names.
    std::vector<int> order(kClubNameCount);
    for (int i = 0; i < kClubNameCount; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    // Strengths around the league's own (its level, counted up to 5), or any when no level is given.
    const int base = std::min(level, 5);
    // Level 1 gives strengths 1 to 3 and level 7, treated as 5, gives 4 to 7. Levels outside 1 to
    // 9 use the full range.
    const int weakest = level >= 1 && level <= 9 ? std::max(1, base - 1) : 1;
    const int strongest = level >= 1 && level <= 9 ? std::min(9, base + 2) : 9;
    std::vector<Opponent> opponents;
    for (int i = 0; i < count && i < kClubNameCount; ++i) {
        // Fixture code: strength digit, formation digit 0-7, style digit 1-4.
        const int strength = between(random, weakest, strongest);
        // Strength 5, formation 3 and style 2 make 532. groupReply gets the strength back by
        // dividing by 100, so the digits must keep their places.
        const int code = strength * 100 + between(random, 0, 7) * 10 + between(random, 1, 4);
        opponents.push_back(Opponent{kClubNames[order[i]], code});
    }
    return opponents;
}

Json::Value scheduleReply(const std::vector<Opponent>& opponents) {
    // Empty results and a default table row let seasonReply build the unstarted season, so it has
    // the same form as a running one.
    return seasonReply(opponents, {}, TableRow(), {});
}

Json::Value challengeReply(int highPlayed, int lowPlayed, int64_t stamp) {
    auto bonus = [](int cash, int money, int xp) {
        Json::Value b = object();
        b["cash"] = cash;
        b["money"] = money;
        b["xp"] = xp;
        return b;
    };
    Json::Value r = object();
    r["rht"] = highPlayed;
    r["rlt"] = lowPlayed;
    r["hmt"] = 3;
    r["lmt"] = 5;
    r["hapf"] = 30;
    r["lapf"] = 15;
    // Both names also occur in kClubNames but are separate literals here, so renaming a club there
    // does not change this reply.
    r["htn"] = "银湖竞技";
    r["ltn"] = "松岭体育";
    r["hp"] = 620;
    r["lp"] = 410;
    r["i"] = 2;
    // The first argument is in tenths like every "cash" value, so 20 is shown as 200 coupons.
    r["highEndBonus"] = bonus(20, 2000, 120);
    r["lowEndBonus"] = bonus(5, 800, 60);
    r["s"] = Json::Int64(stamp);
    return r;
}

Json::Value groupReply(const GroupView& view) {
    Json::Value ranking(Json::arrayValue);
    // Rows are sent in the order given; any sorting by points has to happen before this call.
    for (const auto& row : view.ranking) {
        Json::Value e = object();
        e["c"] = row.first;
        e["s"] = row.second;
        ranking.append(e);
    }
    Json::Value r = object();
    r["g"] = view.group;
    r["t"] = view.played;
    r["h"] = view.honour;
    r["b"] = view.prize;
    r["p"] = view.pool;
    r["ex"] = view.closed;
    r["a"] = view.inGroup;
    r["m"] = view.signedUp;
    r["r"] = ranking;
    return r;
}

Json::Value groupReply(const Club& club, const std::vector<Opponent>& rivals) {
    GroupView view;
    int best = 0;
    for (const Opponent& o : rivals) {
        // Invents points from the rival's strength digit: code 532 gives 5 * 3 = 15.
        view.ranking.emplace_back(o.name, (o.code / 100) * 3);
        best = std::max(best, view.ranking.back().second);
    }
    // The club is appended after the rivals with 0 points, and best is not updated for it.
    view.ranking.emplace_back(club.clubName, 0);
    view.group = 1;
    view.honour = club.honour;
    view.prize = 50;
    // With a best rival at 15 points the pool is 1015; without rivals it is 1000.
    view.pool = 1000 + best;
    return groupReply(view);
}

const std::vector<GroupPrize>& groupPrizes() {
    // Random players of classes 2 and 3, a named player, cards, gold and coupons.
    static const std::vector<GroupPrize> kPrizes = {{30, 0, 2},    {80, 0, 3},     {150, 1, 1001},
                                                    {20, 2, 1},    {20, 3, 1},     {60, 2, 3},
                                                    {10, 4, 2000}, {40, 4, 10000}, {50, 5, 100}};
    return kPrizes;
}

Json::Value groupPrizesReply() {
    Json::Value bonus = object();
    const std::vector<GroupPrize>& prizes = groupPrizes();
    for (size_t i = 0; i < prizes.size(); ++i) {
        Json::Value p = object();
        p["c"] = prizes[i].cost;
        p["t"] = prizes[i].kind;
        p["n"] = prizes[i].amount;
        // Keys count from 1, so the prize for key k is found at groupPrizes()[k - 1].
        bonus[std::to_string(i + 1)] = p;
    }
    Json::Value r = object();
    r["ret"] = 0;
    r["bonus"] = bonus;
    return r;
}

Json::Value roadReply(const RoadView& view) {
    Json::Value rates = object();
    for (int stage = 1; stage <= 16; ++stage) {
        auto it = view.conquerRate.find(stage);
        // All sixteen stages are sent even when the view has no rate for them, and 0.0 keeps the
        // missing ones floating-point like the rest.
        rates[std::to_string(stage)] = it == view.conquerRate.end() ? 0.0 : it->second;
    }
    Json::Value perfect(Json::arrayValue);
    // Each entry packs stage and step into one number, for example 312 for step 12 of stage 3.
    for (int key : view.perfect) perfect.append(key);
    Json::Value r = object();
    r["ret"] = 0;
    r["stage"] = view.stage;
    r["step"] = view.step;
    r["hstage"] = view.eliteStage;
    r["hstep"] = view.eliteStep;
    r["conquerRate"] = rates;
    r["prefectGame"] = perfect;
    return r;
}

Json::Value roadReply(int stage, int step, int eliteStage, int eliteStep) {
    // A fresh view leaves the rates and the perfect steps empty, so the other overload sends
    // sixteen zeros and an empty array.
    RoadView view;
    view.stage = stage;
    view.step = step;
    view.eliteStage = eliteStage;
    view.eliteStep = eliteStep;
    return roadReply(view);
}

Json::Value mailsReply(const std::vector<MailEntry>& mails) {
    Json::Value list(Json::arrayValue);
    for (const MailEntry& m : mails) {
        Json::Value e = object();
        e["content"] = m.content;
        e["from"] = m.from;
        e["fromName"] = m.fromName;
        // The date is passed on as text without a check, so the caller has to supply it in the
        // expected format.
        e["issuedDate"] = m.issuedDate;
        e["flag"] = m.flag;
        e["cash"] = m.cash;
        e["money"] = m.money;
        list.append(e);
    }
    Json::Value r = object();
    r["sms"] = list;
    return r;
}

Json::Value friendObject(const FriendEntry& f) {
    Json::Value e = object();
    e["clubID"] = f.clubId;
    e["clubName"] = f.clubName;
    e["nickName"] = f.nickName;
    e["power"] = f.power;
    e["pvpRank"] = f.pvpRank;
    e["gameLevel"] = f.gameLevel;
    e["flag"] = f.flag;
    return e;
}

Json::Value friendListReply(const std::vector<FriendEntry>& friends) {
    Json::Value list(Json::arrayValue);
    for (const FriendEntry& f : friends) list.append(friendObject(f));
    return list;
}

Json::Value foundClubReply(const FriendEntry& club) {
    Json::Value r = object();
    r["ret"] = 0;
    // The same object that friendListReply nests directly is sent here as a string, so a change to
    // friendObject affects both forms.
    r["c"] = json::writeCompact(friendObject(club));
    return r;
}

Json::Value voucherReply(int ret, const std::string& msg, int limit) {
    Json::Value r = object();
    r["ret"] = ret;
    // Codes other than 0 and 5 send "ret" alone, even if the caller passed a message or a limit.
    if (ret == 0) r["msg"] = msg;
    if (ret == 5) r["limit"] = limit;
    return r;
}

Json::Value weeklyReportReply(int issue, int kind, const std::vector<std::string>& rows) {
    Json::Value content = object();
    // Rows after the fifth are dropped, and missing ones get no key at all instead of an empty
    // text.
    for (size_t i = 0; i < rows.size() && i < 5; ++i) content[std::to_string(i + 1)] = rows[i];
    Json::Value report = object();
    report["i"] = issue;
    report["t"] = kind;
    report["content"] = content;
    Json::Value r = object();
    r["ret"] = 0;
    r["report"] = report;
    return r;
}

Json::Value milestoneReply(int a, const std::string& markersText) {
    Json::Value r = object();
    r["a"] = a;
    // The markers go out as one string without being parsed, so any structure inside them is left
    // to the reader.
    r["m"] = markersText;
    return r;
}

}  // namespace standin
