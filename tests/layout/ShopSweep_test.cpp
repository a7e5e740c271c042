// The layout check over the order dialog of both shop lists on the real hub, as a tap on a row of
// the shipped catalogues opens it once the server has answered the order with its serial.
#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "shop/PaymentLayer.h"
#include "shop/ShopListLayer.h"
#include "tests/layout/RealHubFixture.h"
#include "tests/layout/Sweep.h"

namespace {

struct ShopCase {
    const char* list;
    int tag;
};

class ShopSweepTest : public layouttest::RealHubTest, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(ShopSweepTest, TheOrderDialogPassesTheLayoutCheck) {
    Json::Value ok;
    ok["ret"] = 0;
    ok["s"] = "SN-20270106-0042";
    answer("p001", ok);
    auto* list = dynamic_cast<ShopListLayer*>(
        tabpage::openHubPage(hub::PageName(GetParam().list), GetParam().tag, nowLayer));
    ASSERT_NE(list, nullptr);
    pass(1.0);
    ui::TableView* table = list->getTableView();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    const engine::Rect r = table->rectForCellAtIndex(0);
    driver.tapAt(table->getInnerContainer()->convertToWorldSpace(
        engine::Point(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2)));
    PaymentLayer* payment = nullptr;
    for (int i = 0; i < 150 && !payment; ++i) {
        pass(0.1);
        payment = dynamic_cast<PaymentLayer*>(driver.scene()->getChildByTag(popup::kDialogTag));
    }
    ASSERT_NE(payment, nullptr);
    pass(1.0);
    layouttest::expectClean(std::string("PaymentLayer-") + GetParam().list, {});
}

INSTANTIATE_TEST_SUITE_P(Lists, ShopSweepTest,
                         ::testing::Values(ShopCase{"BuyItemLayer", hub::kBuyItemPage},
                                           ShopCase{"RechargeLayer", hub::kRechargePage}),
                         [](const ::testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.list); });

}  // namespace
