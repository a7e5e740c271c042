/*
 * Feeds touches and key presses to the dispatchers and checks who receives them and in what order.
 * Recorder and BoxLayer write their callbacks into a string vector owned by the test, which
 * compares it with the expected sequence. A touch goes from the lowest priority number upwards. A
 * delegate claims it by returning true from touchBegan, which entitles it to the later move, end
 * or cancel, and a claimant that swallows hides it from those behind. Some tests call the
 * dispatcher directly, others go through the ScreenDriver or the GLView.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/ScreenDriver.h"

using namespace engine;
using testsupport::ScreenDriver;

namespace {

// A delegate whose answer to touchBegan is fixed by claims. It keeps a pointer to the caller's
// log, so the vector has to outlive it.
struct Recorder : TouchDelegate {
    Recorder(std::vector<std::string>* log, std::string name, bool claims)
        : log(log), name(std::move(name)), claims(claims) {}
    bool touchBegan(Touch*, Event*) override {
        log->push_back(name + ".began");
        // The hook runs after the entry is logged, so a hook that throws or removes delegates
        // still leaves the began entry; when it throws, claims is not returned.
        if (onBegan) onBegan();
        return claims;
    }
    void touchMoved(Touch* t, Event*) override {
        log->push_back(name + ".moved " + std::to_string(int(t->getLocation().x)));
    }
    void touchEnded(Touch*, Event*) override { log->push_back(name + ".ended"); }
    void touchCancelled(Touch*, Event*) override { log->push_back(name + ".cancelled"); }
    std::vector<std::string>* log;
    std::string name;
    bool claims;
    std::function<void()> onBegan;
};

// A layer that claims touches inside its box.
class BoxLayer : public Layer {
public:
    ENGINE_CREATE_FUNC(BoxLayer)
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool touchBegan(Touch* touch, Event*) override {
        // A miss is not logged and returns false, so the touch goes on to the next delegate.
        if (!hitTest(touch->getLocation())) return false;
        log->push_back(name);
        return true;
    }
    void keyBackClicked() override { log->push_back(name + ".back"); }
    void keyMenuClicked() override { log->push_back(name + ".menu"); }
};

}  // namespace

TEST(TouchDispatcher, PriorityOrderSwallowingAndEqualPriorityLastFirst) {
    ScreenDriver driver;
    auto* d = Director::getInstance()->getTouchDispatcher();
    std::vector<std::string> log;
    Recorder low(&log, "low", true), first(&log, "first", true), second(&log, "second", false),
        high(&log, "high", true);
    d->addTargetedDelegate(&high, 10, true);
    d->addTargetedDelegate(&first, 0, false);
    // This delegate asks to swallow but declines the touch, and swallowing takes effect only with
    // a claim, so first and high are still asked.
    d->addTargetedDelegate(&second, 0, true);
    d->addTargetedDelegate(&low, -5, false);
    d->touchBegan(1, Point(1, 1));
    d->touchMoved(1, Point(5, 1));
    d->touchEnded(1, Point(5, 1));
    // Lowest priority first; at equal priority the later registration ("second") first. Nobody swallows
    // yet, so every claimant gets the rest of the touch.
    EXPECT_EQ(log, (std::vector<std::string>{"low.began", "second.began", "first.began", "high.began",
                                             "low.moved 5", "first.moved 5", "high.moved 5", "low.ended",
                                             "first.ended", "high.ended"}));
    log.clear();
    // The same priority keeps first in its place behind second; just the flag changes. It claims
    // and swallows, so high is not asked any more.
    d->addTargetedDelegate(&first, 0, true);  // now swallows
    d->touchBegan(2, Point(1, 1));
    d->touchEnded(2, Point(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"low.began", "second.began", "first.began", "low.ended",
                                             "first.ended"}));
    log.clear();
    // high was registered with the swallow flag. Moved from 10 to -10 it is asked first, claims,
    // and leaves nothing for the rest.
    d->setPriority(&high, -10);
    d->touchBegan(3, Point(1, 1));
    d->touchCancelled(3, Point(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"high.began", "high.cancelled"}));
}

TEST(TouchDispatcher, RegisteringAgainKeepsOrMovesTheHandlerByItsPriority) {
    ScreenDriver driver;
    auto* d = Director::getInstance()->getTouchDispatcher();
    std::vector<std::string> log;
    Recorder a(&log, "a", false), b(&log, "b", false), c(&log, "c", false);
    d->addTargetedDelegate(&a, 0, false);
    d->addTargetedDelegate(&b, 5, false);
    d->addTargetedDelegate(&c, 0, false);
    EXPECT_EQ(d->orderedDelegates(), (std::vector<TouchDelegate*>{&c, &a, &b}));
    d->addTargetedDelegate(&a, 0, true);  // the same priority: stays where it is
    EXPECT_EQ(d->orderedDelegates(), (std::vector<TouchDelegate*>{&c, &a, &b}));
    EXPECT_TRUE(d->isSwallowing(&a));
    d->addTargetedDelegate(&c, 7, false);  // behind b now
    EXPECT_EQ(d->orderedDelegates(), (std::vector<TouchDelegate*>{&a, &b, &c}));
    d->addTargetedDelegate(&b, -1, false);
    EXPECT_EQ(d->orderedDelegates(), (std::vector<TouchDelegate*>{&b, &a, &c}));
    d->removeDelegate(&a);
    d->addTargetedDelegate(&a, 7, false);  // a new registration comes first among its priority
    EXPECT_EQ(d->orderedDelegates(), (std::vector<TouchDelegate*>{&b, &a, &c}));
}

TEST(TouchDispatcher, RemovalDuringDispatchAndExceptions) {
    ScreenDriver driver;
    testsupport::LogCapture capture;
    auto* d = Director::getInstance()->getTouchDispatcher();
    std::vector<std::string> log;
    Recorder a(&log, "a", false), b(&log, "b", true), c(&log, "c", true);
    d->addTargetedDelegate(&a, 1, false);
    d->addTargetedDelegate(&b, 2, false);
    d->addTargetedDelegate(&c, 3, false);
    // a is asked before b, so b is removed in the middle of the dispatch and must be skipped when
    // its turn would come.
    a.onBegan = [&] { d->removeDelegate(&b); };
    c.onBegan = [] { throw std::runtime_error("bad touch"); };
    d->touchBegan(1, Point());
    d->touchEnded(1, Point());
    EXPECT_EQ(log, (std::vector<std::string>{"a.began", "c.began"}));  // b removed, c threw: not claimed
    EXPECT_TRUE(capture.contains("bad touch"));
    EXPECT_FALSE(d->isRegistered(&b));
    // A claimant removed between began and ended gets nothing more.
    log.clear();
    // Without its hook c claims the touch. The hook of a still runs and asks to remove b a second
    // time, which must do nothing.
    c.onBegan = nullptr;
    d->touchBegan(2, Point());
    d->removeDelegate(&c);
    d->touchEnded(2, Point());
    EXPECT_EQ(log, (std::vector<std::string>{"a.began", "c.began"}));
}

TEST(TouchDispatcher, LayersRegisterWhileRunningAndHitTestThroughParents) {
    std::vector<std::string> log;  // outlives the driver, whose reset exits the scene
    ScreenDriver driver;
    driver.run(Scene::create());
    Node* holder = Node::create();
    holder->setScale(0.5f);
    driver.scene()->addChild(holder);
    auto* under = BoxLayer::create();
    under->log = &log;
    under->name = "under";
    // Enabled before the layer is on a running scene: registration waits until then, as the two
    // isRegistered checks on over show.
    under->setTouchEnabled(true);
    auto* over = BoxLayer::create();
    over->log = &log;
    over->name = "over";
    over->setContentSize(Size(100, 100));
    over->setTouchEnabled(true);
    // The lower number has over asked before under. Its claim also keeps the touch from under, as
    // the first tap logs over alone.
    over->setTouchPriority(-1);
    EXPECT_FALSE(Director::getInstance()->getTouchDispatcher()->isRegistered(over));
    driver.scene()->addChild(under);
    holder->addChild(over);
    EXPECT_TRUE(Director::getInstance()->getTouchDispatcher()->isRegistered(over));
    driver.tapAt(Point(40, 40));  // inside the scaled box (0..50)
    driver.tapAt(Point(70, 70));  // outside it: reaches the layer below
    holder->setVisible(false);
    driver.tapAt(Point(40, 40));  // hidden parent: no hit
    EXPECT_EQ(log, (std::vector<std::string>{"over", "under", "under"}));
    holder->removeFromParent();
    EXPECT_FALSE(Director::getInstance()->getTouchDispatcher()->isRegistered(over));
}

TEST(TouchDispatcher, MenuSelectsActivatesAndRespectsVisibilityAndPriority) {
    ScreenDriver driver;
    driver.run(Scene::create());
    std::vector<std::string> log;
    auto* item = MenuItemLabel::create(LabelTTF::create("确定", "fonts/font.ttf", 40),
                                       [&](Ref*) { log.push_back("ok"); });
    item->setPosition(360, 600);
    auto* other = MenuItemImage::create("btn.png", "btn_on.png", [&](Ref*) { log.push_back("img"); });
    other->setPosition(100, 100);
    Menu* menu = Menu::create(item, other, nullptr);
    // With the menu at the origin the items' positions are also scene coordinates, which the drag
    // and the taps by point rely on.
    menu->setPosition(0, 0);
    auto* below = BoxLayer::create();
    below->log = &log;
    below->name = "below";
    below->setTouchEnabled(true);
    driver.scene()->addChild(below);
    driver.scene()->addChild(menu);
    EXPECT_EQ(item->getContentSize(), Size(80, 48));
    EXPECT_TRUE(driver.tap(item));
    EXPECT_TRUE(driver.tap(other));
    driver.tapAt(Point(600, 1000));  // no item: the menu lets it pass
    EXPECT_EQ(log, (std::vector<std::string>{"ok", "img", "below"}));
    log.clear();
    // Began on the item, moved off: nothing activates.
    driver.drag(Point(360, 600), Point(600, 1000));
    item->setEnabled(false);
    driver.tapAt(Point(360, 600));
    item->setEnabled(true);
    menu->setVisible(false);
    driver.tapAt(Point(360, 600));
    // The drag leaves no entry: the menu claimed it at the start, so neither the item nor the
    // layer below acts. The two entries come from the taps on the disabled item and on the hidden
    // menu, which both pass through.
    EXPECT_EQ(log, (std::vector<std::string>{"below", "below"}));
    menu->setVisible(true);
    // A pop-up layer at a lower priority swallows everything first.
    auto* blocker = BoxLayer::create();
    blocker->log = &log;
    blocker->name = "blocker";
    // One less than the menu's priority, so this layer is asked before the menu.
    blocker->setTouchPriority(Menu::kMenuHandlerPriority - 1);
    blocker->setTouchEnabled(true);
    driver.scene()->addChild(blocker);
    log.clear();
    driver.tap(item);
    EXPECT_EQ(log, (std::vector<std::string>{"blocker"}));
}

TEST(TouchDispatcher, MenuItemRemovingItsMenuInItsCallbackIsSafe) {
    ScreenDriver driver;
    driver.run(Scene::create());
    int calls = 0;
    MenuItem* item = MenuItemLabel::create(LabelTTF::create("关闭", "fonts/font.ttf", 30), [&](Ref* sender) {
        ++calls;
        // The sender is the item, its parent the menu. The menu leaves the scene while it is still
        // handling the touch that triggered this call, so menu and item have to stay alive until
        // the handler returns.
        static_cast<Node*>(sender)->getParent()->removeFromParent();
    });
    item->setPosition(0, 0);
    driver.scene()->addChild(Menu::create({item}));
    driver.tap(item);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(driver.scene()->getChildren().empty());
    driver.frames(1);
    driver.tapAt(Point(360, 600));
    EXPECT_EQ(calls, 1);
}

TEST(KeypadDispatcher, BackAndMenuGoToEveryRunningLayerInRegistrationOrder) {
    ScreenDriver driver;
    testsupport::LogCapture capture;
    driver.run(Scene::create());
    std::vector<std::string> log;
    // Keypad input is enabled before the layer is on a scene, so the call alone registers nothing;
    // entering the running scene does.
    auto make = [&](const std::string& name) {
        auto* l = BoxLayer::create();
        l->log = &log;
        l->name = name;
        l->setKeypadEnabled(true);
        return l;
    };
    auto* a = make("a");
    auto* b = make("b");
    // b is added first, so it comes first in the log, although a was created before it.
    driver.scene()->addChild(b);
    driver.scene()->addChild(a);
    auto* off = make("off");  // not on the scene: not registered
    (void)off;
    driver.pressBack();
    driver.pressMenu();
    EXPECT_EQ(log, (std::vector<std::string>{"b.back", "a.back", "b.menu", "a.menu"}));
    log.clear();
    b->setKeypadEnabled(false);
    a->removeFromParent();
    driver.pressBack();
    EXPECT_TRUE(log.empty());
}

// A device reports touches inside its frame only; a touch asked for outside it (a script tapping a
// node that lies off the screen) reaches nothing, however the design space extends there.
TEST(GLView, TouchesBeginningOutsideTheFrameAreDropped) {
    ScreenDriver driver;
    GLView* view = Director::getInstance()->getOpenGLView();
    view->setFrameSize(1080, 1920);
    view->setDesignResolutionSize(720, 1200, ResolutionPolicy::ExactFit);
    std::vector<std::string> log;
    Recorder all(&log, "all", true);
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&all, 0, true);
    struct Case {
        float x, y;
        bool dispatched;
    };
    // The frame's edges belong to it: 0, 1080 and 1920 pass, while -0.5 and 1081 do not.
    const Case cases[] = {{540, 960, true}, {0, 0, true},     {1080, 1920, true}, {-1, 960, false},
                          {1081, 960, false}, {540, -0.5f, false}, {540, 1921, false}};
    for (const Case& c : cases) {
        log.clear();
        view->handleTouchBegin(7, c.x, c.y);
        // The move and the end lie inside the frame. After a dropped begin they must still be
        // ignored, so the log stays empty.
        view->handleTouchMove(7, 540, 960);
        view->handleTouchEnd(7, 540, 960);
        // The moved entry is in design units: 540 * 720 / 1080 = 360.
        const std::vector<std::string> expected =
            c.dispatched ? std::vector<std::string>{"all.began", "all.moved 360", "all.ended"}
                         : std::vector<std::string>{};
        EXPECT_EQ(log, expected) << c.x << "," << c.y;
    }
    // The dispatcher was given the address of a local; it is taken out while the object still
    // exists.
    Director::getInstance()->getTouchDispatcher()->removeDelegate(&all);
}
