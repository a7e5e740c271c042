// The replacement page and its pick dialog: who can be given (never a starter, never level 19), the
// caps of three blue and two purple with their marks, class and position switches, the checks of OK,
// the exact "p002" body in pick order, the success (cards gone, the new player's view), the failures
// and the time-out, and a success whose new player cannot be shown.
#include "shop/ReplaceLayer.h"

#include <gtest/gtest.h>

#include "shop/DevelopmentParts.h"
#include "shop/NewPlayerLayer.h"
#include "shop/ReplaceChoosePlayerLayer.h"
#include "tests/shop/ShopPageFixture.h"
#include "tests/support/ScenePicture.h"

namespace {

using shoptest::Player;
using testsupport::storedCard;

// The page's tags by their values: head, frame and name label of each blue and purple slot (the
// page's header names the highlights and the buttons).
namespace tags {
// Each slot has three tags in a row, head, frame and label, and the purple slots go on where the
// blue ones end. The first purple slot is the fourth of all, so its head is 10 + 3 * 3 = 19.
constexpr int kBlueHead1 = 10;
constexpr int kBlueFrame1 = 11;
constexpr int kBlueLabel1 = 12;
constexpr int kBlueHead2 = 13;
constexpr int kBlueFrame2 = 14;
constexpr int kBlueLabel2 = 15;
constexpr int kBlueHead3 = 16;
constexpr int kBlueFrame3 = 17;
constexpr int kBlueLabel3 = 18;
constexpr int kPurpleHead1 = 19;
constexpr int kPurpleFrame1 = 20;
constexpr int kPurpleLabel1 = 21;
constexpr int kPurpleHead2 = 22;
constexpr int kPurpleFrame2 = 23;
constexpr int kPurpleLabel2 = 24;
}  // namespace tags

// Gives each test a set of stored players and the steps of a swap: openPage(), then openPicker(),
// tapCandidate() and closePicker() for the choice, then confirm(). The helpers for the page need
// openPage() first, and those for the list need the dialog open. A server reply has to be set
// before confirm().
class ReplaceLayerTest : public shoptest::ShopPageTest {
protected:
    void SetUp() override {
        ShopPageTest::SetUp();
        // Starters: a blue and a purple above level 19 among them.
        storeAs("k1", 3, 30);
        storeAs("k2", 4, 30);
        storeAs("k3", 1, 2);
        // k1 and k2 meet the class and level conditions, so the line-up alone keeps them out. They
        // have to be named here for that rule to be tested.
        setCrew({"k1", "k2", "k3"});
        // Substitutes: four blue and three purple above level 19, one of each at 19, a white at 30.
        for (int i = 1; i <= 4; ++i) storeAs("b" + std::to_string(i), 3, 20 + i, 100 - i);
        // The offense of 100 - i fixes the order in the dialog, strongest first: b1 has 99 and b4
        // has 96, although b4 has the higher level.
        for (int i = 1; i <= 3; ++i) storeAs("p" + std::to_string(i), 4, 20 + i, 100 - i);
        // b19 and p19 stand exactly on the limit that is still refused, and w30 has the level but
        // not the class.
        storeAs("b19", 3, 19);
        storeAs("p19", 4, 19);
        storeAs("w30", 1, 30);
    }
    // The default offense of 50 puts a player behind the substitutes b1 to b4, which have 96 to
    // 99.
    static void storeAs(const std::string& id, int playerClass, int level, int offense = 50) {
        Player p;
        p.id = id;
        p.playerClass = playerClass;
        p.level = level;
        p.offense = offense;
        store(p);
    }

    ReplaceLayer* openPage() {
        page = addPage(ReplaceLayer::create(), hub::kReplacePage);
        page->show(hub::kShopPage);
        // Lets the page reach its place before a test taps on it.
        pass(0.3);
        return page;
    }
    // Looked up anew on each call, so it is null before the dialog opens and after it closes.
    ReplaceChoosePlayerLayer* picker() { return dialog<ReplaceChoosePlayerLayer>(); }
    // Each slot's frame opens the same dialog for the page's class, so the tag only matters for
    // being visible. The result is null when no dialog came up.
    ReplaceChoosePlayerLayer* openPicker(int frameTag = tags::kBlueFrame1) {
        EXPECT_TRUE(driver.tap(page->getChildByTag(frameTag)));
        return picker();
    }
    std::vector<std::string> candidates() {
        std::vector<std::string> ids;
        for (const CardRef& card : picker()->getCandidates()) ids.push_back(card->playerID);
        return ids;
    }
    // A row number is needed for a tap, and it depends on the order of the list. For an unknown id
    // the failure is recorded and 0 returned, so the test goes on with the first row but cannot
    // pass.
    unsigned int indexOf(const std::string& id) {
        const CardArray& list = picker()->getCandidates();
        for (unsigned int i = 0; i < list.size(); ++i)
            if (list[i]->playerID == id) return i;
        ADD_FAILURE() << id << " is no candidate";
        return 0;
    }
    void tapCandidate(const std::string& id) { tapRow(picker()->getTableView(), indexOf(id)); }
    // The picture is "icon_click.png" for a player who can be chosen, "icon_clicked.png" for a
    // chosen one, and empty when the choice is full and the player is not in it. "<no row>" keeps
    // a missing row apart from that empty mark.
    std::string mark(const std::string& id) {
        ui::TableViewCell* cell = row(picker()->getTableView(), indexOf(id));
        return cell ? shop::playerrow::mark(cell) : "<no row>";
    }
    // The search is limited to the dialog, so no other button with this text can be hit.
    void closePicker() { ASSERT_TRUE(driver.tap(driver.findByText("确定", picker()))); }
    std::string text(int tag) {
        engine::Node* node = page->getChildByTag(tag);
        // A missing node gives a text no label has, so it fails the comparison and is not mistaken
        // for an empty label.
        return node ? node->getDescriptionText() : "<none>";
    }
    std::string picture(int tag) {
        engine::Node* node = page->getChildByTag(tag);
        return node ? node->getPictureName() : "<none>";
    }
    // A tap switches a player between chosen and free. To add to an earlier choice, pass only the
    // new ids, since an id already chosen would be freed.
    void chooseBlue(const std::vector<std::string>& ids) {
        openPicker(tags::kBlueFrame1);
        for (const std::string& id : ids) tapCandidate(id);
        closePicker();
    }
    // Presses OK on the page and then OK on the question. This only starts the request, and the
    // test has to let time pass before it looks at the result.
    void confirm() {
        ASSERT_TRUE(driver.tap(page->getChildByTag(ReplaceLayer::kOkTag)));
        ASSERT_NE(lastTip(), nullptr);
        ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    }
    // A success as the server sends it: "p" has the new card's id and "i" the player's data. Tests
    // spoil "p" alone to get a success whose new player cannot be found.
    Json::Value swapReply(const std::string& newId, int playerClass) {
        Json::Value player = testsupport::playerObject(newId);
        player["c"] = playerClass;
        player["pn"] = "新人";
        Json::Value reply;
        reply["ret"] = 0;
        reply["p"] = newId;
        reply["i"] = player;
        return reply;
    }

    ReplaceLayer* page = nullptr;
};

TEST_F(ReplaceLayerTest, TheLayoutStartsBlueAtForward) {
    openPage();
    EXPECT_EQ(page->getClass(), 3);
    EXPECT_EQ(page->getPlayerPosition(), 1);
    for (const char* text :
         {"需要提供", "3", "名", "20", "级以上", "蓝色", "球员", "参与置换的球员必须是替补球员", "置换等级：",
          "实力球员", "明星球员", "置换位置：", "前锋", "中场", "后卫", "门将",
          "将获得 1 张有更好素质的蓝色球员卡"})
        EXPECT_NE(driver.findByText(text, page), nullptr) << text;
    // Both classes' slots exist from the start, and the page only shows one set. The three blue
    // ones are 230 apart around the middle at 360, and the two purple ones lie 130 to either side
    // of it.
    const struct {
        int head, frame, label;
        float x;
        bool shown;
        const char* border;
    } slots[] = {{tags::kBlueHead1, tags::kBlueFrame1, tags::kBlueLabel1, 130, true, "pborder_b.png"},
                 {tags::kBlueHead2, tags::kBlueFrame2, tags::kBlueLabel2, 360, true, "pborder_b.png"},
                 {tags::kBlueHead3, tags::kBlueFrame3, tags::kBlueLabel3, 590, true, "pborder_b.png"},
                 {tags::kPurpleHead1, tags::kPurpleFrame1, tags::kPurpleLabel1, 230, false, "pborder_p.png"},
                 {tags::kPurpleHead2, tags::kPurpleFrame2, tags::kPurpleLabel2, 490, false, "pborder_p.png"}};
    for (const auto& s : slots) {
        SCOPED_TRACE(s.head);
        EXPECT_EQ(picture(s.head), "no_head.png");
        EXPECT_EQ(page->getChildByTag(s.head)->getZOrder(), 10);
        EXPECT_EQ(picture(s.frame), s.border);
        // One above the head's 10, so the border is drawn over the picture.
        EXPECT_EQ(page->getChildByTag(s.frame)->getZOrder(), 11);
        EXPECT_FLOAT_EQ(page->getChildByTag(s.frame)->getPositionX(), s.x);
        EXPECT_FLOAT_EQ(page->getChildByTag(s.frame)->getPositionY(), 700);
        EXPECT_EQ(text(s.label), "请选择");
        // The label stands for its slot here: the blue ones are visible and the purple ones
        // hidden, because the page starts with class 3.
        EXPECT_EQ(page->getChildByTag(s.label)->isVisible(), s.shown);
    }
    EXPECT_FLOAT_EQ(page->getChildByTag(ReplaceLayer::kClassHighlightTag)->getPositionX(), 350);
    EXPECT_FLOAT_EQ(page->getChildByTag(ReplaceLayer::kPositionHighlightTag)->getPositionX(), 260);
    EXPECT_FLOAT_EQ(page->getChildByTag(ReplaceLayer::kOkTag)->getPositionX(), 180);
    EXPECT_FLOAT_EQ(page->getChildByTag(ReplaceLayer::kBackTag)->getPositionX(), 540);
    // The list has eleven entries: the three starters in line-up order, then empty texts for the
    // places without a player.
    EXPECT_EQ(page->getExcludedStarters(),
              (std::vector<std::string>{"k1", "k2", "k3", "", "", "", "", "", "", "", ""}));
}

TEST_F(ReplaceLayerTest, OnlySubstitutesOfTheClassAboveLevel19AreOffered) {
    openPage();
    openPicker(tags::kBlueFrame1);
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->getZOrder(), 9000);
    EXPECT_NE(driver.findByText("球员置换", picker()), nullptr);
    // There is nothing to cancel, because each tap changes the page's choice at once and not when
    // the dialog closes.
    EXPECT_EQ(driver.findByText("取消", picker()), nullptr);
    // Left out are k1 as a starter, b19 for its level, w30 for its class and the purple players.
    EXPECT_EQ(candidates(), (std::vector<std::string>{"b1", "b2", "b3", "b4"}));
    EXPECT_EQ(mark("b1"), "icon_click.png");
    closePicker();
    ASSERT_TRUE(driver.tapText("明星球员"));
    pass(0.2);
    openPicker(tags::kPurpleFrame1);
    EXPECT_EQ(candidates(), (std::vector<std::string>{"p1", "p2", "p3"}));
    closePicker();
}

TEST_F(ReplaceLayerTest, WithoutAReadableLineUpNobodyIsExcluded) {
    ConfigDao::setString("crew", "not a line-up");
    openPage();
    EXPECT_TRUE(page->getExcludedStarters().empty());
    openPicker(tags::kBlueFrame1);
    // With nobody excluded k1 becomes a candidate, last because of its offense of 50. b19 stays
    // out, so the level rule does not depend on the line-up.
    EXPECT_EQ(candidates(), (std::vector<std::string>{"b1", "b2", "b3", "b4", "k1"}));
    closePicker();
}

TEST_F(ReplaceLayerTest, NoEligiblePlayerOpensNoDialog) {
    // k1 and b19 are blue and still stored, so this also shows that neither a starter nor a level
    // 19 player is enough to open the dialog.
    for (const char* id : {"b1", "b2", "b3", "b4"}) CardDao::deleteCardById(id);
    openPage();
    ASSERT_TRUE(driver.tap(page->getChildByTag(tags::kBlueFrame2)));
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(tipText(), "没有符合条件的球员");
    ASSERT_NE(lastTip(), nullptr);
    // A plain message with nothing to decide has no Cancel button.
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
}

TEST_F(ReplaceLayerTest, CapsAndMarks) {
    openPage();
    openPicker(tags::kBlueFrame1);
    // Not the order of the list, so the checks below can tell the order of the taps from the order
    // of the rows.
    for (const char* id : {"b3", "b1", "b2"}) tapCandidate(id);
    EXPECT_EQ(mark("b1"), "icon_clicked.png");
    // The third choice reaches the cap, and the players not chosen lose their mark.
    EXPECT_EQ(mark("b4"), "");
    // A fourth blue changes nothing.
    tapCandidate("b4");
    // The tap on b4 neither adds a fourth card nor replaces one of the three.
    ASSERT_EQ(page->getChosenCards().size(), 3u);
    EXPECT_EQ(mark("b4"), "");
    // Freeing one when full brings the marks back without moving the list.
    const float offset = picker()->getTableView()->getContentOffset().y;
    tapCandidate("b1");
    EXPECT_FLOAT_EQ(picker()->getTableView()->getContentOffset().y, offset);
    EXPECT_EQ(mark("b4"), "icon_click.png");
    EXPECT_EQ(mark("b1"), "icon_click.png");
    // b3 and b2 remain, in that order.
    EXPECT_EQ(page->getChosenCards().size(), 2u);
    // b4 goes to the end and not into the gap b1 left.
    tapCandidate("b4");
    closePicker();
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(text(tags::kBlueLabel1), "Nb3");
    // b2 was third and has moved up: the slots are filled from the choice in order, without holes.
    EXPECT_EQ(text(tags::kBlueLabel2), "Nb2");
    EXPECT_EQ(text(tags::kBlueLabel3), "Nb4");
    EXPECT_EQ(picture(tags::kBlueHead1), "head/1.png");
    // This text goes into the request as it stands, so the quotes, the commas and the missing
    // spaces all matter.
    EXPECT_EQ(page->getChosenIdsText(), "['b3','b2','b4']");
    EXPECT_EQ(page->getChosenCount(), 3);
    // Reopened, the choice is shown.
    openPicker(tags::kBlueFrame2);
    EXPECT_EQ(mark("b2"), "icon_clicked.png");
    // The dialog opens with the choice already full, so a player not in it has no mark from the
    // start.
    EXPECT_EQ(mark("b1"), "");
    closePicker();

    // Purple: two at most.
    ASSERT_TRUE(driver.tapText("明星球员"));
    openPicker(tags::kPurpleFrame2);
    for (const char* id : {"p2", "p1", "p3"}) tapCandidate(id);
    // The cap follows the class: p3 is the third purple and is ignored, where a third blue was
    // taken.
    EXPECT_EQ(page->getChosenCards().size(), 2u);
    EXPECT_EQ(mark("p3"), "");
    closePicker();
    EXPECT_EQ(page->getChosenIdsText(), "['p2','p1']");
    EXPECT_EQ(text(tags::kPurpleLabel1), "Np2");
    EXPECT_EQ(text(tags::kPurpleLabel2), "Np1");
}

// A name keeps to its row's left part, on one line: however long, it ends before the position and
// level text begins.
TEST_F(ReplaceLayerTest, LongNamesEndBeforeThePositionAndLevel) {
    const char* names[] = {"克里斯蒂安·冈萨雷斯", "费尔南多·比利亚诺", "卢卡"};
    // The offenses of 200, 199 and 198 beat b1's 99, so the three come first and their rows are in
    // view. A row out of view might have no cell to measure.
    for (int i = 0; i < 3; ++i) {
        Player p;
        p.id = "long" + std::to_string(i);
        p.playerClass = 3;
        p.level = 23;
        p.position = 4;
        p.offense = 200 - i;  // listed first
        p.name = names[i];
        store(p);
    }
    openPage();
    openPicker(tags::kBlueFrame1);
    pass(0.1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        ui::TableViewCell* cell = row(picker()->getTableView(), indexOf("long" + std::to_string(i)));
        ASSERT_NE(cell, nullptr);
        auto* name = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(shop::playerrow::kNameTag));
        auto* level = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(shop::playerrow::kLevelTag));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(name->getString(), names[i]);
        EXPECT_EQ(level->getString(), "门将|Lv.23");
        // A long name must not wrap: a second line could keep it within the width and still break
        // the row.
        EXPECT_EQ(name->getLines().size(), 1u);
        // World boxes are used because the two labels are compared with each other and with the
        // drawn picture.
        const engine::Rect nameBox = name->worldBoundingBox();
        const engine::Rect levelBox = level->worldBoundingBox();
        // Both are left-aligned in their boxes: the name's text ends where its width takes it.
        EXPECT_LT(nameBox.minX() + name->getTextSize().width, levelBox.minX());
        // In the picture: the name is drawn, and nothing of it where the level text stands.
        EXPECT_GT(testsupport::pixelsDrawnBy(name, testsupport::wholeUnits(nameBox)), 300);
        // Shows that this box really covers the level text. Without it, the zero for the name on
        // the next line could come from looking in the wrong place.
        EXPECT_GT(testsupport::pixelsDrawnBy(level, testsupport::wholeUnits(levelBox)), 200);
        EXPECT_EQ(testsupport::pixelsDrawnBy(name, testsupport::wholeUnits(levelBox)), 0);
        // Only the last and shortest name has a fixed size. For the longer ones the test asks just
        // that they fit on their line.
        if (i == 2) {
            EXPECT_EQ(name->getFontSize(), 38) << "a name that fits keeps its size";
        }
    }
}

TEST_F(ReplaceLayerTest, FillingAndFreeingTheChoiceKeepsTheListWhereItStood) {
    // Seven blue candidates: more than the dialog shows at once.
    for (int i = 5; i <= 7; ++i) storeAs("b" + std::to_string(i), 3, 30, 20 - i);
    openPage();
    openPicker(tags::kBlueFrame1);
    ui::TableView* table = picker()->getTableView();
    // b5 to b7 have offenses of 15, 14 and 13, so they are the last three rows.
    ASSERT_EQ(candidates(), (std::vector<std::string>{"b1", "b2", "b3", "b4", "b5", "b6", "b7"}));
    // The lowest offset shows the top of the list and 0 shows its end. More than 100 between them
    // makes a jump to the top on a rebuild clearly visible in the checks below.
    ASSERT_LT(table->minContainerOffset().y, -100);
    // The end of the list, where b5 to b7 are in view.
    table->setContentOffset(engine::Point(0, 0));
    tapCandidate("b5");
    tapCandidate("b6");
    // Two choices leave the cap unreached, so this is the state before the other rows have to
    // change.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
    // The third fills the choice: the rows are rebuilt, the list stays at its end.
    tapCandidate("b7");
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
    EXPECT_EQ(mark("b4"), "");
    // Freeing one when full brings the marks back, and the list still stays.
    tapCandidate("b6");
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
    EXPECT_EQ(mark("b4"), "icon_click.png");
    // b5 and b7 are still chosen after b6 is freed, and the rebuilt rows have to show that.
    EXPECT_EQ(mark("b7"), "icon_clicked.png");
    closePicker();
}

TEST_F(ReplaceLayerTest, ClassSwitchClearsThePositionKeeps) {
    openPage();
    // Two cards are enough to see whether a switch clears them.
    chooseBlue({"b1", "b2"});
    // The position changes, the choice stays.
    ASSERT_TRUE(driver.tapText("后卫"));
    pass(0.2);
    EXPECT_EQ(page->getPlayerPosition(), 3);
    EXPECT_FLOAT_EQ(page->getChildByTag(ReplaceLayer::kPositionHighlightTag)->getPositionX(), 490);
    // The position only says what is asked for in return, so the cards to give stay valid. The
    // class decides which cards may be given.
    EXPECT_EQ(page->getChosenCards().size(), 2u);
    // Purple and back: nothing chosen, every slot empty.
    ASSERT_TRUE(driver.tapText("明星球员"));
    pass(0.2);
    EXPECT_EQ(page->getClass(), 4);
    EXPECT_EQ(text(tags::kPurpleLabel1), "请选择");
    EXPECT_EQ(text(tags::kPurpleLabel2), "请选择");
    EXPECT_FLOAT_EQ(page->getChildByTag(ReplaceLayer::kClassHighlightTag)->getPositionX(), 550);
    EXPECT_NE(driver.findByText("紫色", page), nullptr);
    EXPECT_NE(driver.findByText("将获得 1 张有更好素质的紫色球员卡", page), nullptr);
    // Hidden and not removed: the blue slots are found again under the same tags after the switch
    // back.
    EXPECT_FALSE(page->getChildByTag(tags::kBlueFrame1)->isVisible());
    EXPECT_TRUE(page->getChildByTag(tags::kPurpleFrame1)->isVisible());
    ASSERT_TRUE(driver.tapText("实力球员"));
    pass(0.2);
    EXPECT_EQ(page->getClass(), 3);
    EXPECT_TRUE(page->getChosenCards().empty());
    // No choice gives an empty text and not an empty pair of brackets.
    EXPECT_EQ(page->getChosenIdsText(), "");
    for (int tag : {tags::kBlueLabel1, tags::kBlueLabel2, tags::kBlueLabel3}) EXPECT_EQ(text(tag), "请选择");
    for (int tag : {tags::kBlueHead1, tags::kBlueHead2, tags::kBlueHead3}) EXPECT_EQ(picture(tag), "no_head.png");
    // Set before the two class switches and still 3 after them.
    EXPECT_EQ(page->getPlayerPosition(), 3);
    // The chosen label again does nothing.
    ASSERT_TRUE(driver.tapText("实力球员"));
    EXPECT_EQ(page->getClass(), 3);
}

TEST_F(ReplaceLayerTest, OkChecksTheCountAndSendsThePicksInOrder) {
    openPage();
    chooseBlue({"b1", "b2"});
    // Two of three cards: OK must refuse before it asks the question.
    ASSERT_TRUE(driver.tap(page->getChildByTag(ReplaceLayer::kOkTag)));
    EXPECT_EQ(tipText(), "只能选择3名球员置换");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    // The message has to be closed before the page is used again.
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    // b1 and b2 are still chosen, so this tap on b4 alone completes the three.
    chooseBlue({"b4"});
    ASSERT_TRUE(driver.tapText("中场"));
    ASSERT_TRUE(driver.tap(page->getChildByTag(ReplaceLayer::kOkTag)));
    EXPECT_EQ(tipText(), "将消耗所选的3张蓝色卡片以获取1张有更好素质的蓝色球员卡，确认置换？");
    // Cancel sends nothing.
    ASSERT_TRUE(driver.tap(lastTip()->getCancelButton()));
    // A request shows up at the server within 0.2 seconds further down, so a full second without
    // one means that none was sent.
    pass(1.0);
    EXPECT_EQ(requestsOf("p002"), 0u);
    confirm();
    EXPECT_TRUE(loadingUp());
    pass(0.2);
    ASSERT_TRUE(awaitRequests("p002", 1));
    // "p" has the ids in the order they were picked, "s" the position (2 for 中场) and "t" the class
    // less 2, so blue 3 becomes 1 and purple 4 becomes 2. The whole body is compared, so a change
    // in the order of the fields fails too.
    EXPECT_EQ(server->requests().back(), "p002{\"p\":\"['b1','b2','b4']\",\"s\":2,\"t\":1}");

    // Purple: two, with the purple question and "t" 2.
    restart();
    openPage();
    ASSERT_TRUE(driver.tapText("明星球员"));
    openPicker(tags::kPurpleFrame1);
    tapCandidate("p3");
    closePicker();
    ASSERT_TRUE(driver.tap(page->getChildByTag(ReplaceLayer::kOkTag)));
    EXPECT_EQ(tipText(), "只能选择2名球员置换");
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    openPicker(tags::kPurpleFrame1);
    tapCandidate("p1");
    closePicker();
    ASSERT_TRUE(driver.tapText("门将"));
    ASSERT_TRUE(driver.tap(page->getChildByTag(ReplaceLayer::kOkTag)));
    EXPECT_EQ(tipText(), "将消耗所选的2张紫色卡片以获取1张指定位置的紫色球员卡，确认置换？");
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    pass(0.2);
    ASSERT_TRUE(awaitRequests("p002", 1));
    // p3 was picked in the first dialog and p1 in the second, so the order holds over a reopening.
    // It is the reverse of the list's order.
    EXPECT_EQ(server->requests().back(), "p002{\"p\":\"['p3','p1']\",\"s\":4,\"t\":2}");
}

TEST_F(ReplaceLayerTest, ASuccessRemovesTheCardsAndShowsTheNewPlayer) {
    // The reply has to be ready before the request goes out.
    answer("p002", swapReply("n1", 3));
    openPage();
    chooseBlue({"b1", "b2", "b3"});
    confirm();
    // Long enough for the reply to be handled and the loading display to go.
    pass(1.1);
    EXPECT_FALSE(loadingUp());
    for (const char* id : {"b1", "b2", "b3"}) EXPECT_FALSE(storedCard(id)) << id;
    // b4 could have been given but was not chosen, so it must stay. The cards to delete come from
    // the choice and not from the list of candidates.
    EXPECT_TRUE(storedCard("b4"));
    EXPECT_TRUE(storedCard("n1"));
    // The new player's view takes the page's place on the hub, so the swapped cards cannot be
    // offered there again.
    EXPECT_EQ(hubChild(hub::kReplacePage), nullptr);
    engine::Node* view = hubChild(hub::kNewPlayerPage);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::string(view->getTypeName()), "NewPlayerLayer");
    EXPECT_EQ(view->getZOrder(), 20);
    pass(0.3);
    EXPECT_FLOAT_EQ(view->getPositionX(), pointZ.x);
    EXPECT_NE(driver.findByText("新人", view), nullptr);
    EXPECT_NE(driver.findByText("恭喜你，置换球员成功！", view), nullptr);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x - 720);
}

TEST_F(ReplaceLayerTest, FailuresKeepTheChoiceButOkAsksAgain) {
    struct Case {
        int ret;  // -1: no reply
    };
    // The first case is an answer with an error code and the second is silence. Both must leave
    // the same state behind.
    for (const Case c : {Case{1}, Case{-1}}) {
        SCOPED_TRACE(c.ret);
        restart();
        // With nothing set for -1 the server stays silent, and the wait can only end by the
        // time-out.
        if (c.ret >= 0) answerRet("p002", c.ret);
        openPage();
        chooseBlue({"b1", "b2", "b3"});
        confirm();
        if (c.ret < 0) {
            // Together with the next wait this brackets the time-out: still loading after 6.5
            // seconds and over by 7.5.
            pass(6.5);
            EXPECT_TRUE(loadingUp());
            pass(1.0);
        } else {
            pass(1.1);
        }
        EXPECT_FALSE(loadingUp());
        // A failed swap shows no message of its own, and the page simply becomes usable again.
        EXPECT_TRUE(tips().empty());
        EXPECT_EQ(hubChild(hub::kReplacePage), page);
        for (const char* id : {"b1", "b2", "b3"}) EXPECT_TRUE(storedCard(id)) << id;
        // The chosen cards and the count are kept apart: all three cards are still here while the
        // count is 0, and OK goes by the count.
        EXPECT_EQ(page->getChosenCards().size(), 3u);
        EXPECT_EQ(text(tags::kBlueLabel1), "Nb1");
        // The count went to 0 with the request: OK asks for three again until the dialog counts them.
        ASSERT_TRUE(driver.tap(page->getChildByTag(ReplaceLayer::kOkTag)));
        EXPECT_EQ(tipText(), "只能选择3名球员置换");
        ASSERT_NE(lastTip(), nullptr);
        ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
        // Opening and closing the dialog without a tap is enough, because closing it counts the
        // cards again.
        openPicker(tags::kBlueFrame1);
        closePicker();
        ASSERT_TRUE(driver.tap(page->getChildByTag(ReplaceLayer::kOkTag)));
        EXPECT_EQ(tipText(), "将消耗所选的3张蓝色卡片以获取1张有更好素质的蓝色球员卡，确认置换？");
    }
}

TEST_F(ReplaceLayerTest, ASuccessWithoutAReadableNewPlayerOpensAFreshPage) {
    struct Case {
        const char* what;
        Json::Value p;  // the reply's "p"
    };
    // 77 is no text, and "nobody" is an id without a card. The data in "i" is good in both cases,
    // so "p" alone decides.
    const Case cases[] = {{"a number", Json::Value(77)}, {"an unknown id", Json::Value("nobody")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case uses up b1 to b3, so each case has to start again with all its players.
        restart();
        Json::Value reply = swapReply("n9", 3);
        reply["p"] = c.p;
        answer("p002", reply);
        openPage();
        chooseBlue({"b1", "b2", "b3"});
        confirm();
        pass(1.1);
        // The server reported success, so the given cards are gone even though there is no new
        // player to show.
        for (const char* id : {"b1", "b2", "b3"}) EXPECT_FALSE(storedCard(id)) << id;
        EXPECT_EQ(hubChild(hub::kNewPlayerPage), nullptr);
        ReplaceLayer* fresh = dynamic_cast<ReplaceLayer*>(hubChild(hub::kReplacePage));
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, page);
        // Starting empty matters because the cards of the old choice no longer exist and must not
        // be sent again.
        EXPECT_TRUE(fresh->getChosenCards().empty());
    }
}

TEST_F(ReplaceLayerTest, BackReturnsToTheShopPage) {
    openPage();
    ASSERT_TRUE(driver.tap(page->getChildByTag(ReplaceLayer::kBackTag)));
    pass(0.3);
    EXPECT_EQ(hubChild(hub::kReplacePage), nullptr);
    EXPECT_FLOAT_EQ(shopPage->getPositionX(), pointZ.x);
    // Back on the shop page the menu bar is in its own place again and not 720 to the left, as it
    // is beside the replacement page.
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
}

}  // namespace
