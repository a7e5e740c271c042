#pragma once
// The software rasteriser's drawing surface: an RGBA picture that rectangles are filled into, solid or
// textured, through an affine transform from a node's own coordinates to the picture's pixels (row 0
// at the top). Every pixel whose centre falls inside the transformed rectangle and inside the clip is
// blended "source over" with the source alpha, as a GL blend of (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) would.
// Textured fills sample the nearest source pixel through an inverse mapping, which makes scaling,
// flips and rotations by any angle (multiples of 90 degrees exactly) one code path.
#include "platform/engine/Types.h"
#include "platform/render/Image.h"

namespace render {

// A pixel rectangle [x0, x1) x [y0, y1) of the target.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect intersect(const PixelRect& o) const;
};

// What a textured fill reads: a picture, the part of it that may be sampled (pixels, row 0 at the
// top) and the map from the node's coordinates to the picture's pixel coordinates.
struct TextureSource {
    const Image* image = nullptr;
    PixelRect region;
    engine::AffineTransform localToSource;
};

// A coordinate turned into a pixel index within [lo, hi] (a value that is not a number gives lo).
int clampIndex(float v, int lo, int hi);
// True when every part of the transform is a finite number.
bool isFinite(const engine::AffineTransform& t);

// The common part of two rectangles; false when they do not overlap.
bool intersectRects(const engine::Rect& a, const engine::Rect& b, engine::Rect* out);

// A picture painted at `scale` pixels per unit over the local rectangle `area` (its row 0 at the
// area's top), as a source for drawTexture.
TextureSource sourceOver(const Image& image, const engine::Rect& area, float scale);

class Canvas {
public:
    explicit Canvas(Image* target);
    Image& target() { return *target_; }
    int width() const { return target_->width; }
    int height() const { return target_->height; }

    const PixelRect& clip() const { return clip_; }
    // Clips to the given rectangle within the picture.
    void setClip(const PixelRect& clip);
    void resetClip();

    // The pixels a local rectangle may touch (bounding box, clipped to the current clip).
    PixelRect coverage(const engine::AffineTransform& toPixel, const engine::Rect& local) const;
    // The pixels whose centres lie inside the bounding box of a local rectangle (what a clipping
    // node lets its children draw on), within the current clip.
    PixelRect inside(const engine::AffineTransform& toPixel, const engine::Rect& local) const;

    void clear(engine::Color4B color);
    // Fills the local rectangle with a colour at `alpha` (0..1, times the colour's own alpha).
    void fillRect(const engine::AffineTransform& toPixel, const engine::Rect& local, engine::Color4B color,
                  float alpha);
    // A vertical gradient: `top` at the rectangle's top, `bottom` at its bottom (local y up).
    void fillGradient(const engine::AffineTransform& toPixel, const engine::Rect& local, engine::Color4B top,
                      engine::Color4B bottom, float alpha);
    // Fills the local rectangle from the source, each texel multiplied by `tint` and by `alpha`.
    void drawTexture(const engine::AffineTransform& toPixel, const engine::Rect& local,
                     const TextureSource& source, engine::Color3B tint, float alpha);

private:
    template <typename Shade>
    void scan(const engine::AffineTransform& toPixel, const engine::Rect& local, Shade&& shade);
    void blend(uint8_t* dst, float r, float g, float b, float a);

    Image* target_;
    PixelRect clip_;
};

// Node space to picture pixels for a render target of `height` rows: y is turned downwards.
engine::AffineTransform flipToRows(const engine::AffineTransform& toWorld, int height);

}  // namespace render
