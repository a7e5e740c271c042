#pragma once
// Shared set-up of the render tests: a clean engine (screen driver), a directory on the search path
// for test pictures written by the tests, and pixel checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTexture.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestPaths.h"

namespace rendertest {

constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kYellow{255, 255, 0, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kNone{0, 0, 0, 0};

inline ::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance = 2) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
               << int(actual.a) << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
               << int(expected.b) << "," << int(expected.a) << ")";
    }
    return ::testing::AssertionSuccess();
}

// A point of a texture (y up) and the colour expected there.
struct Probe {
    float x, y;
    engine::Color4B color;
    int tolerance = 2;
};

// Checks every probe, naming the point of each mismatch.
inline void expectPixels(const render::RenderTexture& texture, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        EXPECT_TRUE(near(texture.pixelAtPoint(p.x, p.y), p.color, p.tolerance))
            << "at (" << p.x << ", " << p.y << ")";
    }
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->addSearchPath(pictures); }

    // Writes a PNG test picture into the search-path directory.
    void writePng(const std::string& name, const render::Image& image) {
        std::string data;
        ASSERT_TRUE(render::encodeImage(image, render::ImageFormat::Png, &data));
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeFile(pictures + name, data));
    }

    // A picture whose four quadrants are red (top left), green (top right), blue (bottom left) and
    // yellow (bottom right).
    static render::Image quadrants(int w, int h) {
        render::Image image(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                bool top = y < h / 2, left = x < w / 2;
                image.set(x, y, top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow));
            }
        }
        return image;
    }

    // Draws a node into a fresh texture (cleared to `background`).
    static render::RenderTexture drawn(engine::Node* node, int w, int h, engine::Color4B background = kNone) {
        render::RenderTexture texture(w, h);
        texture.beginWithClear(background);
        texture.visit(node);
        texture.end();
        return texture;
    }

    testsupport::ScreenDriver driver;
    std::string pictures = testsupport::makeTempDir("brevinor-render");
};

}  // namespace rendertest
