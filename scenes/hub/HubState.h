#pragma once
// Reads of the shared documents for the hub's screens beyond the lenient `json::boolOf`, `json::intOf`
// and `json::textOf`.
#include <json/json.h>

#include <string>

namespace hub {

// True when the member is present and not null, an empty object or an empty array.
bool hasContent(const Json::Value& document, const char* key);

}  // namespace hub
