#pragma once
// Pieces the team, club, trade and gift-code reply handlers share: reading a body, editing a number
// of a shared document without overflow, saving the club record, and letting a handler installed
// with `registerHandler` run in place of a built-in one.
#include <json/json.h>

#include <cstdint>
#include <string>

#include "net/BaseCommand.h"

namespace replyedit {

// Parses a reply body; false, with a log line naming the code (never the body), when it is not JSON.
bool parse(const std::string& body, const char* code, Json::Value& out);
// The value clamped into the range of int.
int clampInt(int64_t value);
// doc[key] := doc[key] + delta, kept within int. A missing member counts from 0; a member that is not
// a number throws json::TypeError.
void add(Json::Value& doc, const char* key, int64_t delta);
// Writes the compact text of the whole `clubInfo` as config "clubInfo".
void saveClubInfo();
// Runs the handler registered behind a number instead of the built-in one; false when none is.
bool runInstalled(const CommandFamily& family, int number, const std::string& body);

}  // namespace replyedit
