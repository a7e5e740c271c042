/*
 * Joins code, body and line feed into one string; retLine builds its object and goes through line,
 * while rawLine keeps the body bytes unaltered.
 */
#include "tools/replies/Lines.h"

#include "app/JsonUtil.h"

namespace standin {

std::string line(const std::string& code, const Json::Value& body) {
    return code + json::writeCompact(body) + "\n";
}

std::string rawLine(const std::string& code, const std::string& body) { return code + body + "\n"; }

std::string retLine(const std::string& code, int ret) {
    Json::Value body(Json::objectValue);
    body["ret"] = ret;
    return line(code, body);
}

}  // namespace standin
