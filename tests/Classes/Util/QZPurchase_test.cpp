#include "Classes/Util/QZPurchase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Classes/Util/QZUserManage.h"
#include "Classes/Util/UtilTips.h"
#include "app/Settings.h"
#include "platform/plugin/AlipayStandIn.h"
#include "platform/plugin/PluginManager.h"
#include "tests/Classes/Util/PopupFixture.h"
#include "tests/support/TestPaths.h"

namespace {

using plugin::PayResultCode;
using plugin::TextMap;

class PurchaseTest : public uikit::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        previousLevel = engine::logLevel();
        // At the Debug level the captured log holds the most detailed lines too; at a higher one
        // the check for secrets could pass just because a line was filtered out.
        engine::setLogLevel(engine::LogLevel::Debug);
        // Obviously fake developer information, in a settings file of the test's own.
        const std::string path = testsupport::makeTempDir("brevinor-settings") + "settings.json";
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the settings are read from it.
        std::ofstream(path) << R"({"payment": {"AlipayPartner": "TEST-PARTNER-1111",
            "AlipaySeller": "test-seller@example.invalid", "AlipayRsaPrivate": "TEST-PRIVATE-KEY-XYZ",
            "AlipayPublic": "TEST-PUBLIC-KEY-XYZ", "AlipayPluginName": "TestPlugin.apk",
            "AlipayNotifyHost": "pay.test.invalid"}})";
        ASSERT_TRUE(Settings::load(path));
    }
    // Runs in the reverse order of SetUp: the bridge goes first, while the scene and the driver of
    // the base fixture are still there.
    void TearDown() override {
        QZPurchase::purgePurchase();
        engine::setLogLevel(previousLevel);
        PopupTest::TearDown();
    }

    // Looks the plug-in up afresh on each call and gives null when the manager has none. Tests use
    // it in place of a kept pointer, which would dangle after an unload.
    static plugin::AlipayStandIn* standIn() {
        return dynamic_cast<plugin::AlipayStandIn*>(
            plugin::PluginManager::getInstance()->findPlugin("IAPAlipay"));
    }
    static TextMap order() {
        return {{"productId", "101"},
                {"productName", "点券礼包"},
                {"productPrice", "6"},
                {"productDesc", "60点券"},
                {"productSno", "SNO-0001"}};
    }
    // Texts of the tips the results put on the scene, in order.
    std::vector<std::string> tipTexts() const {
        std::vector<std::string> out;
        for (engine::Node* child : scene->getChildren()) {
            // The scene may hold other nodes, which the cast skips. The order of the texts is the
            // order of the scene's children.
            if (auto* tip = dynamic_cast<UtilTips*>(child)) out.push_back(tip->getTipLabel()->getString());
        }
        return out;
    }

    engine::LogLevel previousLevel = engine::LogLevel::Info;
};

}  // namespace

TEST_F(PurchaseTest, ConfiguresThePlugInFromTheSettingsAndNeverLogsThem) {
    QZPurchase* purchase = QZPurchase::sharedPurchase();
    EXPECT_EQ(purchase, QZPurchase::sharedPurchase());
    purchase->loadIAPPlugin();
    plugin::AlipayStandIn* alipay = standIn();
    ASSERT_NE(alipay, nullptr);
    EXPECT_EQ(purchase->getPlugin(), alipay);
    EXPECT_FALSE(alipay->isDebugMode());
    EXPECT_EQ(alipay->developerInfo(), Settings::paymentDeveloperInfo());
    EXPECT_EQ(alipay->developerInfo().at("AlipayPartner"), "TEST-PARTNER-1111");
    // The settings file gives only the host; the scheme, the port and the path are put around it
    // when the developer information is built.
    EXPECT_EQ(alipay->developerInfo().at("AlipayNotifyUrl"),
              "http://pay.test.invalid:888/alipay/callback.php");
    EXPECT_EQ(alipay->getResultListener(), purchase->getListener());

    QZPurchaseResult* listener = purchase->getListener();
    purchase->loadIAPPlugin();  // again: one listener, configured again
    EXPECT_EQ(purchase->getListener(), listener);
    EXPECT_EQ(standIn()->configurationCount(), 2);

    purchase->pay(order());
    ASSERT_EQ(standIn()->orders().size(), 1u);
    // The order must reach the plug-in with the same keys and values it was given.
    EXPECT_EQ(standIn()->orders()[0].productInfo, order());
    // Several entries are only the front part of a value, so a log line with a shortened secret is
    // caught as well. The order number counts as private too.
    for (const char* secret : {"TEST-PARTNER-1111", "test-seller", "TEST-PRIVATE-KEY", "TEST-PUBLIC-KEY",
                               "TestPlugin.apk", "pay.test.invalid", "SNO-0001"}) {
        EXPECT_FALSE(logs.contains(secret)) << secret;
    }
}

TEST_F(PurchaseTest, PayWithoutALoadedPlugInDoesNothing) {
    QZPurchase* purchase = QZPurchase::sharedPurchase();
    purchase->pay(order());
    // Paying does not load the plug-in on its own.
    EXPECT_EQ(standIn(), nullptr);
    EXPECT_EQ(purchase->getPlugin(), nullptr);

    purchase->loadIAPPlugin();
    purchase->unloadIAPPlugin();
    EXPECT_EQ(standIn(), nullptr);
    purchase->pay(order());
    EXPECT_EQ(standIn(), nullptr);

    // The manager ended behind the bridge's back: nothing is handed to a deleted plug-in.
    purchase->loadIAPPlugin();
    // Ending the manager destroys its plug-ins without telling the bridge. The bridge therefore
    // has to notice that the plug-in is gone before it hands over an order.
    plugin::PluginManager::end();
    purchase->pay(order());
    EXPECT_EQ(purchase->getPlugin(), nullptr);
}

TEST_F(PurchaseTest, ResultTipsForEachCodeAndNoneForAppCancel) {
    QZPurchase* purchase = QZPurchase::sharedPurchase();
    purchase->loadIAPPlugin();
    const std::string product = "\n商品名称:点券礼包\n商品价格:6\n商品描述:60点券";
    const struct {
        PayResultCode code;
        const char* result;
    } cases[] = {{PayResultCode::Success, "支付完成！"},
                 {PayResultCode::Fail, "支付失败！"},
                 {PayResultCode::Cancel, "支付取消！"},
                 {PayResultCode::Timeout, "支付超时！"}};
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        purchase->pay(order());
        ASSERT_TRUE(standIn()->finishLastOrder(c.code, "done"));
        expected.push_back(c.result + product);
    }
    // No tip is closed during the loop, so all four are still on the scene, in the order of their
    // results.
    EXPECT_EQ(tipTexts(), expected);

    purchase->pay(order());
    // The Cancel code alone does bring up a tip, as in the loop above. It is the message "app
    // cancel" that suppresses it, so the count stays at 4.
    ASSERT_TRUE(standIn()->finishLastOrder(PayResultCode::Cancel, "app cancel"));
    EXPECT_EQ(tipTexts().size(), 4u);

    auto* tip = dynamic_cast<UtilTips*>(scene->getChildren().back());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getZOrder(), 9999);
    EXPECT_EQ(tip->getTipLabel()->getTextHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(tip->getCancelButton(), nullptr);
    ASSERT_TRUE(driver->tap(tip->getOkButton()));
    // The tip has no cancel button, and a tap on its OK button takes it off the scene: 4 - 1 = 3.
    EXPECT_EQ(tipTexts().size(), 3u);
}

TEST_F(PurchaseTest, ProductTextsAreInsertedAsTheyAreAndMissingOnesReadEmpty) {
    QZPurchaseResult listener;
    // The listener works without a loaded plug-in. The percent signs would be read as conversions
    // if a product text ever became part of a printf format, so they have to come out unchanged.
    // The missing description leaves its heading with nothing after it.
    listener.onPayResult(PayResultCode::Success, "",
                         {{"productName", "%s%n%d礼包"}, {"productPrice", "100%"}});
    ASSERT_EQ(tipTexts().size(), 1u);
    EXPECT_EQ(tipTexts()[0], "支付完成！\n商品名称:%s%n%d礼包\n商品价格:100%\n商品描述:");
    // A code outside the named results gives an empty text, and an empty text puts no tip on the
    // scene, so the count below stays at 1.
    EXPECT_EQ(QZPurchaseResult::tipText(static_cast<PayResultCode>(7), {}), "");
    listener.onPayResult(static_cast<PayResultCode>(7), "", {});
    EXPECT_EQ(tipTexts().size(), 1u);
}

TEST_F(PurchaseTest, AccountBridgeIsInert) {
    QZUserManage* users = QZUserManage::getInstance();
    EXPECT_EQ(users, QZUserManage::getInstance());
    users->loadPlugin();
    QZUserActionResult* listener = users->getListener();
    ASSERT_NE(listener, nullptr);
    users->loadPlugin();
    // Loading twice keeps the one listener, as with the purchase bridge.
    EXPECT_EQ(users->getListener(), listener);
    // Logging in and out must be harmless although no plug-in is there to take the calls.
    users->login();
    users->logout();
    users->unloadPlugin();
    EXPECT_EQ(users->getPlugin(), nullptr);
    QZUserManage::purgeManager();
    // After a purge the next call has to supply an instance again; the pointers taken before it
    // are not used any more.
    EXPECT_NE(QZUserManage::getInstance(), nullptr);
}
