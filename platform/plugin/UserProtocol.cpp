/*
 * Hands an account action's outcome, with the plug-in itself, to the listener; without one it
 * returns silently.
 */
#include "platform/plugin/UserProtocol.h"

#include "platform/plugin/ListenerCall.h"

namespace plugin {

void UserProtocol::onActionResult(UserActionResultCode code, const std::string& message) {
    if (!listener_) return;
    callListener(getPluginName(), "user-action", [&] { listener_->onActionResult(this, code, message); });
}

}  // namespace plugin
