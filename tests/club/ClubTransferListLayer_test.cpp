// The transfer list: rows from the bottom up at the top of the view, their texts, the cache that
// keeps one row per offer (also for two offers of one player), signing from a row with its outcomes
// and the rebuilt page's offset, a row opening the offer viewer, and the click gates.
#include "club/ClubTransferListLayer.h"

#include <gtest/gtest.h>

#include "club/ClubParts.h"
#include "club/ClubTransferCardLayer.h"
#include "platform/ui/Label.h"
#include "tests/club/ClubFixture.h"
#include "tests/support/ScreenChecks.h"

namespace {

using clubtest::ClubPageTest;


class TransferListTest : public ClubPageTest {
protected:
    ClubTransferListLayer* openList() {
        club = openClubPage();
        club->setTouchEnabled(false);  // as the club page leaves itself when it opens the list
        ClubTransferListLayer* list = addPage(ClubTransferListLayer::create(), hub::kClubTransferListPage);
        list->show(hub::kClubPage);
        pass(0.25);
        return list;
    }
    ClubTransferListLayer* listUp() const { return hubAs<ClubTransferListLayer>(hub::kClubTransferListPage); }
    static ui::TableViewCell* row(ClubTransferListLayer* list, unsigned int idx) {
        return list->tableCellAtIndex(list->getTableView(), idx);
    }
    static engine::Node* signButton(ClubTransferListLayer* list, unsigned int idx) {
        engine::Node* layout =
            row(list, idx)->getChildByTag(ClubTransferListLayer::kRowLayoutTag + static_cast<int>(idx));
        return layout ? layout->getChildByTag(ClubTransferListLayer::kSignTag + static_cast<int>(idx))
                      : nullptr;
    }
    void storeOffers(int n) {
        for (int i = 0; i < n; ++i) storeOffer("o" + std::to_string(i), 3600 * (i + 1));
    }

    ClubMainLayer* club = nullptr;
};

TEST_F(TransferListTest, RowsRiseFromTheBottomAndStandAtTheTop) {
    storeOffer("late", 30 * 3600);
    storeOffer("soon", 3600 + 30);
    storeOffer("mid", 5 * 3600);
    ClubTransferListLayer* list = openList();
    ui::TableView* table = list->getTableView();
    EXPECT_EQ(table->getVerticalFillOrder(), ui::TableViewFillOrder::BottomUp);
    ASSERT_EQ(table->getNumberOfCells(), 3u);
    const char* order[3] = {"soon", "mid", "late"};
    const char* hours[3] = {"剩余：1小时", "剩余：5小时", "剩余：30小时"};
    for (unsigned int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list->getItems()[i]->playerID, order[i]);
        ui::TableViewCell* cell = table->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);  // in view, handed out by the page
        EXPECT_EQ(cell, row(list, i));
        EXPECT_EQ(cell->getTag(), 10000 + static_cast<int>(i));
        EXPECT_NE(driver.findByText(hours[i], cell), nullptr);
        // The first offer lowest, each next one 200 higher, the last one's top at the view's top.
        EXPECT_FLOAT_EQ(cell->getPositionY(), 200.0f + 200.0f * static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(table->getPositionY(), pointZ.y + 130);
    EXPECT_EQ(nowLayer, hub::kClubPage);
}

TEST_F(TransferListTest, RowTexts) {
    storeOffer("a", 59 * 60, 4, 2345, 1234);
    ClubTransferListLayer* list = openList();
    ui::TableViewCell* cell = row(list, 0);
    const std::vector<std::string> texts = driver.texts(cell);
    EXPECT_EQ(texts, (std::vector<std::string>{"剩余：0小时", "名a | 中场", "攻击力", "防御力", "2345",
                                               "1234", "签约"}));
    auto* sign = dynamic_cast<ui::Button*>(signButton(list, 0));
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getName(), "a");
    EXPECT_FLOAT_EQ(sign->getScaleX(), 0.7f);
    engine::Node* highlight = cell->getChildByTag(ClubTransferListLayer::kHighlightTag);
    ASSERT_NE(highlight, nullptr);
    EXPECT_FALSE(highlight->isVisible());
    list->tableCellHighlight(list->getTableView(), cell);
    EXPECT_TRUE(highlight->isVisible());
    list->tableCellUnhighlight(list->getTableView(), cell);
    EXPECT_FALSE(highlight->isVisible());
}

TEST_F(TransferListTest, ARowIsBuiltOnceAndHandedOutAgain) {
    storeOffers(9);
    ClubTransferListLayer* list = openList();
    ui::TableView* table = list->getTableView();
    // The top of the content shows first: the last offers; row 0 is out of view.
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    table->setContentOffset(engine::Point(0, 0));
    ui::TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    const std::vector<std::string> before = driver.texts(first);
    table->setContentOffset(table->minContainerOffset());
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    engine::Clock::setSeconds(kNow + 7200);  // hours left are those of the row's building
    table->setContentOffset(engine::Point(0, 0));
    EXPECT_EQ(table->cellAtIndex(0), first);
    EXPECT_EQ(driver.texts(first), before);
}

TEST_F(TransferListTest, TwoOffersOfOnePlayerGetARowEach) {
    storeOffer("twin", 3600);
    storeOffer("twin", 7200);
    ClubTransferListLayer* list = openList();
    ui::TableView* table = list->getTableView();
    ASSERT_EQ(table->getNumberOfCells(), 2u);
    ui::TableViewCell* a = table->cellAtIndex(0);
    ui::TableViewCell* b = table->cellAtIndex(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getParent(), b->getParent());
    EXPECT_NE(a->getPositionY(), b->getPositionY());
}

TEST_F(TransferListTest, SetOffsetKeepsTheContentTopAtTheViewTop) {
    struct Case {
        int rows;
        float y;
        float expected;
    };
    const Case cases[] = {
        {6, -800, -400},  // 1200 high: at most 400 below the top
        {6, -300, -300}, {6, 0, 0}, {2, -100, 0}, {10, -1200, -1200}, {10, -1300, -1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " " + std::to_string(c.y));
        restart();
        storeOffers(c.rows);
        ClubTransferListLayer* list = openList();
        list->setListViewContentOffset(engine::Point(0, c.y));
        EXPECT_FLOAT_EQ(list->getTableView()->getContentOffset().y, c.expected);
    }
}

TEST_F(TransferListTest, ASignRebuildsThePageOneRowFurther) {
    struct Case {
        int rows;
        float offset;
        float expected;  // of the new page, one row shorter
    };
    const Case cases[] = {
        {10, -1200, -1000}, {10, -600, -400}, {10, 0, 0}, {10, -100, 0}, {5, -200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " " + std::to_string(c.offset));
        restart();
        storeOffers(c.rows);
        answerRet("s007", 0);
        ClubTransferListLayer* list = openList();
        list->getTableView()->setContentOffset(engine::Point(0, c.offset));
        // The lowest row in view.
        unsigned int idx = 0;
        while (!list->getTableView()->cellAtIndex(idx)) ++idx;
        const std::string pid = list->getItems()[idx]->playerID;
        ASSERT_TRUE(driver.tap(signButton(list, idx)));
        ASSERT_TRUE(driver.tap(signButton(list, idx)));  // within a second: ignored
        EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
        EXPECT_EQ(list->getSavedOffsetY(), static_cast<int>(c.offset));
        pass(0.55);
        EXPECT_EQ(linesOf("s007"), std::vector<std::string>{"s007{\"pid\":\"" + pid + "\"}"});
        EXPECT_EQ(tipText(), "＜名" + pid + "＞已成功签约成为俱乐部的一员！");
        ASSERT_NE(lastTip(), nullptr);
        EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
        EXPECT_TRUE(CardDao::getCardById(pid));
        EXPECT_FALSE(TransferCardDao::getTransferCardById(pid));
        engine::RefPtr<ClubTransferListLayer> keep(list);
        tapTipOk();
        ClubTransferListLayer* fresh = listUp();
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(fresh, list);
        EXPECT_EQ(list->getParent(), nullptr);
        EXPECT_EQ(fresh->getItems().size(), static_cast<size_t>(c.rows - 1));
        EXPECT_FLOAT_EQ(fresh->getTableView()->getContentOffset().y, c.expected);
        EXPECT_TRUE(tips().empty());
    }
}

TEST_F(TransferListTest, SigningTheOnlyOfferLeavesAnEmptyListWithItsBackButton) {
    storeOffer("a");
    answerRet("s007", 0);
    ClubTransferListLayer* list = openList();
    ASSERT_TRUE(driver.tap(signButton(list, 0)));
    pass(0.55);
    tapTipOk();
    ClubTransferListLayer* fresh = listUp();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getTableView()->getNumberOfCells(), 0u);
    pass(0.3);
    ASSERT_TRUE(driver.tap(
        driver.find({hub::kHubLayerTag, hub::kClubTransferListPage, ClubTransferListLayer::kBackButton})));
    EXPECT_EQ(listUp(), nullptr);
    EXPECT_TRUE(club->isTouchEnabled());
    pass(0.3);
    EXPECT_FLOAT_EQ(club->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
}

TEST_F(TransferListTest, RefusalsAndTheTimeOutLeaveTheList) {
    struct Case {
        int ret;  // -1: no reply
        const char* tip;
    };
    const Case cases[] = {{1, "球员不存在！"},
                          {3, "球队当前剩余位置不足！"},
                          {4, "队伍中存在同名球员！"},
                          {8, "系统异常！"},
                          {-1, "服务器连接超时！！！"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ret);
        restart();
        storeOffers(2);
        if (c.ret >= 0) answerRet("s007", c.ret);
        ClubTransferListLayer* list = openList();
        ASSERT_TRUE(driver.tap(signButton(list, 0)));
        pass(c.ret >= 0 ? 0.55 : 6.1);
        EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_EQ(listUp(), list);
        EXPECT_EQ(TransferCardDao::getCardsCount(), 2);
        EXPECT_EQ(CardDao::getCardCount(), 0);
    }
}

TEST_F(TransferListTest, ATouchedRowOpensTheViewerInPlaceOfThePage) {
    storeOffers(6);
    ClubTransferListLayer* list = openList();
    list->getTableView()->setContentOffset(engine::Point(0, -200));
    ui::TableViewCell* cell = list->getTableView()->cellAtIndex(3);
    ASSERT_NE(cell, nullptr);
    engine::RefPtr<ClubTransferListLayer> keep(list);
    // A caption of the row (no button): the touch goes to the row.
    ASSERT_TRUE(driver.tap(driver.findByText("攻击力", cell)));
    auto* viewer = runningAs<ClubTransferCardLayer>(clubparts::kOfferViewerTag);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->getZOrder(), 30);
    EXPECT_EQ(viewer->getMode(), ClubTransferCardLayer::kModeList);
    EXPECT_EQ(viewer->getIndex(), 3);
    ASSERT_NE(viewer->getCurrent(), nullptr);
    EXPECT_EQ(viewer->getCurrent()->playerID, "o3");
    EXPECT_FLOAT_EQ(viewer->getSavedOffset().y, -200);
    EXPECT_TRUE(barsLocked());
    EXPECT_EQ(listUp(), nullptr);
}

TEST_F(TransferListTest, ARowTouchRightAfterAClickIsIgnored) {
    storeOffers(2);
    answerRet("s007", 3);
    ClubTransferListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(driver.tap(signButton(list, 1)));
    pass(0.55);
    ASSERT_NE(lastTip(), nullptr);
    lastTip()->removeFromParent();
    ui::TableViewCell* firstRow = list->getTableView()->cellAtIndex(0);
    ASSERT_NE(firstRow, nullptr);
    list->tableCellTouched(list->getTableView(), firstRow);
    EXPECT_EQ(runningChild(clubparts::kOfferViewerTag), nullptr);
    pass(0.5);
    list->tableCellTouched(list->getTableView(), firstRow);
    EXPECT_NE(runningChild(clubparts::kOfferViewerTag), nullptr);
}

TEST_F(TransferListTest, BackActsOnceWithin150Milliseconds) {
    testsupport::StandInPage* stand = addPage(testsupport::StandInPage::create(), hub::kClubPage);
    storeOffer("a");
    ClubTransferListLayer* list = addPage(ClubTransferListLayer::create(), hub::kClubTransferListPage);
    list->show(hub::kClubPage);
    engine::RefPtr<ClubTransferListLayer> keep(list);
    list->back();
    driver.advance(0.1);
    list->back();
    EXPECT_EQ(stand->shows, std::vector<int>{hub::kClubTransferListPage});
    EXPECT_EQ(listUp(), nullptr);
    EXPECT_TRUE(stand->isTouchEnabled());
    driver.advance(0.1);
    list->back();  // 200 ms after the first: taken
    EXPECT_EQ(stand->shows, (std::vector<int>{hub::kClubTransferListPage, hub::kClubTransferListPage}));
}

TEST_F(TransferListTest, AsksForTheScoutTimeWhileItIsUnknown) {
    status.removeMember("scoutTtl");
    openList();
    pass(0.3);
    EXPECT_EQ(requestsOf("s016"), 2u);  // the club page's and the list's
}

}  // namespace
