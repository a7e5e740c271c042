/*
 * Rasterises rectangles by running their transform backwards. The fills differ in the colour they
 * compute: each hands scan a shading callback, scan takes candidate pixels from coverage and maps
 * their centres back to local space, and the callback passes colour and alpha to blend. The clip
 * is shared state that limits the fills but not clear. Among the free functions, flipToRows
 * prepares a pixel transform and sourceOver a texture mapping.
 */
#include "platform/render/Canvas.h"

#include <algorithm>
#include <cmath>

namespace render {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Disjoint inputs give crossed edges: [0, 4) and [6, 9) yield x0 = 6, x1 = 4. These become the
    // all-zero rectangle.
    if (r.empty()) r = PixelRect{};
    return r;
}

engine::AffineTransform flipToRows(const engine::AffineTransform& toWorld, int height) {
    engine::AffineTransform flip;
    flip.d = -1;
    // Gives row = height - y: with 480 rows, y = 480 lands on row 0 and y = 0 on the bottom edge,
    // 480.
    flip.ty = static_cast<float>(height);
    return toWorld.concat(flip);
}

int clampIndex(float v, int lo, int hi) {
    // Written as a negated comparison so that NaN also takes this branch. Both bounds are tested
    // as floats because casting an out-of-range float to int is undefined.
    if (!(v >= static_cast<float>(lo))) return lo;
    if (v >= static_cast<float>(hi)) return hi;
    return std::clamp(static_cast<int>(v), lo, hi);
}

bool isFinite(const engine::AffineTransform& t) {
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
           std::isfinite(t.tx) && std::isfinite(t.ty);
}

bool intersectRects(const engine::Rect& a, const engine::Rect& b, engine::Rect* out) {
    float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    // Rectangles that merely touch count as not overlapping, and out is left unwritten.
    if (x1 <= x0 || y1 <= y0) return false;
    *out = engine::Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

TextureSource sourceOver(const Image& image, const engine::Rect& area, float scale) {
    TextureSource src;
    src.image = &image;
    src.region = PixelRect{0, 0, image.width, image.height};
    src.localToSource.a = scale;
    src.localToSource.d = -scale;
    src.localToSource.tx = -area.minX() * scale;
    // With scale 2 and an area from y = 0 to 50, ty is 100: local y = 50 maps to source row 0 and
    // y = 0 to 100.
    src.localToSource.ty = area.maxY() * scale;
    return src;
}

Canvas::Canvas(Image* target) : target_(target) { resetClip(); }

// Replaces the previous clip rather than narrowing it; a caller that nests clips must intersect
// them itself.
void Canvas::setClip(const PixelRect& clip) { clip_ = clip.intersect(PixelRect{0, 0, width(), height()}); }

void Canvas::resetClip() { clip_ = PixelRect{0, 0, width(), height()}; }

PixelRect Canvas::coverage(const engine::AffineTransform& toPixel, const engine::Rect& local) const {
    engine::Rect box = toPixel.applyRect(local);
    // Pixels whose centres may fall inside; the exact test happens per pixel.
    constexpr int kFar = 1 << 24;
    // Widens the box by half a pixel and rounds outwards: edges 2.3 and 5.2 give columns 1 to 5,
    // though only centres 2.5 to 4.5 are inside. scan discards the rest.
    auto lo = [](float v) { return clampIndex(std::floor(v - 0.5f), -kFar, kFar); };
    auto hi = [](float v) { return clampIndex(std::ceil(v + 0.5f), -kFar, kFar); };
    PixelRect r{lo(box.minX()), lo(box.minY()), hi(box.maxX()), hi(box.maxY())};
    return r.intersect(clip_);
}

PixelRect Canvas::inside(const engine::AffineTransform& toPixel, const engine::Rect& local) const {
    engine::Rect box = toPixel.applyRect(local);
    constexpr int kFar = 1 << 24;
    // Pixel p has its centre at p + 0.5, so the first one inside is ceil(edge - 0.5). The same
    // formula gives the exclusive end: 2.3 and 5.2 become [2, 5).
    auto edge = [](float v) { return clampIndex(std::ceil(v - 0.5f), -kFar, kFar); };
    PixelRect r{edge(box.minX()), edge(box.minY()), edge(box.maxX()), edge(box.maxY())};
    return r.intersect(clip_);
}

void Canvas::clear(engine::Color4B c) {
    for (size_t i = 0; i < target_->pixels.size(); i += 4) {
        target_->pixels[i] = c.r;
        target_->pixels[i + 1] = c.g;
        target_->pixels[i + 2] = c.b;
        target_->pixels[i + 3] = c.a;
    }
}

void Canvas::blend(uint8_t* dst, float r, float g, float b, float a) {
    if (a <= 0) return;
    if (a > 1) a = 1;
    float keep = 1 - a;
    auto mix = [&](uint8_t& d, float s) {
        float v = s * a + static_cast<float>(d) * keep;
        d = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    mix(dst[0], r);
    mix(dst[1], g);
    mix(dst[2], b);
    // Alpha is mixed towards 255, not towards the source alpha, which a has already applied.
    // Drawing at a = 0.5 on a transparent pixel gives 128.
    mix(dst[3], 255.0f);
}

// Calls shade(dst, u, v) for every pixel whose centre maps inside the local rectangle, with (u, v)
// that centre in local coordinates.
template <typename Shade>
void Canvas::scan(const engine::AffineTransform& toPixel, const engine::Rect& local, Shade&& shade) {
    if (local.size.width <= 0 || local.size.height <= 0) return;
    // A zero determinant flattens the rectangle to a line or point and has no inverse.
    if (!isFinite(toPixel) || toPixel.a * toPixel.d - toPixel.b * toPixel.c == 0) return;
    PixelRect area = coverage(toPixel, local);
    if (area.empty()) return;
    engine::AffineTransform inv = toPixel.invert();
    const float x0 = local.minX(), x1 = local.maxX(), y0 = local.minY(), y1 = local.maxY();
    for (int py = area.y0; py < area.y1; ++py) {
        uint8_t* row = target_->row(py);
        engine::Point start =
            inv.apply(engine::Point(static_cast<float>(area.x0) + 0.5f, static_cast<float>(py) + 0.5f));
        for (int px = area.x0; px < area.x1; ++px) {
            float step = static_cast<float>(px - area.x0);
            // One pixel to the right moves the local point by (inv.a, inv.b). Multiplying from the
            // row start, instead of adding repeatedly, keeps rounding errors from building up
            // along the row.
            float u = start.x + inv.a * step, v = start.y + inv.b * step;
            // The far edges are excluded, so a centre on the common edge of two abutting
            // rectangles is not claimed by both.
            if (u < x0 || u >= x1 || v < y0 || v >= y1) continue;
            shade(row + px * 4, u, v);
        }
    }
}

void Canvas::fillRect(const engine::AffineTransform& toPixel, const engine::Rect& local, engine::Color4B c,
                      float alpha) {
    float a = alpha * static_cast<float>(c.a) / 255.0f;
    if (a <= 0) return;
    scan(toPixel, local, [&](uint8_t* dst, float, float) { blend(dst, c.r, c.g, c.b, a); });
}

void Canvas::fillGradient(const engine::AffineTransform& toPixel, const engine::Rect& local,
                          engine::Color4B top, engine::Color4B bottom, float alpha) {
    float h = local.size.height;
    scan(toPixel, local, [&](uint8_t* dst, float, float v) {
        float t = h > 0 ? (v - local.minY()) / h : 0;  // 0 at the bottom, 1 at the top
        auto lerp = [t](uint8_t b, uint8_t tp) {
            return static_cast<float>(b) + (static_cast<float>(tp) - b) * t;
        };
        blend(dst, lerp(bottom.r, top.r), lerp(bottom.g, top.g), lerp(bottom.b, top.b),
              alpha * lerp(bottom.a, top.a) / 255.0f);
    });
}

void Canvas::drawTexture(const engine::AffineTransform& toPixel, const engine::Rect& local,
                         const TextureSource& src, engine::Color3B tint, float alpha) {
    if (!src.image || src.image->empty() || alpha <= 0) return;
    // Limited to the picture's bounds because the sampling below indexes rows directly without a
    // check of its own.
    PixelRect region = src.region.intersect(PixelRect{0, 0, src.image->width, src.image->height});
    if (region.empty()) return;
    const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
    const engine::AffineTransform& m = src.localToSource;
    scan(toPixel, local, [&](uint8_t* dst, float u, float v) {
        engine::Point s = m.apply(engine::Point(u, v));
        // Clamping repeats the region's edge texels for points that map outside it, so
        // neighbouring parts of a shared picture do not bleed in.
        int sx = clampIndex(std::floor(s.x), region.x0, region.x1 - 1);
        int sy = clampIndex(std::floor(s.y), region.y0, region.y1 - 1);
        const uint8_t* t = src.image->row(sy) + sx * 4;
        blend(dst, t[0] * tr, t[1] * tg, t[2] * tb, alpha * t[3] / 255.0f);
    });
}

}  // namespace render
