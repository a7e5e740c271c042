#pragma once
// Reads of the shared documents for the hub's screens. A member of another JSON type than the screen
// expects is logged and read as the empty value, so a malformed document never stops a screen from
// being built (the strict readers of app/JsonUtil.h throw instead).
#include <json/json.h>

#include <string>

namespace hub {

int intOf(const Json::Value& document, const char* key);
bool boolOf(const Json::Value& document, const char* key);
std::string textOf(const Json::Value& document, const char* key);
// True when the member is present and not null, an empty object or an empty array.
bool hasContent(const Json::Value& document, const char* key);

}  // namespace hub
