#pragma once
// A text-format bitmap font: the given characters rasterised in white from the system CJK font onto
// one page picture, and the .fnt description (info, common, page, chars, char lines).
#include <set>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace art {

struct BitmapFont {
    std::string description;  // the .fnt text
    render::Image page;
};

// `pageFile` is the page picture's name as the .fnt names it; `size` the glyph size in pixels;
// `codes` the characters (code points) it holds.
BitmapFont makeBitmapFont(const std::string& face, const std::string& pageFile, float size,
                          const std::set<unsigned int>& codes);
// The printable ASCII characters and every other character of the texts (line feeds and other
// control characters left out).
std::set<unsigned int> charactersOf(const std::vector<std::string>& texts);

}  // namespace art
