/*
 * Walks UTF-8 text character by character: charLength sizes each step, and the other loops advance
 * by it. Inside the text it returns at least 1, which is what makes those loops end.
 */
#include "platform/ui/Utf8.h"

namespace ui {
namespace utf8 {

size_t charLength(const std::string& text, size_t pos) {
    if (pos >= text.size()) return 0;
    unsigned char lead = static_cast<unsigned char>(text[pos]);
    size_t n = 1;
    if (lead >= 0xF0 && lead < 0xF8) {
        n = 4;
    } else if (lead >= 0xE0) {
        // Lead bytes from 0xF8 up fail the first test and end here as single bytes.
        n = lead < 0xF0 ? 3 : 1;
    } else if (lead >= 0xC0) {
        n = 2;
    }
    // Only continuation bytes belong to the character; a short sequence ends at the first other byte.
    size_t len = 1;
    // For E4 BD followed by a Latin letter, n is 3 but the length stops at 2, leaving the letter
    // whole.
    while (len < n && pos + len < text.size() &&
           (static_cast<unsigned char>(text[pos + len]) & 0xC0) == 0x80) {
        ++len;
    }
    return len;
}

size_t length(const std::string& text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += charLength(text, pos)) ++count;
    return count;
}

// A count beyond the end returns the whole text.
std::string prefix(const std::string& text, size_t count) {
    size_t pos = 0;
    for (size_t i = 0; i < count && pos < text.size(); ++i) pos += charLength(text, pos);
    return text.substr(0, pos);
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    for (size_t pos = 0; pos < text.size();) {
        size_t n = charLength(text, pos);
        out.push_back(text.substr(pos, n));
        pos += n;
    }
    return out;
}

int columns(const std::string& character) { return character.size() > 2 ? 2 : 1; }

}  // namespace utf8
}  // namespace ui
