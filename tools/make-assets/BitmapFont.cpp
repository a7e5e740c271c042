/*
 * Renders a set of characters into one atlas page and writes the matching text description of a
 * bitmap font. charactersOf() collects the code points that some texts need, and makeBitmapFont()
 * paints each into its own cell, has pack() and compose() build the page, then lists the cells by
 * character code. The code travels through the packing as the frame's name, because pack()
 * reorders the frames.
 */
#include "tools/make-assets/BitmapFont.h"

#include <cmath>
#include <map>
#include <sstream>

#include "platform/engine/TextMetrics.h"
#include "platform/render/TextPainter.h"
#include "tools/make-assets/Atlas.h"

namespace art {

namespace {

// Encodes one code point in one to four bytes: 0x4E2D becomes E4 B8 AD. The code must be a valid
// code point, as nothing is checked here.
std::string utf8(unsigned int code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

}  // namespace

std::set<unsigned int> charactersOf(const std::vector<std::string>& texts) {
    std::set<unsigned int> codes;
    // Printable ASCII is included even when the texts lack it.
    for (unsigned int code = 32; code < 127; ++code) codes.insert(code);
    for (const std::string& text : texts) {
        size_t pos = 0;
        while (pos < text.size()) {
            // decodeUtf8() moves `pos` forward, which is what ends this loop. Control characters,
            // DEL and the replacement character U+FFFD get no glyph.
            unsigned int code = engine::text::decodeUtf8(text, &pos);
            if (code >= 32 && code != 127 && code != 0xFFFD) codes.insert(code);
        }
    }
    return codes;
}

BitmapFont makeBitmapFont(const std::string& face, const std::string& pageFile, float size,
                          const std::set<unsigned int>& codes) {
    render::TextPainter* painter = render::TextPainter::getInstance();
    render::FontExtents ext = painter->extents(std::string(), size, 1);
    int lineHeight = static_cast<int>(std::ceil(ext.ascent + ext.descent));
    int base = static_cast<int>(std::lround(ext.ascent));
    std::vector<Frame> glyphs;
    std::map<unsigned int, int> advances;
    for (unsigned int code : codes) {
        std::string text = utf8(code);
        float advance = painter->measure(text, std::string(), size, 1);
        advances[code] = static_cast<int>(std::lround(advance));
        // Rounded up so the glyph is not cut, plus one pixel on each side. An advance of 10.4
        // gives a cell 13 wide but an xadvance of 10. Painting starts at x 1, and the xoffset of
        // -1 written below takes that margin back.
        int cell = static_cast<int>(std::ceil(advance)) + 2;
        render::TextPiece piece;
        piece.text = text;
        piece.size = size;
        piece.color = engine::Color3B(255, 255, 255);
        piece.x = 1;
        // The same baseline in each cell, so yoffset can be 0 throughout.
        piece.baseline = ext.descent;
        Frame f;
        f.name = std::to_string(code);
        f.image = painter->paint(
            {piece}, engine::Rect(0, 0, static_cast<float>(cell), static_cast<float>(lineHeight)), 1);
        // A character that paints nothing still needs a cell, or its entry and advance would be
        // missing from the font.
        if (f.image.empty()) f.image = render::Image(cell, lineHeight);
        glyphs.push_back(std::move(f));
    }
    Sheet sheet = pack(pageFile + ".fnt", pageFile, std::move(glyphs));
    BitmapFont font;
    font.page = compose(sheet);
    std::ostringstream out;
    out << "info face=\"" << face << "\" size=" << static_cast<int>(size)
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n"
        << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << sheet.width
        << " scaleH=" << sheet.height << " pages=1 packed=0\n"
        << "page id=0 file=\"" << pageFile << "\"\n"
        << "chars count=" << sheet.frames.size() << "\n";
    // Listed by character code.
    std::map<unsigned int, const Frame*> byCode;
    // Points into sheet.frames, which must not change from here on. Each code produced exactly one
    // frame, so the lookup below finds one for each.
    for (const Frame& f : sheet.frames) byCode[static_cast<unsigned int>(std::stoul(f.name))] = &f;
    for (unsigned int code : codes) {
        const Frame* f = byCode[code];
        out << "char id=" << code << " x=" << f->x << " y=" << f->y << " width=" << f->image.width
            << " height=" << f->image.height << " xoffset=-1 yoffset=0 xadvance=" << advances[code]
            << " page=0 chnl=15\n";
    }
    font.description = out.str();
    return font;
}

}  // namespace art
