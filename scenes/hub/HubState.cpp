/*
 * Tells a member that carries a value from an absent or blank one; 0 and false count as content,
 * an empty string does not.
 */
#include "scenes/hub/HubState.h"

namespace hub {

bool hasContent(const Json::Value& document, const char* key) {
    if (!document.isObject() || !document.isMember(key)) return false;
    const Json::Value& value = document[key];
    if (value.isNull()) return false;
    if ((value.isObject() || value.isArray()) && value.empty()) return false;
    if (value.isString() && value.asString().empty()) return false;
    return true;
}

}  // namespace hub
