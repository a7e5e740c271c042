#pragma once
// Contrast of a text colour against the pixels drawn under it, as WCAG 2 measures it: relative
// luminance from the sRGB channels and the ratio (lighter + 0.05) / (darker + 0.05), from 1 to 21.
// Picture tests use it to check that a text reads on the art it is drawn over.
#include "platform/engine/Types.h"
#include "platform/render/Image.h"

namespace testsupport {

double relativeLuminance(engine::Color3B colour);
double contrastRatio(engine::Color3B a, engine::Color3B b);
// The lowest contrast of `text` against any pixel of the picture (21 for an empty picture).
double worstContrast(const render::Image& under, engine::Color3B text);

}  // namespace testsupport
