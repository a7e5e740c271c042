#include "tools/make-assets/BitmapFont.h"

#include <cmath>
#include <sstream>

#include "platform/render/TextPainter.h"
#include "tools/make-assets/Atlas.h"

namespace art {

BitmapFont makeBitmapFont(const std::string& face, const std::string& pageFile, float size) {
    render::TextPainter* painter = render::TextPainter::getInstance();
    render::FontExtents ext = painter->extents(std::string(), size, 1);
    int lineHeight = static_cast<int>(std::ceil(ext.ascent + ext.descent));
    int base = static_cast<int>(std::lround(ext.ascent));
    std::vector<Frame> glyphs;
    std::vector<int> advances(128, 0);
    for (int code = 32; code < 127; ++code) {
        std::string text(1, static_cast<char>(code));
        float advance = painter->measure(text, std::string(), size, 1);
        advances[code] = static_cast<int>(std::lround(advance));
        int cell = static_cast<int>(std::ceil(advance)) + 2;
        render::TextPiece piece;
        piece.text = text;
        piece.size = size;
        piece.color = engine::Color3B(255, 255, 255);
        piece.x = 1;
        piece.baseline = ext.descent;
        Frame f;
        f.name = std::to_string(code);
        f.image = painter->paint(
            {piece}, engine::Rect(0, 0, static_cast<float>(cell), static_cast<float>(lineHeight)), 1);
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
    std::vector<const Frame*> byCode(128, nullptr);
    for (const Frame& f : sheet.frames) byCode[std::stoi(f.name)] = &f;
    for (int code = 32; code < 127; ++code) {
        const Frame* f = byCode[code];
        out << "char id=" << code << " x=" << f->x << " y=" << f->y << " width=" << f->image.width
            << " height=" << f->image.height << " xoffset=-1 yoffset=0 xadvance=" << advances[code]
            << " page=0 chnl=15\n";
    }
    font.description = out.str();
    return font;
}

}  // namespace art
