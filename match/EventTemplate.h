#pragma once
// A commentary template of the preset table event and the line it gives.
//
// The template is a JSON object: "e" the statistic increments the told event implies (goals, red
// cards, yellow cards, offsides, corners, free kicks, fouls, shots on target, shots), the name tokens
// "1", "2", ... up to the first key that is absent or null (at most nine are read), and "s" the text
// with one "%s" per token. The text is data, never a format: `fill` puts the names in place of the
// "%s" markers in order, turns "%%" into "%", leaves every other "%" as written, and keeps at most
// 1023 bytes, cut where a UTF-8 character begins. "|" in the filled text separates the parts of a
// line that are shown one after another.
#include <array>
#include <string>
#include <vector>

// One name token: a text (the name rule reads it) or a value of another JSON type (an empty name).
struct EventToken {
    bool isText = false;
    std::string text;
};

struct EventTemplate {
    static constexpr int kStatistics = 9;
    static constexpr int kMaxTokens = 9;

    // False when the text is not a JSON object (no row, or not a template): nothing else is set.
    bool valid = false;
    // "e"; entries that are missing or not integers count 0, entries past the ninth are ignored.
    std::array<int, kStatistics> increments{};
    std::vector<EventToken> tokens;
    // "s" when it is a text, else "" (a line without text).
    std::string text;

    static EventTemplate parse(const std::string& json);
};

namespace commentary {

// The longest line kept, in bytes.
constexpr size_t kMaxLineBytes = 1023;

// The text with each "%s" replaced by the next name (the names run out into empty texts), "%%" by
// "%", other "%" kept; cut to at most kMaxLineBytes on a character boundary.
std::string fill(const std::string& text, const std::vector<std::string>& names);
// The prefix of at most `maxBytes` bytes that ends before a UTF-8 lead byte (or at the end).
std::string cutUtf8(const std::string& text, size_t maxBytes);
// The parts between "|" separators, empty parts left out.
std::vector<std::string> parts(const std::string& filled);

// Rows a commentary line takes in its cell: the display width (1 for a character of one or two
// bytes, 2 for a longer one) over 56, rounded up; 0 for an empty line.
int rows(const std::string& line);
// Height of a commentary cell of that line: 40 per row.
constexpr float kRowHeight = 40;
constexpr int kRowWidth = 56;
float cellHeight(const std::string& line);

}  // namespace commentary
