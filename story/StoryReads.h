#pragma once
// Reads of the shared documents for the tutorial chapters: a flag of another JSON type than a
// boolean reads as false, so a malformed document never stops a chapter step (numbers and texts are
// read by `json::intOf` and `json::textOf`).
#include <json/json.h>

#include <string>

namespace story {

bool boolOf(const Json::Value& document, const char* key);

}  // namespace story
