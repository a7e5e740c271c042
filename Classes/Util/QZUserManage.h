#pragma once
// The bridge to an account plug-in. This game loads none: the slot stays empty and login and logout
// do nothing; the login scene and the quit pop-up call them all the same. A process-wide singleton.
#include <memory>

#include "platform/plugin/UserProtocol.h"

// The account plug-in's action listener; every result is ignored.
class QZUserActionResult : public plugin::UserActionListener {
public:
    void onActionResult(plugin::UserProtocol* plugin, plugin::UserActionResultCode code,
                        const std::string& message) override;
};

class QZUserManage {
public:
    static QZUserManage* getInstance();
    // Deletes the singleton.
    static void purgeManager();

    // Makes the action listener once.
    void loadPlugin();
    // Clears the (empty) plug-in slot.
    void unloadPlugin();
    void login();
    void logout();

    plugin::UserProtocol* getPlugin() const { return plugin_; }
    QZUserActionResult* getListener() const { return listener_.get(); }

private:
    QZUserManage() = default;
    plugin::UserProtocol* plugin_ = nullptr;
    std::unique_ptr<QZUserActionResult> listener_;
};
