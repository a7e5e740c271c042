#include "scenes/hub/ManageMainLayer.h"

#include <gtest/gtest.h>

#include <ctime>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/UtilTips.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "data/Mail.h"
#include "data/MailDao.h"
#include "match/MatchupChallengeLayer.h"
#include "scenes/hub/HubState.h"
#include "tests/scenes/hub/HubFixture.h"
#include "tests/support/EdgeNumbers.h"

class HomeTabTest : public HubTest {
protected:
    // Gives null when the node under the home tag is missing or of another type, so tests that put
    // the building of the page in doubt assert the pointer before using it.
    ManageMainLayer* enterHome() {
        enterHub();
        return dynamic_cast<ManageMainLayer*>(hubChild(hub::kHomePage));
    }
    // Sets the virtual clock to a local calendar time of today.
    static void setLocalTime(int hour, int minute) {
        // Starts from the virtual clock, so the date stays the one the test is running on and only
        // the time of day moves. localtime_r and mktime both work in the process's time zone,
        // which keeps the round trip consistent.
        time_t now = static_cast<time_t>(engine::Clock::nowSeconds());
        struct tm local;
        localtime_r(&now, &local);
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = 0;
        // Lets mktime work out daylight saving for the new hour. The flag left by localtime_r
        // belongs to the old time and could move the result by an hour.
        local.tm_isdst = -1;
        engine::Clock::setSeconds(static_cast<int64_t>(mktime(&local)));
    }
    // Finds the tip by its tag, so it does not see the action-point tip, which shortTip() has to
    // look for by its text.
    UtilTips* notice() const { return dynamic_cast<UtilTips*>(scene()->getChildByTag(hub::kNoticeTag)); }
    // The tip without a tag that the action-point check puts up.
    UtilTips* shortTip() const {
        for (engine::Node* child : scene()->getChildren()) {
            auto* tip = dynamic_cast<UtilTips*>(child);
            if (tip && tip->getTipLabel()->getString() == "行动力不足，前去购买？") return tip;
        }
        return nullptr;
    }
    // The defaults describe a mail the badge counts: statue 1 and the account "acct-1".
    // BadgesCountMailAndSponsors changes one of the two at a time to get a mail that is left out.
    void addMail(int statue, const std::string& uuid = "acct-1") {
        Mail mail;
        mail.fromName = "来信者";
        mail.content = "内容";
        mail.date = "2026-12-01";
        mail.statue = statue;
        mail.currentUuid = uuid;
        MailDao::saveMail(&mail);
    }
};

TEST_F(HomeTabTest, LeagueCostIsReadInsideTheTable) {
    // Levels beyond the ends of the table take a bounded value: 42 costs the same 8 as level 9,
    // and -5 costs 0. The label check below sends level 250 through the page itself and expects 8
    // again.
    EXPECT_EQ(ManageMainLayer::leagueCost(1), 3);
    EXPECT_EQ(ManageMainLayer::leagueCost(9), 8);
    EXPECT_EQ(ManageMainLayer::leagueCost(42), 8);
    EXPECT_EQ(ManageMainLayer::leagueCost(-5), 0);
    setClub();
    clubInfo["gameLevel"] = 250;
    ManageMainLayer* home = enterHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getApCostLabel()->getString(), "8");
}

TEST_F(HomeTabTest, LeagueWithTooFewActionPointsOffersTheShop) {
    // The first argument is the club's action points; 2 is below the cost of the match, so the
    // check must refuse.
    setClub(2);
    // With the dialog registered, an empty "made" list proves that the action-point check stopped
    // the press, not that the page was missing.
    standIn("MatchupStartLayer");
    standIn("ShopMainLayer");
    ManageMainLayer* home = enterHome();
    home->startMatchPve();
    UtilTips* tip = shortTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(made["MatchupStartLayer"].empty());
    EXPECT_TRUE(requestsOf("g002").empty());
    tip->clickLeft();
    EXPECT_EQ(nowLayer, hub::kShopPage);
    // The tip leaves the scene a frame after its button is clicked, so the lookup that expects
    // none has to wait for it.
    driver.frames(1);
    EXPECT_EQ(shortTip(), nullptr);
}

TEST_F(HomeTabTest, LeagueOpensTheStartDialogOrFetchesTheScheduleFirst) {
    setClub(20);
    standIn("MatchupStartLayer");
    ManageMainLayer* home = enterHome();
    // Schedule unknown: "g002" first, the dialog on its answer.
    home->startMatchPve();
    EXPECT_EQ(requestsOf("g002").size(), 1u);
    EXPECT_NE(scene()->getChildByTag(hub::kLoadingTag), nullptr);
    // Writing the code stands for the server's answer, with 0 as success. The waiting overlay
    // looks for codes at intervals, and half a second is enough for it to notice this one.
    RET["g002"] = 0;
    driver.advance(0.5);
    EXPECT_EQ(status["schedule_init"].asInt(), 1);
    ASSERT_NE(hubChild(hub::kMatchStartDialog), nullptr);
    // "made" gets an entry for each page built, so comparing the whole list checks both that the
    // dialog was built once and that the value recorded was 1.
    EXPECT_EQ(made["MatchupStartLayer"], std::vector<int>{1});
    EXPECT_EQ(hubChild(hub::kMatchStartDialog)->getZOrder(), 100);

    // Known (also stale after a match): the dialog at once, no request.
    hubChild(hub::kMatchStartDialog)->removeFromParent();
    // Any known state skips the fetch, not just the 1 set by a fresh answer. The request count
    // below therefore stays at the 1 from the first half of the test.
    status["schedule_init"] = 2;
    driver.advance(1.1);
    home->startMatchPve();
    EXPECT_EQ(made["MatchupStartLayer"].size(), 2u);
    EXPECT_EQ(requestsOf("g002").size(), 1u);
}

TEST_F(HomeTabTest, StoredScriptIsResumedWithoutRequestOrTip) {
    // No action points and no known schedule: either would stop or delay a normal start. That
    // neither a tip nor "g002" appears shows that the stored script is looked at before both
    // checks.
    setClub(0);
    standInMatchScene();
    standIn("MatchupStartLayer");
    ManageMainLayer* home = enterHome();
    ConfigDao::setString("pve_json", "{\"t\":1}");
    home->startMatchPve();
    driver.frames(2);
    EXPECT_EQ(made["Matchup"], std::vector<int>{1});
    auto* next = dynamic_cast<StandInScene*>(driver.scene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->type, 1);
    // Starting the match leaves the script in storage, so it can be resumed again if this match is
    // cut short too.
    EXPECT_EQ(ConfigDao::getStringForKey("pve_json"), "{\"t\":1}");
    EXPECT_TRUE(requestsOf("g002").empty());
    EXPECT_TRUE(made["MatchupStartLayer"].empty());
}

TEST_F(HomeTabTest, ChallengeHoursAtTheirEdges) {
    struct Case {
        int hour, minute;
        bool open;
    };
    // The closed span runs over midnight, so it needs a case on each side of it: 23:00 and 23:30
    // before, 0:30 after. 22:59 and 1:00 are the last and first open minutes tried.
    const Case cases[] = {{23, 30, false}, {0, 30, false}, {1, 0, true}, {22, 59, true}, {23, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        setClub(20);
        made.clear();
        standIn("MatchupChallengeLayer");
        // A cached challenge state lets the dialog open within the press, without "g003". With 20
        // action points as well, the hour is all that can refuse.
        status["challenge_info"]["rht"] = 0;
        setLocalTime(c.hour, c.minute);
        ManageMainLayer* home = enterHome();
        home->startMatchChallenge();
        if (c.open) {
            EXPECT_NE(hubChild(hub::kChallengeDialog), nullptr);
            EXPECT_EQ(notice(), nullptr);
        } else {
            EXPECT_EQ(hubChild(hub::kChallengeDialog), nullptr);
            ASSERT_NE(notice(), nullptr);
            EXPECT_EQ(notice()->getTipLabel()->getString(),
                      "今日的挑战赛已于23：00结束，新的挑战赛将于明日01：00开始，敬请期待！");
        }
        hub::PageFactory::remove(hub::PageName("MatchupChallengeLayer"));
    }
}

TEST_F(HomeTabTest, ChallengeNeedsFifteenActionPointsAndFetchesWhenNotCached) {
    // Noon is inside the open hours, which leaves the action points and the answer code to decide
    // the outcome.
    setLocalTime(12, 0);
    setClub(14);
    standIn("MatchupChallengeLayer");
    ManageMainLayer* home = enterHome();
    home->startMatchChallenge();
    EXPECT_NE(shortTip(), nullptr);
    // 15 is exactly the cost, so together with the refusal at 14 this pins the limit as "at least
    // 15".
    clubInfo["actionPoint"] = 15;
    driver.advance(1.1);
    home->startMatchChallenge();
    EXPECT_EQ(requestsOf("g003").size(), 1u);
    // Any code but 0 is a failure; 5 is an arbitrary one here. The wait ends with the general
    // error notice and the picker is not made.
    RET["g003"] = 5;
    driver.advance(0.5);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->getTipLabel()->getString(), "系统异常！");
    EXPECT_EQ(hubChild(hub::kChallengeDialog), nullptr);
}

TEST_F(HomeTabTest, HostileChallengeRepliesOpenAUsablePickerOrEndTheWait) {
    // Any object is the challenge state and opens the picker, which shows what it can read of it
    // (a part it cannot read is left out and logged); a body
    // that is not an object, and silence, leave the code unanswered: the wait gives up.
    hub::PageFactory::resetToRegistrations();  // the game's own picker
    setLocalTime(12, 0);
    setClub(30);
    // Each # is a place where an edge number is filled in, so one template puts the same extreme
    // value into all the numeric fields at once.
    const std::string numbers =
        R"({"rht":#,"rlt":#,"hmt":#,"lmt":#,"hapf":#,"lapf":#,"htn":"甲","ltn":"乙","hp":#,"lp":#,"i":#,)"
        R"("highEndBonus":{"xp":#,"cash":#,"money":#},"lowEndBonus":{"xp":#,"cash":#,"money":#},"s":#})";
    // The flag tells whether the reply must open the picker. An empty body is special: the loop
    // below makes the server stay silent for it.
    std::vector<std::pair<std::string, bool>> cases = {
        {R"({"rht":"1","rlt":[2],"hmt":{},"lmt":true,"htn":5,"ltn":null,"highEndBonus":[],"lowEndBonus":"x"})",
         true},
        {"{}", true},
        {"{\"htn\":\"\\u0000\",\"ltn\":\"\xff\xfe\"}", true},  // a NUL, bytes that are no UTF-8
        {"[1]", false},
        {"", false},
    };
    for (const std::string& number : testsupport::edge::numbers())
        cases.push_back({testsupport::edge::fill(numbers, number, true), true});
    ManageMainLayer* home = enterHome();
    ASSERT_NE(home, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // A state cached by the case before would open the picker straight away, and this case's
        // reply would never be asked for.
        status.removeMember("challenge_info");
        if (c.first.empty()) {
            server.replyTo("g003", {});
        } else {
            server.replyTo("g003", testsupport::replies::whole(testsupport::replies::rawLine("g003", c.first)));
        }
        driver.advance(1.1);
        home->startMatchChallenge();
        // An answered case needs only a moment. An unanswered one must outlast the overlay, which
        // gives up after about 6 s, hence 6.5.
        driver.advance(c.second ? 1.0 : 6.5);
        EXPECT_EQ(scene()->getChildByTag(hub::kLoadingTag), nullptr) << "the wait has ended";
        auto* picker = dynamic_cast<MatchupChallengeLayer*>(hubChild(hub::kChallengeDialog));
        if (c.second) {
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(notice(), nullptr);
            // The picker is closed by a tap on its button instead of a direct call, which shows
            // that it still takes touches after an odd reply. It also clears the hub for the next
            // case.
            ASSERT_TRUE(driver.tap(picker->getCloseButton()));
            driver.advance(0.5);
            EXPECT_EQ(hubChild(hub::kChallengeDialog), nullptr) << "the picker closes";
        } else {
            EXPECT_EQ(picker, nullptr);
            ASSERT_NE(notice(), nullptr);
            EXPECT_EQ(notice()->getTipLabel()->getString(), "服务器连接超时！！！");
            // Dismisses the notice so that the next case's check for no notice is not met by this
            // one.
            notice()->clickLeft();
            driver.frames(1);
        }
    }
}

TEST_F(HomeTabTest, GroupWaitsForBothCodesOrForTheLeagueAlone) {
    setClub();
    standIn("MatchupGroupLayer");
    ManageMainLayer* home = enterHome();
    home->startMatchGroup();
    EXPECT_EQ(requestsOf("g004").size(), 1u);
    EXPECT_EQ(requestsOf("p003").size(), 1u);
    RET["g004"] = 0;
    // The league's code is good but the exchange's is not. One failure is enough to show the
    // notice and keep the dialog shut.
    RET["p003"] = 2;
    driver.advance(0.5);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(hubChild(hub::kGroupDialog), nullptr);
    notice()->clickLeft();
    driver.frames(1);

    // With exchange data already held, the press sets the "p003" code to 0 itself and sends no
    // second request. The wait still looks at both codes, but only "g004" is left to arrive.
    status["groupExchangeInfo"][0]["c"] = 1;
    driver.advance(1.1);
    home->startMatchGroup();
    EXPECT_EQ(RET["p003"], 0);
    EXPECT_EQ(requestsOf("p003").size(), 1u);
    RET["g004"] = 0;
    driver.advance(0.5);
    EXPECT_NE(hubChild(hub::kGroupDialog), nullptr);
}

TEST_F(HomeTabTest, RoadOpensTheStagesFromTheCacheOrAfterFetching) {
    // The club has no action points, yet the road opens: this button does not ask for any.
    setClub(0);
    standIn("MatchupRoadStageLayer");
    ManageMainLayer* home = enterHome();
    home->startMatchRoad();
    EXPECT_EQ(requestsOf("g006").size(), 1u);
    RET["g006"] = 0;
    driver.advance(0.5);
    auto* stages = dynamic_cast<StandInPage*>(hubChild(hub::kRoadStagePage));
    ASSERT_NE(stages, nullptr);
    EXPECT_EQ(stages->shows, std::vector<int>{hub::kHomePage});
}

TEST_F(HomeTabTest, ButtonsDebounceButClickEveryTime) {
    // With no action points each press that gets through leaves a tip, so the number of tips
    // counts the presses that were acted on.
    setClub(0);
    ManageMainLayer* home = enterHome();
    const size_t before = clicks();
    home->startMatchPve();
    home->startMatchPve();
    // The click is played before the debounce is checked, so two quick presses give two sounds but
    // one tip.
    EXPECT_EQ(clicks(), before + 2);
    int tips = 0;
    for (engine::Node* child : scene()->getChildren()) tips += dynamic_cast<UtilTips*>(child) != nullptr;
    EXPECT_EQ(tips, 1);
}

TEST_F(HomeTabTest, MissingMatchDialogIsLoggedAndNothingIsSent) {
    setClub(20);
    ManageMainLayer* home = enterHome();
    home->startMatchPve();
    EXPECT_TRUE(logs.contains("page MatchupStartLayer is not built yet"));
    EXPECT_TRUE(requestsOf("g002").empty());
    EXPECT_EQ(scene()->getChildByTag(hub::kLoadingTag), nullptr);
}

TEST_F(HomeTabTest, BadgesCountMailAndSponsors) {
    setClub();
    clubInfo["m"] = 4;
    // The badge adds clubInfo "m" to the stored mails with statue 1 of this account: 4 + 6 = 10,
    // shown as "9+". The mail with statue 0 and the one of the other account must not count.
    for (int i = 0; i < 6; ++i) addMail(1);
    addMail(0);
    addMail(1, "other-account");
    sponsorInfo["sps"] = "[101,102]";
    ManageMainLayer* home = enterHome();
    EXPECT_TRUE(home->getMailBadge()->isVisible());
    EXPECT_EQ(home->getMailBadgeLabel()->getString(), "9+");
    EXPECT_TRUE(home->getSponsorBadge()->isVisible());
    EXPECT_EQ(home->getSponsorBadgeLabel()->getString(), "2");

    // Now 3 + 6 = 9, the largest number shown as it is. The page recounts after a status flag is
    // raised, so each change of data here comes with its flag and a second for the page to see it.
    clubInfo["m"] = 3;
    status["mailCountStatus"] = true;
    // Text that cannot be parsed counts as no sponsors and hides the badge, just as the empty list
    // does further down.
    sponsorInfo["sps"] = "not json";
    status["sponsorMainStatus"] = true;
    driver.advance(1.0);
    EXPECT_EQ(home->getMailBadgeLabel()->getString(), "9");
    EXPECT_FALSE(home->getSponsorBadge()->isVisible());

    clubInfo["m"] = 0;
    MailDao::deleteAll();  // raises the flag
    sponsorInfo["sps"] = "[]";
    status["sponsorMainStatus"] = true;
    driver.advance(1.0);
    EXPECT_FALSE(home->getMailBadge()->isVisible());
    EXPECT_FALSE(home->getSponsorBadge()->isVisible());
    EXPECT_EQ(ManageMainLayer::badgeText(10), "9+");
    EXPECT_EQ(ManageMainLayer::badgeText(9), "9");
}

// A sponsor list whose "sps" text nests far deeper than any list, as the server sent it: the home page
// opens with its sponsor badge hidden, and the hub goes on.
TEST_F(HomeTabTest, ASponsorTextNestedTooDeepOpensThePageWithoutABadge) {
    setClub();
    Json::Value sponsors(Json::objectValue);
    sponsors["sps"] = std::string(2000, '[') + std::string(2000, ']');
    // The list has to arrive before the home page is built, because the page reads it for the
    // badge. The length check below makes sure that all 4000 brackets came through.
    ASSERT_TRUE(server.push("x001" + json::writeCompact(sponsors) + "\n"));
    ASSERT_TRUE(testsupport::pumpUntil([] { return RET.count("x001") != 0; }, 60, &server));
    ASSERT_EQ(json::textOf(sponsorInfo, "sps").size(), 4000u);

    ManageMainLayer* home = enterHome();
    ASSERT_NE(home, nullptr);
    EXPECT_NE(driver.findByText("综合攻击力："), nullptr);
    EXPECT_FALSE(home->getSponsorBadge()->isVisible());
    // Gives the page's repeated checks time to meet the same text again after the first build.
    driver.advance(3.0);
    EXPECT_EQ(hubChild(hub::kHomePage), home);
    EXPECT_FALSE(home->getSponsorBadge()->isVisible());
    EXPECT_FALSE(logs.contains("exception dropped"));
}

// The icons and badges along the top of the page come in the order they are drawn: each badge
// right after its own icon, so the sponsor icon is drawn over the mail badge where they overlap.
TEST_F(HomeTabTest, IconsAndBadgesAreBuiltInDrawingOrder) {
    setClub();
    ManageMainLayer* home = enterHome();
    std::vector<std::string> order;
    // Only the three icons and two badges are noted, so other children may stand between them
    // without failing the test.
    for (engine::Node* child : home->getChildren()) {
        if (child == home->getMailBadge()) order.push_back("mail badge");
        if (child == home->getSponsorBadge()) order.push_back("sponsor badge");
        const std::string picture = child->getPictureName();
        if (picture == "icon_schedule.png" || picture == "icon_mail.png" || picture == "icon_sponsor.png")
            order.push_back(picture);
    }
    const std::vector<std::string> expected = {"icon_schedule.png", "icon_mail.png", "mail badge",
                                               "icon_sponsor.png", "sponsor badge"};
    EXPECT_EQ(order, expected);
}

TEST_F(HomeTabTest, MailIconFetchesAndOpensTheMailPage) {
    setClub();
    clubInfo["m"] = 2;
    ManageMainLayer* home = enterHome();
    home->showMail();
    // The count of new mail is cleared by the press itself, before the server has answered.
    EXPECT_EQ(clubInfo["m"].asInt(), 0);
    ASSERT_EQ(requestsOf("a003").size(), 1u);
    // An empty answer and an empty table: the notice, no page.
    ASSERT_TRUE(answer("a003{\"sms\":[]}"));
    driver.advance(0.5);
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(notice()->getTipLabel()->getString(), "暂时没有您的信息");
    EXPECT_EQ(hubChild(hub::kMailPage), nullptr);
    notice()->clickLeft();
    driver.advance(1.1);

    home->showMail();
    ASSERT_TRUE(
        answer("a003{\"sms\":[{\"content\":\"欢迎\",\"from\":\"u9\",\"issuedDate\":\"2026-12-27\","
               "\"fromName\":\"官方\","
               "\"flag\":2,\"cash\":0,\"money\":0}]}"));
    driver.advance(0.5);
    engine::Node* page = hubChild(hub::kMailPage);
    ASSERT_NE(page, nullptr);
    driver.advance(0.3);
    EXPECT_FLOAT_EQ(page->getPositionX(), 0);
    // The pages slide sideways: the mail page ends at 0 and the home page one screen width, 720,
    // to the left.
    EXPECT_FLOAT_EQ(home->getPositionX(), -720);
}

TEST_F(HomeTabTest, SecretaryTipsAndTeamStrength) {
    setClub();
    status["newTip"] = "欢迎来到俱乐部";
    ManageMainLayer* home = enterHome();
    // clubInfo "statues" above 1000 raises a new tip 0.5 s after the page is made.
    driver.advance(1.0);
    EXPECT_EQ(home->getTipLabel()->getString(), "欢迎来到俱乐部");
    // The text is taken out of status once shown, so the same tip is not raised twice.
    EXPECT_EQ(status["newTip"].asString(), "");
    // Without eleven starters attack and defence stay as they are.
    EXPECT_EQ(home->getAttackLabel()->getString(), "0");
    home->setTeamInfo();
    EXPECT_EQ(home->getAttackLabel()->getString(), "0");
}

TEST_F(HomeTabTest, SecretaryBlinksOnItsCounter) {
    setClub();
    ManageMainLayer* home = enterHome();
    // The first check brought the counter from 0 to -1 and set it to 25.
    EXPECT_EQ(home->getBlinkCounter(), 25);
    // The counter drops by one a second. From 25 it takes 26 steps to reach -1, where it is set
    // back to 25, so a full round ends on the value it began with.
    driver.advance(26.0);
    EXPECT_EQ(home->getBlinkCounter(), 25);
}
