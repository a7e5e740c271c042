// A chapter's touch handler is the layer's own touch setting: it is registered while the chapter is
// on the running scene at INT_MIN + 2, swallowing, and a chapter that leaves with its scene (the hub
// replaced, a new login) leaves nothing registered behind.
#include "tests/story/ChapterFixture.h"

namespace {

// True when the dispatcher holds a handler that is the node or one of its descendants.
bool registeredUnder(engine::Node* root) {
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    bool found = false;
    testsupport::ScreenDriver::visit(root, [&](engine::Node* node, int) {
        if (auto* delegate = dynamic_cast<engine::TouchDelegate*>(node))
            found = found || touches->isRegistered(delegate);
    });
    return found;
}

class ChapterLifecycleTest : public storytest::ChapterTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChapterLifecycleTest, RegisteredWhileOnTheSceneAndGoneWithIt) {
    const int number = GetParam();
    enterHub(number * 1000, 1.0);
    engine::RefPtr<story::ChapterLayer> layer(chapter(number));
    ASSERT_TRUE(layer);
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    ASSERT_TRUE(touches->isRegistered(layer.get()));
    EXPECT_EQ(touches->getPriority(layer.get()), INT_MIN + 2);
    EXPECT_TRUE(layer->isSwallowsTouches());
    EXPECT_TRUE(registeredUnder(layer.get()));

    // The scene goes (as when the match scene or a new login replaces the hub).
    driver.run(engine::Scene::create());
    driver.frames(2);
    EXPECT_FALSE(layer->isRunning());
    EXPECT_FALSE(registeredUnder(layer.get()));
    // Touches on the new scene run without the old chapter.
    driver.tapAt(engine::Point(360, 600));
    EXPECT_FALSE(registeredUnder(layer.get()));
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterLifecycleTest, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Chapter" + std::to_string(info.param);
                         });

}  // namespace
