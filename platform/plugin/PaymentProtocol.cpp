/*
 * Passes a payment outcome from a plug-in to its listener through callListener, or logs a warning
 * when none is set.
 */
#include "platform/plugin/PaymentProtocol.h"

#include "platform/engine/Log.h"
#include "platform/plugin/ListenerCall.h"

namespace plugin {

void PaymentProtocol::onPayResult(PayResultCode code, const std::string& message,
                                  const TextMap& productInfo) {
    if (!listener_) {
        engine::logf(engine::LogLevel::Warn, "%s: pay result %d with no listener", getPluginName().c_str(),
                     static_cast<int>(code));
        return;
    }
    // Capturing by reference works because callListener runs the lambda before it returns.
    callListener(getPluginName(), "pay-result", [&] { listener_->onPayResult(code, message, productInfo); });
}

}  // namespace plugin
