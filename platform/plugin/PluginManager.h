#pragma once
// Loads plug-ins by name. Each name is loaded at most once: loading a loaded plug-in hands back the
// same object, unloading deletes it. The stand-in payment plug-in "IAPAlipay" is known from the
// start; other kinds can be registered.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/plugin/PluginProtocol.h"

namespace plugin {

class PluginManager {
public:
    using Factory = std::function<std::unique_ptr<PluginProtocol>()>;

    static PluginManager* getInstance();
    // Unloads every plug-in and deletes the manager; the next getInstance makes a new one.
    static void end();

    // The plug-in of that name, made when it is not loaded yet; null for an unknown name.
    PluginProtocol* loadPlugin(const std::string& name);
    // Deletes the loaded plug-in of that name; nothing when it is not loaded.
    void unloadPlugin(const std::string& name);
    // The loaded plug-in of that name, or null; loads nothing.
    PluginProtocol* findPlugin(const std::string& name) const;

    // Makes a name loadable (replacing an earlier factory of that name).
    void registerPlugin(const std::string& name, Factory factory);

private:
    PluginManager();
    ~PluginManager() = default;

    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<PluginProtocol>> loaded_;
};

}  // namespace plugin
