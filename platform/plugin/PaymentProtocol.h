#pragma once
// Payment plug-ins: configured with the merchant's developer information, handed orders, and
// reporting each order's outcome to a result listener.
#include <string>

#include "platform/plugin/PluginProtocol.h"

namespace plugin {

enum class PayResultCode : int { Success = 0, Fail = 1, Cancel = 2, Timeout = 3 };

class PayResultListener {
public:
    virtual ~PayResultListener() = default;
    // productInfo holds the entries the order was paid with.
    virtual void onPayResult(PayResultCode code, const std::string& message, const TextMap& productInfo) = 0;
};

class PaymentProtocol : public PluginProtocol {
public:
    virtual void configDeveloperInfo(const TextMap& developerInfo) = 0;
    virtual void payForProduct(const TextMap& productInfo) = 0;

    // The listener is not owned; null stops the reports.
    void setResultListener(PayResultListener* listener) { listener_ = listener; }
    PayResultListener* getResultListener() const { return listener_; }

protected:
    using PluginProtocol::PluginProtocol;
    // Reports an outcome to the listener, if any. What the listener throws is logged and dropped.
    void onPayResult(PayResultCode code, const std::string& message, const TextMap& productInfo);

private:
    PayResultListener* listener_ = nullptr;
};

}  // namespace plugin
