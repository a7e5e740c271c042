/*
 * Checks the replies of the "p" family: order serials, player replacement, the prize list and
 * prize exchange. Each body goes through deliver, and the tests then read the code in RET, the
 * values kept in status and clubInfo, and the card table. Several tests deliver more than once
 * without resetting, because what a refused or mistyped reply leaves from the one before it is the
 * point of the check.
 */
#include "net/TradeCommand.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/Fixture.h"

using testsupport::ret;
using testsupport::storedCard;

namespace {

class TradeCommandTest : public testsupport::LinkTest {};

}  // namespace

TEST_F(TradeCommandTest, OrderSerialIsKeptAsItCame) {
    ASSERT_TRUE(deliver("p001", R"({"ret":0,"s":"SN-42"})"));
    EXPECT_EQ(ret("p001"), 0);
    EXPECT_EQ(status["sno"], Json::Value("SN-42"));
    // The serial is taken only from a success. The refusal stores its code, but SN-42 stays.
    ASSERT_TRUE(deliver("p001", R"({"ret":1,"s":"SN-43"})"));
    EXPECT_EQ(ret("p001"), 1);
    EXPECT_EQ(status["sno"], Json::Value("SN-42"));
}

TEST_F(TradeCommandTest, ReplacementStoresTheNewPlayer) {
    ASSERT_TRUE(deliver("p002",
                        R"({"ret":0,"p":"np","i":{"pid":"np","prid":"0","pn":"新人","pc":"甲<br/>乙",)"
                        R"("pl":20,"o":90,"d":80,"oq":5,"dq":5,"c":4,"p":3,"e":7000,"a":2,"sl":1.5,)"
                        R"("pt":1,"atc":2,"gc":1,"pts":4}})"));
    EXPECT_EQ(ret("p002"), 0);
    EXPECT_EQ(status["pid"], Json::Value("np"));
    EXPECT_TRUE(json::getBool(status, "teamSizeStatus"));
    auto np = storedCard("np");
    ASSERT_TRUE(np);
    EXPECT_EQ(np->playerName, "新人");
    EXPECT_EQ(np->playerComment, "甲\n乙");
    EXPECT_EQ(np->playerLevel, 20);
    EXPECT_EQ(np->position, 3);
    EXPECT_FLOAT_EQ(np->sportLife, 1.5f);
    EXPECT_EQ(np->abordTimesCount, 2);
    EXPECT_EQ(np->playedTimes, 4);

    // A template number other than "0" wins over the name in the reply, so "pn" is ignored and the
    // preset name is stored.
    ASSERT_TRUE(deliver("p002", R"({"ret":0,"p":"t1","i":{"pid":"t1","prid":"1003","pn":"忽略"}})"));
    EXPECT_EQ(storedCard("t1")->playerName, "埃米尔·卢卡雷");

    // The value is cut to 2 before it is tested, so this counts as a refusal and no card is
    // stored.
    ASSERT_TRUE(deliver("p002", R"({"ret":2.5,"p":"x","i":{"pid":"x"}})"));
    EXPECT_EQ(ret("p002"), 2);  // a fraction reads truncated
    EXPECT_FALSE(storedCard("x"));

    // A mistyped name: neither the id nor the card is taken over, no result.
    ASSERT_TRUE(deliver("p002", R"({"ret":0,"p":"y","i":{"pid":"y","prid":"0","pn":7}})"));
    EXPECT_EQ(ret("p002"), -1);
    // Still the id of the last successful replacement, so the one read from this reply was rolled
    // back.
    EXPECT_EQ(status["pid"], Json::Value("t1"));
    EXPECT_FALSE(storedCard("y"));
}

TEST_F(TradeCommandTest, ASuccessWithoutAReadableNewPlayerStoresNoCard) {
    // No "i", an empty one, and players whose id is missing, not a text or empty: the exchange is
    // answered (the page takes the given players away), but no blank card comes in.
    for (const char* body : {R"({"ret":0,"p":"n1"})", R"({"ret":0,"p":"n1","i":{}})",
                             R"({"ret":0,"p":"n1","i":{"prid":"0","pn":"无名","pl":30}})",
                             R"({"ret":0,"p":"n1","i":{"pid":-1,"pl":30}})",
                             R"({"ret":0,"p":"n1","i":{"pid":"","pl":30}})"}) {
        SCOPED_TRACE(body);
        // Put back before every body, so that each 0 is known to come from its own reply.
        RET["p002"] = -1;
        ASSERT_TRUE(deliver("p002", body));
        EXPECT_EQ(ret("p002"), 0);
        // The id comes from "p" and not from the player object, so it is kept even when "i" is
        // missing or cannot be used.
        EXPECT_EQ(status["pid"], Json::Value("n1"));
        EXPECT_EQ(CardDao::getCardCount(), 0);
        // No card came in, so pages are not told that the squad's size changed.
        EXPECT_FALSE(json::getBool(status, "teamSizeStatus"));
    }
}

TEST_F(TradeCommandTest, PrizeListTakesTheHonourOfTheGroupState) {
    // The honour is not part of the reply. The handler copies it from the group state into
    // clubInfo, so it has to be there before the delivery.
    status["groupInfo"]["h"] = 77;
    ASSERT_TRUE(deliver("p003", R"({"bonus":{"1":{"c":10,"t":1,"n":2}}})"));
    EXPECT_EQ(ret("p003"), 0);
    EXPECT_EQ(json::getInt(status["groupExchangeInfo"]["1"], "c"), 10);
    EXPECT_EQ(json::getInt(clubInfo, "h"), 77);

    status["groupInfo"]["h"] = 80;
    ASSERT_TRUE(deliver("p003", R"({"ret":5})"));
    EXPECT_EQ(ret("p003"), 5);
    EXPECT_EQ(json::getInt(status["groupExchangeInfo"]["1"], "c"), 10);  // kept
    // The honour is copied even when the reply carries a refusal code and no prizes. Only the
    // prize table stays as it was.
    EXPECT_EQ(json::getInt(clubInfo, "h"), 80);

    ASSERT_TRUE(deliver("p003", R"({"bonus":{}})"));
    EXPECT_TRUE(status["groupExchangeInfo"].isMember("1"));
    // An empty array is taken like an empty object: no error, and the known prizes stay. Only an
    // array with something in it is a wrong type.
    ASSERT_TRUE(deliver("p003", R"({"bonus":[]})"));
    EXPECT_TRUE(status["groupExchangeInfo"].isMember("1"));

    // The prize table is replaced only by an object: another value is a reply of the wrong type.
    status["groupInfo"]["h"] = 90;
    for (const char* body : {R"({"bonus":[{"c":1,"t":2,"n":3}]})", R"({"bonus":"1"})", R"({"bonus":4})"}) {
        ASSERT_TRUE(deliver("p003", body));
        EXPECT_EQ(ret("p003"), -1) << body;
        EXPECT_EQ(json::getInt(status["groupExchangeInfo"]["1"], "c"), 10) << body;
        // The group state already says 90, but the copy stays at 80 because the failed reply is
        // undone as a whole.
        EXPECT_EQ(json::getInt(clubInfo, "h"), 80) << body;
    }
}

// The reply's own code counts only when both "req" and "msg" are present. If either is missing the
// code is 2, even where the reply said 4, while the key that did come is still stored.
TEST_F(TradeCommandTest, PrizeExchangeNeedsBothKeys) {
    struct Case {
        const char* body;
        int code;
        int req;
        const char* msg;
    };
    const Case cases[] = {
        {R"({"ret":0,"req":3,"msg":"换到了"})", 0, 3, "换到了"},
        {R"({"ret":4,"req":3,"msg":"荣誉不足"})", 4, 3, "荣誉不足"},
        {R"({"ret":0,"req":3})", 2, 3, ""},
        {R"({"ret":0,"msg":"x"})", 2, 0, "x"},
        {R"({"ret":0})", 2, 0, ""},
        {R"({"ret":4})", 2, 0, ""},
    };
    for (const Case& c : cases) {
        status = Json::Value();
        ASSERT_TRUE(deliver("p004", c.body));
        EXPECT_EQ(ret("p004"), c.code) << c.body;
        EXPECT_EQ(json::getInt(status, "groupExchangeReq"), c.req) << c.body;
        EXPECT_EQ(json::getString(status, "groupExchangeMsg"), c.msg) << c.body;
    }
    // A message that is no text stops the handler after the request number, which is not kept.
    status = Json::Value();
    // An earlier request number is set so the test can tell restoring it from merely not writing
    // the 6.
    status["groupExchangeReq"] = 1;
    ASSERT_TRUE(deliver("p004", R"({"ret":0,"req":6,"msg":{"t":1}})"));
    EXPECT_EQ(ret("p004"), -1);
    EXPECT_EQ(json::getInt(status, "groupExchangeReq"), 1);
    EXPECT_FALSE(json::has(status, "groupExchangeMsg"));
}
