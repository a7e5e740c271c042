// The order dialog: the product found in the opener's catalogue first (also for a key both catalogues
// use) and in the other after a miss, the order's five texts as the plug-in receives them, the lines
// it shows, and OK, the logo and Cancel each closing it after one click (only the first two pay).
#include "shop/PaymentLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/UtilTips.h"
#include "shop/ProductCatalogue.h"
#include "tests/shop/ShopPageFixture.h"

namespace {

class PaymentLayerTest : public shoptest::ShopPageTest {
protected:
    void SetUp() override {
        ShopPageTest::SetUp();
        writeCatalogue("products_android.plist",
                       {{"both", "501", "1000点券", "一千点券", "10元", "10.00", "点券说明"},
                        {"vip", "101", "VIP月卡", "三十天", "25元", "25.00", "VIP说明"}});
        writeCatalogue("products_android_1.plist",
                       {{"both", "206", "60万金币", "很多金币", "30元", "30.00", "金币说明"},
                        {"age", "301", "骨龄卡", "延长生涯", "3元", "3.00", "骨龄说明"}});
    }

    // A dialog as a list opens it: made, filled, then put on the running scene at z 9000 under tag 2.
    PaymentLayer* openDialog(int tag, const std::string& sno, const std::string& key, const char* opener) {
        PaymentLayer* layer = PaymentLayer::create();
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        layer->updateProductView(tag, sno, key, opener);
        driver.scene()->addChild(layer, 9000, popup::kDialogTag);
        return layer;
    }
};

TEST_F(PaymentLayerTest, AnItemIsFoundAfterTheMissInTheCouponCatalogue) {
    PaymentLayer* layer = openDialog(301, "SN-1", "age", "products_android.plist");
    EXPECT_EQ(layer->getProductName(), "骨龄卡");
    EXPECT_EQ(layer->getProductDesc(), "延长生涯");
    EXPECT_EQ(layer->getProductPrice(), "3.00");
    for (const char* text :
         {"商品名称：", "骨龄卡", "商品价格：", "3元", "商品介绍：", "骨龄说明", "支付方式："})
        EXPECT_NE(driver.findByText(text, layer), nullptr) << text;
    ASSERT_NE(layer->getChildByTag(PaymentLayer::kLogoTag), nullptr);
    EXPECT_EQ(layer->getChildByTag(PaymentLayer::kLogoTag)->getPictureName(), "pay_logo.png");
}

TEST_F(PaymentLayerTest, AKeyOfBothCataloguesIsTheOpenersProduct) {
    PaymentLayer* item = openDialog(206, "SN-2", "both", "products_android_1.plist");
    EXPECT_EQ(item->getProductName(), "60万金币");
    EXPECT_EQ(item->getProductPrice(), "30.00");
    EXPECT_EQ(item->getProductDesc(), "很多金币");
    item->cancel(nullptr);
    PaymentLayer* coupon = openDialog(501, "SN-3", "both", "products_android.plist");
    EXPECT_EQ(coupon->getProductName(), "1000点券");
    EXPECT_EQ(coupon->getProductPrice(), "10.00");
}

TEST_F(PaymentLayerTest, OkHandsTheOrderOverOnceAndCloses) {
    openDialog(501, "SN-0007", "both", "products_android.plist");
    ASSERT_NE(payments(), nullptr);
    EXPECT_GE(payments()->configurationCount(), 1);
    ASSERT_TRUE(driver.tapText("确定"));
    EXPECT_EQ(dialog<PaymentLayer>(), nullptr);
    ASSERT_EQ(payments()->orders().size(), 1u);
    const plugin::TextMap expected = {{"productId", "501"},
                                      {"productName", "1000点券"},
                                      {"productPrice", "10.00"},
                                      {"productDesc", "一千点券"},
                                      {"productSno", "SN-0007"}};
    EXPECT_EQ(payments()->orders()[0].productInfo, expected);
    // A second click finds no dialog.
    EXPECT_EQ(driver.findByText("确定"), nullptr);

    // The plug-in's result comes back as the listener's tip.
    ASSERT_TRUE(payments()->finishLastOrder(plugin::PayResultCode::Success));
    EXPECT_EQ(tipText(), "支付完成！\n商品名称:1000点券\n商品价格:10.00\n商品描述:一千点券");
}

TEST_F(PaymentLayerTest, TheLogoPaysAndCancelPaysNothing) {
    PaymentLayer* layer = openDialog(101, "SN-8", "vip", "products_android.plist");
    const engine::RefPtr<PaymentLayer> kept(layer);
    ASSERT_TRUE(driver.tap(layer->getChildByTag(PaymentLayer::kLogoTag)));
    EXPECT_EQ(dialog<PaymentLayer>(), nullptr);
    ASSERT_EQ(payments()->orders().size(), 1u);
    EXPECT_EQ(payments()->orders()[0].productInfo.at("productId"), "101");

    openDialog(101, "SN-9", "vip", "products_android.plist");
    ASSERT_TRUE(driver.tapText("取消"));
    EXPECT_EQ(dialog<PaymentLayer>(), nullptr);
    EXPECT_EQ(payments()->orders().size(), 1u);
    // Calling the handlers again on a closed dialog hands nothing over.
    layer->pay(nullptr);
    EXPECT_EQ(payments()->orders().size(), 1u);
}

TEST_F(PaymentLayerTest, WithoutAPluginTheDialogStillCloses) {
    PaymentLayer* layer = openDialog(501, "SN-10", "both", "products_android.plist");
    plugin::PluginManager::getInstance()->unloadPlugin(QZPurchase::kPluginName);
    testsupport::LogCapture log;
    layer->pay(nullptr);
    EXPECT_EQ(dialog<PaymentLayer>(), nullptr);
    EXPECT_TRUE(log.contains("no plug-in loaded"));
}

}  // namespace
