#pragma once
// Game-server reply lines as the bytes a server writes: the 4-character code, the body and a line feed.
// Shared by the stand-in server program and the tests' game-server double. Depends only on the JSON
// helpers.
#include <json/json.h>

#include <string>

namespace standin {

// Code + compact JSON of the body + line feed (the well-behaved form).
std::string line(const std::string& code, const Json::Value& body);
// Code + the body bytes as given + line feed (non-JSON, scalars, anything).
std::string rawLine(const std::string& code, const std::string& body);
// {"ret": ret} as a line.
std::string retLine(const std::string& code, int ret);

}  // namespace standin
