#pragma once
// The payment plug-in loaded as "IAPAlipay". It contacts nothing: it keeps the developer
// information it was given and every order it was handed, and an order ends only when the test or
// the host finishes it with a result code, which is then reported to the result listener with the
// order's product information. Developer information and orders are never written to the log.
#include <string>
#include <vector>

#include "platform/plugin/PaymentProtocol.h"

namespace plugin {

class AlipayStandIn : public PaymentProtocol {
public:
    static constexpr const char* kName = "IAPAlipay";

    struct Order {
        int id = 0;  // 1 for the first order of this plug-in, then counting up
        TextMap productInfo;
        bool finished = false;
        PayResultCode result = PayResultCode::Success;  // meaningful once finished
        std::string message;
    };

    AlipayStandIn() : PaymentProtocol(kName) {}

    void configDeveloperInfo(const TextMap& developerInfo) override;
    void payForProduct(const TextMap& productInfo) override;

    // The developer information of the last configuration, and how many configurations there were.
    const TextMap& developerInfo() const { return developerInfo_; }
    int configurationCount() const { return configurations_; }
    // Every order handed over, in order.
    const std::vector<Order>& orders() const { return orders_; }

    // Ends an order that is still open and reports the outcome. False (nothing reported) when
    // there is no such order or it has ended already.
    bool finishOrder(int id, PayResultCode code, const std::string& message = std::string());
    // Ends the latest order, under the same rule.
    bool finishLastOrder(PayResultCode code, const std::string& message = std::string());

private:
    TextMap developerInfo_;
    int configurations_ = 0;
    std::vector<Order> orders_;
};

}  // namespace plugin
