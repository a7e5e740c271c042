#pragma once
// A text-format bitmap font: the printable ASCII characters rasterised in white from the system CJK
// font onto one page picture, and the .fnt description (info, common, page, chars, char lines).
#include <string>

#include "platform/render/Image.h"

namespace art {

struct BitmapFont {
    std::string description;  // the .fnt text
    render::Image page;
};

// `pageFile` is the page picture's name as the .fnt names it; `size` the glyph size in pixels.
BitmapFont makeBitmapFont(const std::string& face, const std::string& pageFile, float size);

}  // namespace art
