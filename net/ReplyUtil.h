#pragma once
// Small pieces the reply handlers share: checking a body, editing a number of a shared document
// without overflow, and saving the club record.
#include <json/json.h>

#include <cstdint>
#include <string>

namespace reply {

// True when a parsed reply body is a JSON object; false with a warning naming the code (never the
// body) when it is not.
bool isObject(const Json::Value& body, const char* code);
// The value clamped into the range of int.
int clampInt(int64_t value);
// doc[key] += delta, kept within int; a missing member counts from 0, a member that is not a number
// throws json::TypeError.
void add(Json::Value& doc, const char* key, int64_t delta);
// Writes the compact text of the whole `clubInfo` as config "clubInfo".
void saveClubInfo();

}  // namespace reply
