// The skip of chapters two to four: hidden until the talk starts, "取消" goes on, "确定" ends the
// chapter at once from any state with the effects of its normal end, and the chapter does not start
// again in the same run.
#include "story/ChapterThreeLayer.h"
#include "story/ChapterTwoLayer.h"
#include "tests/story/ChapterFixture.h"

namespace {

struct SkipCase {
    const char* name;
    int number;
    const char* question;
    int endStatues;
    const char* statusKey;
    std::function<bool(story::ChapterLayer*)> reached;
};

void PrintTo(const SkipCase& c, std::ostream* out) { *out << c.name; }

bool inState(story::ChapterLayer* c, int state) { return c->getState() == state; }

std::vector<SkipCase> cases() {
    const char* two = "确认跳过第二章教程？";
    const char* three = "确认跳过第三章教程？";
    const char* four = "确认跳过第四章教程？";
    return {
        {"TwoInTheTalk", 2, two, 2001, "chapterTwo", [](story::ChapterLayer* c) { return inState(c, 4); }},
        {"TwoInACloseUp", 2, two, 2001, "chapterTwo", [](story::ChapterLayer* c) { return inState(c, 5); }},
        {"TwoWithThePromptUp", 2, two, 2001, "chapterTwo",
         [](story::ChapterLayer* c) { return inState(c, 5) && c->getContinueLabel()->isVisible(); }},
        {"TwoInTheExplanation", 2, two, 2001, "chapterTwo",
         [](story::ChapterLayer* c) {
             auto* layer = static_cast<ChapterTwoLayer*>(c);
             return inState(c, 9) && layer->getMask()->isVisible() &&
                    layer->getBackground()->getTexture() == "player.jpg";
         }},
        {"TwoInTheLastExplanation", 2, two, 2001, "chapterTwo",
         [](story::ChapterLayer* c) { return inState(c, 12); }},
        {"TwoInTheLastCloseUp", 2, two, 2001, "chapterTwo",
         [](story::ChapterLayer* c) { return inState(c, 14); }},
        {"ThreeInTheTalk", 3, three, 3001, "chapterThree",
         [](story::ChapterLayer* c) { return inState(c, 3); }},
        {"ThreeWithTheRulesPanelUp", 3, three, 3001, "chapterThree",
         [](story::ChapterLayer* c) {
             return inState(c, 7) && static_cast<ChapterThreeLayer*>(c)->getRulePanel()->isVisible();
         }},
        {"ThreeInTheLastCloseUp", 3, three, 3001, "chapterThree",
         [](story::ChapterLayer* c) { return inState(c, 9); }},
        {"FourInTheTalk", 4, four, 4001, "chapterFour", [](story::ChapterLayer* c) { return inState(c, 3); }},
        {"FourBetweenItsCloseUps", 4, four, 4001, "chapterFour",
         [](story::ChapterLayer* c) { return inState(c, 999) && c->getCloseUpLayer()->isVisible(); }},
        {"FourInTheLastCloseUp", 4, four, 4001, "chapterFour",
         [](story::ChapterLayer* c) { return inState(c, 4); }},
    };
}

class ChapterSkipTest : public storytest::ChapterTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(ChapterSkipTest, OkEndsTheChapterAtOnce) {
    const SkipCase& c = GetParam();
    enterHub(c.number * 1000);
    story::ChapterLayer* layer = chapter(c.number);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(driver.findByText("跳过"), nullptr);  // hidden until the talk
    play(c.number, 400, c.reached);
    ASSERT_TRUE(c.reached(layer));
    ASSERT_NE(driver.findByText("跳过"), nullptr);
    EXPECT_EQ(requestsOf("a011").size(), 0u);

    ASSERT_TRUE(driver.tapText("跳过"));
    ASSERT_EQ(tips().size(), 1u);
    EXPECT_EQ(tipText(), c.question);
    EXPECT_EQ(tips().back()->getZOrder(), 9999);
    ASSERT_NE(tips().back()->getOkButton(), nullptr);
    EXPECT_EQ(tips().back()->getOkButton()->getTitleText(), "确定");
    ASSERT_TRUE(driver.tap(tips().back()->getOkButton()));

    // At once, in the same tap: gone, with the progress, the key, "a011" and the closing tip.
    EXPECT_EQ(chapter(c.number), nullptr);
    EXPECT_EQ(clubInfo["statues"].asInt(), c.endStatues);
    EXPECT_FALSE(status[c.statusKey].asBool());
    EXPECT_EQ(tips().size(), 1u);
    EXPECT_EQ(tipText(), "使用俱乐部中的转会名单功能查看哪些球员可以转入我们俱乐部。");
    EXPECT_EQ(requestsOf("a011"), std::vector<std::string>{"a011{}"});

    // The hub built again in this run starts no chapter.
    enterHub(c.endStatues, 1.0);
    EXPECT_EQ(chapter(c.number), nullptr);
    EXPECT_EQ(requestsOf("a011").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(States, ChapterSkipTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

class SkipCancelTest : public storytest::ChapterTest {};

TEST_F(SkipCancelTest, CancelClosesTheTipAndTheChapterGoesOn) {
    enterHub(3000);
    story::ChapterLayer* layer = chapter(3);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return layer->getState() == 3; }, 10));
    ASSERT_TRUE(driver.tapText("跳过"));
    ASSERT_EQ(tips().size(), 1u);
    ASSERT_NE(tips().back()->getCancelButton(), nullptr);
    EXPECT_EQ(tips().back()->getCancelButton()->getTitleText(), "取消");
    // The chapter runs on under the tip.
    const int index = layer->getTalkIndex();
    driver.advance(4);
    EXPECT_GT(layer->getTalkIndex(), index);
    ASSERT_TRUE(driver.tap(tips().back()->getCancelButton()));
    driver.frames(1);
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(chapter(3), layer);
    EXPECT_TRUE(status["chapterThree"].asBool());
    EXPECT_EQ(clubInfo["statues"].asInt(), 3000);
    // It reaches its first close-up as it would have.
    EXPECT_TRUE(advanceUntil([&] { return layer->getState() == 4; }, 60));
    EXPECT_EQ(requestsOf("a011").size(), 0u);
}

// A running chapter is not started twice: a hub built again while its key is true makes none.
TEST_F(SkipCancelTest, AHubBuiltAgainWhileTheChapterRunsStartsItNoMore) {
    enterHub(2000);
    ASSERT_NE(chapter(2), nullptr);
    enterHub(2000, 1.0);
    EXPECT_EQ(chapter(2), nullptr);
}

}  // namespace
