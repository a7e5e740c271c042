/*
 * Keeps payment orders in memory until someone finishes them by hand. payForProduct appends an
 * open order, and finishOrder closes it once and passes the outcome to the base class, which calls
 * the listener.
 */
#include "platform/plugin/AlipayStandIn.h"

#include "platform/engine/Log.h"

namespace plugin {

void AlipayStandIn::configDeveloperInfo(const TextMap& developerInfo) {
    developerInfo_ = developerInfo;
    ++configurations_;
    engine::logf(engine::LogLevel::Debug, "%s: configured (%zu entries)", kName, developerInfo.size());
}

void AlipayStandIn::payForProduct(const TextMap& productInfo) {
    Order order;
    // The id is the list position plus one. finishOrder turns it back into an index, so orders
    // must not be removed or reordered.
    order.id = static_cast<int>(orders_.size()) + 1;
    order.productInfo = productInfo;
    orders_.push_back(std::move(order));
    engine::logf(engine::LogLevel::Info, "%s: order %d waiting for its result", kName, orders_.back().id);
}

bool AlipayStandIn::finishOrder(int id, PayResultCode code, const std::string& message) {
    if (id < 1 || id > static_cast<int>(orders_.size())) return false;
    Order& order = orders_[static_cast<size_t>(id - 1)];
    if (order.finished) return false;
    // Set before the listener runs, so a listener that finishes this order again gets false.
    order.finished = true;
    order.result = code;
    order.message = message;
    engine::logf(engine::LogLevel::Info, "%s: order %d finished with code %d", kName, id,
                 static_cast<int>(code));
    // A copy: the listener may place a new order, which can move the list.
    const TextMap productInfo = order.productInfo;
    onPayResult(code, message, productInfo);
    return true;
}

bool AlipayStandIn::finishLastOrder(PayResultCode code, const std::string& message) {
    // With no orders the id is 0, which finishOrder rejects.
    return finishOrder(static_cast<int>(orders_.size()), code, message);
}

}  // namespace plugin
