#pragma once
// Drawing of the placeholder art into an RGBA picture: anti-aliased shapes given by signed distances
// (rounded rectangles, discs, rings), polygons, vertical gradients and centred text. Coordinates are
// pixels with row 0 at the top; every shape is blended "source over".
#include <string>
#include <vector>

#include "platform/engine/Types.h"
#include "platform/render/Image.h"

namespace art {

using engine::Color4B;
using engine::Point;

// A colour with its channels scaled by `factor` (clamped), alpha kept.
Color4B shade(Color4B c, float factor);
Color4B withAlpha(Color4B c, uint8_t a);

class Painter {
public:
    explicit Painter(render::Image* image) : image_(image) {}
    int width() const { return image_->width; }
    int height() const { return image_->height; }

    // Blends `c` over one pixel with the given coverage (0..1).
    void blend(int x, int y, Color4B c, float coverage);
    // The whole picture from `top` (row 0) to `bottom` (last row).
    void gradient(Color4B top, Color4B bottom);
    // Rounded rectangle [x0, x1] x [y0, y1] with corner radius r, filled with a vertical gradient.
    void roundRect(float x0, float y0, float x1, float y1, float r, Color4B top, Color4B bottom);
    // Its outline, `w` pixels wide, drawn inside the rectangle's edge.
    void roundRectOutline(float x0, float y0, float x1, float y1, float r, float w, Color4B c);
    void disc(float cx, float cy, float r, Color4B c);
    // A ring of outer radius r and width w.
    void ring(float cx, float cy, float r, float w, Color4B c);
    // A closed polygon (even-odd), sampled 4 x 4 per pixel.
    void polygon(const std::vector<Point>& points, Color4B c);
    // A five-pointed star of outer radius r; `half` keeps only its left half.
    void star(float cx, float cy, float r, Color4B c, bool half = false);
    // Text centred on (cx, cy) at `size` pixels in the system CJK font; a dark shadow when `shadow`.
    void text(const std::string& s, float size, Color4B c, float cx, float cy, bool shadow = true);

private:
    template <typename Distance>
    void fill(float x0, float y0, float x1, float y1, Distance&& distance, Color4B top, Color4B bottom);
    render::Image* image_;
};

}  // namespace art
