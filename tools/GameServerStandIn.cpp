/*
 * Answers the game's request lines from accounts and clubs held in memory. handle() splits a line
 * into a four-character code and a JSON body, looks the code up in routes(), and turns the
 * handler's JSON into at most one reply line. Handlers meet in the ClubState that the session's
 * `uuid` names, which loginClub() sets, so a club request needs openSession() and a club login
 * first. No timer runs: action points, daily sponsors, the sign-in month and group rounds are
 * brought up to date when a request touches them.
 */
#include "tools/GameServerStandIn.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <stdexcept>

#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "tools/CampaignRules.h"
#include "tools/ClubRules.h"
#include "tools/RequestLog.h"
#include "tools/StandInClub.h"
#include "tools/StandInParts.h"
#include "tools/replies/Lines.h"

namespace standin {
namespace {

using parts::intMember;
using parts::retBody;
using parts::textMember;
using parts::utc;

// Result codes of this server: 0 success, 1 the request's refusal named by the client (e-mail taken,
// wrong password, club name taken, squad full), 2 a server fault (the client shows "系统异常！"),
// 3 a request the server cannot use (missing or ill-typed members), 6 no such game account here.
// The friend requests use 1 for a full friend list and 3 for the own club.
constexpr int kOk = 0;
// The same number can mean different things in different requests: 3 is a bad request, the own
// club or a top level already reached. The client reads a result together with the request code,
// so a number must be chosen for its request and not by the constant's name alone.
constexpr int kRefused = 1;
constexpr int kServerFault = 2;
constexpr int kBadRequest = 3;
constexpr int kOwnClub = 3;
constexpr int kUnknownAccount = 6;
constexpr int kHonourShort = 4;  // a group prize dearer than the club's honour

constexpr int kClientVersion = 3;
// One point every five minutes, so 12 points an hour.
constexpr int kActionPointSeconds = 300;
constexpr int kSquadLimit = 150;
constexpr int kSquadSlotPrice = 500;  // stored coupon units (5000 shown)
constexpr int kOfferCount = 5;
constexpr int kOfferSeconds = 86400;
constexpr int kLeagueSize = 9;
// With 17 players a sale is allowed and leaves 16; with 16 it is refused.
constexpr int kFewestAfterSale = 16;  // a sale needs more players than this
constexpr int kMostTrained = 3;       // players of one training order
constexpr int kFormations = 8;        // formation codes 0-7
constexpr int kTactics = 3;           // tactic codes 0-2
constexpr int kBadLineUp = 11;        // the result of a line-up that is not eleven players of the club
constexpr int kMostTeachers = 3;      // teachers of one inheritance
constexpr int kVeteransBlue = 4;      // --veterans: blue and purple substitutes of a new club
constexpr int kVeteransPurple = 3;
constexpr int kReplaceLevel = 19;  // a replaced player is above this level
// Gold of one training order by the training facility's level 1-15.
constexpr int kTrainingGold[15] = {100,   500,   1100,  2100,  3500,  5400,  7900, 10900,
                                   14600, 19000, 24200, 30300, 37200, 45100, 54000};

int daysInMonth(const std::tm& parts) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = parts.tm_year + 1900;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // `tm_mon` counts from 0, so 1 is February. By the leap-year rule 2024 and 2000 have 29 days
    // there and 1900 has 28.
    return parts.tm_mon == 1 && leap ? 29 : kDays[parts.tm_mon];
}

std::string dateText(int64_t seconds) {
    // The text is in UTC like the other day and month reckoning here, so it does not depend on the
    // time zone of the machine.
    const std::tm parts = utc(seconds);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

// Keeps the description of a request next to the method that answers it, so the list shown by
// requests() and the dispatch in handle() cannot drift apart.
struct GameServerStandIn::Route {
    RequestInfo info;
    Handler handler;
};

// The one list of what this server answers.
const std::vector<GameServerStandIn::Route>& GameServerStandIn::routes() {
    // Built on first use and kept for the life of the program, so references into it stay valid.
    // The two flags after the code say whether a reply line is sent and whether a club login is
    // needed; handle() relies on both. A handler that uses the club without testing it must have
    // the second flag set.
    static const std::vector<Route> table = {
        {{"a001", true, true, "action points, coupons, gold, next refill, mails waiting, VIP time"},
         &GameServerStandIn::actionPoints},
        {{"a002", true, true,
          "action-point refill for coupons (50 units, 100 from the 4th a day without VIP)"},
         &GameServerStandIn::buyActionPoints},
        {{"a003", true, true, "the mails waiting (then none wait)"}, &GameServerStandIn::mails},
        {{"a005", true, true,
          "find a club by its user id {\"i\"}: \"c\" the club as a JSON text (ret 1: no such club)"},
         &GameServerStandIn::findClub},
        {{"a006", true, true,
          "friend request {\"u\": club id or user id} (ret 1: 20 friends or no such club of this server, 3: "
          "the "
          "own club)"},
         &GameServerStandIn::sendFriendRequest},
        {{"a007", true, true, "friend list (an array)"}, &GameServerStandIn::friends},
        {{"a008", true, true,
          "accept the request of a club {\"r\"} (ret 1: 20 friends, 2: no such request, 3: the own club)"},
         &GameServerStandIn::acceptFriendRequest},
        {{"a009", true, true, "end a friendship {\"f\"}"}, &GameServerStandIn::removeFriend},
        {{"a010", true, true, "friend requests waiting (an array)"}, &GameServerStandIn::friendRequests},
        {{"a011", true, true, "tutorial chapter done: \"s\" the new progress"},
         &GameServerStandIn::tutorialProgress},
        {{"a014", true, true, "weekly report"}, &GameServerStandIn::weeklyReport},
        {{"a015", true, true,
          "milestone markers: {\"a\":0} reads them, {\"a\":1,\"m\":{...}} stores them; \"m\" is a text"},
         &GameServerStandIn::milestones},
        {{"g001", true, true,
          "match {\"gameType\",\"gameStyle\",\"gameBonus\",\"stage\",\"step\"[,\"stamp\"]}: league (the next "
          "fixture; the 18th ends the season), ranked, challenge (\"stamp\" of the last g003); ret 1 action "
          "points, 3 body or type (5 and 6 too), 4 ranked Thursday 00-04 or challenge 23-01 UTC, 5 daily "
          "limit"},
         &GameServerStandIn::match},
        {{"g002", true, true, "league schedule and table of the season under way"},
         &GameServerStandIn::schedule},
        {{"g003", true, true, "challenge state of today: counts, limits, costs, opponents, rewards, stamp"},
         &GameServerStandIn::challenge},
        {{"g004", true, true,
          "group-league state by the club and the clock (closed Tue 13:00-Thu 14:00 UTC) and ranking"},
         &GameServerStandIn::groupRanking},
        {{"g005", true, true, "group-league sign-up (ret 1: signed up already)"},
         &GameServerStandIn::groupSignUp},
        {{"g006", true, true, "road-campaign progress: stages, steps won, conquer rates, perfect wins"},
         &GameServerStandIn::road},
        {{"i001", true, false, "client version, update page, announcement, notices"},
         &GameServerStandIn::version},
        {{"i002", true, false, "register an e-mail account (ret 1: e-mail taken)"},
         &GameServerStandIn::registerAccount},
        {{"i003", true, true, "daily sign-in state of the month"}, &GameServerStandIn::signInBonus},
        {{"i004", true, false, "create a club on this server (ret 1: club name taken)"},
         &GameServerStandIn::createClub},
        {{"i005", true, false, "club login with the game account's uuid (ret 6: no such account here)"},
         &GameServerStandIn::loginClub},
        {{"i006", true, false,
          "e-mail account login with its game accounts (ret 1: wrong e-mail or password)"},
         &GameServerStandIn::loginAccount},
        {{"i007", true, false, "server list of the group"}, &GameServerStandIn::serverList},
        {{"i999", false, false, "leaving the server (no reply)"}, &GameServerStandIn::leaveServer},
        {{"p001", true, true,
          "order serial \"s\" for a TAG of the shipped catalogues (ret 1: no such product)"},
         &GameServerStandIn::orderSerial},
        {{"p002", true, true,
          "replacement: 3 blue (t 1) or 2 purple (t 2) substitutes above level 19 leave, \"p\" and \"i\" the "
          "new "
          "player at position s (ret 1 otherwise)"},
         &GameServerStandIn::replacePlayers},
        {{"p003", true, true, "group-league prizes"}, &GameServerStandIn::groupPrizes},
        {{"p004", true, true,
          "group prize for honour {\"req\": 1-9} (ret 3 a round runs or no such prize, 4 honour short)"},
         &GameServerStandIn::groupExchange},
        {{"s001", true, true, "club record"}, &GameServerStandIn::clubRecord},
        {{"s002", true, true, "training facility one level up for gold (ret 1: gold short, 3: top level 15)"},
         &GameServerStandIn::upgradeFacility},
        {{"s003", true, true, "arena one level up for gold (ret 1: gold short, 3: top level 20)"},
         &GameServerStandIn::upgradeArena},
        {{"s004", true, true,
          "scout {\"level\": 1 local, 2 ordinary (128 coupon units), 3 star (1280)}: \"results\" 1 or 11 "
          "players, who join the offers (ret 1: coupons short, 3: the local scout is away for 4 h)"},
         &GameServerStandIn::scout},
        {{"s007", true, true,
          "sign an offer {\"pid\"} into the squad (ret 1: no such offer, 3: squad full, 4: same player in "
          "the squad)"},
         &GameServerStandIn::signOffer},
        {{"s008", true, true,
          "insight card: spends one, new qualities pending (ret 1 no such player, 3 no card)"},
         &GameServerStandIn::insightPreview},
        {{"s009", true, true,
          "study abroad priced by the player's trips: \"player\" one trip more, attributes raised (ret 1: "
          "coupons short, 3: no such player)"},
         &GameServerStandIn::studyAbroad},
        {{"s010", true, true, "bone-age card: spends one, a longer career (ret 1 no such player, 3 no card)"},
         &GameServerStandIn::boneAge},
        {{"s012", true, true, "transfer list: the open offers with their seconds left"},
         &GameServerStandIn::transferList},
        {{"s013", false, true, "refresh after a gift code (no reply)"}, &GameServerStandIn::refreshClub},
        {{"s015", true, true, "insight confirmation: the pending qualities applied (ret 1 none pending)"},
         &GameServerStandIn::insightConfirm},
        {{"s016", true, true, "local scout's seconds until it is back"}, &GameServerStandIn::scoutReturn},
        {{"s018", true, true, "drop an offer {\"pid\"} (ret 1: no such offer)"},
         &GameServerStandIn::dropOffer},
        {{"s019", true, true, "one more squad place for 500 coupon units (ret 1: limit or coupons)"},
         &GameServerStandIn::expandSquad},
        {{"s020", true, true,
          "sale: gold and honour, the player leaves (ret 1 no such player, 3 a starter or 16 players or "
          "fewer)"},
         &GameServerStandIn::sell},
        {{"s099", true, true,
          "inheritance: 1 to 3 substitutes \"t\" leave, the student \"s\" gains \"xp\" (ret 1 otherwise)"},
         &GameServerStandIn::inherit},
        {{"s111", true, true,
          "sale price by class and level (ret 1 no such player, 3 a starter or 16 players or fewer)"},
         &GameServerStandIn::salePrice},
        {{"t001", true, true, "the squad (an array of player objects)"}, &GameServerStandIn::squad},
        {{"t002", true, true, "starting eleven stored (ret 11 unless eleven distinct players of the club)"},
         &GameServerStandIn::saveLineUp},
        {{"t003", true, true,
          "formation and tactic (ret 1 formation outside 0-7 or not the stored one, 3 tactic outside 0-2)"},
         &GameServerStandIn::saveFormation},
        {{"t004", true, true,
          "training of 1-3 players: gains, gold by facility level, one action point (ret 3 players, 1 "
          "means)"},
         &GameServerStandIn::train},
        {{"t005", true, true, "the starting eleven"}, &GameServerStandIn::lineUp},
        {{"t006", true, true, "one player's object (ret 1 no such player)"}, &GameServerStandIn::onePlayer},
        {{"t007", true, true, "bone-age and insight card counts"}, &GameServerStandIn::itemCards},
        {{"t008", true, true,
          "formation, tactic and starting eleven (ret 1 formation, 3 tactic, 11 line-up)"},
         &GameServerStandIn::saveTeam},
        {{"t010", true, true,
          "players named by a JSON array of ids or the text ['id','id']: their level, offence, defence, "
          "experience and career value"},
         &GameServerStandIn::specifiedPlayers},
        {{"v001", true, true,
          "gift code {\"sn\"}: 12345 cards (then ret 4), 23456 ret 5 limit 1, 34567 ret 3 expired, others "
          "ret 4"},
         &GameServerStandIn::giftCode},
        {{"x001", true, true, "claimable sponsors and sponsor counters"}, &GameServerStandIn::sponsors},
        {{"x002", true, true,
          "claim a sponsor {\"sps\": id}, credited as the client credits (ret 3: not claimable)"},
         &GameServerStandIn::claimSponsor},
        {{"x003", true, true, "club statistics"}, &GameServerStandIn::statistics},
        {{"x005", false, true, "claim of the day's sign-in (no reply)"}, &GameServerStandIn::claimSignIn},
    };
    return table;
}

const std::vector<GameServerStandIn::RequestInfo>& GameServerStandIn::requests() {
    // The descriptions are copied out once, without the handlers, which callers have no use for.
    static const std::vector<RequestInfo> list = [] {
        std::vector<RequestInfo> infos;
        for (const Route& route : routes()) infos.push_back(route.info);
        return infos;
    }();
    return list;
}

GameServerStandIn::GameServerStandIn(StandInOptions options, std::vector<GameServerEntry> servers)
    : options_(std::move(options)), servers_(std::move(servers)) {
    // Squads and offers are drawn from this list, so an empty one would give clubs without
    // players. It is filled with the whole template range instead.
    if (options_.templates.empty())
        for (int id = kFirstTemplate; id <= kLastTemplate; ++id) options_.templates.push_back(id);
    // Each server gets its own demo clubs. This reads the member list, since the constructor's
    // parameter has already been moved from.
    for (const GameServerEntry& server : servers_) addDemoClubs(server.id);
}

// The ids are fixed so that other code can name a demo club without a search: server 2001 has
// "demo2001a" and "demo2001b". Any `which` other than 1 gives the second.
std::string GameServerStandIn::demoClubId(int serverId, int which) {
    return "demo" + std::to_string(serverId) + (which == 1 ? "a" : "b");
}

// The demo clubs are there to be found and befriended. They get no squad, which is why their
// strength is given as a number that friendEntry() takes as it stands.
void GameServerStandIn::addDemoClubs(int serverId) {
    struct Demo {
        int64_t userId;
        const char* clubName;
        const char* nickName;
        int flag, gameLevel, power, pvpRank;
    };
    // The two user ids are the same on every server, so a search by user id has to compare the
    // server as well.
    const Demo demos[] = {{kFirstDemoUserId, "星河联队", "陈教练", 7, 3, 1350, 12},
                          {kSecondDemoUserId, "蓝鲸竞技", "周经理", 12, 2, 1180, 25}};
    for (int which = 1; which <= 2; ++which) {
        const Demo& demo = demos[which - 1];
        auto state = std::make_unique<ClubState>();
        state->uuid = demoClubId(serverId, which);
        state->serverId = serverId;
        state->userId = demo.userId;
        state->club.clubName = demo.clubName;
        state->club.nickName = demo.nickName;
        state->club.clubFlag = demo.flag;
        state->club.gameLevel = demo.gameLevel;
        state->club.pvpRank = demo.pvpRank;
        state->power = demo.power;
        // The key is read from the object in the same statement that hands it over. This works
        // because std::move is just a cast; the pointer changes hands in the assignment, after the
        // key has been used.
        clubs_[state->uuid] = std::move(state);
    }
}

GameServerStandIn::~GameServerStandIn() = default;

// Ports can be set after construction, once they are known; serverList() then sends the new value.
// An id that is not in the list changes nothing.
void GameServerStandIn::setServerPort(int serverId, int port) {
    for (GameServerEntry& s : servers_)
        if (s.id == serverId) s.port = port;
}

int GameServerStandIn::openSession(int serverId) {
    // Numbers count up and are not given out again, so a late line for a closed session finds
    // nothing and is dropped by handle().
    const int id = nextSession_++;
    sessions_[id].serverId = serverId;
    return id;
}

void GameServerStandIn::closeSession(int session) { sessions_.erase(session); }

int64_t GameServerStandIn::now() const {
    // A clock function wins over a fixed time, and a fixed time over the system clock. A fixed
    // time of 0 counts as not set.
    if (options_.clock) return options_.clock();
    return options_.fixedTime ? options_.fixedTime : static_cast<int64_t>(std::time(nullptr));
}

int GameServerStandIn::dayKey() const {
    const std::tm parts = utc(now());
    // 5 March 2024 becomes 20240305, and monthKey() cuts that to 202403. The keys are compared for
    // equality to notice a new day or month; the difference of two keys is not a number of days.
    return (parts.tm_year + 1900) * 10000 + (parts.tm_mon + 1) * 100 + parts.tm_mday;
}

int GameServerStandIn::monthKey() const { return dayKey() / 100; }

std::string GameServerStandIn::newUuid() {
    static std::random_device device;
    std::uniform_int_distribution<unsigned> nibble(0, 15);
    std::string uuid;
    // 32 hexadecimal digits without dashes, each drawn on its own.
    for (int i = 0; i < 32; ++i) uuid += "0123456789abcdef"[nibble(device)];
    return uuid;
}

void GameServerStandIn::log(const std::string& text) const {
    // The sink is optional; without one the messages are dropped.
    if (log_) log_(text);
}

// Gives null before a club login. Handlers dereference the result without a test because handle()
// has already turned such requests away, so a new handler that calls this needs the club flag in
// its route.
GameServerStandIn::ClubState* GameServerStandIn::clubOf(const Session& session) {
    return clubByUuid(session.uuid);
}

// The clubs are held through pointers, so the address returned here stays valid when other clubs
// are added to the map.
GameServerStandIn::ClubState* GameServerStandIn::clubByUuid(const std::string& uuid) {
    auto it = clubs_.find(uuid);
    return it == clubs_.end() ? nullptr : it->second.get();
}

std::vector<std::string> GameServerStandIn::handle(int sessionId, const std::string& line) {
    auto sessionIt = sessions_.find(sessionId);
    // A line shorter than a code, or one for a session that is not open, gets no answer at all. A
    // line of exactly four characters is a request with an empty body.
    if (sessionIt == sessions_.end() || line.size() < 4) return {};
    Session& session = sessionIt->second;
    const std::string code = line.substr(0, 4);
    const std::string body = line.substr(4);
    // Keeps the body as it was sent, because a body that is not JSON reaches the handler below
    // only as null.
    rawBody_ = body;
    log("<- " + describeRequest(code, body));

    const auto route =
        std::find_if(routes().begin(), routes().end(), [&](const Route& r) { return code == r.info.code; });
    // An unknown code is met with silence, not with an error line. Its characters come straight
    // from the connection, hence printable() in the message.
    if (route == routes().end()) {
        log("   " + printable(code) + " is not answered by this server");
        return {};
    }
    // Runs before the handler, so a handler that needs a club is not entered without one. The
    // client gets result 2, or nothing if it expects no reply to this request.
    if (route->info.needsClub && !clubOf(session)) {
        log("   " + code + " before a club login on this connection");
        if (!route->info.replies) return {};
        return {standin::line(code, retBody(kServerFault))};
    }
    Json::Value request;
    // A broken body is not refused here: the handler gets null and answers as if the members were
    // missing. Requests that need no members therefore still work with it.
    if (!body.empty() && !json::parse(body, request)) {
        log("   " + code + " body is not JSON");
        request = Json::Value();
    }
    Json::Value answer;
    try {
        answer = (this->*route->handler)(session, request);
    } catch (const std::exception& error) {
        // An exception costs this one request and not the server; the client sees result 2. What
        // the handler had changed before the throw stays changed.
        log("   " + code + " failed: " + error.what());
        answer = retBody(kServerFault);
    }
    // Tested after the handler has run, since a request without a reply, such as the sign-in
    // claim, still has its effect.
    if (!route->info.replies) return {};
    // The function needs its namespace because the parameter `line` hides it.
    std::string out = standin::line(code, answer);
    log("-> " + code + " (" + std::to_string(out.size()) + " bytes)");
    return {out};
}

std::string GameServerStandIn::newClubLeague(const StandInOptions& options) {
    // A fresh Club is the source of the figures, so the text follows the starting values of the
    // class without repeating them.
    const Club club;
    const int fixtures = kLeagueSize * 2;
    // At least one fixture is left to play: with 9 opponents there are 18, so a request for 20 won
    // ones is cut to 17 and the text names fixture 18 of 18.
    const int won = std::clamp(options.wonFixtures, 0, fixtures - 1);
    return "new clubs: " + std::to_string(club.actionPoint) + " of " + std::to_string(club.actionPointMax) +
           " action points (one more every " + std::to_string(kActionPointSeconds) + " s), " +
           std::to_string(leagueMatchCost(club.gameLevel)) + " a league match at level " +
           std::to_string(club.gameLevel) + "; their first league season starts at fixture " +
           std::to_string(won + 1) + " of " + std::to_string(fixtures) +
           (won > 0 ? " with the " + std::to_string(won) + " before won" : std::string()) + "\n";
}

// Credits the action points earned since `regenBase`. It has to run before the points are read or
// spent, so that the waiting time counts, and again after they change, so that the time of the
// next point is right.
void GameServerStandIn::regenerate(ClubState& state) {
    Club& club = state.club;
    const int64_t t = now();
    if (club.actionPoint >= club.actionPointMax) {
        // While the points are full no time is saved up: the base moves along with the clock, and
        // the first wait begins when a point is spent.
        state.regenBase = t;
    } else if (t > state.regenBase) {
        // Whole points are credited and the rest of the time is kept: after 750 seconds two points
        // are added and the base moves by 600, so the next point is due in 150 seconds.
        const int64_t gained = (t - state.regenBase) / kActionPointSeconds;
        // The sum is limited in 64 bits before it is narrowed, so a very long absence cannot
        // overflow the int.
        club.actionPoint =
            static_cast<int>(std::min<int64_t>(club.actionPointMax, club.actionPoint + gained));
        state.regenBase += gained * kActionPointSeconds;
    }
    club.nextUpdateTime = state.regenBase + kActionPointSeconds;
}

// --- accounts and servers --------------------------------------------------------------------------

Json::Value GameServerStandIn::version(Session&, const Json::Value&) {
    return versionReply(kClientVersion, "2.1.8", "http://127.0.0.1/brevinor/update.html",
                        "欢迎来到Brevinor公测！本服为本地测试服务器。",
                        {{"公测说明", "http://127.0.0.1/brevinor/notice/1.html"},
                         {"新手指南", "http://127.0.0.1/brevinor/notice/2.html?lang=zh"}});
}

// Members that are missing or empty give 3, a name already in use gives 1. The new user id is what
// createClub() later asks for, so an account has to exist before a club.
Json::Value GameServerStandIn::registerAccount(Session&, const Json::Value& request) {
    std::string username, password;
    if (!textMember(request, "username", username) || !textMember(request, "password", password) ||
        username.empty() || password.empty())
        return retBody(kBadRequest);
    if (accounts_.count(username)) return retBody(kRefused);
    auto account = std::make_unique<Account>();
    account->userId = nextUserId_++;
    account->passwordDigest = password;
    // Copied out first, because `account` is null after the move in the next statement.
    const int64_t userId = account->userId;
    accounts_[username] = std::move(account);
    log("   new e-mail account");
    return registerReply(kOk, userId);
}

Json::Value GameServerStandIn::loginAccount(Session&, const Json::Value& request) {
    std::string username, password;
    if (!textMember(request, "username", username) || !textMember(request, "password", password))
        return retBody(kBadRequest);
    auto it = accounts_.find(username);
    // An unknown name and a wrong password get the same result, 1, which the client shows as one
    // message.
    if (it == accounts_.end() || it->second->passwordDigest != password) return retBody(kRefused);
    std::vector<GameAccountEntry> list;
    // Looks through the clubs of all servers. The client picks one of them by server and then logs
    // in with its uuid on that server's connection.
    for (const auto& entry : clubs_)
        if (entry.second->userId == it->second->userId)
            list.push_back(GameAccountEntry{entry.second->uuid, entry.second->serverId});
    return accountLoginReply(kOk, it->second->userId, list);
}

Json::Value GameServerStandIn::serverList(Session&, const Json::Value&) { return serverListReply(servers_); }

Json::Value GameServerStandIn::leaveServer(Session& session, const Json::Value&) {
    // Only the club is let go. The session stays open, so another club login on the same
    // connection is possible.
    session.uuid.clear();
    return Json::Value();
}

// Builds a complete club: squad, line-up, offers, sponsors, league and a first mail. The checks
// come first, so a refusal leaves nothing behind. The session is not logged in by this; the client
// has to send the returned uuid with "i005".
Json::Value GameServerStandIn::createClub(Session& session, const Json::Value& request) {
    std::string clubName, nickName;
    int64_t userId = 0, flag = 0;
    if (!textMember(request, "clubName", clubName) || !textMember(request, "nickName", nickName) ||
        !intMember(request, "userid", userId) || !intMember(request, "flagid", flag) || clubName.empty() ||
        nickName.empty() || flag < 1 || flag > 30)
        return retBody(kBadRequest);
    // The user id has to belong to an account registered with this running server, otherwise the
    // request counts as unusable.
    const bool knownUser = std::any_of(accounts_.begin(), accounts_.end(),
                                       [&](const auto& a) { return a.second->userId == userId; });
    if (!knownUser) return retBody(kBadRequest);
    for (const auto& entry : clubs_) {
        const ClubState& other = *entry.second;
        // Club names and the limit of one club for an account apply within a server, so clubs of
        // other servers are passed over.
        if (other.serverId != session.serverId) continue;
        if (other.club.clubName == clubName) return retBody(kRefused);
        if (other.userId == userId) return retBody(kBadRequest);  // one club per account and server
    }
    auto state = std::make_unique<ClubState>();
    state->uuid = newUuid();
    state->serverId = session.serverId;
    state->userId = userId;
    Club& club = state->club;
    club.clubName = clubName;
    club.nickName = nickName;
    club.clubFlag = static_cast<int>(flag);
    // A chapter of 2 gives 2000, a chapter still due, which tutorialProgress() turns into 2001
    // when it is done. Without a chapter from 1 to 4 the club starts at 1001, with the first one
    // done.
    club.statues = options_.chapter >= 1 && options_.chapter <= 4 ? options_.chapter * 1000 : 1001;
    // The first club on server 2001 gets 2001 x 7919 + 1 = 15845920. The counter goes up here,
    // before the id prefixes below use it. Veterans, offers and opponents take this seed plus 3, 1
    // and 2, so their draws differ while a repeated run with the same steps gives the same club.
    const uint32_t seed = static_cast<uint32_t>(session.serverId) * 7919u + ++clubCount_;
    char prefix[32];
    // The first club on server 2001 has the prefix "p20010001". The leading letter differs for
    // squad, veterans and offers, which keeps their player ids apart when they end up in one
    // squad.
    std::snprintf(prefix, sizeof prefix, "p%d%04u", session.serverId, clubCount_);
    state->idPrefix = prefix;
    state->squad = makeSquad(options_.templates, seed, prefix);
    // makeSquad() puts the line-up first, so the first eleven ids are the starters in slot order.
    // A short template list gives a shorter crew.
    for (size_t i = 0; i < state->squad.size() && i < 11; ++i) state->crew.push_back(state->squad[i].pid);
    if (options_.veterans) {
        std::snprintf(prefix, sizeof prefix, "v%d%04u", session.serverId, clubCount_);
        const std::vector<Player> veterans =
            makeVeterans(options_.templates, state->squad, seed + 3, prefix, kVeteransBlue, kVeteransPurple);
        state->squad.insert(state->squad.end(), veterans.begin(), veterans.end());
        // The limit grows with the extra players, so they do not use up the free places of a new
        // club.
        club.maxTeamMemberCount += static_cast<int>(veterans.size());
    }
    std::snprintf(prefix, sizeof prefix, "o%d%04u", session.serverId, clubCount_);
    // Drawn after the veterans have joined, so that the offers avoid the templates of the full
    // squad.
    for (Player& p : makeOffers(options_.templates, state->squad, seed + 1, prefix, kOfferCount))
        state->offers.push_back({std::move(p), now() + kOfferSeconds});
    // A negative option means that the default stays; 0 is a real value and gives a club without
    // coupons.
    if (options_.coupons >= 0) club.cash = options_.coupons;
    if (options_.honour >= 0) club.honour = options_.honour;
    // The day is recorded together with both daily sponsors, so renewSponsors() has nothing to add
    // until the next day.
    state->sponsorDay = dayKey();
    state->sponsorsClaimable = {101, 102};
    state->opponents = leagueOpponents(seed + 2, kLeagueSize, club.gameLevel);
    playWonFixtures(*state, options_.wonFixtures);
    // Has to be set before regenerate() below, which would otherwise credit points for the time
    // before the club existed.
    state->regenBase = now();
    state->mails.push_back(
        MailEntry{"欢迎加入Brevinor联赛，" + nickName + "经理！祝" + clubName + "旗开得胜。", "0",
                  "联赛组委会", dateText(now()), 1, 0, 0});
    club.newMails = static_cast<int>(state->mails.size());
    // The second demo club of the same server asks for friendship from the start, so there is a
    // request to accept without a second player.
    state->requests.push_back(demoClubId(session.serverId, 2));
    regenerate(*state);
    // Taken before the move, because `state` is null afterwards.
    const std::string uuid = state->uuid;
    clubs_[uuid] = std::move(state);
    log("   new club on server " + std::to_string(session.serverId) + ", " +
        std::to_string(clubs_[uuid]->squad.size()) + " players");
    return clubCreatedReply(kOk, uuid);
}

Json::Value GameServerStandIn::loginClub(Session& session, const Json::Value& request) {
    std::string uuid;
    if (!textMember(request, "uuid", uuid)) return retBody(kBadRequest);
    auto it = clubs_.find(uuid);
    // A club can be entered only through its own server. A uuid from another one is answered like
    // an unknown one, with 6.
    if (it == clubs_.end() || it->second->serverId != session.serverId) return retBody(kUnknownAccount);
    // From here on clubOf() finds the club for this connection. Another login simply replaces it.
    session.uuid = uuid;
    log("   club login on server " + std::to_string(session.serverId));
    return retBody(kOk);
}

Json::Value GameServerStandIn::signInBonus(Session& session, const Json::Value&) {
    ClubState& state = *clubOf(session);
    if (state.signMonth != monthKey()) {
        // The count belongs to a month. The same reset stands in claimSignIn(), because either
        // request can be the first of a new month.
        state.signMonth = monthKey();
        state.signedDays = 0;
    }
    // "t" counts the days signed before today, so it changes once a day and the panel shows once.
    const int before = state.lastSignDay == dayKey() ? state.signedDays - 1 : state.signedDays;
    return signInReply(std::max(before, 0), daysInMonth(utc(now())));
}

Json::Value GameServerStandIn::claimSignIn(Session& session, const Json::Value&) {
    ClubState& state = *clubOf(session);
    // One claim a day; a repeated one is ignored. The request has no reply, so the client is not
    // told.
    if (state.lastSignDay == dayKey()) return Json::Value();
    if (state.signMonth != monthKey()) {
        state.signMonth = monthKey();
        state.signedDays = 0;
    }
    state.lastSignDay = dayKey();
    // Raised before the reward is looked up, so the first claim of a month asks for the reward of
    // day 1 and not of day 0.
    ++state.signedDays;
    Club& club = state.club;
    switch (signInReward(state.signedDays)) {
        case 0:
        case 1: {
            if (static_cast<int>(state.squad.size()) >= club.maxTeamMemberCount) {
                club.money += 2000;  // no free place: gold instead of the player
                break;
            }
            const std::string id = state.idPrefix + "-s" + std::to_string(state.signedDays);
            // At most one player comes back, with a template that is not yet in the squad. If the
            // templates are used up the loop does not run and the day brings no player.
            for (const Player& p :
                 makeOffers(options_.templates, state.squad, static_cast<uint32_t>(dayKey()), id, 1))
                state.squad.push_back(p);
            break;
        }
        case 2:
            club.ageCards += 1;
            break;
        case 3:
            club.iqCards += 1;
            break;
        case 5:
            club.cash += 50;
            break;
        case 6:
            // The VIP reward pays double while VIP time is left and the normal 50 otherwise.
            club.cash += club.vipttl > 0 ? 100 : 50;
            break;
        default:
            club.money += 1000;
            break;
    }
    return Json::Value();
}

// --- club ------------------------------------------------------------------------------------------

Json::Value GameServerStandIn::clubRecord(Session& session, const Json::Value&) {
    ClubState& state = *clubOf(session);
    // Brings the points up to date first, so the record shows what has been earned since the last
    // request. The qualified call below is needed because this method hides the free function of
    // the same name.
    regenerate(state);
    return standin::clubRecord(state.club, now());
}

Json::Value GameServerStandIn::upgradeFacility(Session& session, const Json::Value&) {
    Club& club = clubOf(session)->club;
    // The result of raiseLevel() is sent as it is: 0 done, 1 gold short, 3 top level. Going up
    // from level 1 costs the table's entry at index 1, 100 gold; the arena works the same way and
    // asks 256 there.
    return retBody(rules::raiseLevel(club.trainLevel, club.money, rules::kTrainCost, rules::kMaxTrainLevel));
}

Json::Value GameServerStandIn::upgradeArena(Session& session, const Json::Value&) {
    Club& club = clubOf(session)->club;
    return retBody(rules::raiseLevel(club.arenaLevel, club.money, rules::kArenaCost, rules::kMaxArenaLevel));
}

Json::Value GameServerStandIn::scout(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    Club& club = state.club;
    int64_t level = 0;
    if (!intMember(request, "level", level) || level < 1 || level > 3) return retBody(kBadRequest);
    // The waiting time applies to the local scout alone; the two paid ones can be sent at any
    // time.
    if (level == 1 && state.scoutBackAt > now()) return retBody(3);
    const int price = level == 2 ? rules::kOrdinaryScoutPrice : level == 3 ? rules::kStarScoutPrice : 0;
    // The last test before anything changes, so a refused order costs nothing. The local scout's
    // price is 0.
    if (club.cash < price) return retBody(kRefused);
    club.cash -= price;
    if (level == 1) state.scoutBackAt = now() + rules::kLocalScoutAwaySeconds;

    // Players whose templates are neither in the squad nor on offer, so that each can be signed.
    std::vector<Player> taken = state.squad;
    for (const ClubState::Offer& offer : state.offers) taken.push_back(offer.player);
    const int count = level == 3 ? rules::kStarScoutPlayers : 1;
    ++state.scouts;
    // The leading "p" of the club's prefix is replaced: "p20010001" gives "k20010001-1" for the
    // first order. The counter keeps the ids of later orders apart.
    const std::string prefix = "k" + state.idPrefix.substr(1) + "-" + std::to_string(state.scouts);
    // The seed comes from the prefix, so each order draws anew while the same order of the same
    // club can be repeated in another run.
    const uint32_t seed = static_cast<uint32_t>(std::hash<std::string>{}(prefix));
    std::vector<Player> found = makeOffers(options_.templates, taken, seed, prefix, count);
    // A star scout must bring one player of class 4. If chance has not given one, the first is
    // raised; just the class changes, the other values stay as drawn.
    if (level == 3 && !found.empty() && std::none_of(found.begin(), found.end(), [](const Player& p) {
            return p.playerClass == rules::kStarClass;
        }))
        found.front().playerClass = rules::kStarClass;

    Json::Value results(Json::arrayValue);
    for (Player& p : found) {
        // The reply entry is made before the player is moved into the offers, after which `p` can
        // no longer be read. The time limit runs from now for 48 hours.
        results.append(playerObject(p));
        state.offers.push_back({std::move(p), now() + rules::kScoutOfferSeconds});
    }
    Json::Value reply = retBody(kOk);
    reply["results"] = results;
    log("   scout level " + std::to_string(level) + ": " + std::to_string(results.size()) + " players");
    return reply;
}

Json::Value GameServerStandIn::signOffer(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    std::string pid;
    if (!textMember(request, "pid", pid)) return retBody(kBadRequest);
    // An offer past its time stays in the list but no longer counts, so signing it is answered
    // like an unknown id.
    auto offer = std::find_if(state.offers.begin(), state.offers.end(), [&](const ClubState::Offer& o) {
        return o.player.pid == pid && o.expiresAt > now();
    });
    if (offer == state.offers.end()) return retBody(kRefused);
    if (static_cast<int>(state.squad.size()) >= state.club.maxTeamMemberCount) return retBody(3);
    const Player& wanted = offer->player;
    // Checked at signing and not only when the offer was made, because the squad may have gained
    // the same player in the meantime. The offer stays open after this refusal.
    const bool twin = std::any_of(state.squad.begin(), state.squad.end(),
                                  [&](const Player& p) { return rules::samePlayer(wanted, p); });
    if (twin) return retBody(4);
    // `wanted` refers into the list of offers, so it has to be copied into the squad before the
    // offer is erased.
    state.squad.push_back(wanted);
    state.offers.erase(offer);
    return retBody(kOk);
}

Json::Value GameServerStandIn::transferList(Session& session, const Json::Value&) {
    Json::Value list(Json::arrayValue);
    for (const ClubState::Offer& offer : clubOf(session)->offers) {
        const int64_t left = offer.expiresAt - now();
        // Offers that have run out are passed over here, not removed. The client is sent the
        // seconds left, not a point in time, so its own clock does not matter.
        if (left > 0) list.append(transferOffer(offer.player, static_cast<int>(left)));
    }
    Json::Value reply(Json::objectValue);
    reply["transferList"] = list;
    return reply;
}

Json::Value GameServerStandIn::scoutReturn(Session& session, const Json::Value&) {
    Json::Value reply(Json::objectValue);
    // 0 means that the scout is at home, which is also the answer long after the return.
    reply["ttl"] = Json::Int64(std::max<int64_t>(0, clubOf(session)->scoutBackAt - now()));
    return reply;
}

Json::Value GameServerStandIn::dropOffer(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    std::string pid;
    if (!textMember(request, "pid", pid)) return retBody(kBadRequest);
    // There is no time check, so an offer that has run out can still be dropped.
    auto offer = std::find_if(state.offers.begin(), state.offers.end(),
                              [&](const ClubState::Offer& o) { return o.player.pid == pid; });
    if (offer == state.offers.end()) return retBody(kRefused);
    state.offers.erase(offer);
    return retBody(kOk);
}

Json::Value GameServerStandIn::expandSquad(Session& session, const Json::Value&) {
    Club& club = clubOf(session)->club;
    // The limit of 150 places and too few coupons share one result. Both are tested before the
    // place is added and paid for.
    if (club.maxTeamMemberCount >= kSquadLimit || club.cash < kSquadSlotPrice) return retBody(kRefused);
    club.maxTeamMemberCount += 1;
    club.cash -= kSquadSlotPrice;
    return retBody(kOk);
}

// Puts the two daily sponsors back on the first request of a new day. Those not claimed do not
// pile up: after a week away there is still one of each, because an entry already in the list is
// not added again.
void GameServerStandIn::renewSponsors(ClubState& state) {
    if (state.sponsorDay == dayKey()) return;
    state.sponsorDay = dayKey();
    for (int daily : {101, 102}) {
        if (std::find(state.sponsorsClaimable.begin(), state.sponsorsClaimable.end(), daily) ==
            state.sponsorsClaimable.end())
            state.sponsorsClaimable.push_back(daily);
    }
}

Json::Value GameServerStandIn::sponsors(Session& session, const Json::Value&) {
    ClubState& state = *clubOf(session);
    renewSponsors(state);
    return sponsorListReply(state.sponsorsClaimable, state.sponsorCounters);
}

Json::Value GameServerStandIn::claimSponsor(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    // Also needed here, since a claim can be the first request of the day and would otherwise miss
    // the renewed sponsors.
    renewSponsors(state);
    int64_t id = 0;
    if (!intMember(request, "sps", id)) return retBody(kBadRequest);
    auto claimable = std::find(state.sponsorsClaimable.begin(), state.sponsorsClaimable.end(), id);
    if (claimable == state.sponsorsClaimable.end()) return retBody(3);
    // Taken off the list before the reward is paid, so each listing can be claimed once.
    state.sponsorsClaimable.erase(claimable);
    Club& club = state.club;
    SponsorCounters& counters = state.sponsorCounters;
    switch (id) {
        case 101:
            // The counter is passed before it goes up, so it means earlier claims: the first claim
            // passes 0 and pays 1000, the second passes 1 and pays 1100.
            club.money += rules::dailyGold(counters.count101++);
            break;
        case 102:
            club.cash += rules::dailyCoupons(counters.count102++);
            break;
        case 103:
            club.actionPoint = club.actionPointMax;
            // The points are full now, so this moves the base of the refill to the present.
            regenerate(state);
            break;
        case 201:
            club.cash += 100;
            break;
        case 601:
            // at() keeps the index inside the table: from the eleventh claim on the last entry,
            // 250000, is paid again. The other milestone counters work in the same way.
            club.money += rules::at(rules::kReward601, counters.pew++);
            break;
        case 603:
            club.money += rules::at(rules::kReward603, counters.peg++);
            break;
        case 606:
            club.money += rules::at(rules::kReward606, counters.pes++);
            break;
        case 610:
            club.cash += rules::at(rules::kReward610, counters.stg++);
            break;
        case 611:
            club.cash += rules::at(rules::kReward611, counters.hstg++);
            break;
        case 901:
            club.money += 10000;
            break;
        case 902:
            club.cash += 10;
            break;
        default:
            break;  // the road-conquest sponsors 501-516 grant nothing the club record holds
    }
    // The client credits by the id the reply names.
    Json::Value reply = retBody(kOk);
    reply["sps"] = static_cast<int>(id);
    return reply;
}

Json::Value GameServerStandIn::statistics(Session& session, const Json::Value&) {
    return clubStatisticsReply(clubOf(session)->club);
}

// --- matches ---------------------------------------------------------------------------------------

Json::Value GameServerStandIn::groupRanking(Session& session, const Json::Value&) {
    ClubState& state = *clubOf(session);
    campaign::GroupEntry& entry = state.group;
    const int64_t t = now();
    // Has to come before the counts are read; otherwise the first look in a new round would show
    // the matches and points of the old one.
    campaign::enterRound(entry, t);
    GroupView view;
    view.closed = campaign::roundClosed(t) ? 1 : 0;
    view.signedUp = entry.signedUp ? 1 : 0;
    // A signed-up club is in a group only while a round runs. Between rounds it keeps its number
    // but counts as not playing.
    view.inGroup = entry.signedUp && !view.closed ? 1 : 0;
    view.group = entry.signedUp ? entry.group : 0;
    view.played = entry.played;
    view.honour = state.club.honour;
    // The club's group: its first league opponents and the club itself.
    int total = entry.points;
    // At most seven rivals, so the group has up to eight clubs; fewer opponents make a smaller
    // group.
    const size_t rivals = std::min<size_t>(7, state.opponents.size());
    for (size_t i = 0; i < rivals; ++i) {
        const Opponent& o = state.opponents[i];
        // Rivals play no group matches here. Their points follow from the first digit of their
        // code: 314 gives 3 x 3 = 9.
        view.ranking.emplace_back(o.name, (o.code / 100) * 3);
        total += view.ranking.back().second;
    }
    view.ranking.emplace_back(state.club.clubName, entry.points);
    // `total` began with the club's own points. With 15 of them and 60 among the rivals the pool
    // is 500 + 10 x 75 = 1250.
    view.pool = 500 + 10 * total;
    int place = 1;
    // Each comparison adds 1 when a club has more points. The own row and clubs level on points
    // add nothing, so a tie is decided in the club's favour.
    for (const auto& row : view.ranking) place += row.second > entry.points;
    // Below ten matches the prize is 0. Second place in a pool of 1250 gets 1250 / 3 = 416,
    // rounded down.
    view.prize = entry.played >= campaign::kPrizeMatches ? view.pool / (place + 1) : 0;
    return groupReply(view);
}

Json::Value GameServerStandIn::groupSignUp(Session& session, const Json::Value&) {
    campaign::GroupEntry& entry = clubOf(session)->group;
    if (entry.signedUp) return retBody(kRefused);
    entry.signedUp = true;
    // Groups run from 1 to 64 in order of signing up, and the 65th club is in group 1 again. The
    // number then stays, since a second sign-up is refused above.
    entry.group = 1 + groupSignUps_++ % 64;
    // Ties the counts to the current round at once, so a club that signs up starts from 0.
    campaign::enterRound(entry, now());
    return retBody(kOk);
}

Json::Value GameServerStandIn::road(Session& session, const Json::Value&) {
    return roadReply(campaign::view(clubOf(session)->road));
}

Json::Value GameServerStandIn::groupPrizes(Session&, const Json::Value&) { return groupPrizesReply(); }

Json::Value GameServerStandIn::groupExchange(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    Club& club = state.club;
    int64_t key = 0;
    const bool hasKey = intMember(request, "req", key);
    // Refusals echo the key with an empty message as a grant does, so the client's handler passes
    // their code on (it takes a reply without both for a failure).
    auto refusal = [&](int ret) {
        Json::Value reply = retBody(ret);
        reply["req"] = static_cast<Json::Int64>(hasKey ? key : 0);
        reply["msg"] = "";
        return reply;
    };
    const std::vector<GroupPrize>& prizes = standin::groupPrizes();
    // A running round, a missing key and a key outside the list share result 3. The key counts
    // from 1, so key 1 is the prize at index 0.
    if (!campaign::roundClosed(now()) || !hasKey || key < 1 || key > static_cast<int64_t>(prizes.size()))
        return refusal(kBadRequest);
    const GroupPrize& prize = prizes[static_cast<size_t>(key - 1)];
    if (club.honour < prize.cost) return refusal(kHonourShort);
    club.honour -= prize.cost;
    std::string message;
    switch (prize.kind) {
        case 0:
        case 1: {
            // The player joins the club's transfer list.
            std::vector<Player> taken = state.squad;
            for (const ClubState::Offer& offer : state.offers) taken.push_back(offer.player);
            std::vector<int> pool = options_.templates;
            // Kind 1 names one certain player: the amount is the template, the sole one to draw
            // from. The taken players are left out of this call because the draw would be empty if
            // the club already had him; signOffer() still refuses a second copy.
            if (prize.kind == 1) pool = {prize.amount};
            char prefix[48];
            std::snprintf(prefix, sizeof prefix, "%s-g%zu", state.idPrefix.c_str(), state.offers.size());
            std::vector<Player> made = makeOffers(pool, prize.kind == 1 ? std::vector<Player>() : taken,
                                                  static_cast<uint32_t>(now()), prefix, 1);
            if (made.empty()) return retBody(kServerFault);
            Player player = made.front();
            if (prize.kind == 1) player.prid = prize.amount;
            // Kind 0 gives a chance player, and here the amount is a prize class: 7 becomes card
            // class 4.
            if (prize.kind == 0) player.playerClass = campaign::cardClass(prize.amount);
            auto name = options_.templateNames.find(player.prid);
            // Names may be missing when no template names were loaded; the message then shows the
            // number, as in "#1001".
            message = name != options_.templateNames.end() ? name->second : "#" + std::to_string(player.prid);
            state.offers.push_back({std::move(player), now() + kOfferSeconds});
            break;
        }
        case 2:
            club.ageCards += prize.amount;
            break;
        case 3:
            club.iqCards += prize.amount;
            break;
        case 4:
            club.money += prize.amount;
            break;
        case 5:
            club.cash += prize.amount;
            break;
        default:
            // The remaining kind gives VIP time in days, kept as seconds: an amount of 7 adds
            // 604800.
            club.vipttl += prize.amount * 86400;
            break;
    }
    Json::Value reply = retBody(kOk);
    reply["req"] = static_cast<Json::Int64>(key);
    reply["msg"] = message;
    return reply;
}

// --- utilities -------------------------------------------------------------------------------------

Json::Value GameServerStandIn::actionPoints(Session& session, const Json::Value&) {
    ClubState& state = *clubOf(session);
    // The points are brought up to date before they are reported, so a client that just waits sees
    // them grow.
    regenerate(state);
    return actionPointReply(state.club, now());
}

Json::Value GameServerStandIn::buyActionPoints(Session& session, const Json::Value&) {
    ClubState& state = *clubOf(session);
    Club& club = state.club;
    // The number of refills belongs to a day and starts again at 0 with the first purchase of a
    // new one.
    if (state.refillDay != dayKey()) {
        state.refillDay = dayKey();
        state.refills = 0;
    }
    // The first three refills of a day cost 50 and the fourth 100. With VIP time left the price
    // stays at 50.
    const int price = state.refills < 3 || club.vipttl > 0 ? 50 : 100;
    if (club.cash < price) return retBody(2);  // not enough coupons
    club.cash -= price;
    club.actionPoint = club.actionPointMax;
    ++state.refills;
    // After the purchase the points are full, so this starts the wait for the next point from now.
    regenerate(state);
    return retBody(kOk);
}

Json::Value GameServerStandIn::mails(Session& session, const Json::Value&) {
    ClubState& state = *clubOf(session);
    // The reply is made before the list is emptied: mails are handed out once, and the counter
    // shown in the club record goes back to 0 with them.
    const Json::Value reply = mailsReply(state.mails);
    state.mails.clear();
    state.club.newMails = 0;
    return reply;
}

// --- friends ---------------------------------------------------------------------------------------

namespace {

bool contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Keeps a list free of repeats, so the same request or friendship sent twice shows up once and
// takes one place under the limit.
void addOnce(std::vector<std::string>& list, const std::string& id) {
    if (!contains(list, id)) list.push_back(id);
}

// An id that is not in the list leaves it as it is, so callers need not look first.
void drop(std::vector<std::string>& list, const std::string& id) {
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

}  // namespace

FriendEntry GameServerStandIn::friendEntry(const ClubState& state) const {
    FriendEntry entry;
    entry.clubId = state.uuid;
    entry.clubName = state.club.clubName;
    entry.nickName = state.club.nickName;
    entry.pvpRank = state.club.pvpRank;
    entry.gameLevel = state.club.gameLevel;
    entry.flag = state.club.clubFlag;
    entry.power = state.power;
    // 0 means that no strength is stored. It is then the sum of offence and defence over the first
    // eleven players of the squad, worked out anew at each request, so training shows up in it.
    if (entry.power == 0) {
        for (size_t i = 0; i < state.squad.size() && i < 11; ++i)
            entry.power += state.squad[i].offense + state.squad[i].defense;
    }
    return entry;
}

std::vector<FriendEntry> GameServerStandIn::friendEntries(const std::vector<std::string>& uuids) {
    std::vector<FriendEntry> entries;
    // An id without a club is left out of the list, so the client gets no empty entries.
    for (const std::string& uuid : uuids)
        if (const ClubState* other = clubByUuid(uuid)) entries.push_back(friendEntry(*other));
    return entries;
}

Json::Value GameServerStandIn::friends(Session& session, const Json::Value&) {
    return friendListReply(friendEntries(clubOf(session)->friends));
}

Json::Value GameServerStandIn::friendRequests(Session& session, const Json::Value&) {
    return friendListReply(friendEntries(clubOf(session)->requests));
}

Json::Value GameServerStandIn::findClub(Session& session, const Json::Value& request) {
    std::string id;
    if (!textMember(request, "i", id)) return retBody(kRefused);
    for (const auto& entry : clubs_) {
        const ClubState& other = *entry.second;
        // The user id is compared as text and has to match exactly: "007" does not find user 7.
        // Clubs of other servers are not found, since the same demo user ids exist on each of
        // them.
        if (other.serverId == session.serverId && std::to_string(other.userId) == id)
            return foundClubReply(friendEntry(other));
    }
    return retBody(kRefused);
}

Json::Value GameServerStandIn::sendFriendRequest(Session& session, const Json::Value& request) {
    // The friends page names the club by its club id, the match scene by its user id.
    ClubState& own = *clubOf(session);
    std::string id;
    if (!textMember(request, "u", id)) return retBody(kBadRequest);
    // The club id is tried first, and only when it names no club is the text taken as a user id.
    // That second search stays within the own server, while the server of a club found by its id
    // is checked below.
    ClubState* other = clubByUuid(id);
    if (!other) {
        for (const auto& entry : clubs_) {
            ClubState& club = *entry.second;
            if (club.serverId == own.serverId && !id.empty() && std::to_string(club.userId) == id)
                other = &club;
        }
    }
    // Comes before the test for a missing club, which is harmless because a null pointer is not
    // the own club.
    if (other == &own) return retBody(kOwnClub);
    if (!other || other->serverId != own.serverId) return retBody(kRefused);
    // Only the sender's list is tested here. Whether the other club has room is decided when it
    // accepts.
    if (own.friends.size() >= kFriendLimit) return retBody(kRefused);
    // Asking a club that is already a friend succeeds without a new request, and asking twice
    // leaves one request.
    if (!contains(own.friends, other->uuid)) addOnce(other->requests, own.uuid);
    return retBody(kOk);
}

Json::Value GameServerStandIn::acceptFriendRequest(Session& session, const Json::Value& request) {
    ClubState& own = *clubOf(session);
    std::string id;
    if (!textMember(request, "r", id)) return retBody(kServerFault);
    if (id == own.uuid) return retBody(kOwnClub);
    ClubState* other = clubByUuid(id);
    // Without a waiting request no friendship can be made, whatever id the client sends; 2 means
    // that for this request, not a server fault.
    if (!other || !contains(own.requests, id)) return retBody(kServerFault);
    // Accepting adds an entry on both sides, so both lists need room. The request stays waiting
    // after this refusal and can be accepted later.
    if (own.friends.size() >= kFriendLimit || other->friends.size() >= kFriendLimit) return retBody(kRefused);
    drop(own.requests, id);
    // Both clubs may have asked each other. The mirrored request goes too, or it would wait on
    // between two clubs that are friends.
    drop(other->requests, own.uuid);
    addOnce(own.friends, id);
    addOnce(other->friends, own.uuid);
    return retBody(kOk);
}

Json::Value GameServerStandIn::removeFriend(Session& session, const Json::Value& request) {
    ClubState& own = *clubOf(session);
    std::string id;
    if (!textMember(request, "f", id)) return retBody(kServerFault);
    drop(own.friends, id);
    // A friendship is kept as one entry on each side, so both must go. The answer is success even
    // when there was nothing to end.
    if (ClubState* other = clubByUuid(id)) drop(other->friends, own.uuid);
    return retBody(kOk);
}

// --- gift codes ------------------------------------------------------------------------------------

Json::Value GameServerStandIn::giftCode(Session& session, const Json::Value& request) {
    // Result codes the client knows: 0 redeemed ("msg": flags s013, t007, s012 and the message), 3
    // expired, 4 unknown or used, 5 a kind limited to "limit" codes, 7 not a code.
    ClubState& state = *clubOf(session);
    std::string code;
    if (!textMember(request, "sn", code)) return voucherReply(7);
    if (code == "23456") return voucherReply(5, "", 1);
    if (code == "34567") return voucherReply(3);
    // A code works once for each club: the second try gets the same answer, 4, as a code that does
    // not exist.
    if (code != "12345" || state.usedCodes.count(code)) return voucherReply(4);
    state.usedCodes.insert(code);
    state.club.ageCards += 1;
    state.club.iqCards += 1;
    return voucherReply(kOk, "111恭喜您获得骨龄卡1张、顿悟卡1张！");
}

Json::Value GameServerStandIn::refreshClub(Session&, const Json::Value&) { return Json::Value(); }

Json::Value GameServerStandIn::tutorialProgress(Session& session, const Json::Value&) {
    Club& club = clubOf(session)->club;
    // A value of 2000 becomes 2001. A repeated request finds 2001 and changes nothing, so it
    // cannot skip a chapter.
    if (club.statues % 1000 == 0) club.statues += 1;  // the chapter due is done
    Json::Value reply = retBody(kOk);
    reply["s"] = club.statues;
    return reply;
}

Json::Value GameServerStandIn::weeklyReport(Session&, const Json::Value&) {
    return weeklyReportReply(
        1, 1, {"银湖竞技,6,7,18", "铁港联,5,7,15", "北岸流浪者,5,7,14", "红石城,4,7,12", "松岭体育,4,7,11"});
}

Json::Value GameServerStandIn::milestones(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    int64_t a = 0;
    // The result is not tested on purpose of the default: without the member `a` is 0 and the
    // request counts as a read.
    intMember(request, "a", a);
    if (a != 0) {
        // The member is looked up only in an object, because JsonCpp does not allow it for other
        // kinds of value. The null value is a static object, so the reference stays valid.
        const Json::Value& markers = request.isObject() ? request["m"] : Json::Value::nullSingleton();
        // An object is stored as compact text and a text as it came. With anything else the old
        // markers stay, and the reply still sends them.
        if (markers.isObject())
            state.markers = json::writeCompact(markers);
        else if (markers.isString())
            state.markers = markers.asString();
        else
            log("   a015 store without markers");
    }
    // The markers always travel back as their stored text.
    return milestoneReply(a != 0 ? 1 : 0, state.markers);
}

// --- team ------------------------------------------------------------------------------------------

Json::Value GameServerStandIn::squad(Session& session, const Json::Value&) {
    return squadReply(clubOf(session)->squad);
}

Json::Value GameServerStandIn::lineUp(Session& session, const Json::Value&) {
    Json::Value crew(Json::objectValue);
    const std::vector<std::string>& ids = clubOf(session)->crew;
    // Slots count from 1 while the list counts from 0, so the first id goes out as "1".
    for (size_t i = 0; i < ids.size(); ++i) crew[std::to_string(i + 1)] = ids[i];
    Json::Value reply(Json::objectValue);
    reply["crew"] = crew;
    return reply;
}

Json::Value GameServerStandIn::itemCards(Session& session, const Json::Value&) {
    return itemCardsReply(clubOf(session)->club);
}

// Collects the ids of slots "1" to "11" and refuses a missing slot, a player of another club or
// one named twice. The club itself is not touched; callers store `ids` only after result 0, since
// a failed check leaves it partly filled.
int GameServerStandIn::checkCrew(const ClubState& club, const Json::Value& request,
                                 std::vector<std::string>& ids) {
    ids.clear();
    const Json::Value& crew = request.isObject() ? request["crew"] : Json::Value::nullSingleton();
    if (!crew.isObject()) return kBadLineUp;
    for (int slot = 1; slot <= 11; ++slot) {
        std::string id;
        if (!textMember(crew, std::to_string(slot).c_str(), id)) return kBadLineUp;
        const bool own =
            std::any_of(club.squad.begin(), club.squad.end(), [&](const Player& p) { return p.pid == id; });
        if (!own || std::find(ids.begin(), ids.end(), id) != ids.end()) return kBadLineUp;
        ids.push_back(id);
    }
    return kOk;
}

// The pointer leads into the squad, so it is valid only until a player is added or removed. Null
// stands for both a missing id and an unknown one.
Player* GameServerStandIn::playerOf(ClubState& club, const Json::Value& request) {
    std::string id;
    if (!textMember(request, "pid", id)) return nullptr;
    for (Player& p : club.squad)
        if (p.pid == id) return &p;
    return nullptr;
}

Json::Value GameServerStandIn::saveLineUp(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    std::vector<std::string> ids;
    const int ret = checkCrew(state, request, ids);
    if (ret == kOk) state.crew = ids;
    return retBody(ret);
}

Json::Value GameServerStandIn::saveFormation(Session& session, const Json::Value& request) {
    Club& club = clubOf(session)->club;
    int64_t formation = -1, tactic = -1;
    // The formation has to be the one already stored, so this request can change the tactic alone.
    // A new formation comes through saveTeam(), together with a line-up.
    if (!intMember(request, "formation", formation) || formation < 0 || formation >= kFormations ||
        formation != club.usedFormation)
        return retBody(kRefused);
    if (!intMember(request, "tactic", tactic) || tactic < 0 || tactic >= kTactics)
        return retBody(kBadRequest);
    club.usedTactics = static_cast<int>(tactic);
    return retBody(kOk);
}

Json::Value GameServerStandIn::saveTeam(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    int64_t formation = -1, tactic = -1;
    if (!intMember(request, "formation", formation) || formation < 0 || formation >= kFormations)
        return retBody(kRefused);
    if (!intMember(request, "tactic", tactic) || tactic < 0 || tactic >= kTactics)
        return retBody(kBadRequest);
    std::vector<std::string> ids;
    const int ret = checkCrew(state, request, ids);
    // All three parts are checked before the first is stored, so a bad line-up does not leave a
    // new formation with the old eleven.
    if (ret != kOk) return retBody(ret);
    state.crew = ids;
    state.club.usedFormation = static_cast<int>(formation);
    state.club.usedTactics = static_cast<int>(tactic);
    return retBody(kOk);
}

Json::Value GameServerStandIn::train(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    Club& club = state.club;
    const Json::Value& list = request.isObject() ? request["players"] : Json::Value::nullSingleton();
    if (!list.isArray() || list.empty() || list.size() > static_cast<Json::ArrayIndex>(kMostTrained))
        return retBody(kBadRequest);
    std::vector<Player*> trained;
    for (const Json::Value& id : list) {
        Player* player = nullptr;
        if (id.isString())
            for (Player& p : state.squad)
                if (p.pid == id.asString()) player = &p;
        // One unknown or repeated player refuses the whole order. Without the test for repeats a
        // player named twice would gain twice for one price.
        if (!player || std::find(trained.begin(), trained.end(), player) != trained.end())
            return retBody(kBadRequest);
        trained.push_back(player);
    }
    // Points earned since the last request have to be credited first, or a club whose wait is over
    // would be refused.
    regenerate(state);
    // Levels count from 1 and the table from 0: level 1 pays 100, level 15 pays 54000. The limits
    // keep the index inside the table.
    const int gold = kTrainingGold[std::max(1, std::min(club.trainLevel, 15)) - 1];
    // The price is for the order and not for each player, so training three players costs as much
    // as training one.
    if (club.money < gold || club.actionPoint < 1) return retBody(kRefused);
    club.money -= gold;
    club.actionPoint -= 1;
    regenerate(state);
    Json::Value gains(Json::arrayValue);
    for (Player* player : trained) {
        // A player of class 3 at level 10 gains 20 + 15 + 10 = 45. The level before the gain
        // counts; it is worked out anew from the experience afterwards. The gains go out in the
        // order of the request, which is how the client matches them to players.
        const int gain = 20 + 5 * player->playerClass + player->level;
        player->experience += gain;
        player->level = levelForExperience(player->experience);
        gains.append(gain);
    }
    Json::Value reply = retBody(kOk);
    reply["ap"] = club.actionPoint;
    reply["xpList"] = gains;
    return reply;
}

Json::Value GameServerStandIn::onePlayer(Session& session, const Json::Value& request) {
    const Player* player = playerOf(*clubOf(session), request);
    return player ? playerObject(*player) : retBody(kRefused);
}

namespace {

// A sale's refusal: 1 for a player the club does not have, 3 for a starter or a squad too small.
int saleRefusal(const std::vector<std::string>& crew, size_t squadSize, const Player* player) {
    // The null test comes first because the next one reads the player. The order also decides the
    // result: a starter in a small squad is refused as a starter, though both give 3.
    if (!player) return kRefused;
    if (std::find(crew.begin(), crew.end(), player->pid) != crew.end()) return kBadRequest;
    if (squadSize <= static_cast<size_t>(kFewestAfterSale)) return kBadRequest;
    return kOk;
}

Json::Value saleReply(const Player& player) {
    Json::Value reply = retBody(kOk);
    // A player of class 3 at level 12 brings 100 x 9 + 120 = 1020 gold and 3 honour.
    reply["money"] = 100 * player.playerClass * player.playerClass + 10 * player.level;
    reply["honor"] = player.playerClass;
    return reply;
}

}  // namespace

Json::Value GameServerStandIn::salePrice(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    const Player* player = playerOf(state, request);
    // The same check and the same price function serve the question and the sale, so the client is
    // paid what it was shown as long as the player has not changed.
    const int refusal = saleRefusal(state.crew, state.squad.size(), player);
    return refusal != kOk ? retBody(refusal) : saleReply(*player);
}

Json::Value GameServerStandIn::sell(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    const Player* player = playerOf(state, request);
    const int refusal = saleRefusal(state.crew, state.squad.size(), player);
    if (refusal != kOk) return retBody(refusal);
    // Made while the player still exists. The club is credited from this reply, so the amounts
    // booked and the amounts sent cannot differ.
    const Json::Value reply = saleReply(*player);
    state.club.money += json::getInt(reply, "money");
    state.club.honour += json::getInt(reply, "honor");
    // An open insight belongs to the player and goes with him, so that no entry is left for an id
    // outside the squad.
    state.pendingQualities.erase(player->pid);
    // A copy is needed: remove_if shifts the players, and `player` would then point at another one
    // during the comparison.
    const std::string id = player->pid;
    state.squad.erase(
        std::remove_if(state.squad.begin(), state.squad.end(), [&](const Player& p) { return p.pid == id; }),
        state.squad.end());
    return reply;
}

Json::Value GameServerStandIn::insightPreview(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    const Player* player = playerOf(state, request);
    if (!player) return retBody(kRefused);
    if (state.club.iqCards < 1) return retBody(kBadRequest);
    // The card is spent on the preview, whether or not the result is confirmed later.
    state.club.iqCards -= 1;
    ++state.previews;
    // The results lie between 1 and 9. With quality 4 and the first preview, offence gives (20 + 3
    // + 1) % 9 = 6, so 7, and defence (28 + 1 + 1) % 9 = 3, so 4. The counter makes another card
    // on the same player give another result.
    const int offense = 1 + static_cast<int>((player->offenseQuality * 5u + 3u + state.previews) % 9u);
    const int defense = 1 + static_cast<int>((player->defenseQuality * 7u + 1u + state.previews) % 9u);
    // A new preview replaces the one before, so insightConfirm() applies the latest.
    state.pendingQualities[player->pid] = {offense, defense};
    Json::Value reply = retBody(kOk);
    reply["player"]["enhancedOffenseQuality"] = offense;
    reply["player"]["enhancedDefenseQuality"] = defense;
    return reply;
}

Json::Value GameServerStandIn::insightConfirm(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    Player* player = playerOf(state, request);
    // An unknown player is mapped to end(), so that one test below covers both a missing player
    // and a missing preview.
    auto pending = player ? state.pendingQualities.find(player->pid) : state.pendingQualities.end();
    if (pending == state.pendingQualities.end()) return retBody(kRefused);
    // Copied out because erasing the entry ends the iterator. Once it is gone, a second
    // confirmation is refused.
    const auto qualities = pending->second;
    state.pendingQualities.erase(pending);
    // Each quality step is worth 10: offence 60 goes to 90 when quality rises from 4 to 7, and to
    // 40 when it falls to 2. It has to be worked out before the old quality is overwritten below,
    // and it does not fall under 1.
    player->offense = std::max(1, player->offense + 10 * (qualities.first - player->offenseQuality));
    player->defense = std::max(1, player->defense + 10 * (qualities.second - player->defenseQuality));
    player->offenseQuality = qualities.first;
    player->defenseQuality = qualities.second;
    Json::Value reply = retBody(kOk);
    reply["pid"] = player->pid;
    reply["o"] = player->offense;
    reply["d"] = player->defense;
    return reply;
}

Json::Value GameServerStandIn::boneAge(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    Player* player = playerOf(state, request);
    if (!player) return retBody(kRefused);
    if (state.club.ageCards < 1) return retBody(kBadRequest);
    state.club.ageCards -= 1;
    // A lower value means a longer career: 0.75 becomes 0.5. It stops at 0, so 0.2 becomes 0 and
    // not a negative number.
    player->sportLife = std::max(0.0, player->sportLife - 0.25);
    Json::Value reply = retBody(kOk);
    reply["player"]["pid"] = player->pid;
    reply["player"]["sl"] = player->sportLife;
    reply["player"]["o"] = player->offense;
    reply["player"]["d"] = player->defense;
    return reply;
}

// --- shop ------------------------------------------------------------------------------------------

namespace {

// The ids of a list text "['a','b']" (each id in single quotes, comma-separated, in square brackets,
// no blanks); false when the text is not of that form or names an id twice.
bool quotedIdList(const std::string& text, std::vector<std::string>& ids) {
    ids.clear();
    // The length test keeps the two-character brackets from overlapping and the subtraction below
    // from wrapping round.
    if (text.size() < 4 || text.compare(0, 2, "['") != 0 || text.compare(text.size() - 2, 2, "']") != 0)
        return false;
    const std::string inner = text.substr(2, text.size() - 4);
    size_t start = 0;
    while (true) {
        // "['a','b']" leaves the inner text a','b. The first cut is found at 1 and gives "a"; the
        // search goes on three characters later, at 4, and gives "b".
        const size_t cut = inner.find("','", start);
        const std::string id =
            inner.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        // A quote left inside an id means that the separators were not of the exact form, such as
        // a blank after a comma. An empty id also refuses the text, so "['']" is not an empty list
        // but an error.
        if (id.empty() || id.find('\'') != std::string::npos) return false;
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) return false;
        ids.push_back(id);
        if (cut == std::string::npos) return true;
        start = cut + 3;
    }
}

// The squad players of the ids, in the order given; false when one is not in the squad.
bool playersOf(std::vector<Player>& squad, const std::vector<std::string>& ids, std::vector<Player*>& out) {
    out.clear();
    for (const std::string& id : ids) {
        auto it = std::find_if(squad.begin(), squad.end(), [&](const Player& p) { return p.pid == id; });
        if (it == squad.end()) return false;
        out.push_back(&*it);
    }
    return true;
}

bool isStarter(const std::vector<std::string>& crew, const std::string& id) {
    return std::find(crew.begin(), crew.end(), id) != crew.end();
}

void removePlayers(std::vector<Player>& squad, const std::vector<std::string>& ids) {
    // remove_if keeps the order of the players that stay, so the squad is sent to the client in
    // the same order as before.
    squad.erase(std::remove_if(
                    squad.begin(), squad.end(),
                    [&](const Player& p) { return std::find(ids.begin(), ids.end(), p.pid) != ids.end(); }),
                squad.end());
}

}  // namespace

Json::Value GameServerStandIn::orderSerial(Session&, const Json::Value& request) {
    int64_t tag = 0;
    if (!intMember(request, "i", tag)) return retBody(kRefused);
    // Only tags from the loaded catalogues have an order number; with an empty list each order is
    // refused.
    const bool sold = std::find(options_.productTags.begin(), options_.productTags.end(), tag) !=
                      options_.productTags.end();
    if (!sold) return retBody(kRefused);
    char serial[40];
    // The first serial is "BRV0000000001". The counter belongs to this server object and not to a
    // club, so two clubs do not get the same serial.
    std::snprintf(serial, sizeof serial, "BRV%010llu", static_cast<unsigned long long>(++serials_));
    Json::Value reply = retBody(kOk);
    reply["s"] = serial;
    return reply;
}

Json::Value GameServerStandIn::inherit(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    std::string studentId, list;
    std::vector<std::string> ids;
    // The calls run from left to right: `list` has to be read before quotedIdList() takes it
    // apart, and `ids` is counted only after that. The form of the list also rules out an empty
    // one.
    if (!textMember(request, "s", studentId) || !textMember(request, "t", list) || !quotedIdList(list, ids) ||
        ids.size() > static_cast<size_t>(kMostTeachers))
        return retBody(kRefused);
    std::vector<Player*> teachers;
    if (!playersOf(state.squad, ids, teachers)) return retBody(kRefused);
    for (const Player* teacher : teachers)
        if (teacher->pid == studentId || isStarter(state.crew, teacher->pid)) return retBody(kRefused);
    if (std::none_of(state.squad.begin(), state.squad.end(),
                     [&](const Player& p) { return p.pid == studentId; }))
        return retBody(kRefused);
    int64_t sum = 0;
    for (const Player* teacher : teachers) sum += teacher->experience;
    // Half of the teachers' experience together: 300 and 500 give 400. The sum is kept in 64 bits
    // and limited to 1 to 1000000 before it is narrowed.
    const int xp = static_cast<int>(std::min<int64_t>(std::max<int64_t>(sum / 2, 1), 1000000));
    // Removal moves the players in memory, so the teacher pointers are of no use from here on and
    // the student is looked up again by id.
    removePlayers(state.squad, ids);
    for (Player& p : state.squad) {
        if (p.pid != studentId) continue;
        p.experience += xp;
        p.level = levelForExperience(p.experience);
    }
    Json::Value reply = retBody(kOk);
    reply["xp"] = xp;
    return reply;
}

Json::Value GameServerStandIn::studyAbroad(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    Player* player = playerOf(state, request);
    // A missing player is 3 here and not 1 as in most player requests, because 1 tells the client
    // that coupons are short.
    if (!player) return retBody(kBadRequest);
    // The price depends on the trips made so far, so it is read before the counter goes up below.
    const int price = ruleAt(abroadCost, player->abroadTimes);
    if (state.club.cash < price) return retBody(kRefused);
    state.club.cash -= price;
    player->abroadTimes += 1;
    player->offense += 12;
    player->defense += 10;
    // Qualities stop at 10, while offence and defence keep growing with every trip.
    player->offenseQuality = std::min(player->offenseQuality + 1, 10);
    player->defenseQuality = std::min(player->defenseQuality + 1, 10);
    Json::Value reply = retBody(kOk);
    reply["player"] = playerObject(*player);
    return reply;
}

Json::Value GameServerStandIn::replacePlayers(Session& session, const Json::Value& request) {
    ClubState& state = *clubOf(session);
    std::string list;
    int64_t position = 0, kind = 0;
    std::vector<std::string> ids;
    if (!textMember(request, "p", list) || !intMember(request, "s", position) ||
        !intMember(request, "t", kind) || position < 1 || position > 4 || (kind != 1 && kind != 2) ||
        !quotedIdList(list, ids))
        return retBody(kRefused);
    // Three blue players (class 3) make a new blue one, two purple players (class 4) a new purple
    // one.
    const int playerClass = kind == 1 ? 3 : 4;
    const size_t wanted = kind == 1 ? 3 : 2;
    std::vector<Player*> given;
    if (ids.size() != wanted || !playersOf(state.squad, ids, given)) return retBody(kRefused);
    int bestOffense = 0, bestDefense = 0;
    for (const Player* p : given) {
        // The class has to match exactly, so a better player is refused as well. The level has to
        // be 20 or more, and starters may not be given because the line-up still names them.
        if (p->playerClass != playerClass || p->level <= kReplaceLevel || isStarter(state.crew, p->pid))
            return retBody(kRefused);
        // The best qualities are gathered in this pass because the players and their pointers are
        // gone after the removal below.
        bestOffense = std::max(bestOffense, p->offenseQuality);
        bestDefense = std::max(bestDefense, p->defenseQuality);
    }
    // Removed before the new player is drawn, so the templates of those given up are free again
    // and may come back.
    removePlayers(state.squad, ids);
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "-r%u", ++state.replacements);
    std::vector<Player> made =
        makeOffers(options_.templates, state.squad, static_cast<uint32_t>(now()) + state.replacements,
                   state.idPrefix + suffix, 1);
    if (made.empty()) return retBody(kServerFault);
    Player fresh = made.front();
    // The id is set to the exact prefix and number, "p20010001-r1" for the first replacement of
    // the first club on server 2001. The counter keeps later ones apart.
    fresh.pid = state.idPrefix + suffix;
    fresh.playerClass = playerClass;
    fresh.position = static_cast<int>(position);
    // One better than the best of those given, up to 10. Offence and defence need different best
    // values, which may come from two different players.
    fresh.offenseQuality = std::min(bestOffense + 1, 10);
    fresh.defenseQuality = std::min(bestDefense + 1, 10);
    // Worked out from the class and the new quality, in place of the drawn value: class 3 with
    // quality 7 gives 40 + 30 + 35 = 105.
    fresh.offense = 40 + 10 * playerClass + 5 * fresh.offenseQuality;
    fresh.defense = 40 + 10 * playerClass + 5 * fresh.defenseQuality;
    // The experience of the players given up is lost: the new one starts at 0 with the level set
    // to match, so the two values agree.
    fresh.experience = 0;
    fresh.level = 0;
    fresh.sportLife = 0.0625;
    state.squad.push_back(fresh);
    Json::Value reply = retBody(kOk);
    reply["p"] = fresh.pid;
    reply["i"] = playerObject(fresh);
    return reply;
}

}  // namespace standin
