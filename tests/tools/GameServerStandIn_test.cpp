// The stand-in's game driven in-process, with a clock the test moves.
#include "tools/GameServerStandIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/Sponsor.h"
#include "net/SponsorCommand.h"
#include "tests/tools/StandInGame.h"
#include "tools/ClubRules.h"

namespace {

using standin::GameServerStandIn;
using toolstest::kDay;
using toolstest::kStart;
using toolstest::StandInGame;

// The club is created first, so requests that need one are answered too. Each code is sent with an
// empty JSON object, and just the number of reply lines is compared. A refusal therefore counts as
// an answer, while a code marked as having no reply must produce no line at all.
TEST_F(StandInGame, EveryListedRequestIsAnsweredAfterALogin) {
    newClub();
    for (const auto& request : GameServerStandIn::requests()) {
        const std::vector<std::string> lines = game.handle(session, std::string(request.code) + "{}\n");
        EXPECT_EQ(request.replies ? 1u : 0u, lines.size()) << request.code;
    }
}

// No club is created here, which leaves the session without a login. Codes that work without a
// club are skipped. For the rest the whole line is compared, so the fault must be exactly the code
// followed by {"ret":2} and a newline, with no other member in it.
TEST_F(StandInGame, ClubRequestsBeforeALoginAreServerFaults) {
    for (const auto& request : GameServerStandIn::requests()) {
        if (!request.needsClub) continue;
        const std::vector<std::string> lines = game.handle(session, std::string(request.code) + "{}\n");
        // A request that has no reply stays silent even when it fails; a fault line here would be
        // one the asker does not expect.
        if (!request.replies) {
            EXPECT_TRUE(lines.empty()) << request.code;
            continue;
        }
        // ASSERT rather than EXPECT, because lines[0] is read next and an empty vector has no such
        // element.
        ASSERT_EQ(1u, lines.size()) << request.code;
        EXPECT_EQ(std::string(request.code) + "{\"ret\":2}\n", lines[0]);
    }
}

// "t" counts the month's claims made before today. The clock starts on 31 December: a claim that
// day leaves "t" at 0, and the new month drops it. The claim of 1 January shows up on 2 January as
// 1.
TEST_F(StandInGame, SignInPanelIsNewOncePerDayAndTheMonthRestartsTheCount) {
    newClub();
    EXPECT_EQ(0, json::getInt(ask("i003"), "t"));
    EXPECT_TRUE(ask("x005").isNull());  // no reply
    EXPECT_EQ(0, json::getInt(ask("i003"), "t")) << "same day, same value: no second panel";
    ask("x005");  // a second claim the same day counts nothing
    EXPECT_EQ(0, json::getInt(ask("i003"), "t"));
    now += kDay;  // 1 January: a new month
    EXPECT_EQ(0, json::getInt(ask("i003"), "t"));
    // One cell for each day of January.
    EXPECT_EQ(31u, json::getObject(ask("i003"), "b").size());
    ask("x005");
    now += kDay;
    EXPECT_EQ(1, json::getInt(ask("i003"), "t"));
}

// The cells are read before the first claim and used afterwards to work out what the seven claims
// should have paid. Club values are compared as differences between two "s001" replies, so the
// test does not depend on what a new club starts with.
TEST_F(StandInGame, SignInClaimGivesTheRewardOfItsCell) {
    now = kStart + kDay;  // 1 January, so the seven days stay in one month
    newClub();
    const Json::Value cells = json::getObject(ask("i003"), "b");
    const Json::Value before = ask("s001");
    for (int day = 1; day <= 7; ++day) {
        ask("x005");
        // Moving the clock after each claim gives every claim a day of its own. The loop ends on 8
        // January, so all seven claims lie before today and the last check finds "t" at 7.
        now += kDay;
    }
    const Json::Value after = ask("s001");
    std::map<int, int> kinds;  // reward type -> days
    // Tallies the first seven cells by reward type. Type 4 pays 1000 money, types 5 and 6 pay 50
    // cash each, type 2 adds to "age", type 3 to "iq", and types 0 and 1 each add a player to the
    // squad of 20. Two cells of type 4, for example, must raise money by 2000. A type missing from
    // the cells reads as 0 from the map.
    for (int day = 1; day <= 7; ++day) ++kinds[json::getInt(cells[std::to_string(day)], "t")];
    EXPECT_EQ(json::getInt(before, "money") + 1000 * kinds[4], json::getInt(after, "money"));
    EXPECT_EQ(json::getInt(before, "cash") + 50 * (kinds[5] + kinds[6]), json::getInt(after, "cash"));
    const Json::Value items = ask("t007");
    EXPECT_EQ(kinds[2], json::getInt(items, "age"));
    EXPECT_EQ(kinds[3], json::getInt(items, "iq"));
    EXPECT_EQ(20u + kinds[0] + kinds[1], ask("t001").size());
    EXPECT_EQ(7, json::getInt(ask("i003"), "t"));
}

// The price follows the number of refills made that day: three at 50, then 100. From 500 units the
// first day leaves 450, 400, 350, 250 and 150. "a001" reports the same coupon balance as "s001",
// under "c" instead of "cash".
TEST_F(StandInGame, RefillPriceByDailyCountAndNotEnoughCoupons) {
    newClub();  // 500 stored coupon units
    const int prices[] = {50, 50, 50, 100, 100};
    int cash = json::getInt(ask("s001"), "cash");
    for (int price : prices) {
        ASSERT_EQ(0, json::getInt(ask("a002"), "ret"));
        const int after = json::getInt(ask("a001"), "c");
        EXPECT_EQ(cash - price, after);
        cash = after;
    }
    now += kDay;  // the count starts again the next day
    ASSERT_EQ(0, json::getInt(ask("a002"), "ret"));
    EXPECT_EQ(cash - 50, json::getInt(ask("a001"), "c"));
    cash -= 50;
    // The bound of 50 fits because the balance is 100 here and two refills at 50 remain for this
    // day, so the loop goes 100, 50, 0. With a larger starting balance the fourth refill would
    // cost 100, and the ASSERT could fail while 50 units are still held.
    while (cash >= 50) {  // the first three of the day cost 50 each
        ASSERT_EQ(0, json::getInt(ask("a002"), "ret"));
        cash = json::getInt(ask("a001"), "c");
    }
    EXPECT_EQ(2, json::getInt(ask("a002"), "ret"));  // not enough coupons
    EXPECT_EQ(cash, json::getInt(ask("a001"), "c"));
}

// A new club has 25 places and 500 coupon units, so one purchase uses up the whole balance and
// gives 26 places. The second is refused with 1 and must leave the number of places as it was.
TEST_F(StandInGame, SquadPlaceCostsFiveHundredUnitsWhileCouponsLast) {
    newClub();
    EXPECT_EQ(0, json::getInt(ask("s019"), "ret"));
    Json::Value club = ask("s001");
    EXPECT_EQ(26, json::getInt(club, "maxTeamMemberCount"));
    EXPECT_EQ(0, json::getInt(club, "cash"));
    EXPECT_EQ(1, json::getInt(ask("s019"), "ret"));
    EXPECT_EQ(26, json::getInt(ask("s001"), "maxTeamMemberCount"));
}

TEST_F(StandInGame, ActionPointsComeBackEveryFiveMinutes) {
    newClub();
    ASSERT_EQ(0, json::getInt(ask("a002"), "ret"));  // full already: stays at the maximum
    Json::Value ap = ask("a001");
    EXPECT_EQ(30, json::getInt(ap, "actionPoint"));
    EXPECT_EQ(kStart + 300, json::getInt64(ap, "nextUpdateTime"));
    // 1000 seconds hold three whole periods of 300 and 100 more. A countdown running on from the
    // start would show kStart + 1200; at the maximum it is set from the current time instead,
    // hence kStart + 1300. A point really coming back is checked in TrainingRefusals.
    now += 1000;
    ap = ask("a001");
    EXPECT_EQ(kStart + 1000, json::getInt64(ap, "timestamp"));
    EXPECT_EQ(kStart + 1300, json::getInt64(ap, "nextUpdateTime"));  // full: the countdown restarts from now
}

// Order matters: "a001" reports waiting mail without taking it, while "a003" hands the mail over
// and empties the box. After the first "a003" the list is empty and the "sms" of "a001" drops from
// 1 to 0.
TEST_F(StandInGame, MailsAreDeliveredOnce) {
    newClub("a@example.com", "邮件联");
    EXPECT_EQ(1, json::getInt(ask("a001"), "sms"));
    const Json::Value mails = json::getArray(ask("a003"), "sms");
    ASSERT_EQ(1u, mails.size());
    for (const char* text : {"content", "from", "fromName", "issuedDate"})
        EXPECT_TRUE(mails[0][text].isString()) << text;
    for (const char* number : {"flag", "cash", "money"}) EXPECT_TRUE(mails[0][number].isIntegral()) << number;
    // The mail's text is made for the club, so the name given at creation must appear in it.
    EXPECT_NE(std::string::npos, json::getString(mails[0], "content").find("邮件联"));
    EXPECT_TRUE(json::getArray(ask("a003"), "sms").empty());
    EXPECT_EQ(0, json::getInt(ask("a001"), "sms"));
}

// Mostly checks the JSON types of the replies, as a number sent as text, or the reverse, would be
// a different reply to its reader. Values are compared just where a range or a fixed count is part
// of the reply's form.
TEST_F(StandInGame, HubTabRepliesHaveTheirHandlersTypes) {
    newClub();
    const Json::Value offers = json::getArray(ask("s012"), "transferList");
    ASSERT_FALSE(offers.empty());
    for (const Json::Value& o : offers) {
        EXPECT_TRUE(o["pid"].isString());
        EXPECT_TRUE(o["prid"].isString());
        EXPECT_GT(json::getInt(o, "ttl"), 0);
    }
    EXPECT_TRUE(ask("s016")["ttl"].isIntegral());
    EXPECT_TRUE(ask("a007").isArray());
    for (const char* key : {"hpr", "l7c", "mes", "mps", "wbe", "wbp"})
        EXPECT_TRUE(ask("x003")[key].isIntegral()) << key;

    const Json::Value report = json::getObject(ask("a014"), "report");
    json::getInt(report, "i");
    json::getInt(report, "t");
    const Json::Value& rows = json::getObject(report, "content");
    ASSERT_EQ(5u, rows.size());
    for (const std::string& k : rows.getMemberNames()) {
        const std::string row = json::getString(rows, k.c_str());
        // Three commas mean four fields in each of the five rows.
        EXPECT_EQ(3, std::count(row.begin(), row.end(), ',')) << row;
    }

    const Json::Value challenge = ask("g003");
    for (const char* key : {"rht", "rlt", "hmt", "lmt", "hapf", "lapf", "hp", "lp", "i"})
        EXPECT_TRUE(challenge[key].isIntegral()) << key;
    EXPECT_TRUE(challenge["htn"].isString());
    EXPECT_TRUE(json::getObject(challenge, "highEndBonus").isMember("money"));

    const Json::Value group = ask("g004");
    for (const char* key : {"g", "t", "h", "b", "p", "ex", "a", "m"})
        EXPECT_TRUE(group[key].isIntegral()) << key;
    // Stays true once one row carries the name newClub gives by default, so the own club may stand
    // anywhere in the group's rows.
    bool ownClub = false;
    for (const Json::Value& r : json::getArray(group, "r")) {
        EXPECT_TRUE(r["c"].isString());
        EXPECT_TRUE(r["s"].isIntegral());
        ownClub = ownClub || json::getString(r, "c") == "晨星";
    }
    EXPECT_TRUE(ownClub);

    const Json::Value prizes = json::getObject(ask("p003"), "bonus");
    ASSERT_EQ(9u, prizes.size());
    // Prizes are keyed by the texts "1" to "9", not held in an array, so the loop starts at 1.
    // Each needs a type from 0 to 6 and a count above zero.
    for (int i = 1; i <= 9; ++i) {
        const Json::Value& p = json::getObject(prizes, std::to_string(i).c_str());
        const int kind = json::getInt(p, "t");
        EXPECT_TRUE(kind >= 0 && kind <= 6);
        EXPECT_GT(json::getInt(p, "c"), 0);
    }
}

TEST_F(StandInGame, FriendRequestIsTakenForAnotherClubOfThisServerOnly) {
    // A club on the other game server, then two on this one; the second is logged in on `session`.
    const int elsewhere = game.openSession(2002);
    // newClub and ask act on `session` unless told otherwise, so switching this member decides
    // which server the next club belongs to.
    session = elsewhere;
    newClub("far@example.com", "远方");
    // lastUserId is overwritten by the next newClub, so each id has to be copied before another
    // club is created.
    const std::string farUser = std::to_string(lastUserId);
    session = game.openSession(2001);
    newClub("b@example.com", "对手");
    const std::string rivalUser = std::to_string(lastUserId);
    newClub("a@example.com", "晨星");
    const std::string ownUser = std::to_string(lastUserId);
    // Three answers are told apart: 0 when the request is taken, 1 when no club of this server
    // matches, and 3 for the own club or an id that is missing or not text. A club on the other
    // server gets the same answer as an unknown id. "u" holds user ids here;
    // FriendRequestsAcceptsAndRemovals sends club ids through the same member.
    struct Case {
        std::string body;
        int ret;
    } cases[] = {
        {R"({"u":")" + rivalUser + "\"}", 0},
        {R"({"u":")" + ownUser + "\"}", 3},  // the own club
        {R"({"u":")" + farUser + "\"}", 1},
        {R"({"u":"u99"})", 1},
        {R"({"u":""})", 1},
        {R"({"u":)" + rivalUser + "}", 3},  // a number, not the id text
        {"{}", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(c.ret, json::getInt(ask("a006", c.body), "ret")) << c.body;
}

// "a" selects the direction: 0 reads the markers, 1 stores those in "m". Whichever form was
// stored, the read gives text, so the object {"601":2} comes back as the string of its compact
// JSON and not as a nested object.
TEST_F(StandInGame, MarkersStoredAsTextOrObjectReadBackAsText) {
    newClub();
    EXPECT_EQ("", json::getString(ask("a015", R"({"a":0})"), "m"));
    ask("a015", R"({"a":1,"m":"!\"#!!!"})");  // the older one-character form, kept as it came
    EXPECT_EQ("!\"#!!!", json::getString(ask("a015", R"({"a":0})"), "m"));
    ask("a015", R"({"a":1,"m":{"601":2}})");
    EXPECT_EQ(R"({"601":2})", json::getString(ask("a015", R"({"a":0})"), "m"));
    ask("a015", R"({"a":1})");  // nothing to store: the markers stay
    EXPECT_EQ(R"({"601":2})", json::getString(ask("a015", R"({"a":0})"), "m"));
}

// Each refused body before the accepted one has a single bad member: an empty club name, a flag
// above 30, a flag sent as text, or a user id other than the registered one. The upper flag bound
// is met from both sides, with 31 refused and 30 accepted.
TEST_F(StandInGame, ClubCreationChecksItsMembers) {
    const Json::Value reg = ask(
        "i002",
        R"({"clientID":1,"password":"d41d8cd98f00b204e9800998ecf8427e","uc":"u","username":"b@example.com"})");
    const std::string user = std::to_string(json::getInt64(reg, "userid"));
    struct Case {
        std::string body;
        int ret;
    } cases[] = {
        {R"({"clubName":"","nickName":"n","flagid":1,"userid":)" + user + "}", 3},
        {R"({"clubName":"c","nickName":"n","flagid":31,"userid":)" + user + "}", 3},
        {R"({"clubName":"c","nickName":"n","flagid":"1","userid":)" + user + "}", 3},
        {R"({"clubName":"c","nickName":"n","flagid":1,"userid":99})", 3},
        {R"({"clubName":"c","nickName":"n","flagid":30,"userid":)" + user + "}", 0},
        {R"({"clubName":"d","nickName":"n","flagid":1,"userid":)" + user + "}", 3},  // one club per server
    };
    // The order of the cases is part of the test. Until the fifth case succeeds the user has no
    // club, so the earlier refusals come from their own bad member. Moved behind it, they would be
    // refused for the existing club as well and prove nothing about the member.
    for (const Case& c : cases) EXPECT_EQ(c.ret, json::getInt(ask("i004", c.body), "ret")) << c.body;
    EXPECT_EQ(3, json::getInt(ask("i002", R"({"username":"x@example.com"})"), "ret"));
    // Valid JSON that is not an object is refused like a missing member, with 3.
    EXPECT_EQ(3, json::getInt(ask("i006", "[1]"), "ret"));
}

// "i999" ends the login without a reply. The next club request then gets 2, the same fault a
// session gets that never logged in.
TEST_F(StandInGame, LeavingTheServerEndsTheClubLogin) {
    newClub();
    EXPECT_EQ(0, json::getInt(ask("s001"), "ret"));
    EXPECT_TRUE(ask("i999", "").isNull());
    EXPECT_EQ(2, json::getInt(ask("s001"), "ret"));
}

TEST_F(StandInGame, LogHoldsNoCredential) {
    const std::string uuid = newClub();
    ask("i006", R"({"password":"d41d8cd98f00b204e9800998ecf8427e","uc":"u","username":"a@example.com"})");
    EXPECT_EQ(std::string::npos, log.find("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(std::string::npos, log.find(uuid));
    // These two checks show that the log did record the requests with their values masked; without
    // them an empty log would pass the test.
    EXPECT_NE(std::string::npos, log.find("password=***"));
    EXPECT_NE(std::string::npos, log.find("userid=***"));
}

// --- the team tab's requests --------------------------------------------------------------------

struct StandInTeam : StandInGame {
    // GoogleTest builds a fresh fixture for each test, so every test starts with a new club and
    // its own squad. `ids` keeps the order of "t001", and `starters` the order of slots 1 to 11.
    // Both are snapshots and do not follow later sales or line-up changes.
    StandInTeam() {
        newClub();
        for (const Json::Value& p : ask("t001")) ids.push_back(json::getString(p, "pid"));
        const Json::Value crew = json::getObject(ask("t005"), "crew");
        for (int slot = 1; slot <= 11; ++slot)
            starters.push_back(json::getString(crew, std::to_string(slot).c_str()));
    }
    static std::string pid(const std::string& id) { return "{\"pid\":\"" + id + "\"}\n"; }
    int ret(const std::string& code, const std::string& body) { return json::getInt(ask(code, body), "ret"); }
    // A line-up body of these ids at "1", "2", ...
    static Json::Value crewOf(const std::vector<std::string>& eleven) {
        // Slots count from 1 while the vector counts from 0, so eleven[0] goes to "1". The result
        // has the same shape as the "crew" of "t005", which lets tests compare the two as whole
        // values.
        Json::Value crew(Json::objectValue);
        for (size_t i = 0; i < eleven.size(); ++i) crew[std::to_string(i + 1)] = eleven[i];
        return crew;
    }
    // A negative formation or tactic leaves that member out of the body, which is how a test sends
    // an incomplete request. 0 is a real formation and tactic and is sent.
    std::string lineUpBody(const std::vector<std::string>& eleven, int formation = -1, int tactic = -1) {
        Json::Value body(Json::objectValue);
        body["crew"] = crewOf(eleven);
        if (formation >= 0) body["formation"] = formation;
        if (tactic >= 0) body["tactic"] = tactic;
        return json::write(body);
    }
    // Asks for the squad again on each call, so it shows the player as the server holds him now.
    // The result is a null value when the id is not in the squad.
    Json::Value playerOf(const std::string& id) {
        for (const Json::Value& p : ask("t001"))
            if (json::getString(p, "pid") == id) return p;
        return Json::Value();
    }
    // Relies on the first eleven ids being the starters, which the first test of this fixture
    // checks. It reads the snapshot, so a sold player is still listed.
    std::vector<std::string> substitutes() const {
        return std::vector<std::string>(ids.begin() + 11, ids.end());
    }
    std::vector<std::string> ids;
    std::vector<std::string> starters;
};

TEST_F(StandInTeam, TheStartingElevenIsKeptOnlyWhenItIsElevenDistinctPlayersOfTheClub) {
    ASSERT_EQ(20u, ids.size());
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 11), starters);
    // With 20 players, ids[9] to ids[19] are already eleven, and the resize changes nothing. Two
    // of them started before and nine did not, so the accepted line-up differs from the stored
    // one.
    std::vector<std::string> eleven(ids.begin() + 9, ids.end());  // the last nine and two others
    eleven.resize(11);
    std::vector<std::string> repeated = eleven;
    repeated[10] = repeated[0];
    std::vector<std::string> stranger = eleven;
    stranger[3] = "o2001-01";
    // A player used twice, an id from outside the squad and a line-up of ten each break one
    // condition, and all give 11. The check of slot "1" further down shows that none of these
    // refusals replaced the stored eleven.
    for (const auto& bad :
         {repeated, stranger, std::vector<std::string>(eleven.begin(), eleven.begin() + 10)})
        EXPECT_EQ(11, ret("t002", lineUpBody(bad)));
    EXPECT_EQ(11, ret("t002", "{}\n"));
    EXPECT_EQ(starters.front(), json::getString(json::getObject(ask("t005"), "crew"), "1")) << "unchanged";
    EXPECT_EQ(0, ret("t002", lineUpBody(eleven)));
    EXPECT_EQ(crewOf(eleven), json::getObject(ask("t005"), "crew"));
}

// "t003" changes the tactic alone, and its formation must equal the stored one, which is 0 for a
// new club. "t008" stores line-up, formation and tactic together. The answers name the member at
// fault: 1 the formation, 3 the tactic, 11 the line-up.
TEST_F(StandInTeam, FormationAndTacticChecksAndWhatIsKept) {
    EXPECT_EQ(0, json::getInt(ask("s001"), "usedFormation"));
    EXPECT_EQ(1, ret("t003", R"({"formation":8,"tactic":0})"));
    EXPECT_EQ(1, ret("t003", R"({"formation":2,"tactic":0})")) << "not the stored formation";
    EXPECT_EQ(3, ret("t003", R"({"formation":0,"tactic":3})"));
    EXPECT_EQ(0, ret("t003", R"({"formation":0,"tactic":2})"));
    EXPECT_EQ(2, json::getInt(ask("s001"), "usedTactics"));

    EXPECT_EQ(1, ret("t008", lineUpBody(starters, 9, 1)));
    EXPECT_EQ(3, ret("t008", lineUpBody(starters, 5, -1)));
    EXPECT_EQ(
        11, ret("t008", lineUpBody(std::vector<std::string>(starters.begin(), starters.begin() + 5), 5, 1)));
    // The refused "t008" requests, two of which carried formation 5, must leave the stored
    // formation at 0. A request is checked as a whole before anything is kept.
    EXPECT_EQ(0, json::getInt(ask("s001"), "usedFormation"));
    std::vector<std::string> other(ids.begin() + 5, ids.begin() + 16);
    EXPECT_EQ(0, ret("t008", lineUpBody(other, 5, 1)));
    const Json::Value club = ask("s001");
    EXPECT_EQ(5, json::getInt(club, "usedFormation"));
    EXPECT_EQ(1, json::getInt(club, "usedTactics"));
    EXPECT_EQ(crewOf(other), json::getObject(ask("t005"), "crew"));
    // Formation 5 is accepted by "t003" now because "t008" has just stored it; before that, a
    // formation other than 0 was refused.
    EXPECT_EQ(0, ret("t003", R"({"formation":5,"tactic":0})"));
}

// One run trains two players but is charged once: 100 gold and one action point, whatever the two
// gains are. Money goes from 5000 to 4900 and the points from 30 to 29.
TEST_F(StandInTeam, TrainingChargesGoldAndAPointAndAppliesTheGains) {
    const Json::Value club = ask("s001");
    const int money = json::getInt(club, "money");
    ASSERT_EQ(5000, money);
    const Json::Value before = playerOf(ids[0]);
    const Json::Value reply = ask("t004", "{\"players\":[\"" + ids[0] + "\",\"" + ids[12] + "\"]}\n");
    ASSERT_EQ(0, json::getInt(reply, "ret"));
    EXPECT_EQ(29, json::getInt(reply, "ap"));
    const Json::Value& gains = json::getArray(reply, "xpList");
    ASSERT_EQ(2u, gains.size());
    EXPECT_GT(json::asInt(gains[0]), 0);
    const Json::Value after = playerOf(ids[0]);
    // "xpList" follows the order of the ids in the request, so gains[0] belongs to ids[0]. The
    // level is not raised separately but derived from the new experience total, and the two must
    // agree.
    EXPECT_EQ(json::getInt(before, "e") + json::asInt(gains[0]), json::getInt(after, "e"));
    EXPECT_EQ(standin::levelForExperience(json::getInt(after, "e")), json::getInt(after, "pl"));
    const Json::Value clubAfter = ask("s001");
    EXPECT_EQ(money - 100, json::getInt(clubAfter, "money")) << "level 1 costs 100";
    EXPECT_EQ(29, json::getInt(clubAfter, "actionPoint"));
    // The points were at their maximum until this run, so the first wait of 300 seconds counts
    // from the moment the point was spent.
    EXPECT_EQ(kStart + 300, json::getInt64(clubAfter, "nextUpdateTime")) << "the countdown starts";
    // The player object of "t006" carries the new values.
    EXPECT_EQ(after, ask("t006", pid(ids[0])));
    EXPECT_EQ(1, ret("t006", pid("nobody")));
}

TEST_F(StandInTeam, TrainingRefusals) {
    const std::string a = ids[0], b = ids[1];
    // The refused bodies are: no list, an empty list, one player twice, a stranger beside a valid
    // player, four players, and an id that is a number. None of them may cost a point, or the loop
    // below would stop before its thirtieth run.
    for (const std::string& body :
         {std::string("{}"), std::string(R"({"players":[]})"), "{\"players\":[\"" + a + "\",\"" + a + "\"]}",
          "{\"players\":[\"" + a + "\",\"x\"]}",
          "{\"players\":[\"" + a + "\",\"" + b + "\",\"" + ids[2] + "\",\"" + ids[3] + "\"]}",
          std::string(R"({"players":[5]})")})
        EXPECT_EQ(3, ret("t004", body + "\n")) << body;
    // Gold runs out before action points: 5000 gold at 100 a run.
    int runs = 0;
    while (ret("t004", "{\"players\":[\"" + a + "\"]}\n") == 0) ++runs;
    EXPECT_EQ(30, runs) << "thirty action points";
    EXPECT_EQ(0, json::getInt(ask("s001"), "actionPoint"));
    now += 300;  // one point back
    EXPECT_EQ(0, ret("t004", "{\"players\":[\"" + a + "\"]}\n"));
}

// "s111" asks the price and "s020" sells, under the same conditions. Both answer 3 for a starter
// or a squad already at its minimum of 16, and 1 for a player the club does not have, which
// includes one just sold.
TEST_F(StandInTeam, SaleRefusesStartersSmallSquadsAndStrangers) {
    EXPECT_EQ(3, ret("s111", pid(starters[0])));
    EXPECT_EQ(3, ret("s020", pid(starters[0])));
    EXPECT_EQ(1, ret("s111", pid("nobody")));
    EXPECT_EQ(1, ret("s020", "{}\n"));
    const std::vector<std::string> subs = substitutes();
    ASSERT_EQ(9u, subs.size());
    const Json::Value player = playerOf(subs[0]);
    const Json::Value price = ask("s111", pid(subs[0]));
    ASSERT_EQ(0, json::getInt(price, "ret"));
    const int c = json::getInt(player, "c");
    // The price grows with the square of the class plus ten gold per level: class 3 at level 5
    // would bring 900 + 50 = 950. The class itself is paid as honor, which the club holds under
    // "h".
    EXPECT_EQ(100 * c * c + 10 * json::getInt(player, "pl"), json::getInt(price, "money"));
    EXPECT_EQ(c, json::getInt(price, "honor"));
    EXPECT_EQ(20u, ask("t001").size()) << "a price changes nothing";
    const Json::Value before = ask("s001");
    // The sale returns the same reply as the price request before it, so the amount shown is the
    // amount paid.
    EXPECT_EQ(price, ask("s020", pid(subs[0])));
    const Json::Value after = ask("s001");
    EXPECT_EQ(json::getInt(before, "money") + json::getInt(price, "money"), json::getInt(after, "money"));
    EXPECT_EQ(json::getInt(before, "h") + c, json::getInt(after, "h"));
    EXPECT_EQ(19u, ask("t001").size());
    EXPECT_EQ(1, ret("s020", pid(subs[0])));
    // Down to 17, one more sale; at 16 none.
    for (size_t i = 1; i <= 3; ++i) EXPECT_EQ(0, ret("s020", pid(subs[i]))) << i;
    EXPECT_EQ(16u, ask("t001").size());
    EXPECT_EQ(3, ret("s111", pid(subs[4])));
    EXPECT_EQ(3, ret("s020", pid(subs[4])));
}

// An insight card works in two steps: "s008" draws new qualities and keeps them pending, and
// "s015" applies them. The test follows one card through both and checks after each step what has
// changed and what has not.
TEST_F(StandInTeam, InsightCardsSpendOneAndApplyThePendingQualities) {
    EXPECT_EQ(3, ret("s008", pid(ids[0]))) << "no card held";
    now = kStart + kDay;                 // 1 January: the month's sign-in days start
    for (int day = 0; day < 5; ++day) {  // the fifth day of the sign-in week brings an insight card
        ask("x005");
        now += kDay;
    }
    ASSERT_EQ(1, json::getInt(ask("t007"), "iq"));
    // Neither refusal may use up the one card held, since the preview below still needs it.
    EXPECT_EQ(1, ret("s008", pid("nobody")));
    EXPECT_EQ(1, ret("s015", pid(ids[0]))) << "none pending";
    const Json::Value before = playerOf(ids[0]);
    const Json::Value preview = ask("s008", pid(ids[0]));
    ASSERT_EQ(0, json::getInt(preview, "ret"));
    // The card is spent by the preview, not by the confirmation. Leaving the qualities unconfirmed
    // does not give it back.
    EXPECT_EQ(0, json::getInt(ask("t007"), "iq"));
    const Json::Value& qualities = json::getObject(preview, "player");
    const int oq = json::getInt(qualities, "enhancedOffenseQuality");
    const int dq = json::getInt(qualities, "enhancedDefenseQuality");
    EXPECT_TRUE(oq >= 1 && oq <= 9);
    EXPECT_TRUE(dq >= 1 && dq <= 9);
    EXPECT_EQ(before, playerOf(ids[0])) << "pending until confirmed";
    const Json::Value confirmed = ask("s015", pid(ids[0]));
    ASSERT_EQ(0, json::getInt(confirmed, "ret"));
    EXPECT_EQ(ids[0], json::getString(confirmed, "pid"));
    const Json::Value after = playerOf(ids[0]);
    EXPECT_EQ(oq, json::getInt(after, "oq"));
    EXPECT_EQ(dq, json::getInt(after, "dq"));
    // The new qualities also change "o" and "d". The confirmation carries their new values, which
    // must match what the squad list now shows.
    EXPECT_EQ(json::getInt(confirmed, "o"), json::getInt(after, "o"));
    EXPECT_EQ(json::getInt(confirmed, "d"), json::getInt(after, "d"));
    EXPECT_EQ(1, ret("s015", pid(ids[0]))) << "applied once";
}

// A bone-age card takes effect at once, with no confirmation. The test first shows the refusal
// without a card, then earns one by three daily claims, and ends with a refusal once it is spent.
TEST_F(StandInTeam, BoneAgeCardsSpendOneAndLengthenTheCareer) {
    EXPECT_EQ(3, ret("s010", pid(ids[0])));
    now = kStart + kDay;
    for (int day = 0; day < 3; ++day) {  // the third day of the sign-in week brings a bone-age card
        ask("x005");
        now += kDay;
    }
    ASSERT_EQ(1, json::getInt(ask("t007"), "age"));
    EXPECT_EQ(1, ret("s010", pid("nobody")));
    const double life = json::getDouble(playerOf(ids[4]), "sl");
    const Json::Value reply = ask("s010", pid(ids[4]));
    ASSERT_EQ(0, json::getInt(reply, "ret"));
    const Json::Value& player = json::getObject(reply, "player");
    EXPECT_EQ(ids[4], json::getString(player, "pid"));
    // A longer career shows as a lower "sl": a card takes 0.25 off, and the value stops at 0. From
    // 3.5 it goes to 3.25, from 0.1 to 0.
    EXPECT_DOUBLE_EQ(std::max(0.0, life - 0.25), json::getDouble(player, "sl"));
    EXPECT_TRUE(player["o"].isIntegral());
    EXPECT_TRUE(player["d"].isIntegral());
    EXPECT_DOUBLE_EQ(json::getDouble(player, "sl"), json::getDouble(playerOf(ids[4]), "sl"));
    EXPECT_EQ(0, json::getInt(ask("t007"), "age"));
    EXPECT_EQ(3, ret("s010", pid(ids[4])));
}

TEST_F(StandInGame, DemoClubsAreFoundByTheirUserIdsAndTheSecondAsksEveryNewClub) {
    const std::string uuid = newClub();
    const std::string first = GameServerStandIn::demoClubId(2001, 1);
    const std::string second = GameServerStandIn::demoClubId(2001, 2);
    EXPECT_TRUE(ask("a007").empty());
    // The second demo club's request is waiting from the start, while the friends list is empty
    // until it is accepted.
    EXPECT_EQ(std::vector<std::string>{second}, clubIds(ask("a010")));

    const Json::Value found = ask("a005", body("i", "8801"));
    EXPECT_EQ(0, json::getInt(found, "ret"));
    ASSERT_TRUE(found["c"].isString());
    Json::Value clubFound;
    // "c" holds the club as JSON text inside the reply, so it has to be parsed a second time
    // before its members can be read.
    ASSERT_TRUE(json::parse(found["c"].asString(), clubFound));
    EXPECT_EQ(first, json::getString(clubFound, "clubID"));
    EXPECT_EQ("星河联队", json::getString(clubFound, "clubName"));
    EXPECT_EQ("陈教练", json::getString(clubFound, "nickName"));
    for (const char* key : {"flag", "gameLevel", "power", "pvpRank"})
        EXPECT_TRUE(clubFound[key].isIntegral()) << key;
    // The own club is found by its own user id; an id nobody has is not.
    Json::Value own;
    ASSERT_TRUE(json::parse(json::getString(ask("a005", body("i", std::to_string(lastUserId))), "c"), own));
    EXPECT_EQ(uuid, json::getString(own, "clubID"));
    EXPECT_GT(json::getInt(own, "power"), 0);
    EXPECT_EQ(1, json::getInt(ask("a005", body("i", "99999")), "ret"));
    // The user id must be text. The same 8801 sent as a number finds nothing.
    EXPECT_EQ(1, json::getInt(ask("a005", "{\"i\":8801}"), "ret"));
    // The other server has demo clubs of its own.
    const int other = game.openSession(2002);
    newClub("b@example.com", "晨星", other);
    EXPECT_EQ(std::vector<std::string>{GameServerStandIn::demoClubId(2002, 2)},
              clubIds(ask("a010", "{}", other)));
}

// "a006" asks for a friendship, "a008" accepts a waiting request and "a009" ends a friendship.
// Accepting answers 2 when that club has no request waiting, and both asking and accepting answer
// 3 for the own club.
TEST_F(StandInGame, FriendRequestsAcceptsAndRemovals) {
    const std::string me = newClub();
    const std::string second = GameServerStandIn::demoClubId(2001, 2);
    EXPECT_EQ(3, json::getInt(ask("a006", body("u", me)), "ret"));
    EXPECT_EQ(1, json::getInt(ask("a006", body("u", "nobody")), "ret"));
    EXPECT_EQ(0, json::getInt(ask("a006", body("u", GameServerStandIn::demoClubId(2001, 1))), "ret"));
    EXPECT_EQ(3, json::getInt(ask("a008", body("r", me)), "ret"));
    EXPECT_EQ(2, json::getInt(ask("a008", body("r", "nobody")), "ret"));

    EXPECT_EQ(0, json::getInt(ask("a008", body("r", second)), "ret"));
    // The request sent to the first demo club above has not made it a friend; the list holds just
    // the club whose request was accepted.
    EXPECT_EQ(std::vector<std::string>{second}, clubIds(ask("a007")));
    EXPECT_TRUE(ask("a010").empty());
    EXPECT_EQ(2, json::getInt(ask("a008", body("r", second)), "ret"));  // no request any more
    EXPECT_EQ(0, json::getInt(ask("a009", body("f", second)), "ret"));
    EXPECT_TRUE(ask("a007").empty());

    // Between two players' clubs: the request waits at the other club, whose accept makes both friends.
    const int otherSession = game.openSession(2001);
    const std::string other = newClub("b@example.com", "暮光", otherSession);
    EXPECT_EQ(0, json::getInt(ask("a006", body("u", other)), "ret"));
    EXPECT_EQ(0, json::getInt(ask("a006", body("u", other)), "ret"));  // asked twice, listed once
    // Requests are listed in order of arrival. The demo club's came with the creation of the club,
    // so it stands before the one just sent.
    EXPECT_EQ((std::vector<std::string>{second, me}), clubIds(ask("a010", "{}", otherSession)));
    EXPECT_EQ(0, json::getInt(ask("a008", body("r", me), otherSession), "ret"));
    EXPECT_EQ(std::vector<std::string>{other}, clubIds(ask("a007")));
    EXPECT_EQ(std::vector<std::string>{me}, clubIds(ask("a007", "{}", otherSession)));
    EXPECT_EQ(0, json::getInt(ask("a009", body("f", other)), "ret"));
    // Friendship is held on both sides, so a removal by one club also empties the other club's
    // list.
    EXPECT_TRUE(ask("a007", "{}", otherSession).empty());
}

TEST_F(StandInGame, TwentyFriendsAreTheLimit) {
    const std::string me = newClub();
    std::vector<std::string> others;
    for (int i = 0; i < 21; ++i) {
        // Each asking club gets its own session, which leaves `session` logged in as the club that
        // receives the requests.
        const int on = game.openSession(2001);
        others.push_back(newClub("f" + std::to_string(i) + "@example.com", "队" + std::to_string(i), on));
        ASSERT_EQ(0, json::getInt(ask("a006", body("u", me), on), "ret"));
    }
    // All 21 requests were taken while the list was empty, so the limit is met on accepting. With
    // 20 friends the club can neither accept the one left over nor ask another club; both answer
    // 1.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(0, json::getInt(ask("a008", body("r", others[i])), "ret")) << i;
    EXPECT_EQ(20u, ask("a007").size());
    EXPECT_EQ(1, json::getInt(ask("a008", body("r", others[20])), "ret"));
    EXPECT_EQ(1, json::getInt(ask("a006", body("u", GameServerStandIn::demoClubId(2001, 1))), "ret"));
}

// The answer tells what became of the code: 0 paid, 3 and 5 two kinds of refusal from the table, 4
// a code already used or unknown, 7 no code in the request. With 5 the reply also carries "limit".
TEST_F(StandInGame, GiftCodesFromTheDemoTable) {
    newClub();
    const Json::Value before = ask("t007");
    const Json::Value redeemed = ask("v001", body("sn", "12345"));
    EXPECT_EQ(0, json::getInt(redeemed, "ret"));
    const std::string msg = json::getString(redeemed, "msg");
    EXPECT_EQ("111", msg.substr(0, 3));
    EXPECT_GT(msg.size(), 3u);
    // This code gives one card of each kind. The counts are compared with those read before
    // redeeming it.
    EXPECT_EQ(json::getInt(before, "age") + 1, json::getInt(ask("t007"), "age"));
    EXPECT_EQ(json::getInt(before, "iq") + 1, json::getInt(ask("t007"), "iq"));
    EXPECT_EQ(4, json::getInt(ask("v001", body("sn", "12345")), "ret"));  // used once
    const Json::Value limited = ask("v001", body("sn", "23456"));
    EXPECT_EQ(5, json::getInt(limited, "ret"));
    EXPECT_EQ(1, json::getInt(limited, "limit"));
    EXPECT_EQ(3, json::getInt(ask("v001", body("sn", "34567")), "ret"));
    EXPECT_EQ(4, json::getInt(ask("v001", body("sn", "99999")), "ret"));
    EXPECT_EQ(7, json::getInt(ask("v001", "{}"), "ret"));
    EXPECT_TRUE(ask("s013").isNull());  // taken without a reply
}

// --- the club tab -----------------------------------------------------------------------------------

// A club with 2000 stored coupons (--coupons 2000).
struct StandInClubTab : StandInGame {
    // No club is created here, unlike in StandInTeam, so each test has to call newClub itself
    // before using the helpers below.
    StandInClubTab() : StandInGame(2000) {}

    Json::Value club() { return ask("s001"); }
    // A set orders the ids as text, not as the server lists them. Tests may take "the first" offer
    // from it, but that says nothing about its place in the list.
    std::set<std::string> offerIds() {
        std::set<std::string> ids;
        const Json::Value list = ask("s012");
        for (const Json::Value& o : json::getArray(list, "transferList"))
            ids.insert(json::getString(o, "pid"));
        return ids;
    }
    // Level 1 is the free local scout, level 2 costs 128 coupons and level 3, the star scout,
    // 1280.
    Json::Value scout(int level) { return ask("s004", "{\"level\":" + std::to_string(level) + "}\n"); }
    Json::Value withPid(const char* code, const std::string& pid) {
        return ask(code, "{\"pid\":\"" + pid + "\"}\n");
    }
};

TEST_F(StandInClubTab, CouponsOptionSetsTheNewClubsCoupons) {
    newClub();
    EXPECT_EQ(2000, json::getInt(club(), "cash"));
}

TEST_F(StandInGame, NewClubsKeepTheDefaultCouponsWithoutTheOption) {
    newClub();
    EXPECT_EQ(500, json::getInt(ask("s001"), "cash"));
}

// Arena and facility are paid from the same gold. The arena leaves 5000 - 256 - 1500 = 3244, too
// little for 4000; the facility then leaves 3244 - 1600 = 1644, too little for 2000. Each refusal
// answers 1 and changes neither level nor gold.
TEST_F(StandInClubTab, FacilitiesRiseForTheGoldOfTheirLevel) {
    newClub();
    EXPECT_EQ(5000, json::getInt(club(), "money"));
    // The arena: 256 from level 1, 1500 from level 2, then 4000 is more than is left.
    EXPECT_EQ(0, json::getInt(ask("s003"), "ret"));
    EXPECT_EQ(0, json::getInt(ask("s003"), "ret"));
    EXPECT_EQ(1, json::getInt(ask("s003"), "ret"));
    Json::Value c = club();
    EXPECT_EQ(3, json::getInt(c, "arenaLevel"));
    EXPECT_EQ(5000 - 256 - 1500, json::getInt(c, "money"));
    // The facility: 100, 500, 1000 from levels 1 to 3, then 2000 is more than is left.
    for (int ret : {0, 0, 0, 1}) EXPECT_EQ(ret, json::getInt(ask("s002"), "ret"));
    c = club();
    EXPECT_EQ(4, json::getInt(c, "trainLevel"));
    EXPECT_EQ(5000 - 256 - 1500 - 1600, json::getInt(c, "money"));
}

// raiseLevel changes `level` and `money` in place, and only when it returns 0. The rows sit on the
// borders: gold that is exactly enough leaves 0, one less is refused with 1, and at the top or
// above it the answer is 3 however much gold there is.
TEST(StandInClubRules, RaisesStopAtTheTopAndWhenGoldIsShort) {
    struct Case {
        int level, money, ret, levelAfter, moneyAfter;
    };
    const Case arena[] = {{19, 400000, 0, 20, 0},
                          {19, 399999, 1, 19, 399999},
                          {20, 999999, 3, 20, 999999},
                          {25, 999999, 3, 25, 999999}};
    for (const Case& c : arena) {
        int level = c.level, money = c.money;
        EXPECT_EQ(c.ret, standin::rules::raiseLevel(level, money, standin::rules::kArenaCost, 20)) << c.level;
        EXPECT_EQ(c.levelAfter, level);
        EXPECT_EQ(c.moneyAfter, money);
    }
    const Case facility[] = {{14, 45000, 0, 15, 0}, {14, 44999, 1, 14, 44999}, {15, 99999, 3, 15, 99999}};
    for (const Case& c : facility) {
        int level = c.level, money = c.money;
        EXPECT_EQ(c.ret, standin::rules::raiseLevel(level, money, standin::rules::kTrainCost, 15)) << c.level;
        EXPECT_EQ(c.levelAfter, level);
        EXPECT_EQ(c.moneyAfter, money);
    }
}

TEST(StandInClubRules, ThePlayerInTheSquadIsTheSameTemplateOrTheSameName) {
    standin::Player a, b;
    a.prid = 1010;
    b.prid = 1010;
    EXPECT_TRUE(standin::rules::samePlayer(a, b));
    b.prid = 1011;
    EXPECT_FALSE(standin::rules::samePlayer(a, b));
    // With both template ids at 0 there is no template to compare, and the name decides instead.
    a.prid = b.prid = 0;
    a.name = b.name = "无名";
    EXPECT_TRUE(standin::rules::samePlayer(a, b));
    b.name = "有名";
    EXPECT_FALSE(standin::rules::samePlayer(a, b));
}

TEST_F(StandInClubTab, TheLocalScoutIsAwayForFourHours) {
    newClub();
    EXPECT_EQ(0, json::getInt(ask("s016"), "ttl"));
    const std::set<std::string> before = offerIds();
    const Json::Value found = scout(1);
    EXPECT_EQ(0, json::getInt(found, "ret"));
    const Json::Value& results = json::getArray(found, "results");
    ASSERT_EQ(1u, results.size());
    EXPECT_TRUE(results[0]["pid"].isString());
    EXPECT_TRUE(results[0]["prid"].isString());
    EXPECT_EQ(2000, json::getInt(club(), "cash"));  // free
    EXPECT_EQ(14400, json::getInt(ask("s016"), "ttl"));
    EXPECT_EQ(3, json::getInt(scout(1), "ret"));
    now += 3600;
    EXPECT_EQ(10800, json::getInt(ask("s016"), "ttl"));
    EXPECT_EQ(3, json::getInt(scout(1), "ret"));
    // One hour and then three make up the four hours. At exactly 14400 seconds the wait is 0 and
    // the scout can be sent again.
    now += 10800;
    EXPECT_EQ(0, json::getInt(ask("s016"), "ttl"));
    EXPECT_EQ(0, json::getInt(scout(1), "ret"));
    // Both scouted players joined the offers, open for 48 hours.
    const std::set<std::string> after = offerIds();
    // Four hours are not enough for the offers of the club's creation to close, so the list grows
    // by exactly the two scouted players.
    EXPECT_EQ(before.size() + 2, after.size());
    EXPECT_TRUE(after.count(json::getString(results[0], "pid")));
    const Json::Value list = ask("s012");
    for (const Json::Value& o : json::getArray(list, "transferList")) {
        if (json::getString(o, "pid") == json::getString(results[0], "pid")) {
            // The first scouted player was found 14400 seconds ago, so 158400 of his 172800
            // seconds are left.
            EXPECT_EQ(172800 - 14400, json::getInt(o, "ttl"));
        }
    }
}

// The balance goes 2000, 1872, 592 and 464. The clock does not move, so the four-hour wait of the
// local scout does not hold for the ordinary one, which is sent twice here.
TEST_F(StandInClubTab, PaidScoutsChargeTheirCouponsAndStarsBringElevenWithAPurple) {
    newClub();
    EXPECT_EQ(0, json::getInt(scout(2), "ret"));
    EXPECT_EQ(2000 - 128, json::getInt(club(), "cash"));
    const Json::Value stars = scout(3);
    EXPECT_EQ(0, json::getInt(stars, "ret"));
    const Json::Value& results = json::getArray(stars, "results");
    ASSERT_EQ(11u, results.size());
    // Both sets must reach 11: the players differ in their ids and also in their templates, so no
    // player is found twice in one search.
    std::set<std::string> ids, templates;
    bool purple = false;
    for (const Json::Value& p : results) {
        ids.insert(json::getString(p, "pid"));
        templates.insert(json::getString(p, "prid"));
        purple = purple || json::getInt(p, "c") == 4;
    }
    EXPECT_TRUE(purple);
    EXPECT_EQ(11u, ids.size());
    EXPECT_EQ(11u, templates.size());
    // None of them shares a template with the squad.
    for (const Json::Value& p : ask("t001")) EXPECT_FALSE(templates.count(json::getString(p, "prid")));
    EXPECT_EQ(2000 - 128 - 1280, json::getInt(club(), "cash"));
    // 592 left: the star scout is refused, the ordinary one is not.
    EXPECT_EQ(1, json::getInt(scout(3), "ret"));
    EXPECT_EQ(0, json::getInt(scout(2), "ret"));
    EXPECT_EQ(592 - 128, json::getInt(club(), "cash"));
    // An unknown level and a level sent as text answer 3, apart from the 1 that means too few
    // coupons.
    EXPECT_EQ(3, json::getInt(scout(4), "ret"));
    EXPECT_EQ(3, json::getInt(ask("s004", "{\"level\":\"2\"}\n"), "ret"));
}

TEST_F(StandInGame, AStarScoutNeedsItsCoupons) {
    newClub();
    EXPECT_EQ(1, json::getInt(ask("s004", "{\"level\":3}\n"), "ret"));
    EXPECT_EQ(500, json::getInt(ask("s001"), "cash"));
}

// The player keeps his id when he moves from the offers to the squad. Signing him again finds no
// offer and answers 1, just like an unknown id, while a request without an id answers 3.
TEST_F(StandInClubTab, SigningMovesAnOfferIntoTheSquad) {
    newClub();
    const std::string pid = json::getString(json::getArray(scout(2), "results")[0], "pid");
    EXPECT_EQ(0, json::getInt(withPid("s007", pid), "ret"));
    EXPECT_FALSE(offerIds().count(pid));
    bool inSquad = false;
    for (const Json::Value& p : ask("t001")) inSquad = inSquad || json::getString(p, "pid") == pid;
    EXPECT_TRUE(inSquad);
    EXPECT_EQ(1, json::getInt(withPid("s007", pid), "ret"));
    EXPECT_EQ(1, json::getInt(withPid("s007", "nobody"), "ret"));
    EXPECT_EQ(3, json::getInt(ask("s007", "{}\n"), "ret"));
}

TEST_F(StandInClubTab, AFullSquadSignsNoMore) {
    newClub();
    const int room = json::getInt(club(), "maxTeamMemberCount") - static_cast<int>(ask("t001").size());
    ASSERT_GT(room, 0);
    const std::set<std::string> open = offerIds();
    std::vector<std::string> offers(open.begin(), open.end());
    // One offer more than there is room for is needed, so that offers[room] exists for the
    // refusal. With 25 places, 20 players and five first offers, a single pass is enough.
    while (static_cast<int>(offers.size()) <= room) {
        // The local scout is free but must be back before he can be sent again, hence four hours
        // per pass. Six passes would reach 24 hours and close the first offers, so the loop suits
        // a small gap only.
        now += 14400;
        offers.push_back(json::getString(json::getArray(scout(1), "results")[0], "pid"));
    }
    for (int i = 0; i < room; ++i) EXPECT_EQ(0, json::getInt(withPid("s007", offers[i]), "ret")) << i;
    EXPECT_EQ(3, json::getInt(withPid("s007", offers[room]), "ret"));
    // A refused signing must not use up the offer; it can still be signed once there is room.
    EXPECT_TRUE(offerIds().count(offers[room]));
}

TEST_F(StandInClubTab, DroppedAndExpiredOffersLeaveTheList) {
    newClub();
    const std::set<std::string> first = offerIds();
    ASSERT_EQ(5u, first.size());
    const std::string pid = *first.begin();
    EXPECT_EQ(0, json::getInt(withPid("s018", pid), "ret"));
    EXPECT_FALSE(offerIds().count(pid));
    EXPECT_EQ(1, json::getInt(withPid("s018", pid), "ret"));
    const std::string scouted = json::getString(json::getArray(scout(2), "results")[0], "pid");
    now += 3600;
    const Json::Value list = ask("s012");
    for (const Json::Value& o : json::getArray(list, "transferList"))
        EXPECT_EQ(json::getString(o, "pid") == scouted ? 172800 - 3600 : 86400 - 3600,
                  json::getInt(o, "ttl"));
    // A day on, the offers of the club's creation have closed; the scouted one is open.
    now += 86400 - 3600;
    EXPECT_EQ(std::set<std::string>{scouted}, offerIds());
    // The first id of the set was dropped above, so the next one is taken. It left the list by
    // running out, and signing it is refused with 1 like any offer that is gone.
    EXPECT_EQ(1, json::getInt(withPid("s007", *std::next(first.begin())), "ret"));
}

TEST_F(StandInClubTab, SponsorClaimsAreCreditedAndDroppedFromTheList) {
    newClub();
    // The claimable sponsors arrive as a JSON list inside a text and need a second parse. EXPECT
    // is used because GoogleTest's ASSERT macros return without a value, which a lambda that
    // returns a vector does not allow.
    auto claimable = [this] {
        Json::Value ids;
        EXPECT_TRUE(json::parse(json::getString(ask("x001"), "sps"), ids));
        std::vector<int> out;
        for (const Json::Value& id : ids) out.push_back(id.asInt());
        return out;
    };
    EXPECT_EQ((std::vector<int>{101, 102}), claimable());
    const Json::Value paid = ask("x002", "{\"sps\":101}\n");
    EXPECT_EQ(0, json::getInt(paid, "ret"));
    EXPECT_EQ(101, json::getInt(paid, "sps"));
    // Sponsor 101 pays gold, 1000 on the first day, and 102 pays 50 coupons. Claiming one leaves
    // the other in the list.
    EXPECT_EQ(6000, json::getInt(club(), "money"));
    EXPECT_EQ(std::vector<int>{102}, claimable());
    EXPECT_EQ(1, json::getInt(json::getObject(ask("x001"), "s"), "count101"));
    // A sponsor already claimed today and one that is not on offer are both refused with 3, as is
    // a request without "sps" at the end.
    EXPECT_EQ(3, json::getInt(ask("x002", "{\"sps\":101}\n"), "ret"));
    EXPECT_EQ(3, json::getInt(ask("x002", "{\"sps\":901}\n"), "ret"));
    EXPECT_EQ(0, json::getInt(ask("x002", "{\"sps\":102}\n"), "ret"));
    EXPECT_EQ(2050, json::getInt(club(), "cash"));
    EXPECT_TRUE(claimable().empty());
    // The next day both daily sponsors come back and pay a little more.
    now += kDay;
    EXPECT_EQ((std::vector<int>{101, 102}), claimable());
    EXPECT_EQ(0, json::getInt(ask("x002", "{\"sps\":101}\n"), "ret"));
    // The second claim of 101 pays 1100, which brings the gold to 7100.
    EXPECT_EQ(6000 + 1100, json::getInt(club(), "money"));
    EXPECT_EQ(3, json::getInt(ask("x002", "{}\n"), "ret"));
}

TEST(StandInClubRules, TheServersTablesAreTheClients) {
    namespace rules = standin::rules;
    EXPECT_EQ(maxTrainLevel, rules::kMaxTrainLevel);
    EXPECT_EQ(maxGroundLevel, rules::kMaxArenaLevel);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(trainCost[i], rules::kTrainCost[i]) << i;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(groundCost[i], rules::kArenaCost[i]) << i;
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(Sponsor::getReward601(i), rules::at(rules::kReward601, i)) << i;
        EXPECT_EQ(Sponsor::getReward603(i), rules::at(rules::kReward603, i)) << i;
        EXPECT_EQ(Sponsor::getReward606(i), rules::at(rules::kReward606, i)) << i;
        EXPECT_EQ(Sponsor::getReward610(i), rules::at(rules::kReward610, i)) << i;
        EXPECT_EQ(Sponsor::getReward611(i), rules::at(rules::kReward611, i)) << i;
        EXPECT_EQ(SponsorCommand::dailyGold(i), rules::dailyGold(i)) << i;
        EXPECT_EQ(SponsorCommand::dailyCoupons(i), rules::dailyCoupons(i)) << i;
    }
}

// --- the shop tab's requests --------------------------------------------------------------------

struct StandInShop : StandInTeam {
    // Copies the players out of the reply, so the list stays usable after further requests have
    // changed the squad.
    std::vector<Json::Value> squadNow() {
        std::vector<Json::Value> players;
        for (const Json::Value& p : ask("t001")) players.push_back(p);
        return players;
    }
    // The squad's players of a class above level 19 outside the starting eleven, in squad order.
    std::vector<std::string> veterans(int playerClass) {
        std::vector<std::string> out;
        for (const Json::Value& p : squadNow()) {
            const std::string id = json::getString(p, "pid");
            // Starters are left out by looking each id up in the eleven read at creation. A
            // line-up changed later in a test would not be noticed here.
            if (json::getInt(p, "c") == playerClass && json::getInt(p, "pl") > 19 &&
                std::find(starters.begin(), starters.end(), id) == starters.end())
                out.push_back(id);
        }
        return out;
    }
};

// Two orders must get different serials, so a serial stands for one order. Refused are a tag
// outside the catalogue, a tag sent as text, a missing one and one with a fraction.
TEST_F(StandInShop, OrderSerialsForTheCataloguesTagsOnly) {
    const Json::Value first = ask("p001", "{\"i\":201}\n");
    ASSERT_EQ(0, json::getInt(first, "ret"));
    ASSERT_TRUE(first["s"].isString());
    EXPECT_FALSE(first["s"].asString().empty());
    const Json::Value second = ask("p001", "{\"i\":501}\n");
    ASSERT_EQ(0, json::getInt(second, "ret"));
    EXPECT_NE(first["s"].asString(), second["s"].asString());
    for (const char* refused : {"{\"i\":305}\n", "{\"i\":\"201\"}\n", "{}\n", "{\"i\":201.5}\n"})
        EXPECT_EQ(1, json::getInt(ask("p001", refused), "ret")) << refused;
    // The serial is a credential: never in the log.
    EXPECT_EQ(std::string::npos, log.find(first["s"].asString()));
}

TEST_F(StandInShop, ANewClubWithoutVeteransHasNobodyToReplace) {
    EXPECT_EQ(20u, ids.size());
    EXPECT_TRUE(veterans(3).empty());
    EXPECT_EQ(25, json::getInt(ask("s001"), "maxTeamMemberCount"));
}

struct StandInWithVeterans : StandInGame {
    // Starts the game with veterans for new clubs. `squad` keeps the players as they were at
    // creation: the 20 regular ones first, then the seven veterans from index 20, an order the
    // tests below depend on.
    StandInWithVeterans() : StandInGame(-1, true) {
        newClub();
        for (const Json::Value& p : ask("t001")) squad.push_back(p);
        const Json::Value crew = json::getObject(ask("t005"), "crew");
        for (int slot = 1; slot <= 11; ++slot)
            starters.push_back(json::getString(crew, std::to_string(slot).c_str()));
    }
    // Asks anew each time, so players handed in meanwhile are gone from the result. Unlike
    // StandInShop's veterans it does not filter out starters; the first test below shows that no
    // veteran starts.
    std::vector<std::string> ofClass(int playerClass) {
        std::vector<std::string> out;
        for (const Json::Value& p : ask("t001"))
            if (json::getInt(p, "c") == playerClass && json::getInt(p, "pl") > 19)
                out.push_back(json::getString(p, "pid"));
        return out;
    }
    Json::Value playerOf(const std::string& id) {
        for (const Json::Value& p : ask("t001"))
            if (json::getString(p, "pid") == id) return p;
        return Json::Value();
    }
    size_t squadSize() { return ask("t001").size(); }
    int ret(const std::string& code, const Json::Value& body) {
        return json::getInt(ask(code, json::write(body)), "ret");
    }
    // The ids travel as one text holding a list in single quotes, such as "['a','b']", not as a
    // JSON array. "s" is the position wanted and "t" the kind of exchange: 1 for three blue
    // players, 2 for two purple ones.
    static Json::Value swap(const std::string& ids, int position, int kind) {
        Json::Value b(Json::objectValue);
        b["p"] = ids;
        b["s"] = position;
        b["t"] = kind;
        return b;
    }
    static Json::Value inherit(const std::string& student, const std::string& teachers) {
        Json::Value b(Json::objectValue);
        b["s"] = student;
        b["t"] = teachers;
        return b;
    }
    static Json::Value abroad(const std::string& id) {
        Json::Value b(Json::objectValue);
        b["pid"] = id;
        return b;
    }
    std::vector<Json::Value> squad;
    std::vector<std::string> starters;
};

TEST_F(StandInWithVeterans, NewClubsGetFourBlueAndThreePurpleVeteransWithRoom) {
    ASSERT_EQ(27u, squad.size());
    EXPECT_EQ(32, json::getInt(ask("s001"), "maxTeamMemberCount"));
    const std::vector<std::string> blue = ofClass(3), purple = ofClass(4);
    EXPECT_EQ(4u, blue.size());
    EXPECT_EQ(3u, purple.size());
    // Outside the starting eleven, never forwards, weaker than every squad player of their position.
    int weakest[5] = {0, 1 << 30, 1 << 30, 1 << 30, 1 << 30};
    for (size_t i = 0; i < 20; ++i) {
        const int position = json::getInt(squad[i], "p");
        weakest[position] =
            std::min(weakest[position], json::getInt(squad[i], "o") + json::getInt(squad[i], "d"));
    }
    for (size_t i = 20; i < squad.size(); ++i) {
        const Json::Value& v = squad[i];
        const std::string id = json::getString(v, "pid");
        EXPECT_EQ(starters.end(), std::find(starters.begin(), starters.end(), id)) << id;
        const int position = json::getInt(v, "p");
        EXPECT_GE(position, 2) << id;
        EXPECT_LT(json::getInt(v, "o") + json::getInt(v, "d"), weakest[position]) << id;
        EXPECT_GT(json::getInt(v, "pl"), 19) << id;
        EXPECT_EQ(standin::levelForExperience(json::getInt(v, "e")), json::getInt(v, "pl")) << id;
    }
}

TEST_F(StandInWithVeterans, InheritanceRetiresTheTeachersAndGivesHalfTheirExperience) {
    const std::string student = starters[0];
    const std::vector<std::string> blue = ofClass(3);
    const int before = json::getInt(playerOf(student), "e");
    // The teachers' experience has to be read before the request, as they are no longer in the
    // squad afterwards.
    const int teachers = json::getInt(playerOf(blue[0]), "e") + json::getInt(playerOf(blue[1]), "e");
    const Json::Value reply =
        ask("s099", json::write(inherit(student, "['" + blue[0] + "','" + blue[1] + "']")));
    ASSERT_EQ(0, json::getInt(reply, "ret"));
    // The sum is halved, not each teacher's share, and the division drops the remainder: 1001 and
    // 1001 give 1001, where halving each first would give 1000.
    EXPECT_EQ(teachers / 2, json::getInt(reply, "xp"));
    EXPECT_EQ(25u, squadSize());
    EXPECT_TRUE(playerOf(blue[0]).isNull());
    const Json::Value after = playerOf(student);
    EXPECT_EQ(before + teachers / 2, json::getInt(after, "e"));
    EXPECT_EQ(standin::levelForExperience(before + teachers / 2), json::getInt(after, "pl"));
    // The refreshed student through "t006".
    EXPECT_EQ(json::getInt(after, "e"), json::getInt(ask("t006", "{\"pid\":\"" + student + "\"}\n"), "e"));
}

TEST_F(StandInWithVeterans, InheritanceRefusals) {
    const std::string student = starters[0];
    const std::vector<std::string> blue = ofClass(3);
    const std::vector<std::string> purple = ofClass(4);
    const std::string four = "['" + blue[0] + "','" + blue[1] + "','" + blue[2] + "','" + blue[3] + "']";
    // In order: four teachers, a starter as teacher, a student teaching himself, an unknown
    // teacher, an unknown student, an empty list, one teacher twice, and an id without the list's
    // brackets.
    for (const Json::Value& bad :
         {inherit(student, four), inherit(student, "['" + starters[1] + "']"),
          inherit(blue[0], "['" + blue[0] + "']"), inherit(student, "['nobody']"),
          inherit("nobody", "['" + blue[0] + "']"), inherit(student, "[]"),
          inherit(student, "['" + blue[0] + "','" + blue[0] + "']"), inherit(student, blue[0])})
        EXPECT_EQ(1, ret("s099", bad)) << json::writeCompact(bad);
    // The teachers must come as text; a real JSON array is refused, even with an id of the squad
    // in it.
    Json::Value array = inherit(student, "");
    array["t"] = Json::Value(Json::arrayValue);
    array["t"].append(purple[0]);
    EXPECT_EQ(1, ret("s099", array));
    EXPECT_EQ(27u, squadSize());
}

TEST_F(StandInWithVeterans, StudyAbroadIsPricedByTheTripsAndRaisesTheAttributes) {
    const std::string id = starters[2];
    const Json::Value before = playerOf(id);
    const int cash = json::getInt(ask("s001"), "cash");
    const Json::Value reply = ask("s009", json::write(abroad(id)));
    ASSERT_EQ(0, json::getInt(reply, "ret"));
    const Json::Value& player = json::getObject(reply, "player");
    EXPECT_EQ(id, json::getString(player, "pid"));
    EXPECT_EQ(1, json::getInt(player, "atc"));
    EXPECT_GT(json::getInt(player, "o"), json::getInt(before, "o"));
    EXPECT_GT(json::getInt(player, "d"), json::getInt(before, "d"));
    // The first trip costs 18 and the second 28, since the price is looked up by the trips already
    // made, which "atc" counts.
    EXPECT_EQ(cash - 18, json::getInt(ask("s001"), "cash"));
    EXPECT_EQ(0, ret("s009", abroad(id)));
    EXPECT_EQ(cash - 18 - 28, json::getInt(ask("s001"), "cash"));
    EXPECT_EQ(3, ret("s009", abroad("nobody")));
    // Coupons short: refused, nothing spent.
    while (json::getInt(ask("s001"), "cash") >= ruleAt(abroadCost, json::getInt(playerOf(id), "atc")))
        ASSERT_EQ(0, ret("s009", abroad(id)));
    const int left = json::getInt(ask("s001"), "cash");
    const int trips = json::getInt(playerOf(id), "atc");
    EXPECT_EQ(1, ret("s009", abroad(id)));
    EXPECT_EQ(left, json::getInt(ask("s001"), "cash"));
    EXPECT_EQ(trips, json::getInt(playerOf(id), "atc"));
}

// The ids may come in another order than the squad's. Three blue players leave and one arrives, so
// 27 becomes 25. The new player has the class of those given and the position asked for.
TEST_F(StandInWithVeterans, ReplacementTakesThreeBlueOrTwoPurpleForANewPlayer) {
    const std::vector<std::string> blue = ofClass(3);
    const Json::Value reply =
        ask("p002", json::write(swap("['" + blue[0] + "','" + blue[2] + "','" + blue[1] + "']", 2, 1)));
    ASSERT_EQ(0, json::getInt(reply, "ret"));
    const std::string fresh = json::getString(reply, "p");
    const Json::Value& player = json::getObject(reply, "i");
    EXPECT_EQ(fresh, json::getString(player, "pid"));
    EXPECT_EQ(3, json::getInt(player, "c"));
    EXPECT_EQ(2, json::getInt(player, "p"));
    EXPECT_EQ(25u, squadSize());
    EXPECT_FALSE(playerOf(fresh).isNull());
    EXPECT_TRUE(playerOf(blue[0]).isNull());

    const std::vector<std::string> purple = ofClass(4);
    const Json::Value second =
        ask("p002", json::write(swap("['" + purple[0] + "','" + purple[1] + "']", 4, 2)));
    ASSERT_EQ(0, json::getInt(second, "ret"));
    EXPECT_EQ(4, json::getInt(json::getObject(second, "i"), "c"));
    EXPECT_EQ(4, json::getInt(json::getObject(second, "i"), "p"));
    EXPECT_NE(fresh, json::getString(second, "p"));
}

TEST_F(StandInWithVeterans, ReplacementRefusals) {
    const std::vector<std::string> blue = ofClass(3), purple = ofClass(4);
    // Puts the id under test behind two valid blue players, so that a refusal can come only from
    // that third one, or from the position or kind sent with it.
    auto three = [&](const std::string& third) {
        return "['" + blue[0] + "','" + blue[1] + "','" + third + "']";
    };
    // The lists break the rules by number, class, a starter, an unknown id, a repeat, or a bare id
    // in place of a list. Position 5 and kind 3 lie just above the ranges in use.
    for (const Json::Value& bad :
         {swap("['" + blue[0] + "','" + blue[1] + "']", 1, 1), swap(three(purple[0]), 1, 1),
          swap(three(starters[0]), 1, 1), swap(three("nobody"), 1, 1), swap(three(blue[2]), 5, 1),
          swap(three(blue[2]), 1, 3),
          swap("['" + purple[0] + "','" + purple[1] + "','" + purple[2] + "']", 1, 2),
          swap(three(blue[0]), 1, 1), swap(blue[0], 1, 1)})
        EXPECT_EQ(1, ret("p002", bad)) << json::writeCompact(bad);
    // A blue player at level 19 or less (a squad player) is refused as well.
    std::string low;
    for (const Json::Value& p : squad)
        if (json::getInt(p, "c") == 3 && json::getInt(p, "pl") <= 19 &&
            std::find(starters.begin(), starters.end(), json::getString(p, "pid")) == starters.end())
            low = json::getString(p, "pid");
    // Without such a player the request below would carry an empty id and be refused for that
    // reason instead of the level.
    ASSERT_FALSE(low.empty());
    EXPECT_EQ(1, ret("p002", swap(three(low), 1, 1)));
    EXPECT_EQ(27u, squadSize());
}

}  // namespace
