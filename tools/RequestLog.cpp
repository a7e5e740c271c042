/*
 * Builds a one-line summary of a request for the log. describeRequest starts with the code and
 * adds either a note on an empty or unparsable body or a description of the parsed value. An
 * object is listed member by member: isCredentialKey picks the values to mask, and describeValue
 * shortens texts and reduces nested containers to their sizes.
 */
#include "tools/RequestLog.h"

#include <json/json.h>

#include "app/JsonUtil.h"

namespace standin {
namespace {

constexpr size_t kTextShown = 40;

// The first bytes of a text, cut before a UTF-8 character that would not fit; control characters
// become "?" so that a text never breaks the log's lines.
std::string shortText(const std::string& text) {
    std::string shown = text;
    if (shown.size() > kTextShown) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to that
        // character's first byte. A three-byte character starting at byte 39 would cross the
        // limit, and the text is then cut at 39.
        size_t end = kTextShown;
        while (end > 0 && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80) --end;
        shown = shown.substr(0, end) + "…";
    }
    return printable(shown);
}

std::string describeValue(const Json::Value& value) {
    switch (value.type()) {
        case Json::objectValue:
            return "{" + std::to_string(value.size()) + " members}";
        case Json::arrayValue:
            return "[" + std::to_string(value.size()) + " elements]";
        case Json::stringValue:
            return "\"" + shortText(value.asString()) + "\"";
        case Json::nullValue:
            return "null";
        default:
            return json::writeCompact(value);
    }
}

}  // namespace

std::string printable(const std::string& text) {
    std::string shown = text;
    // Bytes from 0x80 up are left alone, which keeps multi-byte UTF-8 characters whole.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return shown;
}

bool isCredentialKey(const std::string& key) {
    return key == "uuid" || key == "password" || key == "sno" || key == "userid" || key == "gameAccountList";
}

std::string describeRequest(const std::string& code, const std::string& body) {
    std::string text = printable(code);
    Json::Value parsed;
    if (body.empty()) return text + " (empty)";
    if (!json::parse(body, parsed)) return text + " (not JSON, " + std::to_string(body.size()) + " bytes)";
    if (!parsed.isObject()) return text + " " + describeValue(parsed);
    text += " {";
    bool first = true;
    for (const std::string& key : parsed.getMemberNames()) {
        if (!first) text += ", ";
        first = false;
        text +=
            shortText(key) + "=" + (isCredentialKey(key) ? std::string("***") : describeValue(parsed[key]));
    }
    return text + "}";
}

}  // namespace standin
