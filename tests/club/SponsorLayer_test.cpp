// The sponsor page: which rows are listed and in what order, the texts of the milestone and stage
// rows at their levels, the claim with its two requests under one overlay and one time limit, the
// refusals, the action-point row refused locally, the rebuilt page, and the way back to the page it
// came from.
#include "club/SponsorLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/PageFactory.h"
#include "data/ConfigDao.h"
#include "data/RoadDao.h"
#include "tests/club/ClubFixture.h"
#include "tests/support/ScreenChecks.h"
#include "tools/replies/GameData.h"

namespace {

using clubtest::ClubPageTest;

// Plays the sponsor page against scripted replies to the claim ("x002") and the list ("x001"). A
// test fills sponsorInfo and the road stages, opens the page and taps a row; the claim's reply
// leads to the list request, and the list's reply brings the message and a new page under the same
// tag. Each of the two replies is noticed about half a second after its request, so a whole claim
// is given 1.1 s. Since the old page leaves the scene on a rebuild or on the way back, tests that
// look at it afterwards hold their own reference.
class SponsorLayerTest : public ClubPageTest {
protected:
    void SetUp() override {
        ClubPageTest::SetUp();
        // The account id becomes the end of the key under which a claimed amount is stored, as in
        // "bons_101_u1".
        ConfigDao::setString("uuid", "u1");
        // With no counters given, the milestone rows stand at their first level; row 606 then pays
        // 10000 gold.
        sponsorInfo["s"] = Json::Value(Json::objectValue);
        // Both road stages are low enough for rows 610 and 611 to be listed even when they cannot
        // be claimed.
        status["roadInfo"]["stage"] = 1;
        status["roadInfo"]["hstage"] = 9;
    }
    // The page opened as the club page opens it (maker argument 200) or the home page (100).
    SponsorLayer* openSponsors(int from = hub::kClubPage) {
        // The caller's page goes to the maker here and again to show(), and the page keeps it in
        // returnTo for its back button.
        auto* page = dynamic_cast<SponsorLayer*>(hub::PageFactory::make(pages::kSponsorLayer, from));
        if (!page) return nullptr;
        hubLayer()->addChild(page, 20, hub::kSponsorPage);
        page->show(from);
        pass(0.25);
        return page;
    }
    SponsorLayer* pageUp() const { return hubAs<SponsorLayer>(hub::kSponsorPage); }
    // Each list item has its sponsor id as its tag, so the tags read from the top give the order
    // of the rows.
    static std::vector<int> rowIds(SponsorLayer* page) {
        std::vector<int> ids;
        for (ui::Widget* item : page->getSponsorList()->getItems()) ids.push_back(item->getTag());
        return ids;
    }
    std::vector<std::string> rowTexts(SponsorLayer* page, int id) const {
        ui::Button* row = page->getRow(id);
        // A row that is not listed gives an empty list, which fails the comparison instead of
        // reading through a null pointer.
        return row ? driver.texts(row) : std::vector<std::string>{};
    }
    // The claim's reply names the sponsor it pays, as the server's does.
    void answerClaim(int id, int ret = 0) {
        Json::Value reply(Json::objectValue);
        reply["ret"] = ret;
        reply["sps"] = id;
        answer("x002", reply);
    }
    // The counters replace the page's own when the list arrives; left out, they are those of a
    // default SponsorCounters.
    void answerList(const std::vector<int>& claimable, const standin::SponsorCounters& counters = {}) {
        answer("x001", standin::sponsorListReply(claimable, counters));
    }
};

TEST_F(SponsorLayerTest, ClaimableRowsComeFirstInReverseBuildOrder) {
    struct Case {
        // The claimable ids are JSON text held inside a string, so text that cannot be parsed is a
        // case of its own and counts as an empty list.
        const char* sps;
        std::vector<int> order;
    };
    // The order is that of putting each claimable row in front as it is built and each other row
    // at the end. For "[502,101,903,611]", 101 goes to the front, then 611 before it, then 502
    // before both. Id 903 has no row and is passed over, and entries that are not numbers, such as
    // "101" in quotes, make nothing claimable.
    const Case cases[] = {
        {"[101,601]", {601, 101, 102, 103, 201, 901, 902, 603, 606, 610, 611}},
        {"[]", {101, 102, 103, 201, 901, 902, 601, 603, 606, 610, 611}},
        {"[502,101,903,611]", {502, 611, 101, 102, 103, 201, 901, 902, 601, 603, 606, 610}},
        {"not json", {101, 102, 103, 201, 901, 902, 601, 603, 606, 610, 611}},
        {"[\"101\",true,102]", {102, 101, 103, 201, 901, 902, 601, 603, 606, 610, 611}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sps);
        sponsorInfo["sps"] = c.sps;
        SponsorLayer* page = openSponsors();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(rowIds(page), c.order);
        for (int id : c.order) {
            SCOPED_TRACE(id);
            ui::Button* row = page->getRow(id);
            ASSERT_NE(row, nullptr);
            // Touch and the closing text must both agree with the page's own answer, so a row
            // cannot look claimable and refuse the tap, or the reverse.
            const bool claimable = page->findSponsor(id);
            EXPECT_EQ(row->isTouchEnabled(), claimable);
            const std::vector<std::string> texts = driver.texts(row);
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.back(), claimable ? "尚未领取" : "不可领取");
        }
        page->removeFromParent();
    }
}

TEST_F(SponsorLayerTest, RoadRowsWhileTheirStagesAreOpen) {
    struct Case {
        int stage, hstage;
        const char* sps;
        bool row610, row611;
    };
    // Row 610 is listed up to stage 8 and row 611 up to hstage 16. One step further each
    // disappears, unless its id is claimable: at 9 and 17 both are back for "[610,611]".
    const Case cases[] = {
        {8, 16, "[]", true, true},   {9, 16, "[]", false, true},       {8, 17, "[]", true, false},
        {9, 17, "[]", false, false}, {9, 17, "[610,611]", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + " " + std::to_string(c.hstage) + " " + c.sps);
        status["roadInfo"]["stage"] = c.stage;
        status["roadInfo"]["hstage"] = c.hstage;
        sponsorInfo["sps"] = c.sps;
        SponsorLayer* page = openSponsors();
        EXPECT_EQ(page->getRow(610) != nullptr, c.row610);
        EXPECT_EQ(page->getRow(611) != nullptr, c.row611);
        page->removeFromParent();
    }
}

TEST_F(SponsorLayerTest, RowTexts) {
    sponsorInfo["sps"] = "[516]";
    // Counters start at 0. Level 2 of pes gives 100000 gold for 20 wins in a row, stg 3 names
    // stage 4 and hstg 1 names stage 10, while row 516 takes stage 16 from its id.
    sponsorInfo["s"]["pes"] = 2;
    sponsorInfo["s"]["stg"] = 3;
    sponsorInfo["s"]["hstg"] = 1;
    SponsorLayer* page = openSponsors();
    EXPECT_EQ(rowTexts(page, 101),
              (std::vector<std::string>{"每日登陆赠送1000金币，连续登陆获取更多", "每日登陆", "不可领取"}));
    EXPECT_EQ(rowTexts(page, 102),
              (std::vector<std::string>{"每日登陆赠送500点券，连续登陆获取更多", "每日登陆", "不可领取"}));
    EXPECT_EQ(rowTexts(page, 103),
              (std::vector<std::string>{"每日登陆奖励行动力完全恢复", "每日登陆", "不可领取"}));
    EXPECT_EQ(rowTexts(page, 201),
              (std::vector<std::string>{"联赛等级提升，奖励1000点券", "联赛等级提升", "不可领取"}));
    EXPECT_EQ(rowTexts(page, 901),
              (std::vector<std::string>{"每日登陆赠送10000金币", "每日登陆", "不可领取"}));
    EXPECT_EQ(rowTexts(page, 902), (std::vector<std::string>{"每日登陆赠送100点券", "每日登陆", "不可领取"}));
    // The streak row: reward and threshold of the same level.
    EXPECT_EQ(rowTexts(page, 606),
              (std::vector<std::string>{"联赛连胜奖励100000金币", "联赛连胜达20场", "不可领取"}));
    const std::string stage4 = RoadDao::getStageName(4);
    const std::string stage10 = RoadDao::getStageName(10);
    const std::string stage16 = RoadDao::getStageName(16);
    // An empty name would let the texts below match without naming any stage.
    ASSERT_FALSE(stage4.empty());
    EXPECT_EQ(rowTexts(page, 610),
              (std::vector<std::string>{"通关" + stage4 + "奖励1100点券", "通关" + stage4, "不可领取"}));
    EXPECT_EQ(rowTexts(page, 611),
              (std::vector<std::string>{"通关" + stage10 + "奖励1000点券", "通关" + stage10, "不可领取"}));
    EXPECT_EQ(rowTexts(page, 516).size(), 3u);
    // A result of 0 from rfind with position 0 means the text starts with this prefix; the amount
    // after it is left open.
    EXPECT_EQ(rowTexts(page, 516)[0].rfind("征服" + stage16 + "奖励", 0), 0u);
    EXPECT_EQ(rowTexts(page, 516)[1], "征服" + stage16);
    EXPECT_EQ(rowTexts(page, 516)[2], "尚未领取");
}

TEST_F(SponsorLayerTest, LeagueWinsRowAtTheFirstAndPastTheLastLevel) {
    struct Case {
        // Levels past the table stay at its last entry: 10 and 14 both show 10000 wins and pay
        // 250000 gold.
        int pew;
        const char* description;
        const char* title;
        const char* message;
        int money;
    };
    const Case cases[] = {
        {0, "联赛胜场奖励1000金币", "联赛胜场次数达10场", "获取赞助成功，本次获得1000点金币。", 1000},
        {10, "联赛胜场奖励250000金币", "联赛胜场次数达10000场", "获取赞助成功，本次获得250000点金币。",
         250000},
        {14, "联赛胜场奖励250000金币", "联赛胜场次数达10000场", "获取赞助成功，本次获得250000点金币。",
         250000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pew);
        restart();
        // Starting from 0 makes the final gold equal to the amount credited.
        clubInfo["money"] = 0;
        sponsorInfo["sps"] = "[601]";
        sponsorInfo["s"]["pew"] = c.pew;
        answerClaim(601);
        standin::SponsorCounters after;
        // The list reply moves the counter one level on, as after a real claim, so the message
        // cannot be built from the new counters and still match.
        after.pew = c.pew + 1;
        answerList({}, after);
        SponsorLayer* page = openSponsors();
        EXPECT_EQ(rowTexts(page, 601), (std::vector<std::string>{c.description, c.title, "尚未领取"}));
        ASSERT_TRUE(driver.tap(page->getRow(601)));
        pass(1.1);
        EXPECT_EQ(tipText(), c.message);
        // The reply handler credited the same amount.
        EXPECT_EQ(json::getInt(clubInfo, "money"), c.money);
    }
}

TEST_F(SponsorLayerTest, AClaimAsksForTheListAndRebuildsThePage) {
    sponsorInfo["sps"] = "[101,102]";
    answerClaim(101);
    answerList({102});
    SponsorLayer* page = openSponsors();
    // Both rows are claimable and 102 is built after 101, so it ends up in front.
    EXPECT_EQ(rowIds(page).front(), 102);
    // The rebuild takes this page out of the scene. The reference keeps it alive, so its parent
    // can still be read and the new page cannot be given the same address.
    engine::RefPtr<SponsorLayer> keep(page);
    ASSERT_TRUE(driver.tap(page->getRow(101)));
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(page->getClaimedId(), 101);
    // Covers the claim's reply but not yet the list's, which needs the second wait further down.
    pass(0.55);
    // The claim is in, the list asked for under the same overlay.
    EXPECT_EQ(linesOf("x002"), std::vector<std::string>{"x002{\"sps\":101}"});
    EXPECT_EQ(requestsOf("x001"), 1u);
    pass(0.55);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(tipText(), "获取赞助成功，本次获得1000点金币。");
    EXPECT_EQ(ConfigDao::getIntForKey("bons_101_u1"), 1000);
    SponsorLayer* fresh = pageUp();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, page);
    EXPECT_EQ(page->getParent(), nullptr);
    EXPECT_EQ(fresh->returnTo, hub::kClubPage);
    EXPECT_EQ(rowIds(fresh).front(), 102);
    ASSERT_NE(fresh->getRow(101), nullptr);
    // The claimed row stays in the list but can no longer be tapped, because the new list names
    // only 102.
    EXPECT_FALSE(fresh->getRow(101)->isTouchEnabled());
}

TEST_F(SponsorLayerTest, TheClaimMessageNamesTheLevelClaimedNotTheNextOne) {
    // League wins at level 5 before the claim (2000 gold); the refreshed counters say level 6,
    // whose reward is 3000 gold.
    sponsorInfo["sps"] = "[601]";
    sponsorInfo["s"]["pew"] = 5;
    answerClaim(601);
    standin::SponsorCounters after;
    after.pew = 6;
    answerList({}, after);
    SponsorLayer* page = openSponsors();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver.tap(page->getRow(601)));
    pass(1.1);
    EXPECT_EQ(tipText(), "获取赞助成功，本次获得2000点金币。");
}

TEST_F(SponsorLayerTest, ClaimMessagesByRow) {
    struct Case {
        int id;
        const char* message;
    };
    // The milestone rows pay their first level here, since no counters are set: 606 gives 10000
    // gold, not the 100000 of level 2. Rows 103 and 507 have no amount in their message.
    const Case cases[] = {
        {102, "获取赞助成功，本次获得500点券。"},     {103, "获取赞助成功，行动力已回满。"},
        {201, "获取赞助成功，本次获得1000点券。"},    {901, "获取赞助成功，本次获得10000点金币。"},
        {902, "获取赞助成功，本次获得100点券。"},     {603, "获取赞助成功，本次获得1000点金币。"},
        {606, "获取赞助成功，本次获得10000点金币。"}, {610, "获取赞助成功，本次获得300点券。"},
        {611, "获取赞助成功，本次获得600点券。"},     {507, "获取赞助成功。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        restart();
        // Below the maximum, so that row 103 is not refused before its request.
        clubInfo["actionPoint"] = 3;
        clubInfo["actionPointMax"] = 30;
        sponsorInfo["sps"] = "[" + std::to_string(c.id) + "]";
        answerClaim(c.id);
        answerList({});
        SponsorLayer* page = openSponsors();
        ASSERT_TRUE(driver.tap(page->getRow(c.id)));
        pass(1.1);
        EXPECT_EQ(tipText(), c.message);
        EXPECT_NE(pageUp(), nullptr);
    }
}

TEST_F(SponsorLayerTest, FullActionPointsRefuseRow103WithoutARequest) {
    clubInfo["actionPoint"] = 30;
    clubInfo["actionPointMax"] = 30;
    sponsorInfo["sps"] = "[103]";
    SponsorLayer* page = openSponsors();
    ASSERT_TRUE(driver.tap(page->getRow(103)));
    // The refusal is shown within the tap; the wait that follows is there to prove that no request
    // comes later.
    EXPECT_EQ(tipText(), "俱乐部行动力满格，无需恢复。");
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    pass(0.6);
    EXPECT_EQ(requestsOf("x002"), 0u);
    EXPECT_EQ(pageUp(), page);
}

TEST_F(SponsorLayerTest, RefusedClaimsKeepThePage) {
    struct Case {
        int ret;
        const char* tip;
    };
    // Only code 3 has a text of its own here; 1 and 7 share the general one.
    const Case cases[] = {{3, "您不具备获取该赞助的资格。"}, {1, "系统异常！"}, {7, "系统异常！"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ret);
        restart();
        sponsorInfo["sps"] = "[901]";
        answerClaim(901, c.ret);
        SponsorLayer* page = openSponsors();
        ASSERT_TRUE(driver.tap(page->getRow(901)));
        pass(0.55);
        EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_EQ(pageUp(), page);
        // Gives a list request time to go out if a refused claim were to cause one.
        pass(0.6);
        EXPECT_EQ(requestsOf("x001"), 0u);
    }
}

TEST_F(SponsorLayerTest, BothRequestsShareOneTimeLimit) {
    sponsorInfo["sps"] = "[901]";
    SponsorLayer* page = openSponsors();
    ASSERT_TRUE(driver.tap(page->getRow(901)));
    // The claim is answered after about 4 s; the list never.
    pass(4.0);
    Json::Value claimed;
    claimed["ret"] = 0;
    claimed["sps"] = 901;
    // Pushed by hand rather than scripted, because a scripted answer would come at once and not 4
    // s into the wait.
    ASSERT_TRUE(server->push(testsupport::replies::line("x002", claimed)));
    pass(0.6);
    EXPECT_EQ(requestsOf("x001"), 1u);
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    // Twelve unanswered checks in all, counted from the claim (about 6.5 s), not six more seconds
    // after the list was asked for.
    pass(1.6);
    // One check found the claim's reply and does not count, so twelve unanswered ones end with the
    // thirteenth, at about 6.5 s. The waits add up to 6.2 s here and to 6.6 s at the next look. A
    // limit started anew for the list would keep the overlay up until about 10.5 s.
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    pass(0.4);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(tipText(), "服务器连接超时！！！");
    EXPECT_EQ(pageUp(), page);
}

TEST_F(SponsorLayerTest, ClicksWithinASecondAreIgnored) {
    sponsorInfo["sps"] = "[901,902]";
    SponsorLayer* page = openSponsors();
    // Calling the handler directly puts both clicks at the same moment, whatever lies over the
    // rows by then. The first one wins, so only 902 is sent.
    page->onClickSponsor(page->getRow(902));
    page->onClickSponsor(page->getRow(901));
    pass(0.3);
    EXPECT_EQ(linesOf("x002"), std::vector<std::string>{"x002{\"sps\":902}"});
}

TEST_F(SponsorLayerTest, BackReturnsToTheClubPage) {
    auto* club = addPage(testsupport::StandInPage::create(), hub::kClubPage);
    // Touch is switched off and the menu bar moved 720 to the left beforehand, so the checks after
    // the tap can tell that going back restored them.
    club->setTouchEnabled(false);
    hubChild(hub::kMenuBarTag)->setPosition(Global::bhpz(-720, 0));
    sponsorInfo["sps"] = "[]";
    SponsorLayer* page = openSponsors(hub::kClubPage);
    EXPECT_EQ(page->returnTo, hub::kClubPage);
    // The page leaves the scene during its own button's tap, and the reference keeps it alive past
    // that.
    engine::RefPtr<SponsorLayer> keep(page);
    ASSERT_TRUE(driver.tap(driver.find({hub::kHubLayerTag, hub::kSponsorPage, SponsorLayer::kBackButton})));
    EXPECT_EQ(pageUp(), nullptr);
    // The page behind gets one show call, with the sponsor page named as the one it comes from.
    EXPECT_EQ(club->shows, std::vector<int>{hub::kSponsorPage});
    EXPECT_TRUE(club->isTouchEnabled());
    pass(0.3);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(club->getPositionX(), pointZ.x);
}

TEST_F(SponsorLayerTest, BackReturnsToTheHomePageWithItsTab) {
    // Makes room for the recording page, so that one page alone carries the home tag.
    hubChild(hub::kHomePage)->removeFromParent();
    auto* home = addPage(testsupport::StandInPage::create(), hub::kHomePage);
    hubChild(hub::kMenuBarTag)->setPosition(Global::bhpz(-720, 0));
    // Places the highlight on another tab; going back has to bring it to 72, the home page's tab.
    hubChild(hub::kMenuBarTag)->getChildByTag(hub::kHighlightTag)->setPosition(Global::bhpz(216, 8));
    sponsorInfo["sps"] = "[]";
    SponsorLayer* page = openSponsors(hub::kHomePage);
    EXPECT_EQ(page->returnTo, hub::kHomePage);
    engine::RefPtr<SponsorLayer> keep(page);
    ASSERT_TRUE(driver.tap(driver.find({hub::kHubLayerTag, hub::kSponsorPage, SponsorLayer::kBackButton})));
    EXPECT_EQ(pageUp(), nullptr);
    EXPECT_EQ(home->shows, std::vector<int>{hub::kSponsorPage});
    pass(0.3);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(highlightX(), 72);
}

TEST_F(SponsorLayerTest, TheRebuiltPageKeepsReturningHome) {
    hubChild(hub::kHomePage)->removeFromParent();
    addPage(testsupport::StandInPage::create(), hub::kHomePage);
    sponsorInfo["sps"] = "[901]";
    answerClaim(901);
    answerList({});
    SponsorLayer* page = openSponsors(hub::kHomePage);
    ASSERT_TRUE(driver.tap(page->getRow(901)));
    pass(1.1);
    SponsorLayer* fresh = pageUp();
    ASSERT_NE(fresh, nullptr);
    // The new page is made by the claim and not by openSponsors(), so its way back has to be
    // handed on from the page it replaces.
    EXPECT_EQ(fresh->returnTo, hub::kHomePage);
    pass(0.3);
    EXPECT_FLOAT_EQ(fresh->getPositionX(), pointZ.x);
}

TEST_F(SponsorLayerTest, LayoutOfThePage) {
    sponsorInfo["sps"] = "[]";
    SponsorLayer* page = openSponsors();
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x - 720);
    engine::Node* back = driver.find({hub::kHubLayerTag, hub::kSponsorPage, SponsorLayer::kBackButton});
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getDescriptionText(), "返回");
    EXPECT_EQ(back->getZOrder(), 99);
    EXPECT_FLOAT_EQ(back->getPositionX(), pointZ.x + 360);
    ui::ListView* list = page->getSponsorList();
    EXPECT_FLOAT_EQ(list->getContentSize().height, 800);
    // The list's lowest offset is the one that shows its first row.
    EXPECT_FLOAT_EQ(list->getContentOffset().y, list->minContainerOffset().y);  // at the top
    ASSERT_NE(page->getRow(101), nullptr);
    EXPECT_FLOAT_EQ(page->getRow(101)->getContentSize().height, 180);
}

}  // namespace
