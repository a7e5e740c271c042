#include "scenes/hub/HubState.h"

#include <exception>

#include "app/JsonUtil.h"
#include "platform/engine/Log.h"

namespace hub {
namespace {

template <typename T, typename Read>
T readOr(const Json::Value& document, const char* key, T empty, Read read) {
    try {
        return read(document, key);
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "hub: member \"%s\" unreadable: %s", key, e.what());
        return empty;
    }
}

}  // namespace

bool boolOf(const Json::Value& document, const char* key) {
    return readOr(document, key, false, json::getBool);
}

bool hasContent(const Json::Value& document, const char* key) {
    if (!document.isObject() || !document.isMember(key)) return false;
    const Json::Value& value = document[key];
    if (value.isNull()) return false;
    if ((value.isObject() || value.isArray()) && value.empty()) return false;
    if (value.isString() && value.asString().empty()) return false;
    return true;
}

}  // namespace hub
