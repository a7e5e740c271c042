/*
 * Lays pictures out in rows on one atlas, draws that atlas and describes it as an XML property
 * list. pack() comes first: it chooses the atlas size and sets each frame's position, and both
 * compose() and plistXml() rely on those numbers without checking them. The Sheet it returns owns
 * the frames and their pixels, so the other two need nothing else.
 */
#include "tools/make-assets/Atlas.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace art {
namespace {

// Pixels left free to the right of and below each frame, so that smooth scaling does not blend in
// a neighbour's edge.
const int kGap = 2;

// Works in one pass, so the ampersand of an entity just written is not escaped again. Quotes stay
// as they are, which is fine in element text but not in an attribute value.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

Sheet pack(const std::string& plist, const std::string& texture, std::vector<Frame> frames) {
    Sheet sheet;
    sheet.plist = plist;
    sheet.texture = texture;
    long area = 0;
    int widest = 0;
    for (const Frame& f : frames) {
        area += static_cast<long>(f.image.width + kGap) * (f.image.height + kGap);
        widest = std::max(widest, f.image.width + kGap);
    }
    // Doubles until the widest frame fits and a square of this width holds the area plus 15
    // percent for unused row ends. Ten 30x30 frames take 32x32 each, 10240 in all or 11776 with
    // the allowance, so 64 is too small and 128 is chosen.
    int width = 64;
    while (width < widest || static_cast<double>(width) * width < area * 1.15) width *= 2;
    // Tallest first, then by name, so the layout does not depend on the catalogue's order.
    std::stable_sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) {
        if (a.image.height != b.image.height) return a.image.height > b.image.height;
        return a.name < b.name;
    });
    int x = 0, y = 0, rowHeight = 0;
    for (Frame& f : frames) {
        // The gap after the last frame need not fit. At width 128 four 30-pixel frames start at 0,
        // 32, 64 and 96; the fifth would start at 128, so it opens a row at y 32.
        if (x + f.image.width > width) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        f.x = x;
        f.y = y;
        x += f.image.width + kGap;
        rowHeight = std::max(rowHeight, f.image.height);
    }
    sheet.width = width;
    // At least 1, so that packing no frames still gives a valid 64x1 picture.
    sheet.height = std::max(1, y + rowHeight);
    sheet.frames = std::move(frames);
    return sheet;
}

render::Image compose(const Sheet& sheet) {
    render::Image atlas(sheet.width, sheet.height);
    for (const Frame& f : sheet.frames) {
        for (int row = 0; row < f.image.height; ++row) {
            // Four bytes per pixel. pack() keeps frames inside the atlas and apart, so their order
            // does not matter.
            std::copy(f.image.row(row), f.image.row(row) + f.image.width * 4, atlas.row(f.y + row) + f.x * 4);
        }
    }
    return atlas;
}

std::string plistXml(const Sheet& sheet) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    std::vector<const Frame*> byName;
    for (const Frame& f : sheet.frames) byName.push_back(&f);
    // Sorts pointers, leaving the sheet's own order alone.
    std::sort(byName.begin(), byName.end(), [](const Frame* a, const Frame* b) { return a->name < b->name; });
    for (const Frame* f : byName) {
        int w = f->image.width, h = f->image.height;
        out << "        <key>" << escaped(f->name) << "</key>\n        <dict>\n"
            << "            <key>frame</key>\n            <string>{{" << f->x << "," << f->y << "},{" << w
            << "," << h << "}}</string>\n"
            << "            <key>offset</key>\n            <string>{0,0}</string>\n"
            << "            <key>rotated</key>\n            <false/>\n"
            << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << w << "," << h
            << "}}</string>\n"
            << "            <key>sourceSize</key>\n            <string>{" << w << "," << h << "}</string>\n"
            << "        </dict>\n";
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        << "        <key>format</key>\n        <integer>2</integer>\n"
        << "        <key>realTextureFileName</key>\n        <string>" << escaped(sheet.texture)
        << "</string>\n"
        << "        <key>size</key>\n        <string>{" << sheet.width << "," << sheet.height
        << "}</string>\n"
        << "        <key>textureFileName</key>\n        <string>" << escaped(sheet.texture) << "</string>\n"
        << "    </dict>\n</dict>\n</plist>\n";
    return out.str();
}

}  // namespace art
