#pragma once
// Text drawn with FreeType. A font is named as the game names it (a TrueType file looked up through
// the engine's search paths); when that file is missing or is not a font, and for every character the
// font has no glyph for, the CJK fallback font is used (WenQuanYi Micro Hei, from the Debian package
// fonts-wqy-microhei), so Chinese texts always show.
//
// Sizes and positions are in a node's own units; `scale` is how many target pixels one unit covers, so
// glyphs are rasterised at the size they will show at.
#include <string>
#include <vector>

#include "platform/engine/Types.h"
#include "platform/render/Image.h"

namespace render {

constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// A piece of text on one line: its font, size, colour and opacity, where its pen starts and its baseline.
struct TextPiece {
    std::string text;
    std::string font;
    float size = 12;
    engine::Color3B color;
    uint8_t opacity = 255;
    float x = 0, baseline = 0;
};

// Vertical extents of a font at a size (units above and below the baseline).
struct FontExtents {
    float ascent = 0, descent = 0;
};

class TextPainter {
public:
    static TextPainter* getInstance();
    // Uses another fallback font file (tests); an empty path restores the default.
    void setFallbackFont(const std::string& path);
    // The default fallback font and no font reported as missing yet, as in a fresh process (for
    // programs that run many sessions in one process).
    void resetForTests();
    // True when some font can draw (the fallback at least).
    bool available();

    // Width of a text without line feeds.
    float measure(const std::string& text, const std::string& font, float size, float scale);
    FontExtents extents(const std::string& font, float size, float scale);
    // Paints the pieces into a picture covering the local rectangle `area` at `scale` pixels per unit:
    // colour in the pieces' colours, alpha the glyph coverage times the piece's opacity.
    Image paint(const std::vector<TextPiece>& pieces, const engine::Rect& area, float scale);

    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;
    ~TextPainter();

private:
    TextPainter();
    struct Impl;
    Impl* impl_;
};

}  // namespace render
