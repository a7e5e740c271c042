#include "Classes/Util/CommonUtils.h"

#include <regex.h>

const char* const emailRegex = "^[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}$";
const char* const pwdRegex = "[^A-Z0-9a-z]";

namespace {

// First and last code points of the accepted ideographs.
constexpr unsigned kCnFirst = 0x4E00;
constexpr unsigned kCnLast = 0x9FA5;

bool hasControlCharacter(const std::string& text) {
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

// Runs a compiled-afresh pattern over the text; `matched` tells whether it found a match.
bool search(const char* pattern, const std::string& text, bool& matched) {
    regex_t compiled;
    if (regcomp(&compiled, pattern, REG_EXTENDED | REG_NOSUB) != 0) return false;
    matched = regexec(&compiled, text.c_str(), 0, nullptr, 0) == 0;
    regfree(&compiled);
    return true;
}

// The e-mail and password patterns accept only ASCII; refusing other bytes first keeps their
// results the same whatever locale the process runs in.
bool isAscii(const std::string& text) {
    for (char ch : text) {
        if (static_cast<unsigned char>(ch) >= 0x80) return false;
    }
    return true;
}

}  // namespace

bool match(const char* pattern, const std::string& text) {
    // Control characters are refused before the regular expression runs: a NUL would end the
    // text early for the matcher, and line breaks must not split the text into lines.
    if (hasControlCharacter(text)) return false;
    bool matched = false;
    return search(pattern, text, matched) && matched;
}

bool CommonUtils::emailMatch(const std::string& text) { return isAscii(text) && match(emailRegex, text); }

bool CommonUtils::chineseMatch(const std::string& text) {
    // Every ideograph of the range is a three-byte UTF-8 sequence: 1110xxxx 10xxxxxx 10xxxxxx.
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size(); i += 3) {
        if (text.size() - i < 3) return false;
        unsigned char b0 = static_cast<unsigned char>(text[i]);
        unsigned char b1 = static_cast<unsigned char>(text[i + 1]);
        unsigned char b2 = static_cast<unsigned char>(text[i + 2]);
        if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return false;
        unsigned codePoint = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        if (codePoint < kCnFirst || codePoint > kCnLast) return false;
    }
    return true;
}

bool CommonUtils::passwordMatch(const std::string& text) {
    if (hasControlCharacter(text) || !isAscii(text)) return false;
    bool found = false;
    return search(pwdRegex, text, found) && !found;
}
