/*
 * Reads a commentary template from JSON and turns its text into a line for display. The parsed
 * text and the names for its tokens go through fill, parts then splits the result, and rows and
 * cellHeight give the space a line needs. Malformed input yields defaults instead of an error.
 */
#include "match/EventTemplate.h"

#include <json/json.h>

#include "app/Global.h"
#include "app/JsonUtil.h"

EventTemplate EventTemplate::parse(const std::string& json) {
    EventTemplate t;
    Json::Value root;
    if (!json::parse(json, root) || !root.isObject()) return t;
    t.valid = true;
    const Json::Value& e = root["e"];
    if (e.isArray()) {
        for (Json::ArrayIndex k = 0; k < e.size() && k < static_cast<Json::ArrayIndex>(kStatistics); ++k) {
            // An unusable entry leaves its slot at 0 and the others in place: [1, "x", 2] gives 1,
            // 0, 2.
            if (e[k].isIntegral() && !e[k].isBool()) t.increments[k] = json::asInt(e[k]);
        }
    }
    for (int j = 1; j <= kMaxTokens; ++j) {
        const Json::Value& token = root[std::to_string(j)];
        if (token.isNull()) break;
        EventToken name;
        name.isText = token.isString();
        if (name.isText) name.text = token.asString();
        // A token that is not a text still takes its place, so later names stay matched to their
        // markers.
        t.tokens.push_back(name);
    }
    if (root["s"].isString()) t.text = root["s"].asString();
    return t;
}

namespace commentary {

std::string cutUtf8(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte dropped; while it is a continuation byte the cut moves back. One
    // ASCII byte and a three-byte character cut at 2 leave just the ASCII byte.
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string fill(const std::string& text, const std::vector<std::string>& names) {
    std::string out;
    out.reserve(text.size() + 64);
    size_t next = 0;
    // Once more than kMaxLineBytes are written, the cut is known: the rest is never kept.
    for (size_t i = 0; i < text.size() && out.size() <= kMaxLineBytes; ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size()) {
            if (text[i + 1] == 's') {
                if (next < names.size()) out += names[next];
                // Counts the marker even when no name is left for it.
                ++next;
                ++i;
                continue;
            }
            if (text[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return cutUtf8(out, kMaxLineBytes);
}

std::vector<std::string> parts(const std::string& filled) { return Global::split(filled, "|"); }

int rows(const std::string& line) {
    const int width = Global::strlen2UTF8(line);
    // Width 56 gives 111 / 56 = 1 row, 57 gives 112 / 56 = 2.
    return (width + kRowWidth - 1) / kRowWidth;
}

float cellHeight(const std::string& line) { return static_cast<float>(rows(line)) * kRowHeight; }

}  // namespace commentary
