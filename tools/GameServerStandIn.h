#pragma once
// The stand-in game server's game: e-mail accounts, the game servers of the group, one club per
// account and server with its squad, kept in memory. It knows no socket: a connection is a session
// opened on one game server, and each request line gives the reply lines to write back.
#include <json/json.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/replies/GameData.h"
#include "tools/replies/MatchData.h"

namespace standin {

struct StandInOptions {
    int64_t fixedTime = 0;           // server clock in Unix seconds; 0 follows the wall clock
    std::function<int64_t()> clock;  // when set, the server clock (tests move it across days)
    int chapter = 0;                 // 1 to 4: new clubs start tutorial chapter N ("statues" N x 1000)
    int coupons = -1;                // stored coupons of new clubs (below 0: the club record's default)
    int honour = -1;                 // honour points of new clubs (below 0: the club record's default)
    std::vector<int> templates;      // preset template numbers for squads and offers
    std::map<int, std::string> templateNames;  // their player names (the prizes' messages)
    std::vector<RoadOpponent> roadOpponents;   // the road campaign's steps (names, difficulty, line-ups)
    // New clubs also get four blue and three purple substitutes above level 19, and squad room for
    // them (for the replacement page).
    bool veterans = false;
    // New clubs start their first league season with its first `wonFixtures` fixtures (0 to 17)
    // played and won; with 17 the club's next league match ends the season in the top two.
    int wonFixtures = 0;
    std::vector<int> productTags;  // the TAGs "p001" opens orders for (the shipped catalogues')
};

class GameServerStandIn {
public:
    // One answered request: its code, whether it is answered with a line, what it does.
    struct RequestInfo {
        const char* code;
        bool replies;
        bool needsClub;  // only after a club login ("i005") on the connection
        const char* what;
    };
    // Every request the stand-in answers, in code order (printed by `--list`).
    static const std::vector<RequestInfo>& requests();
    // What new clubs start with under `options` for their league matches (printed by `--list`): their
    // action points, a league match's cost, the fixture their first season starts at.
    static std::string newClubLeague(const StandInOptions& options);
    // Action points of a league match at a league level 1-9.
    static int leagueMatchCost(int level);

    // The demo clubs every game server has: their user ids (the "您的ID" a friend search takes) and
    // club ids; the second one asks every new club to be its friend.
    static constexpr int64_t kFirstDemoUserId = 8801;
    static constexpr int64_t kSecondDemoUserId = 8802;
    static std::string demoClubId(int serverId, int which);
    // Most friends a club may have.
    static constexpr size_t kFriendLimit = 20;

    GameServerStandIn(StandInOptions options, std::vector<GameServerEntry> servers);
    ~GameServerStandIn();
    GameServerStandIn(const GameServerStandIn&) = delete;
    GameServerStandIn& operator=(const GameServerStandIn&) = delete;

    const std::vector<GameServerEntry>& servers() const { return servers_; }
    // The server list's port of a game server (set once its socket listens).
    void setServerPort(int serverId, int port);

    // A connection to game server `serverId`; the id names the session in `handle` and `closeSession`.
    int openSession(int serverId);
    void closeSession(int session);

    // One request line (code and body, without the line feed) -> the reply lines, each ending with a
    // line feed; none for requests without a reply and for unknown codes.
    std::vector<std::string> handle(int session, const std::string& line);

    // Diagnostics (never a body or a credential).
    void setLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

    int64_t now() const;

private:
    struct Account;
    struct ClubState;
    struct Session {
        int serverId = 0;
        std::string uuid;  // the club logged in, empty before "i005"
    };
    using Handler = Json::Value (GameServerStandIn::*)(Session&, const Json::Value&);

    Json::Value version(Session&, const Json::Value&);
    Json::Value registerAccount(Session&, const Json::Value&);
    Json::Value signInBonus(Session&, const Json::Value&);
    Json::Value createClub(Session&, const Json::Value&);
    Json::Value loginClub(Session&, const Json::Value&);
    Json::Value loginAccount(Session&, const Json::Value&);
    Json::Value serverList(Session&, const Json::Value&);
    Json::Value leaveServer(Session&, const Json::Value&);
    Json::Value clubRecord(Session&, const Json::Value&);
    Json::Value upgradeFacility(Session&, const Json::Value&);
    Json::Value upgradeArena(Session&, const Json::Value&);
    Json::Value scout(Session&, const Json::Value&);
    Json::Value signOffer(Session&, const Json::Value&);
    Json::Value transferList(Session&, const Json::Value&);
    Json::Value scoutReturn(Session&, const Json::Value&);
    Json::Value dropOffer(Session&, const Json::Value&);
    Json::Value expandSquad(Session&, const Json::Value&);
    Json::Value schedule(Session&, const Json::Value&);
    Json::Value challenge(Session&, const Json::Value&);
    Json::Value groupRanking(Session&, const Json::Value&);
    Json::Value groupSignUp(Session&, const Json::Value&);
    Json::Value road(Session&, const Json::Value&);
    Json::Value groupPrizes(Session&, const Json::Value&);
    Json::Value groupExchange(Session&, const Json::Value&);
    Json::Value actionPoints(Session&, const Json::Value&);
    Json::Value buyActionPoints(Session&, const Json::Value&);
    Json::Value mails(Session&, const Json::Value&);
    Json::Value friends(Session&, const Json::Value&);
    Json::Value friendRequests(Session&, const Json::Value&);
    Json::Value findClub(Session&, const Json::Value&);
    Json::Value sendFriendRequest(Session&, const Json::Value&);
    Json::Value acceptFriendRequest(Session&, const Json::Value&);
    Json::Value removeFriend(Session&, const Json::Value&);
    Json::Value giftCode(Session&, const Json::Value&);
    Json::Value refreshClub(Session&, const Json::Value&);
    Json::Value tutorialProgress(Session&, const Json::Value&);
    Json::Value weeklyReport(Session&, const Json::Value&);
    Json::Value milestones(Session&, const Json::Value&);
    Json::Value squad(Session&, const Json::Value&);
    Json::Value lineUp(Session&, const Json::Value&);
    Json::Value itemCards(Session&, const Json::Value&);
    Json::Value saveLineUp(Session&, const Json::Value&);
    Json::Value saveFormation(Session&, const Json::Value&);
    Json::Value saveTeam(Session&, const Json::Value&);
    Json::Value train(Session&, const Json::Value&);
    Json::Value onePlayer(Session&, const Json::Value&);
    Json::Value salePrice(Session&, const Json::Value&);
    Json::Value sell(Session&, const Json::Value&);
    Json::Value insightPreview(Session&, const Json::Value&);
    Json::Value insightConfirm(Session&, const Json::Value&);
    Json::Value boneAge(Session&, const Json::Value&);
    Json::Value orderSerial(Session&, const Json::Value&);
    Json::Value replacePlayers(Session&, const Json::Value&);
    Json::Value studyAbroad(Session&, const Json::Value&);
    Json::Value inherit(Session&, const Json::Value&);
    Json::Value sponsors(Session&, const Json::Value&);
    Json::Value claimSponsor(Session&, const Json::Value&);
    Json::Value statistics(Session&, const Json::Value&);
    Json::Value claimSignIn(Session&, const Json::Value&);
    Json::Value match(Session&, const Json::Value&);
    Json::Value specifiedPlayers(Session&, const Json::Value&);

    // Matches (StandInMatches.cpp): the refusal code of a match request (0 when it may be played),
    // its cost in action points, each kind's result, and what every played match changes.
    int matchRefusal(ClubState& club, const Json::Value& request, int type, int& cost);
    Json::Value leagueMatch(ClubState& club, int bounty);
    Json::Value rankedMatch(ClubState& club, int bounty);
    Json::Value challengeMatch(ClubState& club, bool high);
    // Group-league and road matches (StandInCampaign.cpp): the refusal of each kind, then the match.
    int campaignRefusal(ClubState& club, int type, int64_t stage, int64_t step, int& cost);
    Json::Value groupMatch(ClubState& club, int bounty);
    Json::Value roadMatch(ClubState& club, int stage, int step, int bounty);
    void playOthers(ClubState& club, size_t fixture);
    // A league fixture's result in the season's books, the club record's counts and the table.
    void recordLeagueResult(ClubState& club, size_t fixture, int own, int opponent);
    // A new club's first `count` fixtures, won, with the other clubs' matches of those rounds.
    void playWonFixtures(ClubState& club, int count);
    void endSeason(ClubState& club, Json::Value& reply);
    void credit(ClubState& club, const DecidedMatch& decided, const Json::Value& reply);
    void challengeDayCheck(ClubState& club);
    uint32_t matchSeed(const ClubState& club, uint32_t salt) const;

    struct Route;
    static const std::vector<Route>& routes();
    ClubState* clubOf(const Session& session);
    // The result code of a line-up in a request ("crew": eleven distinct players of the club).
    static int checkCrew(const ClubState& club, const Json::Value& request, std::vector<std::string>& ids);
    // A player of the squad named by the request's "pid", or null.
    static Player* playerOf(ClubState& club, const Json::Value& request);
    ClubState* clubByUuid(const std::string& uuid);
    // The two demo clubs of a game server (fixed user ids; the second asks every new club to be
    // its friend).
    void addDemoClubs(int serverId);
    FriendEntry friendEntry(const ClubState& club) const;
    std::vector<FriendEntry> friendEntries(const std::vector<std::string>& uuids);
    void regenerate(ClubState& club);
    // The daily sponsors become claimable again on a new day.
    void renewSponsors(ClubState& club);
    int dayKey() const;    // yyyymmdd of the server clock (UTC)
    int monthKey() const;  // yyyymm
    std::string newUuid();
    void log(const std::string& text) const;

    StandInOptions options_;
    std::vector<GameServerEntry> servers_;
    std::map<std::string, std::unique_ptr<Account>> accounts_;  // by e-mail address
    std::map<std::string, std::unique_ptr<ClubState>> clubs_;   // by uuid
    std::map<int, Session> sessions_;
    int nextSession_ = 1;
    int groupSignUps_ = 0;  // clubs signed up for the group league so far (numbers their groups)
    int64_t nextUserId_ = 10001;
    uint32_t clubCount_ = 0;
    uint64_t serials_ = 0;  // order serials handed out
    std::function<void(const std::string&)> log_;
    std::string rawBody_;  // the body of the request being handled, as received
};

}  // namespace standin
