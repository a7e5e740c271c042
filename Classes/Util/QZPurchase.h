#pragma once
// The bridge to the payment plug-in "IAPAlipay" (the shop's order dialog is its one user).
//
// `loadIAPPlugin()` makes the result listener once, loads the plug-in through the plug-in manager,
// turns its debug mode off, configures it with the developer information of the deployment settings
// (`Settings::paymentDeveloperInfo()`: "AlipayPartner", "AlipaySeller", "AlipayRsaPrivate",
// "AlipayPublic", "AlipayPluginName", "AlipayNotifyUrl"; never compiled in, never logged) and sets the
// listener. `pay(order)` hands the order ("productId", "productName", "productPrice", "productDesc",
// "productSno") to the loaded plug-in unchanged; nothing when none is loaded. The outcome arrives at
// QZPurchaseResult. A process-wide singleton.
#include <memory>

#include "Classes/Util/QZPurchaseResult.h"
#include "platform/plugin/PaymentProtocol.h"

class QZPurchase {
public:
    static constexpr const char* kPluginName = "IAPAlipay";

    static QZPurchase* sharedPurchase();
    // Deletes the singleton (unloading the plug-in and deleting the listener) and ends the plug-in
    // manager.
    static void purgePurchase();

    void loadIAPPlugin();
    void unloadIAPPlugin();
    void pay(const plugin::TextMap& order);

    // The loaded plug-in, or null.
    plugin::PaymentProtocol* getPlugin() const;
    QZPurchaseResult* getListener() const { return listener_.get(); }

    virtual ~QZPurchase();

private:
    QZPurchase() = default;
    plugin::PaymentProtocol* plugin_ = nullptr;
    std::unique_ptr<QZPurchaseResult> listener_;
};
