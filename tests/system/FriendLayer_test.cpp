// The friends page: loading both lists on entry ("a007", then "a010" under the same overlay with its
// counter going on), the rows of both tables, the tabs, accepting (the accepted record kept until
// it is in the friends list), refusing (local only), deleting, the search with the found club's
// dialog and its friend request, every answer code, the silent time-outs and values of the wrong
// type.
#include "system/FriendLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PopupParts.h"
#include "data/FriendDao.h"
#include "net/UtilsCommand.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Menu.h"
#include "system/FriendShowLayer.h"
#include "system/SystemMainLayer.h"
#include "tests/support/TabPageFixture.h"

namespace {

using tabtest::TabPageTest;

// Builds one club record with the keys the page reads. The defaults matter to tests that leave
// them out: 1200 is the power and 2 the level shown in a row, and flag 5 leads to "flag/5.png". A
// test that follows one record through a change passes its own values instead.
Json::Value club(const std::string& id, const std::string& name, const std::string& nick, int power = 1200,
                 int pvpRank = 3, int gameLevel = 2, int flag = 5) {
    Json::Value c(Json::objectValue);
    c["clubID"] = id;
    c["clubName"] = name;
    c["nickName"] = nick;
    c["power"] = power;
    c["pvpRank"] = pvpRank;
    c["gameLevel"] = gameLevel;
    c["flag"] = flag;
    return c;
}

// Packs records into the JSON array used as the answer to "a007" or "a010". The order is kept, and
// the tests rely on it, because row 0 of a table is expected to be the first record given here.
Json::Value clubs(std::initializer_list<Json::Value> list) {
    Json::Value array(Json::arrayValue);
    for (const Json::Value& c : list) array.append(c);
    return array;
}

// Each test scripts the server's answers, opens the page over the system page, lets test time pass
// in steps, and then compares three views of the same data: the nodes on screen, the page's own
// lists and the records stored through FriendDao.
class FriendLayerTest : public TabPageTest {
protected:
    void SetUp() override {
        TabPageTest::SetUp();
        // "me" is the owner under which both stored lists are read back in storedIds, and also the
        // club id that counts as the player's own. The number 10001 is a different value: it is
        // the ID shown on the add tab.
        ConfigDao::setString("uuid", "me");
        ConfigDao::setInt("userId", 10001);
        engine::UserDefault::getInstance()->setIntegerForKey("sound_effect", 1);
        systemPage = addPage(SystemMainLayer::create(), hub::kSystemPage);
        systemPage->show(nowLayer);
        // The system page has to be the current one before the friends page opens, since the
        // friends page slides in over it and goes back to it. The short wait lets the system
        // page's own slide end first.
        nowLayer = hub::kSystemPage;
        pass(0.3);
    }
    // Opens the page with the lists the server answers (none scripted: the server stays silent).
    FriendLayer* open(const Json::Value* friends, const Json::Value* requests) {
        // Answers are scripted before the page is made, because entering it already sends "a007".
        // A null pointer leaves that code unscripted, which the time-out tests use.
        if (friends) answer("a007", *friends);
        if (requests) answer("a010", *requests);
        page = addPage(FriendLayer::create(), hub::kFriendPage);
        // The page is kept in the fixture even when creation fails, so the callers check the
        // returned pointer for null before they use it.
        if (page) page->show(hub::kSystemPage);
        return page;
    }
    FriendLayer* openWith(const Json::Value& friends, const Json::Value& requests) {
        FriendLayer* opened = open(&friends, &requests);
        pass(2.2);  // both answers, one check each
        return opened;
    }
    engine::Node* container(int tag) const { return driver.find({hub::kHubLayerTag, hub::kFriendPage, tag}); }
    std::string emptyLabel(int containerTag) const {
        engine::Node* label =
            driver.find({hub::kHubLayerTag, hub::kFriendPage, containerTag, FriendLayer::kEmptyLabel});
        return label ? label->getDescriptionText() : "<none>";
    }
    void showAddTab() {
        // The text "添加" is on two controls of the page: the first match is the tab, the last is
        // the search button used in search(). The helper returns void because ASSERT macros need
        // that, and a failed assertion leaves only the helper, not the calling test.
        ASSERT_TRUE(driver.tap(driver.findAllByText("添加", page).front()));
        pass(0.3);
    }
    // The cell of a row of a table, or null.
    static ui::TableViewCell* cell(ui::TableView* table, unsigned int row) {
        return table ? table->cellAtIndex(row) : nullptr;
    }
    static std::string cellText(ui::TableViewCell* c, int tag) {
        engine::Node* node = c ? c->getChildByTag(tag) : nullptr;
        return node ? node->getDescriptionText() : "<none>";
    }
    // Taps a row's action item ("删除", "接受", "拒绝").
    bool tapItem(ui::TableViewCell* c, int menuTag, int itemTag) {
        // The item is a grandchild of the cell, so the menu has to be found first. A cell carries
        // both the delete menu and the request menu, and the menu tag decides which of them is
        // meant.
        engine::Node* menu = c ? c->getChildByTag(menuTag) : nullptr;
        engine::Node* item = menu ? menu->getChildByTag(itemTag) : nullptr;
        return driver.tap(item);
    }
    bool confirm() {
        // Presses OK on the latest tip and gives false when there is none, so
        // ASSERT_TRUE(confirm()) also proves that a tip was open.
        UtilTips* tip = lastTip();
        return tip && driver.tap(tip->getOkButton());
    }
    // Reads the ids from storage rather than from the page, so a test can show that a change was
    // saved and not merely drawn. True selects the friend requests, false the friends.
    std::vector<std::string> storedIds(bool requests) {
        std::vector<std::string> ids;
        for (const auto& f : requests ? FriendDao::friendReqes("me") : FriendDao::friends("me"))
            ids.push_back(f->fuid);
        return ids;
    }
    static std::vector<std::string> ids(const FriendArray& list) {
        std::vector<std::string> out;
        for (const auto& f : list) out.push_back(f->fuid);
        return out;
    }
    // Counts all effects played since the last reset, whatever their kind. A test that compares
    // exact numbers resets the audio engine first.
    size_t clicks() const { return engine::AudioEngine::getInstance()->getPlayedEffects().size(); }
    // Searches for `id` and lets the answer come.
    void search(const std::string& id) {
        // The add tab must be shown before this is called. The wait of 1.1 s covers one check for
        // the answer, after which the dialog or the tip is up.
        page->getIdBox()->setText(id);
        ASSERT_TRUE(driver.tap(driver.findAllByText("添加", page).back()));
        pass(1.1);
    }
    FriendShowLayer* shownClub() const {
        // The cast gives null both when no dialog is open and when the node under the dialog tag
        // is of another type.
        return dynamic_cast<FriendShowLayer*>(driver.find({popup::kDialogTag}));
    }

    SystemMainLayer* systemPage = nullptr;
    FriendLayer* page = nullptr;
};

TEST_F(FriendLayerTest, EntryWithNeitherListShowsBothLabelsAndNoTable) {
    const Json::Value none(Json::arrayValue);
    ASSERT_NE(open(&none, &none), nullptr);
    // The overlay's pointer is kept so that the later comparison proves it is the same node after
    // "a007" was answered. A new overlay under the same tag would start a counter of its own.
    engine::Node* overlay = driver.find({popup::kLoadingTag});
    ASSERT_NE(overlay, nullptr);
    pass(1.1);
    // "a007" is answered; "a010" went out under the same overlay.
    EXPECT_EQ(driver.find({popup::kLoadingTag}), overlay);
    pass(1.1);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    const std::vector<std::string> lines = server->requests();
    // The exact count and order show that "a010" follows "a007" and that neither is sent twice.
    // Both go out with an empty object as their body.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "a007{}");
    EXPECT_EQ(lines[1], "a010{}");
    EXPECT_EQ(emptyLabel(FriendLayer::kListContainer), "没有好友");
    EXPECT_EQ(emptyLabel(FriendLayer::kAddContainer), "没有好友请求");
    EXPECT_EQ(page->getFriendTable(), nullptr);
    EXPECT_EQ(page->getRequestTable(), nullptr);
    EXPECT_FALSE(container(FriendLayer::kAddContainer)->isVisible());
    // The tab bar went out; the page slid in over the system page.
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x - 720);
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x);
    EXPECT_EQ(driver.find({hub::kHubLayerTag, hub::kFriendPage, FriendLayer::kAddContainer,
                           FriendLayer::kRequestTableTag}),
              nullptr);
}

TEST_F(FriendLayerTest, RowsOfBothTables) {
    // The two friends differ in every field a row draws, so a value taken from the wrong row would
    // show. The first has level 3 for "北京国安|Lv.3", and the second has badge number 99, for which
    // the default picture is expected.
    ASSERT_NE(openWith(clubs({club("f1", "北京国安", "老王", 1200, 3, 3, 5),
                              club("f2", "上海申花", "小李", 900, 1, 1, 99)}),
                       clubs({club("r1", "广州队", "阿强", 1200, 3, 2, 7)})),
              nullptr);
    ui::TableView* friends = page->getFriendTable();
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(driver.find({hub::kHubLayerTag, hub::kFriendPage, FriendLayer::kListContainer,
                           FriendLayer::kFriendTableTag}),
              friends);
    EXPECT_EQ(friends->getNumberOfCells(), 2u);
    ui::TableViewCell* first = cell(friends, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cellText(first, FriendLayer::kCellName), "昵称：老王");
    EXPECT_EQ(cellText(first, FriendLayer::kCellClub), "北京国安|Lv.3");
    EXPECT_EQ(cellText(first, FriendLayer::kCellStrength), "综合实力：1200");
    // Both tables use the same kind of cell, holding the controls for deleting as well as for
    // accepting and refusing. Which set is visible depends on the table, so the hidden ones are
    // checked too.
    EXPECT_TRUE(first->getChildByTag(FriendLayer::kDeleteMenu)->isVisible());
    EXPECT_TRUE(first->getChildByTag(FriendLayer::kDeleteFrame)->isVisible());
    EXPECT_FALSE(first->getChildByTag(FriendLayer::kRequestMenu)->isVisible());
    EXPECT_FALSE(first->getChildByTag(FriendLayer::kAcceptFrame)->isVisible());
    EXPECT_FALSE(first->getChildByTag(FriendLayer::kRefuseFrame)->isVisible());
    EXPECT_EQ(first->getChildByTag(FriendLayer::kCellBadge)->getPictureName(), "flag/5.png");
    // A badge number without a picture shows the default flag.
    ASSERT_NE(cell(friends, 1), nullptr);
    EXPECT_EQ(cell(friends, 1)->getChildByTag(FriendLayer::kCellBadge)->getPictureName(), "flag/0.png");
    EXPECT_EQ(cellText(cell(friends, 1), FriendLayer::kCellStrength), "综合实力：900");

    showAddTab();
    ui::TableView* requests = page->getRequestTable();
    ASSERT_NE(requests, nullptr);
    EXPECT_EQ(driver.find({hub::kHubLayerTag, hub::kFriendPage, FriendLayer::kAddContainer,
                           FriendLayer::kRequestTableTag}),
              requests);
    ui::TableViewCell* request = cell(requests, 0);
    ASSERT_NE(request, nullptr);
    // A request row adds the ranked level after the power, here 1200 and 3, while a friend's row
    // shows the power alone.
    EXPECT_EQ(cellText(request, FriendLayer::kCellStrength), "综合实力：1200｜排位赛等级：3");
    EXPECT_EQ(cellText(request, FriendLayer::kCellClub), "广州队|Lv.2");
    EXPECT_FALSE(request->getChildByTag(FriendLayer::kDeleteMenu)->isVisible());
    EXPECT_TRUE(request->getChildByTag(FriendLayer::kRequestMenu)->isVisible());
    EXPECT_TRUE(request->getChildByTag(FriendLayer::kAcceptFrame)->isVisible());
    EXPECT_TRUE(request->getChildByTag(FriendLayer::kRefuseFrame)->isVisible());
    EXPECT_EQ(engine::Size(720, 166).width, page->cellSizeForTable(requests).width);
    EXPECT_EQ(engine::Size(720, 166).height, page->cellSizeForTable(requests).height);
    // A table that is neither of the page's two, here null, has no rows.
    EXPECT_EQ(page->numberOfCellsInTableView(nullptr), 0u);
    // The own ID on the add tab.
    EXPECT_NE(driver.findByText("您的ID：10001", page), nullptr);
}

TEST_F(FriendLayerTest, TabsSlideTheContainersAndAPressOnTheTabShownDoesNothing) {
    ASSERT_NE(openWith(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)), nullptr);
    // Opening the page may already have played effects, so the count starts again from zero here.
    engine::AudioEngine::getInstance()->resetForTests();
    // "好友" while it is shown: nothing, no sound.
    ASSERT_TRUE(driver.tapText("好友"));
    EXPECT_EQ(clicks(), 0u);
    // The highlight stands at the middle of a half of the 720 wide page: 180 for the left tab and
    // 540 for the right one.
    EXPECT_FLOAT_EQ(page->getTabHighlight()->getPositionX(), 180);
    showAddTab();
    EXPECT_EQ(clicks(), 1u);
    EXPECT_FLOAT_EQ(page->getTabHighlight()->getPositionX(), 540);
    // The two containers move together by one page width. The friends list goes from 0 to 720
    // while the add container goes from 720 to 0, and the way back reverses both.
    EXPECT_FLOAT_EQ(container(FriendLayer::kListContainer)->getPositionX(), 720);
    EXPECT_FLOAT_EQ(container(FriendLayer::kAddContainer)->getPositionX(), 0);
    EXPECT_TRUE(container(FriendLayer::kAddContainer)->isVisible());
    // "添加" while it is shown: the click, nothing else.
    showAddTab();
    EXPECT_EQ(clicks(), 2u);
    EXPECT_FLOAT_EQ(container(FriendLayer::kAddContainer)->getPositionX(), 0);
    ASSERT_TRUE(driver.tapText("好友"));
    pass(0.3);
    EXPECT_EQ(clicks(), 2u);  // the friends tab plays no sound
    EXPECT_FLOAT_EQ(page->getTabHighlight()->getPositionX(), 180);
    EXPECT_FLOAT_EQ(container(FriendLayer::kListContainer)->getPositionX(), 0);
    EXPECT_FLOAT_EQ(container(FriendLayer::kAddContainer)->getPositionX(), 720);
}

TEST_F(FriendLayerTest, AcceptingWhileNoFriendsBuildsTheFriendsTable) {
    // The friends list starts empty on purpose: its container holds a label and no table, so
    // accepting must build the table and not just reload it.
    ASSERT_NE(openWith(Json::Value(Json::arrayValue), clubs({club("r1", "广州队", "阿强")})), nullptr);
    ASSERT_EQ(emptyLabel(FriendLayer::kListContainer), "没有好友");
    showAddTab();
    answerRet("a008", 0);
    ASSERT_TRUE(
        tapItem(cell(page->getRequestTable(), 0), FriendLayer::kRequestMenu, FriendLayer::kAcceptItem));
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    pass(1.1);
    EXPECT_EQ(server->requests().back(), "a008{\"r\":\"r1\"}");
    EXPECT_EQ(tipText(), "您已通过该好友的添加好友请求。");
    // The last request went: its table is replaced by the label.
    EXPECT_EQ(page->getRequestTable(), nullptr);
    EXPECT_EQ(emptyLabel(FriendLayer::kAddContainer), "没有好友请求");
    // The friends table took the label's place.
    EXPECT_EQ(emptyLabel(FriendLayer::kListContainer), "<none>");
    ASSERT_NE(page->getFriendTable(), nullptr);
    EXPECT_EQ(ids(page->getFriendList()), std::vector<std::string>{"r1"});
    EXPECT_EQ(cellText(cell(page->getFriendTable(), 0), FriendLayer::kCellName), "昵称：阿强");
    // The record has moved in storage as well: it is now among the friends and gone from the
    // requests, so the next entry could not show it in both.
    EXPECT_EQ(storedIds(false), std::vector<std::string>{"r1"});
    EXPECT_TRUE(storedIds(true).empty());
}

TEST_F(FriendLayerTest, AcceptingAppendsTheKeptRecordToTheFriendsList) {
    // r1 has its own power of 800 instead of the default 1200, so the check on the accepted friend
    // proves that the values came from this request. Accepting the first of two requests also
    // shows that the other one stays.
    ASSERT_NE(openWith(clubs({club("f1", "北京国安", "老王")}),
                       clubs({club("r1", "广州队", "阿强", 800, 2, 4, 6), club("r2", "深圳队", "阿明")})),
              nullptr);
    showAddTab();
    answerRet("a008", 0);
    // The first request: the list that held it is read again before it joins the friends.
    ASSERT_TRUE(
        tapItem(cell(page->getRequestTable(), 0), FriendLayer::kRequestMenu, FriendLayer::kAcceptItem));
    pass(1.1);
    EXPECT_EQ(ids(page->getRequestList()), std::vector<std::string>{"r2"});
    ASSERT_NE(page->getRequestTable(), nullptr);
    EXPECT_EQ(page->getRequestTable()->getNumberOfCells(), 1u);
    EXPECT_EQ(ids(page->getFriendList()), (std::vector<std::string>{"f1", "r1"}));
    const engine::RefPtr<Friend>& accepted = page->getFriendList().back();
    // The owner "me" must be set on the accepted record, since the stored friends are looked up by
    // owner.
    EXPECT_EQ(accepted->uuid, "me");
    EXPECT_EQ(accepted->nickname, "阿强");
    EXPECT_EQ(accepted->power, 800);
    EXPECT_EQ(page->getFriendTable()->getNumberOfCells(), 2u);
    EXPECT_EQ(storedIds(false), (std::vector<std::string>{"f1", "r1"}));
    EXPECT_EQ(storedIds(true), std::vector<std::string>{"r2"});
}

TEST_F(FriendLayerTest, AcceptAnswersOtherThanZeroChangeNothing) {
    struct Case {
        int code;
        const char* tip;
    };
    ASSERT_NE(openWith(Json::Value(Json::arrayValue), clubs({club("r1", "广州队", "阿强")})), nullptr);
    showAddTab();
    // The handler for this command is replaced to set the answer code directly, and the old one is
    // kept here. The registry is reached through static functions and outlives this test, so the
    // old handler has to be put back at the end.
    const ReplyHandler previous = UtilsCommand::registeredHandler(8);
    for (const Case& c :
         {Case{1, "您的好友数已达上限"}, Case{3, "您不能加自己为好友"}, Case{2, ""}, Case{7, ""}}) {
        SCOPED_TRACE(c.code);
        // The case is captured by value, so the handler does not depend on the loop variable. The
        // scripted answer carries 0, but the page sees the code written here.
        UtilsCommand::registerHandler(8, [c](const ReplyBody&) { RET["a008"] = c.code; });
        answerRet("a008", 0);
        ASSERT_TRUE(
            tapItem(cell(page->getRequestTable(), 0), FriendLayer::kRequestMenu, FriendLayer::kAcceptItem));
        pass(1.1);
        EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
        // Codes 2 and 7 have no message of their own, yet a tip still opens with empty text. It is
        // confirmed in each round so that the next round again finds exactly one.
        ASSERT_EQ(tips().size(), 1u);
        EXPECT_EQ(tipText(), c.tip);
        ASSERT_TRUE(confirm());
        EXPECT_EQ(storedIds(true), std::vector<std::string>{"r1"});
        EXPECT_EQ(emptyLabel(FriendLayer::kListContainer), "没有好友");
    }
    UtilsCommand::registerHandler(8, previous);
}

TEST_F(FriendLayerTest, RefusingSendsNothingAndDropsTheRow) {
    ASSERT_NE(openWith(Json::Value(Json::arrayValue),
                       clubs({club("r1", "广州队", "阿强"), club("r2", "深圳队", "阿明")})),
              nullptr);
    showAddTab();
    // The entry has already sent its own requests, so the test compares with this count and not
    // with zero.
    const size_t sent = server->requests().size();
    ASSERT_TRUE(
        tapItem(cell(page->getRequestTable(), 0), FriendLayer::kRequestMenu, FriendLayer::kRefuseItem));
    EXPECT_EQ(tipText(), "确定拒绝此好友请求？");
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_NE(lastTip()->getCancelButton(), nullptr);
    ASSERT_TRUE(confirm());
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(ids(page->getRequestList()), std::vector<std::string>{"r2"});
    EXPECT_EQ(page->getRequestTable()->getNumberOfCells(), 1u);
    EXPECT_EQ(storedIds(true), std::vector<std::string>{"r2"});
    // The last one: the label comes back.
    ASSERT_TRUE(
        tapItem(cell(page->getRequestTable(), 0), FriendLayer::kRequestMenu, FriendLayer::kRefuseItem));
    ASSERT_TRUE(confirm());
    EXPECT_EQ(page->getRequestTable(), nullptr);
    EXPECT_EQ(emptyLabel(FriendLayer::kAddContainer), "没有好友请求");
    // The wait gives a delayed request time to appear before the count is compared.
    pass(1.1);
    EXPECT_EQ(server->requests().size(), sent);
}

TEST_F(FriendLayerTest, DeletingTheLastFriendBringsTheLabelBack) {
    ASSERT_NE(openWith(clubs({club("f1", "北京国安", "老王"), club("f2", "上海申花", "小李")}),
                       Json::Value(Json::arrayValue)),
              nullptr);
    // One scripted answer serves both deletions below, because it stays in force until another one
    // replaces it.
    answerRet("a009", 0);
    // Cancel of the confirmation: nothing is sent.
    ASSERT_TRUE(tapItem(cell(page->getFriendTable(), 1), FriendLayer::kDeleteMenu, FriendLayer::kDeleteItem));
    EXPECT_EQ(tipText(), "确定删除此好友？");
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getCancelButton()));
    pass(1.1);
    EXPECT_EQ(requestsOf("a009"), 0u);

    ASSERT_TRUE(tapItem(cell(page->getFriendTable(), 1), FriendLayer::kDeleteMenu, FriendLayer::kDeleteItem));
    // Tapping the item records its row before the confirmation is answered. Row 1 is f2, and that
    // is the id sent once OK is pressed.
    EXPECT_EQ(page->getSelectedRow(), 1);
    ASSERT_TRUE(confirm());
    pass(1.1);
    EXPECT_EQ(server->requests().back(), "a009{\"f\":\"f2\"}");
    EXPECT_EQ(tipText(), "删除好友成功。");
    // The success tip is closed before the next deletion, so that the following confirm() acts on
    // the new question.
    ASSERT_TRUE(confirm());
    EXPECT_EQ(ids(page->getFriendList()), std::vector<std::string>{"f1"});
    EXPECT_EQ(page->getFriendTable()->getNumberOfCells(), 1u);

    ASSERT_TRUE(tapItem(cell(page->getFriendTable(), 0), FriendLayer::kDeleteMenu, FriendLayer::kDeleteItem));
    ASSERT_TRUE(confirm());
    pass(1.1);
    EXPECT_EQ(page->getFriendTable(), nullptr);
    EXPECT_EQ(emptyLabel(FriendLayer::kListContainer), "没有好友");
    EXPECT_TRUE(storedIds(false).empty());
}

TEST_F(FriendLayerTest, DeleteAnswersOtherThanZeroChangeNothing) {
    ASSERT_NE(openWith(clubs({club("f1", "北京国安", "老王")}), Json::Value(Json::arrayValue)), nullptr);
    // A refused deletion is silent: the overlay goes and no tip opens, unlike a refused
    // acceptance, which opens a tip for every code tested. The row and the stored friend stay.
    answerRet("a009", 5);
    ASSERT_TRUE(tapItem(cell(page->getFriendTable(), 0), FriendLayer::kDeleteMenu, FriendLayer::kDeleteItem));
    ASSERT_TRUE(confirm());
    pass(1.1);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(storedIds(false), std::vector<std::string>{"f1"});
    EXPECT_NE(page->getFriendTable(), nullptr);
}

TEST_F(FriendLayerTest, AnEmptySearchSendsNothing) {
    ASSERT_NE(openWith(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)), nullptr);
    showAddTab();
    const size_t sent = server->requests().size();
    search("");
    EXPECT_EQ(tipText(), "输入好友ID添加");
    EXPECT_EQ(server->requests().size(), sent);
}

TEST_F(FriendLayerTest, ASearchForNoClubSaysSoAndEmptiesTheBox) {
    ASSERT_NE(openWith(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)), nullptr);
    showAddTab();
    answerRet("a005", 1);
    // The steps of search() are written out here because the box has to be read between the tap
    // and the answer. It is emptied as soon as the search is sent, not when the result arrives.
    page->getIdBox()->setText("12345");
    ASSERT_TRUE(driver.tap(driver.findAllByText("添加", page).back()));
    EXPECT_EQ(page->getIdBox()->getText(), "");
    pass(1.1);
    EXPECT_EQ(server->requests().back(), "a005{\"i\":\"12345\"}");
    EXPECT_EQ(tipText(), "您查找的好友不存在");
    EXPECT_EQ(shownClub(), nullptr);
    ASSERT_TRUE(confirm());
    // Another code: the overlay goes, nothing else.
    answerRet("a005", 4);
    search("12345");
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(shownClub(), nullptr);
}

TEST_F(FriendLayerTest, AFoundClubWithoutAnIdIsNoClubFound) {
    ASSERT_NE(openWith(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)), nullptr);
    showAddTab();
    // An empty club object, one without "clubID", one whose id is empty: nothing to add.
    for (const char* c : {"{}", R"({"clubName":"无名"})", R"({"clubID":"","clubName":"无名"})"}) {
        SCOPED_TRACE(c);
        Json::Value reply(Json::objectValue);
        reply["ret"] = 0;
        // The club travels as JSON text inside the string "c", not as a nested object. Code 0
        // alone is therefore not enough for a hit: the text must also yield an id that is not
        // empty.
        reply["c"] = c;
        answer("a005", reply);
        const size_t sent = server->requests().size();
        search("10001");
        EXPECT_EQ(shownClub(), nullptr);
        EXPECT_EQ(tipText(), "您查找的好友不存在");
        ASSERT_TRUE(confirm());
        EXPECT_EQ(server->requests().size(), sent + 1) << "only the search went out";
    }
}

TEST_F(FriendLayerTest, TheOwnClubFoundCannotBeAddedAndItsOkClosesTipAndDialog) {
    ASSERT_NE(openWith(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)), nullptr);
    showAddTab();
    Json::Value reply(Json::objectValue);
    reply["ret"] = 0;
    // The club's id equals the stored uuid "me", which makes it the player's own. Rank 8, level 4
    // and power 1500 differ from the defaults, so each text found below belongs to its own field.
    reply["c"] = json::writeCompact(club("me", "北京国安", "老王", 1500, 8, 4, 3));
    answer("a005", reply);
    search("10001");
    FriendShowLayer* dialog = shownClub();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), 9000);
    EXPECT_EQ(dialog->getClubId(), "me");
    for (const char* text : {"好友ID：10001", "昵称：", "老王", "俱乐部名称：", "北京国安", "排位赛排名：",
                             "8", "联赛等级：", "4", "综合实力：", "1500", "添加", "关闭"})
        EXPECT_NE(driver.findByText(text, dialog), nullptr) << text;
    // The own club is recognised on the client: the count stays the same after the tap, and a
    // single OK closes both the tip and the dialog under it.
    const size_t sent = server->requests().size();
    ASSERT_TRUE(driver.tap(driver.findByText("添加", dialog)));
    EXPECT_EQ(tipText(), "您不能加自己为好友");
    ASSERT_TRUE(confirm());
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(shownClub(), nullptr);
    EXPECT_EQ(server->requests().size(), sent);
}

TEST_F(FriendLayerTest, AFriendRequestToTheClubFoundAndItsAnswers) {
    struct Case {
        int code;
        const char* tip;
    };
    ASSERT_NE(openWith(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)), nullptr);
    showAddTab();
    // This reply has no "ret" at all, and the dialog is still expected to open, so the club text
    // alone is enough here.
    Json::Value reply(Json::objectValue);
    reply["c"] = json::writeCompact(club("c9", "九队", "小九"));
    answer("a005", reply);
    const ReplyHandler previous = UtilsCommand::registeredHandler(6);
    for (const Case& c : {Case{0, "发送添加好友信息成功！"}, Case{1, "您的好友数已达上限"},
                          Case{2, "系统异常！"}, Case{3, "您不能加自己为好友"}, Case{9, ""}}) {
        SCOPED_TRACE(c.code);
        UtilsCommand::registerHandler(6, [c](const ReplyBody&) { RET["a006"] = c.code; });
        answerRet("a006", 0);
        // Every round needs a new search, because confirming the tip closes the dialog too, for
        // failures as well as for success.
        search("20002");
        FriendShowLayer* dialog = shownClub();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(driver.tap(driver.findByText("添加", dialog)));
        pass(1.1);
        EXPECT_EQ(server->requests().back(), "a006{\"u\":\"c9\"}");
        EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
        ASSERT_EQ(tips().size(), 1u);
        EXPECT_EQ(tipText(), c.tip);
        ASSERT_TRUE(confirm());
        EXPECT_EQ(shownClub(), nullptr);
    }
    UtilsCommand::registerHandler(6, previous);

    // No answer: the dialog stays, without a tip.
    search("20002");
    ASSERT_NE(shownClub(), nullptr);
    // An empty reply replaces the scripted one and makes the server silent for this command. The
    // wait of 7.2 s then passes the seventh check, where the page gives up.
    server->replyTo("a006", testsupport::Reply());
    ASSERT_TRUE(driver.tap(driver.findByText("添加", shownClub())));
    pass(7.2);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_TRUE(tips().empty());
    ASSERT_NE(shownClub(), nullptr);
    ASSERT_TRUE(driver.tap(driver.findByText("关闭", shownClub())));
    EXPECT_EQ(shownClub(), nullptr);
}

TEST_F(FriendLayerTest, AClubFoundThatCannotBeReadShowsNothing) {
    ASSERT_NE(openWith(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)), nullptr);
    showAddTab();
    Json::Value asObject(Json::objectValue);
    // Here the club is a nested object where JSON text is expected. This and the text that cannot
    // be parsed must both end the wait without opening a dialog.
    asObject["c"] = club("c9", "九队", "小九");
    Json::Value notJson(Json::objectValue);
    notJson["c"] = "{not json";
    Json::Value wrongMembers(Json::objectValue);
    Json::Value odd = club("c8", "八队", "小八");
    // The power is a string and the nickname a number. The dialog still opens with the club name,
    // and the odd power is left out instead of being converted.
    odd["power"] = "强";
    odd["nickName"] = 8;
    wrongMembers["c"] = json::writeCompact(odd);
    for (const Json::Value& reply : {asObject, notJson}) {
        answer("a005", reply);
        search("1");
        EXPECT_EQ(shownClub(), nullptr);
        EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    }
    // Members of the wrong type count as missing.
    answer("a005", wrongMembers);
    search("1");
    ASSERT_NE(shownClub(), nullptr);
    EXPECT_NE(driver.findByText("八队", shownClub()), nullptr);
    EXPECT_EQ(driver.findByText("强", shownClub()), nullptr);
}

TEST_F(FriendLayerTest, AnswersOfTheEntryAndTheirTimeOuts) {
    // "a007" at the third check, "a010" never: the overlay's counter goes on and the wait ends at the
    // seventh check that finds a code missing, silently.
    ASSERT_NE(open(nullptr, nullptr), nullptr);
    // The two checks before this moment miss "a007" and count as misses 1 and 2. The third, at
    // about 3 s, finds it and sends "a010". Checks 4 to 8 then miss "a010" as misses 3 to 7, so
    // the overlay goes at about 8 s, between the two readings below.
    pass(2.5);
    ASSERT_TRUE(server->push(testsupport::replies::line("a007", clubs({club("f1", "北京国安", "老王")}))));
    pass(0.6);
    EXPECT_EQ(requestsOf("a010"), 1u);
    ASSERT_NE(page->getFriendTable(), nullptr);
    pass(4.7);  // 7.8 s
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    pass(0.4);  // 8.2 s
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_TRUE(tips().empty());
    // Without an answer the request list is unknown, not empty, so not even the label for no
    // requests is shown.
    EXPECT_EQ(emptyLabel(FriendLayer::kAddContainer), "<none>");
    EXPECT_EQ(page->getRequestTable(), nullptr);
}

TEST_F(FriendLayerTest, NoListWithoutAFriendListAnswer) {
    // Another code than 0 for "a007": neither list, no "a010".
    const ReplyHandler previous = UtilsCommand::registeredHandler(7);
    // The replaced handler turns the valid empty list into code 4, so what follows depends on the
    // code alone and not on the content of the answer.
    UtilsCommand::registerHandler(7, [](const ReplyBody&) { RET["a007"] = 4; });
    const Json::Value none(Json::arrayValue);
    ASSERT_NE(open(&none, &none), nullptr);
    pass(2.2);
    UtilsCommand::registerHandler(7, previous);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(requestsOf("a010"), 0u);
    EXPECT_EQ(emptyLabel(FriendLayer::kListContainer), "<none>");
    EXPECT_EQ(emptyLabel(FriendLayer::kAddContainer), "<none>");
    // The first page is removed so that lookups by tag find only the second one. The answers
    // scripted above would still apply, which is why both codes are silenced before it opens.
    page->removeFromParent();

    // No answer at all: the seventh check ends it silently; still no list.
    server->replyTo("a007", testsupport::Reply());
    server->replyTo("a010", testsupport::Reply());
    const size_t before = requestsOf("a010");
    ASSERT_NE(open(nullptr, nullptr), nullptr);
    // With no answer at all, every check from the first on is a miss. The overlay is still there
    // at 6.9 s and gone at 7.2 s, after the seventh.
    pass(6.9);
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    pass(0.3);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(requestsOf("a010"), before);
    EXPECT_EQ(emptyLabel(FriendLayer::kListContainer), "<none>");
    EXPECT_TRUE(tips().empty());
}

TEST_F(FriendLayerTest, HighlightingACellMarksIt) {
    ASSERT_NE(openWith(clubs({club("f1", "北京国安", "老王")}), Json::Value(Json::arrayValue)), nullptr);
    ui::TableViewCell* row = cell(page->getFriendTable(), 0);
    // The capture must exist before the two calls, as it is asked afterwards for the lines they
    // logged.
    testsupport::LogCapture log;
    page->tableCellHighlight(page->getFriendTable(), row);
    // The mark is a child of the cell under its own tag, which is how removing the highlight can
    // take it away again.
    engine::Node* mark = row->getChildByTag(FriendLayer::kCellHighlight);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getPictureName(), "select.png");
    EXPECT_FLOAT_EQ(mark->getScaleX(), 2.4f);
    EXPECT_FLOAT_EQ(mark->getScaleY(), 2.0f);
    page->tableCellUnhighlight(page->getFriendTable(), row);
    EXPECT_EQ(row->getChildByTag(FriendLayer::kCellHighlight), nullptr);
    EXPECT_TRUE(log.contains("high light"));
    EXPECT_TRUE(log.contains("Unhighlight"));
}

TEST_F(FriendLayerTest, BackShowsTheSystemPageAgain) {
    ASSERT_NE(openWith(Json::Value(Json::arrayValue), Json::Value(Json::arrayValue)), nullptr);
    pass(0.3);
    ASSERT_TRUE(driver.tapText("返回"));
    // The page leaves the tree at once, before the slide of the system page and the tab bar has
    // ended. Their positions are therefore checked only after a further wait.
    EXPECT_EQ(hubChild(hub::kFriendPage), nullptr);
    pass(0.3);
    EXPECT_FLOAT_EQ(systemPage->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
    // 648 is the place of the system tab in the bar, so the highlight agrees with the page that is
    // back in front.
    EXPECT_FLOAT_EQ(highlightX(), 648);
}

}  // namespace
