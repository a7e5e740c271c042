#include "platform/engine/TextMetrics.h"

namespace engine {
namespace text {

unsigned int decodeUtf8(const std::string& s, size_t* pos) {
    size_t i = *pos;
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra;
    unsigned int cp;
    if (c < 0x80) {
        *pos = i + 1;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        *pos = i + 1;
        return 0xFFFD;
    }
    if (i + static_cast<size_t>(extra) >= s.size()) {
        *pos = i + 1;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = byte(i + static_cast<size_t>(k));
        if ((n & 0xC0) != 0x80) {
            *pos = i + 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    *pos = i + 1 + static_cast<size_t>(extra);
    return cp;
}

bool isWide(unsigned int cp) {
    return (cp >= 0x1100 && cp <= 0x115F) ||  // hangul jamo
           (cp >= 0x2E80 && cp <= 0x303E) ||  // CJK radicals, symbols and punctuation
           (cp >= 0x3041 && cp <= 0x33FF) ||  // kana, bopomofo, CJK compatibility
           (cp >= 0x3400 && cp <= 0x4DBF) ||  // CJK extension A
           (cp >= 0x4E00 && cp <= 0x9FFF) ||  // CJK unified ideographs
           (cp >= 0xA000 && cp <= 0xA4CF) ||  // Yi
           (cp >= 0xAC00 && cp <= 0xD7A3) ||  // hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) ||  // CJK compatibility forms
           (cp >= 0xFF00 && cp <= 0xFF60) ||  // fullwidth forms
           (cp >= 0xFFE0 && cp <= 0xFFE6) ||  // fullwidth signs
           (cp >= 0x20000 && cp <= 0x3FFFD);  // CJK extensions B and later
}

float charWidth(unsigned int cp, float size) { return isWide(cp) ? size : size / 2; }

float lineHeight(float size) { return size * 1.2f; }

float measureLine(const std::string& line, float size) {
    float w = 0;
    size_t pos = 0;
    while (pos < line.size()) w += charWidth(decodeUtf8(line, &pos), size);
    return w;
}

size_t characterCount(const std::string& s) {
    size_t n = 0, pos = 0;
    while (pos < s.size()) {
        decodeUtf8(s, &pos);
        ++n;
    }
    return n;
}

namespace {

bool isDigit(unsigned int cp) { return cp >= '0' && cp <= '9'; }

// Where the run of digits that ends `line` starts (line.size() when it ends in something else).
size_t closingDigits(const std::string& line) {
    size_t from = line.size();
    while (from > 0 && isDigit(static_cast<unsigned char>(line[from - 1]))) --from;
    return from;
}

// Punctuation that closes what stands before it and never starts a line: full stops, commas,
// closing brackets and quotes, exclamation and question marks, colons, ellipses (CJK and ASCII).
bool closesText(unsigned int cp) {
    switch (cp) {
        case '.': case ',': case ')': case ']': case '}': case '!': case '?': case ';': case ':':
        case 0x2019: case 0x201D: case 0x2026:                                // ’ ” …
        case 0x3001: case 0x3002: case 0x3009: case 0x300B: case 0x300D:      // 、。〉》」
        case 0x300F: case 0x3011: case 0x3015: case 0x3017:                   // 』】〕〗
        case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A:      // ！），．：
        case 0xFF1B: case 0xFF1F: case 0xFF3D: case 0xFF5D:                   // ；？］｝
            return true;
        default:
            return false;
    }
}

// Punctuation that opens what follows it and so does not end a line before it.
bool opensText(unsigned int cp) {
    switch (cp) {
        case '(': case '[': case '{': case 0x2018: case 0x201C:               // ‘ “
        case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010:      // 〈《「『【
        case 0x3014: case 0x3016: case 0xFF08: case 0xFF3B: case 0xFF5B:      // 〔〖（［｛
            return true;
        default:
            return false;
    }
}

// Where the part of `line` starts that goes to the next line with a closing mark that would
// overflow it: the closing marks the line ends with and the character before them (the whole run
// of digits when that is a digit, with the opening marks before it). npos when that part would be
// the whole line or starts at a space.
size_t closingTail(const std::string& line) {
    std::vector<size_t> starts;
    std::vector<unsigned int> characters;
    for (size_t pos = 0; pos < line.size();) {
        starts.push_back(pos);
        characters.push_back(decodeUtf8(line, &pos));
    }
    size_t k = characters.size();
    while (k > 0 && closesText(characters[k - 1])) --k;
    if (k == 0 || characters[k - 1] == ' ') return std::string::npos;
    --k;
    while (isDigit(characters[k]) && k > 0 && isDigit(characters[k - 1])) --k;
    while (k > 0 && opensText(characters[k - 1])) --k;
    return k == 0 ? std::string::npos : starts[k];
}

void wrapLine(const std::string& line, float size, float maxWidth, std::vector<std::string>* out) {
    std::string current;
    float width = 0;
    size_t lastSpace = std::string::npos;  // byte offset in `current`
    size_t pos = 0;
    while (pos < line.size()) {
        size_t start = pos;
        unsigned int cp = decodeUtf8(line, &pos);
        float w = charWidth(cp, size);
        std::string ch = line.substr(start, pos - start);
        if (!current.empty() && width + w > maxWidth + 1e-3f) {
            bool inWord = cp != ' ' && !isWide(cp);
            if (cp == ' ') {  // a space at the break is dropped
                out->push_back(current);
                current.clear();
                width = 0;
                lastSpace = std::string::npos;
                continue;
            }
            const size_t digits = closingDigits(current);
            const size_t tail = closesText(cp) ? closingTail(current) : std::string::npos;
            if (inWord && lastSpace != std::string::npos && lastSpace > 0) {
                out->push_back(current.substr(0, lastSpace));
                current = current.substr(lastSpace + 1);
                width = measureLine(current, size);
                lastSpace = current.rfind(' ');
            } else if (isDigit(cp) && digits > 0 && digits < current.size()) {
                // A number is not split: its digits on the line go to the next one with it.
                out->push_back(current.substr(0, digits));
                current = current.substr(digits);
                width = measureLine(current, size);
                lastSpace = std::string::npos;
            } else if (tail != std::string::npos) {
                // A closing mark does not start a line: the character before it goes down with it.
                out->push_back(current.substr(0, tail));
                current = current.substr(tail);
                width = measureLine(current, size);
                lastSpace = std::string::npos;
            } else {
                out->push_back(current);
                current.clear();
                width = 0;
                lastSpace = std::string::npos;
            }
        }
        if (cp == ' ') lastSpace = current.size();
        current += ch;
        width += w;
    }
    out->push_back(current);
}

}  // namespace

std::vector<std::string> layoutLines(const std::string& text, float size, float maxWidth) {
    std::vector<std::string> lines;
    size_t begin = 0;
    while (true) {
        size_t nl = text.find('\n', begin);
        std::string line = text.substr(begin, nl == std::string::npos ? std::string::npos : nl - begin);
        if (maxWidth > 0) {
            wrapLine(line, size, maxWidth, &lines);
        } else {
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        begin = nl + 1;
    }
    return lines;
}

namespace {

// Drops the spaces at the end of a line.
std::string withoutTrailingSpaces(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

void wrapWords(const std::string& line, float maxWidth, bool breakWithinWords,
               const std::function<float(unsigned int)>& advance, std::vector<std::string>* out) {
    std::string current;
    float width = 0;
    bool hasWord = false;  // `current` holds more than spaces
    size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == ' ') {
            current += ' ';
            width += advance(' ');
            ++pos;
            continue;
        }
        // The next word: a run of characters other than spaces, or one character.
        size_t start = pos;
        float wordWidth = 0;
        do {
            wordWidth += advance(decodeUtf8(line, &pos));
        } while (!breakWithinWords && pos < line.size() && line[pos] != ' ');
        if (hasWord && width + wordWidth > maxWidth + 1e-3f) {
            // Breaking within words, a number is not split: its digits on the line go to the next
            // one with it, unless they are all the line holds; and a closing mark takes the
            // character before it along.
            std::string carried;
            size_t from = std::string::npos;
            size_t next = start;
            const unsigned int first = decodeUtf8(line, &next);
            const size_t digits = closingDigits(current);
            if (isDigit(first) && digits < current.size()) {
                from = digits;
            } else if (breakWithinWords && closesText(first)) {
                from = closingTail(current);
            }
            if (from != std::string::npos && !withoutTrailingSpaces(current.substr(0, from)).empty()) {
                carried = current.substr(from);
                current.resize(from);
            }
            out->push_back(withoutTrailingSpaces(current));
            current = carried;
            width = 0;
            for (size_t at = 0; at < carried.size();) width += advance(decodeUtf8(carried, &at));
        }
        current += line.substr(start, pos - start);
        width += wordWidth;
        hasWord = true;
    }
    out->push_back(current);
}

}  // namespace

std::vector<std::string> wrapAtSpaces(const std::string& text, float maxWidth, bool breakWithinWords,
                                      const std::function<float(unsigned int)>& advance) {
    std::vector<std::string> lines;
    size_t begin = 0;
    while (true) {
        size_t nl = text.find('\n', begin);
        std::string line = text.substr(begin, nl == std::string::npos ? std::string::npos : nl - begin);
        if (maxWidth > 0) {
            wrapWords(line, maxWidth, breakWithinWords, advance, &lines);
        } else {
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        begin = nl + 1;
    }
    return lines;
}

}  // namespace text
}  // namespace engine
