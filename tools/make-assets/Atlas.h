#pragma once
// Sprite sheets: pictures packed into one atlas picture and the XML property list (format 2, as the
// engine's sprite-frame cache reads it) naming each frame's rectangle in the atlas.
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace art {

struct Frame {
    std::string name;
    render::Image image;
    int x = 0, y = 0;  // top-left corner in the atlas, set by pack()
};

struct Sheet {
    std::string plist, texture;  // e.g. "button.plist" and "button.png"
    int width = 0, height = 0;
    std::vector<Frame> frames;
};

// Packs the frames in rows, tallest first, 2 pixels apart; the atlas is a power of two wide.
Sheet pack(const std::string& plist, const std::string& texture, std::vector<Frame> frames);
// The atlas picture of a packed sheet.
render::Image compose(const Sheet& sheet);
// The property list of a packed sheet.
std::string plistXml(const Sheet& sheet);

}  // namespace art
