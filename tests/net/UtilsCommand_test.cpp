// The utility replies of the "a" family.
#include "net/UtilsCommand.h"

#include <string>
#include <vector>

#include "data/ConfigDao.h"
#include "data/FriendDao.h"
#include "data/MailDao.h"
#include "tests/support/Fixture.h"

namespace {

class UtilsCommandTest : public testsupport::ProcessLinkTest {
protected:
    void SetUp() override {
        ProcessLinkTest::SetUp();
        // The clock is fixed so that the difference from a server timestamp can be checked
        // exactly.
        engine::Clock::setSeconds(1800000000);
        clubInfo["actionPoint"] = 3;
        clubInfo["cash"] = 100;
        clubInfo["m"] = 0;
        // The account id is set both in status and in config, so the friend and mail rows written
        // by the handlers belong to the same account the tests read back.
        status["uuid"] = "me";
        ConfigDao::setString("uuid", "me");
    }
    // Joins id and club name as "id:name", so a whole list, with its order, can be compared in one
    // step.
    static std::vector<std::string> clubIds(FriendArray list) {
        std::vector<std::string> out;
        for (auto& f : list) out.push_back(f->fuid + ":" + f->clubname);
        return out;
    }
};

TEST_F(UtilsCommandTest, ActionPointsAreTakenOnlyWhenTheReplyHasSome) {
    timestampFix = 7;
    const Json::Value before = clubInfo;
    // Zero points make the handler ignore the entire reply, including the timestamp and the mail
    // count, although each of them differs from what is stored.
    UtilsCommand::getAp(R"({"actionPoint":0,"actionPointMax":50,"c":9,"m":9,"sms":4,"timestamp":1})");
    EXPECT_EQ(clubInfo, before);
    EXPECT_EQ(timestampFix, 7);
    EXPECT_FALSE(status.isMember("mailCountStatus"));

    UtilsCommand::getAp(
        R"({"actionPoint":20,"actionPointMax":50,"c":"120","m":3000,"nextUpdateTime":1799999900,)"
        R"("timestamp":1799999900,"sms":0,"vip":600})");
    EXPECT_EQ(clubInfo["actionPoint"].asInt(), 20);
    EXPECT_EQ(clubInfo["actionPointMax"].asInt(), 50);
    EXPECT_EQ(clubInfo["cash"].asInt(), 120);
    EXPECT_EQ(clubInfo["money"].asInt(), 3000);
    EXPECT_EQ(clubInfo["nextUpdateTime"].asInt(), 1799999900);
    EXPECT_EQ(clubInfo["vipttl"].asInt(), 600);
    EXPECT_EQ(clubInfo["m"].asInt(), 0);
    // A mail count of 0 neither raises the flag nor changes the stored number.
    EXPECT_FALSE(status.isMember("mailCountStatus"));
    // The fixed clock shows 1800000000 and the reply 1799999900, so the local clock is 100 seconds
    // ahead.
    EXPECT_EQ(timestampFix, 100);

    UtilsCommand::getAp(R"({"actionPoint":21,"sms":2})");
    EXPECT_EQ(clubInfo["m"].asInt(), 2);
    EXPECT_TRUE(status["mailCountStatus"].asBool());

    // A member of the wrong type changes nothing.
    EXPECT_THROW(UtilsCommand::getAp(R"({"actionPoint":30,"vip":"x"})"), json::TypeError);
    EXPECT_EQ(clubInfo["actionPoint"].asInt(), 21);
}

TEST_F(UtilsCommandTest, BuyingARefillChargesOnlyOnSuccessAndAlwaysResetsThePrice) {
    clubInfo["actionPointMax"] = 50;
    // The price is not in the reply. It waits in status from the time of the request, and the
    // handler clears it after either outcome so that it cannot be charged again.
    status["buyApCash"] = 50;
    UtilsCommand::buyAp(R"({"ret":1})");
    EXPECT_EQ(RET["a002"], 1);
    EXPECT_EQ(clubInfo["cash"].asInt(), 100);
    EXPECT_EQ(clubInfo["actionPoint"].asInt(), 3);
    EXPECT_EQ(status["buyApCash"].asInt(), 0);

    status["buyApCash"] = 100;
    // A missing "ret" is a success: 100 cash less the price of 100 leaves 0, and the points jump
    // from 3 to the maximum of 50.
    UtilsCommand::buyAp("{}");
    EXPECT_EQ(RET["a002"], 0);
    EXPECT_EQ(clubInfo["cash"].asInt(), 0);
    EXPECT_EQ(clubInfo["actionPoint"].asInt(), 50);
    EXPECT_EQ(status["buyApCash"].asInt(), 0);
}

TEST_F(UtilsCommandTest, EveryMailReplyAppendsItsMails) {
    const char* body =
        R"({"sms":[{"content":"欢迎","from":"sys","issuedDate":"2026-12-27","fromName":"系统","flag":2,"cash":5,"money":9}]})";
    UtilsCommand::getAllSMS(body);
    // The same mail is delivered twice and gives two rows, because the handler does not look for
    // duplicates.
    UtilsCommand::getAllSMS(body);
    EXPECT_EQ(RET["a003"], 0);
    const std::vector<Mail> mails = MailDao::getAllMail();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].content, "欢迎");
    EXPECT_EQ(mails[0].fromUuid, "sys");
    EXPECT_EQ(mails[0].fromName, "系统");
    EXPECT_EQ(mails[0].date, "2026-12-27");
    EXPECT_EQ(mails[0].flagId, 2);
    // This value is not in the reply: the handler sets it on every mail it stores.
    EXPECT_EQ(mails[0].statue, 1);
    EXPECT_EQ(mails[0].cash, 5);
    EXPECT_EQ(mails[0].money, 9);
    EXPECT_TRUE(status["mailCountStatus"].asBool());
    EXPECT_EQ(rawQuery("SELECT DISTINCT currentUuid FROM mail"), (std::vector<std::string>{"me"}));
}

TEST_F(UtilsCommandTest, FriendListReplacesTheAccountsFriendsAndRequestsAccumulate) {
    std::string other = "other";
    Friend old;
    old.uuid = "me";
    old.fuid = "c0";
    FriendDao::addFriend(&old);
    // The second row gives the same friend to another account, to show that replacing one
    // account's list leaves the other's alone.
    old.uuid = other;
    FriendDao::addFriend(&old);

    UtilsCommand::getFriendList(
        R"([{"clubID":"c1","clubName":"一队","nickName":"甲","power":50,"pvpRank":3,"gameLevel":2,"flag":7},)"
        R"({"clubID":"c2","clubName":"二队"}])");
    EXPECT_EQ(RET["a007"], 0);
    EXPECT_TRUE(status["friendInited"].asBool());
    std::string me = "me";
    FriendArray mine = FriendDao::friends(me);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0]->fuid, "c1");
    EXPECT_EQ(mine[0]->nickname, "甲");
    EXPECT_EQ(mine[0]->power, 50);
    EXPECT_EQ(mine[0]->pvpRank, 3);
    EXPECT_EQ(mine[0]->gameLevel, 2);
    EXPECT_EQ(mine[0]->flag, 7);
    // The club name was never set on this friend, so nothing follows the colon.
    EXPECT_EQ(clubIds(FriendDao::friends(other)), (std::vector<std::string>{"c0:"}));

    // A bad entry leaves the stored list as it was.
    EXPECT_THROW(UtilsCommand::getFriendList(R"([{"clubID":"c3"},{"clubID":4}])"), json::TypeError);
    EXPECT_EQ(clubIds(FriendDao::friends(me)), (std::vector<std::string>{"c1:一队", "c2:二队"}));

    RET.clear();
    status["friendInited"] = false;
    // An empty list is a real answer: it removes the friends and still marks the list as loaded.
    // The flag and the code were reset above so that both are seen to be written.
    UtilsCommand::getFriendList("[]");
    EXPECT_EQ(RET["a007"], 0);
    EXPECT_TRUE(status["friendInited"].asBool());
    EXPECT_TRUE(FriendDao::friends(me).empty());

    UtilsCommand::friendRequestList(
        R"([{"clubID":"r1","clubName":"请求一"},{"clubID":"r2","clubName":"请求二"}])");
    // r1 comes a second time and must not be doubled, while r3 is added after the others. The
    // empty reply that follows removes nothing, in contrast to the friend list.
    UtilsCommand::friendRequestList(
        R"([{"clubID":"r1","clubName":"请求一"},{"clubID":"r3","clubName":"请求三"}])");
    UtilsCommand::friendRequestList("[]");
    EXPECT_EQ(RET["a010"], 0);
    EXPECT_EQ(clubIds(FriendDao::friendReqes(me)),
              (std::vector<std::string>{"r1:请求一", "r2:请求二", "r3:请求三"}));

    // A request of the wrong type ends the list there: none of that reply's requests is kept, no code.
    RET["a010"] = -1;
    EXPECT_THROW(UtilsCommand::friendRequestList(
                     R"([{"clubID":"r4","clubName":"请求四"},{"clubID":5},{"clubID":"r6"}])"),
                 json::TypeError);
    EXPECT_EQ(RET["a010"], -1);
    EXPECT_EQ(clubIds(FriendDao::friendReqes(me)),
              (std::vector<std::string>{"r1:请求一", "r2:请求二", "r3:请求三"}));
}

TEST_F(UtilsCommandTest, ResultCodesAndStoredReplies) {
    // A refusal stores its code only; the club it carries is not kept.
    UtilsCommand::findFriend(R"({"ret":1,"c":"{\"clubID\":\"x\"}"})");
    EXPECT_EQ(RET["a005"], 1);
    EXPECT_FALSE(status.isMember("friend"));
    // "c" is a text holding the club object, kept as the text it is.
    UtilsCommand::findFriend(R"({"c":"{\"clubID\":\"c9\",\"clubName\":\"九队\"}"})");
    EXPECT_EQ(RET["a005"], 0);
    EXPECT_EQ(status["friend"].asString(), R"({"clubID":"c9","clubName":"九队"})");
    // Another type is kept too: the page that reads it counts it as missing.
    UtilsCommand::findFriend(R"({"c":{"clubID":"c8"}})");
    EXPECT_EQ(RET["a005"], 0);
    EXPECT_TRUE(status["friend"].isObject());

    UtilsCommand::sendFriendRequest(R"({"ret":3})");
    UtilsCommand::accpetFriendRequest(R"({"ret":1})");
    // These three handlers store the code and nothing else. An empty object again reads as 0.
    UtilsCommand::removeFirend("{}");
    EXPECT_EQ(RET["a006"], 3);
    EXPECT_EQ(RET["a008"], 1);
    EXPECT_EQ(RET["a009"], 0);

    UtilsCommand::getNewsReport(R"({"ret":2,"report":{"i":1}})");
    EXPECT_EQ(RET["a014"], 2);
    EXPECT_FALSE(status.isMember("report"));
    UtilsCommand::getNewsReport(R"({"report":{"i":4,"t":2,"content":["一"]}})");
    EXPECT_EQ(status["report"]["i"].asInt(), 4);

    // The club state changes only on success, and neither reply leaves a code in RET.
    UtilsCommand::chargeClubState(R"({"ret":1,"s":2001})");
    EXPECT_FALSE(clubInfo.isMember("statues"));
    UtilsCommand::chargeClubState(R"({"s":2001})");
    EXPECT_EQ(clubInfo["statues"].asInt(), 2001);
    EXPECT_EQ(RET.count("a011"), 0u);

    UtilsCommand::appleIAPCode(R"({"r":0,"id":"receipt"})");
    EXPECT_EQ(RET.count("a888"), 0u);
}

// The older form has one byte for each of the markers 601 to 606, and its value is the byte less
// 33: '!' is 0, '#' is 2. Markers past the end of the text become -1. After such a reply, or one
// without markers, the client sends the JSON form back to be stored; a reply already in JSON form
// is only completed and not sent.
TEST_F(UtilsCommandTest, MilestoneMarkersAreFilledInAndSentBackInTheJsonForm) {
    struct Case {
        const char* name;
        Json::Value reply;
        const char* markers;  // status "ms" afterwards, nullptr: unchanged
        bool sent;
    };
    // "a" set to 0 marks a reply that brings markers, as opposed to 1 for a store reply. Passing
    // nullptr leaves "m" out altogether.
    auto reply = [](const char* m) {
        Json::Value r(Json::objectValue);
        r["a"] = 0;
        if (m) r["m"] = m;
        return r;
    };
    // The starting set when the reply has no markers. It has no 607 to 609, whereas completing a
    // JSON form fills every number from 601 to 611.
    const char* none = R"({"601":-1,"602":-1,"603":-1,"604":-1,"605":-1,"606":-1,"610":-1,"611":-1})";
    const Case cases[] = {
        {"no markers", reply(nullptr), none, true},
        {"empty markers", reply(""), none, true},
        {"older form", reply("\"!#!!!"), R"({"601":1,"602":0,"603":2,"604":0,"605":0,"606":0})", true},
        {"older form, short", reply("$"), R"({"601":3,"602":-1,"603":-1,"604":-1,"605":-1,"606":-1})", true},
        {"older form, high byte", reply("\xC3\xA9"),
         R"({"601":162,"602":136,"603":-1,"604":-1,"605":-1,"606":-1})", true},
        {"json form", reply(R"({"601":2,"606":null,"501":1})"),
         R"({"501":1,"601":2,"602":-1,"603":-1,"604":-1,"605":-1,"606":-1,"607":-1,"608":-1,"609":-1,"610":-1,"611":-1})",
         false},
        {"json form unreadable", reply("{601"), nullptr, false},
    };
    // Requests are counted over the whole test, so this carries the total from one case to the
    // next.
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        status["ms"] = Json::Value(Json::objectValue);
        // The extra key shows that the markers are replaced and not merged: it is gone after every
        // readable reply and survives only the unreadable one.
        status["ms"]["keep"] = 1;
        const Json::Value before = status["ms"];
        ASSERT_TRUE(deliverAwaited("a015", c.reply));
        EXPECT_EQ(RET["a015"], 0);
        // For the unreadable form the old markers are expected, although the code is still 0.
        EXPECT_EQ(c.markers ? std::string(c.markers) : json::writeCompact(before),
                  json::writeCompact(status["ms"]));
        std::vector<std::string> requests = requestsAfter(seen + (c.sent ? 1 : 0));
        // The exact total also catches a request that should not have been sent.
        ASSERT_EQ(requests.size(), seen + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(requests.back(), "a015{\"a\":1,\"m\":" + std::string(c.markers) + "}");
        }
        seen = requests.size();
    }

    // A store reply only answers; a reply without "a" does nothing at all.
    RET.erase("a015");
    UtilsCommand::milestoneStoreage(R"({"m":""})");
    EXPECT_EQ(RET.count("a015"), 0u);
    UtilsCommand::milestoneStoreage(R"({"a":1})");
    EXPECT_EQ(RET["a015"], 0);
    // Neither call sends a request. If the store reply did, each answer would cause another one.
    EXPECT_EQ(requestsAfter(seen).size(), seen);
}

}  // namespace
