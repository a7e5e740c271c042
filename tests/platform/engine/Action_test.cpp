/*
 * Runs engine actions on a node and checks the state they leave at chosen moments. The fixture
 * starts a scene with one node in it; a test attaches actions with runAction() and then moves time
 * on, with advance() in seconds or frames() in steps of 1/30 s. Nothing moves between those calls,
 * so each expectation belongs to an exact number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/ScreenDriver.h"

using namespace engine;
using testsupport::ScreenDriver;

namespace {

struct ActionFixture : ::testing::Test {
    ScreenDriver driver;
    Node* node = nullptr;
    // The scene has to run first, since driver.scene() is what the node is attached to.
    void SetUp() override {
        driver.run(Scene::create());
        node = Node::create();
        driver.scene()->addChild(node);
    }
};

}  // namespace

TEST_F(ActionFixture, IntervalActionsEndInTheirExactFinalState) {
    node->setPosition(10, 10);
    node->runAction(MoveTo::create(0.2f, Point(333.3f, -7.7f)));
    node->runAction(ScaleTo::create(0.3f, 1.7f, 0.3f));
    node->runAction(RotateBy::create(0.1f, 33.3f));
    node->runAction(FadeTo::create(0.25f, 77));
    // After 0.1 s the rotation has just ended, so it is compared without a tolerance, while the
    // 0.2 s move is still under way.
    driver.advance(0.1);
    EXPECT_NE(node->getPosition(), Point(333.3f, -7.7f));
    EXPECT_EQ(node->getRotation(), 33.3f);
    // This makes 0.3 s in all, the length of the longest action. Finished actions are dropped from
    // the node, which brings the count to zero.
    driver.advance(0.2);
    EXPECT_EQ(node->getPosition(), Point(333.3f, -7.7f));
    EXPECT_EQ(node->getScaleX(), 1.7f);
    EXPECT_EQ(node->getScaleY(), 0.3f);
    EXPECT_EQ(node->getOpacity(), 77);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, MidwayValuesAndRotateToTakesTheShortWay) {
    node->runAction(MoveBy::create(1.0f, Point(300, 0)));
    node->setRotation(350);
    node->runAction(RotateTo::create(1.0f, 10));
    node->runAction(FadeOut::create(1.0f));
    driver.advance(0.5);
    EXPECT_NEAR(node->getPositionX(), 150, 0.1);
    EXPECT_NEAR(node->getRotation(), 360, 0.1);  // 350 -> 370, the 20 degree way round
    // Half of 255 is 127.5, so the tolerance allows for rounding either way.
    EXPECT_NEAR(node->getOpacity(), 127, 1);
    driver.advance(0.5);
    // The turn may end at 370 instead of 10, so fmod takes off the full turn before comparing.
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 10, 1e-3);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionFixture, SequenceRunsInOrderAndCallbacksFireOnce) {
    std::vector<std::string> log;
    // The closing nullptr is accepted as an end mark, and other tests leave it out. The data
    // pointer reaches the callback as given, so what it points to must outlive the sequence, as a
    // literal does.
    node->runAction(Sequence::create(
        CallFunc::create([&] { log.push_back("start"); }), MoveTo::create(0.2f, Point(100, 0)),
        CallFuncN::create([&](Node* n) { log.push_back("at " + std::to_string(int(n->getPositionX()))); }),
        DelayTime::create(0.5f),
        CallFuncN::create([&](Node*, void* data) { log.push_back(static_cast<const char*>(data)); },
                          const_cast<char*>("payload")),
        nullptr));
    // One frame is enough for the first callback, which takes no time, but not for the 0.2 s move
    // after it.
    driver.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // About 0.23 s have passed: the move ended at 0.2 s and its callback ran in the same step. The
    // delay now lasts until 0.7 s, so the payload is still missing at 0.63 s and there at 0.83 s.
    driver.advance(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "at 100"}));
    driver.advance(0.4);
    EXPECT_EQ(log.size(), 2u);
    driver.advance(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "at 100", "payload"}));
    driver.advance(1);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ActionFixture, ActionStartedInsideAFrameStartsCountingNextFrame) {
    // With a delay of 0 the callback runs in the next frame, so the move is started while that
    // frame is being processed.
    node->scheduleOnce([this](float) { node->runAction(MoveBy::create(0.1f, Point(30, 0))); }, "go", 0);
    driver.frames(1);  // started during this frame at time 0
    EXPECT_EQ(node->getPositionX(), 0);
    // The move needs three frames of 1/30 s. The one it was started in does not count, so after
    // two more it is still short of 30.
    driver.frames(2);
    EXPECT_LT(node->getPositionX(), 30);
    driver.frames(1);
    EXPECT_EQ(node->getPositionX(), 30);
}

TEST_F(ActionFixture, ReverseOfByActionsAndSequence) {
    node->setPosition(100, 100);
    node->setScale(2);
    auto* forward = Sequence::create(MoveBy::create(0.2f, Point(50, -20)), ScaleBy::create(0.2f, 2),
                                     RotateBy::create(0.1f, 90));
    // The reverse is taken before the forward action has run, so it cannot rely on start values
    // recorded by it. Its duration is the same sum, 0.2 + 0.2 + 0.1.
    auto* back = static_cast<FiniteTimeAction*>(forward->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.5f);
    node->runAction(Sequence::create(forward, back));
    // Halfway the forward part is complete: 100 + 50 and 100 - 20, scale 2 * 2, rotation 90. The
    // second half has to undo all of it.
    driver.advance(0.5);
    EXPECT_EQ(node->getPosition(), Point(150, 80));
    EXPECT_EQ(node->getScale(), 4);
    EXPECT_EQ(node->getRotation(), 90);
    driver.advance(0.5);
    EXPECT_EQ(node->getPosition(), Point(100, 100));
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getRotation(), 0);
    // To actions have no reverse; a null action is ignored.
    testsupport::LogCapture capture;
    EXPECT_EQ(MoveTo::create(1, Point())->reverse(), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
}

TEST_F(ActionFixture, SpawnRepeatAndRepeatForever) {
    node->runAction(Spawn::create(MoveTo::create(0.2f, Point(10, 0)), FadeTo::create(0.4f, 0)));
    // A spawn lasts as long as its longest child: the move is done here, the fade only half done.
    driver.advance(0.2);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_GT(node->getOpacity(), 0);
    driver.advance(0.2);
    EXPECT_EQ(node->getOpacity(), 0);
    int calls = 0;
    Node* other = Node::create();
    driver.scene()->addChild(other);
    other->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, Point(1, 0)), CallFunc::create([&] { ++calls; })), 3));
    // Three rounds take 0.3 s; the rest of the second shows that no fourth one starts.
    driver.advance(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(other->getPositionX(), 3);
    int ticks = 0;
    auto* forever =
        RepeatForever::create(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++ticks; })));
    forever->setTag(9);
    other->runAction(forever);
    // Rounds of six frames end at frames 6, 12, 18, 24 and 30. If each round lost a frame when it
    // restarted, the fifth tick would be missed.
    driver.advance(1);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(other->getActionByTag(9), forever);
    other->stopActionByTag(9);
    driver.advance(1);
    EXPECT_EQ(ticks, 5);
}

TEST_F(ActionFixture, BlinkRestoresVisibilityAndStopAllActionsFreezes) {
    node->runAction(Blink::create(1.0f, 5));
    std::vector<bool> seen;
    // These 29 frames stay just inside the 1 s blink. The 30th ends it, and the node must then be
    // visible whatever phase it was in.
    for (int i = 0; i < 29; ++i) {
        driver.frames(1);
        seen.push_back(node->isVisible());
    }
    EXPECT_NE(std::count(seen.begin(), seen.end(), false), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), true), 0);
    driver.frames(1);
    EXPECT_TRUE(node->isVisible());
    node->runAction(MoveTo::create(1, Point(100, 0)));
    driver.advance(0.5);
    // Stopping leaves the node where it got to, neither back at the start nor moved on to the
    // target.
    node->stopAllActions();
    float x = node->getPositionX();
    driver.advance(1);
    EXPECT_EQ(node->getPositionX(), x);
}

TEST_F(ActionFixture, AnimateShowsFramesInTurnAndRestoresTheOriginal) {
    auto* cache = SpriteFrameCache::getInstance();
    std::vector<SpriteFrame*> frames;
    for (int i = 1; i <= 4; ++i) {
        // The x of the rectangle tells the frames apart: f1 lies at 10, f2 at 20 and so on.
        SpriteFrame* f = SpriteFrame::create("sheet.png", Rect(float(i) * 10, 0, 10, 10));
        cache->addSpriteFrame(f, "f" + std::to_string(i));
        frames.push_back(f);
    }
    Sprite* sprite = Sprite::createWithSpriteFrameName("f1");
    driver.scene()->addChild(sprite);
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f);
    // Without this the sprite would stay on f4 when the animation ends.
    animation->setRestoreOriginalFrame(true);
    Sprite* plain = Sprite::create("pic.png");
    driver.scene()->addChild(plain);
    Animation* files = Animation::create();
    files->addSpriteFrameWithFileName("a.png");
    files->addSpriteFrameWithFileName("b.png");
    files->setDelayPerUnit(0.1f);
    sprite->runAction(Animate::create(animation));
    plain->runAction(RepeatForever::create(Animate::create(files)));
    std::vector<std::string> shown;
    for (int i = 0; i < 12; ++i) {
        driver.frames(1);
        // Only changes are noted. Each picture stays for three frames, so twelve frames show all
        // four and reach the end, where the second f1 is the restored original and not a new loop.
        if (shown.empty() || shown.back() != sprite->getSpriteFrameName())
            shown.push_back(sprite->getSpriteFrameName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f1", "f2", "f3", "f4", "f1"}));
    EXPECT_EQ(sprite->getTextureRect(), Rect(10, 0, 10, 10));
    EXPECT_EQ(plain->getTextureFileName(), "a.png");  // 0.4 s: third loop start
    // Three frames are one delay unit of 0.1 s, which takes the loop from a.png to b.png.
    driver.frames(3);
    EXPECT_EQ(plain->getTextureFileName(), "b.png");
}

TEST_F(ActionFixture, CallbackExceptionsAreDroppedAndTheSequenceGoesOn) {
    testsupport::LogCapture capture;
    bool after = false;
    node->runAction(Sequence::create(CallFunc::create([] { throw std::runtime_error("kaput"); }),
                                     CallFunc::create([&] { after = true; })));
    // Both callbacks take no time, so one frame covers the throwing one and its successor. The
    // exception's text ends up in the log.
    driver.frames(1);
    EXPECT_TRUE(after);
    EXPECT_TRUE(capture.contains("kaput"));
}
