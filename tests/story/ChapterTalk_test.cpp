// Chapters two to four played through on the real hub, one table: the lines the talk types, the
// close-ups that cut it and their prompts, the taps the states take, and the end.
#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PopupParts.h"
#include "tests/story/ChapterFixture.h"

namespace {

using storytest::TypedLine;

// A close-up has no clock time in the table; it is placed by the talk. In chapter two the first
// comes after 3 finished lines and the last after 16, the whole table. The line it interrupts is
// not counted, since that one is finished after the tap.
struct ExpectedCloseUp {
    size_t linesBefore;  // talk lines typed before it
    const char* portrait;
    const char* line;
    // Measured from the moment the close-up appears, not from the start of the chapter. The
    // negative value stands for a close-up that goes on by itself, as the first of chapter four
    // does.
    double promptAfter;  // seconds to its tap prompt; < 0: none
};

// The chapter number also gives the starting progress, number * 1000, and endStatues is that value
// plus one: 2000 becomes 2001.
struct Case {
    // Used for the progress, for finding the layer and for the test's name, so two cases must not
    // share a number.
    int number;
    const char* statusKey;
    std::vector<TypedLine> lines;
    std::vector<ExpectedCloseUp> closeUps;
    // The states in which the runner had to tap, in order. For chapter two, 5, 7 and 14 are its
    // three close-ups and 9 to 12 the four holes of the explanation; for chapter three, 7 is the
    // rules panel.
    std::vector<int> tappedStates;
    int endStatues;
};

// GoogleTest finds this overload by the argument's type and prints the short name in place of the
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << "chapter " << c.number; }

// Both of chapter four's close-ups follow its twelfth and last talk line, so they share
// linesBefore 12 and are told apart by their order alone.
const char* const kChapterFourFirst =
    "既然是世界一流当然是签下再说啊，肯定不是个技术粗糙、动作反应慢、意识差、缺乏大局观的货。";
const char* const kChapterFourSecond = "想在更高级联赛拿个好名次，怎么也得再有三五个这样的球员才行。";

// The number before a line is its speaker, 1 for the secretary and 2 for the player. Texts are
// compared exactly, so a changed dot or dash in the script fails the test. Neighbouring literals
// join into one string: a line split in the source is still one entry.
std::vector<Case> cases() {
    return {
        {2,
         "chapterTwo",
         {{1, "终于还是在低级联赛升级了，感觉怎么样？我有一个好消息和一个坏消息，你想要先听哪个？"},
          {2, "当然是先听好消息！"},
          {1, "由于经费不足现在青年队经营不下去了，人都走光了。"},
          {1, "你刚接手俱乐部，肯定忙不过来啊，少个部门要操心不是好事么，所以是大好消息。"},
          {2, "你能不能像个正常人那样说话啊。那么坏消息是什么？"},
          {1, "坏消息是，青年队有个球员资质不错想留在俱乐部，而以前转出去的老队员也计划回到我们俱乐部来。"},
          {1,
           "问题是，这两个都是门将~"
           "常言道，一山不容二虎，尤其还是在守门员这个特殊位置上。所以是大大的坏消息啊。"},
          {2, "这………………………………"},
          {1, "反正这俩都流入了转会市场，赶快去转会中心定夺吧！"},
          {2, "呃，依你的意见，选哪个好？"},
          {1, "能力上他俩其实都差不多，年轻的有天赋有潜力，而年长的则胜在经验。"},
          {1, "天赋高的球员升级的时候增长的数值比较多，所以有天赋的球员也要努力升级才能发挥效应。"},
          {1, "所谓天赋就是球员的攻守素质，选拔新人的主要观察点，当然就是天赋咯。"},
          {1,
           "还有哇，一定要人尽其才。若是被丢到不擅长的位置上，再强力的球员也会大失水准，你不想看到折翼的天使"
           "转眼变天屎吧。"},
          {2, "………"},
          {1,
           "可惜，以我们队现有大部分球员的能力来说，根本还没到拼天赋的那个地步。赶快先想办法罗织一些高手吧"
           "。"}},
         {{3, "my3.png", "这叫哪门子好消息啊？！", 3.5},
          {6, "my1.png", "这不明显是好消息么？！", 3.5},
          {16, "my6.png", "咳，要想成为Brevinor，先得捂着鼻子把天屎淘成天使啊。", 4.5}},
         {5, 7, 9, 10, 11, 12, 14},
         2001},
        {3,
         "chapterThree",
         {{2, "说起来他们说的“Brevinor”到底是怎么一回事啊？"},
          {1, "你都带我们俱乐部突破了两级联赛了，你还不知道什么是“Brevinor”啊？"},
          {2, "一直忙着带队，哪有功夫去了解这些无关紧要的事情啊。"},
          {1, "既然无关紧要，那不知道也没关系吧……"},
          {2, "………………………………"},
          {1, "好吧，既然你诚心诚意的问了，我就大发慈悲的告诉你吧！"},
          {1,
           "所谓“Brevinor”，就是说在世界联赛和分组赛中都取得顶级成绩的，被新世界足联认可的顶级足球人才啊！"},
          {1, "这是世界上所有球队老板的目标啊，Mr.Big就差一步就……"},
          {2, "就差一步就枪毙吧……………"},
          {2, "说到分组赛，我们到现在还没参加过啊，你怎么也不把这些事情安排到我的日程上去？"},
          {1, "抱歉啊，之前我们没办法参加啊，不过现在可以了，我们已经到了地区联赛，现在可以参加分组赛了。"},
          {1, "分组赛想打到高等级是很考验队伍强度的，所以搜集好球员加入球队也是很重要的。"},
          {2, "嗯，说的是，怎么搜集呢？"},
          {1, "派出强力球探呗，这事情可不能抠门，雇佣好的球探就会带来好的球员，好球探都是要花点券的。"},
          {1,
           "说到这个，Mr."
           "Big之前派了一位普通球探出去，这会球探报告应该已经拿回来了，你去转会名单里面看看吧。"}},
         {{6, "my1.png", "能像正常人那样交谈吗？", 3.5},
          {11, "my6.png", "好，既然如此就让我们到分组赛里面去一展身手吧。", 3.5},
          {15, "my6.png", "哈哈，球队老板最难抗拒的就是球探报告了，会是哪位呢？好期待。", 4.5}},
         {4, 6, 7, 9},
         3001},
        {4,
         "chapterFour",
         {{2, "我感觉遇到瓶颈了啊。"},
          {1, "怎么了？"},
          {2, "按照现在这个状态，虽然升到了丙级联赛，但是感觉上也很难突破了啊。"},
          {1, "是啊，球队如果想更上一层楼的话，不想点办法是不行的啊。"},
          {2, "有什么好办法么？"},
          {1, "要么就得自己培养球员，多派些球探找些资质高的球员，然后送去留学，升级到紫色可以有很大提升。"},
          {1, "不然就直接去请好球探帮我们找顶级球员回来。"},
          {2, "我们现在能请到好球员吗？"},
          {1, "按照我们的现在水平来说，应该是有好球员要加盟吧。"},
          {1,
           "今早我来的时候，助理教练让我转告你，一个叫卡洛斯·维兰德的球员来俱乐部试训了。他先去了别的俱乐部，"
           "人家根本没正眼看他。"},
          {2, "他水平怎么样？"},
          {1, "助理教练说他是世界一流的水平，让你赶紧签下来，等他被哪家豪门看上就来不及了。"}},
         {{12, "my4.png", kChapterFourFirst, -1}, {12, "my6.png", kChapterFourSecond, 3.5}},
         {4},
         4001},
    };
}

// The parameter comes from WithParamInterface because ChapterTest already brings the GoogleTest
// base class; TestWithParam would bring it a second time.
class ChapterTalkTest : public storytest::ChapterTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ChapterTalkTest, TypesItsTableOnceWithItsCloseUpsPromptsAndEnd) {
    const Case& c = GetParam();
    {
        // Progress 2000, 3000 or 4000 is what makes the hub start the chapter of that number.
        enterHub(c.number * 1000);
        ASSERT_NE(chapter(c.number), nullptr);
        EXPECT_TRUE(status[c.statusKey].asBool());
        // With no stop condition given, the run goes through to the chapter's end, and the checks
        // below read what it recorded.
        const storytest::ChapterRun run = play(c.number);

        // Every line of the table once, in its order, in its speaker's label; the line a close-up cut
        // short comes in full after the tap.
        EXPECT_EQ(run.lines, c.lines);
        // Fatal on purpose: the loop indexes both lists with the same i and would read past the
        // end of a shorter run.
        ASSERT_EQ(run.closeUps.size(), c.closeUps.size());
        for (size_t i = 0; i < c.closeUps.size(); ++i) {
            SCOPED_TRACE("close-up " + std::to_string(i + 1));
            EXPECT_EQ(run.closeUps[i].linesBefore, c.closeUps[i].linesBefore);
            EXPECT_EQ(run.closeUps[i].portrait, c.closeUps[i].portrait);
            EXPECT_EQ(run.closeUps[i].line, c.closeUps[i].line);
            if (c.closeUps[i].promptAfter < 0) {
                // A negative promptAt is how the run records that no prompt came up, so this fails
                // if one appears.
                EXPECT_LT(run.closeUps[i].promptAt, 0);
            } else {
                // The two times are on the run's clock, so only their difference matters: a
                // close-up at 20.0 with 3.5 expected passes for a prompt from 23.45 to 23.55.
                EXPECT_NEAR(run.closeUps[i].promptAt - run.closeUps[i].at, c.closeUps[i].promptAfter, 0.05);
            }
        }
        EXPECT_EQ(run.tappedStates, c.tappedStates);
        EXPECT_TRUE(run.earlyTapsIgnored);
        EXPECT_FALSE(run.hubTapsReachedHub);
        // The hub still being on its home page, with no club page built, shows from the hub's side
        // that taps made during the chapter did not get through.
        EXPECT_EQ(nowLayer, hub::kHomePage);
        EXPECT_EQ(hubChild(hub::kClubPage), nullptr);

        // The end: the progress in memory, the key false, "a011" without a wait, the closing tip.
        EXPECT_GT(run.endedAt, 0);
        EXPECT_EQ(chapter(c.number), nullptr);
        EXPECT_EQ(clubInfo["statues"].asInt(), c.endStatues);
        EXPECT_FALSE(status[c.statusKey].asBool());
        // Comparing the whole list checks the count and the body together: a second request or
        // other parameters would fail.
        EXPECT_EQ(requestsOf("a011"), std::vector<std::string>{"a011{}"});
        EXPECT_EQ(tipText(), "使用俱乐部中的转会名单功能查看哪些球员可以转入我们俱乐部。");
        EXPECT_EQ(driver.scene()->getChildByTag(popup::kLoadingTag), nullptr);  // no overlay
        EXPECT_EQ(RET.count("a011"), 0u);                        // and no wait
    }
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterTalkTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, which
                             // the space in PrintTo's text would break.
                             return "Chapter" + std::to_string(info.param.number);
                         });

// A fixture of its own, since GoogleTest does not let TEST_F and TEST_P share one suite.
class HubUnderChapterTest : public storytest::ChapterTest {};

// Without a chapter the same tap reaches the hub's club tab: the runner's check can fail.
TEST_F(HubUnderChapterTest, WithoutAChapterTheClubTabTakesTheTap) {
    // 2001 is the progress chapter two ends with, so the hub comes up with no layer over it.
    enterHub(2001, 1.0);
    EXPECT_EQ(chapter(2), nullptr);
    driver.tapAt(engine::Point(220, 30));
    driver.advance(0.5);
    EXPECT_EQ(nowLayer, hub::kClubPage);
}

}  // namespace
