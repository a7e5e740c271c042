/*
 * Applies sponsor replies to the global documents `sponsorInfo`, `clubInfo` and `status`, and
 * saves copies in config. A sponsor list replaces `sponsorInfo`, and a later granted claim looks
 * up its counters there, so the list must come first for the amounts to fit. The public methods
 * that take a message or a body forward to one shared `CommandFamily` table, which maps code
 * numbers to the handlers in the unnamed namespace. A handler returns the reply's result code.
 */
#include "net/SponsorCommand.h"

#include <algorithm>
#include <cstdint>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "data/Sponsor.h"
#include "net/BaseCommand.h"
#include "net/Message.h"
#include "net/ReplyUtil.h"

namespace {

// The club's sponsor counter of a type in `sponsorInfo` "s" (the index of the level being claimed).
int counter(const char* key) { return json::getInt(json::getObject(sponsorInfo, "s"), key); }

// Claims of the daily sponsors 101 and 102: the amount grows with the claims counted so far, the
// counter moves on, and the last amount is kept per account for the sponsor page's success text.
void claimDaily(const std::string& uuid, const char* countKey, const char* currencyKey,
                const char* lastAmountKey, int (*amountFor)(int)) {
    // The amount comes from the count before it moves on. With 3 claims so far, sponsor 101 pays
    // 1300 and sponsor 102 pays 65, and the counter becomes 4.
    const int claims = std::max(0, counter(countKey));
    const int amount = amountFor(claims);
    reply::add(clubInfo, currencyKey, amount);
    // Moving the counter here prices a second claim one step higher even before a new list
    // arrives. The sum is taken in 64 bits, so the largest int does not overflow ahead of the
    // clamp.
    sponsorInfo["s"][countKey] = reply::clampInt(static_cast<int64_t>(claims) + 1);
    ConfigDao::setString("sponsorInfo", json::write(sponsorInfo));
    // The key is the prefix followed by `uuid`, so accounts on one device do not overwrite each
    // other's amount.
    ConfigDao::setInt(lastAmountKey + uuid, amount);
    reply::saveClubInfo();
}

// The local effect of a granted claim, before the next sponsor list brings the server's counters.
void applyReward(int id, const std::string& uuid) {
    // The reply names only the sponsor, so the amounts are worked out here from the id and the
    // local counters.
    switch (id) {
        case 101:
            claimDaily(uuid, "count101", "money", "bons_101_", &SponsorCommand::dailyGold);
            break;
        case 102:
            claimDaily(uuid, "count102", "cash", "bons_102_", &SponsorCommand::dailyCoupons);
            break;
        case 103:
            // A refill, not an addition: the points are set to the maximum whatever they were.
            clubInfo["actionPoint"] = json::getInt(clubInfo, "actionPointMax");
            break;
        case 201:
            reply::add(clubInfo, "cash", 100);
            break;
        case 601:
            // In the cases 601 to 611 the counter only picks the reward level. It is not advanced
            // here and keeps its value until the next list replaces `sponsorInfo`.
            reply::add(clubInfo, "money", Sponsor::getReward601(counter("pew")));
            break;
        case 602:
            reply::add(clubInfo, "cash", Sponsor::getReward602(counter("ppw")));
            break;
        case 603:
            reply::add(clubInfo, "money", Sponsor::getReward603(counter("peg")));
            break;
        case 604:
            reply::add(clubInfo, "money", Sponsor::getReward604(counter("ppg")));
            break;
        case 605:
            reply::add(clubInfo, "money", Sponsor::getReward605(counter("pps")));
            break;
        case 606:
            reply::add(clubInfo, "money", Sponsor::getReward606(counter("pes")));
            break;
        case 610:
            reply::add(clubInfo, "cash", Sponsor::getReward610(counter("stg")));
            break;
        case 611:
            reply::add(clubInfo, "cash", Sponsor::getReward611(counter("hstg")));
            break;
        case 901:
            reply::add(clubInfo, "money", 10000);
            break;
        case 902:
            reply::add(clubInfo, "cash", 10);
            break;
        default:  // the road-conquest prizes 501-516 and unknown ids change nothing here
            break;
    }
}

}  // namespace

int SponsorCommand::dailyGold(int claims) {
    // The cap is reached at 10 claims: 100 * 10 + 1000 = 2000. The product is taken in 64 bits and
    // capped before it is narrowed, so a huge counter cannot overflow.
    return static_cast<int>(std::min<int64_t>(100 * static_cast<int64_t>(std::max(0, claims)) + 1000, 2000));
}

int SponsorCommand::dailyCoupons(int claims) {
    // The cap is reached at 20 claims: 5 * 20 + 50 = 150, while 19 claims give 145.
    return static_cast<int>(std::min<int64_t>(5 * static_cast<int64_t>(std::max(0, claims)) + 50, 150));
}

namespace {

CommandFamily::Result getAvailbaleSponsores(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    // The document is replaced only by an object; anything else leaves it and its copy as they were.
    json::requireObject(reply, "sponsor list");
    sponsorInfo = reply;
    // Saved as the received text; a daily claim later overwrites this copy with the rewritten
    // document that holds the moved counter.
    ConfigDao::setString("sponsorInfo", body.text);
    status["sponsorStatus"] = true;
    return 0;
}

CommandFamily::Result getSponsor(const ReplyBody& body) {
    const std::string uuid = ConfigDao::getStringForKey("uuid");
    const Json::Value& reply = body.value;
    // Both members are read before anything is applied, so a value of the wrong type stops the
    // claim with no reward booked.
    const int ret = json::getInt(reply, "ret");
    const int id = json::getInt(reply, "sps");
    if (ret == 0) applyReward(id, uuid);
    status["sponsorStatus"] = true;
    status["sponsorMainStatus"] = true;
    return ret;
}

CommandFamily::Result getStates(const ReplyBody& body) {
    const Json::Value& reply = body.value;
    json::requireObject(reply, "club statistics");
    // Kept in `status` only; unlike the sponsor list, it is not written to config.
    status["clubStatus"] = reply;
    return 0;
}

CommandFamily& family() {
    // Built on the first call and then shared, so a handler installed through `registerHandler`
    // sits in the table `runTask` uses. The names here mean the functions above that take a
    // `ReplyBody`, not the static methods of the class.
    static CommandFamily table('x', {
                                        {1, &getAvailbaleSponsores},
                                        {2, &getSponsor},
                                        {3, &getStates},
                                    });
    return table;
}

}  // namespace

void SponsorCommand::runTask(Message* message) { family().runTask(message); }

void SponsorCommand::runTask(Message* message, Json::Value& parsed) { family().runTask(message, parsed); }

bool SponsorCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler SponsorCommand::registeredHandler(int number) { return family().registeredHandler(number); }

// The numbers in these calls must agree with the rows of the table in `family`.
void SponsorCommand::getAvailbaleSponsores(const std::string& body) { family().call(1, body); }
void SponsorCommand::getSponsor(const std::string& body) { family().call(2, body); }
void SponsorCommand::getStates(const std::string& body) { family().call(3, body); }
