/*
 * Turns the text of a font description into a glyph table and answers layout questions from it.
 * load() resolves the name, looks in a process-wide cache and otherwise reads the file and hands
 * its text to parse(), which splits each line into a tag and key/value pairs and picks what it
 * needs by tag. Fonts are shared as const, so one parsed font can serve several callers.
 */
#include "platform/engine/BitmapFont.h"

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <sstream>

#include "platform/engine/FileUtils.h"
#include "platform/engine/TextMetrics.h"

namespace engine {
namespace {

// The "key=value" pairs of one line after its tag; quotes round a value are dropped.
std::map<std::string, std::string> pairsOf(const std::string& line) {
    // For the line page id=0 file="a b.png" the result maps id to 0 and file to a b.png: a quoted
    // value runs to its closing quote and may hold spaces, an unquoted one ends at the next space.
    std::map<std::string, std::string> out;
    size_t pos = line.find(' ');
    while (pos != std::string::npos && pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        size_t eq = line.find('=', pos);
        if (eq == std::string::npos) break;
        std::string key = line.substr(pos, eq - pos);
        size_t start = eq + 1, end;
        if (start < line.size() && line[start] == '"') {
            end = line.find('"', start + 1);
            // An unclosed quote takes the rest of the line; pos then lies past the end, which the
            // loop condition catches.
            if (end == std::string::npos) end = line.size();
            out[key] = line.substr(start + 1, end - start - 1);
            pos = end + 1;
        } else {
            end = line.find(' ', start);
            out[key] = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
            pos = end;
        }
    }
    return out;
}

// The number under a key; false when it is missing or not a finite number.
bool numberOf(const std::map<std::string, std::string>& pairs, const char* key, float* value) {
    auto found = pairs.find(key);
    if (found == pairs.end() || found->second.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(found->second.c_str(), &end);
    // A number with trailing text, such as 12px, is refused, and the output is written only on
    // success, so callers keep their defaults.
    if (end == found->second.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::shared_ptr<const BitmapFont> BitmapFont::parse(const std::string& text, const std::string& directory) {
    auto font = std::make_shared<BitmapFont>();
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // With CRLF line ends the last value would keep its carriage return, and numberOf() would
        // refuse it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string tag = line.substr(0, line.find(' '));
        std::map<std::string, std::string> pairs = pairsOf(line);
        if (tag == "common") {
            float h = 0;
            if (numberOf(pairs, "lineHeight", &h) && h > 0) font->lineHeight_ = h;
            numberOf(pairs, "base", &font->base_);
        } else if (tag == "page") {
            auto file = pairs.find("file");
            if (file != pairs.end() && !file->second.empty()) font->pageFile_ = directory + file->second;
        } else if (tag == "char") {
            float id, x, y, w, h;
            BitmapGlyph g;
            if (!numberOf(pairs, "id", &id) || id < 0 || id > 0x10FFFF || !numberOf(pairs, "x", &x) ||
                !numberOf(pairs, "y", &y) || !numberOf(pairs, "width", &w) ||
                !numberOf(pairs, "height", &h) || !numberOf(pairs, "xadvance", &g.xAdvance) || x < 0 ||
                y < 0 || w < 0 || h < 0) {
                continue;  // a glyph line that cannot be used: the character stays without a glyph
            }
            numberOf(pairs, "xoffset", &g.xOffset);
            numberOf(pairs, "yoffset", &g.yOffset);
            g.rect = Rect(x, y, w, h);
            // A repeated id replaces the earlier glyph.
            font->glyphs_[static_cast<unsigned int>(id)] = g;
        }
    }
    if (!(font->lineHeight_ > 0)) return nullptr;
    return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& fntFile) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const BitmapFont>> fonts;
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fntFile);
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = fonts.find(path);
        if (found != fonts.end()) return found->second;
    }
    // Reading and parsing happen outside the lock: two threads that miss together may each parse
    // the file, and the later store replaces the earlier. A failure is not cached, so the next
    // call tries again.
    bool ok = false;
    std::string data = files->getFileData(fntFile, &ok);
    if (!ok) return nullptr;
    // The directory comes from the name as given, not from the resolved path, so the page name
    // stays one that can be searched for: fonts/a.fnt yields fonts/.
    std::shared_ptr<const BitmapFont> font = parse(data, directoryOf(fntFile));
    if (font) {
        std::lock_guard<std::mutex> lock(mutex);
        fonts[path] = font;
    }
    return font;
}

const BitmapGlyph* BitmapFont::glyph(unsigned int code) const {
    auto found = glyphs_.find(code);
    return found == glyphs_.end() ? nullptr : &found->second;
}

float BitmapFont::advance(unsigned int code) const {
    const BitmapGlyph* g = glyph(code);
    return g ? g->xAdvance : 0;
}

float BitmapFont::measure(const std::string& line) const {
    // Characters without a glyph add nothing: advances of 10 and 12 with an unknown character
    // between them measure 22.
    float width = 0;
    size_t pos = 0;
    while (pos < line.size()) width += advance(text::decodeUtf8(line, &pos));
    return width;
}

}  // namespace engine
