// The formation and tactic page: the picks and their highlights, the save of an unchanged formation
// with "t003" and its result codes, the hand-over of a changed formation to the line-up page and
// back, and the click window of back and confirm.
#include "team/TeamFormationLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PopupParts.h"
#include "team/TeamSquadLayer.h"
#include "tests/support/EdgeNumbers.h"
#include "tests/team/TeamPageFixture.h"

namespace {

// The tests set clubInfo first and then open the page, because the page takes its starting picks
// from there. From then on they work by tapping tags and reading the public formation and tactic.
class FormationTest : public teamtest::TeamPageTest {
protected:
    // The page as the team page opens it.
    TeamFormationLayer* openFormation() {
        // The team page must exist and have its touch switched off, as it is when it opens this
        // page itself. The back and the OK of the tip are then expected to switch it on again.
        TeamMainLayer* team = openTeamPage();
        team->setTouchEnabled(false);
        TeamFormationLayer* page = TeamFormationLayer::create();
        // Both highlights are placed before the page is added and shown, so it appears with the
        // club's current picks already marked.
        page->setTacticCoverPosition();
        page->setFormationCoverPosition();
        hubLayer()->addChild(page, 20, TeamFormationLayer::kTag);
        page->show(hub::kTeamPage);
        pass(0.3);
        return page;
    }
    TeamFormationLayer* formationPage() const {
        return hubPage<TeamFormationLayer>(TeamFormationLayer::kTag);
    }
    // A failed ASSERT leaves only this helper and not the test that called it. A missing page is
    // therefore reported here, and the test goes on with its next line.
    void tapTag(int tag) {
        ASSERT_NE(formationPage(), nullptr);
        ASSERT_TRUE(driver.tap(formationPage()->getChildByTag(tag)));
    }
    float highlightX(engine::Node* highlight) const { return highlight->getPositionX() - pointZ.x; }
    // Vertical positions are scaled by gameScale, so this is divided out after the origin is taken
    // off. Horizontal ones are only shifted, which is why highlightX() does not divide.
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
    // The pictures stand in two rows of four. Formation 6 is in the second row (6 / 4 = 1) and the
    // third column (6 % 4 = 2), which gives 442 and 450.
    EXPECT_FLOAT_EQ(highlightX(page->getFormationHighlight()), 442);
    EXPECT_FLOAT_EQ(highlightY(page->getFormationHighlight()), 450);
    EXPECT_FLOAT_EQ(highlightX(page->getTacticHighlight()), 360);
    EXPECT_EQ(page->getTacticLabel(1)->getColor(), engine::Color3B(0, 255, 240));
    EXPECT_EQ(page->getTacticLabel(0)->getColor(), engine::Color3B(255, 255, 255));

    // The columns are not evenly spaced, with steps of 159, 164 and 159. The positions are
    // therefore listed instead of computed.
    const struct {
        int tag;
        float x;
        float y;
    } pictures[] = {{TeamFormationLayer::kFirstFormation, 119, 680},
                    {TeamFormationLayer::kFirstFormation + 1, 278, 680},
                    {TeamFormationLayer::kFirstFormation + 2, 442, 680},
                    {TeamFormationLayer::kFirstFormation + 3, 601, 680},
                    {TeamFormationLayer::kFirstFormation + 4, 119, 450},
                    {TeamFormationLayer::kFirstFormation + 5, 278, 450},
                    {TeamFormationLayer::kFirstFormation + 6, 442, 450},
                    {TeamFormationLayer::kFirstFormation + 7, 601, 450}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.tag);
        tapTag(p.tag);
        EXPECT_EQ(page->formation, p.tag - TeamFormationLayer::kFirstFormation);
        EXPECT_FLOAT_EQ(highlightX(page->getFormationHighlight()), p.x);
        EXPECT_FLOAT_EQ(highlightY(page->getFormationHighlight()), p.y);
    }
    for (int tactic = 0; tactic < 3; ++tactic) {
        tapTag(TeamFormationLayer::kFirstTactic + tactic);
        EXPECT_EQ(page->tactic, tactic);
        EXPECT_FLOAT_EQ(highlightX(page->getTacticHighlight()), 150 + 210 * tactic);
        // All three labels are checked after each tap, because the one picked before has to turn
        // white again.
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(page->getTacticLabel(other)->getColor(),
                      other == tactic ? engine::Color3B(0, 255, 240) : engine::Color3B(255, 255, 255));
    }
    EXPECT_NE(driver.findByText("4-4-2"), nullptr);
    EXPECT_NE(driver.findByText("5-3-2"), nullptr);
    EXPECT_NE(driver.findByText("攻守平衡"), nullptr);
}

TEST_F(FormationTest, CodesOutsideTheirRangesLeaveTheHighlightsUnplaced) {
    // Valid formations are 0 to 7 and valid tactics 0 to 2, so 9 is too high and -1 too low.
    clubInfo["usedFormation"] = 9;
    clubInfo["usedTactics"] = -1;
    TeamFormationLayer* page = openFormation();
    // The raw position is read here, without highlightX(). A highlight that was never placed stays
    // at 0 and does not carry the page's origin.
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
    tapTag(TeamFormationLayer::kConfirm);
    // The loading sign must be up right after the tap, before any reply has been looked at. The
    // first look comes after half a second, which the 0.6 seconds below cover.
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    pass(0.6);
    EXPECT_EQ(lastBody("t003"), parsed(R"({"formation":2,"tactic":0})"));
    EXPECT_EQ(tipText(), "阵型战术设置成功！");
    ASSERT_NE(lastTip(), nullptr);
    // There is nothing to decide after a save, so the tip has no cancel button. Its OK is the way
    // back to the team page.
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    EXPECT_NE(formationPage(), nullptr) << "the page waits for the tip's OK";
    const Json::Value saved = parsed(ConfigDao::getStringForKey("clubInfo"));
    EXPECT_EQ(saved["usedFormation"].asInt(), 2);
    EXPECT_EQ(saved["usedTactics"].asInt(), 0);
    // The name was not part of the request but is in the stored text. The whole club record is
    // written, not just the two changed values.
    EXPECT_EQ(saved["clubName"].asString(), "晨星");
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    pass(0.3);
    EXPECT_EQ(formationPage(), nullptr);
    EXPECT_TRUE(tips().empty());
    TeamMainLayer* team = hubPage<TeamMainLayer>(hub::kTeamPage);
    EXPECT_TRUE(team->isTouchEnabled());
    EXPECT_FLOAT_EQ(team->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
}

TEST_F(FormationTest, ATacticChangeAndAFormationChangedBackAreSaves) {
    clubInfo["usedFormation"] = 3;
    clubInfo["usedTactics"] = 0;
    answerRet("t003", 0);
    openFormation();
    // The pick goes from 3 to 5 and back to 3. What counts at the confirm is whether the formation
    // differs from the club's, not whether a picture was tapped, so this is sent as a save and no
    // line-up page opens.
    tapTag(TeamFormationLayer::kFirstFormation + 5);
    tapTag(TeamFormationLayer::kFirstFormation + 3);
    tapTag(TeamFormationLayer::kFirstTactic + 2);
    tapTag(TeamFormationLayer::kConfirm);
    pass(0.6);
    EXPECT_EQ(lastBody("t003"), parsed(R"({"formation":3,"tactic":2})"));
    EXPECT_EQ(json::getInt(clubInfo, "usedTactics"), 2);
    EXPECT_EQ(hubChild(TeamSquadLayer::kTag), nullptr);
}

TEST_F(FormationTest, RefusalsKeepThePageAndItsPicks) {
    struct Case {
        int ret;
        const char* text;
    };
    // Codes 1 and 3 have texts of their own, while 5 stands for a code without one and gets the
    // general error.
    for (const Case& c : {Case{1, "无效的阵型！"}, Case{3, "无效的战术！"}, Case{5, "系统异常！"}}) {
        SCOPED_TRACE(c.ret);
        clubInfo["usedFormation"] = 1;
        clubInfo["usedTactics"] = 1;
        answerRet("t003", c.ret);
        TeamFormationLayer* page = openFormation();
        tapTag(TeamFormationLayer::kFirstTactic);
        tapTag(TeamFormationLayer::kConfirm);
        pass(0.6);
        EXPECT_EQ(tipText(), c.text);
        EXPECT_EQ(formationPage(), page);
        // The page keeps the new tactic 0 so that the player can try again, but the club record
        // stays at 1 and nothing is stored. The values change only after a success.
        EXPECT_EQ(page->tactic, 0);
        EXPECT_EQ(json::getInt(clubInfo, "usedTactics"), 1);
        EXPECT_EQ(ConfigDao::getStringForKey("clubInfo"), "");
        closeTips();
        // Both pages are removed so that the next round can open new ones under the same tags. The
        // 1.1 seconds let the click window run out.
        page->removeFromParent();
        hubChild(hub::kTeamPage)->removeFromParent();
        pass(1.1);
    }
}

TEST_F(FormationTest, NoReplyGivesUpAtTheTwelfthCheck) {
    clubInfo["usedFormation"] = 0;
    openFormation();
    tapTag(TeamFormationLayer::kConfirm);
    // No answer is set up for "t003" here. Twelve checks half a second apart end at 6.0 seconds,
    // so the loading sign is still there at 5.8 and gone at 6.2.
    pass(5.8);
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    pass(0.4);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(tipText(), "服务器连接超时！！！");
    EXPECT_NE(formationPage(), nullptr);
}

TEST_F(FormationTest, HostileRepliesEndTheWaitAndSaveOnlyWhatReadsAsSuccess) {
    using testsupport::edge::Reads;
    std::vector<testsupport::edge::HostileReply> cases = testsupport::edge::hostileResults("{\"ret\":#}", "{}");
    // This is valid JSON but an array without any "ret", so it must end in the general error. The
    // case after it has a good code beside a null character in another field, which must not spoil
    // the success.
    cases.push_back({"[0]", Reads::Unreadable});
    cases.push_back({R"({"ret":0,"x":"\u0000"})", Reads::Success});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        clubInfo["usedFormation"] = 1;
        clubInfo["usedTactics"] = 1;
        // A success in an earlier round leaves a stored club record behind. Without this reset the
        // check for an empty store would fail in the next refused round.
        ConfigDao::setString("clubInfo", "");
        answerHostile("t003", c);
        TeamFormationLayer* page = openFormation();
        tapTag(TeamFormationLayer::kFirstTactic);
        tapTag(TeamFormationLayer::kConfirm);
        pass(0.6);
        endHostileWait(c);
        const bool saved = c.reads == Reads::Success;
        EXPECT_EQ(tipText(), saved                         ? "阵型战术设置成功！"
                             : c.reads == Reads::NoAnswer ? "服务器连接超时！！！"
                                                          : "系统异常！");
        EXPECT_EQ(json::getInt(clubInfo, "usedTactics"), saved ? 0 : 1);
        EXPECT_EQ(ConfigDao::getStringForKey("clubInfo").empty(), !saved);
        closeTips();
        // After a success closing the tip may already have closed the page, and after the other
        // replies it is still open. The old pointer is only used if the page found by its tag is
        // the same one.
        if (formationPage() == page) page->removeFromParent();
        if (engine::Node* team = hubChild(hub::kTeamPage)) team->removeFromParent();
        pass(1.1);
    }
}

TEST_F(FormationTest, BackAndConfirmShareTheOneSecondWindowPicksDoNot) {
    clubInfo["usedFormation"] = 0;
    // A refusal is used because it leaves the page open, so that the back can be tried within the
    // same window.
    answerRet("t003", 3);
    TeamFormationLayer* page = openFormation();
    tapTag(TeamFormationLayer::kConfirm);  // the first click after opening is taken
    const uint32_t confirmedAt = Global::millisecondNow();
    pass(0.6);  // answered with a refusal
    closeTips();
    // The picks still act at once.
    tapTag(TeamFormationLayer::kFirstFormation + 4);
    EXPECT_EQ(page->formation, 4);
    tapTag(TeamFormationLayer::kFirstFormation);
    // The wait for the reply and the closing of the tip have already used up part of the window.
    // Only the rest is added: if 600 ms have passed, 399 more lead to exactly 999.
    advanceMs(999 - static_cast<int>(Global::millisecondsSince(confirmedAt)));
    tapTag(TeamFormationLayer::kBack);
    EXPECT_EQ(formationPage(), page) << "999 ms after the confirm the back waits";
    // The ignored back does not start a new window. One more millisecond makes 1000 since the
    // confirm, and the next tap is taken.
    advanceMs(1);
    tapTag(TeamFormationLayer::kBack);
    pass(0.3);
    EXPECT_EQ(formationPage(), nullptr);
}

TEST_F(FormationTest, ANewFormationGoesToAnEmptyLineUpAndItsBackKeepsTheUnsavedPicks) {
    clubInfo["usedFormation"] = 0;
    clubInfo["usedTactics"] = 2;
    storeMany("p", 3);
    // The club has a crew of two, so the empty line-up below is a result of the new formation and
    // not of missing data.
    setCrew({"p1", "p2"});
    openFormation();
    tapTag(TeamFormationLayer::kFirstFormation + 7);
    tapTag(TeamFormationLayer::kFirstTactic + 1);
    tapTag(TeamFormationLayer::kConfirm);
    pass(0.3);
    EXPECT_EQ(formationPage(), nullptr);
    TeamSquadLayer* squad = hubPage<TeamSquadLayer>(TeamSquadLayer::kTag);
    ASSERT_NE(squad, nullptr);
    EXPECT_EQ(squad->formation, 7);
    EXPECT_EQ(squad->tactic, 1);
    EXPECT_TRUE(squad->storedCrew.empty());
    EXPECT_TRUE(squad->getSlotList().empty());
    EXPECT_EQ(tipText(), "阵型设置将在设置相应阵容后生效，请设置阵容。");
    EXPECT_EQ(squad->getChildByTag(TeamSquadLayer::kNameTag)->getDescriptionText(), "请选择");
    EXPECT_FLOAT_EQ(squad->getPositionX(), pointZ.x);
    // Nothing is sent or changed at this point. The new formation takes effect only with a
    // matching line-up, so the club record still says 0.
    EXPECT_EQ(requestsOf("t003"), 0u);
    EXPECT_EQ(json::getInt(clubInfo, "usedFormation"), 0);
    EXPECT_FALSE(hubPage<TeamMainLayer>(hub::kTeamPage)->isTouchEnabled());
    closeTips();

    pass(1.1);
    ASSERT_TRUE(driver.tap(squad->getChildByTag(TeamSquadLayer::kBack)));
    pass(0.3);
    EXPECT_EQ(hubChild(TeamSquadLayer::kTag), nullptr);
    // This is a newly opened page, yet it shows 7 and 1 and not the club's 0 and 2. The line-up
    // page has to hand the unsaved picks back when it closes.
    TeamFormationLayer* again = formationPage();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->formation, 7);
    EXPECT_EQ(again->tactic, 1);
    EXPECT_FLOAT_EQ(highlightX(again->getFormationHighlight()), 601);
    EXPECT_FLOAT_EQ(highlightY(again->getFormationHighlight()), 450);
    EXPECT_EQ(again->getTacticLabel(1)->getColor(), engine::Color3B(0, 255, 240));
    // Its confirm hands over again.
    pass(1.1);
    // Formation 7 still differs from the club's 0, so the confirm leads to the line-up again. If
    // the hand-back had changed the club record, it would have sent a save instead.
    tapTag(TeamFormationLayer::kConfirm);
    pass(0.3);
    EXPECT_NE(hubPage<TeamSquadLayer>(TeamSquadLayer::kTag), nullptr);
    EXPECT_EQ(requestsOf("t003"), 0u);
}

}  // namespace
