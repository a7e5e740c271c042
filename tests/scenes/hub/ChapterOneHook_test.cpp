// The interface through which the match pages reach chapter one of the story tutorial: the
// chapter's layer at hub child 601 (here a stand-in node), and nothing when it is not there.
#include "scenes/hub/ChapterOneHook.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "platform/engine/Engine.h"
#include "tests/support/ScreenDriver.h"

namespace {

class StandInChapter : public engine::Node, public hub::ChapterOneHook {
public:
    ENGINE_CREATE_FUNC(StandInChapter)
    void matchUpEnd() override { ++ends; }
    int ends = 0;

protected:
    StandInChapter() = default;
};

// A running scene with a hub layer (1000) and, when given, a node at its child 601.
engine::Scene* hubWith(engine::Node* chapter) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* hubLayer = engine::Node::create();
    scene->addChild(hubLayer, 0, hub::kHubLayerTag);
    if (chapter) hubLayer->addChild(chapter, hub::kChapterZ, hub::kChapterOneTag);
    return scene;
}

TEST(ChapterOneHook, FindsTheChapterLayerOfTheRunningHub) {
    testsupport::ScreenDriver driver;
    StandInChapter* chapter = StandInChapter::create();
    driver.run(hubWith(chapter));
    hub::ChapterOneHook* hook = hub::runningChapterOne();
    ASSERT_EQ(hook, static_cast<hub::ChapterOneHook*>(chapter));
    hook->matchUpEnd();
    EXPECT_EQ(chapter->ends, 1);
}

TEST(ChapterOneHook, NothingWithoutTheChapterOrWithAnotherNodeThere) {
    testsupport::ScreenDriver driver;
    EXPECT_EQ(hub::runningChapterOne(), nullptr);  // no scene runs
    driver.run(hubWith(nullptr));
    EXPECT_EQ(hub::runningChapterOne(), nullptr);
    driver.run(hubWith(engine::Node::create()));
    EXPECT_EQ(hub::runningChapterOne(), nullptr);
    // The chapter under another tag, or outside the hub layer, is not chapter one.
    engine::Scene* scene = hubWith(nullptr);
    scene->addChild(StandInChapter::create(), 0, hub::kChapterOneTag);
    driver.run(scene);
    EXPECT_EQ(hub::runningChapterOne(), nullptr);
}

}  // namespace
