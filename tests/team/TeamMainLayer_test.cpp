// The team tab page: squad size, style line, attack and defence from the stored line-up, the squad
// slot purchase over the link ("s019") with its checks, outcomes and time-out, the sub-page entries
// (and what an entry does when its page cannot be made), and the page's slide, background and
// highlight.
#include "team/TeamMainLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/UtilLoading.h"
#include "data/Team.h"
#include "tests/support/TabPageFixture.h"

namespace {

using tabtest::TabPageTest;

// Cards, clubInfo and the crew go in before the page opens: the squad size is read when the page
// is shown, and the strength is compared only after a second of virtual time has passed.
class TeamMainLayerTest : public TabPageTest {
protected:
    // Eleven starters: four power, three speed, two technique, one all-round and one of type 7.
    void storeEleven() {
        // Type 7 has no counter in the style line, so the four counts the tests expect add up to 4
        // + 3 + 2 + 1 = 10 for eleven starters.
        const int types[11] = {1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 7};
        const int positions[11] = {1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4};
        Json::Value crew(Json::objectValue);
        for (int i = 0; i < 11; ++i) {
            const std::string id = "p" + std::to_string(i + 1);
            storeCard(id, types[i], positions[i]);
            // Slot keys are strings that start at "1": i = 0 stores "p1" under "1". The id must
            // equal the one given to storeCard, or the slot would name no stored card.
            crew[std::to_string(i + 1)] = id;
        }
        ConfigDao::setString("crew", json::writeCompact(crew));
    }

    // show() is given the layer being left, so nowLayer changes only afterwards. With the two
    // steps swapped the page would be told that it comes from itself, which is the re-show case.
    TeamMainLayer* openPage() {
        TeamMainLayer* page = addPage(TeamMainLayer::create(), hub::kTeamPage);
        page->show(nowLayer);
        nowLayer = hub::kTeamPage;
        return page;
    }

    // The page's buttons by tag (TeamMainLayer::ButtonTag).
    engine::Node* button(int tag) { return driver.find({hub::kHubLayerTag, hub::kTeamPage, tag}); }
};

TEST_F(TeamMainLayerTest, ShowsSquadStylesAndStrengthAndSlidesIn) {
    clubInfo["maxTeamMemberCount"] = 20;
    clubInfo["usedFormation"] = 0;
    storeEleven();
    // A stored card outside the crew counts for the squad size but not for the styles: 11 + 1
    // gives "12/20", while the style counts stay those of the starters.
    storeCard("sub1");
    TeamMainLayer* page = openPage();

    EXPECT_EQ(page->getSquadSizeLabel()->getString(), "12/20");
    EXPECT_EQ(page->getStyleLabel()->getString(), "球员风格：力－4　速－3　技－2　全－1");
    Team team;
    // The expected strength comes from Team, read from the same stored line-up, so the page must
    // agree with that class and not with fixed numbers. The check for more than 0 keeps two empty
    // results from passing as equal.
    team.getInfo();
    ASSERT_GT(team.offense, 0);
    pass(1.0);
    EXPECT_EQ(page->getAttackLabel()->getString(), team.offenseText);
    EXPECT_EQ(page->getDefenceLabel()->getString(), team.defenseText);

    // Slid in over the home page, the team background in front, the highlight under the team tab.
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(hubChild(hub::kHomePage)->getPositionX(), pointZ.x - 720);
    EXPECT_EQ(nowBg, hub::kBgTeam);
    EXPECT_FLOAT_EQ(hubChild(hub::kBgTeam)->getPositionX(), pointC.x);
    EXPECT_FLOAT_EQ(highlightX(), 360);
}

TEST_F(TeamMainLayerTest, NoLineUpReadsZerosAndTheSquadSizeWaitsForTheNextShow) {
    clubInfo["maxTeamMemberCount"] = 18;
    storeCard("a");
    TeamMainLayer* page = openPage();
    pass(1.0);
    EXPECT_EQ(page->getStyleLabel()->getString(), "球员风格：力－0　速－0　技－0　全－0");
    EXPECT_EQ(page->getAttackLabel()->getString(), "0");
    EXPECT_EQ(page->getDefenceLabel()->getString(), "0");

    // Changing the limit and adding a card leaves the label at "1/18" even after another second.
    // Only the next show() reads both again and gives "2/19".
    clubInfo["maxTeamMemberCount"] = 19;
    storeCard("b");
    pass(1.0);
    EXPECT_EQ(page->getSquadSizeLabel()->getString(), "1/18");
    page->show(hub::kTeamPage);
    EXPECT_EQ(page->getSquadSizeLabel()->getString(), "2/19");
}

TEST_F(TeamMainLayerTest, TheOneSecondCheckTakesBothFlags) {
    clubInfo["maxTeamMemberCount"] = 20;
    TeamMainLayer* page = openPage();
    pass(1.0);
    EXPECT_EQ(page->getAttackLabel()->getString(), "0");
    storeEleven();
    // The flags go up after the cards and the crew are stored, so whichever check sees them finds
    // the complete line-up. Two seconds are enough for a one-second check to fall inside the wait.
    status["cardTypeStatus"] = true;
    status["teamInfoStatus"] = true;
    pass(2.0);
    EXPECT_EQ(page->getStyleLabel()->getString(), "球员风格：力－4　速－3　技－2　全－1");
    Team team;
    team.getInfo();
    EXPECT_EQ(page->getAttackLabel()->getString(), team.offenseText);
    // The page clears both flags once it has taken them, so one change is not handled again at the
    // next check.
    EXPECT_FALSE(json::getBool(status, "cardTypeStatus"));
    EXPECT_FALSE(json::getBool(status, "teamInfoStatus"));
}

TEST_F(TeamMainLayerTest, SquadSlotChecksBeforeAsking) {
    struct Case {
        int limit;
        int cash;  // stored units (shown tenfold)
        const char* text;
    };
    // The limit is tested before the cash: at 150 even 9999 is refused. Below it the price is 500
    // stored units, shown as 5000, so exactly 500 is enough and 499 leads to the recharge
    // question.
    const Case cases[] = {
        {150, 9999, "球队规模已达上限。"},
        {149, 500, "扩充球队规模需要5000点券，将增加1个球员规模，确认扩充？"},
        {149, 499, "扩充球队规模需要5000点券，点券不足，现去充值？"},
    };
    TeamMainLayer* page = openPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clubInfo["maxTeamMemberCount"] = c.limit;
        clubInfo["cash"] = c.cash;
        ASSERT_TRUE(driver.tap(button(TeamMainLayer::kSquad)));
        EXPECT_EQ(tipText(), c.text);
        EXPECT_TRUE(page->isTouchEnabled());
        // Each case removes its tips, so that the next tipText() reads the text of its own tap.
        for (UtilTips* tip : tips()) tip->removeFromParent();
    }
    // No case presses OK. The extra second would let a request go out if the tap alone had sent
    // one.
    pass(1.0);
    EXPECT_EQ(requestsOf("s019"), 0u);
}

TEST_F(TeamMainLayerTest, ShortageOkOpensTheCouponShopWhichComesBackHere) {
    clubInfo["maxTeamMemberCount"] = 40;
    clubInfo["cash"] = 499;
    TeamMainLayer* page = openPage();
    // The slide-in is given time to end, so the button is tapped at its final place.
    pass(0.3);
    ASSERT_TRUE(driver.tap(button(TeamMainLayer::kSquad)));
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    EXPECT_TRUE(tips().empty());
    engine::Node* shop = hubChild(hub::kRechargePage);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(std::string(shop->getTypeName()), "RechargeLayer");
    EXPECT_EQ(nowBg, hub::kBgShop);
    pass(0.3);
    EXPECT_FLOAT_EQ(shop->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x - 720);
    // Back returns to this page (code 300), touchable, with the tab bar and the team background.
    ASSERT_TRUE(driver.tapText("返回"));
    pass(0.3);
    EXPECT_EQ(hubChild(hub::kRechargePage), nullptr);
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x);
    EXPECT_TRUE(page->isTouchEnabled());
    EXPECT_EQ(nowLayer, hub::kTeamPage);
    EXPECT_EQ(nowBg, hub::kBgTeam);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
}

TEST_F(TeamMainLayerTest, SquadSlotPurchaseOutcomes) {
    struct Case {
        int ret;
        const char* text;
        int limitAfter;
        int cashAfter;
    };
    // Only ret 0 changes the club: 40 + 1 = 41 places and 600 - 500 = 100 cash. The codes 1 and 3
    // share one text and leave both values as they were.
    const Case cases[] = {
        {0, "扩充球队规模成功，已增加1个球员规模。", 41, 100},
        {1, "扩充球队规模失败，点券不足或系统异常。", 40, 600},
        {3, "扩充球队规模失败，点券不足或系统异常。", 40, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ret);
        // A successful purchase changes clubInfo and status, so each case starts from a fresh
        // set-up. If that set-up fails, the test ends here.
        ASSERT_NO_FATAL_FAILURE(restart());
        clubInfo["maxTeamMemberCount"] = 40;
        clubInfo["cash"] = 600;
        answerRet("s019", c.ret);
        openPage();
        ASSERT_TRUE(driver.tap(button(TeamMainLayer::kSquad)));
        ASSERT_NE(lastTip(), nullptr);
        ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
        // The loading layer must be up before any time passes, as the answer is only taken during
        // the following 0.6 seconds.
        EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
        pass(0.6);
        EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
        EXPECT_EQ(requestsOf("s019"), 1u);
        EXPECT_EQ(tipText(), c.text);
        EXPECT_EQ(json::getInt(clubInfo, "maxTeamMemberCount"), c.limitAfter);
        EXPECT_EQ(json::getInt(clubInfo, "cash"), c.cashAfter);
        // The flag is raised on success only, since a refused purchase leaves no new squad size to
        // announce.
        EXPECT_EQ(json::getBool(status, "teamSizeStatus"), c.ret == 0);
    }
}

TEST_F(TeamMainLayerTest, SquadSlotWaitGivesUpAtTheTwelfthCheck) {
    clubInfo["maxTeamMemberCount"] = 40;
    clubInfo["cash"] = 600;
    openPage();
    ASSERT_TRUE(driver.tap(button(TeamMainLayer::kSquad)));
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    // No answer is set for "s019". Twelve checks half a second apart end at 6.0 seconds: at 5.8
    // the wait goes on, and at 5.8 + 0.4 = 6.2 it has been given up.
    pass(5.8);
    ASSERT_NE(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_TRUE(tips().empty());
    pass(0.4);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(tipText(), "服务器连接超时！！！");
    EXPECT_EQ(json::getInt(clubInfo, "maxTeamMemberCount"), 40);
    EXPECT_FALSE(json::getBool(status, "teamSizeStatus"));
}

TEST_F(TeamMainLayerTest, YouthTeamShowsANoticeAndSubPagesNotBuiltChangeNothing) {
    TeamMainLayer* page = openPage();
    ASSERT_TRUE(driver.tap(button(TeamMainLayer::kYouth)));
    EXPECT_EQ(tipText(), "此功能即将开放，敬请期待！");
    ASSERT_NE(lastTip(), nullptr);
    lastTip()->removeFromParent();

    struct Case {
        int tag;
        const char* name;
    };
    const Case cases[] = {{TeamMainLayer::kTrain, "TeamTrainLayer"},
                          {TeamMainLayer::kPlayerList, "TeamPlayerListLayer"},
                          {TeamMainLayer::kFormation, "TeamFormationLayer"},
                          {TeamMainLayer::kLineUp, "TeamSquadLayer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A page without a maker, as a build without that page would have it.
        const hub::PageName name(c.name);
        // The entry is kept and put back after the tap because PageFactory is reached through
        // static calls, and the next test opens the real page under the same name.
        const hub::PageEntry kept = hub::PageFactory::entry(name);
        hub::PageFactory::remove(name);
        testsupport::LogCapture log;
        const size_t children = hubLayer()->getChildrenCount();
        ASSERT_TRUE(driver.tap(button(c.tag)));
        hub::PageFactory::restore(name, kept);
        EXPECT_TRUE(log.contains(std::string("page ") + c.name + " is not built yet"));
        // An unchanged child count shows that nothing was added to the hub. The page must also
        // stay touchable, since no sub-page is there to lead back to it.
        EXPECT_EQ(hubLayer()->getChildrenCount(), children);
        EXPECT_TRUE(page->isTouchEnabled());
        EXPECT_EQ(nowLayer, hub::kTeamPage);
    }
}

TEST_F(TeamMainLayerTest, EachSubPageOpensUnderItsTagOverThisPage) {
    struct Case {
        int button;
        int tag;
        const char* type;
    };
    const Case cases[] = {{TeamMainLayer::kTrain, hub::kTeamTrainPage, "TeamTrainLayer"},
                          {TeamMainLayer::kPlayerList, hub::kTeamPlayerListPage, "TeamPlayerListLayer"},
                          {TeamMainLayer::kFormation, hub::kTeamFormationPage, "TeamFormationLayer"},
                          {TeamMainLayer::kLineUp, hub::kTeamSquadPage, "TeamSquadLayer"}};
    TeamMainLayer* page = openPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(driver.tap(button(c.button)));
        engine::Node* sub = hubChild(c.tag);
        ASSERT_NE(sub, nullptr);
        EXPECT_STREQ(sub->getTypeName(), c.type);
        EXPECT_EQ(sub->getZOrder(), 20);
        // The page turns its own touches off while a sub-page covers it, so a tap cannot reach the
        // buttons beneath.
        EXPECT_FALSE(page->isTouchEnabled());
        pass(0.3);
        EXPECT_FLOAT_EQ(sub->getPositionX(), pointZ.x);
        EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x - 720);
        // The way back is done by hand for the next case: tips and sub-page go, touches come back
        // on, and show() slides the page in again. Without setTouchEnabled the next button would
        // sit on a page that takes no touches.
        for (UtilTips* tip : tips()) tip->removeFromParent();
        sub->removeFromParent();
        page->setTouchEnabled(true);
        page->show(hub::kTeamPage);
        pass(0.3);
    }
}

}  // namespace
