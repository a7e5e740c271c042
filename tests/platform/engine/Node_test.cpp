/*
 * Checks the node tree and the frame loop: child order, transforms, hit tests, scene entry and
 * exit, timers, actions and object lifetime. Tests of running nodes put a scene on through
 * ScreenDriver, step it by frames or seconds, and often compare a log that Probe nodes fill in
 * call order. The driver steps 30 frames to the second, so firings can be counted exactly. The log
 * must be declared before the driver, because taking the driver down still makes probes write to
 * it. A node from create lasts only until a frame ends unless a parent or a retain holds it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/ScreenDriver.h"

using namespace engine;
using testsupport::ScreenDriver;

namespace {

// Records its life-cycle calls and timer firings into a shared log.
class Probe : public Layer {
public:
    // create takes no arguments, so log and name are set after it. Both must be in place before
    // the probe enters a scene, as its hooks write through log.
    static Probe* make(std::vector<std::string>* log, const std::string& name) {
        auto* p = Probe::create();
        p->log = log;
        p->name = name;
        return p;
    }
    ENGINE_CREATE_FUNC(Probe)
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onEnter() override {
        Layer::onEnter();
        log->push_back(name + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        log->push_back(name + ".finish");
    }
    void onExit() override {
        // Written before the base call, so this line marks the start of the exit, while the enter
        // line marks the end of the entry.
        log->push_back(name + ".exit");
        Layer::onExit();
    }
    void tickA(float) { log->push_back(name + ".A"); }
    void tickB(float) { log->push_back(name + ".B"); }
    // Removes its own timer while that timer is firing; the selector is the key it is found by.
    void selfStop(float) {
        log->push_back(name + ".stop");
        unschedule(schedule_selector(Probe::selfStop));
    }
    void update(float) override { log->push_back(name + ".update"); }
};

size_t countOf(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
}

// A running scene holding one probe.
struct ProbeFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the driver, whose reset exits the scene
    // Members are destroyed in reverse order, so the driver goes first and p.exit still has a log
    // to land in.
    ScreenDriver driver;
    Probe* p = nullptr;
    void SetUp() override {
        Scene* scene = Scene::create();
        p = Probe::make(&log, "p");
        scene->addChild(p);
        driver.run(scene);
        // Drops p.enter and p.finish, so a test sees only what it causes itself.
        log.clear();
    }
};

}  // namespace

TEST(Node, ChildrenOrderedByZThenInsertionAndReorder) {
    ScreenDriver driver;
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 5, 1);
    parent->addChild(b, -1, 2);
    parent->addChild(c, 5, 3);
    parent->addChild(d, 0, 4);
    // Sorted by z: b at -1, d at 0, then a and c at 5 in the order they were added.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));
    parent->reorderChild(a, 5);  // same z: goes after its equals
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, c, a}));
    b->setZOrder(10);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, c, a, b}));
    EXPECT_EQ(parent->getChildByTag(3), c);
    EXPECT_EQ(c->getParent(), parent);
    parent->removeChildByTag(3);
    EXPECT_EQ(parent->getChildByTag(3), nullptr);
    // c can still be read after its removal because no frame has run to empty the pool.
    EXPECT_EQ(c->getParent(), nullptr);
    parent->removeAllChildren();
    EXPECT_TRUE(parent->getChildren().empty());
    // A node with a parent, the node itself or an ancestor cannot be added.
    Node* other = Node::create();
    other->addChild(a);
    parent->addChild(other);
    // Refused because a already sits in other; it is not moved.
    parent->addChild(a);
    EXPECT_EQ(a->getParent(), other);
    // The chain is parent, other, a, so this would close a loop. The call leaves the tree as it
    // was.
    a->addChild(parent);
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST(Node, DefaultsAnchorsAndSizes) {
    ScreenDriver driver;
    EXPECT_EQ(Node::create()->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(Sprite::create()->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(LabelTTF::create("a", "fonts/font.ttf", 20)->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(MenuItem::create()->getAnchorPoint(), Point(0.5f, 0.5f));
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(layer->getContentSize(), Size(720, 1200));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(720, 1200));
    LayerColor* color = LayerColor::create(Color4B(10, 20, 30, 200));
    EXPECT_EQ(color->getContentSize(), Size(720, 1200));
    EXPECT_EQ(color->getOpacity(), 200);
    color->initWithColor(Color4B(1, 2, 3, 4), 100, 50);
    EXPECT_EQ(color->getContentSize(), Size(100, 50));
    EXPECT_EQ(color->getColor(), Color3B(1, 2, 3));
    color->changeWidth(70);
    EXPECT_EQ(color->getContentSize(), Size(70, 50));
}

TEST(Node, WorldTransformsRespectAnchorScaleAndRotation) {
    ScreenDriver driver;
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(40, 20));
    child->setAnchorPoint(Point(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);
    // Child box in parent space: centred on (10, 10); in world doubled and moved.
    EXPECT_EQ(child->boundingBox(), Rect(-10, 0, 40, 20));
    // World is 100 + 2 * x and 200 + 2 * y: the corner (-10, 0) gives (80, 200), and 40 by 20
    // becomes 80 by 40.
    EXPECT_EQ(child->worldBoundingBox(), Rect(80, 200, 80, 40));
    EXPECT_EQ(child->convertToWorldSpace(Point(20, 10)), Point(120, 220));
    EXPECT_EQ(child->convertToNodeSpace(Point(120, 220)), Point(20, 10));
    // 90 degrees clockwise: the node's +x axis points down in the parent.
    child->setRotation(90);
    // Rotation turns around the anchor. This point lies 20 right of the centre, so it ends 20
    // below it: (10, -10) in the parent, (120, 180) in the world. Float sine and cosine are not
    // exact, hence the tolerance.
    Point p = child->convertToWorldSpace(Point(40, 10));  // right edge centre
    EXPECT_NEAR(p.x, 120, 1e-3);
    EXPECT_NEAR(p.y, 180, 1e-3);
    Rect r = child->worldBoundingBox();
    // The world box stays upright around the turned node, so 80 by 40 becomes 40 by 80.
    EXPECT_NEAR(r.size.width, 40, 1e-3);
    EXPECT_NEAR(r.size.height, 80, 1e-3);
}

TEST(Node, HitTestsThroughScaledAndHiddenParents) {
    ScreenDriver driver;
    Node* root = Node::create();
    Node* mid = Node::create();
    // Only x is halved: the leaf covers 100 to 150 in x and 100 to 200 in y. The points below lie
    // one unit inside or outside those edges.
    mid->setScaleX(0.5f);
    mid->setPosition(100, 100);
    Node* leaf = Node::create();
    leaf->setContentSize(Size(100, 100));
    root->addChild(mid);
    mid->addChild(leaf);
    struct Case {
        Point p;
        bool hit;
    };
    for (const Case& c : {Case{{101, 101}, true}, Case{{149, 199}, true}, Case{{151, 150}, false},
                          Case{{99, 150}, false}, Case{{120, 201}, false}}) {
        EXPECT_EQ(leaf->hitTest(c.p), c.hit) << c.p.x << "," << c.p.y;
    }
    mid->setVisible(false);
    EXPECT_FALSE(leaf->isVisibleInTree());
    EXPECT_FALSE(leaf->hitTest(Point(120, 120)));
    mid->setVisible(true);
    // A zero scale cannot be inverted to bring a point into the leaf's space, so even the leaf's
    // own corner is no hit.
    mid->setScale(0);
    EXPECT_FALSE(leaf->hitTest(Point(100, 100)));
}

TEST(Node, EnterExitOrderAndReplaceScene) {
    std::vector<std::string> log;  // outlives the driver, whose reset exits the scene
    ScreenDriver driver;
    Scene* first = Scene::create();
    first->addChild(Probe::make(&log, "one"));
    driver.run(first);
    EXPECT_EQ(log, (std::vector<std::string>{"one.enter", "one.finish"}));
    // Adding to a running node enters at once.
    first->addChild(Probe::make(&log, "late"));
    EXPECT_EQ(log.back(), "late.finish");
    log.clear();
    Scene* second = Scene::create();
    second->addChild(Probe::make(&log, "two"));
    Director::getInstance()->replaceScene(second);
    EXPECT_TRUE(log.empty());  // applied within the next frame
    EXPECT_EQ(Director::getInstance()->getRunningScene(), first);
    driver.frames(1);
    // Both old probes exit before the new one enters.
    EXPECT_EQ(log, (std::vector<std::string>{"one.exit", "late.exit", "two.enter", "two.finish"}));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), second);
}

TEST_F(ProbeFixture, ReplaceSceneComesAfterTimersAndActionsOfTheFrame) {
    Probe* probe = p;
    Scene* second = Scene::create();
    second->addChild(Probe::make(&log, "q"));
    // With no delay the timer asks for the swap in the coming frame. p must not exit until the
    // action of that same frame has run.
    probe->scheduleOnce([&](float) { Director::getInstance()->replaceScene(second); }, "swap", 0);
    probe->runAction(CallFunc::create([&] { log.push_back("action"); }));
    driver.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"action", "p.exit", "q.enter", "q.finish"}));
}

TEST_F(ProbeFixture, TimersFireInScheduleOrderWithFirstDelayAndRepeat) {
    // B goes in before A and both fall due in the same frame, so the log shows schedule order.
    p->schedule(schedule_selector(Probe::tickB), 0.5f);
    p->schedule(schedule_selector(Probe::tickA), 0.5f);
    // The numbers after the key are interval, repeat and delay: no repeat means a single firing,
    // 0.2 s from now.
    p->schedule([&](float) { log.push_back("p.once"); }, "once", 0, 0, 0.2f);
    driver.advance(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"p.once"}));
    driver.advance(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"p.once", "p.B", "p.A"}));
    // Rescheduling keeps one entry and the time counted so far.
    p->schedule(schedule_selector(Probe::tickA), 0.5f);
    driver.advance(0.5);
    // One firing at 0.5 s and one at 1.0 s make two; a duplicate entry would have made three.
    EXPECT_EQ(countOf(log, "p.A"), 2u);
    EXPECT_EQ(countOf(log, "p.once"), 1u);
    p->unscheduleAllSelectors();
    driver.advance(1);
    EXPECT_EQ(countOf(log, "p.A"), 2u);
}

TEST_F(ProbeFixture, UnscheduleInsideCallbackAndUpdate) {
    p->schedule(schedule_selector(Probe::selfStop), 0.1f);
    p->scheduleUpdate();
    driver.advance(1);
    // The 0.1 s timer had time for about ten firings but stopped itself in the first. The update
    // runs once a frame, 30 in the second.
    EXPECT_EQ(countOf(log, "p.stop"), 1u);
    EXPECT_EQ(countOf(log, "p.update"), 30u);
    p->unscheduleUpdate();
    driver.frames(3);
    EXPECT_EQ(countOf(log, "p.update"), 30u);
}

TEST(Node, TimersAndActionsOfANodeOffTheSceneWaitUntilItEnters) {
    std::vector<std::string> log;  // outlives the driver, whose reset exits the scene
    ScreenDriver driver;
    driver.run(Scene::create());
    Probe* p = Probe::make(&log, "p");
    p->schedule(schedule_selector(Probe::tickA), 0.1f);
    p->runAction(MoveTo::create(0.5f, Point(50, 0)));
    // Without a parent only the pool holds the probe, and the frames below would free it. The
    // reference is given back once addChild has taken its own.
    p->retain();
    driver.advance(1);
    EXPECT_EQ(countOf(log, "p.A"), 0u);
    EXPECT_EQ(p->getPosition(), Point(0, 0));
    driver.scene()->addChild(p);
    p->release();
    // The second spent off the scene does not count. Half a second now finishes the 0.5 s move and
    // gives 0.5 / 0.1 = 5 firings.
    driver.advance(0.5);
    EXPECT_EQ(p->getPosition(), Point(50, 0));
    EXPECT_EQ(countOf(log, "p.A"), 5u);
    // Removed without cleanup: paused, and resumed when added again.
    p->retain();
    p->removeFromParentAndCleanup(false);
    driver.advance(1);
    EXPECT_EQ(countOf(log, "p.A"), 5u);
    driver.scene()->addChild(p);
    p->release();
    // One more interval brings one more firing; the second spent paused adds none.
    driver.advance(0.1);
    EXPECT_EQ(countOf(log, "p.A"), 6u);
    // Removed with cleanup: the timers are gone.
    p->retain();
    // This form cleans up, unlike the call with false above, so adding the node again brings no
    // timer back.
    p->removeFromParent();
    driver.scene()->addChild(p);
    p->release();
    driver.advance(1);
    EXPECT_EQ(countOf(log, "p.A"), 6u);
}

TEST(Node, NodeRemovingItselfInItsOwnCallbackStaysValidUntilFrameEnd) {
    ScreenDriver driver;
    driver.run(Scene::create());
    Node* node = Node::create();
    node->setTag(42);
    driver.scene()->addChild(node);
    bool sawAfter = false;
    node->schedule(
        [&, node](float) {
            // Also drops the timer whose callback is running right now.
            node->removeFromParent();
            // Still alive: the removal handed it to the pool.
            node->setPosition(1, 2);
            sawAfter = node->getParent() == nullptr && node->getPosition() == Point(1, 2);
        },
        "bye", 0, 0, 0);
    Node* byAction = Node::create();
    driver.scene()->addChild(byAction);
    // The first step removes the node that owns the running sequence, and the second is aimed at
    // that same node. The test asks only that the frames go through and the scene ends up empty.
    byAction->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                         CallFuncN::create([](Node* n) { n->setTag(7); })));
    driver.frames(2);
    EXPECT_TRUE(sawAfter);
    EXPECT_EQ(driver.scene()->getChildByTag(42), nullptr);
    EXPECT_TRUE(driver.scene()->getChildren().empty());
}

TEST(Node, ExceptionsInTimersAreLoggedAndDropped) {
    ScreenDriver driver;
    testsupport::LogCapture capture;
    driver.run(Scene::create());
    int after = 0;
    // With no interval given, a timer runs each frame. bad is scheduled ahead of good and throws
    // each time, yet good must still count 3 in 3 frames.
    driver.scene()->schedule([](float) { throw std::runtime_error("boom"); }, "bad");
    driver.scene()->schedule([&](float) { ++after; }, "good");
    driver.frames(3);
    EXPECT_EQ(after, 3);
    EXPECT_TRUE(capture.contains("boom"));
}

namespace {
// On entering, removes its next sibling.
class Remover : public Node {
public:
    ENGINE_CREATE_FUNC(Remover)
    Node* victim = nullptr;
    void onEnter() override {
        Node::onEnter();
        // Runs while the scene is still taking its children through onEnter.
        if (victim) victim->removeFromParent();
    }
};
}  // namespace

TEST(Node, SiblingRemovedWhileTheTreeEntersDoesNotEnter) {
    ScreenDriver driver;
    Scene* scene = Scene::create();
    Remover* remover = Remover::create();
    // Holds the victim past its removal, so its state can be read after the run.
    RefPtr<Node> victim(Node::create());
    remover->victim = victim.get();
    // The remover must go in first: at equal z children enter in the order they were added, and
    // the victim's turn has to come after the removal.
    scene->addChild(remover);
    scene->addChild(victim.get());
    driver.run(scene);
    EXPECT_TRUE(remover->isRunning());
    EXPECT_FALSE(victim->isRunning());
    EXPECT_EQ(victim->getParent(), nullptr);
}

namespace {

// Counts its destructions; its init fails the way the test asks.
class Fragile : public Node {
public:
    ENGINE_CREATE_FUNC(Fragile)
    enum class Init { Succeeds, Fails, Throws };
    // Static because create passes no arguments: a test sets next before the call. destroyed is
    // shared in the same way, so it is reset before counting.
    static Init next;
    static int destroyed;
    ~Fragile() override { ++destroyed; }
    // Fails only after a child and a timer exist, so create has a half-built node to clear away.
    bool init() override {
        if (!Node::init()) return false;
        addChild(Node::create());  // something built before the failure
        schedule([](float) {}, "tick", 0.5f);
        if (next == Init::Throws) throw std::runtime_error("init failed");
        return next == Init::Succeeds;
    }
};
Fragile::Init Fragile::next = Fragile::Init::Succeeds;
int Fragile::destroyed = 0;

// A scene whose entry steps throw as asked.
class ThrowingScene : public Scene {
public:
    ENGINE_CREATE_FUNC(ThrowingScene)
    bool throwOnEnter = false;
    bool throwOnFinish = false;
    bool throwOnExit = false;
    // The base call completes before the throw, so the scene is already entered when the exception
    // leaves. This lets its timer go on ticking.
    void onEnter() override {
        Scene::onEnter();
        if (throwOnEnter) throw std::runtime_error("enter failed");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        if (throwOnFinish) throw std::runtime_error("finish failed");
    }
    void onExit() override {
        Scene::onExit();
        if (throwOnExit) throw std::runtime_error("exit failed");
    }
};

}  // namespace

TEST(Node, CreateDeletesTheObjectWhenInitFailsOrThrows) {
    ScreenDriver driver;
    driver.run(Scene::create());
    Fragile::destroyed = 0;
    Fragile::next = Fragile::Init::Fails;
    EXPECT_EQ(Fragile::create(), nullptr);
    // Deleted within create itself, with no frame in between. In the throwing case below the
    // exception still reaches the caller.
    EXPECT_EQ(Fragile::destroyed, 1);
    Fragile::next = Fragile::Init::Throws;
    EXPECT_THROW(Fragile::create(), std::runtime_error);
    EXPECT_EQ(Fragile::destroyed, 2);
    driver.frames(30);  // the deleted objects' timers are gone with them

    Fragile::next = Fragile::Init::Succeeds;
    Fragile* made = Fragile::create();
    ASSERT_NE(made, nullptr);
    // Only the pool holds the new object, so it lives through this check and goes with the next
    // frame.
    EXPECT_EQ(Fragile::destroyed, 2);
    driver.frames(1);  // the pool lets go of the unused object
    EXPECT_EQ(Fragile::destroyed, 3);
}

TEST(Node, ExceptionsOfSceneEntryExitAndFrameHooksAreLoggedAndTheLoopGoesOn) {
    ScreenDriver driver;
    testsupport::LogCapture capture;
    ThrowingScene* first = ThrowingScene::create();
    first->throwOnEnter = true;
    first->throwOnExit = true;
    int ticks = 0;
    first->schedule([&](float) { ++ticks; }, "tick");
    EXPECT_NO_THROW(driver.run(first));
    EXPECT_EQ(driver.scene(), first);
    EXPECT_TRUE(capture.contains("enter failed"));
    int hooks = 0;
    // Registered first and throwing each frame, so the count kept by the second hook shows that a
    // failing one does not stop the next.
    Director::getInstance()->addFrameHook([](int64_t) { throw std::runtime_error("hook failed"); });
    Director::getInstance()->addFrameHook([&](int64_t) { ++hooks; });
    EXPECT_NO_THROW(driver.frames(2));
    EXPECT_EQ(hooks, 2);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(capture.contains("hook failed"));

    ThrowingScene* second = ThrowingScene::create();
    second->throwOnFinish = true;
    // The old scene throws on exit and the new one on finish, both in the next frame. Neither may
    // stop the swap.
    Director::getInstance()->replaceScene(second);
    EXPECT_NO_THROW(driver.frames(1));
    EXPECT_EQ(driver.scene(), second);
    EXPECT_TRUE(capture.contains("exit failed"));
    EXPECT_TRUE(capture.contains("finish failed"));
    EXPECT_NO_THROW(driver.frames(1));
    // Two frames before the swap, one with it and one after it make four.
    EXPECT_EQ(hooks, 4);
}
