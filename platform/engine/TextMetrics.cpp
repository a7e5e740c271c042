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
            // one with it, unless they are all the line holds.
            std::string carried;
            const size_t digits = closingDigits(current);
            if (isDigit(static_cast<unsigned char>(line[start])) && digits < current.size() &&
                !withoutTrailingSpaces(current.substr(0, digits)).empty()) {
                carried = current.substr(digits);
                current.resize(digits);
            }
            out->push_back(withoutTrailingSpaces(current));
            current = carried;
            width = 0;
            for (char digit : carried) width += advance(static_cast<unsigned char>(digit));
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
