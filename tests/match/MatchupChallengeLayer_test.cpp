// The challenge picker: counts, rewards and costs from "challenge_info", its two buttons' checks and
// the dialog they open, the shop tip, the click gate, and the home tab's way to it.
#include "match/MatchupChallengeLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "match/MatchupStartLayer.h"
#include "scenes/hub/ManageMainLayer.h"
#include "tests/match/MatchStartFixture.h"

namespace {

using matchstart::MatchStartTest;

// The high challenge has used 1 of 3 (rht, hmt) and the low one 2 of 5 (rlt, lmt), so both are
// open until a test changes a count. The reward texts multiply cash by ten: 20 shows as 200 and 5
// as 50.
const char* const kInfo =
    R"({"rht":1,"rlt":2,"hmt":3,"lmt":5,"hapf":6,"lapf":3,"htn":"银湖竞技","ltn":"松岭体育","hp":620,"lp":410,"i":2,)"
    R"("highEndBonus":{"xp":500,"cash":20,"money":0},"lowEndBonus":{"xp":60,"cash":5,"money":800},"s":99})";

class PickerTest : public MatchStartTest {
protected:
    void SetUp() override {
        MatchStartTest::SetUp();
        // Stored before a picker is made, because the picker fills its labels from this entry at
        // creation. A test that wants other values on the labels changes them before openPicker().
        status["challenge_info"] = testsupport::parsedJson(kInfo);
        runHubTree();
    }
    MatchupChallengeLayer* openPicker() {
        MatchupChallengeLayer* picker = MatchupChallengeLayer::create();
        // The picker goes on under its own tag, which is how picker() finds it again.
        hubLayer()->addChild(picker, MatchupChallengeLayer::kZ, MatchupChallengeLayer::kTag);
        driver.frames(1);
        return picker;
    }
    // Looks the picker up by tag on each call, so it gives null once the picker has left the hub
    // layer. After a step that may remove it, ask here instead of using the pointer from
    // openPicker().
    MatchupChallengeLayer* picker() const {
        return dynamic_cast<MatchupChallengeLayer*>(hubChild(MatchupChallengeLayer::kTag));
    }
};

TEST_F(PickerTest, RewardTextsByTheKindOfTheDay) {
    struct Case {
        int kind;
        const char* high;
        const char* low;
    };
    // Kinds 0 and 3 read the same. Kind 4 has no reward name, yet the text keeps its comma and the
    // amounts. The high text has no money part because its money is 0.
    for (const Case& c : {Case{0, "挑战奖励：球员卡，200点券", "挑战奖励：球员卡，50点券，800金币"},
                          Case{3, "挑战奖励：球员卡，200点券", "挑战奖励：球员卡，50点券，800金币"},
                          Case{1, "挑战奖励：骨龄卡，200点券", "挑战奖励：顿悟卡，50点券，800金币"},
                          Case{2, "挑战奖励：500经验值，200点券", "挑战奖励：60经验值，50点券，800金币"},
                          Case{4, "挑战奖励：，200点券", "挑战奖励：，50点券，800金币"}}) {
        status["challenge_info"]["i"] = c.kind;
        EXPECT_EQ(c.high, MatchupChallengeLayer::rewardText(status["challenge_info"], true)) << c.kind;
        EXPECT_EQ(c.low, MatchupChallengeLayer::rewardText(status["challenge_info"], false)) << c.kind;
    }
    status["challenge_info"]["i"] = 2;
    // With cash at 0 and money at 300 the two parts swap: the zero amount is dropped together with
    // its comma.
    status["challenge_info"]["highEndBonus"]["cash"] = 0;
    status["challenge_info"]["highEndBonus"]["money"] = 300;
    EXPECT_EQ("挑战奖励：500经验值，300金币",
              MatchupChallengeLayer::rewardText(status["challenge_info"], true));
    MatchupChallengeLayer* p = openPicker();
    EXPECT_EQ("挑战奖励：500经验值，300金币", p->getHighReward()->getString());
    EXPECT_EQ("挑战奖励：60经验值，50点券，800金币", p->getLowReward()->getString());
}

TEST_F(PickerTest, OnlyTheHighButtonsTitleIsYellow) {
    MatchupChallengeLayer* p = openPicker();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getHighButton(), nullptr);
    ASSERT_NE(p->getLowButton(), nullptr);
    EXPECT_EQ(p->getHighButton()->getTitleText(), "参加比赛");
    EXPECT_EQ(p->getLowButton()->getTitleText(), "参加比赛");
    EXPECT_EQ(p->getHighButton()->getTitleColor(), engine::Color3B(255, 236, 23));
    EXPECT_EQ(p->getLowButton()->getTitleColor(), engine::Color3B(255, 255, 255));
}

TEST_F(PickerTest, CountsAndCostsAsTheServerSentThem) {
    MatchupChallengeLayer* p = openPicker();
    EXPECT_EQ("(1/3)", p->getHighCount()->getString());
    EXPECT_EQ("(2/5)", p->getLowCount()->getString());
    // The costs shown are the 6 and 3 of hapf and lapf in the challenge data, not the 30 and 15
    // that challengeCost() gives.
    const std::string all = driver.textLine(p);
    for (const char* text :
         {"高级挑战赛", "低级挑战赛", "消耗行动力：6", "消耗行动力：3", "参加比赛", "关闭"})
        EXPECT_NE(std::string::npos, all.find(text)) << text;
    EXPECT_EQ(p->getHighCount()->getPosition(), engine::Point(300, 815));
    EXPECT_EQ(p->getLowCount()->getPosition(), engine::Point(300, 515));
    EXPECT_EQ(p->getHighButton()->getPosition(), engine::Point(360, 640));
    EXPECT_EQ(p->getLowButton()->getPosition(), engine::Point(360, 340));
    EXPECT_EQ(p->getCloseButton()->getPosition(), engine::Point(360, 200));
    EXPECT_EQ("bg_challenge_high.jpg", p->getHighButton()->getNormalTexture());
    EXPECT_EQ("bg_challenge_low.jpg", p->getLowButton()->getNormalTexture());
    // Changing the stored counts leaves the labels as they were. They follow when resetCount()
    // reads the entry again, so code that alters the counts has to call it.
    status["challenge_info"]["rht"] = 2;
    status["challenge_info"]["rlt"] = 4;
    EXPECT_EQ("(1/3)", p->getHighCount()->getString());
    p->resetCount();
    EXPECT_EQ("(2/3)", p->getHighCount()->getString());
    EXPECT_EQ("(4/5)", p->getLowCount()->getString());
}

TEST_F(PickerTest, TheDailyLimitComesBeforeTheActionPoints) {
    // Both checks would refuse this click, with no points left and 3 of 3 challenges used. The tip
    // shows which one runs first.
    clubInfo["actionPoint"] = 0;
    status["challenge_info"]["rht"] = 3;
    MatchupChallengeLayer* p = openPicker();
    ASSERT_TRUE(driver.tap(p->getHighButton()));
    EXPECT_EQ("您今日已经参加了3次高级挑战赛，今日的挑战次数已用完！", tipText());
    // The limit tip offers no cancel button, since there is no purchase to decline, unlike the
    // action point tip.
    EXPECT_EQ(nullptr, tips().back()->getCancelButton());
    EXPECT_EQ(9999, tips().back()->getZOrder());
    EXPECT_EQ(p, picker());
    EXPECT_EQ(nullptr, dialog());
}

TEST_F(PickerTest, TwentyActionPointsAreTooFewForTheHighChallengeOnly) {
    // 20 lies between the low cost of 15 and the high cost of 30. Measured against the 6 and 3 on
    // the labels, both challenges would be affordable.
    clubInfo["actionPoint"] = 20;
    MatchupChallengeLayer* p = openPicker();
    ASSERT_TRUE(driver.tap(p->getHighButton()));
    EXPECT_EQ("行动力不足，前去购买？", tipText());
    EXPECT_EQ(nullptr, dialog());
    // The right button declines the purchase, so the picker stays open for the second try.
    tips().back()->clickRight();
    // Steps past the one-second click gate; without it the tap on the low button would be ignored.
    driver.advance(1.1);
    ASSERT_TRUE(driver.tap(p->getLowButton()));
    // Opening the dialog takes the picker off the hub layer, so p must not be used from here on.
    EXPECT_EQ(nullptr, picker());
    MatchupStartLayer* d = dialog();
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(100, d->getZOrder());
    EXPECT_EQ(3, d->getMatchType());
    EXPECT_EQ(0, d->getChallengeLevel());
    EXPECT_EQ(0, d->getBonus());
    // The choice is also kept in status, 0 for low and 1 for high, matching the dialog's bonus
    // value.
    EXPECT_EQ(0, json::getInt(status, "lastChallengeMatchup"));
    EXPECT_EQ("松岭体育 (夺冠热门)", d->getOpponentValue()->getString());
}

TEST_F(PickerTest, AHighChallengeOpensTheDialogAsOne) {
    // Exactly the cost of a high challenge, which is enough.
    clubInfo["actionPoint"] = 30;
    MatchupChallengeLayer* p = openPicker();
    ASSERT_TRUE(driver.tap(p->getHighButton()));
    ASSERT_NE(nullptr, dialog());
    EXPECT_EQ(1, dialog()->getBonus());
    EXPECT_EQ(1, json::getInt(status, "lastChallengeMatchup"));
    EXPECT_EQ(nullptr, picker());
    // Closing the dialog brings a picker back.
    dialog()->closeLayer();
    EXPECT_NE(nullptr, picker());
}

TEST_F(PickerTest, TwoClicksWithinASecondAreOneClick) {
    clubInfo["actionPoint"] = 0;
    MatchupChallengeLayer* p = openPicker();
    ASSERT_TRUE(driver.tap(p->getLowButton()));
    ASSERT_EQ(1u, tips().size());
    driver.advance(0.9);
    // The tip's own button works although the picker's gate is still closed, so the tip is gone
    // before the next tap.
    ASSERT_TRUE(driver.tap(tips().back()->getCancelButton()));
    // Still within a second of the first click, and on the other button: the gate is shared by
    // both, so no tip appears. The 0.2 s below brings the total to 1.1 s and opens it.
    ASSERT_TRUE(driver.tap(p->getHighButton()));
    EXPECT_TRUE(tips().empty());
    driver.advance(0.2);
    ASSERT_TRUE(driver.tap(p->getHighButton()));
    EXPECT_EQ(1u, tips().size());
    // The buttons play no click effect.
    for (const std::string& effect : engine::AudioEngine::getInstance()->getPlayedEffects())
        EXPECT_NE("sound/click.mp3", effect);
}

TEST_F(PickerTest, TheCloseButtonRemovesThePicker) {
    MatchupChallengeLayer* p = openPicker();
    ASSERT_TRUE(driver.tap(p->getCloseButton()));
    EXPECT_EQ(nullptr, picker());
}

TEST_F(PickerTest, AnUnreadableChallengeLeavesThePickerUsable) {
    // Text where a number is expected. The failure must stay with the high count: the low count
    // and both buttons still have to be built, and the close button has to work.
    status["challenge_info"]["rht"] = "one";
    MatchupChallengeLayer* p = openPicker();
    ASSERT_NE(nullptr, p->getHighButton());
    ASSERT_NE(nullptr, p->getLowButton());
    EXPECT_EQ("(2/5)", p->getLowCount()->getString());
    ASSERT_TRUE(driver.tap(p->getHighButton()));
    EXPECT_EQ(p, picker());
    ASSERT_TRUE(driver.tap(p->getCloseButton()));
    EXPECT_EQ(nullptr, picker());
}

class HubPickerTest : public MatchStartTest {
protected:
    void SetUp() override {
        MatchStartTest::SetUp();
        status["challenge_info"] = testsupport::parsedJson(kInfo);
        // Two minutes ahead of the virtual clock, while the test runs for about 1.4 s, so the
        // update time is not reached during it.
        clubInfo["nextUpdateTime"] = Global::timestamp() + 120;
    }
};

TEST_F(HubPickerTest, TheHomeTabOpensThePickerAndItsShopTipLeadsToTheShopTab) {
    ASSERT_NE(nullptr, realHub());
    auto* home = dynamic_cast<ManageMainLayer*>(hubChild(hub::kHomePage));
    ASSERT_NE(nullptr, home);
    home->startMatchChallenge();
    auto* p = dynamic_cast<MatchupChallengeLayer*>(hubChild(MatchupChallengeLayer::kTag));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(100, p->getZOrder());
    EXPECT_EQ("(1/3)", p->getHighCount()->getString());
    // Lowered after the picker was opened, so the refusal shows that the points are read at the
    // click and not when the picker is made.
    clubInfo["actionPoint"] = 20;
    pass(0.4);
    p->startHigh();
    ASSERT_EQ("行动力不足，前去购买？", tipText());
    // The left button accepts the purchase. That switches the hub to the shop tab and clears away
    // both the picker and the tip, for which the frames below give time.
    tips().back()->clickLeft();
    pass(0.3);
    EXPECT_EQ(hub::kShopPage, nowLayer);
    EXPECT_EQ(nullptr, hubChild(MatchupChallengeLayer::kTag));
    EXPECT_TRUE(tips().empty());
}

}  // namespace
