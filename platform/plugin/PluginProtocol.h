#pragma once
// Base of every plug-in the plug-in manager loads by name.
#include <map>
#include <string>

namespace plugin {

// Text to text, the form of developer information, orders and product information.
using TextMap = std::map<std::string, std::string>;

class PluginProtocol {
public:
    virtual ~PluginProtocol() = default;
    PluginProtocol(const PluginProtocol&) = delete;
    PluginProtocol& operator=(const PluginProtocol&) = delete;

    const std::string& getPluginName() const { return name_; }
    virtual void setDebugMode(bool debug) { debugMode_ = debug; }
    bool isDebugMode() const { return debugMode_; }

protected:
    explicit PluginProtocol(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
    bool debugMode_ = false;
};

}  // namespace plugin
