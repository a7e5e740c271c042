// Chapter four's two close-ups in a row: the first 1.0 s after the tick that finds the talk's last
// line done, without a prompt; the second 7.0 s after it, its prompt 3.5 s later; the talk does not
// come back.
#include "tests/story/ChapterFixture.h"

namespace {

constexpr const char* kLastLine =
    "助理教练说他是世界一流的水平，让你赶紧签下来，等他被哪家豪门看上就来不及了。";
constexpr const char* kFirst =
    "既然是世界一流当然是签下再说啊，肯定不是个技术粗糙、动作反应慢、意识差、缺乏大局观的货。";
constexpr const char* kSecond = "想在更高级联赛拿个好名次，怎么也得再有三五个这样的球员才行。";

class ChapterFourTest : public storytest::ChapterTest {};

TEST_F(ChapterFourTest, TwoCloseUpsSevenSecondsApartAfterTheLastLine) {
    enterHub(4000);
    story::ChapterLayer* four = chapter(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->getZOrder(), 1000);
    engine::Node* label = nullptr;
    ASSERT_TRUE(advanceUntil(
        [&] {
            label = four->getSecretaryLabel();
            return label && story::ChapterLayer::labelText(label) == kLastLine && !four->isTyping();
        },
        200));
    const double lastLineDone = now();
    ASSERT_TRUE(advanceUntil([&] { return four->getCloseUpLayer()->isVisible(); }, 3));
    const double first = now();
    // The tick that finds the line done comes within 1.0 s; the close-up 1.0 s after it.
    EXPECT_GE(first - lastLineDone, 1.0 - 0.05);
    EXPECT_LE(first - lastLineDone, 2.0 + 0.05);
    EXPECT_EQ(four->getState(), 999);
    EXPECT_EQ(four->getCloseUpPortrait()->getTexture(), "my4.png");
    EXPECT_FALSE(four->getTalkLayout()->isVisible());
    // Its first character 1.2 s after the step.
    ASSERT_TRUE(
        advanceUntil([&] { return !story::ChapterLayer::labelText(four->getCloseUpLabel()).empty(); }, 2));
    EXPECT_NEAR(now() - first, 1.2, 0.05);
    EXPECT_EQ(story::ChapterLayer::labelText(four->getCloseUpLabel()), "既");
    // No prompt and no tap for the first line.
    ASSERT_TRUE(
        advanceUntil([&] { return story::ChapterLayer::labelText(four->getCloseUpLabel()) == kFirst; }, 5));
    driver.tapAt(engine::Point(360, 600));
    EXPECT_EQ(four->getState(), 999);
    EXPECT_FALSE(four->getContinueLabel()->isVisible());

    // The second 7.0 s after the first step; the label keeps the first line until its first character.
    ASSERT_TRUE(advanceUntil([&] { return four->getCloseUpPortrait()->getTexture() == "my6.png"; }, 8));
    const double second = now();
    EXPECT_NEAR(second - first, 7.0, 0.05);
    EXPECT_EQ(four->getState(), 4);
    EXPECT_EQ(story::ChapterLayer::labelText(four->getCloseUpLabel()), kFirst);
    ASSERT_TRUE(advanceUntil([&] { return four->getContinueLabel()->isVisible(); }, 4));
    EXPECT_NEAR(now() - second, 3.5, 0.05);
    EXPECT_EQ(story::ChapterLayer::labelText(four->getCloseUpLabel()), kSecond);
    EXPECT_FALSE(four->getTalkLayout()->isVisible());
    EXPECT_EQ(four->getContinueLabel()->getPosition(), engine::Point(576, 190));
    ASSERT_TRUE(driver.tap(four->getContinueLabel()));
    EXPECT_EQ(chapter(4), nullptr);
    EXPECT_EQ(clubInfo["statues"].asInt(), 4001);
}

}  // namespace
