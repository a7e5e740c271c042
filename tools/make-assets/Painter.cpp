/*
 * Shapes are turned into a per-pixel coverage, and blend, which clips to the picture, lays the
 * colour over what is already there, so later calls cover earlier ones. Rounded rectangles, discs,
 * rings and outlines each hand a distance function to fill, while star builds points for polygon,
 * which counts samples instead. Text is painted into a separate image first and then stamped pixel
 * by pixel. Only gradient skips blend and sets the pixels directly, so it belongs before the other
 * calls. The picture is held by plain pointer and must outlive the painter.
 */
#include "tools/make-assets/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextPainter.h"

namespace art {
namespace {

uint8_t clampByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

Color4B mix(Color4B a, Color4B b, float t) {
    return Color4B(clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
                   clampByte(a.b + (b.b - a.b) * t), clampByte(a.a + (b.a - a.a) * t));
}

// Signed distance from (px, py) to a rounded rectangle (negative inside).
float roundRectDistance(float px, float py, float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

Color4B shade(Color4B c, float factor) {
    return Color4B(clampByte(c.r * factor), clampByte(c.g * factor), clampByte(c.b * factor), c.a);
}

Color4B withAlpha(Color4B c, uint8_t a) { return Color4B(c.r, c.g, c.b, a); }

// Colours are stored without being multiplied by their alpha, so the weighted sum is divided by
// the resulting alpha. Opaque red at coverage 0.5 over a fully transparent pixel stays 255 red
// with alpha 128.
void Painter::blend(int x, int y, Color4B c, float coverage) {
    if (x < 0 || y < 0 || x >= image_->width || y >= image_->height || coverage <= 0) return;
    float sa = std::min(coverage, 1.0f) * c.a / 255.0f;
    uint8_t* d = image_->row(y) + x * 4;
    float da = d[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    // Keeps the division by oa below from dividing by zero.
    if (oa <= 0) return;
    auto channel = [&](uint8_t src, uint8_t dst) { return clampByte((src * sa + dst * da * (1 - sa)) / oa); };
    d[0] = channel(c.r, d[0]);
    d[1] = channel(c.g, d[1]);
    d[2] = channel(c.b, d[2]);
    d[3] = clampByte(oa * 255);
}

void Painter::gradient(Color4B top, Color4B bottom) {
    int h = image_->height;
    for (int y = 0; y < h; ++y) {
        // A picture one row high takes the top colour, which avoids dividing by h - 1 = 0.
        Color4B c = mix(top, bottom, h > 1 ? static_cast<float>(y) / (h - 1) : 0);
        for (int x = 0; x < image_->width; ++x) image_->set(x, y, c);
    }
}

template <typename Distance>
void Painter::fill(float x0, float y0, float x1, float y1, Distance&& distance, Color4B top, Color4B bottom) {
    // The box is one pixel wider on each side so that partly covered edge pixels are visited, then
    // clipped to the picture.
    int ya = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int yb = std::min(image_->height - 1, static_cast<int>(std::ceil(y1)) + 1);
    int xa = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int xb = std::min(image_->width - 1, static_cast<int>(std::ceil(x1)) + 1);
    for (int y = ya; y <= yb; ++y) {
        // Rows in the margin have centres outside [y0, y1], so t is clamped to keep them at the
        // end colours.
        float t = y1 > y0 ? std::clamp((y + 0.5f - y0) / (y1 - y0), 0.0f, 1.0f) : 0;
        Color4B c = mix(top, bottom, t);
        for (int x = xa; x <= xb; ++x) {
            float d = distance(x + 0.5f, y + 0.5f);
            // The distance at the pixel's centre becomes coverage: 0.5 inside is full, on the edge
            // is half, 0.5 outside is none. With a left edge at 10.3, pixel 10 has d = -0.2 and
            // coverage 0.7.
            blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

void Painter::roundRect(float x0, float y0, float x1, float y1, float r, Color4B top, Color4B bottom) {
    fill(
        x0, y0, x1, y1, [&](float px, float py) { return roundRectDistance(px, py, x0, y0, x1, y1, r); }, top,
        bottom);
}

void Painter::roundRectOutline(float x0, float y0, float x1, float y1, float r, float w, Color4B c) {
    fill(
        x0, y0, x1, y1,
        [&](float px, float py) {
            float d = roundRectDistance(px, py, x0, y0, x1, y1, r);
            // Keeps only the band where d lies between -w and 0. With w = 2, d = -1 stays -1
            // (filled), but d = -3 becomes 1 (empty).
            return std::max(d, -d - w);
        },
        c, c);
}

void Painter::disc(float cx, float cy, float r, Color4B c) {
    fill(
        cx - r, cy - r, cx + r, cy + r, [&](float px, float py) { return std::hypot(px - cx, py - cy) - r; },
        c, c);
}

void Painter::ring(float cx, float cy, float r, float w, Color4B c) {
    fill(
        cx - r, cy - r, cx + r, cy + r,
        [&](float px, float py) {
            float d = std::hypot(px - cx, py - cy) - r;
            return std::max(d, -d - w);
        },
        c, c);
}

void Painter::polygon(const std::vector<Point>& points, Color4B c) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Point& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    auto inside = [&](float px, float py) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            // Each edge crossed to the right of the point flips the answer. The uneven comparison
            // counts a vertex shared by two edges once and skips horizontal edges, so b.y - a.y is
            // never zero here.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    for (int y = std::max(0, static_cast<int>(minY));
         y <= std::min(image_->height - 1, static_cast<int>(maxY)); ++y) {
        for (int x = std::max(0, static_cast<int>(minX));
             x <= std::min(image_->width - 1, static_cast<int>(maxX)); ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            blend(x, y, c, hits / 16.0f);
        }
    }
}

void Painter::star(float cx, float cy, float r, Color4B c, bool half) {
    std::vector<Point> points;
    const float pi = 3.14159265f;
    for (int i = 0; i < 10; ++i) {
        float radius = i % 2 == 0 ? r : r * 0.45f;
        // Starts straight up, as y grows downwards, and steps 36 degrees between outer and inner
        // points.
        float angle = -pi / 2 + i * pi / 5;
        float x = cx + radius * std::cos(angle);
        // Points right of the centre collapse onto the vertical line through it, which becomes the
        // straight side of the half star.
        if (half) x = std::min(x, cx);
        points.emplace_back(x, cy + radius * std::sin(angle));
    }
    polygon(points, c);
}

void Painter::text(const std::string& s, float size, Color4B c, float cx, float cy, bool shadow) {
    render::TextPainter* painter = render::TextPainter::getInstance();
    if (s.empty() || !painter->available()) return;
    float wide = painter->measure(s, std::string(), size, 1);
    render::FontExtents ext = painter->extents(std::string(), size, 1);
    const float pad = 2;
    engine::Rect area(0, 0, wide + 2 * pad, ext.ascent + ext.descent + 2 * pad);
    render::TextPiece piece;
    piece.text = s;
    piece.size = size;
    // The piece's colour carries no alpha; c.a is applied when the glyphs are stamped.
    piece.color = engine::Color3B(c.r, c.g, c.b);
    piece.x = pad;
    piece.baseline = ext.descent + pad;
    render::Image glyphs = painter->paint({piece}, area, 1);
    int left = static_cast<int>(std::lround(cx - glyphs.width / 2.0f));
    int top = static_cast<int>(std::lround(cy - glyphs.height / 2.0f));
    auto stamp = [&](int dx, int dy, bool dark) {
        for (int y = 0; y < glyphs.height; ++y) {
            for (int x = 0; x < glyphs.width; ++x) {
                Color4B g = glyphs.at(x, y);
                if (g.a == 0) continue;
                // Glyph alpha serves as coverage, so it is replaced here by c.a to avoid counting
                // it twice. The shadow's alpha is fixed and does not follow c.a.
                Color4B colour = dark ? Color4B(0, 0, 0, 140) : withAlpha(g, c.a);
                blend(left + x + dx, top + y + dy, colour, g.a / 255.0f);
            }
        }
    };
    // The shadow goes first so the glyphs cover it. Its offset is at least one pixel: size 40
    // gives 2, size 12 gives 1.
    if (shadow)
        stamp(std::max(1, static_cast<int>(size / 16)), std::max(1, static_cast<int>(size / 16)), true);
    stamp(0, 0, false);
}

}  // namespace art
