#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/plugin/AlipayStandIn.h"
#include "platform/plugin/PluginManager.h"

namespace {

using plugin::AlipayStandIn;
using plugin::PayResultCode;
using plugin::PluginManager;
using plugin::TextMap;

struct Result {
    PayResultCode code;
    std::string message;
    // Held by value, so each result still has its own order's data after the callback returns.
    TextMap productInfo;
};

class RecordingListener : public plugin::PayResultListener {
public:
    std::vector<Result> results;
    bool throwOnResult = false;
    void onPayResult(PayResultCode code, const std::string& message, const TextMap& productInfo) override {
        results.push_back({code, message, productInfo});
        if (throwOnResult) throw std::runtime_error("listener broke");
    }
};

// NeverLogsDeveloperInformationOrOrders searches the log for each of these values, so they need to
// be non-empty and too unusual to turn up in an ordinary line.
const TextMap kDeveloperInfo{{"AlipayPartner", "fake-partner-2088"},
                             {"AlipaySeller", "fake-seller@example.invalid"},
                             {"AlipayRsaPrivate", "FAKE-PRIVATE-KEY-MIIEvQ"},
                             {"AlipayPublic", "FAKE-PUBLIC-KEY-MIGfMA0"},
                             {"AlipayPluginName", "fake_plugin.apk"},
                             {"AlipayNotifyUrl", "http://pay.example.invalid:888/alipay/callback.php"}};

// Equal arguments give equal maps, so a test can rebuild an order to compare it with the reported
// productInfo.
TextMap order(const std::string& id, const std::string& sno) {
    return {{"productId", id},
            {"productName", "点券礼包"},
            {"productPrice", "6"},
            {"productDesc", "60点券"},
            {"productSno", sno}};
}

class PaymentTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ =
            engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
        previousLevel_ = engine::logLevel();
        // Debug level lets detailed lines reach the sink too; the old level is read first so that
        // TearDown can restore it.
        engine::setLogLevel(engine::LogLevel::Debug);
    }
    void TearDown() override {
        // end() runs while the sink still points here, so lines logged during unloading go to
        // lines_. The sink captures this and must be replaced before the fixture is destroyed.
        PluginManager::end();
        engine::setLogSink(previousSink_);
        engine::setLogLevel(previousLevel_);
    }
    AlipayStandIn* loadAlipay() {
        // Null when the load fails or gives another type, so callers assert before they use the
        // pointer.
        return dynamic_cast<AlipayStandIn*>(PluginManager::getInstance()->loadPlugin("IAPAlipay"));
    }
    std::vector<std::string> lines_;

private:
    engine::LogSink previousSink_;
    engine::LogLevel previousLevel_ = engine::LogLevel::Info;
};

TEST_F(PaymentTest, ManagerLoadsEachNameOnceAndUnloads) {
    PluginManager* manager = PluginManager::getInstance();
    EXPECT_EQ(nullptr, manager->findPlugin("IAPAlipay"));
    AlipayStandIn* alipay = loadAlipay();
    ASSERT_NE(nullptr, alipay);
    EXPECT_EQ("IAPAlipay", alipay->getPluginName());
    EXPECT_EQ(alipay, manager->loadPlugin("IAPAlipay"));
    EXPECT_EQ(alipay, manager->findPlugin("IAPAlipay"));
    EXPECT_EQ(nullptr, manager->loadPlugin("IAPNoSuchPay"));

    manager->unloadPlugin("IAPAlipay");
    EXPECT_EQ(nullptr, manager->findPlugin("IAPAlipay"));
    manager->unloadPlugin("IAPAlipay");  // unloading again does nothing

    // A fresh load starts with nothing recorded.
    AlipayStandIn* again = loadAlipay();
    ASSERT_NE(nullptr, again);
    // The new object may reuse the old address, so its empty records are checked instead of the
    // pointer.
    EXPECT_TRUE(again->orders().empty());
    EXPECT_EQ(0, again->configurationCount());

    // end() unloads everything; the next manager is new and can load again.
    PluginManager::end();
    // Fetched again because the pointer in manager belongs to the instance that end() closed.
    EXPECT_EQ(nullptr, PluginManager::getInstance()->findPlugin("IAPAlipay"));
    EXPECT_NE(nullptr, loadAlipay());
}

TEST_F(PaymentTest, RecordsConfigurationAndOrdersAndReportsAnyResultCode) {
    AlipayStandIn* alipay = loadAlipay();
    ASSERT_NE(nullptr, alipay);
    RecordingListener listener;
    alipay->setDebugMode(false);
    alipay->configDeveloperInfo(kDeveloperInfo);
    alipay->configDeveloperInfo(kDeveloperInfo);
    alipay->setResultListener(&listener);
    EXPECT_FALSE(alipay->isDebugMode());
    EXPECT_EQ(kDeveloperInfo, alipay->developerInfo());
    EXPECT_EQ(2, alipay->configurationCount());

    // Order ids start at 1 while this array starts at 0, so order 3 has codes[2], which is Cancel,
    // and was placed as order("2", "sno-2").
    const PayResultCode codes[] = {PayResultCode::Success, PayResultCode::Fail, PayResultCode::Cancel,
                                   PayResultCode::Timeout};
    for (int i = 0; i < 4; ++i) alipay->payForProduct(order(std::to_string(i), "sno-" + std::to_string(i)));
    ASSERT_EQ(4u, alipay->orders().size());
    EXPECT_TRUE(listener.results.empty()) << "an order ends only when it is finished";

    // Finished out of order, each with its own code and its own product information.
    for (int id : {3, 1, 4, 2})
        EXPECT_TRUE(alipay->finishOrder(id, codes[id - 1], "msg" + std::to_string(id)));
    ASSERT_EQ(4u, listener.results.size());
    EXPECT_EQ(PayResultCode::Cancel, listener.results[0].code);
    EXPECT_EQ("msg3", listener.results[0].message);
    EXPECT_EQ(order("2", "sno-2"), listener.results[0].productInfo);
    // Results follow the finishing order 3, 1, 4, 2, so index 2 is order 4 with codes[3].
    EXPECT_EQ(PayResultCode::Timeout, listener.results[2].code);
    for (const auto& o : alipay->orders()) {
        EXPECT_TRUE(o.finished);
        EXPECT_EQ(codes[o.id - 1], o.result);
    }

    // An order ends once; unknown orders report nothing.
    EXPECT_FALSE(alipay->finishOrder(1, PayResultCode::Success));
    EXPECT_FALSE(alipay->finishOrder(0, PayResultCode::Success));
    EXPECT_FALSE(alipay->finishOrder(5, PayResultCode::Success));
    EXPECT_FALSE(alipay->finishLastOrder(PayResultCode::Success));
    EXPECT_EQ(4u, listener.results.size());
}

TEST_F(PaymentTest, ListenerFailuresAndMissingListenerAreDropped) {
    AlipayStandIn* alipay = loadAlipay();
    ASSERT_NE(nullptr, alipay);
    EXPECT_FALSE(alipay->finishLastOrder(PayResultCode::Success)) << "no order yet";

    alipay->payForProduct(order("1", "a"));
    // True says the order was closed, not that a listener heard of it.
    EXPECT_TRUE(alipay->finishLastOrder(PayResultCode::Fail, "no listener")) << "reported to nobody";

    RecordingListener listener;
    listener.throwOnResult = true;
    alipay->setResultListener(&listener);
    alipay->payForProduct(order("2", "b"));
    EXPECT_NO_THROW(alipay->finishLastOrder(PayResultCode::Success, "ok"));
    EXPECT_EQ(1u, listener.results.size());
    EXPECT_TRUE(alipay->orders().back().finished);
}

TEST_F(PaymentTest, NeverLogsDeveloperInformationOrOrders) {
    AlipayStandIn* alipay = loadAlipay();
    ASSERT_NE(nullptr, alipay);
    RecordingListener listener;
    alipay->setResultListener(&listener);
    alipay->configDeveloperInfo(kDeveloperInfo);
    alipay->payForProduct(order("7", "SERIAL-998877"));
    alipay->finishLastOrder(PayResultCode::Success, "done");
    // Unloading here puts its log lines in front of the checks below.
    PluginManager::getInstance()->unloadPlugin("IAPAlipay");

    // With no lines at all the loops below would pass without checking anything.
    ASSERT_FALSE(lines_.empty());
    std::vector<std::string> secrets{"SERIAL-998877", "点券礼包"};
    for (const auto& [key, value] : kDeveloperInfo) secrets.push_back(value);
    for (const auto& line : lines_) {
        for (const auto& secret : secrets) EXPECT_EQ(std::string::npos, line.find(secret)) << line;
    }
}

}  // namespace
