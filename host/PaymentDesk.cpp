/*
 * Reports payment orders as they appear and lets a caller end the latest one. Both paths look the
 * plug-in up afresh, and seen_ with reported_ remembers which object was counted and how far.
 */
#include "host/PaymentDesk.h"

#include "host/Transcript.h"
#include "platform/plugin/AlipayStandIn.h"
#include "platform/plugin/PluginManager.h"

namespace host {

namespace {

std::string field(const plugin::TextMap& order, const char* key) {
    auto it = order.find(key);
    return it == order.end() ? std::string() : it->second;
}

}  // namespace

// Null when no plug-in has that name or when the one found is of another type.
plugin::AlipayStandIn* PaymentDesk::plugin() const {
    return dynamic_cast<plugin::AlipayStandIn*>(
        plugin::PluginManager::getInstance()->findPlugin(plugin::AlipayStandIn::kName));
}

void PaymentDesk::service() {
    const plugin::AlipayStandIn* payment = plugin();
    // seen_ is just compared, never read through, so it may point to an object that is gone.
    if (payment != seen_) {
        // Another plug-in object (loaded again): its orders are counted from its first.
        seen_ = payment;
        reported_ = 0;
    }
    if (!payment) return;
    const auto& orders = payment->orders();
    // With reported_ at 2 and five orders, indexes 2 to 4 are printed and reported_ ends at 5.
    for (; reported_ < orders.size(); ++reported_) {
        const plugin::AlipayStandIn::Order& order = orders[reported_];
        transcript_.print("order", "handed over #" + std::to_string(order.id) + ": productId " +
                                       field(order.productInfo, "productId") + ", " +
                                       field(order.productInfo, "productName") + ", " +
                                       field(order.productInfo, "productPrice"));
    }
}

bool PaymentDesk::pay(int code, std::string& why) {
    plugin::AlipayStandIn* payment = plugin();
    if (!payment) {
        why = "no payment plug-in is loaded";
        return false;
    }
    if (payment->orders().empty()) {
        why = "no order was handed over";
        return false;
    }
    // Reports pending orders first, so an order's own line comes before the line about its result.
    service();
    if (!payment->finishLastOrder(static_cast<plugin::PayResultCode>(code))) {
        why = "the latest order has ended already";
        return false;
    }
    return true;
}

}  // namespace host
