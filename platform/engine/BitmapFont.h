#pragma once
// A text-format bitmap font (.fnt, the "info / common / page / chars / char" lines): the height of
// a line, the page picture and, for each character code, its glyph (the rectangle on the page, the
// offset at which it is drawn from the pen and the pen's advance). Fonts are read once per file and
// kept for the life of the process.
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Types.h"

namespace engine {

struct BitmapGlyph {
    Rect rect;           // on the page picture, in pixels from its top-left corner
    float xOffset = 0;   // from the pen to the glyph's left edge
    float yOffset = 0;   // from the line's top down to the glyph's top edge
    float xAdvance = 0;  // how far the pen moves on
};

class BitmapFont {
public:
    // The font of a file found through FileUtils; null when it cannot be read or names no line
    // height. Kept by full path.
    static std::shared_ptr<const BitmapFont> load(const std::string& fntFile);
    // A font from the text of a .fnt file; `directory` (empty or ending in '/') is where its page
    // picture lies. Null without a "common lineHeight".
    static std::shared_ptr<const BitmapFont> parse(const std::string& text, const std::string& directory);

    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    // The page picture as FileUtils finds it (the directory of the .fnt file and the page's name).
    const std::string& pageFile() const { return pageFile_; }
    bool hasGlyphs() const { return !glyphs_.empty(); }
    // The glyph of a character code, null when the font has none.
    const BitmapGlyph* glyph(unsigned int code) const;
    // The advance of a character: 0 when the font has no glyph for it (it is not drawn).
    float advance(unsigned int code) const;
    // The sum of the advances of a text without line feeds.
    float measure(const std::string& line) const;

private:
    float lineHeight_ = 0;
    float base_ = 0;
    std::string pageFile_;
    std::map<unsigned int, BitmapGlyph> glyphs_;
};

}  // namespace engine
