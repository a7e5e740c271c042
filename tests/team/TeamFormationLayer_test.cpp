// The formation and tactic page: the picks and their highlights, the save of an unchanged formation
// with "t003" and its result codes, the hand-over of a changed formation to the line-up page and
// back, and the click window of back and confirm.
#include "team/TeamFormationLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "team/TeamSquadLayer.h"
#include "tests/support/EdgeNumbers.h"
#include "tests/team/TeamPageFixture.h"

namespace {

class FormationTest : public teamtest::TeamPageTest {
protected:
    // The page as the team page opens it.
    TeamFormationLayer* openFormation() {
        TeamMainLayer* team = openTeamPage();
        team->setTouchEnabled(false);
        TeamFormationLayer* page = TeamFormationLayer::create();
        page->setTacticCoverPosition();
        page->setFormationCoverPosition();
        hubLayer()->addChild(page, 20, 302);
        page->show(300);
        pass(0.3);
        return page;
    }
    TeamFormationLayer* formationPage() const { return hubPage<TeamFormationLayer>(302); }
    void tapTag(int tag) {
        ASSERT_NE(formationPage(), nullptr);
        ASSERT_TRUE(driver.tap(formationPage()->getChildByTag(tag)));
    }
    float highlightX(engine::Node* highlight) const { return highlight->getPositionX() - pointZ.x; }
    float highlightY(engine::Node* highlight) const {
        return (highlight->getPositionY() - pointZ.y) / gameScale;
    }
};

TEST_F(FormationTest, PicksStartFromTheClubAndMoveTheHighlights) {
    clubInfo["usedFormation"] = 6;
    clubInfo["usedTactics"] = 1;
    TeamFormationLayer* page = openFormation();
    EXPECT_EQ(page->formation, 6);
    EXPECT_EQ(page->tactic, 1);
    EXPECT_FLOAT_EQ(highlightX(page->getFormationHighlight()), 442);
    EXPECT_FLOAT_EQ(highlightY(page->getFormationHighlight()), 450);
    EXPECT_FLOAT_EQ(highlightX(page->getTacticHighlight()), 360);
    EXPECT_EQ(page->getTacticLabel(1)->getColor(), engine::Color3B(0, 255, 240));
    EXPECT_EQ(page->getTacticLabel(0)->getColor(), engine::Color3B(255, 255, 255));

    const struct {
        int tag;
        float x;
        float y;
    } pictures[] = {{100, 119, 680}, {101, 278, 680}, {102, 442, 680}, {103, 601, 680},
                    {104, 119, 450}, {105, 278, 450}, {106, 442, 450}, {107, 601, 450}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.tag);
        tapTag(p.tag);
        EXPECT_EQ(page->formation, p.tag - 100);
        EXPECT_FLOAT_EQ(highlightX(page->getFormationHighlight()), p.x);
        EXPECT_FLOAT_EQ(highlightY(page->getFormationHighlight()), p.y);
    }
    for (int tactic = 0; tactic < 3; ++tactic) {
        tapTag(108 + tactic);
        EXPECT_EQ(page->tactic, tactic);
        EXPECT_FLOAT_EQ(highlightX(page->getTacticHighlight()), 150 + 210 * tactic);
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(page->getTacticLabel(other)->getColor(),
                      other == tactic ? engine::Color3B(0, 255, 240) : engine::Color3B(255, 255, 255));
    }
    EXPECT_NE(driver.findByText("4-4-2"), nullptr);
    EXPECT_NE(driver.findByText("5-3-2"), nullptr);
    EXPECT_NE(driver.findByText("攻守平衡"), nullptr);
}

TEST_F(FormationTest, CodesOutsideTheirRangesLeaveTheHighlightsUnplaced) {
    clubInfo["usedFormation"] = 9;
    clubInfo["usedTactics"] = -1;
    TeamFormationLayer* page = openFormation();
    EXPECT_FLOAT_EQ(page->getFormationHighlight()->getPositionX(), 0);
    EXPECT_FLOAT_EQ(page->getTacticHighlight()->getPositionX(), 0);
    for (int tactic = 0; tactic < 3; ++tactic)
        EXPECT_EQ(page->getTacticLabel(tactic)->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(FormationTest, AnUnchangedFormationIsSavedAndStoredOnSuccess) {
    clubInfo["usedFormation"] = 2;
    clubInfo["usedTactics"] = 0;
    clubInfo["clubName"] = "晨星";
    answerRet("t003", 0);
    openFormation();
    tapTag(1001);
    EXPECT_NE(driver.find({700}), nullptr);
    pass(0.6);
    EXPECT_EQ(lastBody("t003"), parsed(R"({"formation":2,"tactic":0})"));
    EXPECT_EQ(tipText(), "阵型战术设置成功！");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    EXPECT_NE(formationPage(), nullptr) << "the page waits for the tip's OK";
    const Json::Value saved = parsed(ConfigDao::getStringForKey("clubInfo"));
    EXPECT_EQ(saved["usedFormation"].asInt(), 2);
    EXPECT_EQ(saved["usedTactics"].asInt(), 0);
    EXPECT_EQ(saved["clubName"].asString(), "晨星");
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    pass(0.3);
    EXPECT_EQ(formationPage(), nullptr);
    EXPECT_TRUE(tips().empty());
    TeamMainLayer* team = hubPage<TeamMainLayer>(300);
    EXPECT_TRUE(team->isTouchEnabled());
    EXPECT_FLOAT_EQ(team->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(hubChild(1006)->getPositionX(), pointZ.x);
}

TEST_F(FormationTest, ATacticChangeAndAFormationChangedBackAreSaves) {
    clubInfo["usedFormation"] = 3;
    clubInfo["usedTactics"] = 0;
    answerRet("t003", 0);
    openFormation();
    tapTag(105);
    tapTag(103);
    tapTag(110);
    tapTag(1001);
    pass(0.6);
    EXPECT_EQ(lastBody("t003"), parsed(R"({"formation":3,"tactic":2})"));
    EXPECT_EQ(json::getInt(clubInfo, "usedTactics"), 2);
    EXPECT_EQ(hubChild(304), nullptr);
}

TEST_F(FormationTest, RefusalsKeepThePageAndItsPicks) {
    struct Case {
        int ret;
        const char* text;
    };
    for (const Case& c : {Case{1, "无效的阵型！"}, Case{3, "无效的战术！"}, Case{5, "系统异常！"}}) {
        SCOPED_TRACE(c.ret);
        clubInfo["usedFormation"] = 1;
        clubInfo["usedTactics"] = 1;
        answerRet("t003", c.ret);
        TeamFormationLayer* page = openFormation();
        tapTag(108);
        tapTag(1001);
        pass(0.6);
        EXPECT_EQ(tipText(), c.text);
        EXPECT_EQ(formationPage(), page);
        EXPECT_EQ(page->tactic, 0);
        EXPECT_EQ(json::getInt(clubInfo, "usedTactics"), 1);
        EXPECT_EQ(ConfigDao::getStringForKey("clubInfo"), "");
        closeTips();
        page->removeFromParent();
        hubChild(300)->removeFromParent();
        pass(1.1);
    }
}

TEST_F(FormationTest, NoReplyGivesUpAtTheTwelfthCheck) {
    clubInfo["usedFormation"] = 0;
    openFormation();
    tapTag(1001);
    pass(5.8);
    EXPECT_NE(driver.find({700}), nullptr);
    pass(0.4);
    EXPECT_EQ(driver.find({700}), nullptr);
    EXPECT_EQ(tipText(), "服务器连接超时！！！");
    EXPECT_NE(formationPage(), nullptr);
}

TEST_F(FormationTest, HostileRepliesEndTheWaitAndSaveOnlyWhatReadsAsSuccess) {
    using testsupport::edge::Reads;
    std::vector<testsupport::edge::HostileReply> cases = testsupport::edge::hostileResults("{\"ret\":#}", "{}");
    cases.push_back({"[0]", Reads::Unreadable});
    cases.push_back({R"({"ret":0,"x":"\u0000"})", Reads::Success});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        clubInfo["usedFormation"] = 1;
        clubInfo["usedTactics"] = 1;
        ConfigDao::setString("clubInfo", "");
        answerHostile("t003", c);
        TeamFormationLayer* page = openFormation();
        tapTag(108);
        tapTag(1001);
        pass(0.6);
        endHostileWait(c);
        const bool saved = c.reads == Reads::Success;
        EXPECT_EQ(tipText(), saved                         ? "阵型战术设置成功！"
                             : c.reads == Reads::NoAnswer ? "服务器连接超时！！！"
                                                          : "系统异常！");
        EXPECT_EQ(json::getInt(clubInfo, "usedTactics"), saved ? 0 : 1);
        EXPECT_EQ(ConfigDao::getStringForKey("clubInfo").empty(), !saved);
        closeTips();
        if (formationPage() == page) page->removeFromParent();
        if (engine::Node* team = hubChild(300)) team->removeFromParent();
        pass(1.1);
    }
}

TEST_F(FormationTest, BackAndConfirmShareTheOneSecondWindowPicksDoNot) {
    clubInfo["usedFormation"] = 0;
    answerRet("t003", 3);
    TeamFormationLayer* page = openFormation();
    tapTag(1001);  // the first click after opening is taken
    const uint32_t confirmedAt = Global::millisecondNow();
    pass(0.6);  // answered with a refusal
    closeTips();
    // The picks still act at once.
    tapTag(104);
    EXPECT_EQ(page->formation, 4);
    tapTag(100);
    advanceMs(999 - static_cast<int>(Global::millisecondsSince(confirmedAt)));
    tapTag(1000);
    EXPECT_EQ(formationPage(), page) << "999 ms after the confirm the back waits";
    advanceMs(1);
    tapTag(1000);
    pass(0.3);
    EXPECT_EQ(formationPage(), nullptr);
}

TEST_F(FormationTest, ANewFormationGoesToAnEmptyLineUpAndItsBackKeepsTheUnsavedPicks) {
    clubInfo["usedFormation"] = 0;
    clubInfo["usedTactics"] = 2;
    storeMany("p", 3);
    setCrew({"p1", "p2"});
    openFormation();
    tapTag(107);
    tapTag(109);
    tapTag(1001);
    pass(0.3);
    EXPECT_EQ(formationPage(), nullptr);
    TeamSquadLayer* squad = hubPage<TeamSquadLayer>(304);
    ASSERT_NE(squad, nullptr);
    EXPECT_EQ(squad->formation, 7);
    EXPECT_EQ(squad->tactic, 1);
    EXPECT_TRUE(squad->storedCrew.empty());
    EXPECT_TRUE(squad->getSlotList().empty());
    EXPECT_EQ(tipText(), "阵型设置将在设置相应阵容后生效，请设置阵容。");
    EXPECT_EQ(squad->getChildByTag(300)->getDescriptionText(), "请选择");
    EXPECT_FLOAT_EQ(squad->getPositionX(), pointZ.x);
    EXPECT_EQ(requestsOf("t003"), 0u);
    EXPECT_EQ(json::getInt(clubInfo, "usedFormation"), 0);
    EXPECT_FALSE(hubPage<TeamMainLayer>(300)->isTouchEnabled());
    closeTips();

    pass(1.1);
    ASSERT_TRUE(driver.tap(squad->getChildByTag(1000)));
    pass(0.3);
    EXPECT_EQ(hubChild(304), nullptr);
    TeamFormationLayer* again = formationPage();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->formation, 7);
    EXPECT_EQ(again->tactic, 1);
    EXPECT_FLOAT_EQ(highlightX(again->getFormationHighlight()), 601);
    EXPECT_FLOAT_EQ(highlightY(again->getFormationHighlight()), 450);
    EXPECT_EQ(again->getTacticLabel(1)->getColor(), engine::Color3B(0, 255, 240));
    // Its confirm hands over again.
    pass(1.1);
    tapTag(1001);
    pass(0.3);
    EXPECT_NE(hubPage<TeamSquadLayer>(304), nullptr);
    EXPECT_EQ(requestsOf("t003"), 0u);
}

}  // namespace
