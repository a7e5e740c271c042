// Chapter three's rules panel: its texts, "关闭" shown disabled and ignored for 3.0 s, then closing
// the panel and going back to the talk at line 12.
#include "story/ChapterThreeLayer.h"
#include "tests/story/ChapterFixture.h"

namespace {

class ChapterThreeTest : public storytest::ChapterTest {};

// Follows the panel from its opening to the talk after it. The button is tapped three times, at
// once, after 2.9 s and after 3.1 s, and only the last tap may change the state.
TEST_F(ChapterThreeTest, CloseIsIgnoredForThreeSecondsThenBackToTheTalk) {
    enterHub(3000);
    // The cast gives null both when no chapter started and when the layer is of another type, so
    // the next check covers both.
    auto* three = dynamic_cast<ChapterThreeLayer*>(chapter(3));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->getZOrder(), 1000);
    EXPECT_FALSE(three->getRulePanel()->isVisible());
    play(3, 400, [](story::ChapterLayer* c) { return c->getState() == 7; });
    // Stops the test if the run ended without reaching the panel, as the rest would then check the
    // wrong state.
    ASSERT_EQ(three->getState(), 7);
    ui::Layout* panel = three->getRulePanel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getTouchPriority(), INT_MIN + 1);
    EXPECT_FALSE(three->getCloseUpLayer()->isVisible());
    EXPECT_FALSE(three->getTalkLayout()->isVisible());
    EXPECT_EQ(story::ChapterLayer::labelText(three->getCloseUpLabel()), "");
    // The search is given the panel as its root, so the same words elsewhere in the scene do not
    // count.
    EXPECT_NE(driver.findByText("分组赛规则", panel), nullptr);
    EXPECT_NE(driver.findByText("新国际足联", panel), nullptr);
    EXPECT_NE(driver.findByText(
                  "1．地区及以上联赛等级的球队才可以参加\n2．参赛时间为本周四14时-下周二13时\n3．参加分组赛"
                  "需要在每日13时前报名\n4．每场分组赛消耗7点行动力与100点券\n5．至少参加10场分组赛才可获"
                  "得奖励\n6．胜利积5分、平局积2分、失败积1分\n7．13时~14时为发奖时间、不可参赛",
                  panel),
              nullptr);

    ui::Button* close = three->getCloseButton();
    EXPECT_EQ(close->getTitleText(), "关闭");
    EXPECT_FALSE(close->isEnabled());
    EXPECT_EQ(close->getCurrentTexture(), "btn_black_clicked.png");
    // The tap itself must succeed even on the disabled button; that it was ignored shows in the
    // unchanged state.
    ASSERT_TRUE(driver.tap(close));
    EXPECT_EQ(three->getState(), 7);
    driver.advance(2.9);
    ASSERT_TRUE(driver.tap(close));
    EXPECT_EQ(three->getState(), 7);
    EXPECT_TRUE(panel->isVisible());
    // Takes the total past the 3.0 s limit. Together with the 2.9 s before, it pins the moment to
    // a narrow window without depending on an exact frame.
    driver.advance(0.2);
    EXPECT_TRUE(close->isEnabled());
    EXPECT_EQ(close->getCurrentTexture(), "btn_green.png");
    ASSERT_TRUE(driver.tap(close));
    EXPECT_EQ(three->getState(), 8);
    EXPECT_EQ(three->getTalkIndex(), 12);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(three->getTalkLayout()->isVisible());
    // Line 12 comes in full next.
    ASSERT_TRUE(advanceUntil(
        [&] {
            // The line is typed out bit by bit, so equality with the whole text holds only once it
            // is complete.
            return story::ChapterLayer::labelText(three->getSecretaryLabel()) ==
                   "分组赛想打到高等级是很考验队伍强度的，所以搜集好球员加入球队也是很重要的。";
        },
        10));
}

}  // namespace
