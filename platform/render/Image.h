#pragma once
// A plain RGBA picture in memory (8 bits per channel, straight alpha, rows from the top), with PNG and
// JPEG decoding and encoding. Decoding refuses pictures larger than kMaxImageSide on either side, so a
// damaged or hostile file cannot make the renderer allocate without bound.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Types.h"

namespace render {

enum class ImageFormat { Png = 0, Jpeg = 1 };

constexpr int kMaxImageSide = 8192;

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, RGBA, row 0 at the top

    Image() = default;
    Image(int w, int h, engine::Color4B fill = engine::Color4B(0, 0, 0, 0));
    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y (row 0 at the top); transparent black outside the picture.
    engine::Color4B at(int x, int y) const;
    void set(int x, int y, engine::Color4B color);
    uint8_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * width * 4; }
    const uint8_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width * 4; }
};

// Decodes PNG or JPEG data (recognised by its signature); false (with *error set) when the data is
// neither, is damaged or is too large.
bool decodeImage(const std::string& data, Image* out, std::string* error);
// Encodes as PNG (with alpha) or JPEG (alpha dropped, quality 0..100); false on failure.
bool encodeImage(const Image& image, ImageFormat format, std::string* out, int jpegQuality = 90);
// The format a file name asks for: ".jpg" / ".jpeg" (any case) give JPEG, everything else PNG.
ImageFormat formatForFileName(const std::string& fileName);
// Reads and decodes a picture file (a path as given, not looked up in the search paths).
bool loadImageFile(const std::string& path, Image* out, std::string* error);

}  // namespace render
