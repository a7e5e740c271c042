// The layout check over each story chapter as a club at its start plays it on the hub: once the
// talk's first line is typed in full, and at the first prompt of a close-up.
#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "tests/layout/Sweep.h"
#include "tests/story/ChapterFixture.h"

namespace {

// Known exceptions, each with the reason the screen is meant to be so.
constexpr const char* kYellowOnRed =
    "the skip button of chapters two to four is the yellow (255, 255, 0) text item \"跳过\" on an "
    "opaque red (255, 0, 0) panel: 3.7:1 whatever lies under it";
const std::vector<layoutcheck::Exception> kExceptions = {
    {"Chapter2-talk", "1000/602/-1#8/-1/-1", "contrast", kYellowOnRed},
    {"Chapter2-closeup", "1000/602/-1#8/-1/-1", "contrast", kYellowOnRed},
    {"Chapter3-talk", "1000/603/-1#7/-1/-1", "contrast", kYellowOnRed},
    {"Chapter3-closeup", "1000/603/-1#7/-1/-1", "contrast", kYellowOnRed},
    {"Chapter4-talk", "1000/604/-1#6/-1/-1", "contrast", kYellowOnRed},
    {"Chapter4-closeup", "1000/604/-1#6/-1/-1", "contrast", kYellowOnRed},
};

class ChapterSweepTest : public storytest::ChapterTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        GameApplication::loadSpriteSheets();
    }
};

TEST_P(ChapterSweepTest, TheTalkAndTheCloseUpPassTheLayoutCheck) {
    const int number = GetParam();
    const std::string name = "Chapter" + std::to_string(number);
    enterHub(number * 1000);
    bool talkSeen = false, closeUpSeen = false;
    play(number, 400, [&](story::ChapterLayer* layer) {
        engine::Node* line = layer->getSecretaryLabel();
        if (!talkSeen && shown(layer->getTalkLayout()) && shown(line) && !layer->isTyping() &&
            !story::ChapterLayer::labelText(line).empty()) {
            talkSeen = true;
            layouttest::expectClean(name + "-talk", kExceptions);
        }
        if (!closeUpSeen && shown(layer->getCloseUpLayer()) && shown(layer->getContinueLabel())) {
            closeUpSeen = true;
            layouttest::expectClean(name + "-closeup", kExceptions);
        }
        return talkSeen && closeUpSeen;
    });
    EXPECT_TRUE(talkSeen);
    EXPECT_TRUE(closeUpSeen);
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterSweepTest, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Chapter" + std::to_string(info.param);
                         });

}  // namespace
