// The player list: its three tabs from the stored line-up, the rows (head, bars with the career
// bonus, numbers, bonus texts), the click windows of tabs, rows and back, the card view's opening
// and the re-read after it closes, with the scroll position kept or moved to the top.
#include "team/TeamPlayerListLayer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "platform/ui/LoadingBar.h"
#include "team/TeamCardLayer.h"
#include "tests/team/TeamPageFixture.h"

namespace {

using teamtest::Player;

// The list page keeps one set of records. A tab is a list of indices into it, and a row's tag is
// kCellTag plus the record's index, so the helpers below go from a tab or a row back to the player
// through that index.
class PlayerListTest : public teamtest::TeamPageTest {
protected:
    // The team page is opened first because the list slides in over it and its back button returns
    // to it. The list is added under its own tag, by which hubChild finds it later.
    TeamPlayerListLayer* openList() {
        openTeamPage();
        TeamPlayerListLayer* list = TeamPlayerListLayer::create();
        hubLayer()->addChild(list, 20, TeamPlayerListLayer::kTag);
        list->show(hub::kTeamPage);
        pass(0.3);
        return list;
    }

    // The ids of a tab's players, in the tab's order.
    static std::vector<std::string> tabIds(TeamPlayerListLayer* list, int tab) {
        std::vector<std::string> ids;
        // tabList gives positions in getRecords(), not players, so each one is looked up there.
        for (int i : list->tabList(tab)) ids.push_back(list->getRecords()[i]->playerID);
        return ids;
    }
    // The names the rows in view show, top first.
    std::vector<std::string> shownNames(TeamPlayerListLayer* list) {
        std::vector<std::string> names;
        for (ui::TableViewCell* cell : list->getTable()->getCellsInView()) {
            // The tag is turned back into a record index: with row tags starting at 10000, tag
            // 10001 stands for record 1. The name is taken from that record and not from the row's
            // label, so a test that cares about the drawn text looks for the label itself.
            const int player = cell->getTag() - TeamPlayerListLayer::kCellTag;
            names.push_back(list->getRecords()[player]->playerName);
        }
        return names;
    }
    engine::Node* tabLabel(TeamPlayerListLayer* list, int tag) { return list->getChildByTag(tag); }
    // True when a node of the subtree shows the picture.
    static bool shows(engine::Node* root, const std::string& picture) {
        // The visit goes through the whole subtree, so a match once found has to survive the nodes
        // that follow.
        bool found = false;
        testsupport::ScreenDriver::visit(
            root, [&](engine::Node* n, int) { found = found || n->getPictureName() == picture; });
        return found;
    }
    TeamCardLayer* cardView() const {
        // The view hangs on the running scene and not under the hub, hence the path of one tag.
        // The result is null while no view is open, and the tests use that as the sign that a
        // click was refused.
        return dynamic_cast<TeamCardLayer*>(driver.find({teamtest::tags::kCardView}));
    }
    // The first row whose middle lies inside the table's view, or null.
    static ui::TableViewCell* firstWholeRow(TeamPlayerListLayer* list) {
        // The cells in view can include a row cut off by the table's edge, and a tap on its middle
        // would then land outside the table. Both boxes are in world coordinates, so they can be
        // compared directly.
        const engine::Rect view = list->getTable()->worldBoundingBox();
        for (ui::TableViewCell* cell : list->getTable()->getCellsInView()) {
            const engine::Rect box = cell->getChildren().front()->worldBoundingBox();
            if (view.containsPoint(engine::Point(box.midX(), box.midY()))) return cell;
        }
        return nullptr;
    }
    // Taps the first row in view.
    void tapFirstRow(TeamPlayerListLayer* list) {
        // A failed ASSERT leaves only this helper and the calling test goes on. The result of the
        // tap is not checked here, because callers look at whether a card view has opened.
        ui::TableViewCell* cell = firstWholeRow(list);
        ASSERT_NE(cell, nullptr);
        driver.tap(cell->getChildren().front());
    }
};

TEST_F(PlayerListTest, ACrewThatIsEmptyOrNotALineUpMakesNoStarters) {
    store(Player{"a"});
    store(Player{"b"});
    // An empty text, text that is not JSON, an array in place of an object, and a slot holding a
    // number in place of an id. None of them yields a starter, so both players must turn up as
    // substitutes.
    for (const char* crew : {"", "not json", "[\"a\",\"b\"]", "{\"1\":5}"}) {
        SCOPED_TRACE(crew);
        ConfigDao::setString("crew", crew);
        // The tabs are filled by create() itself, so the page need not be added to the hub or
        // shown here.
        TeamPlayerListLayer* list = TeamPlayerListLayer::create();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->tabList(1).empty());
        EXPECT_EQ(tabIds(list, 2), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(tabIds(list, 0), (std::vector<std::string>{"a", "b"}));
    }
}

TEST_F(PlayerListTest, AStarterIsTheCrewsIdExactlyNotAPartOfIt) {
    for (const char* id : {"p1", "p10", "q1", "q10"}) store(Player{id});
    // Looking for an id as a piece of the crew's text would wrongly make "q1" a starter, because
    // "q10" contains it. "p10" covers the other direction, an id that begins with a starter's id.
    setCrew({"p1", "q10"});
    TeamPlayerListLayer* list = openList();
    EXPECT_EQ(tabIds(list, 1), (std::vector<std::string>{"p1", "q10"}));
    EXPECT_EQ(tabIds(list, 2), (std::vector<std::string>{"p10", "q1"}));
}

TEST_F(PlayerListTest, StartersFollowTheListOrderNotTheSlots) {
    Player defender{"def"};
    defender.position = 3;
    Player forward{"fw2"};
    forward.playerClass = 2;
    Player star{"fw5"};
    star.playerClass = 5;
    Player mid{"mid"};
    mid.position = 2;
    Player strongMid{"mid+"};
    strongMid.position = 2;
    strongMid.offense = 300;
    // The three forwards-to-defence steps of the order are all needed here: "fw5" and "fw2" share
    // position 1 and differ in class, "mid+" and "mid" differ only in strength, 300 + 40 = 340
    // against 50 + 40 = 90, and "def" comes last by its position 3.
    for (const Player& p : {defender, forward, star, mid, strongMid}) store(p);
    // The slots run opposite to the list order, so a starters' tab filled slot by slot would give
    // "def", "mid", "fw2" and fail.
    setCrew({"def", "mid", "fw2"});
    TeamPlayerListLayer* list = openList();
    // Position first, then the higher class, then the higher attack plus defence.
    EXPECT_EQ(tabIds(list, 0), (std::vector<std::string>{"fw5", "fw2", "mid+", "mid", "def"}));
    EXPECT_EQ(tabIds(list, 1), (std::vector<std::string>{"fw2", "mid", "def"}));
    EXPECT_EQ(tabIds(list, 2), (std::vector<std::string>{"fw5", "mid+"}));

    ASSERT_TRUE(driver.tap(tabLabel(list, TeamPlayerListLayer::kStartersTab)));
    EXPECT_EQ(list->getCurrentTab(), 1);
    EXPECT_EQ(shownNames(list), (std::vector<std::string>{"Nfw2", "Nmid", "Ndef"}));
}

TEST_F(PlayerListTest, TabClicksNeedOneHundredFiftyMillisecondsBetweenThem) {
    storeMany("p", 3);
    setCrew({"p1"});
    struct Case {
        int gapMs;
        int tabAfter;
        float highlightX;
    };
    // The limit is inclusive. A second click after 149 ms is dropped and the starters' tab stays
    // with its highlight at 362; after 150 ms it is taken and the highlight moves to 605.
    for (const Case& c : {Case{149, 1, 362}, Case{150, 2, 605}}) {
        SCOPED_TRACE(c.gapMs);
        TeamPlayerListLayer* list = openList();
        ASSERT_TRUE(driver.tap(tabLabel(list, TeamPlayerListLayer::kStartersTab)));
        EXPECT_EQ(list->getCurrentTab(), 1);
        advanceMs(c.gapMs);
        ASSERT_TRUE(driver.tap(tabLabel(list, TeamPlayerListLayer::kSubstitutesTab)));
        EXPECT_EQ(list->getCurrentTab(), c.tabAfter);
        EXPECT_FLOAT_EQ(list->getTabHighlight()->getPositionX() - pointZ.x, c.highlightX);
        // Colour and stroke must change together and on exactly one label: the chosen tab is white
        // with a stroke, and the other two are pale blue without one.
        for (int tab = 0; tab < 3; ++tab) {
            const bool chosen = tab == c.tabAfter;
            ui::Label* label = list->getTabLabel(tab);
            EXPECT_EQ(label->getColor(),
                      chosen ? engine::Color3B(255, 255, 255) : engine::Color3B(159, 209, 231))
                << tab;
            EXPECT_EQ(label->getVirtualRenderer()->hasStroke(), chosen) << tab;
        }
        list->removeFromParent();
        // The pause is longer than both the 150 ms window and the one-second window for rows, so
        // clicks of the first case cannot hold back those of the second.
        pass(1.1);
    }
}

TEST_F(PlayerListTest, TheTabsLabelsAndHighlightStartOnAllPlayers) {
    TeamPlayerListLayer* list = openList();
    EXPECT_EQ(list->getTabLabel(0)->getString(), "全部球员");
    EXPECT_EQ(list->getTabLabel(1)->getString(), "先发球员");
    EXPECT_EQ(list->getTabLabel(2)->getString(), "替补球员");
    EXPECT_FLOAT_EQ(list->getTabHighlight()->getPositionX() - pointZ.x, 120);
    EXPECT_EQ(list->getTabLabel(0)->getVirtualRenderer()->getStrokeSize(), 1);
    EXPECT_EQ(list->getTabLabel(1)->getColor(), engine::Color3B(159, 209, 231));
    // Slid in over the team page; the tab bar went out of sight; the back button moved in.
    EXPECT_FLOAT_EQ(list->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(hubChild(hub::kTeamPage)->getPositionX(), pointZ.x - 720);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x - 720);
    EXPECT_FLOAT_EQ(list->getChildByTag(TeamPlayerListLayer::kBack)->getPositionX() - pointZ.x, 360);
}

TEST_F(PlayerListTest, ARowWaitsOneSecondAfterAnyAcceptedClickAndNeverOpensASecondView) {
    storeMany("p", 3);
    TeamPlayerListLayer* list = openList();
    // All players is already the current tab, yet the tap still counts as an accepted click and
    // starts the second that a row has to wait.
    ASSERT_TRUE(driver.tap(tabLabel(list, TeamPlayerListLayer::kAllTab)));
    advanceMs(999);
    tapFirstRow(list);
    EXPECT_EQ(cardView(), nullptr);
    // 999 + 1 = 1000 ms after the tab click the row opens. This also shows that the refused tap
    // did not start the wait anew, or this one would come far too early.
    advanceMs(1);
    tapFirstRow(list);
    ASSERT_NE(cardView(), nullptr);
    EXPECT_TRUE(list->isCardViewOpen());
    EXPECT_EQ(cardView()->getZOrder(), 30);
    EXPECT_EQ(cardView()->cards.size(), 3u);
    EXPECT_EQ(cardView()->index, 0);
    // The list, the tab bar and the top-bar area take no touches while the view is up.
    EXPECT_FALSE(list->isTouchEnabled());
    EXPECT_FALSE(widgetTouch(hub::kMenuBarTag));
    EXPECT_FALSE(widgetTouch(hub::kTopBarAreaTag));

    // A row touch that still arrives is turned away.
    pass(1.1);
    TeamCardLayer* first = cardView();
    // The list takes no touches now, so the table's callback is called directly. More than a
    // second has passed since the last click, which leaves the open view as the reason for turning
    // the touch away.
    list->tableCellTouched(list->getTable(), list->getTable()->getCellsInView().front());
    EXPECT_EQ(cardView(), first);
    // The scene's children are counted because a search by tag would find a view just as well if
    // there were two.
    size_t views = 0;
    for (engine::Node* child : driver.scene()->getChildren())
        views += child->getTag() == teamtest::tags::kCardView;
    EXPECT_EQ(views, 1u);
}

TEST_F(PlayerListTest, TheCardViewGetsTheTabsPlayersAndTheTouchedPosition) {
    storeMany("f", 2, 1);
    storeMany("m", 2, 2);
    setCrew({"f2", "m1", "m2"});
    TeamPlayerListLayer* list = openList();
    ASSERT_TRUE(driver.tap(tabLabel(list, TeamPlayerListLayer::kStartersTab)));
    pass(1.1);
    std::vector<ui::TableViewCell*> cells = list->getTable()->getCellsInView();
    ASSERT_EQ(cells.size(), 3u);
    // "f1" is no starter, so the second row is "m1": position 1 within the tab but record 2 in the
    // whole list. The index expected below therefore tells the two ways of counting apart.
    driver.tap(cells[1]->getChildren().front());
    ASSERT_NE(cardView(), nullptr);
    std::vector<std::string> ids;
    for (const auto& card : cardView()->cards) ids.push_back(card->playerID);
    EXPECT_EQ(ids, (std::vector<std::string>{"f2", "m1", "m2"}));
    EXPECT_EQ(cardView()->index, 1);
    // The view holds the list page's own records.
    EXPECT_EQ(cardView()->cards[1].get(), list->getRecords()[list->tabList(1)[1]].get());
    EXPECT_EQ(cardView()->getNameLabel()->getString(), "Nm1");
}

TEST_F(PlayerListTest, RowsShowTheBonusInColourAndTheBarsIncludeIt) {
    struct Case {
        float sportLife;
        const char* bonus;
        engine::Color3B colour;
        float bar;
    };
    // With 1000 stored, a sportLife of 0.3 adds a tenth (1100 in the bar), 2.0 takes a fifth away
    // (800) and 0.9 changes nothing and leaves the bonus text empty.
    const Case cases[] = {{0.3f, "＋100", {0, 255, 0}, 1100},
                          {2.0f, "－200", {255, 0, 0}, 800},
                          {0.9f, "", {255, 255, 255}, 1000}};
    int n = 0;
    for (const Case& c : cases) {
        Player p{"p" + std::to_string(++n)};
        p.sportLife = c.sportLife;
        p.offense = 1000;
        p.defense = 1000;
        p.position = n;  // one row per position keeps the rows in case order
        store(p);
    }
    TeamPlayerListLayer* list = openList();
    std::vector<ui::TableViewCell*> cells = list->getTable()->getCellsInView();
    ASSERT_EQ(cells.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        // Tags inside a row carry the record's index too. Taking kCellTag from the row's tag gives
        // that index, and adding it to kRowButtonTag gives the row's content node.
        engine::Node* content = cells[i]->getChildByTag(cells[i]->getTag() - TeamPlayerListLayer::kCellTag +
                                                        TeamPlayerListLayer::kRowButtonTag);
        ASSERT_NE(content, nullptr);
        std::vector<ui::LoadingBar*> bars;
        std::vector<std::string> texts;
        ui::Label* bonus = nullptr;
        for (engine::Node* child : content->getChildren()) {
            if (auto* bar = dynamic_cast<ui::LoadingBar*>(child)) bars.push_back(bar);
            if (auto* label = dynamic_cast<ui::Label*>(child)) {
                texts.push_back(label->getString());
                bonus = label;  // the defence bonus is the last label
            }
        }
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0]->getPictureName(), "progress_bar_blue.png");
        EXPECT_FLOAT_EQ(bars[0]->getValue(), c.bar);
        // The bar's full length stands for 5000, so a value of 1100 fills 22 percent of it.
        EXPECT_FLOAT_EQ(bars[0]->getMaximum(), 5000);
        EXPECT_FLOAT_EQ(bars[1]->getValue(), c.bar);
        // Name, position and level, captions, the two numbers without the bonus, the two bonuses.
        ASSERT_EQ(texts.size(), 8u);
        EXPECT_EQ(texts[4], "1000");
        EXPECT_EQ(texts[5], "1000");
        EXPECT_EQ(texts[6], c.bonus);
        EXPECT_EQ(texts[7], c.bonus);
        EXPECT_EQ(bonus->getColor(), c.colour);
    }
}

TEST_F(PlayerListTest, StrengthAtTheEdgesOfTheStoredRangeFillsOrEmptiesTheBars) {
    // A career bonus on top of the largest stored attack, and on the smallest stored defence.
    Player p{"edge"};
    p.sportLife = 0.3f;
    // A tenth on top of 2147483647 does not fit an int, and a tenth more of the smallest value
    // falls below the range. The bars must end at 100 and 0 percent, while the texts show the
    // stored numbers unchanged.
    p.offense = std::numeric_limits<int>::max();
    p.defense = std::numeric_limits<int>::min();
    store(p);
    TeamPlayerListLayer* list = openList();
    std::vector<ui::TableViewCell*> cells = list->getTable()->getCellsInView();
    ASSERT_EQ(cells.size(), 1u);
    std::vector<ui::LoadingBar*> bars;
    std::vector<std::string> texts;
    // There is a single player, so its record index is 0 and kRowButtonTag needs nothing added.
    for (engine::Node* child : cells[0]->getChildByTag(TeamPlayerListLayer::kRowButtonTag)->getChildren()) {
        if (auto* bar = dynamic_cast<ui::LoadingBar*>(child)) bars.push_back(bar);
        if (auto* label = dynamic_cast<ui::Label*>(child)) texts.push_back(label->getString());
    }
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars[0]->getPercent(), 100);
    EXPECT_FLOAT_EQ(bars[1]->getPercent(), 0);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[4], "2147483647");
    EXPECT_EQ(texts[5], "-2147483648");
}

TEST_F(PlayerListTest, ARowShowsHeadNamePositionAndLevel) {
    Player known{"k"};
    known.avatar = 7;
    known.level = 12;
    known.position = 2;
    Player unknown{"u"};
    unknown.avatar = 9999;
    unknown.position = 3;
    store(known);
    store(unknown);
    TeamPlayerListLayer* list = openList();
    std::vector<ui::TableViewCell*> cells = list->getTable()->getCellsInView();
    ASSERT_EQ(cells.size(), 2u);
    // Position 2 sorts before position 3, so the known player is record 0 and the other is record
    // 1.
    EXPECT_EQ(cells[0]->getTag(), 10000);
    EXPECT_EQ(cells[1]->getTag(), 10001);
    EXPECT_NE(driver.findByText("中场 | lv.12", cells[0]), nullptr);
    EXPECT_NE(driver.findByText("Nk", cells[0]), nullptr);
    EXPECT_TRUE(shows(cells[0], "head/7.png"));
    // Avatar 9999 falls back to picture 444, so a row still shows a head when the stored number is
    // not a usable one.
    EXPECT_TRUE(shows(cells[1], "head/444.png"));
    // The highlight waits hidden over the row.
    engine::Node* highlight = cells[0]->getChildByTag(TeamPlayerListLayer::kRowHighlightTag);
    ASSERT_NE(highlight, nullptr);
    EXPECT_FALSE(highlight->isVisible());
    EXPECT_EQ(highlight->getPictureName(), "select.png");
}

TEST_F(PlayerListTest, RowsAreBuiltOnceAndComeBackWithoutHighlight) {
    storeMany("p", 3);
    setCrew({"p2"});
    TeamPlayerListLayer* list = openList();
    ui::TableViewCell* second = list->getTable()->getCellsInView()[1];
    // The highlight is set through the callback and not taken back, which leaves the row lit when
    // the tab changes. The + 1 in the tag is the record index of "p2".
    list->tableCellHighlight(list->getTable(), second);
    EXPECT_TRUE(second->getChildByTag(TeamPlayerListLayer::kRowHighlightTag + 1)->isVisible());
    ASSERT_TRUE(driver.tap(tabLabel(list, TeamPlayerListLayer::kStartersTab)));
    pass(0.2);
    // The starters' tab shows the same row of the same player.
    ASSERT_EQ(list->getTable()->getCellsInView().size(), 1u);
    // Comparing the pointers shows that the row is reused and not built again. A reused row would
    // still be lit from before, so its highlight has to be hidden when it is handed out.
    EXPECT_EQ(list->getTable()->getCellsInView()[0], second);
    EXPECT_FALSE(second->getChildByTag(TeamPlayerListLayer::kRowHighlightTag + 1)->isVisible());
    ASSERT_TRUE(driver.tap(tabLabel(list, TeamPlayerListLayer::kAllTab)));
    EXPECT_EQ(list->getTable()->getCellsInView()[1], second);
    // One row per player is kept, 3 in all, although "p2" has been shown in two tabs.
    EXPECT_EQ(list->cachedRowCount(), 3u);
    list->tableCellUnhighlight(list->getTable(), second);
    EXPECT_FALSE(second->getChildByTag(TeamPlayerListLayer::kRowHighlightTag + 1)->isVisible());
}

TEST_F(PlayerListTest, UnreadablePlayersGiveEmptyTabs) {
    storeMany("p", 2);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "db.sqlite").c_str(), &db), SQLITE_OK);
    // Renaming the table over a second connection makes the read of the players fail while the
    // file itself stays in place. The page must still open, with three empty tabs and no rows.
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE card RENAME TO gone", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    TeamPlayerListLayer* list = openList();
    for (int tab = 0; tab < 3; ++tab) EXPECT_TRUE(list->tabList(tab).empty()) << tab;
    EXPECT_EQ(list->getTable()->getNumberOfCells(), 0u);
}

TEST_F(PlayerListTest, BackBringsTheTeamPageAndTheBarsBack) {
    TeamMainLayer* team = nullptr;
    TeamPlayerListLayer* list = openList();
    team = hubPage<TeamMainLayer>(hub::kTeamPage);
    ASSERT_NE(team, nullptr);
    team->setTouchEnabled(false);  // as the team page leaves it when it opens a sub-page
    // openList leaves nowLayer on the team page. Without this line the later check of nowLayer
    // would hold even if the back button never set it.
    nowLayer = TeamPlayerListLayer::kTag;
    ASSERT_TRUE(driver.tap(list->getChildByTag(TeamPlayerListLayer::kStartersTab)));
    // A tab click holds the back button for 150 ms as well: at 149 ms the page stays, and one
    // millisecond later the same tap closes it.
    advanceMs(149);
    ASSERT_TRUE(driver.tap(list->getChildByTag(TeamPlayerListLayer::kBack)));
    EXPECT_NE(hubChild(TeamPlayerListLayer::kTag), nullptr) << "149 ms after a tab click the back waits";
    advanceMs(1);
    ASSERT_TRUE(driver.tap(list->getChildByTag(TeamPlayerListLayer::kBack)));
    pass(0.3);
    EXPECT_EQ(hubChild(TeamPlayerListLayer::kTag), nullptr);
    EXPECT_EQ(nowLayer, hub::kTeamPage);
    EXPECT_TRUE(team->isTouchEnabled());
    EXPECT_FLOAT_EQ(team->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
    EXPECT_TRUE(widgetTouch(hub::kMenuBarTag));
    EXPECT_TRUE(widgetTouch(hub::kTopBarAreaTag));
}

// The sale's tip is compared with a text naming 300 coins and 2 honour points, so a test has to
// set answers with these values before it calls the helper.
class PlayerListSaleTest : public PlayerListTest {
protected:
    // 20 substitutes; the list scrolled so that row `firstRow` is at the top; a sale of the first
    // row in view, then the view closes.
    void sellAndClose(TeamPlayerListLayer* list, float offsetY) {
        list->getTable()->setContentOffset(engine::Point(0, offsetY));
        // More than a second passes before each tap that could still fall into the window of the
        // click before it, here the row and further down the sell and close buttons.
        pass(1.1);
        tapFirstRow(list);
        ASSERT_NE(cardView(), nullptr);
        // The id is copied while the view is open, since the view and its cards are out of reach
        // once it has closed.
        const std::string sold = cardView()->cards[cardView()->index]->playerID;
        soldId = sold;
        pass(1.1);
        ASSERT_TRUE(driver.tap(cardView()->getChildByTag(TeamCardLayer::kSell)));
        pass(0.6);
        ASSERT_NE(lastTip(), nullptr);
        ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
        pass(0.6);
        EXPECT_EQ(tipText(), "售出球员成功，获得300金币、2荣耀点数。");
        // The tip with the result is removed first, so that it does not stand over the card view
        // when its close button is tapped.
        closeTips();
        pass(1.1);
        ASSERT_TRUE(driver.tap(cardView()->getChildByTag(TeamCardLayer::kClose)));
        pass(0.1);
    }
    // This stays empty when the helper stops at an ASSERT before the card view has opened.
    std::string soldId;
};

TEST_F(PlayerListSaleTest, ASoldPlayerIsGoneAfterTheCloseAndTheScrollStays) {
    storeMany("p", 20);
    Json::Value price(Json::objectValue);
    price["ret"] = 0;
    price["money"] = 300;
    price["honor"] = 2;
    answer("s111", price);
    answer("s020", price);
    TeamPlayerListLayer* list = openList();
    // Twenty rows of 200 make 4000 in a view of 688, so the offset runs from 688 - 4000 = -3312 at
    // the top to 0 at the bottom. With 19 rows the top is at -3112, so -1000 is valid before and
    // after the sale and must not move.
    const float middle = -1000;
    sellAndClose(list, middle);
    EXPECT_EQ(cardView(), nullptr);
    EXPECT_FALSE(list->isCardViewOpen());
    EXPECT_TRUE(list->isTouchEnabled());
    EXPECT_EQ(list->tabList(0).size(), 19u);
    for (const auto& card : list->getRecords()) EXPECT_NE(card->playerID, soldId);
    EXPECT_FLOAT_EQ(list->getTable()->getContentOffset().y, middle);
    EXPECT_TRUE(widgetTouch(hub::kMenuBarTag));
    // The rows are built again from the list read after the sale: each row's own label names the
    // player the row now stands for.
    const std::vector<ui::TableViewCell*> rows = list->getTable()->getCellsInView();
    ASSERT_FALSE(rows.empty());
    for (ui::TableViewCell* row : rows) {
        const Card& card =
            *list->getRecords()[static_cast<size_t>(row->getTag() - TeamPlayerListLayer::kCellTag)];
        EXPECT_NE(driver.findByText(card.playerName, row), nullptr) << card.playerID;
    }
}

TEST_F(PlayerListSaleTest, AtTheTopOfAShorterListTheTopShows) {
    storeMany("p", 20);
    // This answer has no "ret", and the sale is still expected to go through as it does with ret
    // 0.
    Json::Value price(Json::objectValue);
    price["money"] = 300;
    price["honor"] = 2;
    answer("s111", price);
    answer("s020", price);
    TeamPlayerListLayer* list = openList();
    // The top of the long list, -3312, lies 200 beyond the top of the list with 19 rows, -3112.
    // Keeping the old offset would leave a gap of one row above the first player, so here the
    // offset has to move.
    const float top = 688 - 20 * 200;
    sellAndClose(list, top);
    EXPECT_EQ(list->tabList(0).size(), 19u);
    EXPECT_FLOAT_EQ(list->getTable()->getContentOffset().y, 688 - 19 * 200);
    EXPECT_EQ(shownNames(list).front(), list->getRecords()[list->tabList(0).front()]->playerName)
        << "the list's first player stands at the top";
}

}  // namespace
