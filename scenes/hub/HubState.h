#pragma once
// Reads of the shared documents for the hub's screens. A flag of another JSON type than a boolean is
// logged and read as false, so a malformed document never stops a screen from being built (numbers
// and texts are read by the lenient `json::intOf` and `json::textOf`).
#include <json/json.h>

#include <string>

namespace hub {

bool boolOf(const Json::Value& document, const char* key);
// True when the member is present and not null, an empty object or an empty array.
bool hasContent(const Json::Value& document, const char* key);

}  // namespace hub
