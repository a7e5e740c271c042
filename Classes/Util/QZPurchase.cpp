/*
 * Connects the shop to the payment plug-in through one lazily made object. loadIAPPlugin must
 * succeed before pay has any effect; until then an order is dropped with a warning. The plug-in
 * belongs to the plug-in manager, while the listener belongs to this object.
 */
#include "Classes/Util/QZPurchase.h"

#include "app/Settings.h"
#include "platform/engine/Log.h"
#include "platform/plugin/PluginManager.h"

namespace {
// Returned by reference so that sharedPurchase and purgePurchase can assign the pointer.
QZPurchase*& instance() {
    static QZPurchase* purchase = nullptr;
    return purchase;
}
}  // namespace

QZPurchase* QZPurchase::sharedPurchase() {
    if (instance() == nullptr) instance() = new QZPurchase();
    return instance();
}

void QZPurchase::purgePurchase() {
    // Deleted before the manager is ended, since the destructor still asks the manager to unload
    // the plug-in.
    delete instance();
    instance() = nullptr;
    plugin::PluginManager::end();
}

// The body runs before `listener_` is destroyed, so the plug-in is unloaded while its listener
// still exists.
QZPurchase::~QZPurchase() { unloadIAPPlugin(); }

void QZPurchase::loadIAPPlugin() {
    if (!listener_) listener_ = std::make_unique<QZPurchaseResult>();
    const plugin::TextMap developerInfo = Settings::paymentDeveloperInfo();
    plugin::PaymentProtocol* payment =
        dynamic_cast<plugin::PaymentProtocol*>(plugin::PluginManager::getInstance()->loadPlugin(kPluginName));
    if (payment == nullptr) {
        engine::logf(engine::LogLevel::Warn, "payment plug-in %s could not be loaded", kPluginName);
        plugin_ = nullptr;
        return;
    }
    plugin_ = payment;
    plugin_->setDebugMode(false);
    plugin_->configDeveloperInfo(developerInfo);
    plugin_->setResultListener(listener_.get());
}

// The stored pointer is only compared with the manager's current one, not followed, so a plug-in
// that has already been deleted is not touched.
plugin::PaymentProtocol* QZPurchase::getPlugin() const {
    // The manager may have been ended (and its plug-ins deleted) behind this bridge's back.
    if (plugin_ == nullptr || plugin::PluginManager::getInstance()->findPlugin(kPluginName) != plugin_) {
        return nullptr;
    }
    return plugin_;
}

void QZPurchase::unloadIAPPlugin() {
    if (getPlugin() != nullptr) plugin::PluginManager::getInstance()->unloadPlugin(kPluginName);
    plugin_ = nullptr;
}

void QZPurchase::pay(const plugin::TextMap& order) {
    plugin::PaymentProtocol* payment = getPlugin();
    if (payment == nullptr) {
        engine::log(engine::LogLevel::Warn, "payment: no plug-in loaded, the order is not handed over");
        return;
    }
    payment->payForProduct(order);
}
