#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/Engine.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestPaths.h"

using namespace engine;
using testsupport::ScreenDriver;

TEST(TextMetrics, WidthsOfWideAndNarrowCharacters) {
    struct Case {
        const char* text;
        float width;  // at size 20
    };
    for (const Case& c :
         {Case{"", 0}, Case{"abc", 30}, Case{"提示", 40}, Case{"Ａ", 20}, Case{"かな", 40}, Case{"한", 20},
          Case{"，。", 40}, Case{"3个", 30}, Case{"é", 10}, Case{"\xff", 10}}) {
        EXPECT_FLOAT_EQ(text::measureLine(c.text, 20), c.width) << c.text;
    }
    EXPECT_EQ(text::characterCount("提示ab"), 4u);
    EXPECT_FLOAT_EQ(text::lineHeight(30), 36);
}

TEST(TextMetrics, WrappingBreaksAtSpacesInsideWordsAndAnywhereInCjk) {
    EXPECT_EQ(text::layoutLines("hello world", 20, 60), (std::vector<std::string>{"hello", "world"}));
    EXPECT_EQ(text::layoutLines("一二三四五", 20, 60), (std::vector<std::string>{"一二三", "四五"}));
    EXPECT_EQ(text::layoutLines("abcdefgh", 20, 30), (std::vector<std::string>{"abc", "def", "gh"}));
    EXPECT_EQ(text::layoutLines("a\n\nb", 20, 0), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(text::layoutLines("一", 20, 5), (std::vector<std::string>{"一"}));  // at least one character
}

namespace {
// A text wrapped to a width and the lines it makes.
struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};
}  // namespace

// A number is never split over two lines: when a digit overflows, the digits ending the line go to
// the next one with it; a line of nothing but digits still breaks where it must. Sizes: a wide
// character 20, a digit or letter 10 (TrueType); in the bitmap case "消" 40 and a digit 10.
TEST(TextMetrics, WrappingKeepsARunOfDigitsWhole) {
    const WrapCase cases[] = {
        // "预计3：59：5" is 120 wide: the countdown's last number goes down whole.
        {"预计3：59：54后返回。", 125, {"预计3：59：", "54后返回。"}},
        {"共12345人", 60, {"共", "12345", "人"}},
        {"12345678", 30, {"123", "456", "78"}},
        // After a space the word rule already keeps the number whole.
        {"ab 1234", 50, {"ab", "1234"}},
        // A wide character overflowing after a number breaks before itself.
        {"一12二", 40, {"一12", "二"}},
        {"第3轮", 100, {"第3轮"}},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(text::layoutLines(c.text, 20, c.width), c.lines) << c.text;

    const auto advance = [](unsigned int cp) { return cp == 0x6D88 ? 40.0f : 10.0f; };
    const WrapCase bitmap[] = {
        {"消消12", 95, {"消消", "12"}}, {"消消12", 90, {"消消", "12"}}, {"消1234", 60, {"消", "1234"}},
        {"1234", 25, {"12", "34"}},     {"消 12", 55, {"消", "12"}},
    };
    for (const WrapCase& c : bitmap)
        EXPECT_EQ(text::wrapAtSpaces(c.text, c.width, true, advance), c.lines) << c.text;
}

// Closing punctuation never starts a line: when it overflows, the character before it (a whole
// number, with an opening bracket before it) goes down with it, unless that is all the line holds.
// Sizes as above; in the bitmap case "消" 40 and every other character 10.
TEST(TextMetrics, ClosingPunctuationStaysWithTheTextBeforeIt) {
    const WrapCase cases[] = {
        {"一二三。", 60, {"一二", "三。"}},
        {"一二三四）", 80, {"一二三", "四）"}},
        {"一二（三）", 80, {"一二", "（三）"}},
        {"一二三。」", 60, {"一二", "三。」"}},
        {"一二三……", 60, {"一二", "三……"}},
        {"共12345。", 80, {"共", "12345。"}},
        {"球员)", 40, {"球", "员)"}},
        // Words keep to the space rule; a line of one character still breaks.
        {"ab cd.", 50, {"ab", "cd."}},
        {"一。", 20, {"一", "。"}},
        {"一二。", 60, {"一二。"}},
        // An opening bracket or other text overflowing breaks before itself as before.
        {"一二三（", 60, {"一二三", "（"}},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(text::layoutLines(c.text, 20, c.width), c.lines) << c.text;

    const auto advance = [](unsigned int cp) { return cp == 0x6D88 ? 40.0f : 10.0f; };
    const WrapCase bitmap[] = {
        {"消消。", 85, {"消", "消。"}},
        {"消消）。", 90, {"消", "消）。"}},
        {"消12。", 60, {"消", "12。"}},
        {"消。", 40, {"消", "。"}},
        {"消 。", 55, {"消", "。"}},
    };
    for (const WrapCase& c : bitmap)
        EXPECT_EQ(text::wrapAtSpaces(c.text, c.width, true, advance), c.lines) << c.text;
}

TEST(Label, TrueTypeContentSizeFromTextOrDimensions) {
    ScreenDriver driver;
    LabelTTF* plain = LabelTTF::create("俱乐部 Lv3", "fonts/font.ttf", 30);
    EXPECT_EQ(plain->getContentSize(), Size(3 * 30 + 4 * 15, 36));
    plain->setString("第一行\n2");
    EXPECT_EQ(plain->getContentSize(), Size(90, 72));
    EXPECT_EQ(plain->getLines(), (std::vector<std::string>{"第一行", "2"}));
    LabelTTF* boxed = LabelTTF::create("服务器连接超时！！！", "fonts/font.ttf", 35, Size(600, 220),
                                       TextHAlignment::Center, TextVAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(600, 220));
    EXPECT_EQ(boxed->getLines().size(), 1u);
    boxed->setString(std::string(40, 'x'));  // 40 * 17.5 = 700 > 600: wraps
    EXPECT_EQ(boxed->getLines().size(), 2u);
    EXPECT_EQ(boxed->getTextSize().height, 84);
    LabelTTF* wrapOnly = LabelTTF::create("一二三四五", "fonts/font.ttf", 20, Size(60, 0));
    EXPECT_EQ(wrapOnly->getContentSize(), Size(60, 48));
    wrapOnly->enableShadow(Size(2, -2), 0.1f, 0.1f);
    wrapOnly->enableStroke(Color3B(1, 2, 3), 2);
    EXPECT_TRUE(wrapOnly->hasShadow());
    EXPECT_EQ(wrapOnly->getShadowOffset(), Size(2, -2));
    EXPECT_EQ(wrapOnly->getStrokeColor(), Color3B(1, 2, 3));
    EXPECT_EQ(wrapOnly->getDescriptionText(), "一二三四五");
}

TEST(Label, BitmapFontUsesTheFileLineHeight) {
    ScreenDriver driver;
    std::string dir = testsupport::makeTempDir("brevinor-fnt");
    FileUtils::getInstance()->addSearchPath(dir);
    std::ofstream(dir + "digits.fnt") << "info face=\"x\" size=40\ncommon lineHeight=50 base=40 scaleW=256\n";
    LabelBMFont* label = LabelBMFont::create("1234", "digits.fnt");
    EXPECT_FALSE(label->isFontMissing());
    EXPECT_EQ(label->getFontSize(), 50);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 100);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 60);
    label->setString("12");
    EXPECT_FLOAT_EQ(label->getContentSize().width, 50);
    LabelBMFont* fallback = LabelBMFont::create("ab", "none.fnt", 0, TextHAlignment::Right);
    EXPECT_TRUE(fallback->isFontMissing());
    EXPECT_FLOAT_EQ(fallback->getContentSize().width, 32);
    EXPECT_FLOAT_EQ(fallback->getContentSize().height, 38.4f);
    EXPECT_EQ(fallback->getAlignment(), TextHAlignment::Right);

    // A width breaks lines but does not widen the label: a right-anchored number ends at its place.
    LabelBMFont* counter = LabelBMFont::create("5000", "digits.fnt", 300);
    EXPECT_FLOAT_EQ(counter->getContentSize().width, 100);
    counter->setAnchorPoint(Point(1, 1));
    counter->setPosition(Point(700, 1172));
    EXPECT_FLOAT_EQ(counter->boundingBox().maxX(), 700);
    EXPECT_FLOAT_EQ(counter->boundingBox().minX(), 600);
    // Lines break at spaces (25 units a digit or space here)...
    LabelBMFont* wrapped = LabelBMFont::create("12345 67890 123", "digits.fnt", 300);
    EXPECT_EQ(wrapped->getLines(), (std::vector<std::string>{"12345 67890", "123"}));
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 275);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, 120);
    // ...a run without spaces stays on one line, unless breaks without spaces are allowed.
    LabelBMFont* run = LabelBMFont::create("1234567890123", "digits.fnt", 300);
    EXPECT_EQ(run->getLines().size(), 1u);
    EXPECT_FLOAT_EQ(run->getContentSize().width, 325);
    run->setLineBreakWithoutSpace(true);
    EXPECT_EQ(run->getLines(), (std::vector<std::string>{"123456789012", "3"}));
    EXPECT_FLOAT_EQ(run->getContentSize().height, 120);
}

namespace {

// A font of four glyphs: "1" (advance 20), "2" (30), the space (10) and "消" (40), 44 units a line.
std::string writeGlyphFont(const std::string& dir) {
    std::ofstream(dir + "glyphs.fnt")
        << "info face=\"t\" size=36 unicode=1\n"
           "common lineHeight=44 base=34 scaleW=128 scaleH=64 pages=1\n"
           "page id=0 file=\"glyphs.png\"\n"
           "chars count=4\n"
           "char id=49 x=0 y=0 width=22 height=44 xoffset=-1 yoffset=0 xadvance=20 page=0 chnl=15\n"
           "char id=50 x=24 y=0 width=32 height=44 xoffset=-1 yoffset=0 xadvance=30 page=0 chnl=15\n"
           "char id=32 x=58 y=0 width=12 height=44 xoffset=-1 yoffset=0 xadvance=10 page=0 chnl=15\n"
           "char id=28040 x=72 y=0 width=42 height=44 xoffset=-1 yoffset=0 xadvance=40 page=0 chnl=15\n";
    return "glyphs.fnt";
}

}  // namespace

TEST(Label, BitmapFontWithGlyphsMeasuresByTheirAdvances) {
    ScreenDriver driver;
    testsupport::LogCapture logs;
    std::string dir = testsupport::makeTempDir("brevinor-fnt");
    FileUtils::getInstance()->addSearchPath(dir);
    const std::string font = writeGlyphFont(dir);

    LabelBMFont* label = LabelBMFont::create("12 消", font);
    ASSERT_NE(label->getBitmapFont(), nullptr);
    EXPECT_FALSE(label->isFontMissing());
    EXPECT_FLOAT_EQ(label->getFontSize(), 44);
    EXPECT_EQ(label->getContentSize(), Size(20 + 30 + 10 + 40, 44));
    label->setString("1\n消消");
    EXPECT_EQ(label->getContentSize(), Size(80, 88));
    EXPECT_EQ(logs.count("has no glyph"), 0u);

    // A character without a glyph takes no room and is reported once.
    label->setString("1x2");
    EXPECT_FLOAT_EQ(label->getContentSize().width, 50);
    label->setString("x1");
    EXPECT_EQ(logs.count("glyphs.fnt has no glyph for U+0078"), 1u);

    // Five "消" are 200 wide: at a width of 100 they stay on one line, as a caption without spaces
    // does; with breaks without spaces allowed they take three lines of at most 100.
    LabelBMFont* caption = LabelBMFont::create("消消消消消", font, 100);
    EXPECT_EQ(caption->getLines().size(), 1u);
    EXPECT_EQ(caption->getContentSize(), Size(200, 44));
    caption->setLineBreakWithoutSpace(true);
    EXPECT_EQ(caption->getLines(), (std::vector<std::string>{"消消", "消消", "消"}));
    EXPECT_EQ(caption->getContentSize(), Size(80, 132));
    // Spaces break a line; the space at the break is dropped.
    LabelBMFont* words = LabelBMFont::create("12 12 12", font, 110);
    EXPECT_EQ(words->getLines(), (std::vector<std::string>{"12 12", "12"}));
    EXPECT_FLOAT_EQ(words->getContentSize().width, 110);
}

TEST(Label, BitmapFontLinesThatCannotBeUsedLeaveTheirCharacterWithoutGlyph) {
    auto font = BitmapFont::parse(
        "common lineHeight=30 base=20\n"
        "page id=0 file=\"p.png\"\n"
        "char id=65 x=0 y=0 width=10 height=30 xadvance=12\n"
        "char id=66 x=-4 y=0 width=10 height=30 xadvance=12\n"
        "char id=67 x=0 y=0 width=10 height=30\n"
        "char id=x68 x=0 y=0 width=10 height=30 xadvance=12\n"
        "char id=69 x=0 y=0 width=nan height=30 xadvance=12\n",
        "fonts/");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pageFile(), "fonts/p.png");
    EXPECT_FLOAT_EQ(font->base(), 20);
    ASSERT_NE(font->glyph('A'), nullptr);
    EXPECT_EQ(font->glyph('A')->rect, Rect(0, 0, 10, 30));
    for (unsigned int code : {'B', 'C', 'D', 'E'}) EXPECT_EQ(font->glyph(code), nullptr) << code;
    EXPECT_FLOAT_EQ(font->measure("ABA"), 24);
    EXPECT_EQ(BitmapFont::parse("info face=\"x\"\nchar id=65 x=0 y=0 width=1 height=1 xadvance=1\n", ""),
              nullptr);
}
