#include "platform/plugin/PaymentProtocol.h"

#include <exception>

#include "platform/engine/Log.h"

namespace plugin {

void PaymentProtocol::onPayResult(PayResultCode code, const std::string& message,
                                  const TextMap& productInfo) {
    if (!listener_) {
        engine::logf(engine::LogLevel::Warn, "%s: pay result %d with no listener", getPluginName().c_str(),
                     static_cast<int>(code));
        return;
    }
    try {
        listener_->onPayResult(code, message, productInfo);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, "%s: the pay-result listener failed: %s",
                     getPluginName().c_str(), e.what());
    } catch (...) {
        engine::logf(engine::LogLevel::Error, "%s: the pay-result listener failed", getPluginName().c_str());
    }
}

}  // namespace plugin
