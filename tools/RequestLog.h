#pragma once
// What the stand-in writes to its log about a received request: the code and a short summary of the
// body's members, never the body whole. Credentials ("uuid", "password", "sno", "userid",
// "gameAccountList") are written as "***"; nested objects and arrays only by their size.
#include <string>

namespace standin {

std::string describeRequest(const std::string& code, const std::string& body);

// The text with its control characters as "?", so that it never breaks a log line.
std::string printable(const std::string& text);

// True for the member names whose values never appear in a log.
bool isCredentialKey(const std::string& key);

}  // namespace standin
