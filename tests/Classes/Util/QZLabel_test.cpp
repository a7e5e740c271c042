/*
 * Tests numbers that count towards a new value, first as plain arithmetic in RollingCount and then
 * as shown by the bitmap and TrueType labels. A count is started with the shown text, the target
 * text and a number of steps, then ticked until isCounting turns false. The label tests drive it
 * through the scheduler of a running scene or by calling the progress method directly. They also
 * fix what a second call, an equal value and an immediate text do to a count.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/Util/QZLabelBMFont.h"
#include "Classes/Util/QZLabelTTF.h"
#include "Classes/Util/RollingCount.h"
#include "tests/Classes/Util/PopupFixture.h"

namespace {

using LabelTest = uikit::PopupTest;

// The values a count shows, tick by tick, until it ends (at most 100 ticks).
std::vector<int> runCount(RollingCount& count) {
    // A tick may end the count without giving a value, as from 77 to 77, so only ticks with a
    // value are collected and that case yields an empty list.
    std::vector<int> shown;
    for (int i = 0; i < 100 && count.isCounting(); ++i) {
        if (auto value = count.tick()) shown.push_back(*value);
    }
    return shown;
}

// Both ends are included, and the sign of the step picks the comparison: range(4750, 0, -250)
// gives 20 values from 4750 down to 0. The step must not be 0.
std::vector<int> range(int from, int to, int step) {
    std::vector<int> out;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step) out.push_back(v);
    return out;
}

}  // namespace

TEST(RollingCountTest, CountsInAboutTheGivenStepsWithoutPassingTheTarget) {
    struct Case {
        const char* shown;
        const char* target;
        int steps;
        std::vector<int> expected;
    };
    // The step is the difference divided by the steps, cut to a whole number and at least 1 in
    // size. 100 to 105 gives 5 / 20 = 0, raised to 1, so five ticks do. 0 to 45 gives 2, reaches
    // 44 after 22 ticks and then shows 45, cut short at the target. So the number of ticks may be
    // below or above the steps asked for.
    const Case cases[] = {
        {"100", "140", 20, range(102, 140, 2)},
        {"100", "105", 20, {101, 102, 103, 104, 105}},
        {"5000", "0", 20, range(4750, 0, -250)},
        {"abc", "3", 20, {1, 2, 3}},  // no number shown: from 0
        {"0", "50", 20, {2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26,
                         28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50}},
        {"10", "31", 20, range(11, 31, 1)},  // 21 / 20 = 1
        {"0", "45", 20, {2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24,
                         26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 45}},
        {"77", "77", 20, {}},      // one tick ends it, the text stays
        {"0", "1000", 0, {1000}},  // steps 0 counts as 1
        {"0", "1000", -5, {1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " -> " + c.target);
        RollingCount count;
        ASSERT_TRUE(count.start(c.shown, c.target, c.steps));
        EXPECT_EQ(runCount(count), c.expected);
        // Holds even for the row that shows no value, where the single tick has to end the count.
        EXPECT_FALSE(count.isCounting());
    }
}

TEST(RollingCountTest, ExtremeValuesNeverOverflow) {
    RollingCount up;
    ASSERT_TRUE(up.start("-2147483648", "2147483647", 20));
    // The distance 4294967295 does not fit an int, so step and distance need a wider type. The
    // step is 214748364; twenty of them cover 4294967280, and a 21st tick covers the last 15.
    EXPECT_EQ(up.step(), 4294967295LL / 20);
    std::vector<int> shown = runCount(up);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), INT_MAX);
    EXPECT_EQ(shown.size(), 21u);

    RollingCount down;
    ASSERT_TRUE(down.start("2147483647", "-2147483648", 20));
    std::vector<int> downs = runCount(down);
    ASSERT_FALSE(downs.empty());
    EXPECT_EQ(downs.back(), INT_MIN);
    EXPECT_EQ(downs.size(), 21u);

    RollingCount beyond;  // numbers beyond the range of int read as 0
    ASSERT_TRUE(beyond.start("99999999999999999999", "-2147483648", 1));
    EXPECT_EQ(beyond.current(), 0);
    // With one step the whole distance from 0 is covered by a single tick.
    EXPECT_EQ(runCount(beyond), std::vector<int>{INT_MIN});
}

TEST_F(LabelTest, BitmapLabelRollsThroughTheSchedulerAndIgnoresASecondCall) {
    QZLabelBMFont* label = QZLabelBMFont::create("100", "string.fnt", 300);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(label->getWidth(), 300);
    scene->addChild(label);

    label->setNewString("140", 20, 0.02f);
    label->setNewString("500", 20, 0.02f);  // ignored while counting
    std::vector<std::string> shown;
    for (int frame = 0; frame < 60 && label->isCounting(); ++frame) {
        driver->frames(1);
        // A frame need not bring a tick, so a text is recorded only when it differs from the last
        // one.
        if (shown.empty() || shown.back() != label->getString()) shown.push_back(label->getString());
    }
    EXPECT_FALSE(label->isCounting());
    // 40 / 20 = 2 per tick gives 20 texts from 102 to 140. Had the second call been taken, the
    // last would be 500.
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown.front(), "102");
    EXPECT_EQ(shown.back(), "140");
    driver->advance(1);
    EXPECT_EQ(label->getString(), "140");

    // Once the count is over a new one starts.
    label->setNewString("0", 20, 0.02f);
    EXPECT_TRUE(label->isCounting());
    // 140 / 20 = 7 per tick, so 20 ticks of 0.02 s need about 0.4 s and the time given is ample.
    driver->advance(1.5);
    EXPECT_EQ(label->getString(), "0");
    EXPECT_FALSE(label->isCounting());
}

TEST_F(LabelTest, TrueTypeLabelRollsDownAndLeavesAnEqualTextAlone) {
    QZLabelTTF* label = QZLabelTTF::create("5000", "fonts/font.ttf", 30);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontSize(), 30);
    scene->addChild(label);
    label->setNewString("0", 20, 0.02f);
    std::vector<std::string> shown;
    for (int i = 0; i < 25 && label->isCounting(); ++i) {
        // Called by hand with no frame run in between, so every call is exactly one tick and the
        // index below is the tick number less one.
        label->setStringProgress();
        shown.push_back(label->getString());
    }
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "4750");
    // The twentieth tick: 5000 - 20 x 250 = 0.
    EXPECT_EQ(shown[19], "0");
    EXPECT_FALSE(label->isCounting());

    label->setText("0 分");
    label->setNewString("0", 20, 0.02f);
    // The text reads as 0, which equals the target, so the count ends without writing. Writing the
    // target would leave a bare "0" and lose the rest of the text.
    driver->advance(0.5);
    EXPECT_EQ(label->getString(), "0 分");
    EXPECT_FALSE(label->isCounting());
}

TEST_F(LabelTest, SettingATextAtOnceEndsARunningCount) {
    QZLabelTTF* label = QZLabelTTF::create("100", "fonts/font.ttf", 30);
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    label->setNewString("900", 20, 0.02f);
    // 800 / 20 = 40 per tick needs about 0.4 s, so after 0.1 s the count is still on its way.
    driver->advance(0.1);
    ASSERT_TRUE(label->isCounting());
    label->setStringNow("42");
    EXPECT_FALSE(label->isCounting());
    EXPECT_EQ(label->getString(), "42");
    // Longer than the old count had left, so it would have changed the text by now if it were
    // still scheduled.
    driver->advance(1.0);
    EXPECT_EQ(label->getString(), "42") << "the count left off does not come back";
    // A new count starts from the text now shown.
    label->setNewString("62", 20, 0.02f);
    EXPECT_TRUE(label->isCounting());
    // From 42 the distance is 20 and the step 1, again about 0.4 s.
    driver->advance(1.0);
    EXPECT_EQ(label->getString(), "62");
}

TEST_F(LabelTest, CreationForms) {
    QZLabelBMFont* aligned =
        QZLabelBMFont::create("1", "string.fnt", 200, engine::TextHAlignment::Right, engine::Point(3, 4));
    ASSERT_NE(aligned, nullptr);
    EXPECT_EQ(aligned->getAlignment(), engine::TextHAlignment::Right);
    EXPECT_EQ(aligned->getImageOffset(), engine::Point(3, 4));
    QZLabelBMFont* automatic = QZLabelBMFont::create("2", "string.fnt");
    ASSERT_NE(automatic, nullptr);
    // A width left out reads back as -1, so the value is not always a measure.
    EXPECT_EQ(automatic->getWidth(), -1);
    QZLabelBMFont* empty = QZLabelBMFont::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getString(), "");
    EXPECT_EQ(QZLabelTTF::create()->getString(), "");
}
