#pragma once
// Small pieces the stand-in's request handlers share: the {"ret": n} body, strict reads of request
// members, and the server clock broken down in UTC.
#include <json/json.h>

#include <cstdint>
#include <ctime>
#include <string>

namespace standin {
namespace parts {

inline Json::Value retBody(int ret) {
    Json::Value body(Json::objectValue);
    body["ret"] = ret;
    return body;
}

// Strict reads of request members: false when the member is missing or of another JSON type.
inline bool textMember(const Json::Value& body, const char* key, std::string& out) {
    if (!body.isObject() || !body.isMember(key) || !body[key].isString()) return false;
    out = body[key].asString();
    return true;
}

inline bool intMember(const Json::Value& body, const char* key, int64_t& out) {
    if (!body.isObject() || !body.isMember(key) || !body[key].isIntegral() || body[key].isBool())
        return false;
    out = body[key].asInt64();
    return true;
}

inline std::tm utc(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);
    return parts;
}

}  // namespace parts
}  // namespace standin
