#include "tools/make-assets/Draw.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextPainter.h"
#include "tools/make-assets/Painter.h"

namespace art {
namespace {

const float kPi = 3.14159265f;
const Color4B kWhiteText(250, 250, 250, 255);
const Color4B kYellowDot(240, 200, 40, 255);
const Color4B kGold(240, 190, 50, 255);

// A size at which `label` fits `maxWidth`, at most `maxSize`.
float fitted(const std::string& label, float maxWidth, float maxSize) {
    float size = maxSize;
    render::TextPainter* painter = render::TextPainter::getInstance();
    if (!painter->available()) return size;
    float wide = painter->measure(label, std::string(), size, 1);
    if (wide > maxWidth && wide > 0) size *= maxWidth / wide;
    return std::max(size, 8.0f);
}

void label(Painter& p, const std::string& text, float maxSize, Color4B colour = kWhiteText) {
    if (text.empty()) return;
    float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.text(text, fitted(text, w * 0.8f, maxSize), colour, w / 2, h / 2);
}

// Relative luminance of a colour (sRGB, as WCAG 2 measures contrast).
float luminance(Color4B c) {
    auto linear = [](uint8_t v) {
        float x = v / 255.0f;
        return x <= 0.03928f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The colour darkened until its luminance is at most `most`: white texts drawn over it keep a
// contrast of (1.05 / (most + 0.05)) to it, 5:1 at 0.16.
Color4B readable(Color4B c, float most = 0.16f) {
    Color4B out = c;
    for (float f = 1.0f; luminance(out) > most && f > 0.05f; f -= 0.02f) out = shade(c, f);
    return out;
}

// A colour meant to carry white texts: darker than half-light.
bool carriesWhiteText(Color4B c) { return luminance(c) < 0.45f; }

// A dark colour gets a light outline, a light one a dark outline.
Color4B edgeOf(Color4B c) {
    int brightness = (c.r * 3 + c.g * 6 + c.b) / 10;
    return brightness < 90 ? Color4B(200, 200, 210, 255) : shade(c, 0.45f);
}

void head(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height), s = std::min(w, h);
    bool portrait = h > w * 1.2f;
    if (!portrait) p.roundRect(1, 1, w - 1, h - 1, s / 8, shade(a.colour, 0.55f), shade(a.colour, 0.35f));
    float cx = w / 2, cy = portrait ? h * 0.3f : h * 0.4f, r = s * (portrait ? 0.28f : 0.21f);
    Color4B skin(240, 200, 170, 255);
    float shoulder = cy + r * 1.25f;
    p.roundRect(cx - r * 2.1f, shoulder, cx + r * 2.1f, h + r, r, a.colour, shade(a.colour, 0.8f));
    p.disc(cx, cy, r, skin);
    p.disc(cx, cy - r * 0.35f, r * 0.95f, withAlpha(shade(a.colour, 0.5f), 255));
    p.disc(cx, cy + r * 0.15f, r * 0.8f, skin);
    Color4B dark(40, 30, 30, 255);
    if (a.label == "closed") {
        p.roundRect(cx - r * 0.45f, cy + r * 0.1f, cx - r * 0.15f, cy + r * 0.16f, 1, dark, dark);
        p.roundRect(cx + r * 0.15f, cy + r * 0.1f, cx + r * 0.45f, cy + r * 0.16f, 1, dark, dark);
    } else {
        p.disc(cx - r * 0.3f, cy + r * 0.12f, r * 0.09f, dark);
        p.disc(cx + r * 0.3f, cy + r * 0.12f, r * 0.09f, dark);
    }
    if (a.label == "surprised") {
        p.ring(cx, cy + r * 0.55f, r * 0.14f, r * 0.06f, dark);
    } else {
        p.roundRect(cx - r * 0.2f, cy + r * 0.5f, cx + r * 0.2f, cy + r * 0.56f, 1, dark, dark);
    }
    if (!portrait) p.roundRectOutline(1, 1, w - 1, h - 1, s / 8, 2, shade(a.colour, 0.3f));
}

void arrow(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
    float m = std::min(w, h) * 0.12f;
    std::vector<Point> pts;
    if (a.label == "point") {
        // Points down at what lies under it, its tip at the quarter point the screens anchor it by.
        pts = {{w * 0.17f, h * 0.08f}, {w * 0.33f, h * 0.08f}, {w * 0.33f, h * 0.5f}, {w * 0.48f, h * 0.5f},
               {w * 0.25f, h * 0.75f}, {w * 0.02f, h * 0.5f}, {w * 0.17f, h * 0.5f}};
    } else if (a.label == "left") {
        pts = {{w - m, m}, {w - m, h - m}, {m, h / 2}};
    } else if (a.label == "right") {
        pts = {{m, m}, {m, h - m}, {w - m, h / 2}};
    } else if (a.label == "down") {
        pts = {{m, m}, {w - m, m}, {w / 2, h - m}};
    } else {
        pts = {{m, h - m}, {w - m, h - m}, {w / 2, m}};
    }
    std::vector<Point> shadow;
    for (const Point& q : pts) shadow.emplace_back(q.x + 2, q.y + 2);
    p.polygon(shadow, Color4B(0, 0, 0, 110));
    p.polygon(pts, a.colour);
}

void spinner(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
    int frame = std::max(1, std::atoi(a.label.c_str()));
    float r = std::min(w, h) * 0.36f;
    for (int k = 0; k < 8; ++k) {
        float angle = -kPi / 2 + k * kPi / 4;
        int age = ((frame - 1) - k + 8) % 8;
        uint8_t alpha = static_cast<uint8_t>(255 - age * 28);
        p.disc(w / 2 + r * std::cos(angle), h / 2 + r * std::sin(angle), std::min(w, h) * 0.08f,
               withAlpha(a.colour, alpha));
    }
}

void rays(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height), r = std::min(w, h) / 2;
    for (int k = 0; k < 12; ++k) {
        float a0 = k * kPi / 6, a1 = a0 + kPi / 12;
        p.polygon({{w / 2, h / 2},
                   {w / 2 + r * std::cos(a0), h / 2 + r * std::sin(a0)},
                   {w / 2 + r * std::cos(a1), h / 2 + r * std::sin(a1)}},
                  withAlpha(a.colour, 120));
    }
    p.disc(w / 2, h / 2, r * 0.35f, withAlpha(a.colour, 90));
}

void flag(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
    Color4B second(static_cast<uint8_t>(255 - a.colour.r / 2), static_cast<uint8_t>(255 - a.colour.g / 2),
                   static_cast<uint8_t>(255 - a.colour.b / 2), 255);
    p.roundRect(4, 8, w - 4, h - 8, 8, a.colour, a.colour);
    for (int x = static_cast<int>(w / 2); x < static_cast<int>(w - 4); ++x)
        for (int y = 10; y < static_cast<int>(h - 10); ++y) p.blend(x, y, second, 1);
    p.roundRectOutline(4, 8, w - 4, h - 8, 8, 3, Color4B(30, 30, 30, 255));
    label(p, a.label, h * 0.45f);
}

void check(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
    bool on = a.label == "on";
    p.roundRect(4, 4, w - 4, h - 4, 8, on ? a.colour : Color4B(40, 40, 45, 200),
                on ? shade(a.colour, 0.8f) : Color4B(40, 40, 45, 200));
    p.roundRectOutline(4, 4, w - 4, h - 4, 8, 3, Color4B(235, 235, 235, 255));
    if (on) {
        p.polygon({{w * 0.22f, h * 0.52f},
                   {w * 0.32f, h * 0.42f},
                   {w * 0.45f, h * 0.56f},
                   {w * 0.72f, h * 0.25f},
                   {w * 0.82f, h * 0.35f},
                   {w * 0.45f, h * 0.76f}},
                  kWhiteText);
    }
}

void lock(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
    p.ring(w / 2, h * 0.4f, w * 0.24f, w * 0.08f, shade(a.colour, 0.8f));
    p.roundRect(w * 0.18f, h * 0.42f, w * 0.82f, h * 0.92f, 6, a.colour, shade(a.colour, 0.7f));
    p.disc(w / 2, h * 0.62f, w * 0.06f, Color4B(40, 40, 40, 255));
    p.roundRectOutline(w * 0.18f, h * 0.42f, w * 0.82f, h * 0.92f, 6, 2, shade(a.colour, 0.4f));
}

void ball(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height), r = std::min(w, h) / 2 - 2;
    p.disc(w / 2, h / 2, r, a.colour);
    std::vector<Point> pentagon;
    for (int k = 0; k < 5; ++k) {
        float angle = -kPi / 2 + k * 2 * kPi / 5;
        pentagon.emplace_back(w / 2 + r * 0.38f * std::cos(angle), h / 2 + r * 0.38f * std::sin(angle));
    }
    p.polygon(pentagon, Color4B(30, 30, 30, 255));
    for (int k = 0; k < 5; ++k) {
        float angle = -kPi / 2 + k * 2 * kPi / 5;
        p.disc(w / 2 + r * 0.85f * std::cos(angle), h / 2 + r * 0.85f * std::sin(angle), r * 0.18f,
               Color4B(30, 30, 30, 255));
    }
    p.ring(w / 2, h / 2, r, 2, Color4B(30, 30, 30, 255));
}

// A full-frame player card: the frame in the class colour, a dark face under the white texts (dark
// enough for the red and green ones too), a ring where the head stands (design (360, 950)) and a
// plate under the name (design y 1155), light for the dark names of blue and purple players.
void card(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
    Color4B c = a.colour;
    p.gradient(shade(c, 1.1f), shade(c, 0.6f));
    p.roundRect(16, 16, w - 16, h - 16, 28, Color4B(14, 16, 24, 255), Color4B(8, 9, 14, 255));
    p.roundRectOutline(16, 16, w - 16, h - 16, 28, 3, shade(c, 1.4f));
    p.ring(w / 2, 250, 86, 5, withAlpha(shade(c, 1.3f), 220));
    const bool light = a.label == "light";
    Color4B plate = light ? Color4B(236, 236, 242, 255) : Color4B(24, 26, 36, 255);
    p.roundRect(150, 10, w - 150, 98, 34, plate, shade(plate, 0.92f));
    p.roundRectOutline(150, 10, w - 150, 98, 34, 3, shade(c, light ? 0.8f : 1.3f));
    // Thin rules between the counters, the bars and the description.
    for (float y : {372.0f, 560.0f, 760.0f})
        p.roundRect(60, y, w - 60, y + 3, 1, withAlpha(c, 170), withAlpha(c, 170));
}

// The player screen as chapter two shows it under its holes: the card view's card with the head,
// the two rows of attributes, the four bars, the sell button and the two item buttons where the
// view lays them, without words (the chapter's captions explain them).
void playerScreen(Painter& p, const Art& a) {
    card(p, a);
    float w = static_cast<float>(a.width);
    Color4B text(200, 200, 205, 255), bar(60, 62, 70, 255);
    p.roundRect(w / 2 - 66, 184, w / 2 + 66, 316, 14, shade(a.colour, 0.7f), shade(a.colour, 0.45f));
    p.roundRect(290, 20, 430, 80, 20, text, text);
    for (float y : {424.0f, 500.0f})
        for (float x : {132.0f, 360.0f, 563.0f}) p.roundRect(x - 70, y - 10, x + 70, y + 10, 8, text, text);
    const Color4B fills[4] = {Color4B(235, 235, 235, 255), Color4B(70, 170, 80, 255), Color4B(45, 115, 205, 255),
                              Color4B(70, 170, 80, 255)};
    for (int k = 0; k < 4; ++k) {
        float y = 610 + 40 * k;
        p.roundRect(40, y - 10, 150, y + 10, 8, text, text);
        p.roundRect(175, y - 12, 415, y + 12, 12, bar, bar);
        p.roundRect(175, y - 12, 175 + 60 + 40 * k, y + 12, 12, fills[k], shade(fills[k], 0.8f));
    }
    p.roundRect(510, 115, 710, 185, 24, Color4B(190, 60, 55, 255), Color4B(140, 40, 36, 255));
    for (float x : {180.0f, 540.0f})
        p.roundRect(x - 110, 995, x + 110, 1085, 26, Color4B(60, 150, 70, 255), Color4B(40, 105, 50, 255));
    p.roundRect(250, 1090, 470, 1180, 26, Color4B(190, 60, 55, 255), Color4B(140, 40, 36, 255));
}

// The hub's top bar: a panel with a coin, a coupon and a medal and their names left of the gold,
// coupon and honour counters (design y 1163, 1110 and 1055 from a top edge at 1200).
// The colour lightened until its luminance is at least `least`: black texts drawn over it keep a
// contrast of ((least + 0.05) / 0.05) to it, 7:1 at 0.30.
Color4B lightened(Color4B c, float least = 0.30f) {
    Color4B out = c;
    for (float f = 1.0f; luminance(out) < least && f < 8.0f; f += 0.02f) out = shade(c, f);
    return out;
}

// The match scene lays it at scale 2 from the frame's bottom left: its rows 0 to 85 lie under the
// white club and coach names, clock and score (the frame's y 1030 to 1200), rows 85 to 205 under the
// black statistics (y 790 to 1030), rows 205 to 320 under the flags and the result view's red or
// green result word (y 560 to 790), the rest under the commentary rows' light wash with their blue
// lines and the result view's white lines.
void board(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width);
    Color4B dark = readable(a.colour, 0.10f), light = lightened(a.colour), night = readable(a.colour, 0.004f);
    Color4B lawn = lightened(a.colour, 0.34f);
    p.roundRect(0, 0, w, 85, 0, shade(dark, 1.1f), dark);
    p.roundRect(0, 85, w, 205, 0, light, shade(light, 0.95f));
    p.roundRect(0, 205, w, 320, 0, night, night);
    p.roundRect(0, 320, w, static_cast<float>(a.height), 0, lawn, shade(lawn, 0.95f));
    for (float y : {85.0f, 205.0f, 320.0f})
        p.roundRect(0, y - 1, w, y + 1, 0, shade(a.colour, 0.4f), shade(a.colour, 0.4f));
    p.roundRectOutline(0, 0, w, static_cast<float>(a.height), 0, 2, shade(a.colour, 0.35f));
}

void topBar(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
    p.roundRect(1, 1, w - 1, h - 1, 24, shade(a.colour, 1.15f), shade(a.colour, 0.8f));
    p.roundRectOutline(1, 1, w - 1, h - 1, 24, 3, edgeOf(a.colour));
    const struct {
        float y;
        Color4B colour;
        const char* name;
    } rows[] = {{37, Color4B(240, 190, 50, 255), "金币"},
                {90, Color4B(70, 150, 230, 255), "点券"},
                {145, Color4B(190, 110, 220, 255), "荣誉"}};
    for (const auto& r : rows) {
        p.disc(546, r.y, 12, r.colour);
        p.ring(546, r.y, 12, 2, shade(r.colour, 0.5f));
        p.text(r.name, 20, Color4B(230, 230, 235, 255), 584, r.y, false);
    }
}

// Two tabs, 260 and 300 wide from the left edge, the one named by the label in front.
void tabs(Painter& p, const Art& a) {
    float h = static_cast<float>(a.height);
    const float edges[2][2] = {{2, 258}, {262, 558}};
    for (int k = 0; k < 2; ++k) {
        bool front = (k == 0) == (a.label == "left");
        Color4B fill = front ? Color4B(30, 52, 104, 255) : Color4B(34, 38, 48, 230);
        p.roundRect(edges[k][0], 4, edges[k][1], h - 2, 18, shade(fill, 1.2f), fill);
        p.roundRectOutline(edges[k][0], 4, edges[k][1], h - 2, 18, front ? 3.0f : 2.0f,
                           front ? a.colour : Color4B(110, 110, 120, 255));
    }
}

void badge(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
    p.roundRect(2, 2, w - 2, h - 2, (h - 4) / 2, shade(a.colour, 1.15f), shade(a.colour, 0.85f));
    p.roundRectOutline(2, 2, w - 2, h - 2, (h - 4) / 2, 2, Color4B(235, 235, 235, 255));
    p.text(a.label, fitted(a.label, w - h, h * 0.6f), kWhiteText, w / 2, h / 2);
}

void cover(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height), r = std::min(w, h) / 2 - 2;
    p.disc(w / 2, h / 2, r, a.colour);
    Color4B band(20, 20, 28, 235);
    p.roundRect(w * 0.1f, h * 0.74f, w * 0.9f, h * 0.98f, h * 0.12f, band, band);
    p.roundRectOutline(w * 0.1f, h * 0.74f, w * 0.9f, h * 0.98f, h * 0.12f, 2, kGold);
    p.text(a.label, fitted(a.label, w * 0.6f, h * 0.2f), kGold, w / 2, h * 0.86f, false);
}

// A pitch seen from above, the goalkeeper at the bottom and the rows of the formation up to its
// forwards at the top.
void formation(Painter& p, const Art& a) {
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
    p.gradient(shade(a.colour, 1.1f), shade(a.colour, 0.7f));
    Color4B chalk(230, 240, 230, 200);
    p.roundRectOutline(6, 6, w - 6, h - 6, 2, 2, chalk);
    p.roundRect(6, h / 2 - 1, w - 6, h / 2 + 1, 0, chalk, chalk);
    p.ring(w / 2, h / 2, w * 0.14f, 2, chalk);
    std::vector<int> rows = {1};
    for (char ch : a.label)
        if (ch >= '0' && ch <= '9') rows.push_back(ch - '0');
    float step = (h - 36) / static_cast<float>(rows.size() - 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        float y = h - 18 - step * static_cast<float>(r);
        for (int k = 0; k < rows[r]; ++k) {
            float x = w * (k + 1) / static_cast<float>(rows[r] + 1);
            p.disc(x, y, 7, r == 0 ? kYellowDot : kWhiteText);
            p.ring(x, y, 7, 1.5f, Color4B(30, 30, 30, 255));
        }
    }
}

}  // namespace

render::Image draw(const Art& a) {
    render::Image image(a.width, a.height);
    Painter p(&image);
    float w = static_cast<float>(a.width), h = static_cast<float>(a.height), s = std::min(w, h);
    Color4B c = a.colour;
    switch (a.look) {
        case Look::Backdrop:
            p.gradient(shade(c, 1.3f), shade(c, 0.55f));
            p.roundRectOutline(0, 0, w, h, 0, 2, shade(c, 0.35f));
            label(p, a.label, std::clamp(h / 5, 16.0f, 72.0f), Color4B(255, 255, 255, 200));
            break;
        case Look::Panel: {
            float r = std::min(s / 5, 24.0f);
            if (carriesWhiteText(c)) c = readable(c, 0.12f);
            p.roundRect(1, 1, w - 1, h - 1, r, shade(c, 1.15f), shade(c, 0.8f));
            if (s >= 8) p.roundRectOutline(1, 1, w - 1, h - 1, r, std::min(3.0f, s / 8), edgeOf(c));
            label(p, a.label, std::clamp(h / 3, 12.0f, 64.0f));
            break;
        }
        case Look::Button:
        case Look::Pressed: {
            // Button titles are white: the face stays dark enough for them.
            bool pressed = a.look == Look::Pressed;
            float r = s * 0.3f;
            c = readable(c, 0.14f);
            p.roundRect(2, 2, w - 2, h - 2, r, shade(c, pressed ? 0.8f : 1.1f), shade(c, pressed ? 0.6f : 0.8f));
            if (!pressed)
                p.roundRect(8, 5, w - 8, h * 0.28f, r * 0.6f, Color4B(255, 255, 255, 40),
                            Color4B(255, 255, 255, 8));
            p.roundRectOutline(2, 2, w - 2, h - 2, r, 3, shade(c, 0.4f));
            if (!a.label.empty()) {
                float size = fitted(a.label, w * 0.8f * std::min(a.labelAt, 1 - a.labelAt) * 2, h / 2.5f);
                p.text(a.label, size, kWhiteText, w * a.labelAt, h / 2);
            }
            break;
        }
        case Look::Disc: {
            float r = s / 2 - 2;
            p.disc(w / 2, h / 2, r, c);
            if (c.a == 255) {
                p.disc(w / 2 - r * 0.25f, h / 2 - r * 0.3f, r * 0.45f, Color4B(255, 255, 255, 45));
                p.ring(w / 2, h / 2, r, std::max(2.0f, r / 14), shade(c, 0.45f));
            }
            if (!a.label.empty())
                p.text(a.label, fitted(a.label, r * 1.5f, r * 0.75f), kWhiteText, w / 2, h / 2);
            break;
        }
        case Look::Ring:
            if (a.label == "filled") p.disc(w / 2, h / 2, s / 2 - 3, Color4B(10, 14, 28, 150));
            p.ring(w / 2, h / 2, s / 2 - 2, std::max(3.0f, s / 14), c);
            break;
        case Look::Box:
            if (a.label == "outline") {
                p.roundRectOutline(2, 2, w - 2, h - 2, s / 8, 7, c);
                p.roundRectOutline(2, 2, w - 2, h - 2, s / 8, 1.5f, shade(c, 0.4f));
            } else {
                p.roundRect(2, 2, w - 2, h - 2, s / 8, shade(c, 1.2f), shade(c, 0.8f));
                p.roundRectOutline(2, 2, w - 2, h - 2, s / 8, 2, edgeOf(c));
            }
            break;
        case Look::Star:
            if (a.label == "half") p.star(w / 2, h / 2 + s * 0.04f, s / 2 - 1, Color4B(0, 0, 0, 90));
            p.star(w / 2, h / 2 + s * 0.04f, s / 2 - 1, c, a.label == "half");
            break;
        case Look::Title:
            p.roundRect(2, 2, w - 2, h - 2, (h - 4) / 2, Color4B(20, 30, 60, 210), Color4B(10, 15, 35, 210));
            p.roundRectOutline(2, 2, w - 2, h - 2, (h - 4) / 2, 2, c);
            p.text(a.label, fitted(a.label, w - h, h * 0.5f), c, w / 2, h / 2);
            break;
        case Look::Bar:
            p.roundRect(1, 1, w - 1, h - 1, (h - 2) / 2, shade(c, 1.2f), shade(c, 0.75f));
            p.roundRectOutline(1, 1, w - 1, h - 1, (h - 2) / 2, 1.5f, shade(c, 0.4f));
            break;
        case Look::Line:
            for (int x = 0; x < a.width; ++x) {
                if (a.label == "dash" && x % 20 >= 12) continue;
                for (int y = 0; y < a.height; ++y) p.blend(x, y, c, 1);
            }
            break;
        case Look::Flag:
            flag(p, a);
            break;
        case Look::Head:
            head(p, a);
            break;
        case Look::Arrow:
            arrow(p, a);
            break;
        case Look::Spinner:
            spinner(p, a);
            break;
        case Look::Rays:
            rays(p, a);
            break;
        case Look::Check:
            check(p, a);
            break;
        case Look::Lock:
            lock(p, a);
            break;
        case Look::Bubble:
            // The body takes the whole picture: the labels start 10 units from its side.
            p.roundRect(1, 1, w - 1, h - 1, 26, withAlpha(shade(c, 1.2f), 240), withAlpha(c, 240));
            p.roundRectOutline(1, 1, w - 1, h - 1, 26, 3, Color4B(200, 205, 220, 255));
            p.roundRectOutline(6, 6, w - 6, h - 6, 22, 1, Color4B(120, 130, 160, 200));
            break;
        case Look::Highlight: {
            // A light wash: the texts it lies under keep reading on the dark pages.
            float r = std::min(s / 4, 20.0f);
            p.roundRect(1, 1, w - 1, h - 1, r, withAlpha(c, 55), withAlpha(c, 35));
            p.roundRectOutline(1, 1, w - 1, h - 1, r, std::min(3.0f, s / 6), withAlpha(c, 220));
            break;
        }
        case Look::Ball:
            ball(p, a);
            break;
        case Look::Card:
            if (a.label == "screen") {
                playerScreen(p, a);
            } else {
                card(p, a);
            }
            break;
        case Look::TopBar:
            topBar(p, a);
            break;
        case Look::Board:
            board(p, a);
            break;
        case Look::Tabs:
            tabs(p, a);
            break;
        case Look::Badge:
            badge(p, a);
            break;
        case Look::Formation:
            formation(p, a);
            break;
        case Look::Cover:
            cover(p, a);
            break;
    }
    return image;
}

}  // namespace art
