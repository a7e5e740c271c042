#pragma once
// What the stand-in keeps of an e-mail account and of a club: its record, squad, offers, mails,
// league season, challenges of the day and the other counters its requests read and change.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/CampaignRules.h"
#include "tools/ClubRules.h"
#include "tools/GameServerStandIn.h"
#include "tools/replies/GameData.h"
#include "tools/replies/MatchData.h"

namespace standin {

struct GameServerStandIn::Account {
    int64_t userId = 0;
    std::string passwordDigest;  // as received: the client sends only the digest
};

struct GameServerStandIn::ClubState {
    std::string uuid;
    int serverId = 0;
    int64_t userId = 0;
    Club club;
    std::string idPrefix;  // player ids of the club start with it
    std::vector<Player> squad;
    struct Offer {
        Player player;
        int64_t expiresAt = 0;  // server time
    };
    std::vector<Offer> offers;
    int64_t scoutBackAt = 0;  // server time the local scout is back
    int scouts = 0;           // scouts sent so far (names their players' ids)
    std::vector<int> sponsorsClaimable;
    SponsorCounters sponsorCounters;
    int sponsorDay = 0;  // yyyymmdd the daily sponsors were last offered
    std::vector<Opponent> opponents;
    std::vector<MailEntry> mails;
    int64_t regenBase = 0;  // server time from which the next action point counts
    int signedDays = 0;     // days signed in during `signMonth`
    int signMonth = 0;      // yyyymm
    int lastSignDay = 0;    // yyyymmdd of the last claim
    int refillDay = 0;      // yyyymmdd of `refills`
    int refills = 0;
    std::string markers;            // the milestone markers as stored text, empty before the first store
    std::vector<std::string> crew;  // the starting eleven's player ids in slot order
    // Insight previews not yet confirmed: player id -> new offence and defence qualities.
    std::map<std::string, std::pair<int, int>> pendingQualities;
    uint32_t previews = 0;              // insight previews so far (varies the new qualities)
    int power = 0;                      // strength shown to other clubs; 0: worked out from the first eleven
    std::vector<std::string> friends;   // club ids, in the order the friendships began
    std::vector<std::string> requests;  // club ids that asked to be friends, oldest first
    std::set<std::string> usedCodes;    // gift codes this club has redeemed
    uint32_t replacements = 0;          // players the replacement page brought (their ids count up)

    // The league season: its number, the club's results so far (fixture order), its table line and
    // the opponents' lines (their matches against the club and among themselves).
    int season = 0;
    std::vector<PlayedFixture> played;
    TableRow ownLine;
    std::map<std::string, TableRow> rivals;
    // Challenges of `challengeDay` (yyyymmdd) and the stamp of the last "g003" (0 before one).
    int challengeDay = 0;
    int highPlayed = 0;
    int lowPlayed = 0;
    int64_t challengeStamp = 0;
    // The day of the last ranked daily reward, and the matches played (they vary the draws).
    int rankedRewardDay = 0;
    uint32_t matches = 0;
    uint32_t youngsters = 0;     // players the season prizes brought to the transfer list
    campaign::GroupEntry group;  // the club's part in the group league
    campaign::RoadState road;    // how far the club has come on the road campaign
};

}  // namespace standin
