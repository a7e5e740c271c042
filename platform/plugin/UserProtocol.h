#pragma once
// Account plug-ins: log the player in and out of a platform account and report each action to an
// action listener.
#include <string>

#include "platform/plugin/PluginProtocol.h"

namespace plugin {

enum class UserActionResultCode : int { LoginSucceed = 0, LoginFailed = 1, LogoutSucceed = 2 };

class UserProtocol;

class UserActionListener {
public:
    virtual ~UserActionListener() = default;
    virtual void onActionResult(UserProtocol* plugin, UserActionResultCode code,
                                const std::string& message) = 0;
};

class UserProtocol : public PluginProtocol {
public:
    virtual void configDeveloperInfo(const TextMap& developerInfo) = 0;
    virtual void login() = 0;
    virtual void logout() = 0;
    virtual bool isLogined() const = 0;

    // The listener is not owned; null stops the reports.
    void setActionListener(UserActionListener* listener) { listener_ = listener; }
    UserActionListener* getActionListener() const { return listener_; }

protected:
    using PluginProtocol::PluginProtocol;
    // Reports an action's outcome to the listener, if any. What the listener throws is logged and
    // dropped.
    void onActionResult(UserActionResultCode code, const std::string& message);

private:
    UserActionListener* listener_ = nullptr;
};

}  // namespace plugin
