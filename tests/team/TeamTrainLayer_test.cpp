// The training page: the player picker and the three slots, the checks before a run (gold by the
// facility's level, then action points, then a choice), the run over the link with its shortest
// show and its give-up, the result lines, the level-up requests and animations, a second run from
// the refreshed values, the way to the shop tab, the back, and the click window.
#include "team/TeamTrainLayer.h"

#include <gtest/gtest.h>

#include <limits>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/UtilDialog.h"
#include "platform/engine/TextMetrics.h"
#include "platform/ui/Label.h"
#include "tests/team/TeamPageFixture.h"

namespace {

using teamtest::Player;

// The shop tab page of the hub, recording the page it was shown over.
class ShopTabStandIn : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(ShopTabStandIn)
    void show(int prev) override {
        shownOver = prev;
        ManageBaseLayer::show(prev);
    }
    // Stays 0 until show() runs, so comparing it with the training page's tag proves both that the
    // shop was shown and which page it was shown over.
    int shownOver = 0;
};

// The starting record can pay for ten runs at level 1, where a run costs 100 gold and 1 action
// point: 1000 gold and 10 points. After one run the tests expect 900 and 9. Tests that need a
// check to fail overwrite single values in clubInfo afterwards.
class TrainTest : public teamtest::TeamPageTest {
protected:
    void SetUp() override {
        // The base set-up goes first, so that the values below are laid over whatever it prepares.
        TeamPageTest::SetUp();
        clubInfo["trainLevel"] = 1;
        clubInfo["money"] = 1000;
        clubInfo["actionPoint"] = 10;
        clubInfo["actionPointMax"] = 30;
    }
    // Builds the state the page is normally reached in: the team page underneath with its touch
    // switched off, and the training page above it under its own tag, which trainPage() needs to
    // find it again. The final pass is longer than the one-second click window, so the first tap
    // of a test counts.
    TeamTrainLayer* openTrain() {
        TeamMainLayer* team = openTeamPage();
        team->setTouchEnabled(false);
        TeamTrainLayer* page = TeamTrainLayer::create();
        hubLayer()->addChild(page, 20, TeamTrainLayer::kTag);
        page->show(hub::kTeamPage);
        pass(1.1);
        return page;
    }
    TeamTrainLayer* trainPage() const { return hubPage<TeamTrainLayer>(TeamTrainLayer::kTag); }
    // A failed ASSERT in a helper leaves only the helper, not the test that called it. The test is
    // marked as failed but goes on, which is why tests check the result of a tap again before
    // using it.
    void tapTag(int tag) {
        ASSERT_NE(trainPage(), nullptr);
        ASSERT_TRUE(driver.tap(trainPage()->getChildByTag(tag)));
    }
    // Looked up afresh on each call, as dialogs come and go during a test. Null means that none is
    // open.
    UtilDialog* dialog() const { return dynamic_cast<UtilDialog*>(driver.find({popup::kDialogTag})); }
    // Searches the content panel of the open dialog by type, since the picker is not held by the
    // page under a known tag. Gives null both when no dialog is open and when the open one holds
    // no picker.
    UtilChooseCardsLayer* picker() const {
        if (!dialog()) return nullptr;
        for (engine::Node* child : dialog()->getContentPanel()->getChildren())
            if (auto* p = dynamic_cast<UtilChooseCardsLayer*>(child)) return p;
        return nullptr;
    }
    // Opens the picker from a slot, ticks the rows of these players, OK.
    void choose(const std::vector<std::string>& ids, int slotTag = TeamTrainLayer::kHeadTag) {
        tapTag(slotTag);
        UtilChooseCardsLayer* p = picker();
        ASSERT_NE(p, nullptr);
        // The ids form the outer loop, so rows are clicked in the order the caller gives and not
        // in list order, and the slots fill in that order. A click toggles a row: an id already
        // chosen would be unticked. An id that is not listed is passed over without a failure.
        for (const std::string& id : ids) {
            for (size_t i = 0; i < p->getListView()->getItemCount(); ++i) {
                ui::Widget* row = p->getListView()->getItem(i);
                if (row->getName() == id) p->onClickChooseCards(row);
            }
        }
        ASSERT_TRUE(driver.tap(dialog()->getOkButton()));
        // Leaves the one-second click window behind, so that the caller may tap the page at once.
        pass(1.1);
    }
    std::string slotName(int slot) const {
        return trainPage()->getChildByTag(TeamTrainLayer::kNameTag + slot)->getDescriptionText();
    }
    // Confirms a run: the train button, then OK of the confirmation.
    void train() {
        // The caller must have enough gold and points and a chosen player. Otherwise the tip that
        // comes up is a refusal or an offer, and its OK button is the one tapped here. No time
        // passes in this helper, so callers measure the show from its return.
        tapTag(TeamTrainLayer::kTrain);
        ASSERT_NE(lastTip(), nullptr);
        ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    }
    // Sets the reply to "t004" ahead of the run. The gains stand in the order the players were
    // chosen, and the default of 9 points is the fixture's 10 less the one a run costs.
    void answerTraining(const std::vector<int>& gains, int ap = 9) {
        Json::Value body(Json::objectValue);
        body["ret"] = 0;
        body["ap"] = ap;
        for (int gain : gains) body["xpList"].append(gain);
        answer("t004", body);
    }
    // A missing page or panel counts as not flashing, so where the page should still be there a
    // test must check that separately.
    bool flashing() const {
        TeamTrainLayer* page = trainPage();
        return page && page->getFlashPanel() && page->getFlashPanel()->isVisible();
    }
};

TEST_F(TrainTest, TheSlotsFollowTheChoice) {
    storeMany("p", 4);
    Player star("s");
    // The class and avatar are set apart from those of the plain players, so the frame colour and
    // the head picture below can only come from this record.
    star.playerClass = 5;
    star.avatar = 33;
    store(star);
    TeamTrainLayer* page = openTrain();
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(slotName(slot), "请选择");
        EXPECT_EQ(page->getChildByTag(TeamTrainLayer::kHeadTag + slot)->getPictureName(), "no_head.png");
        EXPECT_TRUE(page->getChildByTag(TeamTrainLayer::kTargetTag + slot)->isVisible());
    }
    EXPECT_EQ(page->getResultLabel()->getString(), "每次训练都会耗费１点行动力");
    // The special player is picked second, so it must land in slot 1 whatever its place in the
    // list.
    choose({"p1", "s", "p2"});
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(slotName(0), "Np1");
    EXPECT_EQ(slotName(1), "Ns");
    EXPECT_EQ(slotName(2), "Np2");
    EXPECT_EQ(page->getChildByTag(TeamTrainLayer::kHeadTag + 1)->getPictureName(), "head/33.png");
    // The frame takes its colour from the player's class, here 5. An empty slot goes back to
    // black, as checked further down.
    EXPECT_EQ(
        dynamic_cast<ui::Layout*>(page->getChildByTag(TeamTrainLayer::kFrameTag + 1))->getBackGroundColor(),
        engine::Color3B(152, 54, 0));
    EXPECT_FALSE(page->getChildByTag(TeamTrainLayer::kTargetTag + 1)->isVisible());
    EXPECT_EQ(page->getChildByTag(TeamTrainLayer::kHeadTag + 1)->getZOrder(), 30);

    // The picker opens with the chosen players ticked and at most three; unticking one leaves two.
    tapTag(TeamTrainLayer::kNameTag + 2);
    // This picker was opened by tapping a name, whereas choose() taps a head: both parts of a slot
    // lead to the same dialog.
    UtilChooseCardsLayer* p = picker();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mode, 0);
    EXPECT_EQ(p->maxChosen, 3);
    EXPECT_EQ(p->chosenCards.size(), 3u);
    for (size_t i = 0; i < p->getListView()->getItemCount(); ++i) {
        ui::Widget* row = p->getListView()->getItem(i);
        if (row->getName() == "s") p->onClickChooseCards(row);
    }
    ASSERT_TRUE(driver.tap(dialog()->getOkButton()));
    // Taking out the middle one of three closes the gap: the player of slot 2 moves up to slot 1,
    // and slot 2 must then lose its name, head and frame colour instead of keeping the old ones.
    EXPECT_EQ(slotName(0), "Np1");
    EXPECT_EQ(slotName(1), "Np2");
    EXPECT_EQ(slotName(2), "请选择");
    EXPECT_EQ(page->getChildByTag(TeamTrainLayer::kHeadTag + 2)->getPictureName(), "no_head.png");
    EXPECT_EQ(
        dynamic_cast<ui::Layout*>(page->getChildByTag(TeamTrainLayer::kFrameTag + 2))->getBackGroundColor(),
        engine::Color3B(0, 0, 0));
    EXPECT_TRUE(page->getChildByTag(TeamTrainLayer::kTargetTag + 2)->isVisible());

    // Cancel leaves the choice as it was.
    pass(1.1);
    tapTag(TeamTrainLayer::kHeadTag);
    ASSERT_TRUE(driver.tap(dialog()->getCancelButton()));
    // Two are left from the unticking above, so the cancelled picker neither emptied the choice
    // nor brought the third player back.
    EXPECT_EQ(page->getChosen().size(), 2u);
}

TEST_F(TrainTest, ChecksComeInTheOrderGoldPointsChoice) {
    struct Case {
        int trainLevel;
        int money;
        int actionPoint;
        bool chosen;
        const char* text;
    };
    // The amounts sit on both sides of a price: at level 15 a run costs 54000, so 53999 is refused
    // and 54000 reaches the confirmation. The first row fails on gold, points and choice at once
    // and must name the gold. The third has gold and points and lacks only the player.
    const Case cases[] = {
        {1, 99, 0, false, "此次训练需花费100金币，金币不足，训练失败。"},
        {1, 100, 0, false, "行动力不足，前去购买？"},
        {1, 100, 1, false, "请选择至少一名球员进行训练"},
        {1, 100, 1, true, "此次训练将耗费100金币和1点行动力，确定训练？"},
        {15, 53999, 5, true, "此次训练需花费54000金币，金币不足，训练失败。"},
        {15, 54000, 5, true, "此次训练将耗费54000金币和1点行动力，确定训练？"},
        {7, 7899, 5, true, "此次训练需花费7900金币，金币不足，训练失败。"},
        // A level outside 1-15 is priced at the nearest one.
        {0, 99, 5, true, "此次训练需花费100金币，金币不足，训练失败。"},
        {40, 53999, 5, true, "此次训练需花费54000金币，金币不足，训练失败。"},
        {std::numeric_limits<int>::min(), 99, 5, true, "此次训练需花费100金币，金币不足，训练失败。"},
        {std::numeric_limits<int>::max(), 53999, 5, true, "此次训练需花费54000金币，金币不足，训练失败。"},
    };
    storeMany("p", 1);
    TeamTrainLayer* page = openTrain();
    choose({"p1"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The record is changed while the page is open, so the page has to read level, gold and
        // points at the tap and not keep what it saw when it was shown.
        clubInfo["trainLevel"] = c.trainLevel;
        clubInfo["money"] = c.money;
        clubInfo["actionPoint"] = c.actionPoint;
        if (!c.chosen && !page->getChosen().empty()) {
            // No player: the page's own choice emptied through the picker.
            tapTag(TeamTrainLayer::kHeadTag);
            UtilChooseCardsLayer* p = picker();
            ASSERT_NE(p, nullptr);
            p->onClickChooseCards(p->getListView()->getItem(0));
            ASSERT_TRUE(driver.tap(dialog()->getOkButton()));
            pass(1.1);
            ASSERT_TRUE(page->getChosen().empty());
        } else if (page->getChosen().empty()) {
            choose({"p1"});
        }
        tapTag(TeamTrainLayer::kTrain);
        EXPECT_EQ(tipText(), c.text);
        closeTips();
        pass(1.1);
    }
    // Some rows get as far as the confirmation, but it is closed without OK, so no run may have
    // gone out.
    EXPECT_EQ(requestsOf("t004"), 0u);
}

// The gains are picked so that two of three players rise: a goes from 0 to 100 and reaches level
// 3, c goes from 30 to 330, while b only moves from 1000 to 1001 and stays at level 7. The middle
// slot thus shows that a slot without a rise is left alone.
TEST_F(TrainTest, ARunShowsAtLeastThreeAndAHalfSecondsThenTheGains) {
    Player a("a");
    a.experience = 0;
    a.level = 0;
    Player b("b");
    b.experience = 1000;  // level 7
    b.level = 7;
    Player c("c");
    c.experience = 30;  // level 2
    c.level = 2;
    for (const Player& p : {a, b, c}) store(p);
    answerTraining({100, 1, 300});
    TeamTrainLayer* page = openTrain();
    choose({"a", "b", "c"});
    // Counted before the run, so that the later check sees only what the run itself added.
    const size_t t006Before = requestsOf("t006");
    train();
    pass(0.1);
    // The ids go out in slot order. The gains of the reply are matched to the players by position,
    // so this order must hold.
    EXPECT_EQ(lastBody("t004"), parsed(R"({"players":["a","b","c"]})"));
    EXPECT_EQ(status["trainPlayers"], parsed(R"(["a","b","c"])"));
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr) << "no loading overlay";
    EXPECT_TRUE(flashing());
    // While the show runs, the page, the menu bar and the top bar are all closed to touch, so the
    // player can't leave or start a second run. All of it has to be opened again when the show
    // ends, whatever the outcome.
    EXPECT_FALSE(page->isTouchEnabled());
    EXPECT_FALSE(widgetTouch(hub::kMenuBarTag));
    EXPECT_FALSE(widgetTouch(hub::kTopBarAreaTag));
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(page->getChildByTag(TeamTrainLayer::kFireTag + slot)->isVisible()) << slot;
    }
    // The page looks for the reply every half second. Now 0.1 + 3.3 = 3.4 s have gone by, so the
    // sixth look at 3.0 s is over and the seventh at 3.5 s is still to come.
    pass(3.3);  // the reply came long ago; six checks
    EXPECT_TRUE(flashing());
    EXPECT_EQ(page->getResultLabel()->getString(), "");
    pass(0.2);  // the seventh
    EXPECT_FALSE(flashing());
    EXPECT_TRUE(page->isTouchEnabled());
    EXPECT_TRUE(widgetTouch(hub::kMenuBarTag));
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(page->getChildByTag(TeamTrainLayer::kFireTag + slot)->isVisible()) << slot;
    }
    EXPECT_EQ(page->getResultLabel()->getString(),
              "Na获得了100点经验值！\nNb获得了1点经验值！\nNc获得了300点经验值！");
    // Two players went up a level: one "t006" each, not awaited, and their slots animate.
    pass(0.2);
    const std::vector<std::string> asked = requestLines("t006");
    ASSERT_EQ(asked.size(), t006Before + 2);
    // The first four characters of a line are the request code; the rest is the body.
    EXPECT_EQ(parsed(asked[asked.size() - 2].substr(4)), parsed(R"({"pid":"a"})"));
    EXPECT_EQ(parsed(asked.back().substr(4)), parsed(R"({"pid":"c"})"));
    EXPECT_EQ(RET.count("t006"), 0u);
    EXPECT_TRUE(page->getChildByTag(TeamTrainLayer::kLevelUpTag)->isVisible());
    EXPECT_FALSE(page->getChildByTag(TeamTrainLayer::kLevelUpTag + 1)->isVisible());
    EXPECT_TRUE(page->getChildByTag(TeamTrainLayer::kLevelUpTag + 2)->isVisible());
    pass(1.5);
    engine::Node* image = page->getChildByTag(TeamTrainLayer::kLevelUpTag);
    EXPECT_FALSE(image->isVisible());
    // After the animation the image is hidden but back at its starting place, 55 to the left of
    // the page origin, at triple size and full opacity. Without this reset a later level-up would
    // start from where the last one ended.
    EXPECT_FLOAT_EQ(image->getPositionX() - pointZ.x, 145 - 200);
    EXPECT_FLOAT_EQ(image->getScaleX(), 3.0f);
    EXPECT_EQ(image->getOpacity(), 255);
    // What the reply handler did: points, gold, the players' experience.
    EXPECT_EQ(json::getInt(clubInfo, "actionPoint"), 9);
    // The reply carries no gold, so the page's side takes the price itself: 1000 less 100 at level
    // 1.
    EXPECT_EQ(json::getInt(clubInfo, "money"), 900);
    EXPECT_EQ(CardDao::getCardById("a")->experience, 100);
    // The choice stays; the records took the stored values.
    EXPECT_EQ(page->getChosen().size(), 3u);
    // The page holds its own records of the chosen players, apart from the stored cards. They must
    // be refreshed after a run, or the next one would be measured from old values.
    EXPECT_EQ(page->getChosen()[0]->experience, 100);
    EXPECT_EQ(page->getChosen()[0]->playerLevel, 3);
}

TEST_F(TrainTest, ASecondRunMeasuresFromTheValuesTheFirstLeft) {
    Player a("a");
    a.experience = 0;
    a.level = 0;
    store(a);
    TeamTrainLayer* page = openTrain();
    choose({"a"});
    answerTraining({10});
    train();
    pass(3.6);
    EXPECT_EQ(page->getResultLabel()->getString(), "Na获得了10点经验值！");
    pass(1.1);
    // If the page still measured from its first reading, this run would show 15 points, the 10 of
    // the first run and these 5 together.
    answerTraining({5});
    train();
    pass(3.6);
    // Measured from the 10 the first run left, not from the 0 the page read at first.
    EXPECT_EQ(page->getResultLabel()->getString(), "Na获得了5点经验值！");
}

// A name under a slot (180 x 90 at size 35) too long for one line breaks between its parts, never
// leaving one character alone on the second line.
TEST_F(TrainTest, NamesUnderTheSlotsBreakBetweenTheirParts) {
    struct Slot {
        const char* name;
        std::vector<std::string> lines;
    };
    // The two long names break differently at the middle dot: the first keeps it at the end of its
    // first line, the second drops it. The short name must stay on one line.
    const Slot slots[] = {
        {"卢卡·奥卡福", {"卢卡·", "奥卡福"}},
        {"克里斯蒂安·冈萨雷斯", {"克里斯蒂安", "冈萨雷斯"}},
        {"王志强", {"王志强"}},
    };
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        Player p("n" + std::to_string(i));
        p.name = slots[i].name;
        p.offense = 300 - i;  // listed in this order
        store(p);
        ids.push_back(p.id);
    }
    TeamTrainLayer* page = openTrain();
    choose(ids);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slots[slot].name);
        auto* label = dynamic_cast<ui::Label*>(page->getChildByTag(TeamTrainLayer::kNameTag + slot));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLines(), slots[slot].lines);
        // Each line is measured at the label's own text size against the label's own width, so a
        // break in the right place that still sticks out is caught too.
        for (const std::string& line : label->getLines())
            EXPECT_LE(engine::text::measureLine(line, 35), label->getContentSize().width) << line;
    }
}

TEST_F(TrainTest, ALongNameIsListedWholeInTheResult) {
    Player named("long");
    // Four characters of three UTF-8 bytes each, twenty times over. A result line built in a small
    // fixed buffer or cut to the slot's width would not come out whole.
    for (int i = 0; i < 20; ++i) named.name += "阿尔贝托";  // 240 bytes
    store(named);
    TeamTrainLayer* page = openTrain();
    choose({"long"});
    answerTraining({12});
    train();
    pass(3.6);
    EXPECT_EQ(page->getResultLabel()->getString(), named.name + "获得了12点经验值！");
}

TEST_F(TrainTest, ARefusalShowsTheFaultTextAfterTheShortestShowAndChangesNothing) {
    storeMany("p", 1);
    answerRet("t004", 1);
    TeamTrainLayer* page = openTrain();
    choose({"p1"});
    train();
    // The refusal is already there, but it has to wait for the look at 3.5 s just as a good reply
    // does; 3.4 s is just before it.
    pass(3.4);
    EXPECT_TRUE(flashing());
    pass(0.2);
    EXPECT_FALSE(flashing());
    EXPECT_EQ(tipText(), "系统异常！");
    EXPECT_EQ(page->getResultLabel()->getString(), "");
    // Gold and points are taken off only on a good reply, so nothing has to be given back here.
    EXPECT_EQ(json::getInt(clubInfo, "money"), 1000);
    EXPECT_EQ(json::getInt(clubInfo, "actionPoint"), 10);
}

TEST_F(TrainTest, NoReplyGivesUpAtTheTwentyFifthCheck) {
    storeMany("p", 1);
    TeamTrainLayer* page = openTrain();
    choose({"p1"});
    train();
    // No reply to "t004" is set, so the page keeps looking every half second. The 25th look falls
    // at 25 x 0.5 = 12.5 s: at 12.4 s the show must still run, and at 12.6 s it must be over.
    pass(12.4);
    EXPECT_TRUE(flashing());
    EXPECT_TRUE(tips().empty());
    pass(0.2);
    EXPECT_FALSE(flashing());
    EXPECT_EQ(tipText(), "服务器连接超时！！！");
    EXPECT_TRUE(page->isTouchEnabled());
    EXPECT_TRUE(widgetTouch(hub::kMenuBarTag));
    EXPECT_EQ(CardDao::getCardById("p1")->experience, 1);
}

TEST_F(TrainTest, NoActionPointLeadsToTheShopTab) {
    storeMany("p", 1);
    ShopTabStandIn* shop = addPage(ShopTabStandIn::create(), hub::kShopPage);
    // There is gold enough and nobody is chosen, so this also shows that the points are checked
    // before the choice.
    clubInfo["actionPoint"] = 0;
    nowBg = hub::kBgTeam;
    openTrain();
    tapTag(TeamTrainLayer::kTrain);
    EXPECT_EQ(tipText(), "行动力不足，前去购买？");
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(nowLayer, hub::kShopPage);
    EXPECT_EQ(nowBg, hub::kBgShop);
    // The shop's background has come to the front and the team's has gone behind it.
    EXPECT_EQ(hubChild(hub::kBgShop)->getZOrder(), 10);
    EXPECT_EQ(hubChild(hub::kBgTeam)->getZOrder(), 0);
    EXPECT_EQ(shop->shownOver, TeamTrainLayer::kTag);
    // openTrain() switched this off. It must be on again even though the shop now covers the team
    // page, or that page would be dead on the next visit.
    EXPECT_TRUE(hubPage<TeamMainLayer>(hub::kTeamPage)->isTouchEnabled());
    pass(0.3);
    EXPECT_EQ(trainPage(), nullptr);
    EXPECT_FLOAT_EQ(shop->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(highlightX(), 504);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
    // The flash panel hangs directly in the scene and not below the page, so removing the page
    // does not take it along. It is looked for by its depth of 500.
    for (engine::Node* child : driver.scene()->getChildren())
        EXPECT_NE(child->getZOrder(), 500) << "flash panel";
}

TEST_F(TrainTest, BackBringsTheTeamPageAndTakesTheFlashPanelAway) {
    TeamTrainLayer* page = openTrain();
    ASSERT_NE(page->getFlashPanel(), nullptr);
    EXPECT_EQ(page->getFlashPanel()->getParent(), driver.scene());
    EXPECT_EQ(page->getFlashPanel()->getZOrder(), 500);
    tapTag(TeamTrainLayer::kBack);
    pass(0.3);
    EXPECT_EQ(trainPage(), nullptr);
    for (engine::Node* child : driver.scene()->getChildren()) EXPECT_NE(child->getZOrder(), 500);
    TeamMainLayer* team = hubPage<TeamMainLayer>(hub::kTeamPage);
    EXPECT_TRUE(team->isTouchEnabled());
    EXPECT_FLOAT_EQ(team->getPositionX(), pointZ.x);
}

TEST_F(TrainTest, AClickWithinOneSecondDoesNothingNotEvenEmptyingTheResult) {
    storeMany("p", 1);
    answerTraining({2});
    TeamTrainLayer* page = openTrain();
    choose({"p1"});
    train();
    pass(3.6);
    const std::string result = page->getResultLabel()->getString();
    ASSERT_EQ(result, "Np1获得了2点经验值！");
    // Taken just before the tap that is accepted, so the window below is counted from that tap,
    // however long the taps in between take.
    const uint32_t at = Global::millisecondNow();
    tapTag(TeamTrainLayer::kHeadTag);  // accepted: empties the result line and opens the picker
    EXPECT_EQ(page->getResultLabel()->getString(), "");
    ASSERT_TRUE(driver.tap(dialog()->getCancelButton()));
    // The accepted tap emptied the line. The text is put back so that the next tap has something
    // to leave untouched.
    page->getResultLabel()->setText(result);
    // Brings the clock to 999 ms after the accepted tap, allowing for time already used up. The
    // tap there is refused, and one more millisecond makes exactly 1000, which counts again.
    advanceMs(999 - static_cast<int>(Global::millisecondsSince(at)));
    tapTag(TeamTrainLayer::kTrain);
    EXPECT_EQ(page->getResultLabel()->getString(), result);
    EXPECT_TRUE(tips().empty());
    advanceMs(1);
    tapTag(TeamTrainLayer::kTrain);
    EXPECT_EQ(page->getResultLabel()->getString(), "");
    EXPECT_FALSE(tips().empty());
}

}  // namespace
