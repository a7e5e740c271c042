// The stand-in's matches: the league season ("g002", the league "g001"), ranked and challenge
// matches ("g003", "g001"), and the players a match changed ("t010").
#include <algorithm>
#include <cctype>
#include <random>
#include <string>

#include "app/JsonUtil.h"
#include "tools/GameServerStandIn.h"
#include "tools/StandInClub.h"
#include "tools/StandInParts.h"
#include "tools/replies/MatchData.h"

namespace standin {
namespace {

using parts::intMember;
using parts::retBody;
using parts::utc;

// Results of matchRefusal: kOk lets the match go ahead, and match() sends any other value back as
// the refusal.
constexpr int kOk = 0;
constexpr int kNoPoints = 1;
constexpr int kBadRequest = 3;
constexpr int kClosed = 4;
constexpr int kDailyLimit = 5;

constexpr int kLeague = 1;
constexpr int kRanked = 2;
constexpr int kChallenge = 3;
constexpr int kGroup = 5;
constexpr int kRoad = 6;

// Indexed by club level. Entry 0 is only a filler, because leagueMatchCost clamps the level to
// 1-9; level 4 costs 5 points.
constexpr int kLeagueCost[10] = {0, 3, 3, 4, 5, 6, 7, 7, 8, 8};
constexpr int kRankedCost = 8;
constexpr int kHighCost = 30;
constexpr int kLowCost = 15;
// Indexed by "gameBonus" - 1, so a "gameBonus" of 3 stakes 500.
constexpr int kBounty[5] = {0, 100, 500, 1000, 5000};
constexpr int kLeagueSize = 9;
constexpr int kLowestLevel = 1;
constexpr int kTopLevel = 9;
constexpr int kRankedDailyReward = 10;  // coupon units (100 shown)
constexpr int kOfferSeconds = 86400;    // a youngster stays on the transfer list for a day
constexpr int kThursday = 4;

int levelOf(const Club& club) { return std::clamp(club.gameLevel, kLowestLevel, kTopLevel); }

int between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// A stable flag 1-30 for a club name.
int flagOf(const std::string& name) {
    // Unsigned arithmetic wraps on long names without undefined behaviour. The remainder is 0-29
    // and the added 1 makes it 1-30: "A" (65) gives 65 % 30 + 1 = 6.
    unsigned sum = 0;
    for (unsigned char c : name) sum = sum * 31u + c;
    return static_cast<int>(sum % 30u) + 1;
}

// The match bonus of a result with the bounty at stake: won back twice, lost, or kept on a draw.
int matchBonus(const DecidedMatch& m, int base, int stake) {
    // The stake is not taken before the match, so a loss is the only case that costs it. With base
    // 200 and stake 500, a win gives 700, a draw 50 and a loss -500.
    if (m.won()) return base + stake;
    if (m.drawn()) return base / 4;
    return -stake;
}

// Ids of a "t010" body: a JSON array of texts, or the text "['id','id']" with single quotes.
bool readIds(const std::string& body, std::vector<std::string>& ids) {
    ids.clear();
    Json::Value parsed;
    // The quoted form is tried only when the body does not parse as JSON; JSON that is not an
    // array of texts is refused at once. On false, `ids` may hold the texts read so far, so
    // callers must not use it.
    if (json::parse(body, parsed)) {
        if (!parsed.isArray()) return false;
        for (const Json::Value& id : parsed) {
            if (!id.isString()) return false;
            ids.push_back(id.asString());
        }
        return true;
    }
    std::string text = body;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    text = text.substr(start);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
    const std::string inner = text.substr(1, text.size() - 2);
    size_t at = 0;
    // The test is <= so that a trailing comma still yields a last, empty piece, which is then
    // refused: "'a'," has four characters and the second round starts at 4. An empty inner text is
    // refused the same way.
    while (at <= inner.size()) {
        const size_t comma = inner.find(',', at);
        std::string piece = inner.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        const size_t first = piece.find_first_not_of(" \t");
        const size_t last = piece.find_last_not_of(" \t");
        piece = first == std::string::npos ? std::string() : piece.substr(first, last - first + 1);
        // Three characters are the least that hold two quotes and a non-empty id. As the split
        // ignores quotes, an id containing a comma falls into pieces that fail here.
        if (piece.size() < 3 || piece.front() != '\'' || piece.back() != '\'') return false;
        const std::string id = piece.substr(1, piece.size() - 2);
        if (id.find('\'') != std::string::npos) return false;
        ids.push_back(id);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return true;
}

}  // namespace

int GameServerStandIn::leagueMatchCost(int level) {
    return kLeagueCost[std::clamp(level, kLowestLevel, kTopLevel)];
}

uint32_t GameServerStandIn::matchSeed(const ClubState& club, uint32_t salt) const {
    // The seed depends only on the club's uuid, the season and the salt, so the same three repeat
    // the same draws. The salt is multiplied by an odd number, which is one-to-one in 32 bits:
    // within one club and season, different salts give different seeds.
    uint32_t h = 2166136261u;
    for (unsigned char c : club.uuid) h = (h ^ c) * 16777619u;
    h ^= static_cast<uint32_t>(club.season) * 1000003u;
    return h ^ (salt * 2654435761u);
}

void GameServerStandIn::challengeDayCheck(ClubState& club) {
    // The counts are reset lazily, on the first look at them on a new day. Code that reads
    // highPlayed or lowPlayed relies on this having run first, as challenge() and matchRefusal do.
    if (club.challengeDay == dayKey()) return;
    club.challengeDay = dayKey();
    club.highPlayed = club.lowPlayed = 0;
}

// --- requests ------------------------------------------------------------------------------------

Json::Value GameServerStandIn::schedule(Session& session, const Json::Value&) {
    const ClubState& club = *clubOf(session);
    return seasonReply(club.opponents, club.played, club.ownLine, club.rivals);
}

Json::Value GameServerStandIn::challenge(Session& session, const Json::Value&) {
    ClubState& club = *clubOf(session);
    challengeDayCheck(club);
    // Each "g003" replaces the stamp, and matchRefusal accepts a challenge match only with the
    // latest one, so an older challenge page can no longer start a match.
    club.challengeStamp = now();
    return challengeReply(club.highPlayed, club.lowPlayed, club.challengeStamp);
}

Json::Value GameServerStandIn::specifiedPlayers(Session& session, const Json::Value&) {
    ClubState& club = *clubOf(session);
    Json::Value list(Json::arrayValue);
    std::vector<std::string> ids;
    // Reads the raw body rather than the parsed request, because the single-quoted form is not
    // JSON. The reply follows the order of the ids asked for; an id not in the squad is left out,
    // and one named twice is listed twice.
    if (!readIds(rawBody_, ids)) {
        log("   t010 names no players it can read");
        return list;
    }
    for (const std::string& id : ids) {
        for (const Player& p : club.squad) {
            if (p.pid != id) continue;
            Json::Value o(Json::objectValue);
            o["pid"] = p.pid;
            o["pl"] = p.level;
            o["o"] = p.offense;
            o["d"] = p.defense;
            o["e"] = p.experience;
            o["sl"] = p.sportLife;
            list.append(o);
        }
    }
    return list;
}

Json::Value GameServerStandIn::match(Session& session, const Json::Value& request) {
    ClubState& club = *clubOf(session);
    int64_t type = 0;
    if (!intMember(request, "gameType", type)) return retBody(kBadRequest);
    int cost = 0;
    // The refusal comes before anything is charged or counted, and it also fills in `cost`.
    // Everything after it relies on the members having been checked there.
    const int refusal = matchRefusal(club, request, static_cast<int>(type), cost);
    if (refusal != kOk) {
        log("   g001 refused with " + std::to_string(refusal));
        return retBody(refusal);
    }
    // The points are brought up to date before the cost is taken, and regenerate runs again on the
    // reduced count.
    regenerate(club);
    club.club.actionPoint -= cost;
    regenerate(club);
    int64_t bonus = 0, stage = 0, step = 0;
    // The results are ignored because matchRefusal has already refused requests lacking any of
    // these three.
    intMember(request, "gameBonus", bonus);
    intMember(request, "stage", stage);
    intMember(request, "step", step);
    // Raised before the match is decided, since the ranked, challenge, group and road seeds use
    // it: two such matches in a row draw differently. League matches use the fixture number
    // instead.
    ++club.matches;
    switch (type) {
        case kLeague:
            // The index stays in range because matchRefusal lets only 1-5 through for the types
            // that stake a bounty.
            return leagueMatch(club, kBounty[bonus - 1]);
        case kRanked:
            return rankedMatch(club, kBounty[bonus - 1]);
        case kGroup:
            return groupMatch(club, kBounty[bonus - 1]);
        case kRoad:
            return roadMatch(club, static_cast<int>(stage), static_cast<int>(step), kBounty[bonus - 1]);
        default:
            return challengeMatch(club, bonus == 1);
    }
}

// Checks run from the form of the request to opening hours, daily limit and action points, so the
// first failing one decides the code. It is not a pure test: it can reset the day's challenge
// counts and regenerate points. `cost` is left untouched when a refusal comes before it is worked
// out.
int GameServerStandIn::matchRefusal(ClubState& club, const Json::Value& request, int type, int& cost) {
    if (type != kLeague && type != kRanked && type != kChallenge && type != kGroup && type != kRoad)
        return kBadRequest;
    int64_t style = 0, bonus = -1, stage = -1, step = -1;
    if (!intMember(request, "gameStyle", style) || style < 1 || style > 4) return kBadRequest;
    if (!intMember(request, "gameBonus", bonus) || !intMember(request, "stage", stage) ||
        !intMember(request, "step", step))
        return kBadRequest;
    Club& record = club.club;
    if (type == kChallenge) {
        int64_t stamp = 0;
        // For a challenge "gameBonus" is no bounty but the choice of match: 1 for the high one, 0
        // for the low one.
        if (bonus != 0 && bonus != 1) return kBadRequest;
        // A stored stamp of 0 means no "g003" yet. It is tested separately, or a request sending 0
        // would match it.
        if (!intMember(request, "stamp", stamp) || club.challengeStamp == 0 || stamp != club.challengeStamp)
            return kBadRequest;
    } else if (bonus < 1 || bonus > 5 || kBounty[bonus - 1] > record.money) {
        // The club must own the full stake, as a loss takes it from its money: a "gameBonus" of 4
        // needs at least 1000.
        return kBadRequest;
    }

    // Group and road matches have their own hours and costs, so the checks below do not apply to
    // them.
    if (type == kGroup || type == kRoad) return campaignRefusal(club, type, stage, step, cost);

    const std::tm t = utc(now());
    // Ranked matches pause on Thursday from 0:00 to 3:59, challenges from 23:00 to 0:59, by the
    // clock utc() gives.
    if (type == kRanked && t.tm_wday == kThursday && t.tm_hour < 4) return kClosed;
    if (type == kChallenge && (t.tm_hour == 23 || t.tm_hour == 0)) return kClosed;

    if (type == kChallenge) {
        // Must come before the counts are compared, or yesterday's matches would use up today's
        // limit.
        challengeDayCheck(club);
        // The limits are read from the same reply "g003" sends, so the server enforces the numbers
        // the client was shown.
        const Json::Value limits = challengeReply(club.highPlayed, club.lowPlayed, club.challengeStamp);
        if (bonus == 1 ? club.highPlayed >= json::getInt(limits, "hmt")
                       : club.lowPlayed >= json::getInt(limits, "lmt"))
            return kDailyLimit;
    }

    cost = type == kLeague   ? leagueMatchCost(record.gameLevel)
           : type == kRanked ? kRankedCost
           : bonus == 1      ? kHighCost
                             : kLowCost;
    // Points gained since the last request have to count before the comparison.
    regenerate(club);
    return record.actionPoint < cost ? kNoPoints : kOk;
}

// --- the kinds of match ----------------------------------------------------------------------------

Json::Value GameServerStandIn::leagueMatch(ClubState& club, int bounty) {
    Club& record = club.club;
    // endSeason leaves `played` empty, so this catches a club whose results are already full.
    // Unlike endSeason it keeps the opponents and the level and pays no prizes.
    if (club.played.size() >= fixtureCount(club.opponents)) {
        // A season without fixtures left has ended: the next one starts.
        ++club.season;
        club.played.clear();
        club.ownLine = TableRow();
        club.rivals.clear();
    }
    const size_t fixture = club.played.size();
    const Opponent& opponent = fixtureOpponent(club.opponents, fixture);
    MatchSetup setup;
    setup.type = kLeague;
    setup.opponentCode = opponent.code;
    setup.clubLevel = levelOf(record);
    setup.clubFormation = record.usedFormation;
    setup.opponentName = opponent.name;
    setup.opponentFlag = flagOf(opponent.name);
    setup.opponentId = std::to_string(900000 + flagOf(opponent.name));
    // Seeded by fixture rather than by matches played, so a fixture keeps its seed throughout the
    // season.
    setup.seed = matchSeed(club, static_cast<uint32_t>(fixture) + 1);
    const DecidedMatch decided = decideMatch(setup);
    Json::Value reply = decided.reply;
    // A home match earns more with the arena: level 3 gives 150 + 50 * 3 = 300. Away it is a flat
    // 60.
    reply["gate"] = fixtureAtHome(club.opponents, fixture) ? 150 + 50 * record.arenaLevel : 60;
    reply["bonus"] = matchBonus(decided, 200, bounty);
    reply["sbm"] = 0;
    reply["sbc"] = 0;

    // The order matters: the result must be in the table before the season is judged, and
    // endSeason must fill "sbm" and "sbc" before credit pays them. endSeason also replaces
    // club.opponents, so `opponent` should not be read after it.
    recordLeagueResult(club, fixture, decided.own, decided.opponent);
    if (club.played.size() == fixtureCount(club.opponents)) endSeason(club, reply);
    credit(club, decided, reply);
    return reply;
}

void GameServerStandIn::recordLeagueResult(ClubState& club, size_t fixture, int own, int opponent) {
    Club& record = club.club;
    club.played.push_back(PlayedFixture{own, opponent});
    club.ownLine.add(own, opponent);
    // The rival's line takes the same score seen from its side; a rival without a line yet gets an
    // empty one from the map.
    club.rivals[fixtureOpponent(club.opponents, fixture).name].add(opponent, own);
    playOthers(club, fixture);
    record.leagueGameTimes += 1;
    record.leagueGoalTimes += own;
    if (own > opponent) {
        record.leagueWinTimes += 1;
        record.pveWinningStreak += 1;
        record.pveLosingStreak = 0;
    } else if (own == opponent) {
        record.pveWinningStreak = record.pveLosingStreak = 0;
    } else {
        record.leagueLoseTimes += 1;
        record.pveWinningStreak = 0;
        record.pveLosingStreak += 1;
    }
}

void GameServerStandIn::playWonFixtures(ClubState& club, int count) {
    // Never the season's last fixture: that one is played, and ends the season, as a match.
    const size_t season = fixtureCount(club.opponents);
    // The test for 0 also protects the subtraction below, where an unsigned 0 - 1 would wrap to a
    // huge number. With 16 fixtures, a count of 20 is cut to 15. Fixtures are numbered from 0, so
    // the season should have no results yet.
    if (season == 0 || count <= 0) return;
    const size_t fixtures = std::min(static_cast<size_t>(count), season - 1);
    std::mt19937 random(matchSeed(club, 0x80000u));
    for (size_t fixture = 0; fixture < fixtures; ++fixture) {
        const int conceded = drawGoals(random, 0.8);
        // The club scores one to three goals more than it concedes: 2 conceded gives 3 to 5. The
        // cap of 6 keeps this a win as long as fewer than 6 are conceded.
        recordLeagueResult(club, fixture, std::min(6, conceded + between(random, 1, 3)), conceded);
    }
}

void GameServerStandIn::playOthers(ClubState& club, size_t fixture) {
    // The other clubs meet in pairs that turn with the rounds.
    const Opponent& playing = fixtureOpponent(club.opponents, fixture);
    std::vector<const Opponent*> others;
    for (const Opponent& o : club.opponents)
        if (o.name != playing.name) others.push_back(&o);
    // Leaves before the remainder below, which would divide by zero.
    if (others.empty()) return;
    std::rotate(others.begin(), others.begin() + static_cast<long>(fixture % others.size()), others.end());
    std::mt19937 random(matchSeed(club, 0x10000u + static_cast<uint32_t>(fixture)));
    // Pairs the list from both ends inwards. Eight others give 0-7, 1-6, 2-5 and 3-4; with seven,
    // the middle one has no match this round, and the rotation changes which club that is.
    for (size_t k = 0; k + 1 < others.size() - k; ++k) {
        const Opponent& home = *others[k];
        const Opponent& away = *others[others.size() - 1 - k];
        // The hundreds of a code are the club's strength. Codes 630 and 420 give a gap of 2, so
        // the goals are drawn around 1.9 and 0.7; equal strengths get 1.3 each.
        const int gap = home.code / 100 - away.code / 100;
        const int homeGoals = drawGoals(random, std::clamp(1.3 + 0.3 * gap, 0.2, 3.5));
        const int awayGoals = drawGoals(random, std::clamp(1.3 - 0.3 * gap, 0.2, 3.5));
        club.rivals[home.name].add(homeGoals, awayGoals);
        club.rivals[away.name].add(awayGoals, homeGoals);
    }
}

void GameServerStandIn::endSeason(ClubState& club, Json::Value& reply) {
    Club& record = club.club;
    const int level = levelOf(record);
    const int clubs = static_cast<int>(club.opponents.size()) + 1;
    const int place = tablePlace(club.ownLine, club.rivals);
    // The last two places go down and the first two go up, except at the lowest and highest level.
    // Among ten clubs, places 9 and 10 are relegated.
    const bool relegated = place >= clubs - 1 && level > kLowestLevel;
    const bool promoted = place <= 2 && level < kTopLevel;
    // Prizes use the level the season was played at. Third of ten clubs at level 4 gets (11 - 3) *
    // 100 * 4 = 3200 money and 16 in "sbc".
    reply["sbm"] = (clubs + 1 - place) * 100 * level;
    reply["sbc"] = std::max(1, (clubs + 1 - place) * 2);  // at least 1: it marks the season's end
    // The sign carries the relegation: 9 is an ordinary ninth place, -9 a ninth place that goes
    // down.
    reply["l"] = relegated ? -place : place;

    // A youngster the season brought joins the transfer list.
    std::mt19937 random(matchSeed(club, 0x20000u));
    // The counter rises even if no player comes of it, so an id is not given out twice.
    const std::string id = club.idPrefix + "-y" + std::to_string(++club.youngsters);
    std::vector<Player> youngster =
        makeOffers(options_.templates, club.squad, matchSeed(club, 0x30000u), id, 1);
    if (!youngster.empty()) {
        Player& p = youngster.front();
        p.pid = id;
        p.prid = 0;
        p.name = playerNames(random, 1).front();
        p.comment = "青训营推荐的新人";
        Json::Value newcomer(Json::objectValue);
        newcomer["n"] = p.name;
        newcomer["c"] = p.playerClass;
        newcomer["a"] = p.avatar;
        reply["p"] = newcomer;
        club.offers.push_back({p, now() + kOfferSeconds});
    }

    if (promoted) record.gameLevel = level + 1;
    if (relegated) record.gameLevel = level - 1;
    log("   season " + std::to_string(club.season) + " ended in place " + std::to_string(place) + ", level " +
        std::to_string(record.gameLevel));
    // Raised after the old season's draws and log line but before the new opponents are drawn,
    // because matchSeed mixes in the season number. The opponents also need the level already
    // changed above.
    ++club.season;
    club.played.clear();
    club.ownLine = TableRow();
    club.rivals.clear();
    club.opponents = leagueOpponents(matchSeed(club, 0x40000u), kLeagueSize, record.gameLevel);
}

Json::Value GameServerStandIn::rankedMatch(ClubState& club, int bounty) {
    Club& record = club.club;
    const int level = levelOf(record);
    const std::vector<Opponent> rivals = leagueOpponents(matchSeed(club, 0x50000u + club.matches), 1, level);
    MatchSetup setup;
    setup.type = kRanked;
    setup.opponentCode = rivals.empty() ? level * 100 : rivals.front().code;
    setup.clubLevel = level;
    setup.clubFormation = record.usedFormation;
    setup.opponentName = rivals.empty() ? std::string("排位对手") : rivals.front().name;
    setup.opponentFlag = flagOf(setup.opponentName);
    setup.opponentId = std::to_string(900000 + setup.opponentFlag);
    setup.seed = matchSeed(club, 0x60000u + club.matches);
    const DecidedMatch decided = decideMatch(setup);
    Json::Value reply = decided.reply;
    // A separate seed keeps the ranking change from replaying the random sequence that starts from
    // the match's own seed.
    std::mt19937 random(setup.seed ^ 0x9e3779b9u);
    const int change = decided.won()     ? between(random, 12, 20)
                       : decided.drawn() ? 0
                                         : -between(random, 8, 15);
    reply["gate"] = 0;
    reply["bonus"] = matchBonus(decided, 150, bounty);
    reply["sbm"] = 0;
    reply["sbc"] = 0;
    reply["pchange"] = change;
    // Has to be worked out before the day is overwritten on the next line. The first ranked match
    // of a day earns the reward whatever its result.
    const bool reward = club.rankedRewardDay != dayKey();
    club.rankedRewardDay = dayKey();
    // credit does not read "pb", so the cash is added here directly and is not paid twice.
    reply["pb"] = reward ? kRankedDailyReward : 0;
    // The daily reward is the server's own: the client sees it with the next club record.
    if (reward) record.cash += kRankedDailyReward;

    record.pvpGameTimes += 1;
    record.pvpGoalTimes += decided.own;
    if (decided.won()) {
        record.pvpWinningTimes += 1;
        record.pvpWinningStreak += 1;
        record.pvpLosingStreak = 0;
    } else if (decided.drawn()) {
        record.pvpWinningStreak = record.pvpLosingStreak = 0;
    } else {
        record.pvpLoseTimes += 1;
        record.pvpWinningStreak = 0;
        record.pvpLosingStreak += 1;
    }
    // The ranking stops at 0: 5 points and a change of -12 leave 0.
    record.pvpRank = std::max(0, record.pvpRank + change);
    credit(club, decided, reply);
    return reply;
}

Json::Value GameServerStandIn::challengeMatch(ClubState& club, bool high) {
    Club& record = club.club;
    // Taken before this match is counted, so opponent and prize come from the counts matchRefusal
    // checked.
    const Json::Value info = challengeReply(club.highPlayed, club.lowPlayed, club.challengeStamp);
    MatchSetup setup;
    setup.type = kChallenge;
    setup.opponentCode = json::getInt(info, high ? "hp" : "lp");
    setup.clubLevel = levelOf(record);
    setup.clubFormation = record.usedFormation;
    setup.opponentName = json::getString(info, high ? "htn" : "ltn");
    setup.opponentFlag = flagOf(setup.opponentName);
    setup.opponentId = std::to_string(900000 + setup.opponentFlag);
    setup.seed = matchSeed(club, 0x70000u + club.matches);
    DecidedMatch decided = decideMatch(setup);
    Json::Value reply = decided.reply;
    const Json::Value& prize = json::getObject(info, high ? "highEndBonus" : "lowEndBonus");
    reply["gate"] = 0;
    // No bounty is staked here, so a draw or a loss brings no money and takes none.
    reply["bonus"] = decided.won() ? 100 : 0;
    reply["sbm"] = decided.won() ? json::getInt(prize, "money") : 0;
    reply["sbc"] = decided.won() ? json::getInt(prize, "cash") : 0;
    if (decided.won()) {
        // The day's reward kind is experience: every starter gains the prize's.
        Json::Value gains(Json::arrayValue);
        // The gains are changed in `decided` itself, so credit later gives the players the same
        // experience that "xpList" shows.
        for (int& gain : decided.gains) {
            gain += json::getInt(prize, "xp");
            gains.append(gain);
        }
        reply["xpList"] = gains;
    }
    (high ? club.highPlayed : club.lowPlayed) += 1;
    credit(club, decided, reply);
    return reply;
}

void GameServerStandIn::credit(ClubState& club, const DecidedMatch& decided, const Json::Value& reply) {
    Club& record = club.club;
    // The sums are taken from the reply, so the caller must have set them by now and the club
    // receives what the client is told. "bonus" may be negative after a lost bounty.
    record.money += json::getInt(reply, "gate") + json::getInt(reply, "bonus") + json::getInt(reply, "sbm");
    record.money = std::max(0, record.money);
    record.cash += json::getInt(reply, "sbc");
    // Gains and crew run in the same slot order, and the shorter list ends the loop. A crew id no
    // longer in the squad matches nobody and is passed over.
    for (size_t slot = 0; slot < club.crew.size() && slot < decided.gains.size(); ++slot) {
        for (Player& p : club.squad) {
            if (p.pid != club.crew[slot]) continue;
            // Experience does not fall below 0, and the level is worked out anew from the total
            // instead of being counted up.
            p.experience = std::max(0, p.experience + decided.gains[slot]);
            p.level = levelForExperience(p.experience);
            p.played += 1;
        }
    }
    for (int scorer : decided.scorerSlots) {
        // Scorer slots count from 1, so slot 1 is crew[0]; numbers outside the crew are skipped. A
        // slot listed twice scores two goals.
        if (scorer < 1 || static_cast<size_t>(scorer) > club.crew.size()) continue;
        for (Player& p : club.squad)
            if (p.pid == club.crew[static_cast<size_t>(scorer) - 1]) p.goals += 1;
    }
}

}  // namespace standin
