/*
 * Reduces each colour to a single luminance, so comparing a text with a picture comes down to one
 * ratio per pixel.
 */
#include "tests/support/Contrast.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

double relativeLuminance(engine::Color3B colour) {
    auto linear = [](uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double contrastRatio(engine::Color3B a, engine::Color3B b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double worstContrast(const render::Image& under, engine::Color3B text) {
    // The top of the scale: white on black gives (1 + 0.05) / (0 + 0.05) = 21, so pixels can only
    // lower it.
    double worst = 21;
    for (int y = 0; y < under.height; ++y) {
        const uint8_t* row = under.row(y);
        for (int x = 0; x < under.width; ++x) {
            // Four bytes to a pixel; the fourth is not read.
            const uint8_t* px = row + x * 4;
            worst = std::min(worst, contrastRatio(text, engine::Color3B(px[0], px[1], px[2])));
        }
    }
    return worst;
}

}  // namespace testsupport
