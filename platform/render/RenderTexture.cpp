/*
 * Draws node trees into an image held in memory and writes it out as a picture file. begin and end
 * only switch a flag that visit checks; clearing, reading pixels and saving work in either state.
 * Each visit builds its own canvas and renderer over the same image, while the picture cache lasts
 * as long as the texture. Nodes count y upwards and image rows run downwards, so drawing and pixel
 * reads both convert between the two.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/NodeRenderer.h"

namespace render {
namespace {

// Runs in the constructor's initialiser list, so the image is never created with a side outside
// the limits: -5 becomes 0, a texture of no pixels.
int clampSide(int side, const char* which) {
    if (side >= 0 && side <= kMaxImageSide) return side;
    engine::logf(engine::LogLevel::Warn, "RenderTexture: %s %d out of 0..%d; clamped", which, side,
                 kMaxImageSide);
    return std::clamp(side, 0, kMaxImageSide);
}

// 0.5 gives 127.5, rounded to 128; values beyond 0..1 are cut off first so the cast cannot wrap.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : image_(clampSide(width, "width"), clampSide(height, "height")) {}

void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    beginWithClear(engine::Color4B(channel(r), channel(g), channel(b), channel(a)));
}

void RenderTexture::beginWithClear(engine::Color4B color) {
    begin();
    clear(color);
}

void RenderTexture::clear(engine::Color4B color) {
    Canvas canvas(&image_);
    canvas.clear(color);
}

void RenderTexture::visit(engine::Node* node) {
    if (!node) return;
    if (!drawing_) {
        engine::log(engine::LogLevel::Warn, "RenderTexture: visit outside begin/end ignored");
        return;
    }
    if (image_.empty()) return;
    Canvas canvas(&image_);
    NodeRenderer renderer(canvas, pictures_);
    renderer.draw(node, flipToRows(engine::AffineTransform::identity(), image_.height));
}

void RenderTexture::end() { drawing_ = false; }

engine::Color4B RenderTexture::pixelAtPoint(float x, float y) const {
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0) return engine::Color4B(0, 0, 0, 0);
    int px = clampIndex(std::floor(x), 0, image_.width);
    // Row 0 is the top: in an image 600 high, y = 0.5 floors to 0 and reads row 599.
    int row = image_.height - 1 - clampIndex(std::floor(y), 0, image_.height);
    return image_.at(px, row);
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format) const {
    auto* files = engine::FileUtils::getInstance();
    if (fileName.empty()) {
        engine::log(engine::LogLevel::Error, "RenderTexture: save without a file name");
        return false;
    }
    std::string path = files->isAbsolutePath(fileName) ? fileName : files->getWritablePath() + fileName;
    std::string data;
    // Encoding finishes before the file is touched, so a failure here leaves an existing file as
    // it was.
    if (image_.empty() || !encodeImage(image_, format, &data)) {
        engine::logf(engine::LogLevel::Error, "RenderTexture: %s picture of %d x %d cannot be encoded for %s",
                     format == ImageFormat::Jpeg ? "JPEG" : "PNG", image_.width, image_.height, path.c_str());
        return false;
    }
    return files->writeFile(path, data);
}

bool RenderTexture::saveToFile(const std::string& fileName) const {
    return saveToFile(fileName, formatForFileName(fileName));
}

}  // namespace render
