#include "scenes/hub/Manage.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/UtilLoading.h"
#include "Classes/Util/UtilTips.h"
#include "scenes/hub/ManageMainLayer.h"
#include "scenes/hub/ManageMilestoneLayer.h"
#include "tests/scenes/hub/HubFixture.h"

namespace {

// The tags the tests look up, by their values: the hub layer and its children, the pages, and the
// pop-ups on the running scene.
constexpr int kHubLayerTag = 1000;
constexpr int kMenuBarTag = 1006;
constexpr int kTabHighlightTag = 1010;
constexpr int kTopBarAreaTag = 1015;
constexpr int kHomePageTag = 100;
constexpr int kNoPageTag = 250;  // no page of the bar has it
constexpr int kClubPageTag = 200;
constexpr int kTeamPageTag = 300;
constexpr int kShopPageTag = 400;
constexpr int kSystemPageTag = 500;
constexpr int kHomeBgTag = 1001;
constexpr int kClubBgTag = 1002;
constexpr int kFirstStarTag = 10001;  // the stars of the top bar: 10001 + i
constexpr int kRoadStagePageTag = 108;
constexpr int kRoadStepPageTag = 109;
constexpr int kChapterOneTag = 601;
constexpr int kNoticeTag = 600;
constexpr int kLoadingTag = 700;
constexpr int kTipTag = 10;
constexpr int kClubInfoTag = 506;

// The tab buttons of the bar, in the order home, club, team, shop, system.
std::vector<engine::Node*> tabButtons(engine::Node* bar) {
    std::vector<engine::Node*> buttons;
    for (engine::Node* child : bar->getChildren()) {
        if (child->getTag() != kTabHighlightTag) buttons.push_back(child);
    }
    return buttons;
}

ManageMilestoneLayer* celebration(engine::Node* layer) {
    for (engine::Node* child : layer->getChildren()) {
        if (auto* found = dynamic_cast<ManageMilestoneLayer*>(child)) return found;
    }
    return nullptr;
}

}  // namespace

class ManageTest : public HubTest {};

TEST_F(ManageTest, TopBarShowsTheClubsCounters) {
    setClub();
    Manage* layer = enterHub();
    ASSERT_NE(layer, nullptr);
    driver.advance(1.5);  // the counters roll to their values
    EXPECT_EQ(layer->getMoneyLabel()->getString(), "1200");
    EXPECT_EQ(layer->getCashLabel()->getString(), "350");
    EXPECT_EQ(layer->getHonorLabel()->getString(), "7");
    EXPECT_EQ(layer->getApLabel()->getString(), "20/40");
    EXPECT_FLOAT_EQ(layer->getApBar()->getPercent(), 50);
    EXPECT_NE(driver.findByText("测试俱乐部"), nullptr);
    // The home page is in front at (0, 0).
    engine::Node* home = hubChild(kHomePageTag);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getPosition(), engine::Point(0, 0));

    // A later change of clubInfo rolls the gold label to the new value.
    clubInfo["money"] = 1240;
    driver.advance(2.5);
    EXPECT_EQ(layer->getMoneyLabel()->getString(), "1240");
}

TEST_F(ManageTest, MissingFlagPictureFallsBackToTheDefaultFlag) {
    setClub();
    clubInfo["clubFlag"] = 77;
    enterHub();
    bool defaultFlag = false;
    for (engine::Node* child : hub()->getChildren()) {
        if (child->getPictureName() == "flag/0.png") defaultFlag = true;
        EXPECT_NE(child->getPictureName(), "flag/77.png");
    }
    EXPECT_TRUE(defaultFlag);
}

TEST_F(ManageTest, StarsFollowTheLeagueLevel) {
    struct Case {
        int level;
        int count;
        float firstX;
        std::vector<float> scales;
    };
    const Case cases[] = {
        {0, 0, 0, {}},
        {-3, 0, 0, {}},
        {1, 1, 358, {1.7f}},
        {2, 2, 334, {1.7f, 1.7f}},
        {3, 3, 315, {1.3f, 1.7f, 1.3f}},
        {6, 6, 258, {1.3f, 1.3f, 1.7f, 1.7f, 1.3f, 1.3f}},
        {9, 9, 201, {1.3f, 1.3f, 1.7f, 1.7f, 1.7f, 1.7f, 1.7f, 1.3f, 1.3f}},
        {14, 9, 201, {1.3f, 1.3f, 1.7f, 1.7f, 1.7f, 1.7f, 1.7f, 1.3f, 1.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        setClub();
        clubInfo["gameLevel"] = c.level;
        enterHub(0.1);
        for (int i = 0; i < 10; ++i) {
            engine::Node* star = hubChild(kFirstStarTag + i);
            if (i >= c.count) {
                EXPECT_EQ(star, nullptr) << i;
                continue;
            }
            ASSERT_NE(star, nullptr) << i;
            EXPECT_FLOAT_EQ(star->getPositionX(), c.firstX + 38 * i);
            EXPECT_FLOAT_EQ(star->getPositionY(), 1115);
            EXPECT_FLOAT_EQ(star->getScale(), c.scales[i]);
        }
        // The spin every 5 s turns one star when there is one and does nothing otherwise.
        driver.advance(5.1);
        int spinning = 0;
        for (int i = 0; i < c.count; ++i) {
            spinning += hubChild(kFirstStarTag + i)->numberOfRunningActions() > 0;
        }
        EXPECT_EQ(spinning, c.count > 0 ? 1 : 0);
    }
}

TEST_F(ManageTest, TabBarTakesTouchesFromHalfASecondAndDebouncesTaps) {
    setClub();
    standIn("ClubMainLayer");
    standIn("TeamMainLayer");
    standIn("ShopMainLayer");
    enterHub(0.1);
    engine::Node* bar = hubChild(kMenuBarTag);
    ASSERT_NE(bar, nullptr);
    std::vector<engine::Node*> buttons = tabButtons(bar);
    ASSERT_EQ(buttons.size(), 5u);
    // Before the home page turns the bar on a tap does nothing.
    driver.tap(buttons[1]);
    EXPECT_EQ(hubChild(kClubPageTag), nullptr);

    driver.advance(0.5);
    const size_t before = clicks();
    driver.tap(buttons[1]);
    auto* club = dynamic_cast<StandInPage*>(hubChild(kClubPageTag));
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->shows, std::vector<int>{kHomePageTag});
    EXPECT_EQ(nowLayer, kClubPageTag);
    EXPECT_EQ(nowBg, kClubBgTag);
    EXPECT_EQ(hubChild(kClubBgTag)->getZOrder(), 10);
    EXPECT_EQ(hubChild(kHomeBgTag)->getZOrder(), 0);
    EXPECT_EQ(clicks(), before + 1);

    // A tap within 300 ms is ignored without a sound.
    driver.advance(0.2);
    driver.tap(buttons[2]);
    EXPECT_EQ(hubChild(kTeamPageTag), nullptr);
    EXPECT_EQ(clicks(), before + 1);

    // After 300 ms the team tab opens and its attack and defence are refreshed.
    driver.advance(0.2);
    driver.tap(buttons[2]);
    auto* team = dynamic_cast<StandInPage*>(hubChild(kTeamPageTag));
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->shows, std::vector<int>{kClubPageTag});
    EXPECT_EQ(team->refreshes, 1);
    EXPECT_EQ(nowLayer, kTeamPageTag);
    EXPECT_EQ(clicks(), before + 2);

    // A tap on the tab in front plays the click and only redoes the background order.
    driver.advance(0.4);
    driver.tap(buttons[2]);
    EXPECT_EQ(team->shows.size(), 1u);
    EXPECT_EQ(clicks(), before + 3);
}

// The club record from the server holds an arena level that is not a number: the club tab's page
// opens on the first tap, with that level read as 0.
TEST_F(ManageTest, TheClubTabOpensWhenTheClubRecordHoldsALevelOfAnotherType) {
    hub::PageFactory::resetToRegistrations();  // the game's own club page
    setClub();
    Json::Value record = clubInfo;
    record["arenaLevel"] = "x";
    record["trainLevel"] = 4;
    ASSERT_TRUE(server.push("s001" + json::writeCompact(record) + "\n"));
    ASSERT_TRUE(testsupport::pumpUntil([] { return RET.count("s001") != 0; }, 60, &server));
    ASSERT_TRUE(clubInfo["arenaLevel"].isString());
    enterHub();
    driver.advance(0.5);
    std::vector<engine::Node*> buttons = tabButtons(hubChild(kMenuBarTag));
    ASSERT_EQ(buttons.size(), 5u);
    ASSERT_TRUE(driver.tap(buttons[1]));
    engine::Node* club = hubChild(kClubPageTag);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(nowLayer, kClubPageTag);
    EXPECT_EQ(nowBg, kClubBgTag);
    EXPECT_NE(driver.findByText("0/20", club), nullptr);
    EXPECT_NE(driver.findByText("4/15", club), nullptr);
    EXPECT_NE(driver.findByText("扩建球场", club), nullptr);
    EXPECT_FALSE(logs.contains("exception dropped"));

    // Back home and to the club again: the same page, shown again.
    driver.advance(0.4);
    ASSERT_TRUE(driver.tap(buttons[0]));
    driver.advance(0.4);
    ASSERT_TRUE(driver.tap(buttons[1]));
    EXPECT_EQ(hubChild(kClubPageTag), club);
    EXPECT_EQ(nowLayer, kClubPageTag);
}

TEST_F(ManageTest, TabWithoutItsPageLogsAndChangesNothing) {
    // The system tab's page is built; taken out of the registry, the tab has no page to make.
    hub::PageFactory::remove(hub::PageName("SystemMainLayer"));
    setClub();
    enterHub();
    driver.tap(tabButtons(hubChild(kMenuBarTag))[4]);
    EXPECT_TRUE(logs.contains("page SystemMainLayer is not built yet"));
    EXPECT_EQ(hubChild(kSystemPageTag), nullptr);
    EXPECT_EQ(nowLayer, kHomePageTag);
    EXPECT_EQ(nowBg, kHomeBgTag);
}

TEST_F(ManageTest, CountdownTextAndTheActionPointRequest) {
    setClub(40, 40);
    Manage* layer = enterHub();
    // At the maximum: no countdown and no request.
    EXPECT_EQ(layer->getApTimeLabel()->getString(), "");
    driver.advance(4);
    EXPECT_TRUE(requestsOf("a001").empty());

    // Below it a long countdown is shown whole.
    clubInfo["actionPoint"] = 39;
    clubInfo["nextUpdateTime"] = Global::timestamp() + 10000;
    layer->updateAP();
    EXPECT_EQ(layer->getApTimeLabel()->getString(), "下次更新10000秒");

    // Run out: 300 is shown and one "a001" goes out, moving the next update on by 300 s.
    const int past = Global::timestamp() - 5;
    clubInfo["nextUpdateTime"] = past;
    driver.advance(1);
    EXPECT_EQ(layer->getApTimeLabel()->getString(), "下次更新300秒");
    ASSERT_EQ(requestsOf("a001").size(), 1u);
    EXPECT_EQ(requestsOf("a001")[0], "a001{}");
    EXPECT_EQ(clubInfo["nextUpdateTime"].asInt(), past + 300);

    // Running out again within 2 s shows 300 but sends nothing.
    clubInfo["nextUpdateTime"] = Global::timestamp() - 5;
    driver.advance(1);
    EXPECT_EQ(layer->getApTimeLabel()->getString(), "下次更新300秒");
    EXPECT_EQ(requestsOf("a001").size(), 1u);
    // More than 2 s after the last one the next request goes out.
    clubInfo["nextUpdateTime"] = Global::timestamp() - 5;
    driver.advance(2);
    EXPECT_EQ(requestsOf("a001").size(), 2u);
}

TEST_F(ManageTest, FirstActionPointRequestWaitsThreeSecondsAfterTheBuild) {
    setClub(10, 40);
    clubInfo["nextUpdateTime"] = Global::timestamp() - 100;
    enterHub(0.1);
    driver.advance(2.0);
    EXPECT_TRUE(requestsOf("a001").empty());
    driver.advance(1.5);
    EXPECT_EQ(requestsOf("a001").size(), 1u);
}

TEST_F(ManageTest, ServerExceptionShowsTheTipAndEndsTheWait) {
    setClub();
    enterHub();
    UtilLoading* overlay = UtilLoading::create();
    scene()->addChild(overlay, 9999, kLoadingTag);
    status["exception"] = true;
    driver.advance(1.0);
    EXPECT_FALSE(status["exception"].asBool());
    EXPECT_EQ(overlay->elapsed, 50000);
    auto* tip = dynamic_cast<UtilTips*>(scene()->getChildByTag(kNoticeTag));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getTipLabel()->getString(), "系统异常！");
}

TEST_F(ManageTest, MilestonesAreCelebratedInSponsorOrder) {
    setClub();
    clubInfo["leagueGoalTimes"] = 60;
    sponsorInfo["sps"] = "[603,512,101]";
    status["ms"]["603"] = -1;
    enterHub();
    ManageMilestoneLayer* layer = celebration(hub());
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getTexts().size(), 2u);
    EXPECT_EQ(layer->getTexts()[0], "联赛进球达50个");
    EXPECT_EQ(layer->getTexts()[1].rfind("征服", 0), 0u);
    EXPECT_EQ(status["ms"]["603"].asInt(), 1);
    EXPECT_EQ(status["ms"]["512"].asInt(), 1);
    EXPECT_EQ(layer->getZOrder(), 1000);
}

TEST_F(ManageTest, ChapterStartSuppressesTheCelebration) {
    setClub();
    standIn("ChapterOneLayer");
    clubInfo["statues"] = 1000;
    clubInfo["leagueGoalTimes"] = 60;
    sponsorInfo["sps"] = "[603]";
    Manage* layer = enterHub();
    EXPECT_TRUE(layer->isChapterStarted());
    engine::Node* chapter = hubChild(kChapterOneTag);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->getZOrder(), 1000);
    EXPECT_EQ(celebration(layer), nullptr);
    EXPECT_FALSE(status["ms"].isMember("603"));

    // A chapter already running starts nothing again, and the celebration shows.
    status["chapterOne"] = true;
    layer = enterHub();
    EXPECT_FALSE(layer->isChapterStarted());
    EXPECT_NE(celebration(layer), nullptr);
}

TEST_F(ManageTest, MarkersOfTheWrongTypeNeverLeaveTheHubBlank) {
    const char* markers[] = {"\"text\"", "[1,2]", "{\"603\":\"x\"}", "{\"603\":true}"};
    for (const char* text : markers) {
        SCOPED_TRACE(text);
        setClub();
        clubInfo["leagueGoalTimes"] = 60;
        sponsorInfo["sps"] = "[603,\"604\",512]";
        Json::Value parsed;
        ASSERT_TRUE(json::parse(text, parsed));
        status["ms"] = parsed;
        enterHub();
        engine::Node* home = hubChild(kHomePageTag);
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->getPosition(), engine::Point(0, 0));
        EXPECT_NE(hubChild(kMenuBarTag), nullptr);
        EXPECT_NE(hub()->getApLabel(), nullptr);
    }
}

TEST_F(ManageTest, BackKeyOpensTheQuitPopUpOnce) {
    setClub();
    enterHub();
    const size_t before = clicks();
    driver.pressBack();
    engine::Node* quit = scene()->getChildByTag(kNoticeTag);
    ASSERT_NE(quit, nullptr);
    EXPECT_STREQ(quit->getTypeName(), "UtilExitTipLayer");
    EXPECT_EQ(clicks(), before + 1);
    driver.pressBack();
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(scene()->getChildByTag(kNoticeTag), quit);
}

TEST_F(ManageTest, ClubStatusAsksForStatisticsAndFriendsThenOpensTheDialog) {
    setClub();
    standIn("SystemClubInfoLayer");
    enterHub();
    driver.tap(driver.find({kHubLayerTag, kTopBarAreaTag})->getChildren()[0]);
    ASSERT_NE(scene()->getChildByTag(kLoadingTag), nullptr);
    EXPECT_EQ(requestsOf("x003").size(), 1u);
    EXPECT_EQ(requestsOf("a007").size(), 1u);
    ASSERT_TRUE(answer("x003{\"ret\":0,\"hpr\":1,\"l7c\":2,\"mes\":3,\"mps\":4,\"wbe\":5,\"wbp\":6}"));
    RET["a007"] = 0;  // the friend list is answered
    driver.advance(0.6);
    EXPECT_EQ(scene()->getChildByTag(kLoadingTag), nullptr);
    engine::Node* info = scene()->getChildByTag(kClubInfoTag);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getZOrder(), 9000);
}

TEST_F(ManageTest, ClubStatusFailuresShowTheirTips) {
    setClub();
    standIn("SystemClubInfoLayer");
    status["friendInited"] = true;  // the hub clears it on entry, so friends are asked again
    enterHub();
    engine::Node* area = driver.find({kHubLayerTag, kTopBarAreaTag})->getChildren()[0];
    driver.tap(area);
    RET["x003"] = 3;
    RET["a007"] = 0;
    driver.advance(0.6);
    auto* tip = dynamic_cast<UtilTips*>(scene()->getChildByTag(kTipTag));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getTipLabel()->getString(), "系统异常！");
    EXPECT_EQ(scene()->getChildByTag(kClubInfoTag), nullptr);
    tip->clickLeft();
    driver.frames(1);

    // No answer: the overlay gives up at its twelfth check with the time-out tip.
    driver.tap(area);
    driver.advance(5.7);
    EXPECT_NE(scene()->getChildByTag(kLoadingTag), nullptr);
    driver.advance(0.4);
    EXPECT_EQ(scene()->getChildByTag(kLoadingTag), nullptr);
    tip = dynamic_cast<UtilTips*>(scene()->getChildByTag(kTipTag));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getTipLabel()->getString(), "服务器连接超时！！！");
}

TEST_F(ManageTest, ReturnFromARoadMatchPutsTheRoadPageInFront) {
    setClub();
    standIn("MatchupRoadStageLayer");
    standIn("MatchupRoadStepLayer");
    status["from_road_matchup"] = true;
    status["last_stage"] = 10;
    enterHub(0.1);
    EXPECT_FALSE(status["from_road_matchup"].asBool());
    auto* stages = dynamic_cast<StandInPage*>(hubChild(kRoadStagePageTag));
    ASSERT_NE(stages, nullptr);
    EXPECT_EQ(stages->arg, 1);  // elite tab for a stage above 8
    EXPECT_EQ(stages->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(hubChild(kHomePageTag), nullptr);
    driver.advance(0.5);
    ASSERT_NE(hubChild(kHomePageTag), nullptr);  // made off-screen 0.5 s later
    EXPECT_FLOAT_EQ(hubChild(kHomePageTag)->getPositionX(), 720);

    status["from_road_matchup"] = true;
    status["oldStage"] = true;
    status["last_stage"] = 4;
    enterHub(0.1);
    auto* steps = dynamic_cast<StandInPage*>(hubChild(kRoadStepPageTag));
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->arg, 4);
}

TEST_F(ManageTest, ShowLayerSwitchesOnlyToAnotherTabPage) {
    setClub();
    standIn("ShopMainLayer");
    Manage* layer = enterHub();
    layer->showLayer(kHomePageTag, kHomePageTag);
    layer->showLayer(kHomePageTag, kNoPageTag);
    EXPECT_EQ(nowLayer, kHomePageTag);
    layer->showLayer(nowLayer, kShopPageTag);
    EXPECT_EQ(nowLayer, kShopPageTag);
    auto* shop = dynamic_cast<StandInPage*>(hubChild(kShopPageTag));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->shows, std::vector<int>{kHomePageTag});
}
