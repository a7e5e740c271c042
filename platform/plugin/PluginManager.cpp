/*
 * Creates plug-ins from named factories and owns them until they are unloaded. loadPlugin looks
 * among the loaded objects first, then runs the factory and stores the result. The single manager
 * is made on first use and dropped by end.
 */
#include "platform/plugin/PluginManager.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/plugin/AlipayStandIn.h"

namespace plugin {

namespace {
PluginManager* g_manager = nullptr;
}

PluginManager::PluginManager() {
    registerPlugin(AlipayStandIn::kName, [] { return std::make_unique<AlipayStandIn>(); });
}

PluginManager* PluginManager::getInstance() {
    if (!g_manager) g_manager = new PluginManager();
    return g_manager;
}

void PluginManager::end() {
    delete g_manager;
    // Without this reset, getInstance would hand out the deleted manager.
    g_manager = nullptr;
}

PluginProtocol* PluginManager::loadPlugin(const std::string& name) {
    // A loaded plug-in wins over its factory, so registering a new factory takes effect only after
    // the old object is unloaded.
    if (PluginProtocol* loaded = findPlugin(name)) return loaded;
    auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        engine::logf(engine::LogLevel::Warn, "plug-in %s is not available", name.c_str());
        return nullptr;
    }
    std::unique_ptr<PluginProtocol> made;
    try {
        made = factory->second();
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, "plug-in %s could not be made: %s", name.c_str(), e.what());
        return nullptr;
    }
    if (!made) {
        engine::logf(engine::LogLevel::Error, "plug-in %s could not be made", name.c_str());
        return nullptr;
    }
    engine::logf(engine::LogLevel::Debug, "plug-in %s loaded", name.c_str());
    // Taken before the move, which leaves made null. The caller's pointer is not owning and
    // dangles after unloadPlugin or end.
    PluginProtocol* out = made.get();
    loaded_[name] = std::move(made);
    return out;
}

void PluginManager::unloadPlugin(const std::string& name) {
    if (loaded_.erase(name)) engine::logf(engine::LogLevel::Debug, "plug-in %s unloaded", name.c_str());
}

PluginProtocol* PluginManager::findPlugin(const std::string& name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.get();
}

void PluginManager::registerPlugin(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

}  // namespace plugin
