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
    LabelBMFont* wrapped = LabelBMFont::create("1234567890123", "digits.fnt", 300);
    EXPECT_EQ(wrapped->getLines().size(), 2u);
    EXPECT_LE(wrapped->getContentSize().width, 300);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height, 120);
}
