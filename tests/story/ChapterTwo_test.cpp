// Chapter two's explanation: the picture of the player screen under the mask, the four holes with
// the sizes of the panels round them and the highlight's scale, the captions, and the prompt that
// moves up for the last hole and stays there.
#include "story/ChapterTwoLayer.h"
#include "tests/story/ChapterFixture.h"

namespace {

// A node's box in world units: left, bottom, right, top.
struct Box {
    // World y grows upwards, so top is the larger number.
    float left, bottom, right, top;
};
Box worldBox(const engine::Node* node) {
    const engine::Rect r = node->worldBoundingBox();
    return {r.origin.x, r.origin.y, r.origin.x + r.size.width, r.origin.y + r.size.height};
}
// The small tolerance absorbs float rounding, as the highlight's edges come from a scale such as
// 676 / 284.
void expectBox(const engine::Node* node, Box expected) {
    const Box box = worldBox(node);
    EXPECT_NEAR(box.left, expected.left, 0.01f);
    EXPECT_NEAR(box.bottom, expected.bottom, 0.01f);
    EXPECT_NEAR(box.right, expected.right, 0.01f);
    EXPECT_NEAR(box.top, expected.top, 0.01f);
}

// What the screen must show in one state of the explanation.
struct Step {
    int state;
    // Here y grows downwards from the top of the 1200-high screen, so y1 is the upper edge. World
    // values are 1200 - y: for state 9, 384 and 543 become 816 and 657.
    int x1, y1, x2, y2;  // the hole from the top-left corner
    const char* caption;
    // Already counted from the bottom and compared as it stands, unlike the hole.
    float captionX, captionY;
};

// The order matters: one tap on the prompt leads from an entry to the next, so the states must be
// consecutive.
const Step kSteps[] = {
    {9, 21, 384, 697, 543,
     "这里显示的是球员的基本属性，其中攻防素质就是刚刚所说的球员天赋，数值越大天赋越好，能力提升空间越大。",
     360, 579},
    {10, 21, 586, 697, 763,
     "这里显示的是球员当前的状态值。运动生涯进入成长期和黄金期后能力有额外加成哦。可是进入衰退期后有一定的减"
     "幅。",
     360, 369},
    {11, 516, 111, 700, 187, "售出球员可以获得一些金币，并空出球队位置以便新的球员加盟。", 360, 957},
    {12, 21, 972, 700, 1095,
     "使用骨龄卡将延长球员运动生涯。\n使用顿悟卡可以重置球员攻防素质。\n右上角提示的是卡片数量。", 410, 564},
};

class ChapterTwoTest : public storytest::ChapterTest {
protected:
    // Gives null when chapter two did not start or is another type; callers must check before
    // using the pointer.
    ChapterTwoLayer* startChapter() {
        enterHub(2000);
        return dynamic_cast<ChapterTwoLayer*>(chapter(2));
    }
};

TEST_F(ChapterTwoTest, FirstHoleFramesTheBasicAttributes) {
    ChapterTwoLayer* two = startChapter();
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getZOrder(), 1000);
    EXPECT_FALSE(two->getMask()->isVisible());
    play(2, 400, [](story::ChapterLayer* c) { return c->getState() == 9; });
    ASSERT_EQ(two->getState(), 9);
    EXPECT_TRUE(two->getMask()->isVisible());
    EXPECT_EQ(two->getMask()->getTouchPriority(), INT_MIN + 1);
    EXPECT_EQ(two->getBackground()->getTexture(), "player.jpg");
    // The player picture is shown unstretched, while the talk's background has a vertical scale of
    // 1.5; both must change together with the texture.
    EXPECT_FLOAT_EQ(two->getBackground()->getScaleY(), 1.0f);
    EXPECT_FALSE(two->getTalkLayout()->isVisible());
    const story::HoleMask* holes = two->getHoleMask();
    // Panels: 720 x 384 above, 21 x 159 left, 23 x 159 right, 720 x 657 below.
    EXPECT_EQ(holes->top()->getContentSize(), engine::Size(720, 384));
    // The sizes follow from the hole 21, 384 to 697, 543: left width 21, right width 720 - 697 =
    // 23, side height 543 - 384 = 159, and 1200 - 543 = 657 remain below.
    EXPECT_EQ(holes->left()->getContentSize(), engine::Size(21, 159));
    EXPECT_EQ(holes->right()->getContentSize(), engine::Size(23, 159));
    EXPECT_EQ(holes->bottom()->getContentSize(), engine::Size(720, 657));
    // The side panels are just as high as the hole, so the four boxes meet without overlapping. An
    // overlap of half-transparent panels would show as a darker strip.
    expectBox(holes->top(), {0, 816, 720, 1200});
    expectBox(holes->left(), {0, 657, 21, 816});
    expectBox(holes->right(), {697, 657, 720, 816});
    expectBox(holes->bottom(), {0, 0, 720, 657});
    for (const ui::Layout* panel : {holes->top(), holes->left(), holes->right(), holes->bottom()}) {
        EXPECT_EQ(panel->getBackGroundColor(), engine::Color3B(0, 0, 0));
        EXPECT_EQ(panel->getBackGroundColorOpacity(), 180);
    }
    // The 284 x 80 nine-patch scaled by 676 / 284 and 159 / 80 frames the hole exactly.
    ui::Scale9Sprite* highlight = two->getHighlight();
    EXPECT_EQ(highlight->getPictureName(), "select.png");
    // The content size stays at 284 x 80 because the node is scaled, not resized; the frame's real
    // size shows in its world box.
    EXPECT_EQ(highlight->getContentSize(), engine::Size(284, 80));
    EXPECT_FLOAT_EQ(highlight->getScaleX(), 676.0f / 284.0f);
    EXPECT_FLOAT_EQ(highlight->getScaleY(), 159.0f / 80.0f);
    expectBox(highlight, {21, 657, 697, 816});
    // Nothing is typed during the explanation, and the tick moves nothing.
    driver.advance(3.0);
    EXPECT_EQ(two->getState(), 9);
}

TEST_F(ChapterTwoTest, EachTapMovesTheHoleAndTheCaptionAndTheLastOneGoesBackToTheTalk) {
    ChapterTwoLayer* two = startChapter();
    ASSERT_NE(two, nullptr);
    play(2, 400, [](story::ChapterLayer* c) { return c->getState() == 9; });
    for (const Step& step : kSteps) {
        SCOPED_TRACE("state " + std::to_string(step.state));
        // Fatal, because a tap that failed to advance would make the later steps compare against
        // the wrong hole.
        ASSERT_EQ(two->getState(), step.state);
        // Turns the table's y into world y. For state 11, 111 and 187 give a top of 1089 and a
        // bottom of 1013.
        const float top = 1200.0f - step.y1;
        const float bottom = 1200.0f - step.y2;
        expectBox(two->getHighlight(),
                  {static_cast<float>(step.x1), bottom, static_cast<float>(step.x2), top});
        expectBox(two->getHoleMask()->left(), {0, bottom, static_cast<float>(step.x1), top});
        expectBox(two->getHoleMask()->right(), {static_cast<float>(step.x2), bottom, 720, top});
        EXPECT_EQ(two->getCaption()->getString(), step.caption);
        EXPECT_EQ(two->getCaption()->getPosition(), engine::Point(step.captionX, step.captionY));
        // The prompt 3.5 s after the step; a tap before it does nothing.
        driver.advance(3.3);
        // Still hidden at 3.3 s and visible at 3.6 s, which brackets the 3.5 s delay.
        EXPECT_FALSE(two->getContinueLabel()->isVisible());
        // This tap comes before the prompt, so it must neither advance the state nor hold back the
        // prompt checked next.
        driver.tapAt(engine::Point(360, 600));
        EXPECT_EQ(two->getState(), step.state);
        driver.advance(0.3);
        ASSERT_TRUE(two->getContinueLabel()->isVisible());
        // Clear of the caption: near the bottom edge under the second, which runs down to y 190.
        const float promptY = step.state == 12 ? 250.0f : step.state == 10 ? 40.0f : 190.0f;
        EXPECT_EQ(two->getContinueLabel()->getPosition(), engine::Point(576, promptY));
        ASSERT_TRUE(driver.tap(two->getContinueLabel()));
    }
    // Back to the talk: the mask gone, "bg_manage.jpg" again, line 13 next.
    EXPECT_EQ(two->getState(), 13);
    // Equal to the state here by coincidence; the index counts talk lines.
    EXPECT_EQ(two->getTalkIndex(), 13);
    EXPECT_FALSE(two->getMask()->isVisible());
    EXPECT_EQ(two->getBackground()->getTexture(), "bg_manage.jpg");
    EXPECT_FLOAT_EQ(two->getBackground()->getScaleY(), 1.5f);
    EXPECT_TRUE(two->getTalkLayout()->isVisible());
    EXPECT_FALSE(two->getContinueLabel()->isVisible());
}

// Measures the text against its bubble for both speakers and then for the first close-up, in the
// order the chapter shows them, since the run only goes forward.
TEST_F(ChapterTwoTest, TheTalkLinesLieInsideTheirBubblesAndReadOnThem) {
    ChapterTwoLayer* two = startChapter();
    ASSERT_NE(two, nullptr);
    // The secretary's first line (two lines long), then the player's answer.
    for (int speaker : {1, 2}) {
        SCOPED_TRACE(speaker);
        const auto labelOf = [speaker](story::ChapterLayer* c) {
            return speaker == 1 ? c->getSecretaryLabel() : c->getPlayerLabel();
        };
        play(2, 400, [&](story::ChapterLayer* c) {
            // A label that is merely idle may still be empty, and one being typed is shorter than
            // its final text. The conditions together wait for a finished line of this speaker,
            // the one whose size counts.
            return labelOf(c) && c->getTargetLabel() == labelOf(c) && !c->isTyping() &&
                   !story::ChapterLayer::labelText(labelOf(c)).empty();
        });
        // The layer is gone once the chapter ends, so this must hold before the pointer taken at
        // the start is used again.
        ASSERT_NE(chapter(2), nullptr);
        engine::Node* label = labelOf(two);
        ASSERT_EQ(two->getTargetLabel(), label);
        const std::vector<engine::Node*> bubbles = bubblesIn(two->getTalkLayout());
        ASSERT_EQ(bubbles.size(), 2u);
        // The bubbles are expected in speaker order, the secretary's at index 0 and the player's
        // at index 1.
        expectTextInBubble(label, bubbles[speaker - 1]);
    }
    // The first close-up.
    play(2, 400, [](story::ChapterLayer* c) { return c->getState() == 5; });
    // Six seconds leave room for the 3.5 s prompt, so a timeout means it did not come.
    ASSERT_TRUE(advanceUntil([&] { return shown(two->getContinueLabel()); }, 6));
    const std::vector<engine::Node*> closeUp = bubblesIn(two->getCloseUpLayer());
    ASSERT_EQ(closeUp.size(), 1u);
    expectTextInBubble(two->getCloseUpLabel(), closeUp[0]);
}

TEST_F(ChapterTwoTest, EachHolesPromptStandsClearOfItsCaption) {
    ChapterTwoLayer* two = startChapter();
    ASSERT_NE(two, nullptr);
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.state);
        // Continues from the state the last round left; the run makes the taps that lead to the
        // next hole.
        play(2, 400, [&](story::ChapterLayer* c) { return c->getState() == step.state; });
        ASSERT_EQ(two->getState(), step.state);
        ASSERT_TRUE(advanceUntil([&] { return shown(two->getContinueLabel()); }, 6));
        // Checked with the prompt showing, because its height differs between holes: 190, 40, 190
        // and 250.
        expectPromptClearOf(two, two->getCaption());
    }
}

// Guards the carry-over from state 12: the prompt was raised to 250 there and must still be at
// that height two states later. This close-up's prompt takes 4.5 s, within the 6 s allowed.
TEST_F(ChapterTwoTest, TheLastCloseUpShowsItsPromptWhereTheFourthHoleMovedIt) {
    ChapterTwoLayer* two = startChapter();
    ASSERT_NE(two, nullptr);
    play(2, 400, [](story::ChapterLayer* c) { return c->getState() == 14; });
    ASSERT_EQ(two->getState(), 14);
    ASSERT_TRUE(advanceUntil([&] { return shown(two->getContinueLabel()); }, 6));
    EXPECT_EQ(two->getContinueLabel()->getPosition(), engine::Point(576, 250));
    EXPECT_GT(two->getFinger()->numberOfRunningActions(), 0u);
    // The finger bobs about its new place.
    for (int i = 0; i < 15; ++i) {
        // One frame at a time, so that positions within the movement are checked and not just its
        // end.
        driver.frames(1);
        EXPECT_NEAR(two->getFinger()->getPositionX(), 576, 0.01f);
        // The finger moves between y 285 and 300, above the prompt at 250; the extra 0.01 is for
        // rounding. A movement still based on the old height would leave this range.
        EXPECT_LE(two->getFinger()->getPositionY(), 300.01f);
        EXPECT_GE(two->getFinger()->getPositionY(), 284.99f);
    }
}

}  // namespace
