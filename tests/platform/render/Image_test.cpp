/*
 * Checks the image codec: PNG round trips, refusal of damaged or oversized data, and the format
 * chosen from a file name. Refused input must leave a reason in the error string and an empty
 * image, and both encoding and decoding report failure through their return value.
 */
#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include "tests/platform/render/RenderFixture.h"

using namespace rendertest;

TEST(RenderImage, PngKeepsEveryPixelAndAlpha) {
    render::Image image(3, 2);
    image.set(0, 0, kRed);
    image.set(2, 1, engine::Color4B(10, 20, 30, 40));
    std::string data;
    ASSERT_TRUE(render::encodeImage(image, render::ImageFormat::Png, &data));
    render::Image back;
    std::string error;
    ASSERT_TRUE(render::decodeImage(data, &back, &error)) << error;
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(RenderImage, BadDataIsRefusedWithAReason) {
    // One pixel over the side limit: the encoder accepts it, the decoder must not.
    render::Image wide(render::kMaxImageSide + 1, 1, kRed);
    std::string tooLarge;
    ASSERT_TRUE(render::encodeImage(wide, render::ImageFormat::Png, &tooLarge));
    std::string jpeg;
    ASSERT_TRUE(render::encodeImage(render::Image(8, 8, kRed), render::ImageFormat::Jpeg, &jpeg));
    // The 40-byte cut holds the 8-byte signature, the 25-byte header chunk and 7 bytes more, so no
    // pixel data.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "not a picture"},
        {"PNG signature only", std::string("\x89PNG\r\n\x1a\n", 8)},
        {"PNG cut short", tooLarge.substr(0, 40)},
        {"PNG too large", tooLarge},
        {"JPEG garbage", std::string("\xFF\xD8garbage after the start marker")},
        {"JPEG header only", jpeg.substr(0, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        render::Image out;
        std::string error;
        EXPECT_FALSE(render::decodeImage(c.second, &out, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(out.empty());
    }
    EXPECT_FALSE(render::encodeImage(render::Image(), render::ImageFormat::Png, &jpeg));
}

TEST(RenderImage, FormatFollowsTheFileName) {
    EXPECT_EQ(render::formatForFileName("share.jpg"), render::ImageFormat::Jpeg);
    EXPECT_EQ(render::formatForFileName("A.JPEG"), render::ImageFormat::Jpeg);
    EXPECT_EQ(render::formatForFileName("a.png"), render::ImageFormat::Png);
    // The dot is in the directory part, so the name has no extension and falls back to PNG.
    EXPECT_EQ(render::formatForFileName("dir.jpg/file"), render::ImageFormat::Png);
    EXPECT_EQ(render::formatForFileName("noext"), render::ImageFormat::Png);
}
