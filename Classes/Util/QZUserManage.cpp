#include "Classes/Util/QZUserManage.h"

namespace {
QZUserManage*& instance() {
    static QZUserManage* manager = nullptr;
    return manager;
}
}  // namespace

void QZUserActionResult::onActionResult(plugin::UserProtocol*, plugin::UserActionResultCode,
                                        const std::string&) {}

QZUserManage* QZUserManage::getInstance() {
    if (instance() == nullptr) instance() = new QZUserManage();
    return instance();
}

void QZUserManage::purgeManager() {
    delete instance();
    instance() = nullptr;
}

void QZUserManage::loadPlugin() {
    if (!listener_) listener_ = std::make_unique<QZUserActionResult>();
}

void QZUserManage::unloadPlugin() { plugin_ = nullptr; }

// No account plug-in is loaded in this game, so there is nobody to log in or out.
void QZUserManage::login() {}

void QZUserManage::logout() {}
