#pragma once
// A render texture drawn by the software rasteriser: a picture of `width` x `height` pixels that node
// trees are drawn into between begin() and end(), and that can be saved as a PNG or JPEG file.
//
// One texture pixel is one point of the nodes' world space (design points), the texture's lower-left
// corner at world (0, 0), as a GL render texture maps points: a 360 x 600 texture shows the lower-left
// 360 x 600 points of a scene, so a screenshot at half size scales the scene by 0.5 about its
// lower-left corner (anchor (0, 0)) before visiting it, and restores scale and anchor afterwards.
//
// A visited node is drawn with its own transform only (as if its parent were the world), like a GL
// visit between begin and end. The texture starts transparent black; beginWithClear fills it first.
//
//     render::RenderTexture texture(360, 600);
//     texture.begin();
//     texture.visit(scene);
//     texture.end();
//     texture.saveToFile("share.jpg", render::ImageFormat::Jpeg);
#include <string>

#include "platform/engine/Node.h"
#include "platform/render/Image.h"
#include "platform/render/Pictures.h"

namespace render {

class RenderTexture {
public:
    // Sizes are clamped to 0..kMaxImageSide (a texture of zero pixels draws nothing and cannot be saved).
    RenderTexture(int width, int height);

    int getWidth() const { return image_.width; }
    int getHeight() const { return image_.height; }

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(engine::Color4B color);
    void clear(engine::Color4B color);
    // Draws the node and its subtree; only between begin and end (otherwise logged and ignored). A
    // null node is ignored.
    void visit(engine::Node* node);
    void end();
    bool isDrawing() const { return drawing_; }

    // The picture (rows from the top, as saved files are).
    const Image& getImage() const { return image_; }
    // The pixel at a texture point, y counted upwards from the bottom as node coordinates are.
    engine::Color4B pixelAtPoint(float x, float y) const;

    // Saves as PNG or JPEG. A relative name is put in the engine's writable directory, an absolute
    // path is used as it is; an existing file is replaced (written whole, then renamed). False, with a
    // logged reason, when the texture is empty, encoding fails or the file cannot be written.
    bool saveToFile(const std::string& fileName, ImageFormat format) const;
    // The format follows the name: ".jpg" or ".jpeg" for JPEG, anything else PNG.
    bool saveToFile(const std::string& fileName) const;

private:
    Image image_;
    PictureCache pictures_;
    bool drawing_ = false;
};

}  // namespace render
