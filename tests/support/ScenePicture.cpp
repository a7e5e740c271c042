/*
 * Draws the running scene into memory and compares, counts or saves the resulting pixels. The
 * picture functions share drawScene, and the area helpers share spanOf, which turns design units
 * counted from the bottom into pixel rows counted from the top. On these rest pixelsDrawnBy, which
 * compares the scene with a node shown and hidden, and expectPictured, which joins the checks for
 * one node. Pictures of an area start at their own corner, so they are compared with a rectangle
 * at 0, 0.
 */
#include "tests/support/ScenePicture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/RenderTexture.h"

namespace testsupport {
namespace {

// The running scene drawn over black into a texture, the whole window or one area of it (the scene
// moved for the drawing so that the area's corner is the texture's); null without a scene.
std::unique_ptr<render::RenderTexture> drawScene(const engine::Rect* area = nullptr) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return nullptr;
    const engine::Size window = director->getWinSize();
    const engine::Rect shown = area ? *area : engine::Rect(0, 0, window.width, window.height);
    auto texture = std::make_unique<render::RenderTexture>(static_cast<int>(std::lround(shown.size.width)),
                                                           static_cast<int>(std::lround(shown.size.height)));
    const engine::Point place = scene->getPosition();
    // This moves the live scene: for an area at (100, 200) it shifts by (-100, -200). The old
    // position has to be restored after the drawing, or later frames and touches would see the
    // scene displaced.
    scene->setPosition(place - shown.origin);
    texture->beginWithClear(engine::Color4B(0, 0, 0, 255));
    texture->visit(scene);
    texture->end();
    scene->setPosition(place);
    return texture;
}

// The rows and columns of a design area, clamped to the picture.
struct PixelSpan {
    int x0, x1, y0, y1;  // columns [x0, x1), rows [y0, y1) from the top
};

// The rows are flipped, so the area's top edge gives the first row. In a picture 1200 high, y from
// 100 to 150 becomes rows 1050 to 1099. Clamping leaves an empty span for an area wholly outside,
// and loops over it do nothing.
PixelSpan spanOf(const render::Image& picture, const engine::Rect& area) {
    auto column = [&](float x) { return std::clamp(static_cast<int>(std::lround(x)), 0, picture.width); };
    auto row = [&](float y) {
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(picture.height) - y)), 0,
                          picture.height);
    };
    return PixelSpan{column(area.minX()), column(area.maxX()), row(area.maxY()), row(area.minY())};
}

}  // namespace

bool savePicture(const std::string& path) {
    std::unique_ptr<render::RenderTexture> texture = drawScene();
    if (!texture) {
        engine::log(engine::LogLevel::Error, "savePicture: no running scene");
        return false;
    }
    std::string target = path;
    if (!target.empty() && target[0] != '/') {
        char cwd[4096];
        // If the current directory cannot be read, the relative path is passed on unchanged.
        if (getcwd(cwd, sizeof cwd)) target = std::string(cwd) + "/" + target;
    }
    return texture->saveToFile(target, render::ImageFormat::Png);
}

render::Image scenePicture() {
    std::unique_ptr<render::RenderTexture> texture = drawScene();
    return texture ? texture->getImage() : render::Image();
}

render::Image scenePicture(const engine::Rect& area) {
    std::unique_ptr<render::RenderTexture> texture = drawScene(&area);
    return texture ? texture->getImage() : render::Image();
}

render::Image readPicture(const std::string& path) {
    render::Image image;
    std::string error;
    EXPECT_TRUE(render::loadImageFile(path, &image, &error)) << path << ": " << error;
    return image;
}

engine::Rect wholeUnits(const engine::Rect& area) {
    // An area from 10.2 to 20.5 becomes 10 to 21, so the width is 11 and not the rounded-up 10.3.
    const float x0 = std::floor(area.minX()), y0 = std::floor(area.minY());
    return engine::Rect(x0, y0, std::ceil(area.maxX()) - x0, std::ceil(area.maxY()) - y0);
}

render::Image cropped(const render::Image& picture, const engine::Rect& area) {
    const PixelSpan span = spanOf(picture, area);
    // The part shrinks when the area reaches past the picture, because the span is already
    // clamped.
    render::Image part(std::max(0, span.x1 - span.x0), std::max(0, span.y1 - span.y0));
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) part.set(x, y, picture.at(span.x0 + x, span.y0 + y));
    }
    return part;
}

// Uses floor where spanOf rounds, since a point lies inside one pixel: at height 1200, y 1199.5 is
// row 0 and y 0.5 is row 1199. Nothing is clamped here, so the point must lie within the picture.
engine::Color4B pixelAt(const render::Image& picture, float x, float y) {
    return picture.at(static_cast<int>(std::floor(x)),
                      static_cast<int>(std::floor(static_cast<float>(picture.height) - y)));
}

int countPixels(const render::Image& picture, const engine::Rect& area,
                const std::function<bool(engine::Color4B)>& test) {
    const PixelSpan span = spanOf(picture, area);
    int n = 0;
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) n += test(picture.at(x, y)) ? 1 : 0;
    }
    return n;
}

int differingPixels(const render::Image& a, const render::Image& b, const engine::Rect& area, int tolerance) {
    const PixelSpan span = spanOf(a, area);
    // Pictures of different sizes cannot be matched pixel by pixel, so the whole area, as clamped
    // to the first picture, counts as different.
    if (a.width != b.width || a.height != b.height) return (span.x1 - span.x0) * (span.y1 - span.y0);
    int n = 0;
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            engine::Color4B p = a.at(x, y), q = b.at(x, y);
            // The comparison is strict: with tolerance 8 a channel may be off by 8, and 9 counts.
            // One channel is enough, and a pixel counts once.
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                std::abs(p.b - q.b) > tolerance || std::abs(p.a - q.a) > tolerance) {
                ++n;
            }
        }
    }
    return n;
}

int pixelsDrawnBy(engine::Node* node, const engine::Rect& area) {
    if (!node) {
        ADD_FAILURE() << "pixelsDrawnBy: no node";
        return 0;
    }
    const bool visible = node->isVisible();
    // The node is shown first even if it was hidden, so the result does not depend on its state at
    // the call. Only its own flag changes, not those of its parents. No frame is run between the
    // two drawings, so animations do not add differences.
    node->setVisible(true);
    const render::Image shown = scenePicture(area);
    node->setVisible(false);
    const render::Image hidden = scenePicture(area);
    node->setVisible(visible);
    // The default tolerance applies, so very faint drawing is not counted.
    return differingPixels(shown, hidden, engine::Rect(0, 0, area.size.width, area.size.height));
}

void expectPictured(engine::Node* node, const render::Image& saved, double share, float band) {
    ASSERT_NE(node, nullptr);
    SCOPED_TRACE("pictured: " + std::string(node->getTypeName()) + " \"" + node->getDescriptionText() + "\"");
    // Whole units make the crop of the saved picture and the fresh drawing of the box cover the
    // same pixels.
    const engine::Rect box = wholeUnits(node->worldBoundingBox());
    const double area = static_cast<double>(box.size.width) * box.size.height;
    // A box of 100 by 40 with a share of 0.05 needs more than 200 changed pixels.
    EXPECT_GT(pixelsDrawnBy(node, box), static_cast<int>(area * share)) << "in its box";
    if (band > 0) {
        // The two units directly under the box are left out: with the bottom at 100 and a band of
        // 38, y from 60 to 98 is checked.
        EXPECT_EQ(pixelsDrawnBy(node, engine::Rect(box.minX(), box.minY() - band - 2, box.size.width, band)),
                  0)
            << "below its box";
    }
    // Tolerance 0 asks for an exact match, so the scene must not have changed since the picture
    // was saved. A box partly outside the window fails, because cropped cuts it and scenePicture
    // does not.
    EXPECT_EQ(differingPixels(cropped(saved, box), scenePicture(box),
                              engine::Rect(0, 0, box.size.width, box.size.height), 0),
              0)
        << "the saved picture differs in its box";
}

bool isBright(engine::Color4B pixel, int level) {
    return pixel.r >= level && pixel.g >= level && pixel.b >= level;
}

namespace {

// Each channel is made linear before weighting, so black gives 0 and white gives 1.
double luminance(int r, int g, int b) {
    auto linear = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

}  // namespace

double contrastRatio(engine::Color3B text, engine::Color4B under) {
    const double a = luminance(text.r, text.g, text.b), b = luminance(under.r, under.g, under.b);
    // The lighter value goes on top, so the order of the colours does not matter. White on black
    // gives 1.05 / 0.05 = 21, and equal colours give 1. The alpha of the pixel below is not used.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace testsupport
