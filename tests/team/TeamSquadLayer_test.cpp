// The starting-eleven page: slots by formation, the stored line-up in slots and rows, the row
// pickers with their exclusions, the one-key fill, the totals, the save with "t002" or "t008" and
// what a success stores, the back by stored line-up, the click window and formations without slots.
#include "team/TeamSquadLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/UtilDialog.h"
#include "data/CrewName.h"
#include "data/Team.h"
#include "platform/engine/TextMetrics.h"
#include "team/TeamFormationLayer.h"
#include "tests/support/EdgeNumbers.h"
#include "tests/team/TeamPageFixture.h"

namespace {

using teamtest::Player;

// Fixture for the line-up page. It opens the page in one of two ways, and the helpers then read it
// through child tags: a base tag plus the slot number, where slots run from 0 to 10, forwards
// first and the goalkeeper last. The tests act by taps on the page and check its rows, its tips,
// the requests sent and what was stored.
class SquadTest : public teamtest::TeamPageTest {
protected:
    // The page as the team page opens it (the stored line-up, slots, rows).
    TeamSquadLayer* openFromTeam() {
        // The team page has to exist first, with its touch turned off, because the line-up page
        // lies above it in the hub. Tests that go back or close the page check that the team page
        // takes touches again.
        TeamMainLayer* team = openTeamPage();
        team->setTouchEnabled(false);
        engine::Node* page = hub::PageFactory::make(pages::kTeamSquadLayer);
        hubLayer()->addChild(page, 20, TeamSquadLayer::kTag);
        auto* squad = dynamic_cast<TeamSquadLayer*>(page);
        squad->show(hub::kTeamPage);
        // The wait runs past the one second in which further clicks are ignored, so the first tap
        // of a test is accepted. Tips are left open here, as one test reads the tip shown on
        // opening.
        pass(1.1);
        return squad;
    }
    // The page as the formation page hands a new formation over.
    TeamSquadLayer* openNew(int formation, int tactic) {
        TeamMainLayer* team = openTeamPage();
        team->setTouchEnabled(false);
        TeamSquadLayer* squad = TeamSquadLayer::create();
        // Formation and tactic are set before the two init calls, so that the slots are laid out
        // for the new formation and not for the stored one. The tactic also decides the save: -1
        // sends "t002", while 0 or more sends "t008" with formation and tactic.
        squad->formation = formation;
        squad->tactic = tactic;
        squad->initPlayersPosition();
        squad->initSelectCards(true);
        hubLayer()->addChild(squad, 20, TeamSquadLayer::kTag);
        squad->show(TeamFormationLayer::kTag);
        pass(1.1);
        // Tips raised while opening are closed here, so a later tipText() can only come from what
        // the test itself does.
        closeTips();
        return squad;
    }
    TeamSquadLayer* squadPage() const { return hubPage<TeamSquadLayer>(TeamSquadLayer::kTag); }
    // The page is looked up again on every call, since a tap may have removed it. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void tapTag(int tag) {
        ASSERT_NE(squadPage(), nullptr);
        ASSERT_TRUE(driver.tap(squadPage()->getChildByTag(tag)));
    }
    // Design point of a slot's head.
    engine::Point slotAt(TeamSquadLayer* squad, int slot) const {
        // Turns the node position back into design units: the origin is taken off both axes, but
        // only the height is divided by the scale. A slot that was not drawn gives (-1, -1), which
        // matches no expected point.
        engine::Node* head = squad->getChildByTag(TeamSquadLayer::kHeadTag + slot);
        if (!head) return engine::Point(-1, -1);
        return engine::Point(head->getPositionX() - pointZ.x, (head->getPositionY() - pointZ.y) / gameScale);
    }
    // "(none)" means the slot was not drawn at all, which differs from a drawn but empty slot,
    // whose text is "请选择".
    std::string slotName(TeamSquadLayer* squad, int slot) const {
        engine::Node* name = squad->getChildByTag(TeamSquadLayer::kNameTag + slot);
        return name ? name->getDescriptionText() : "(none)";
    }
    static std::vector<std::string> ids(const CardArray& cards) {
        std::vector<std::string> out;
        for (const CardRef& card : cards) out.push_back(card->playerID);
        return out;
    }
    // Players of each position, strongest first within their prefix: "f1" > "f2" > ...
    static void storeSquad(int forwards, int midfielders, int defenders, int keepers) {
        // Positions are 1 forward, 2 midfielder, 3 defender and 4 goalkeeper, the same numbers
        // that getRow takes.
        const struct {
            const char* prefix;
            int count;
            int position;
        } groups[] = {{"f", forwards, 1}, {"m", midfielders, 2}, {"d", defenders, 3}, {"g", keepers, 4}};
        for (const auto& g : groups) {
            for (int i = 1; i <= g.count; ++i) {
                Player p(g.prefix + std::to_string(i));
                p.position = g.position;
                // Only the attack value differs within a group, so it alone sets the order: number
                // 1 gets 490, number 2 gets 480 and so on, all with a defence of 400.
                p.offense = 500 - 10 * i;
                p.defense = 400;
                p.playerClass = 2;
                store(p);
            }
        }
    }
    // Looks for the card picker inside the open dialog. The result is null both when no dialog is
    // open and when the dialog holds no picker, so a tip or another dialog is not mistaken for
    // one.
    UtilChooseCardsLayer* picker() const {
        auto* dialog = dynamic_cast<UtilDialog*>(driver.find({popup::kDialogTag}));
        if (!dialog) return nullptr;
        for (engine::Node* child : dialog->getContentPanel()->getChildren())
            if (auto* p = dynamic_cast<UtilChooseCardsLayer*>(child)) return p;
        return nullptr;
    }
};

TEST_F(SquadTest, SlotsStandWhereTheFormationPutsThem) {
    struct Case {
        int formation;
        std::vector<engine::Point> points;
    };
    // The points are listed in slot order, from the forwards at height 807 down to the goalkeeper
    // at 262. Each row is centred near x 390 with steps of about 103: two forwards stand at 338
    // and 441, a single one at 390. Formation 5 is 1-6-3 from the front, formation 2 is 1-5-4 and
    // formation 0 is 2-4-4.
    const Case cases[] = {
        {5,
         {{390, 807},
          {134, 630},
          {236, 630},
          {338, 630},
          {441, 630},
          {544, 630},
          {647, 630},
          {287, 440},
          {390, 440},
          {493, 440},
          {390, 262}}},
        {2,
         {{390, 807},
          {184, 630},
          {287, 630},
          {390, 630},
          {493, 630},
          {596, 630},
          {236, 440},
          {338, 440},
          {441, 440},
          {544, 440},
          {390, 262}}},
        {0,
         {{338, 807},
          {441, 807},
          {236, 630},
          {338, 630},
          {441, 630},
          {544, 630},
          {236, 440},
          {338, 440},
          {441, 440},
          {544, 440},
          {390, 262}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formation);
        TeamSquadLayer* squad = openNew(c.formation, 0);
        for (int slot = 0; slot < 11; ++slot) {
            const engine::Point at = slotAt(squad, slot);
            EXPECT_FLOAT_EQ(at.x, c.points[slot].x) << slot;
            EXPECT_NEAR(at.y, c.points[slot].y, 0.01) << slot;
            EXPECT_EQ(slotName(squad, slot), "请选择");
            // The name hangs 80 design units below its head, so the offset has to be compared
            // after the scale is divided out.
            EXPECT_NEAR((squad->getChildByTag(TeamSquadLayer::kNameTag + slot)->getPositionY() - pointZ.y) /
                            gameScale,
                        c.points[slot].y - 80, 0.01);
            EXPECT_EQ(squad->getChildByTag(TeamSquadLayer::kHeadTag + slot)->getPictureName(), "no_head.png");
        }
        // The twelfth tag must be free: eleven slots are drawn whatever the formation in the
        // table.
        EXPECT_EQ(squad->getChildByTag(TeamSquadLayer::kHeadTag + 11), nullptr);
        // Both pages are taken down before the next round, because openNew() opens a new team page
        // and adds a new line-up page under the same tags.
        squad->removeFromParent();
        hubChild(hub::kTeamPage)->removeFromParent();
        pass(0.1);
    }
}

TEST_F(SquadTest, TheStoredLineUpFillsSlotsRowsAndTotals) {
    storeSquad(2, 4, 4, 1);
    clubInfo["usedFormation"] = 0;
    // The stored ids are in slot order, so formation 0 cuts them into rows of 2, 4, 4 and 1. Slot
    // 0 is therefore f1 and slot 10 is g1.
    setCrew({"f1", "f2", "m1", "m2", "m3", "m4", "d1", "d2", "d3", "d4", "g1"});
    TeamSquadLayer* squad = openFromTeam();
    EXPECT_EQ(squad->tactic, -1);
    EXPECT_EQ(ids(squad->getRow(1)), (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(ids(squad->getRow(2)), (std::vector<std::string>{"m1", "m2", "m3", "m4"}));
    EXPECT_EQ(ids(squad->getRow(3)), (std::vector<std::string>{"d1", "d2", "d3", "d4"}));
    EXPECT_EQ(ids(squad->getRow(4)), (std::vector<std::string>{"g1"}));
    EXPECT_EQ(slotName(squad, 0), "Nf1");
    EXPECT_EQ(slotName(squad, 10), "Ng1");
    EXPECT_EQ(squad->getChildByTag(TeamSquadLayer::kHeadTag)->getPictureName(), "head/1.png");
    // storeSquad() gives its players class 2, and the frame around the head shows that class as
    // green.
    EXPECT_EQ(
        dynamic_cast<ui::Layout*>(squad->getChildByTag(TeamSquadLayer::kFrameTag))->getBackGroundColor(),
        engine::Color3B(0, 255, 0));
    // The expected totals come from Team, which reads the same stored line-up. The check above
    // zero matters, because a line-up that could not be read would also show "0" and the
    // comparison would then prove nothing.
    Team team;
    team.getInfo();
    ASSERT_GT(team.offense, 0);
    EXPECT_EQ(squad->getAttackLabel()->getString(), team.offenseText);
    EXPECT_EQ(squad->getDefenceLabel()->getString(), team.defenseText);
}

// A name under its slot fits the slot's box (105 x 50 at size 20): on one line when it can, else on
// two broken between the name's parts, never with one character left alone on a line.
TEST_F(SquadTest, NamesUnderTheSlotsBreakBetweenTheirParts) {
    struct Slot {
        const char* name;
        std::vector<std::string> lines;
    };
    // At size 20 a full-width character takes about 20, so five fit into 105 and six do not. A
    // name with a dot breaks after it. "克里斯蒂安" fills its line already, so the dot is dropped
    // there. "欧阳娜娜娜娜" has no dot and is split three and three, since five and one would leave a
    // single character alone.
    const Slot slots[] = {
        {"卢卡·奥卡福", {"卢卡·", "奥卡福"}},
        {"帕布罗·帕克", {"帕布罗·", "帕克"}},
        {"阿德里安·卡瓦略", {"阿德里安·", "卡瓦略"}},
        {"克里斯蒂安·冈萨雷斯", {"克里斯蒂安", "冈萨雷斯"}},
        {"欧阳娜娜娜娜", {"欧阳娜", "娜娜娜"}},
        {"维克多·林德", {"维克多·", "林德"}},
        {"王志强", {"王志强"}},
        {"Nd3", {"Nd3"}},
        {"卢卡斯·米勒", {"卢卡斯·", "米勒"}},
        {"德扬·马丁内斯", {"德扬·", "马丁内斯"}},
        {"托马斯·贝克尔", {"托马斯·", "贝克尔"}},
    };
    std::vector<std::string> ids;
    for (int i = 0; i < 11; ++i) {
        Player p("p" + std::to_string(i));
        // The index sets the position so that the players fit formation 0: 0 and 1 forwards, 2 to
        // 5 midfielders, 6 to 9 defenders, 10 the goalkeeper. Name number i then stands in slot i.
        p.position = i < 2 ? 1 : i < 6 ? 2 : i < 10 ? 3 : 4;
        p.name = slots[i].name;
        store(p);
        ids.push_back(p.id);
    }
    clubInfo["usedFormation"] = 0;
    setCrew(ids);
    TeamSquadLayer* squad = openFromTeam();
    for (int slot = 0; slot < 11; ++slot) {
        SCOPED_TRACE(slots[slot].name);
        auto* label = dynamic_cast<ui::Label*>(squad->getChildByTag(TeamSquadLayer::kNameTag + slot));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLines(), slots[slot].lines);
        const engine::Rect box = label->worldBoundingBox();
        EXPECT_FLOAT_EQ(box.size.width, 105);
        EXPECT_FLOAT_EQ(box.size.height, 50);
        for (const std::string& line : label->getLines()) {
            EXPECT_LE(engine::text::measureLine(line, 20), box.size.width) << line;
            EXPECT_GT(engine::text::characterCount(line), 1u) << line;
        }
        // The lines together must stay within the height of 50, which leaves at most 25 for each
        // of two lines.
        EXPECT_LE(engine::text::lineHeight(20) * label->getLines().size(), box.size.height);
    }
}

TEST_F(SquadTest, AStoredLineUpMissingPlayersGivesAShorterListAndZeroTotals) {
    storeSquad(2, 4, 4, 1);
    clubInfo["usedFormation"] = 0;
    // "gone" has no stored player, so it is skipped and everyone after it moves up one slot. The
    // midfielder m1 lands in slot 1, the goalkeeper in slot 9, and slot 10 stays empty. With ten
    // players the totals are not worked out and show 0.
    setCrew({"f1", "gone", "m1", "m2", "m3", "m4", "d1", "d2", "d3", "d4", "g1"});
    TeamSquadLayer* squad = openFromTeam();
    EXPECT_EQ(squad->getSlotList().size(), 10u);
    EXPECT_EQ(slotName(squad, 1), "Nm1");
    EXPECT_EQ(slotName(squad, 9), "Ng1");
    EXPECT_EQ(slotName(squad, 10), "请选择");
    EXPECT_EQ(squad->getAttackLabel()->getString(), "0");
    tapTag(TeamSquadLayer::kConfirm);
    EXPECT_EQ(tipText(), "所选的球员数与所用阵型球员数不符合。");
    // The wait gives a request time to go out, so that the count of zero shows the save was
    // stopped by the check of the number of players.
    pass(1.0);
    EXPECT_EQ(requestsOf("t002"), 0u);
}

TEST_F(SquadTest, NoStoredLineUpFromTheTeamPageTipsAndBackGoesToAFormationPage) {
    clubInfo["usedFormation"] = 4;
    clubInfo["usedTactics"] = 2;
    TeamSquadLayer* squad = openFromTeam();
    EXPECT_EQ(tipText(), "阵型设置将在设置相应阵容后生效，请设置阵容。");
    EXPECT_TRUE(squad->getSlotList().empty());
    EXPECT_EQ(squad->getAttackLabel()->getString(), "0");
    closeTips();
    tapTag(TeamSquadLayer::kBack);
    pass(0.3);
    EXPECT_EQ(squadPage(), nullptr);
    auto* formation = hubPage<TeamFormationLayer>(TeamFormationLayer::kTag);
    ASSERT_NE(formation, nullptr);
    // The formation page gets the formation from the club data but no tactic: the stored tactic 2
    // is not taken over, because this page was opened with -1. That is why none of the three
    // tactic labels is coloured.
    EXPECT_EQ(formation->formation, 4);
    EXPECT_EQ(formation->tactic, -1);
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(formation->getTacticLabel(t)->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(SquadTest, BackWithAStoredLineUpReturnsToTheTeamPageAndSavesNothing) {
    storeSquad(2, 4, 4, 1);
    setCrew({"f1", "f2", "m1", "m2", "m3", "m4", "d1", "d2", "d3", "d4", "g1"});
    const std::string before = ConfigDao::getStringForKey("crew");
    openFromTeam();
    tapTag(TeamSquadLayer::kOneKey);
    pass(1.1);
    tapTag(TeamSquadLayer::kBack);
    pass(0.3);
    EXPECT_EQ(squadPage(), nullptr);
    EXPECT_EQ(hubChild(TeamFormationLayer::kTag), nullptr);
    TeamMainLayer* team = hubPage<TeamMainLayer>(hub::kTeamPage);
    // Opening the line-up turned the team page's touch off, so Back has to turn it on again and
    // leave the page at its normal place.
    EXPECT_TRUE(team->isTouchEnabled());
    EXPECT_FLOAT_EQ(team->getPositionX(), pointZ.x);
    EXPECT_EQ(ConfigDao::getStringForKey("crew"), before);
}

TEST_F(SquadTest, OneKeyFillTakesTheStrongestOfEachPositionAndSavesA433) {
    storeSquad(4, 4, 5, 2);
    answerRet("t002", 0);
    clubInfo["usedFormation"] = 1;
    // One stored player is enough to count as a stored line-up. He is the weakest forward and must
    // be gone from the row after the fill, which picks from all stored players.
    setCrew({"f4"});
    // The name list is emptied first, so that the eleven names found later can only come from the
    // successful save.
    crewName.clear();
    TeamSquadLayer* squad = openFromTeam();
    closeTips();
    tapTag(TeamSquadLayer::kOneKey);
    EXPECT_EQ(ids(squad->getRow(1)), (std::vector<std::string>{"f1", "f2", "f3"}));
    EXPECT_EQ(ids(squad->getRow(2)), (std::vector<std::string>{"m1", "m2", "m3"}));
    EXPECT_EQ(ids(squad->getRow(3)), (std::vector<std::string>{"d1", "d2", "d3", "d4"}));
    EXPECT_EQ(ids(squad->getRow(4)), (std::vector<std::string>{"g1"}));
    EXPECT_NE(driver.findByText("一键生成完成"), nullptr);
    pass(1.5);
    EXPECT_EQ(driver.findByText("一键生成完成"), nullptr);
    tapTag(TeamSquadLayer::kConfirm);
    pass(0.6);
    // The keys count from 1 while slots count from 0, so slot 3 with m1 is sent as "4". The whole
    // body is compared, which also shows that "t002" carries neither formation nor tactic.
    EXPECT_EQ(lastBody("t002"),
              parsed(R"({"crew":{"1":"f1","2":"f2","3":"f3","4":"m1","5":"m2","6":"m3","7":"d1","8":"d2",)"
                     R"("9":"d3","10":"d4","11":"g1"}})"));
    EXPECT_EQ(tipText(), "阵容设置成功！");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    EXPECT_EQ(parsed(ConfigDao::getStringForKey("crew")), lastBody("t002")["crew"]);
    ASSERT_EQ(crewName.size(), 11u);
    EXPECT_EQ(crewName.front(), "Nf1");
    EXPECT_EQ(ConfigDao::getStringForKey("clubInfo"), "") << "t002 stores no formation";
    // The page drops its line-up as soon as the save succeeds, before the tip is confirmed.
    EXPECT_TRUE(squad->getSlotList().empty());
    // The flags are lowered here so that any raised flag, or any change on the team page, comes
    // from closing this page.
    status["teamInfoStatus"] = false;
    status["cardTypeStatus"] = false;
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    pass(0.3);
    EXPECT_EQ(squadPage(), nullptr);
    // The team page may have acted on the flags within the 0.3 seconds and lowered them again. A
    // style line that no longer reads all zeros is therefore accepted as a sign of the refresh
    // too.
    EXPECT_TRUE(json::getBool(status, "teamInfoStatus") || json::getBool(status, "cardTypeStatus") ||
                hubPage<TeamMainLayer>(hub::kTeamPage)->getStyleLabel()->getString() !=
                    "球员风格：力－0　速－0　技－0　全－0");
    EXPECT_TRUE(hubPage<TeamMainLayer>(hub::kTeamPage)->isTouchEnabled());
}

TEST_F(SquadTest, TheCloseRaisesBothRefreshFlags) {
    storeSquad(2, 4, 4, 1);
    answerRet("t002", 0);
    setCrew({"f1", "f2", "m1", "m2", "m3", "m4", "d1", "d2", "d3", "d4", "g1"});
    TeamSquadLayer* squad = openFromTeam();
    tapTag(TeamSquadLayer::kConfirm);
    pass(0.6);
    ASSERT_EQ(tipText(), "阵容设置成功！");
    status["teamInfoStatus"] = false;
    status["cardTypeStatus"] = false;
    // The close is called directly and no frame runs after it, so both flags can be read before
    // the team page has a chance to use them up.
    squad->onClickClose();
    EXPECT_TRUE(json::getBool(status, "teamInfoStatus"));
    EXPECT_TRUE(json::getBool(status, "cardTypeStatus"));
    EXPECT_TRUE(tips().empty());
}

TEST_F(SquadTest, OneKeyFillTakesPlayersOfEqualStrengthInTheOrderTheyWereStored) {
    storeSquad(0, 4, 5, 0);
    // Forwards and keepers of one strength; the colours would order them otherwise.
    const struct {
        const char* id;
        // Sorted by colour the forwards would come out as fb, fd, fc and the goalkeeper as gb. The
        // stored order gives fa, fb, fc and ga, with fd left over as the fourth for three places.
        int position;
        int colour;
    } equals[] = {{"fa", 1, 1}, {"fb", 1, 5}, {"fc", 1, 3}, {"fd", 1, 4}, {"ga", 4, 2}, {"gb", 4, 5}};
    for (const auto& e : equals) {
        Player p(e.id);
        p.position = e.position;
        p.offense = 300;
        p.defense = 300;
        p.playerClass = e.colour;
        store(p);
    }
    answerRet("t002", 0);
    clubInfo["usedFormation"] = 1;
    setCrew({"m4"});
    TeamSquadLayer* squad = openFromTeam();
    closeTips();
    tapTag(TeamSquadLayer::kOneKey);
    EXPECT_EQ(ids(squad->getRow(1)), (std::vector<std::string>{"fa", "fb", "fc"}));
    EXPECT_EQ(ids(squad->getRow(4)), (std::vector<std::string>{"ga"}));
}

TEST_F(SquadTest, OneKeyFillShortOfDefendersLeavesEmptySlotsAndTheCountTip) {
    storeSquad(2, 5, 2, 1);
    TeamSquadLayer* squad = openNew(6, 0);  // 5-4-1: five defenders
    tapTag(TeamSquadLayer::kOneKey);
    // One forward and four midfielders fill slots 0 to 4, so the defenders' row starts at slot 5.
    // Its two players take 5 and 6, and the goalkeeper keeps slot 10 instead of moving up.
    EXPECT_EQ(ids(squad->getRow(3)), (std::vector<std::string>{"d1", "d2"}));
    // The list stays eleven long because placeholders hold the empty slots. The save still refuses
    // it, so the check must count real players and not the length of the list.
    EXPECT_EQ(squad->getSlotList().size(), 11u);
    EXPECT_EQ(slotName(squad, 5), "Nd1");
    EXPECT_EQ(slotName(squad, 6), "Nd2");
    for (int slot = 7; slot < 10; ++slot) EXPECT_EQ(slotName(squad, slot), "请选择") << slot;
    EXPECT_EQ(slotName(squad, 10), "Ng1");
    pass(1.1);
    tapTag(TeamSquadLayer::kConfirm);
    EXPECT_EQ(tipText(), "所选的球员数与所用阵型球员数不符合。");
    pass(1.0);
    EXPECT_EQ(requestsOf("t008"), 0u);
}

TEST_F(SquadTest, ARowPickerLeavesOutTheOtherRowsAndTakesTheTickedPlayers) {
    storeSquad(3, 3, 3, 1);
    TeamSquadLayer* squad = openNew(0, 1);
    // Formation 0 has four places in midfield and four in defence but only three players for each,
    // so slots 5 and 9 stay empty.
    tapTag(TeamSquadLayer::kOneKey);  // forwards f1 f2, midfield m1 m2 m3, defence d1 d2 d3, keeper g1
    pass(1.1);
    tapTag(TeamSquadLayer::kForwardsRow);  // the forwards' row
    UtilChooseCardsLayer* p = picker();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mode, 4);
    EXPECT_EQ(p->maxChosen, 2);
    EXPECT_EQ(ids(p->chosenCards), (std::vector<std::string>{"f1", "f2"}));
    // The excluded ids follow the order of the other rows. Placeholders are not among them, so no
    // empty id appears although two slots are empty.
    EXPECT_EQ(p->excludedIds, (std::vector<std::string>{"m1", "m2", "m3", "d1", "d2", "d3", "g1"}));
    EXPECT_EQ(ids(p->listedCards), (std::vector<std::string>{"f1", "f2", "f3"}));
    // Untick f2, tick f3.
    p->onClickChooseCards(dynamic_cast<ui::Widget*>(p->getListView()->getItem(1)));
    p->onClickChooseCards(dynamic_cast<ui::Widget*>(p->getListView()->getItem(2)));
    auto* dialog = dynamic_cast<UtilDialog*>(driver.find({popup::kDialogTag}));
    ASSERT_TRUE(driver.tap(dialog->getOkButton()));
    EXPECT_EQ(driver.find({popup::kDialogTag}), nullptr);
    EXPECT_EQ(ids(squad->getRow(1)), (std::vector<std::string>{"f1", "f3"}));
    EXPECT_EQ(slotName(squad, 1), "Nf3");

    pass(1.1);
    tapTag(TeamSquadLayer::kGoalkeeperRow);  // the goalkeeper: every outfield row is left out
    p = picker();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mode, 7);
    EXPECT_EQ(p->maxChosen, 1);
    // The exclusions are built from the rows as they are now: f3 has replaced f2 in them after the
    // first picker was confirmed.
    EXPECT_EQ(p->excludedIds, (std::vector<std::string>{"f1", "f3", "m1", "m2", "m3", "d1", "d2", "d3"}));
    // Cancel changes nothing.
    ASSERT_TRUE(driver.tap(dynamic_cast<UtilDialog*>(driver.find({popup::kDialogTag}))->getCancelButton()));
    EXPECT_EQ(ids(squad->getRow(4)), (std::vector<std::string>{"g1"}));

    pass(1.1);
    tapTag(TeamSquadLayer::kDefenceRow);  // defence
    p = picker();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mode, 6);
    EXPECT_EQ(p->excludedIds, (std::vector<std::string>{"f1", "f3", "m1", "m2", "m3", "g1"}));
    // Unticking a defender leaves his slot empty.
    p->onClickChooseCards(dynamic_cast<ui::Widget*>(p->getListView()->getItem(0)));
    ASSERT_TRUE(driver.tap(dynamic_cast<UtilDialog*>(driver.find({popup::kDialogTag}))->getOkButton()));
    // getRow() returns real players only, so the row counts two although the formation gives it
    // four slots.
    EXPECT_EQ(squad->getRow(3).size(), 2u);
    EXPECT_EQ(slotName(squad, 9), "请选择");
    // The empty slot holds a placeholder that adds nothing to the totals.
    ASSERT_EQ(squad->getSlotList().size(), 11u);
    EXPECT_TRUE(squad->getSlotList()[9]->playerID.empty());
    // The label still shows the old total right after OK and changes a little later. It is read
    // here and again after a second, when it must be lower and equal to what Team works out for
    // the list with its placeholders.
    const std::string before = squad->getAttackLabel()->getString();
    pass(1.0);
    Team team;
    team.formation = 0;
    EXPECT_EQ(squad->getAttackLabel()->getString(), std::to_string(team.getOffense(squad->getSlotList())));
    EXPECT_LT(std::stoi(squad->getAttackLabel()->getString()), std::stoi(before));
}

TEST_F(SquadTest, ANewFormationIsSavedWithT008AndStoredOnSuccess) {
    storeSquad(3, 4, 3, 1);
    answerRet("t008", 0);
    clubInfo["usedFormation"] = 0;
    clubInfo["usedTactics"] = 0;
    openNew(4, 2);  // 3-4-3
    tapTag(TeamSquadLayer::kOneKey);
    pass(1.1);
    tapTag(TeamSquadLayer::kConfirm);
    pass(0.6);
    const Json::Value body = lastBody("t008");
    EXPECT_EQ(body["formation"].asInt(), 4);
    EXPECT_EQ(body["tactic"].asInt(), 2);
    EXPECT_EQ(body["crew"]["1"].asString(), "f1");
    EXPECT_EQ(body["crew"]["11"].asString(), "g1");
    // Three members and no more: formation, tactic and crew.
    EXPECT_EQ(body.size(), 3u);
    EXPECT_EQ(tipText(), "阵型、战术和阵容设置成功！");
    // The new formation and tactic must be kept in memory as well as in the stored club data,
    // since both started from 0.
    EXPECT_EQ(json::getInt(clubInfo, "usedFormation"), 4);
    EXPECT_EQ(json::getInt(clubInfo, "usedTactics"), 2);
    const Json::Value saved = parsed(ConfigDao::getStringForKey("clubInfo"));
    EXPECT_EQ(saved["usedFormation"].asInt(), 4);
    EXPECT_EQ(parsed(ConfigDao::getStringForKey("crew")), body["crew"]);
    EXPECT_EQ(requestsOf("t002"), 0u);

    // The formation page opened again starts from the new formation and tactic.
    TeamFormationLayer* again = TeamFormationLayer::create();
    EXPECT_EQ(again->formation, 4);
    EXPECT_EQ(again->tactic, 2);
}

TEST_F(SquadTest, SaveCodesOfBothCommands) {
    struct Case {
        int tactic;
        int ret;
        const char* text;
    };
    // The same code can mean different things to the two commands: 1 is a data error for "t002"
    // but an invalid formation for "t008". Codes without a text of their own, here 4 and 12, give
    // the general system error.
    const Case cases[] = {{-1, 1, "数据错误！"}, {-1, 3, "无效的战术！"}, {-1, 11, "数据错误！"},
                          {-1, 4, "系统异常！"}, {1, 1, "无效的阵型！"},  {1, 3, "无效的战术！"},
                          {1, 11, "数据错误！"}, {1, 12, "系统异常！"}};
    storeSquad(2, 4, 4, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tactic << " " << c.ret);
        const char* code = c.tactic == -1 ? "t002" : "t008";
        answerRet(code, c.ret);
        clubInfo["usedFormation"] = 0;
        // Requests add up over the rounds, so each round compares with the count taken before its
        // own save.
        const size_t before = requestsOf(code);
        TeamSquadLayer* squad = openNew(0, c.tactic);
        tapTag(TeamSquadLayer::kOneKey);
        pass(1.1);
        tapTag(TeamSquadLayer::kConfirm);
        pass(0.6);
        EXPECT_EQ(requestsOf(code), before + 1);
        EXPECT_EQ(tipText(), c.text);
        EXPECT_EQ(squad->getSlotList().size(), 11u) << "the page stays as it was";
        EXPECT_EQ(ConfigDao::getStringForKey("crew"), "");
        closeTips();
        squad->removeFromParent();
        hubChild(hub::kTeamPage)->removeFromParent();
        pass(0.1);
    }
}

TEST_F(SquadTest, HostileSetupRepliesEndTheWaitAndStoreOnlyWhatReadsAsSuccess) {
    // The save with a tactic ("t008").
    using testsupport::edge::Reads;
    std::vector<testsupport::edge::HostileReply> cases = testsupport::edge::hostileResults("{\"ret\":#}", "{}");
    // An array is valid JSON but has no "ret" to read, so it has to be treated like a reply that
    // cannot be read.
    cases.push_back({"[]", Reads::Unreadable});
    storeSquad(2, 4, 4, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        answerHostile("t008", c);
        // A round that reads as success stores the formation and the line-up, so these values are
        // reset each time. Otherwise a later failing round would find the line-up of an earlier
        // one.
        clubInfo["usedFormation"] = 0;
        ConfigDao::setString("crew", "");
        status["cardTypeStatus"] = false;
        TeamSquadLayer* squad = openNew(0, 1);
        tapTag(TeamSquadLayer::kOneKey);
        pass(1.1);
        tapTag(TeamSquadLayer::kConfirm);
        pass(0.6);
        const bool saved = c.reads == Reads::Success;
        // This is checked before the wait is ended, while the reply has arrived but has not yet
        // led to a tip.
        if (c.reads == Reads::Unreadable) {
            EXPECT_FALSE(json::getBool(status, "cardTypeStatus")) << "nothing of the reply is kept";
        }
        endHostileWait(c);
        EXPECT_EQ(tipText(), saved                         ? "阵型、战术和阵容设置成功！"
                             : c.reads == Reads::NoAnswer ? "服务器连接超时！！！"
                                                          : "系统异常！");
        EXPECT_EQ(ConfigDao::getStringForKey("crew").empty(), !saved);
        if (!saved) {
            EXPECT_EQ(squad->getSlotList().size(), 11u) << "the page stays as it was";
        }
        closeTips();
        squad->removeFromParent();
        if (engine::Node* team = hubChild(hub::kTeamPage)) team->removeFromParent();
        pass(1.1);
    }
}

TEST_F(SquadTest, NoReplyGivesUpAtTheTwelfthCheck) {
    storeSquad(2, 4, 4, 1);
    openNew(0, -1);
    tapTag(TeamSquadLayer::kOneKey);
    pass(1.1);
    tapTag(TeamSquadLayer::kConfirm);
    // The loading sign is still up after 5.8 seconds and gone after 6.2, which fits twelve checks
    // half a second apart: 12 x 0.5 = 6.0.
    pass(5.8);
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    pass(0.4);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(tipText(), "服务器连接超时！！！");
    EXPECT_EQ(ConfigDao::getStringForKey("crew"), "");
}

TEST_F(SquadTest, EveryButtonWaitsOneSecondAfterTheLastAcceptedClick) {
    storeSquad(2, 4, 4, 1);
    answerRet("t002", 0);
    openNew(0, -1);
    tapTag(TeamSquadLayer::kOneKey);
    const uint32_t filledAt = Global::millisecondNow();
    advanceMs(999);
    tapTag(TeamSquadLayer::kConfirm);
    pass(0.6);
    EXPECT_EQ(requestsOf("t002"), 0u);
    EXPECT_TRUE(tips().empty());
    // The step is worked out from the time since the fill, so the second tap comes exactly 1000 ms
    // after it; with 999 ms gone, it would be 1. That this tap is accepted also shows that the
    // refused one did not start the second anew.
    advanceMs(1000 - static_cast<int>(Global::millisecondsSince(filledAt)));
    tapTag(TeamSquadLayer::kConfirm);
    pass(0.6);
    EXPECT_EQ(requestsOf("t002"), 1u);
}

TEST_F(SquadTest, AFormationWithoutSlotsDrawsAndFillsNothing) {
    storeSquad(3, 6, 5, 2);
    // Formation 12 has no slots. The stored line-up is complete and there are enough players of
    // each position, so the empty rows can only be due to the formation.
    clubInfo["usedFormation"] = 12;
    setCrew({"f1", "f2", "m1", "m2", "m3", "m4", "d1", "d2", "d3", "d4", "g1"});
    TeamSquadLayer* squad = openFromTeam();
    for (int slot = 0; slot < 11; ++slot)
        EXPECT_EQ(squad->getChildByTag(TeamSquadLayer::kHeadTag + slot), nullptr) << slot;
    for (int row = 1; row <= 4; ++row) EXPECT_TRUE(squad->getRow(row).empty()) << row;
    tapTag(TeamSquadLayer::kOneKey);
    for (int row = 1; row <= 4; ++row) EXPECT_TRUE(squad->getRow(row).empty()) << row;
    pass(1.1);
    tapTag(TeamSquadLayer::kForwardsRow);
    EXPECT_EQ(picker(), nullptr);
    pass(1.1);
    tapTag(TeamSquadLayer::kConfirm);
    // Nobody is chosen and the formation asks for nobody, yet this does not pass as a full
    // line-up: the save ends with the count tip and sends nothing.
    EXPECT_EQ(tipText(), "所选的球员数与所用阵型球员数不符合。");
    pass(1.0);
    EXPECT_EQ(requestsOf("t002"), 0u);
}

TEST_F(SquadTest, APlayerOfLevelZeroShowsInHisSlot) {
    // No goalkeeper is stored here, so the one of level 0 is the only choice for slot 10. He has
    // to appear there with name and head like other players, not as an empty slot.
    storeSquad(2, 4, 4, 0);
    Player keeper("g0");
    keeper.position = 4;
    keeper.level = 0;
    keeper.experience = 0;
    store(keeper);
    TeamSquadLayer* squad = openNew(0, 0);
    tapTag(TeamSquadLayer::kOneKey);
    EXPECT_EQ(ids(squad->getRow(4)), (std::vector<std::string>{"g0"}));
    EXPECT_EQ(slotName(squad, 10), "Ng0");
    EXPECT_EQ(squad->getChildByTag(TeamSquadLayer::kHeadTag + 10)->getPictureName(), "head/1.png");
}

}  // namespace
