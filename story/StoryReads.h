#pragma once
// Reads of the shared documents for the tutorial chapters: a member of another JSON type than the
// chapter expects reads as the empty value (0, false, ""), so a malformed document never stops a
// chapter step.
#include <json/json.h>

#include <string>

namespace story {

int intOf(const Json::Value& document, const char* key);
bool boolOf(const Json::Value& document, const char* key);
std::string textOf(const Json::Value& document, const char* key);

}  // namespace story
