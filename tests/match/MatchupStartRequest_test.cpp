// The pre-match dialog's start: the checks of each match type on the device's clock, the "g001"
// body, the reply codes, the time-out, the close, the two shop exits and the tutorial mode.
#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "match/Matchup.h"
#include "match/MatchupChallengeLayer.h"
#include "match/MatchupStartLayer.h"
#include "scenes/hub/ManageMainLayer.h"
#include "tests/match/MatchStartFixture.h"

namespace {

using matchstart::MatchStartTest;
using matchstart::StandInChapter;
using matchstart::StandInPage;

// Counts below their limits on purpose: 0 of 3 high and 0 of 5 low challenges played. The tests
// raise rht or rlt to reach a limit; hapf 30 and lapf 15 are the action-point costs that the cost
// table expects, and s is the number that comes back as "stamp" in the request body.
const char* const kChallengeInfo =
    R"({"rht":0,"rlt":0,"hmt":3,"lmt":5,"hapf":30,"lapf":15,"htn":"银湖竞技","ltn":"松岭体育","hp":620,"lp":410,"i":2,"s":1798000123})";

class StartTest : public MatchStartTest {
protected:
    void SetUp() override {
        MatchStartTest::SetUp();
        storeFixture("红石城", 523);
        status["challenge_info"] = testsupport::parsedJson(kChallengeInfo);
        runHubTree();
    }
    // Level 1 is the high challenge and level 0 the low one; the same number later travels as
    // gameBonus.
    MatchupStartLayer* challenge(int level) {
        return open(3, [level](MatchupStartLayer* d) { d->setSubType(level); });
    }
    MatchupStartLayer* road(int stage, int step) {
        return open(6, [stage, step](MatchupStartLayer* d) { d->setRoadStep(stage, step); });
    }
    // The loading overlay hangs on the scene and not on the dialog, so its presence there tells
    // whether a request is still being waited for.
    bool waiting() const { return driver.scene()->getChildByTag(hub::kLoadingTag) != nullptr; }
};

// ---- checks --------------------------------------------------------------------------------------

TEST_F(StartTest, ChallengeClosesFromElevenAtNightToOneInTheMorning) {
    struct Case {
        int hour, minute;
        bool open;
    };
    // The closed span includes 23:00 and excludes 01:00, so 22:59 and 1:00 are the two open
    // neighbours. Those two cases account for the two requests counted after the loop.
    for (const Case& c : {Case{22, 59, true}, Case{23, 0, false}, Case{23, 59, false}, Case{0, 0, false},
                          Case{0, 59, false}, Case{1, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        setLocal(3, c.hour, c.minute);
        MatchupStartLayer* d = challenge(1);
        d->startMatcup();
        if (c.open) {
            EXPECT_TRUE(waiting());
            // No reply is scripted here, so the code is put into RET by hand. The wait looks about
            // every half second, and 0.6 seconds takes in one such look.
            RET["g001"] = 2;  // ends the wait
            pass(0.6);
        } else {
            ASSERT_NE(nullptr, notice());
            EXPECT_EQ("今日的挑战赛已于23：00结束，新的挑战赛将于明日01：00开始，敬请期待！",
                      textOf(notice()));
            EXPECT_TRUE(d->getStartButton()->isEnabled());
            EXPECT_FALSE(waiting());
        }
        // An open case also leaves a notice, since code 2 reports a system error. It must go
        // before the next round, or that round would read the old text.
        if (notice()) notice()->clickLeft();
        d->removeFromParent();
    }
    EXPECT_EQ(2u, requestsOf("g001").size());
}

// Two separate refusals: the level one is a tip owned by the dialog, the rest-hours one is a
// notice. Both leave the start button usable.
TEST_F(StartTest, RankedNeedsLevelThreeAndRestsOnThursdayNight) {
    clubInfo["gameLevel"] = 2;
    setLocal(1, 10, 0);
    MatchupStartLayer* d = open(2);
    d->startMatcup();
    EXPECT_EQ("仅地区联赛及以上联赛俱乐部可参加排位赛！", tipText());
    // The dialog keeps hold of its own tip, which is how the shop exits further down reach it
    // through getTip.
    EXPECT_EQ(d->getTip(), tips().back());
    EXPECT_EQ(nullptr, tips().back()->getCancelButton());
    EXPECT_EQ(nullptr, notice());
    EXPECT_TRUE(d->getStartButton()->isEnabled());
    tips().back()->clickLeft();
    d->removeFromParent();

    clubInfo["gameLevel"] = 3;
    struct Case {
        int weekday, hour, minute;
        bool open;
    };
    // Weekday 4 is Thursday. Its closed hours run from 0:00 up to but not including 4:00, and
    // Wednesday at 2:00 shows that the same hour on another day is open.
    for (const Case& c :
         {Case{4, 3, 59, false}, Case{4, 0, 0, false}, Case{4, 4, 0, true}, Case{3, 2, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.weekday << " " << c.hour << ":" << c.minute);
        setLocal(c.weekday, c.hour, c.minute);
        d = open(2);
        // Requests pile up over the rounds, so each case compares with the count taken just before
        // its own start.
        const size_t before = requestsOf("g001").size();
        d->startMatcup();
        EXPECT_EQ(before + (c.open ? 1 : 0), requestsOf("g001").size());
        if (!c.open) {
            EXPECT_EQ("每周四0：00至4：00是休赛期，排位赛将于04：00后开始，敬请期待！", textOf(notice()));
        }
        if (c.open) {
            RET["g001"] = 2;
            pass(0.6);
        }
        if (notice()) notice()->clickLeft();
        d->removeFromParent();
    }
    // Level 2 hears about its level also in the closed hours.
    clubInfo["gameLevel"] = 2;
    // Thursday 1:00 breaks both rules at once. The level tip with no notice beside it shows that
    // the level is checked first.
    setLocal(4, 1, 0);
    d = open(2);
    d->startMatcup();
    EXPECT_EQ("仅地区联赛及以上联赛俱乐部可参加排位赛！", tipText());
    EXPECT_EQ(nullptr, notice());
}

TEST_F(StartTest, GroupLeagueRestsFromTuesdayAfternoonToThursdayAfternoonAndAtOneEveryDay) {
    struct Case {
        int weekday, hour, minute;
        bool open;
    };
    // Two rules overlap here. The long rest runs from Tuesday 13:00 to Thursday 14:00, and a daily
    // rest covers 13:00 to 13:59, which is why Friday 13:30 is closed and Friday 14:00 is open.
    // Both ends that reopen do so on the full hour.
    for (const Case& c : {Case{2, 12, 59, true}, Case{2, 13, 0, false}, Case{3, 0, 0, false},
                          Case{3, 23, 59, false}, Case{4, 13, 59, false}, Case{4, 14, 0, true},
                          Case{5, 13, 30, false}, Case{5, 14, 0, true}, Case{0, 12, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.weekday << " " << c.hour << ":" << c.minute);
        setLocal(c.weekday, c.hour, c.minute);
        MatchupStartLayer* d = open(5);
        const size_t before = requestsOf("g001").size();
        d->startMatcup();
        EXPECT_EQ(before + (c.open ? 1 : 0), requestsOf("g001").size());
        if (!c.open) {
            EXPECT_EQ("当前分组赛正处于休赛期，请稍后再进行比赛！", textOf(notice()));
        }
        if (c.open) {
            RET["g001"] = 2;
            pass(0.6);
        }
        if (notice()) notice()->clickLeft();
        d->removeFromParent();
    }
}

TEST_F(StartTest, TheDailyLimitComesBeforeTheActionPoints) {
    // With 0 points the start would also fail on its cost of 30, so the tip that appears tells
    // which check ran first.
    clubInfo["actionPoint"] = 0;
    // The limit hmt is 3, so a count equal to the limit is already used up.
    status["challenge_info"]["rht"] = 3;
    MatchupStartLayer* d = challenge(1);
    d->startMatcup();
    EXPECT_EQ("您今日已经参加了3次高级挑战赛，今日的挑战次数已用完！", tipText());
    EXPECT_EQ(nullptr, tips().back()->getCancelButton());
    EXPECT_TRUE(d->getStartButton()->isEnabled());
    tips().back()->clickLeft();
    d->removeFromParent();

    // The low challenge has its own counter and its own limit of 5; the 3 still stored for the
    // high one plays no part in it.
    status["challenge_info"]["rlt"] = 5;
    d = challenge(0);
    d->startMatcup();
    EXPECT_EQ("您今日已经参加了5次低级挑战赛，今日的挑战次数已用完！", tipText());
    EXPECT_TRUE(requestsOf("g001").empty());
}

TEST_F(StartTest, ActionPointsEqualToTheCostAreEnough) {
    struct Case {
        int type;
        int level;  // league level, challenge level or road stage
        int cost;
    };
    // The cost comes from a different place for each type: the club's league level for type 1, the
    // challenge data for type 3, the stage for type 6, and a fixed figure for types 2 and 5 in
    // these cases. League level 12 costs 3, the same as level 1, and stages 8 and 16 cost more
    // than stage 9.
    for (const Case& c :
         {Case{1, 1, 3}, Case{1, 5, 6}, Case{1, 9, 8}, Case{1, 12, 3}, Case{2, 3, 8}, Case{3, 1, 30},
          Case{3, 0, 15}, Case{5, 0, 7}, Case{6, 8, 10}, Case{6, 9, 8}, Case{6, 1, 6}, Case{6, 16, 10}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level);
        // Each row runs twice, once with exactly the cost and once one point short. For the high
        // challenge, 30 points send the request and 29 bring up the tip.
        for (int spare : {0, -1}) {
            // Level 3 is the lowest that ranked accepts, so the other types use it to keep the
            // level check from hiding the cost check.
            clubInfo["gameLevel"] = c.type == 1 ? c.level : 3;
            clubInfo["actionPoint"] = c.cost + spare;
            MatchupStartLayer* d = c.type == 3   ? challenge(c.level)
                                   : c.type == 6 ? road(c.level, 1)
                                                 : open(c.type);
            const size_t before = requestsOf("g001").size();
            d->startMatcup();
            if (spare == 0) {
                EXPECT_EQ(before + 1, requestsOf("g001").size());
                RET["g001"] = 2;
                pass(0.6);
            } else {
                EXPECT_EQ(before, requestsOf("g001").size());
                EXPECT_EQ("行动力不足，前去购买？", tipText());
                EXPECT_EQ(d->getTip(), tips().back());
                // While the offer to buy points is open the start stays disabled, unlike with the
                // limit and level tips, which leave it enabled.
                EXPECT_FALSE(d->getStartButton()->isEnabled());
                // The right button declines. The left one would leave for the shop and take the
                // dialog with it.
                tips().back()->clickRight();
            }
            if (notice()) notice()->clickLeft();
            d->removeFromParent();
        }
    }
}

TEST_F(StartTest, ARoadStageOutsideTheCampaignIsRefusedBeforeSending) {
    // Stages 1 to 16 are valid: 0 and 17 lie just outside, and -3 stands for negative input. The
    // cost table above starts stages 1 and 16 successfully.
    for (int stage : {0, 17, -3}) {
        MatchupStartLayer* d = road(stage, 1);
        // Opening the dialog with such a stage may already have put up an error tip of its own. It
        // is cleared first, so that the text checked below comes from the start.
        if (auto* tip = dynamic_cast<UtilTips*>(d->getChildByTag(MatchupStartLayer::kErrorTipTag)))
            tip->clickRight();
        d->startMatcup();
        EXPECT_EQ("系统异常！", textOf(notice())) << stage;
        EXPECT_TRUE(d->getStartButton()->isEnabled());
        notice()->clickLeft();
        d->removeFromParent();
    }
    EXPECT_TRUE(requestsOf("g001").empty());
}

// ---- the request ---------------------------------------------------------------------------------

TEST_F(StartTest, BodiesByMatchTypeWithStyleAndSpeedStoredFirst) {
    clubInfo["gameLevel"] = 3;
    clubInfo["vipttl"] = 1;
    // Values other than 0, so that the reset done by a league start can be seen: a match off the
    // road must not leave an old stage and step behind.
    status["last_stage"] = 7;
    status["last_step"] = 7;
    MatchupStartLayer* d = open(1);
    ASSERT_TRUE(driver.tap(d->optionButton(MatchupStartLayer::kStyleTag + 2)));
    ASSERT_TRUE(driver.tap(d->optionButton(MatchupStartLayer::kSpeedTag + 2)));
    ASSERT_TRUE(driver.tap(d->optionButton(MatchupStartLayer::kBonusTag + 2)));
    ASSERT_TRUE(driver.tap(d->getStartButton()));
    EXPECT_FALSE(d->getStartButton()->isEnabled());
    // Compact JSON with the keys in alphabetical order. Stage and step are sent as 0 outside the
    // road, and a league match has no "stamp" key.
    EXPECT_EQ(
        std::vector<std::string>{R"(g001{"gameBonus":2,"gameStyle":2,"gameType":1,"stage":0,"step":0})"},
        requestsOf("g001"));
    EXPECT_EQ(2, ConfigDao::getIntForKey("style_acct-1"));
    EXPECT_EQ(2, ConfigDao::getIntForKey("speed_acct-1"));
    // The chosen bounty goes out in the body, but starting does not store it, whereas style and
    // speed are stored.
    EXPECT_TRUE(ConfigDao::getStringForKey("bonus_acct-1").empty());
    EXPECT_EQ(0, json::getInt(status, "last_stage"));
    EXPECT_EQ(0, json::getInt(status, "last_step"));
    // RET is set to -1 before the wait, which marks the reply as still outstanding and keeps an
    // earlier code from being taken for the answer.
    EXPECT_EQ(-1, RET["g001"]);
    auto* overlay = dynamic_cast<UtilLoading*>(driver.scene()->getChildByTag(hub::kLoadingTag));
    ASSERT_NE(nullptr, overlay);
    EXPECT_EQ(9999, overlay->getZOrder());
    RET["g001"] = 2;
    pass(0.6);
    d->removeFromParent();

    // A challenge sends its stamp and its level as the bounty, whatever bounty was stored.
    ConfigDao::setInt("bonus_acct-1", 3);
    // The new dialogs are not tapped, so the gameStyle 2 in their bodies comes from the style that
    // the league start stored.
    for (int level : {1, 0}) {
        d = challenge(level);
        d->startMatcup();
        RET["g001"] = 2;
        pass(0.6);
        d->removeFromParent();
    }
    d = road(8, 3);
    d->startMatcup();
    const std::vector<std::string> lines = requestsOf("g001");
    // The order is the league match, the high challenge, the low challenge and the road. The first
    // line was compared above, so the checks go on from index 1.
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(R"(g001{"gameBonus":1,"gameStyle":2,"gameType":3,"stage":0,"stamp":1798000123,"step":0})",
              lines[1]);
    EXPECT_EQ(R"(g001{"gameBonus":0,"gameStyle":2,"gameType":3,"stage":0,"stamp":1798000123,"step":0})",
              lines[2]);
    // The road plays for the stored bounty.
    EXPECT_EQ(R"(g001{"gameBonus":3,"gameStyle":2,"gameType":6,"stage":8,"step":3})", lines[3]);
    EXPECT_EQ(8, json::getInt(status, "last_stage"));
    EXPECT_EQ(3, json::getInt(status, "last_step"));
}

TEST_F(StartTest, StyleSpeedAndStageAreStoredBeforeTheRequestLeaves) {
    // The sender is shared beyond this test and the lambda refers to a local vector. A destructor
    // puts the default back even when an ASSERT leaves the test early.
    struct SenderBack {
        ~SenderBack() { ReplyWait::setSender(nullptr); }
    } back;
    std::vector<std::string> seen;
    // This runs at the very moment of sending, so it catches values that are stored too late,
    // which a check after startMatcup could not tell apart.
    ReplyWait::setSender([&seen](const std::string& body, const std::string& code) {
        seen.push_back(code + " " + body + ConfigDao::getStringForKey("style_acct-1") +
                       ConfigDao::getStringForKey("speed_acct-1") +
                       std::to_string(json::getInt(status, "last_stage")) +
                       std::to_string(json::getInt(status, "last_step")) + std::to_string(RET["g001"]));
    });
    clubInfo["gameLevel"] = 3;
    // An old stage that differs from the new one, so that the 2 seen by the sender must have been
    // written by this start.
    status["last_stage"] = 4;
    MatchupStartLayer* d = road(2, 5);
    ASSERT_TRUE(driver.tap(d->optionButton(MatchupStartLayer::kStyleTag + 4)));
    ASSERT_TRUE(driver.tap(d->optionButton(MatchupStartLayer::kSpeedTag + 2)));
    d->startMatcup();
    ASSERT_EQ(1u, seen.size());
    // After the body's newline the tail "4225-1" reads as style 4, speed 2, stage 2, step 5 and
    // RET -1.
    EXPECT_EQ("g001 {\"gameBonus\":1,\"gameStyle\":4,\"gameType\":6,\"stage\":2,\"step\":5}\n4225-1",
              seen[0]);
}

// Both texts are compared in full, so a length limit anywhere on their way to the label would fail
// the test.
TEST_F(StartTest, LongTextsFromTheServerAreShownWhole) {
    const std::string name(600, 'x');
    // SetUp has already stored a fixture with a short opponent name; it has to go so that the
    // dialog finds the long one.
    MatchupDao::clearSchedule();
    storeFixture(name, 523);
    MatchupStartLayer* d = open(1);
    EXPECT_EQ(name + " (夺冠热门)", d->getOpponentValue()->getString());
    d->removeFromParent();
    // The count still fits a signed 32-bit int, whose largest value is 2147483647. It is far past
    // the limit of 3, so the refusal quotes it.
    status["challenge_info"]["rht"] = 2000000000;
    status["challenge_info"]["hmt"] = 3;
    d = challenge(1);
    d->startMatcup();
    EXPECT_EQ("您今日已经参加了2000000000次高级挑战赛，今日的挑战次数已用完！", tipText());
}

TEST_F(StartTest, UnreadableChallengeDataIsARefusal) {
    // A text where a number belongs must stop the start. Reading it as 0 would let a player past
    // the daily limit.
    status["challenge_info"]["rht"] = "two";
    MatchupStartLayer* d = challenge(1);
    d->startMatcup();
    EXPECT_EQ("系统异常！", textOf(notice()));
    EXPECT_TRUE(d->getStartButton()->isEnabled());
    EXPECT_TRUE(requestsOf("g001").empty());
}

// The whole good path: a reply is scripted, the wait picks it up with code 0, and the dialog's
// scene gives way to the match.
TEST_F(StartTest, APlayedMatchOpensTheMatchSceneOfItsType) {
    storeCrew();
    answer("g001", result(1));
    MatchupStartLayer* d = open(1);
    d->startMatcup();
    pass(1.2);
    ASSERT_NE(nullptr, dynamic_cast<Matchup*>(driver.find({Matchup::kLayerTag})));
    EXPECT_EQ(1, dynamic_cast<Matchup*>(driver.find({Matchup::kLayerTag}))->getType());
    EXPECT_EQ(0, RET["g001"]);
    // The flag is kept under the configured uuid and not under the account id, so the key built
    // with "acct-1" must stay unset.
    EXPECT_TRUE(ConfigDao::getBoolForKey("isNotFirstGame" + std::string("cfg-uuid")));
    EXPECT_FALSE(ConfigDao::getBoolForKey("isNotFirstGameacct-1"));
    EXPECT_EQ("sound/matchup_bg.mp3", engine::AudioEngine::getInstance()->getCurrentMusic());
    EXPECT_EQ(nullptr, driver.scene()->getChildByTag(hub::kLoadingTag));
}

// Code 4 is worded by match type and says nothing for types 1 and 6; code 5 has its own text for a
// challenge and is a system error for a league match. Whatever the code, the button comes back,
// the overlay goes and the dialog stays.
TEST_F(StartTest, RefusalCodesByType) {
    struct Case {
        int type;
        int code;
        const char* notice;  // "" for none
    };
    // A reply with "ret" 2 never reaches the handler; a code 2 in RET is the handler's own.
    const Case cases[] = {
        {1, 2, "系统异常！"},
        {2, 4, "每周四0：00至4：00是休赛期，排位赛将于04：00后开始，敬请期待！"},
        {3, 4, "今日的挑战赛已于23：00结束，新的挑战赛将于明日01：00开始，敬请期待！"},
        {5, 4, "当前分组赛正处于休赛期，请稍后再进行比赛！"},
        {1, 4, ""},
        {6, 4, ""},
        {3, 5, "您今日已经参加了2次低级挑战赛，今日的挑战次数已用完！"},
        {1, 5, "系统异常！"},
        {5, 6, "点券不足！"},
        {1, 0, "系统异常！"},  // no script was stored
        {5, 3, "系统异常！"},
        {2, 7, "系统异常！"},
    };
    clubInfo["gameLevel"] = 3;
    // Below the limit of 5, so the local check lets the start through. The 2 then turns up in the
    // notice for code 5, which shows that the text uses the stored count.
    status["challenge_info"]["rlt"] = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " code " << c.code);
        // Code 2 gets no scripted reply; it is written to RET once the wait has begun, because
        // startMatcup sets RET to -1.
        if (c.code != 2) answerRet("g001", c.code);
        MatchupStartLayer* d = c.type == 3 ? challenge(0) : c.type == 6 ? road(2, 1) : open(c.type);
        d->startMatcup();
        if (c.code == 2) RET["g001"] = 2;
        pass(1.2);
        EXPECT_EQ(c.code, RET["g001"]);
        EXPECT_EQ(c.notice, textOf(notice()));
        EXPECT_TRUE(d->getStartButton()->isEnabled());
        EXPECT_FALSE(waiting());
        EXPECT_EQ(d, dialog());
        if (notice()) notice()->clickLeft();
        d->removeFromParent();
    }
}

TEST_F(StartTest, CodeOneOffersTheShopAndGivesTheStartBack) {
    answerRet("g001", 1);
    MatchupStartLayer* d = open(1);
    d->startMatcup();
    pass(1.2);
    EXPECT_EQ("行动力不足，前去购买？", tipText());
    EXPECT_EQ(d->getTip(), tips().back());
    // Here the server refused, and the button is usable while the tip is open. When the local
    // check finds too few points, the button is disabled until the tip is declined.
    EXPECT_TRUE(d->getStartButton()->isEnabled());
}

TEST_F(StartTest, CodesWithAStoredScriptPlayTheMatch) {
    // The table above shows a system error for 0, 3 and 7 when nothing is stored. With a script in
    // place the same codes start the match, so the stored script decides here and not the code.
    for (int code : {0, 3, 7}) {
        // Ranked reads its script from "pvp_json". It is set again in each round, so no round
        // depends on what the match before it left behind.
        ConfigDao::setString("pvp_json", "{\"hs\":1}");
        clubInfo["gameLevel"] = 3;
        answerRet("g001", code);
        MatchupStartLayer* d = open(2);
        d->startMatcup();
        pass(1.2);
        auto* scene = dynamic_cast<Matchup*>(driver.find({Matchup::kLayerTag}));
        ASSERT_NE(nullptr, scene) << code;
        EXPECT_EQ(2, scene->getType());
        // The match has taken the place of the hub scene, so a new hub is needed before the next
        // dialog can open.
        runHubTree();
    }
}

TEST_F(StartTest, AnUnansweredRequestIsGivenUpAtTheTwelfthCheck) {
    MatchupStartLayer* d = open(1);
    d->startMatcup();
    // Checks come every 0.5 seconds: the eleventh at 5.5 and the twelfth at 6.0. The next 0.6
    // seconds bring the total to 6.5 and so past the last one.
    pass(5.9);  // eleven checks
    EXPECT_TRUE(waiting());
    EXPECT_EQ(-1, RET["g001"]);
    EXPECT_FALSE(d->getStartButton()->isEnabled());
    pass(0.6);
    EXPECT_FALSE(waiting());
    // 999 marks a request that was given up, which keeps it apart from -1, still waiting, and from
    // the reply codes.
    EXPECT_EQ(999, RET["g001"]);
    EXPECT_EQ("服务器连接超时！！！", textOf(notice()));
    EXPECT_TRUE(d->getStartButton()->isEnabled());
}

// ---- close ---------------------------------------------------------------------------------------

TEST_F(StartTest, ClosingAChallengeBringsANewPickerAndTakesTheNoticeAway) {
    MatchupStartLayer* d = challenge(1);
    ASSERT_NE(nullptr, UtilTips::showTip("一条通知"));
    d->closeLayer();
    EXPECT_EQ(nullptr, dialog());
    EXPECT_EQ(nullptr, notice());
    auto* picker = dynamic_cast<MatchupChallengeLayer*>(hubChild(MatchupChallengeLayer::kTag));
    ASSERT_NE(nullptr, picker);
    EXPECT_EQ(100, picker->getZOrder());

    // The picker from the first half is taken away, otherwise the check that a league match brings
    // none would find the old one.
    picker->removeFromParent();
    d = open(1);
    d->closeLayer();
    EXPECT_EQ(nullptr, hubChild(MatchupChallengeLayer::kTag));
    EXPECT_EQ(nullptr, dialog());
}

TEST_F(StartTest, TheCloseButtonTellsChapterOneWhileItRuns) {
    StandInChapter* chapter = StandInChapter::create();
    hubLayer()->addChild(chapter, hub::kChapterZ, hub::kChapterOneTag);
    MatchupStartLayer* d = open(1);
    ASSERT_TRUE(driver.tap(d->getCloseButton()));
    EXPECT_EQ(0, chapter->ends);
    // The chapter layer was there for the first close as well, so this flag alone makes the
    // difference between 0 and 1 ends.
    status["chapterOne"] = true;
    d = open(1);
    d->closeLayer();
    EXPECT_EQ(1, chapter->ends);
    // No chapter layer: nothing to tell, the dialog still goes.
    chapter->removeFromParent();
    d = open(1);
    d->closeLayer();
    EXPECT_EQ(nullptr, dialog());
}

TEST_F(StartTest, TheCouponShopReplacesTheDialog) {
    std::vector<int> made;
    StandInPage* shop = nullptr;
    // The builder notes its argument and keeps the page, so the test can check both the page to
    // return to and the node that was added.
    hub::PageFactory::add(pages::kRechargeLayer, [&made, &shop](int arg) -> engine::Node* {
        made.push_back(arg);
        shop = StandInPage::create();
        return shop;
    });
    MatchupStartLayer* d = challenge(1);
    clubInfo["gameLevel"] = 1;
    // At level 1 this speed is not simply selected; the tap opens a tip whose left button leads to
    // the coupon shop.
    ASSERT_TRUE(driver.tap(d->optionButton(MatchupStartLayer::kSpeedTag + 3)));
    ASSERT_NE(nullptr, d->getTip());
    // A notice is put on top to show that this exit clears it along with the dialog and its tip.
    UtilTips::showTip("一条通知");
    ASSERT_NE(d->getTip(), nullptr);
    d->getTip()->clickLeft();
    EXPECT_EQ(std::vector<int>{hub::kHomePage}, made);
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(shop, hubChild(hub::kRechargePage));
    EXPECT_EQ(20, shop->getZOrder());
    EXPECT_EQ(std::vector<int>{hub::kHomePage}, shop->shows);
    EXPECT_EQ(hub::kBgShop, nowBg);
    EXPECT_EQ(nullptr, dialog());
    EXPECT_EQ(nullptr, notice());
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(nullptr, hubChild(MatchupChallengeLayer::kTag));  // no picker comes back
}

TEST_F(StartTest, WithoutTheCouponShopTheDialogStays) {
    // The page is taken out explicitly, so the result does not hang on whether another test has
    // added it.
    hub::PageFactory::remove(pages::kRechargeLayer);
    MatchupStartLayer* d = open(1);
    ASSERT_TRUE(driver.tap(d->optionButton(MatchupStartLayer::kSpeedTag + 2)));
    ASSERT_NE(d->getTip(), nullptr);
    d->getTip()->clickLeft();
    EXPECT_TRUE(logs.contains("page RechargeLayer is not built yet"));
    // The tip closes, but the dialog and the background must stay: without a page to show, leaving
    // would strand the player.
    EXPECT_EQ(d, dialog());
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(hub::kBgHome, nowBg);
}

// ---- tutorial ------------------------------------------------------------------------------------

class TutorialTest : public MatchStartTest {
protected:
    void SetUp() override {
        MatchStartTest::SetUp();
        storeFixture("红石城", 523);
        status["chapterOne"] = true;
        clubInfo["statues"] = 1000;
        engine::Scene* scene = hubTree();
        driver.run(scene);
        driver.frames(1);
        // Something on the hub that would take a touch.
        behind = ui::Button::create("btn_green.png", "", "", ui::TextureResType::Plist);
        // Centred at (360, 600), the button reaches from 0 to 720 across and 0 to 1200 up, so the
        // later tap at (30, 30) would land on it.
        behind->setContentSize(engine::Size(720, 1200));
        behind->setPosition(engine::Point(360, 600));
        behind->addClickListener([this](ui::Widget*) { ++behindClicks; });
        hubLayer()->addChild(behind, 5);
        chapter = StandInChapter::create();
        hubLayer()->addChild(chapter, hub::kChapterZ, hub::kChapterOneTag);
        d = MatchupStartLayer::create();
        d->setType(1);
        highlight = engine::Sprite::createWithSpriteFrameName("select.png");
        highlight->setPosition(Global::bhpz(221, 185));
        d->addChild(highlight, 0, MatchupStartLayer::kHighlightTag);
        driver.scene()->addChild(d, MatchupStartLayer::kTutorialZ, MatchupStartLayer::kTag);
        driver.frames(1);
    }
    engine::Director* director() const { return driver.director(); }
    // The dialog itself is the touch target. It is registered while it waits for the start and
    // released while a request is running.
    bool registered() const { return director()->getTouchDispatcher()->isRegistered(d); }

    ui::Button* behind = nullptr;
    int behindClicks = 0;
    StandInChapter* chapter = nullptr;
    MatchupStartLayer* d = nullptr;
    engine::Sprite* highlight = nullptr;
};

TEST_F(TutorialTest, OnlyTheStartButtonTakesATouch) {
    EXPECT_TRUE(d->isTutorial());
    EXPECT_TRUE(registered());
    // Lower numbers are served first, so the dialog sits ahead of the hub's widgets while two
    // values remain below it for tips.
    EXPECT_EQ(INT_MIN + 2, director()->getTouchDispatcher()->getPriority(d));
    // A true result from tap means that the touch was delivered, not that the button reacted. The
    // effects are checked after all three touches.
    ASSERT_TRUE(driver.tap(d->getCloseButton()));
    ASSERT_TRUE(driver.tap(d->optionButton(MatchupStartLayer::kStyleTag + 2)));
    driver.tapAt(engine::Point(30, 30));
    EXPECT_EQ(0, behindClicks);
    EXPECT_EQ(0, chapter->ends);
    EXPECT_EQ(1, d->getStyle());
    EXPECT_EQ(d, driver.scene()->getChildByTag(MatchupStartLayer::kTag));
    EXPECT_TRUE(requestsOf("g001").empty());

    // A disabled start is no start either.
    d->getStartButton()->setEnabled(false);
    ASSERT_TRUE(driver.tap(d->getStartButton()));
    EXPECT_TRUE(requestsOf("g001").empty());
    EXPECT_TRUE(registered());
    EXPECT_TRUE(highlight->isVisible());
    d->getStartButton()->setEnabled(true);

    ASSERT_TRUE(driver.tap(d->getStartButton()));
    EXPECT_EQ(1u, requestsOf("g001").size());
    EXPECT_FALSE(highlight->isVisible());
    EXPECT_FALSE(registered());
    // No speed was tapped, yet the tutorial start stores 3.
    EXPECT_EQ(3, ConfigDao::getIntForKey("speed_acct-1"));
}

// A refused start has to undo what the start did, which is to hide the highlight and release the
// touch. Otherwise the player would be left without guidance and free to wander off.
TEST_F(TutorialTest, ARefusedStartGivesTheTouchAndTheHighlightBack) {
    answerRet("g001", 5);
    ASSERT_TRUE(driver.tap(d->getStartButton()));
    pass(1.2);
    EXPECT_EQ("系统异常！", textOf(notice()));
    EXPECT_TRUE(registered());
    EXPECT_TRUE(highlight->isVisible());
    EXPECT_TRUE(d->getStartButton()->isEnabled());
    // The notice comes before the dialog.
    ASSERT_TRUE(driver.tap(notice()->getOkButton()));
    EXPECT_EQ(nullptr, notice());
    ASSERT_TRUE(driver.tap(d->getStartButton()));
    EXPECT_EQ(2u, requestsOf("g001").size());
}

TEST_F(TutorialTest, ATimedOutStartGivesTheTouchBack) {
    ASSERT_TRUE(driver.tap(d->getStartButton()));
    // Long enough to pass the twelfth check at 6.0 seconds, so the time-out path must restore the
    // touch just as a refusal does.
    pass(6.6);
    EXPECT_EQ(999, RET["g001"]);
    EXPECT_TRUE(registered());
    EXPECT_TRUE(highlight->isVisible());
}

TEST_F(TutorialTest, TheActionPointTipIsServedBeforeTheDialog) {
    // One point is below the lowest cost, 3, so the start ends in the tip before anything is sent.
    clubInfo["actionPoint"] = 1;
    ASSERT_TRUE(driver.tap(d->getStartButton()));
    ASSERT_EQ("行动力不足，前去购买？", tipText());
    UtilTips* tip = tips().back();
    // The dialog holds on to touches, so a tip with a higher number could not be closed and the
    // tutorial would be stuck.
    EXPECT_LT(tip->getTouchPriority(), INT_MIN + 2);
    EXPECT_TRUE(requestsOf("g001").empty());
    ASSERT_TRUE(driver.tap(tip->getCancelButton()));
    EXPECT_TRUE(tips().empty());
    EXPECT_TRUE(registered());
    EXPECT_TRUE(d->getStartButton()->isEnabled());
    EXPECT_TRUE(highlight->isVisible());
}

TEST_F(TutorialTest, TheStartRunsWithoutAHighlight) {
    // The highlight is optional for the start. The member must not be used after this, since its
    // node has been removed.
    highlight->removeFromParent();
    ASSERT_TRUE(driver.tap(d->getStartButton()));
    EXPECT_EQ(1u, requestsOf("g001").size());
}

TEST_F(TutorialTest, ClosingTellsTheChapter) {
    d->closeLayer();
    EXPECT_EQ(1, chapter->ends);
    EXPECT_EQ(nullptr, driver.scene()->getChildByTag(MatchupStartLayer::kTag));
}

// ---- on the real hub -----------------------------------------------------------------------------

class HubStartTest : public MatchStartTest {
protected:
    // The next update is set in the future, so that it is not due when the real hub starts.
    void SetUp() override {
        MatchStartTest::SetUp();
        storeFixture("红石城", 523);
        status["schedule_init"] = 1;
        clubInfo["nextUpdateTime"] = Global::timestamp() + 120;
    }
};

TEST_F(HubStartTest, TheHomeTabOpensTheDialogAndTheShopTipLeadsToTheShopTab) {
    Manage* hub = realHub();
    ASSERT_NE(nullptr, hub);
    auto* home = dynamic_cast<ManageMainLayer*>(hubChild(hub::kHomePage));
    ASSERT_NE(nullptr, home);
    home->startMatchPve();
    MatchupStartLayer* d = dialog();
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(1, d->getMatchType());
    EXPECT_EQ(100, d->getZOrder());
    EXPECT_EQ("红石城 (夺冠热门)", d->getOpponentValue()->getString());

    pass(0.5);
    // Two points are one short of the cheapest league match.
    clubInfo["actionPoint"] = 2;
    d->startMatcup();
    ASSERT_EQ("行动力不足，前去购买？", tipText());
    ASSERT_NE(d->getTip(), nullptr);
    d->getTip()->clickLeft();
    pass(0.3);
    // The action-point tip leads to a tab of the hub, whereas the speed tip above opens the coupon
    // page as a separate layer.
    EXPECT_EQ(hub::kShopPage, nowLayer);
    EXPECT_EQ(nullptr, dialog());
    EXPECT_TRUE(tips().empty());
}

TEST_F(HubStartTest, TheShopTipOfAChallengeBringsThePickerBackOverTheShopTab) {
    status["challenge_info"] = testsupport::parsedJson(kChallengeInfo);
    realHub();
    // Enough for a low challenge at 15 but not for this high one at 30.
    clubInfo["actionPoint"] = 20;
    MatchupStartLayer* d = open(3, [](MatchupStartLayer* dialog) { dialog->setSubType(1); });
    d->startMatcup();
    ASSERT_EQ("行动力不足，前去购买？", tipText());
    ASSERT_NE(d->getTip(), nullptr);
    d->getTip()->clickLeft();
    pass(0.3);
    EXPECT_EQ(hub::kShopPage, nowLayer);
    EXPECT_EQ(nullptr, dialog());
    // This exit brings the picker back as a normal close of a challenge does. The coupon shop exit
    // leaves it out.
    EXPECT_NE(nullptr, dynamic_cast<MatchupChallengeLayer*>(hubChild(MatchupChallengeLayer::kTag)));
}

TEST_F(HubStartTest, AServerExceptionEndsTheWaitAtTheNextCheck) {
    realHub();
    answerRet("g001", 2);
    MatchupStartLayer* d = open(1);
    d->startMatcup();
    // Well short of the twelfth check at 6.0 seconds, so the 999 found below cannot come from
    // waiting the full time.
    pass(2.2);
    EXPECT_EQ("系统异常！", textOf(notice()));
    EXPECT_FALSE(driver.scene()->getChildByTag(hub::kLoadingTag));
    EXPECT_EQ(999, RET["g001"]);
    EXPECT_TRUE(d->getStartButton()->isEnabled());
    // One notice: the time-out's own is not shown over it.
    size_t notices = 0;
    // Each comparison adds 1 for a match, so the sum is the number of time-out notices on screen.
    for (UtilTips* tip : tips()) notices += textOf(tip) == "服务器连接超时！！！";
    EXPECT_EQ(0u, notices);
}

// A reply after the time-out must not be lost: it is stored as a script, and the next start from
// the home tab plays it instead of opening the dialog.
TEST_F(HubStartTest, ALateReplyIsKeptAndTheHomeTabResumesIt) {
    storeCrew();
    realHub();
    MatchupStartLayer* d = open(1);
    d->startMatcup();
    pass(6.6);
    EXPECT_EQ(999, RET["g001"]);
    notice()->clickLeft();
    // The reply is sent after the dialog has given up, so it changes RET from 999 to 0 and fills
    // "pve_json" without any wait running.
    ASSERT_TRUE(server.push(testsupport::replies::line("g001", result(1))));
    pass(0.5);
    EXPECT_EQ(0, RET["g001"]);
    EXPECT_FALSE(ConfigDao::getStringForKey("pve_json").empty());
    EXPECT_EQ(d, dialog());  // the dialog waits no more

    d->closeLayer();
    pass(1.1);
    auto* home = dynamic_cast<ManageMainLayer*>(hubChild(hub::kHomePage));
    ASSERT_NE(nullptr, home);
    home->startMatchPve();
    pass(0.2);
    auto* scene = dynamic_cast<Matchup*>(driver.find({Matchup::kLayerTag}));
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ(1, scene->getType());
}

}  // namespace
