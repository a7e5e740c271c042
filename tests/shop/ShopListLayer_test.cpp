// The item shop and the coupon shop: rows in key order with the family icon of each TAG (also on
// reused rows), the order request with the TAG as a number, the outcomes of "p001" (one order dialog
// with this reply's serial, the missing product's tip, silent codes, the silent time-out at the 7th
// check), and where back goes for every return code.
#include "shop/ShopListLayer.h"

#include <gtest/gtest.h>

#include <set>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "scenes/hub/ManageMainLayer.h"
#include "shop/PaymentLayer.h"
#include "tests/shop/ShopPageFixture.h"

namespace {

using shoptest::Product;

// Drives both shop lists through the hub as a player would. SetUp writes one catalogue for each
// shop, open() brings up a page by name and lets its slide finish, and the tests then tap rows or
// the back button. pass() moves time on so that slides and the order's checks run. Results are
// read from outside the list: hub children and their positions, dialogs, tips, the requests the
// server saw, and the shared nowLayer and nowBg. Tests that need other products rewrite a
// catalogue before opening, because a list shows what it read at its opening.
class ShopListTest : public shoptest::ShopPageTest {
protected:
    void SetUp() override {
        ShopPageTest::SetUp();
        // The entries are deliberately out of key order, so a list that kept the file's order
        // would fail. Keys compare as text, not as numbers: "10" comes before "1a" and both before
        // "2".
        writeCatalogue("products_android_1.plist", {{"ab", "305", "无图标"},
                                                    {"10", "206", "金币"},
                                                    {"abc", "401", "顿悟卡"},
                                                    {"2", "301", "骨龄卡"},
                                                    {"1a", "191", "金币二"}});
        // In key order "c" comes before "v", so row 1 of the coupon list is the product with TAG
        // 101.
        writeCatalogue("products_android.plist", {{"v", "101", "VIP月卡"}, {"c", "501", "点券"}});
    }

    // Opens a list the way its openers do: by name, with the return code as the maker's argument.
    ShopListLayer* open(const hub::PageName& name, int tag, int showFrom, int returnCode = 0) {
        engine::Node* page = tabpage::openHubPage(name, tag, showFrom, returnCode);
        // The page starts off screen and slides in; 0.3 s brings it to rest, so positions can be
        // compared exactly.
        pass(0.3);
        // A page of another type gives null here, which the callers' null checks turn into a test
        // failure.
        return dynamic_cast<ShopListLayer*>(page);
    }
    // With return code 0 the list goes back to the shop page, the same as code 400.
    ShopListLayer* items(int returnCode = 0) {
        return open(pages::kBuyItemLayer, hub::kBuyItemPage, hub::kShopPage, returnCode);
    }
    ShopListLayer* coupons(int returnCode = 0) {
        return open(pages::kRechargeLayer, hub::kRechargePage, hub::kShopPage, returnCode);
    }

    std::vector<std::string> rowNames(ShopListLayer* list) {
        std::vector<std::string> names;
        for (ui::TableViewCell* cell : rows(list->getTableView()))
            names.push_back(rowText(cell, ShopListLayer::kNameTag));
        return names;
    }
    static std::string icon(engine::Node* row) {
        engine::Node* picture = row ? row->getChildByTag(ShopListLayer::kIconTag) : nullptr;
        return picture ? picture->getPictureName() : "<none>";
    }
    // The row's pictures in drawing order: the icon lies between the background and the frame over it.
    static std::vector<std::string> pictures(engine::Node* row) {
        std::vector<std::string> names;
        for (engine::Node* child : row->getChildren()) {
            // The icon's picture differs by TAG, so it is replaced by the fixed word "icon". One
            // expected list then fits every row, and a second icon left on a row would show up as
            // an extra entry.
            const std::string name =
                child->getTag() == ShopListLayer::kIconTag ? "icon" : child->getPictureName();
            if (name == "icon" || name == "icon_road_bg.png" || name == "mask_road_perfect.png")
                names.push_back(name);
        }
        return names;
    }
    void pressBack() {
        // ASSERT_TRUE leaves only this helper, not the calling test, and needs a void return type.
        ASSERT_TRUE(driver.tapText("返回"));
        pass(0.3);
    }
    // Measured from the page origin: 0 means the tab bar is in place, -720 that it has slid one
    // page width to the left.
    float menuX() const { return hubChild(hub::kMenuBarTag)->getPositionX() - pointZ.x; }
};

TEST_F(ShopListTest, RowsInKeyOrderWithTheirFamilyIcons) {
    ShopListLayer* list = items();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::string(list->getTypeName()), "BuyItemLayer");
    EXPECT_EQ(list->getReturnTo(), hub::kShopPage);
    EXPECT_EQ(list->getTableView()->getNumberOfCells(), 5u);
    // Keys 10, 1a, 2, ab, abc.
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"金币", "金币二", "骨龄卡", "无图标", "顿悟卡"}));
    // TAGs 206 and 191 share one icon, so the choice goes by family and not by exact TAG. 305
    // belongs to no family with an icon and falls back to "flag/0.png".
    const struct {
        unsigned int idx;
        int tag;
        const char* icon;
    } expected[] = {{0, 206, "icon_money.png"},
                    {1, 191, "icon_money.png"},
                    {2, 301, "icon_age.png"},
                    {3, 305, "flag/0.png"},
                    {4, 401, "icon_iq.png"}};
    for (const auto& e : expected) {
        ui::TableViewCell* cell = row(list->getTableView(), e.idx);
        ASSERT_NE(cell, nullptr) << e.idx;
        // The cell's own tag carries the product's TAG, the same number that the order request
        // sends.
        EXPECT_EQ(cell->getTag(), e.tag);
        EXPECT_EQ(icon(cell), e.icon) << e.idx;
        EXPECT_EQ(rowText(cell, ShopListLayer::kDescTag), "desc");
        EXPECT_EQ(rowText(cell, ShopListLayer::kPriceTag), "1元");
        EXPECT_EQ(cell->getChildByTag(ShopListLayer::kPriceTag)->getColor().b, 0);
    }
    // The page: title, the list under the title, the tab bar away, back sliding in.
    EXPECT_FLOAT_EQ(list->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(menuX(), -720);
    // The back button slides in as well; 360 is the middle of the 720 wide page.
    engine::Node* back = list->getChildByTag(ShopListLayer::kBackTag);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getZOrder(), 99);
    EXPECT_FLOAT_EQ(back->getPositionX(), 360);
    EXPECT_NE(driver.findByText("金币"), nullptr);
}

TEST_F(ShopListTest, ACatalogueRewrittenThroughTheEngineShowsAtTheNextOpening) {
    ShopListLayer* first = items();
    ASSERT_NE(first, nullptr);
    const std::vector<std::string> shown = rowNames(first);
    EXPECT_EQ(shown.size(), 5u);
    pressBack();
    ShopListLayer* again = items();
    ASSERT_NE(again, nullptr);
    // Reopening an unchanged catalogue must give the same rows, so the difference seen further
    // down can come only from the rewrite.
    EXPECT_EQ(rowNames(again), shown);
    pressBack();

    writeCatalogue("products_android_1.plist", {{"b", "206", "新金币"}, {"a", "401", "新顿悟卡"}});
    const std::string path = catalogueDir + "products_android_1.plist";
    // The same bytes are written once more through FileUtils, because this case is about a change
    // that passes through the engine and not one made behind its back.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeFile(path, testsupport::readFile(path)));
    ShopListLayer* changed = items();
    ASSERT_NE(changed, nullptr);
    // "a" comes after "b" in the file but is the first row.
    EXPECT_EQ(rowNames(changed), (std::vector<std::string>{"新顿悟卡", "新金币"}));
}

TEST_F(ShopListTest, AReusedRowNeverKeepsAnotherProductsIcon) {
    std::vector<Product> products;
    for (int i = 0; i < 14; ++i) {
        // Fourteen one-letter keys, "a" to "n", sort in the order they are made, so row i shows
        // products[i]. TAGs alternate between a family with an icon and one without, which makes a
        // leftover icon visible on a reused row.
        const std::string key = std::string(1, static_cast<char>('a' + i));
        products.push_back({key, i % 2 == 0 ? "206" : "305", "P" + key});
    }
    writeCatalogue("products_android_1.plist", products);
    ShopListLayer* list = items();
    ui::TableView* table = list->getTableView();
    // Cells are remembered by address: meeting the same address after the scroll proves that a
    // cell was reused for another view of the table.
    std::set<ui::TableViewCell*> first;
    for (ui::TableViewCell* cell : rows(table)) first.insert(cell);
    table->setContentOffset(engine::Point(0, 0));
    pass(0.1);
    bool reused = false;
    for (ui::TableViewCell* cell : rows(table)) {
        // Without this flag the test could pass with nothing but new cells, which never had
        // another product's icon.
        reused = reused || first.count(cell) > 0;
        SCOPED_TRACE(cell->getIdx());
        EXPECT_EQ(icon(cell), cell->getIdx() % 2 == 0 ? "icon_money.png" : "flag/0.png");
        // The order matters as well as the count: an icon added on top of a reused row would come
        // after the frame and cover it.
        EXPECT_EQ(pictures(cell),
                  (std::vector<std::string>{"icon_road_bg.png", "icon", "mask_road_perfect.png"}));
        EXPECT_FLOAT_EQ(cell->getChildByTag(ShopListLayer::kIconTag)->getPositionX(), 20);
        EXPECT_FLOAT_EQ(cell->getChildByTag(ShopListLayer::kIconTag)->getPositionY(), 18);
        EXPECT_FLOAT_EQ(cell->getChildByTag(ShopListLayer::kIconTag)->getAnchorPoint().x, 0);
        EXPECT_EQ(rowText(cell, ShopListLayer::kNameTag), products[cell->getIdx()].name);
    }
    EXPECT_TRUE(reused);
    // Row 13 is odd, so its TAG is 305.
    EXPECT_EQ(row(table, 13)->getTag(), 305);
}

TEST_F(ShopListTest, TouchingARowOrdersItsTagAsANumberAndOpensOneDialogWithTheSerial) {
    Json::Value ok;
    ok["ret"] = 0;
    ok["s"] = "SN-0042";
    answer("p001", ok);
    ShopListLayer* list = items();
    // Row 0 has key "10" and TAG 206; the list keeps both, the TAG for the request and the key for
    // finding the product in the catalogue.
    tapRow(list->getTableView(), 0);
    // The loading cover goes up with the touch itself, before any reply can have been handled.
    EXPECT_TRUE(loadingUp());
    EXPECT_EQ(list->getProductTag(), 206);
    EXPECT_EQ(list->getProductKey(), "10");
    // The list looks for the reply about once a second, so 1.1 s takes in the first check.
    pass(1.1);
    ASSERT_TRUE(awaitRequests("p001", 1));
    const std::vector<std::string> sent = server->requests();
    ASSERT_FALSE(sent.empty());
    // The catalogue holds the TAG as text, but the request must carry it as a JSON number, without
    // quotes.
    EXPECT_EQ(sent.back(), "p001{\"i\":206}");
    EXPECT_FALSE(loadingUp());
    EXPECT_EQ(dialogCount(), 1u);
    auto* payment = dialog<PaymentLayer>();
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->getZOrder(), 9000);
    // The serial comes from the reply, while the id and the name come from the touched product.
    EXPECT_EQ(payment->getProductSno(), "SN-0042");
    EXPECT_EQ(payment->getProductId(), "206");
    EXPECT_EQ(payment->getProductName(), "金币");
    // The list stays as it was under the dialog.
    EXPECT_EQ(hubChild(hub::kBuyItemPage), list);

    // A second order gets the serial of its own reply.
    payment->cancel(nullptr);
    // The first dialog is cancelled by now, so the dialog found after the next order is the new
    // one. A serial kept from the first reply would show as "SN-0042".
    ok["s"] = "SN-0043";
    answer("p001", ok);
    // Row 3 is key "ab" with TAG 305, so the second request also shows that the product is taken
    // anew from the touched row.
    tapRow(list->getTableView(), 3);
    pass(1.1);
    ASSERT_TRUE(awaitRequests("p001", 2));
    EXPECT_EQ(server->requests().back(), "p001{\"i\":305}");
    ASSERT_NE(dialog<PaymentLayer>(), nullptr);
    EXPECT_EQ(dialog<PaymentLayer>()->getProductSno(), "SN-0043");
    EXPECT_EQ(dialogCount(), 1u);
}

TEST_F(ShopListTest, TheOrderDialogLooksInTheListsOwnCatalogueFirst) {
    // The coupon catalogue also has a product under the item shop's key "10".
    writeCatalogue("products_android.plist", {{"10", "102", "点券礼包"}, {"c", "501", "点券"}});
    Json::Value ok;
    ok["ret"] = 0;
    ok["s"] = "SN-1";
    answer("p001", ok);
    ShopListLayer* list = items();
    ASSERT_NE(list, nullptr);
    tapRow(list->getTableView(), 0);
    ASSERT_EQ(list->getProductKey(), "10");
    pass(1.1);
    auto* payment = dialog<PaymentLayer>();
    ASSERT_NE(payment, nullptr);
    // Searching the coupon catalogue first would find "点券礼包" under the same key "10".
    EXPECT_EQ(payment->getProductName(), "金币");
}

TEST_F(ShopListTest, OtherOutcomesOfTheOrder) {
    struct Case {
        int ret;  // -1: no reply
        const char* tip;
    };
    // The empty tip given for code 2 is not the one compared: that case expects the exception text
    // in its own branch below.
    const Case cases[] = {{1, "服务器没有此商品！"}, {3, ""}, {2, ""}, {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ret);
        // Each case starts afresh, so a tip or a request of the case before cannot satisfy this
        // one.
        restart();
        // Without an answer for "p001" the wait has to run out by itself.
        if (c.ret >= 0) answerRet("p001", c.ret);
        ShopListLayer* list = coupons();
        tapRow(list->getTableView(), 1);
        if (c.ret == 2) {
            // "ret" 2 is the server's exception: the hub ends the wait, the next check removes it.
            pass(0.5);
            // This falls between the start and the first check. The following second brings the
            // time to 1.5 s, past the check that takes the cover away.
            ReplyWait::applyServerException();
            pass(1.0);
        } else if (c.ret < 0) {
            // At 6.5 s six checks have passed and the wait goes on; one second later the seventh
            // has ended it.
            pass(6.5);
            EXPECT_TRUE(loadingUp());
            pass(1.0);
        } else {
            pass(1.1);
        }
        EXPECT_FALSE(loadingUp());
        EXPECT_EQ(dialog<PaymentLayer>(), nullptr);
        if (c.ret == 2) {
            EXPECT_EQ(tipText(), "系统异常！");
        } else {
            EXPECT_EQ(tipText(), c.tip);
        }
        if (c.ret == 1) {
            ASSERT_NE(lastTip(), nullptr);
            // The tip for a missing product is only a notice, so it has no cancel button.
            EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
        }
        // The request goes out in every case, also when no reply comes.
        ASSERT_TRUE(awaitRequests("p001", 1));
        EXPECT_EQ(server->requests().back(), "p001{\"i\":101}");
    }
}

TEST_F(ShopListTest, ASerialThatIsNoTextOpensNoOrder) {
    Json::Value ok;
    ok["ret"] = 0;
    // "ret" is 0, but the serial is a JSON number. The list must refuse it with the exception tip
    // instead of opening a dialog with a converted serial.
    ok["s"] = 12345;
    answer("p001", ok);
    ShopListLayer* list = items();
    tapRow(list->getTableView(), 0);
    pass(1.1);
    EXPECT_EQ(dialog<PaymentLayer>(), nullptr);
    EXPECT_EQ(tipText(), "系统异常！");
}

TEST_F(ShopListTest, BackFromTheItemShop) {
    // 400: the shop page again, with the tab bar.
    items();
    pressBack();
    EXPECT_EQ(hubChild(hub::kBuyItemPage), nullptr);
    EXPECT_FLOAT_EQ(hubChild(hub::kShopPage)->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(menuX(), 0);
    // The return also sets nowLayer, which the hub's pages share to know which tab is current.
    EXPECT_EQ(nowLayer, hub::kShopPage);

    // 305: a new player list page, the tab bar still away.
    nowLayer = hub::kTeamPage;
    // nowLayer is the team page before the opening and must still be so after the return, since
    // the player list is not a tab page.
    items(305);
    pressBack();
    EXPECT_EQ(hubChild(hub::kBuyItemPage), nullptr);
    engine::Node* listPage = hubChild(hub::kTeamPlayerListPage);
    ASSERT_NE(listPage, nullptr);
    EXPECT_EQ(std::string(listPage->getTypeName()), "TeamPlayerListLayer");
    EXPECT_EQ(listPage->getZOrder(), 20);
    EXPECT_FLOAT_EQ(listPage->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(menuX(), -720);
    EXPECT_EQ(nowLayer, hub::kTeamPage);
    // Removed so that the checks below can tell that no further player list page is opened.
    listPage->removeFromParent();

    // Any other code: nothing but the list going.
    for (int code : {100, 300, 205, 7}) {
        // 100, 300 and 205 have a meaning only in the coupon shop, and 7 in neither; all of them
        // must fall through here.
        SCOPED_TRACE(code);
        nowLayer = hub::kShopPage;
        items(code);
        pressBack();
        EXPECT_EQ(hubChild(hub::kBuyItemPage), nullptr);
        // Opening the list sent the tab bar away and no branch brings it back.
        EXPECT_FLOAT_EQ(menuX(), -720);
        EXPECT_EQ(nowLayer, hub::kShopPage);
        EXPECT_EQ(hubChild(hub::kTeamPlayerListPage), nullptr);
    }
}

TEST_F(ShopListTest, BackFromTheCouponShop) {
    // 400: the shop page.
    ShopListLayer* list = coupons();
    EXPECT_EQ(std::string(list->getTypeName()), "RechargeLayer");
    pressBack();
    EXPECT_EQ(hubChild(hub::kRechargePage), nullptr);
    EXPECT_FLOAT_EQ(hubChild(hub::kShopPage)->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(menuX(), 0);
    EXPECT_EQ(nowLayer, hub::kShopPage);

    // 100: the home page (a hub page of its own here), the tab bar back.
    hubChild(hub::kHomePage)->removeFromParent();
    // A plain layer stands in as the home page, so that its own position shows the return.
    ManageBaseLayer* home = addPage(ManageBaseLayer::create(), hub::kHomePage);
    coupons(100);
    pressBack();
    EXPECT_FLOAT_EQ(home->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(menuX(), 0);
    EXPECT_EQ(nowLayer, hub::kHomePage);

    // 300: the team page, touchable again.
    ManageBaseLayer* team = addPage(ManageBaseLayer::create(), hub::kTeamPage);
    // Touch is switched off first, so finding it on afterwards proves that the return switched it
    // on.
    team->setTouchEnabled(false);
    nowLayer = hub::kTeamPage;
    coupons(300);
    pressBack();
    EXPECT_FLOAT_EQ(team->getPositionX(), pointZ.x);
    EXPECT_TRUE(team->isTouchEnabled());
    EXPECT_FLOAT_EQ(menuX(), 0);
    EXPECT_EQ(nowLayer, hub::kTeamPage);

    // 205: a new scout page slides in, the tab bar stays away.
    nowLayer = hub::kClubPage;
    // The scout page is made on the way back and is not a tab page, which is why the tab bar stays
    // away, unlike with codes 100 and 300.
    coupons(205);
    pressBack();
    EXPECT_EQ(hubChild(hub::kRechargePage), nullptr);
    engine::Node* scout = hubChild(hub::kClubScoutPage);
    ASSERT_NE(scout, nullptr);
    EXPECT_EQ(std::string(scout->getTypeName()), "ClubScoutLayer");
    EXPECT_EQ(scout->getZOrder(), 20);
    EXPECT_FLOAT_EQ(scout->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(menuX(), -720);
    scout->removeFromParent();
    // The old scout page is gone before the next list opens, so the last part starts from a hub
    // without it.
    pass(0.1);
    nowLayer = hub::kClubPage;

    // 305 is the item shop's: the coupon shop does nothing for it.
    coupons(305);
    pressBack();
    EXPECT_EQ(hubChild(hub::kRechargePage), nullptr);
    EXPECT_EQ(hubChild(hub::kTeamPlayerListPage), nullptr);
    EXPECT_FLOAT_EQ(menuX(), -720);
    EXPECT_EQ(nowLayer, hub::kClubPage);
}

TEST_F(ShopListTest, BackToTheGroupLeagueGoesThroughTheHomePagesGroupEntry) {
    hubChild(hub::kHomePage)->removeFromParent();
    // This needs the real home page, not a plain layer, because code 106 runs its group entry
    // after returning to it.
    ManageMainLayer* home = addPage(ManageMainLayer::create(), hub::kHomePage);
    ASSERT_NE(home, nullptr);
    pass(1.1);
    coupons(106);
    pressBack();
    EXPECT_EQ(hubChild(hub::kRechargePage), nullptr);
    EXPECT_FLOAT_EQ(home->getPositionX(), pointZ.x);
    // Up to here code 106 acts like code 100: the home page, its background and the tab bar all
    // come back.
    EXPECT_EQ(nowLayer, hub::kHomePage);
    EXPECT_EQ(nowBg, hub::kBgHome);
    EXPECT_FLOAT_EQ(menuX(), 0);
    // The home page's group entry ran: it asks for the group state and the prizes before its page.
    pass(0.2);
    // Exactly one of each: running the entry twice would double them. No answers are set for these
    // two, so the loading cover is still up.
    EXPECT_EQ(requestsOf("g004"), 1u);
    EXPECT_EQ(requestsOf("p003"), 1u);
    EXPECT_NE(driver.scene()->getChildByTag(popup::kLoadingTag), nullptr);
}

}  // namespace
