/*
 * Feeds sponsor replies x001, x002 and x003 to the program and checks what they leave behind in
 * the shared globals sponsorInfo, clubInfo, status and RET and in the config table. Tests hand
 * over reply lines with deliver, or use request when the text sent to the server matters too. An
 * x001 list replaces sponsorInfo, an x002 claim reads its counters to work out a reward for
 * clubInfo, and x003 fills status["clubStatus"]. Because that state carries over between
 * deliveries, loops put it back to a known value before checking the next case.
 */
#include "net/SponsorCommand.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/ConfigDao.h"
#include "tests/support/Fixture.h"
#include "tests/support/ReplyBuilder.h"

namespace replies = testsupport::replies;

namespace {

Json::Value parsed(const std::string& text) { return testsupport::parsedJson(text); }
std::string line(const std::string& code, const std::string& text) {
    return testsupport::jsonLine(code, text);
}

// Builds the x002 reply to a claim: ret 0 grants the reward for sponsor id, another value refuses
// it.
std::string claim(int id, int ret) {
    Json::Value body;
    body["ret"] = ret;
    body["sps"] = id;
    return replies::line("x002", body);
}

class SponsorCommandTest : public testsupport::LinkTest {
protected:
    // This override hides the base SetUp, so it calls it explicitly. The uuid ends the
    // "bons_<id>_<uuid>" keys checked below, and its row is the single one expected when a claim
    // writes nothing to config.
    void SetUp() override {
        LinkTest::SetUp();
        ConfigDao::setString("uuid", "club-9");
        // Expected totals are counted from these balances: a 1300 gold reward, for instance, must
        // give 6300 money.
        clubInfo = parsed(
            R"({"clubName":"测试俱乐部","money":5000,"cash":300,"actionPoint":12,"actionPointMax":60})");
    }
    // Sorting by key gives a fixed order, so two snapshots can be compared as whole vectors.
    std::vector<std::string> configKeys() { return query("SELECT key FROM config ORDER BY key"); }
    // A flag absent from status reads as false, so emptying status is enough to lower both flags
    // before a case.
    bool flag(const char* key) { return json::getBool(status, key); }
};

// ---- routing ----------------------------------------------------------------------------------

TEST_F(SponsorCommandTest, RoutesEverySponsorCodeToItsHandlerAndIgnoresOtherNumbers) {
    struct Case {
        const char* code;
        const char* body;
        int expected;
    };
    // The bodies of x001 and x003 carry no ret and still end with RET 0. The x002 case uses the
    // refusal 3, which shows the reply's own value being passed on and leaves clubInfo uncredited.
    const Case routed[] = {
        {"x001", R"({"sps":"[]","s":{}})", 0},
        {"x002", R"({"ret":3,"sps":101})", 3},
        {"x003", R"({"hpr":1})", 0},
    };
    for (const Case& c : routed) {
        ASSERT_TRUE(deliver(line(c.code, c.body))) << c.code;
        EXPECT_EQ(ret(c.code), c.expected) << c.code;
    }

    // The routed replies above have raised flags and filled clubStatus; without this reset the
    // checks below could not tell old marks from new ones.
    status = Json::Value();
    const Json::Value sponsorsBefore = sponsorInfo;
    const Json::Value clubBefore = clubInfo;
    const std::vector<std::string> keysBefore = configKeys();
    // x005 starts at -1 while x004 has no entry, so the test sees both that an existing result is
    // not overwritten and that a new one is not created.
    RET["x005"] = -1;
    const char* const ignored[] = {"x000", "x004", "x005", "x010", "x101", "x999", "x0a1"};
    for (const char* code : ignored) {
        // The body has members for all three handlers, so a wrongly routed code would leave a
        // trace. deliver returns true for ignored codes as well, which is why the state has to be
        // inspected.
        ASSERT_TRUE(deliver(line(code, R"({"ret":0,"sps":101,"s":{"count101":1},"hpr":5})"))) << code;
    }
    EXPECT_EQ(ret("x005"), -1);
    EXPECT_EQ(ret("x004"), kUnset);
    EXPECT_EQ(sponsorInfo, sponsorsBefore);
    EXPECT_EQ(clubInfo, clubBefore);
    EXPECT_EQ(configKeys(), keysBefore);
    EXPECT_FALSE(flag("sponsorStatus"));
    EXPECT_FALSE(json::has(status, "clubStatus"));
}

// Handlers are registered under the number in the code, 3 for "x003". An installed one runs
// instead of the built-in, so clubStatus stays absent; passing nullptr brings the built-in back
// and drops the lambda that refers to the local calls.
TEST_F(SponsorCommandTest, AnInstalledHandlerTakesThePlaceOfTheBuiltInOneUntilRemoved) {
    int calls = 0;
    ASSERT_TRUE(SponsorCommand::registerHandler(3, [&calls](const ReplyBody&) { ++calls; }));
    ASSERT_TRUE(deliver(line("x003", R"({"hpr":1})")));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(json::has(status, "clubStatus"));
    ASSERT_TRUE(SponsorCommand::registerHandler(3, nullptr));
    ASSERT_TRUE(deliver(line("x003", R"({"hpr":1})")));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ret("x003"), 0);
    EXPECT_EQ(json::getInt(status["clubStatus"], "hpr"), 1);
}

// ---- x001 ---------------------------------------------------------------------------------------

TEST_F(SponsorCommandTest, SponsorListReplacesTheDocumentAndKeepsTheBodyAsReceived) {
    // The odd spacing is deliberate: config must hold the received text byte for byte, not a
    // rewritten form. rawLine is used because line would reformat the body.
    const std::string body = R"({"sps": "[101, 601]", "s": {"count101": 2, "pew": 1}, "ret": 0})";
    ASSERT_TRUE(request("x001", "", replies::rawLine("x001", body)));
    EXPECT_EQ(server->requests().front(), "x001{}");
    EXPECT_EQ(ret("x001"), 0);
    EXPECT_EQ(sponsorInfo, parsed(body));
    // The value of sps is a string that contains a list, and it must stay a string after parsing.
    EXPECT_EQ(json::getString(sponsorInfo, "sps"), "[101, 601]");
    EXPECT_EQ(ConfigDao::getStringForKey("sponsorInfo"), body);
    EXPECT_TRUE(flag("sponsorStatus"));

    // A later list replaces the whole document, members it lacks included.
    ASSERT_TRUE(deliver(line("x001", R"({"sps":"[]"})")));
    EXPECT_EQ(sponsorInfo, parsed(R"({"sps":"[]"})"));
    EXPECT_FALSE(json::has(sponsorInfo, "s"));
}

TEST_F(SponsorCommandTest, SponsorListThatIsNotAnObjectLeavesTheDocumentAndItsCopy) {
    const std::string body = R"({"sps":"[102]","s":{"count102":4}})";
    ASSERT_TRUE(deliver(replies::rawLine("x001", body)));
    // The valid list has just raised this flag, so it is lowered to show that a refused body does
    // not raise it again.
    status["sponsorStatus"] = false;
    const char* const others[] = {"[1,2,3]", "[]", "not json", "{\"sps\":", "5", "\"text\"", "null"};
    for (const char* other : others) {
        // RET keeps this -1 when the body is refused, so -1 afterwards means no result was
        // recorded.
        RET["x001"] = -1;
        ASSERT_TRUE(deliver(replies::rawLine("x001", other))) << other;
        EXPECT_EQ(ret("x001"), -1) << other;
        EXPECT_EQ(sponsorInfo, parsed(body)) << other;
        EXPECT_EQ(ConfigDao::getStringForKey("sponsorInfo"), body) << other;
        EXPECT_FALSE(flag("sponsorStatus")) << other;
    }
    // The array reached the handler (arrays skip the dispatcher's "ret" test) and was refused there.
    EXPECT_TRUE(logged("reply x001 abandoned"));
    // Called directly with an array, the handler refuses it the same way.
    EXPECT_THROW(SponsorCommand::getAvailbaleSponsores("[{\"sps\":\"[]\"}]"), json::TypeError);
    EXPECT_EQ(sponsorInfo, parsed(body));
}

// ---- x002 ---------------------------------------------------------------------------------------

TEST_F(SponsorCommandTest, DailySponsorAmountsGrowWithTheClaimsUpToTheirCaps) {
    struct Case {
        int claims;
        int gold;
        int coupons;
    };
    // Gold is 1000 plus 100 per earlier claim, capped at 2000 from 10 claims; coupons are 50 plus
    // 5 per claim, capped at 150 from 20. Three claims give 1300 and 65. Negative counts act as 0,
    // and INT_MAX must reach the cap without the multiplication overflowing.
    const Case cases[] = {
        {0, 1000, 50},   {1, 1100, 55},   {3, 1300, 65},       {9, 1900, 95},
        {10, 2000, 100}, {11, 2000, 105}, {15, 2000, 125},     {20, 2000, 150},
        {21, 2000, 150}, {-5, 1000, 50},  {INT_MIN, 1000, 50}, {INT_MAX, 2000, 150},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SponsorCommand::dailyGold(c.claims), c.gold) << c.claims;
        EXPECT_EQ(SponsorCommand::dailyCoupons(c.claims), c.coupons) << c.claims;
    }
}

TEST_F(SponsorCommandTest, DailyGoldClaimCreditsTheAmountAdvancesTheCounterAndWritesConfig) {
    struct Case {
        int count;  // "count101" before the claim
        int amount;
        int countAfter;
    };
    // The amount comes from the count before the claim: 3 pays 1300, then becomes 4. The counter
    // keeps rising after the gold cap, as 15 to 16 shows. A negative count is treated as 0 and so
    // ends at 1, while INT_MAX stays put rather than wrapping.
    const Case cases[] = {
        {3, 1300, 4}, {0, 1000, 1}, {10, 2000, 11}, {15, 2000, 16}, {-4, 1000, 1}, {INT_MAX, 2000, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // count102 and pew are neighbours that a claim for 101 must leave alone; count102 is
        // checked below.
        sponsorInfo = parsed(R"({"sps":"[101]","s":{"count102":7,"pew":2}})");
        sponsorInfo["s"]["count101"] = c.count;
        clubInfo["money"] = 5000;
        status = Json::Value();
        RET["x002"] = -1;
        ASSERT_TRUE(deliver(claim(101, 0)));
        EXPECT_EQ(ret("x002"), 0);
        EXPECT_EQ(json::getInt(clubInfo, "money"), 5000 + c.amount);
        EXPECT_EQ(json::getInt(clubInfo, "cash"), 300);
        EXPECT_EQ(json::getInt(sponsorInfo["s"], "count101"), c.countAfter);
        EXPECT_EQ(json::getInt(sponsorInfo["s"], "count102"), 7);
        // The bonus row stores the granted amount as text, under the sponsor id and the uuid from
        // SetUp.
        EXPECT_EQ(ConfigDao::getStringForKey("bons_101_club-9"), std::to_string(c.amount));
        // Config must match the document after the increment, so the save has to come after the
        // counter has advanced.
        EXPECT_EQ(ConfigDao::getStringForKey("sponsorInfo"), json::write(sponsorInfo));
        EXPECT_EQ(ConfigDao::getStringForKey("clubInfo"), json::write(clubInfo));
        EXPECT_TRUE(flag("sponsorStatus"));
        EXPECT_TRUE(flag("sponsorMainStatus"));
    }
}

// With sponsorInfo still empty, a missing counter counts as 0: the claim pays 50 and creates "s"
// with count102 at 1.
TEST_F(SponsorCommandTest, DailyCouponClaimStartsTheCountersWhenThereAreNone) {
    ASSERT_TRUE(deliver(claim(102, 0)));
    EXPECT_EQ(ret("x002"), 0);
    EXPECT_EQ(json::getInt(clubInfo, "cash"), 350);
    EXPECT_EQ(sponsorInfo, parsed(R"({"s":{"count102":1}})"));
    EXPECT_EQ(ConfigDao::getStringForKey("bons_102_club-9"), "50");
    // The JSON writer ends its text with a newline, which is part of the stored value.
    EXPECT_EQ(ConfigDao::getStringForKey("sponsorInfo"), "{\"s\":{\"count102\":1}}\n");

    // 25 is past the coupon cap, so the claim pays 150 and cash goes from 350 to 500.
    sponsorInfo["s"]["count102"] = 25;
    ASSERT_TRUE(deliver(claim(102, 0)));
    EXPECT_EQ(json::getInt(clubInfo, "cash"), 500);
    EXPECT_EQ(json::getInt(sponsorInfo["s"], "count102"), 26);
    EXPECT_EQ(ConfigDao::getStringForKey("bons_102_club-9"), "150");
    EXPECT_EQ(json::getInt(parsed(ConfigDao::getStringForKey("clubInfo")), "cash"), 500);
}

TEST_F(SponsorCommandTest, OtherClaimsCreditTheirRewardsInMemoryOnly) {
    struct Case {
        int id;
        const char* counters;  // sponsorInfo "s" before the claim
        int money;             // clubInfo "money" after (from 5000)
        int cash;              // clubInfo "cash" after (from 300)
        int actionPoint;       // from 12 of 60
    };
    // Sponsor 103 refills actionPoint to its maximum, 12 to 60. The 6xx ids pick a table entry by
    // their own counter, held within the table: pew 20 uses index 10 and -3 uses index 0. A
    // missing counter counts as 0, so 606 with just pew pays its first entry, 10000. Ids 501, 512,
    // 516 and 777 credit nothing, yet still record ret 0 and raise both flags.
    const Case cases[] = {
        {103, R"({})", 5000, 300, 60},
        {201, R"({})", 5000, 400, 12},
        {601, R"({"pew":0})", 6000, 300, 12},
        {601, R"({"pew":20})", 5000 + reward601[10], 300, 12},  // past the table: the last entry
        {601, R"({"pew":-3})", 5000 + reward601[0], 300, 12},   // a stray negative counter: the first
        {602, R"({"ppw":2})", 5000, 400, 12},
        {603, R"({"peg":7})", 105000, 300, 12},
        {604, R"({"ppg":1})", 7000, 300, 12},
        {605, R"({"pps":5})", 1005000, 300, 12},  // the sixth entry of five thresholds
        {606, R"({"pes":4})", 505000, 300, 12},
        {606, R"({"pew":4})", 15000, 300, 12},  // 606 reads its own counter "pes"
        {610, R"({"stg":7})", 5000, 700, 12},
        {611, R"({"hstg":0})", 5000, 360, 12},
        {611, R"({"hstg":99})", 5000, 1100, 12},
        {901, R"({})", 15000, 300, 12},
        {902, R"({})", 5000, 310, 12},
        {501, R"({})", 5000, 300, 12},
        {512, R"({})", 5000, 300, 12},
        {516, R"({})", 5000, 300, 12},
        {777, R"({})", 5000, 300, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.counters);
        sponsorInfo = Json::Value();
        sponsorInfo["s"] = parsed(c.counters);
        const Json::Value sponsorsBefore = sponsorInfo;
        clubInfo["money"] = 5000;
        clubInfo["cash"] = 300;
        clubInfo["actionPoint"] = 12;
        status = Json::Value();
        RET["x002"] = -1;
        ASSERT_TRUE(deliver(claim(c.id, 0)));
        EXPECT_EQ(ret("x002"), 0);
        EXPECT_EQ(json::getInt(clubInfo, "money"), c.money);
        EXPECT_EQ(json::getInt(clubInfo, "cash"), c.cash);
        EXPECT_EQ(json::getInt(clubInfo, "actionPoint"), c.actionPoint);
        // Unlike 101 and 102, these claims do not advance a counter here; the new value arrives
        // with the next x001 list.
        EXPECT_EQ(sponsorInfo, sponsorsBefore);
        EXPECT_TRUE(flag("sponsorStatus"));
        EXPECT_TRUE(flag("sponsorMainStatus"));
    }
    // After all the cases config still holds just the uuid, so neither clubInfo nor sponsorInfo
    // was saved.
    EXPECT_EQ(configKeys(), std::vector<std::string>{"uuid"});
}

TEST_F(SponsorCommandTest, RewardsNeverWrapTheClubsCounters) {
    // Only 5 below the limit, money must stop at INT_MAX when 901 adds 10000. Cash is already at
    // the limit, so the 100 from 201 changes nothing.
    clubInfo["money"] = INT_MAX - 5;
    clubInfo["cash"] = INT_MAX;
    sponsorInfo = parsed(R"({"s":{"count101":0}})");
    ASSERT_TRUE(deliver({claim(901, 0), claim(201, 0), claim(101, 0)}));
    EXPECT_EQ(json::getInt(clubInfo, "money"), INT_MAX);
    EXPECT_EQ(json::getInt(clubInfo, "cash"), INT_MAX);
    // The bonus row records the full reward of 1000, although money was already at its limit and
    // did not grow.
    EXPECT_EQ(ConfigDao::getStringForKey("bons_101_club-9"), "1000");
}

TEST_F(SponsorCommandTest, RefusedClaimsRaiseTheFlagsWithoutCrediting) {
    sponsorInfo = parsed(R"({"s":{"count101":3}})");
    const Json::Value clubBefore = clubInfo;
    // Any of these non-zero results must reach RET unchanged and raise both flags, while balances,
    // count101 and config stay as they were.
    const int results[] = {3, 1, 7, 5};
    for (int result : results) {
        status = Json::Value();
        ASSERT_TRUE(request("x002", json::write(parsed(R"({"sps":101})")), claim(101, result)));
        EXPECT_EQ(ret("x002"), result);
        EXPECT_EQ(clubInfo, clubBefore);
        EXPECT_EQ(json::getInt(sponsorInfo["s"], "count101"), 3);
        EXPECT_TRUE(flag("sponsorStatus"));
        EXPECT_TRUE(flag("sponsorMainStatus"));
    }
    EXPECT_EQ(server->requests().front(), R"(x002{"sps":101})");
    EXPECT_EQ(configKeys(), std::vector<std::string>{"uuid"});
}

TEST_F(SponsorCommandTest, ClaimWithAWrongTypeStopsBeforeTheFlags) {
    struct Case {
        const char* reply;
        const char* sponsors;  // sponsorInfo before
        const char* club;      // clubInfo before
    };
    // Each row has one value of the wrong type, in the reply, the counters or the club. In the row
    // with money as "10" the counter is valid and must still be 1 afterwards, so a claim may not
    // store a new count before the balance has been read successfully.
    const Case cases[] = {
        {R"({"ret":"0","sps":101})", R"({"s":{"count101":1}})", R"({"money":10})"},
        {R"({"ret":0,"sps":"101"})", R"({"s":{"count101":1}})", R"({"money":10})"},
        {R"({"ret":0,"sps":101})", R"({"s":{"count101":"1"}})", R"({"money":10})"},
        {R"({"ret":0,"sps":101})", R"({"s":[1]})", R"({"money":10})"},
        {R"({"ret":0,"sps":101})", R"({"s":{"count101":1}})", R"({"money":"10"})"},
        {R"({"ret":0,"sps":601})", R"({"s":{"pew":true}})", R"({"money":10})"},
        {R"({"ret":0,"sps":103})", R"({"s":{}})", R"({"actionPointMax":"60"})"},
        {R"({"ret":0,"sps":902})", R"({"s":{}})", R"({"cash":[10]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply + std::string(" ") + c.sponsors + " " + c.club);
        sponsorInfo = parsed(c.sponsors);
        clubInfo = parsed(c.club);
        status = Json::Value();
        RET["x002"] = -1;
        ASSERT_TRUE(deliver(line("x002", c.reply)));
        // The -1 set above survives because a claim that fails part-way records no result, even
        // where the reply itself said ret 0.
        EXPECT_EQ(ret("x002"), -1);
        EXPECT_EQ(sponsorInfo, parsed(c.sponsors));
        EXPECT_EQ(clubInfo, parsed(c.club));
        EXPECT_FALSE(flag("sponsorStatus"));
        EXPECT_FALSE(flag("sponsorMainStatus"));
    }
    EXPECT_EQ(configKeys(), std::vector<std::string>{"uuid"});
}

// ---- x003 ---------------------------------------------------------------------------------------

TEST_F(SponsorCommandTest, ClubStatisticsReplaceTheCachedObject) {
    const std::string body = R"({"hpr":12,"l7c":3,"mes":40,"mps":2,"wbe":5,"wbp":1})";
    ASSERT_TRUE(request("x003", "", line("x003", body)));
    EXPECT_EQ(server->requests().front(), "x003{}");
    EXPECT_EQ(ret("x003"), 0);
    EXPECT_EQ(status["clubStatus"], parsed(body));

    // Arrays, empty or not, and cut-off JSON must leave the cached object and the -1 in RET
    // untouched.
    const char* const others[] = {"[1,2]", "[]", "{\"hpr\":"};
    for (const char* other : others) {
        RET["x003"] = -1;
        ASSERT_TRUE(deliver(replies::rawLine("x003", other))) << other;
        EXPECT_EQ(ret("x003"), -1) << other;
        EXPECT_EQ(status["clubStatus"], parsed(body)) << other;
    }
}

// ---- a claim between two lists, as the sponsor page runs it --------------------------------------

TEST_F(SponsorCommandTest, ClaimThenListBringsTheServersCounters) {
    ASSERT_TRUE(request("x001", "", line("x001", R"({"sps":"[101,610]","s":{"count101":3,"stg":2}})")));
    ASSERT_TRUE(request("x002", json::write(parsed(R"({"sps":610})")), claim(610, 0)));
    // The counter stg is 2, so the reward is the table entry at index 2.
    EXPECT_EQ(json::getInt(clubInfo, "cash"), 300 + reward610[2]);
    ASSERT_TRUE(request("x002", json::write(parsed(R"({"sps":101})")), claim(101, 0)));
    // count101 was 3, which pays 1300 on top of 5000.
    EXPECT_EQ(json::getInt(clubInfo, "money"), 6300);
    // The 101 claim saves the whole document, with count101 now 4. stg is still 2 because the 610
    // claim did not advance it. Keys come out sorted, and the newline is from the JSON writer.
    EXPECT_EQ(ConfigDao::getStringForKey("sponsorInfo"), R"({"s":{"count101":4,"stg":2},"sps":"[101,610]"})"
                                                         "\n");
    ASSERT_TRUE(request("x001", "", line("x001", R"({"sps":"[]","s":{"count101":4,"stg":3}})")));
    EXPECT_EQ(json::getInt(sponsorInfo["s"], "stg"), 3);
    // This copy is the received body, so it has no trailing newline. Its "s" precedes "sps"
    // because line had already rewritten the body with sorted keys before delivery.
    EXPECT_EQ(ConfigDao::getStringForKey("sponsorInfo"), R"({"s":{"count101":4,"stg":3},"sps":"[]"})");
    EXPECT_EQ(server->requests(),
              (std::vector<std::string>{"x001{}", R"(x002{"sps":610})", R"(x002{"sps":101})", "x001{}"}));
}

}  // namespace
