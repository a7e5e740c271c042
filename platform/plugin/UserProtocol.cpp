#include "platform/plugin/UserProtocol.h"

#include <exception>

#include "platform/engine/Log.h"

namespace plugin {

void UserProtocol::onActionResult(UserActionResultCode code, const std::string& message) {
    if (!listener_) return;
    try {
        listener_->onActionResult(this, code, message);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, "%s: the user-action listener failed: %s",
                     getPluginName().c_str(), e.what());
    } catch (...) {
        engine::logf(engine::LogLevel::Error, "%s: the user-action listener failed", getPluginName().c_str());
    }
}

}  // namespace plugin
