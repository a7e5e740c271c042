/*
 * Sends taps and raw finger steps to a running scene and checks which widget answers. A widget
 * root on the scene registers with the touch dispatcher, which asks handlers from the lowest
 * priority number up; the root then searches its own tree for the widget under the finger. Tests
 * build the tree first, attach it to the scene, send touches, then compare click counters, event
 * lists and the count of a catch-all layer placed behind the widgets. Later tests cover what
 * happens when listeners throw, or when widgets leave the scene in mid-touch. The last test checks
 * that the driver finds widgets by their text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Menu.h"
#include "platform/ui/UI.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using engine::Point;
using engine::Size;
using ui::Button;
using ui::Layout;
using ui::TouchEventType;
using ui::Widget;

// A button without picture of the given size centred at `centre`, counting its clicks.
Button* makeButton(const Point& centre, const Size& size, int* clicks) {
    // No anchor is set, because a button's default anchor is its middle, which is what makes the
    // position the centre. The listener keeps the raw pointer, so the counter must outlive every
    // tap on the button.
    Button* button = Button::create();
    button->setContentSize(size);
    button->setPosition(centre);
    button->addClickListener([clicks](Widget*) { ++*clicks; });
    return button;
}

// A full-window layout root with its touch on.
Layout* makePage(int priority = 0) {
    Layout* page = Layout::create();
    page->setContentSize(Size(720, 1200));
    page->setTouchEnabled(true);
    // A root has priority 0 unless told otherwise, so 0 needs no call.
    if (priority != 0) page->setTouchPriority(priority);
    return page;
}

// An engine layer that claims every touch at a priority and counts them.
class CatchAll : public engine::Layer {
public:
    // The layer is autoreleased, so a test must add it to the scene to keep it past the end of the
    // frame.
    static CatchAll* create(int priority) {
        auto* layer = new CatchAll();
        layer->init();
        layer->autorelease();
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        return layer;
    }
    // Counts the touches that handlers asked earlier let through. The tests use priority 10, so
    // widget roots at 0 come first and a count that stays the same means a root swallowed the
    // touch.
    bool touchBegan(engine::Touch*, engine::Event*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class WidgetTouch : public uitest::UiTest {};

TEST_F(WidgetTouch, MenuAtMinus128WinsOverLayoutAtZero) {
    int buttonClicks = 0, menuClicks = 0;
    Layout* page = makePage();
    page->addChild(makeButton(Point(360, 600), Size(200, 100), &buttonClicks));
    scene->addChild(page);

    auto* item = engine::MenuItem::create([&](engine::Ref*) { ++menuClicks; });
    item->setContentSize(Size(200, 100));
    item->setAnchorPoint(Point(0.5f, 0.5f));
    auto* menu = engine::Menu::create({item});
    // With the menu at the origin, the item's position is also its place in the scene, right on
    // top of the page's button.
    menu->setPosition(Point(0, 0));
    item->setPosition(Point(360, 600));
    scene->addChild(menu);  // added after the page and drawn over it

    // Item and button both cover x 260 to 460 and y 550 to 650, so only the order of asking
    // decides. The menu keeps its default priority, which goes ahead of the page's 0.
    tap(Point(360, 600));
    EXPECT_EQ(menuClicks, 1);
    EXPECT_EQ(buttonClicks, 0);

    // Away from the menu item the page's button still works.
    Button* other = makeButton(Point(360, 200), Size(200, 100), &buttonClicks);
    // The page is already registered; a child added now is found through it without any further
    // step.
    page->addChild(other);
    tap(Point(360, 200));
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(menuClicks, 1);
}

TEST_F(WidgetTouch, DisabledParentBlocksItsSubtreeAndLetsTheTouchGoOn) {
    int clicks = 0;
    auto* below = CatchAll::create(10);
    scene->addChild(below);
    Layout* page = makePage();
    Layout* panel = Layout::create();
    panel->setContentSize(Size(720, 1200));
    panel->setTouchEnabled(true);
    panel->addChild(makeButton(Point(360, 600), Size(200, 100), &clicks));
    page->addChild(panel);
    scene->addChild(page);

    // Disabling the panel shuts out the button inside it, although the button itself stays
    // enabled. The page is still on, but a root layout does not take a touch merely because it
    // covers the point, so the layer at 10 gets it.
    panel->setEnabled(false);
    tap(Point(360, 600));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below->began, 1) << "nothing in the page took the touch, so it goes on";

    panel->setEnabled(true);
    tap(Point(360, 600));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below->began, 1);
}

TEST_F(WidgetTouch, RootWithTouchOffBlocksItsChildrenUntilTurnedOn) {
    int clicks = 0;
    Layout* bar = Layout::create();  // touch off when built, like the hub's tab bar
    bar->setContentSize(Size(720, 150));
    bar->addChild(makeButton(Point(72, 60), Size(140, 120), &clicks));
    scene->addChild(bar);
    EXPECT_FALSE(bar->isTouchRegistered());

    tap(Point(72, 60));
    EXPECT_EQ(clicks, 0);

    // Switching touch on or off for a root that is already on the scene registers or unregisters
    // it at once; it need not be added again.
    bar->setTouchEnabled(true);
    EXPECT_TRUE(bar->isTouchRegistered());
    tap(Point(72, 60));
    EXPECT_EQ(clicks, 1);

    bar->setTouchEnabled(false);
    EXPECT_FALSE(bar->isTouchRegistered());
    tap(Point(72, 60));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouch, RegistersOnlyWhileOnTheSceneAndOnlyAsARoot) {
    Layout* page = makePage();
    Layout* inner = makePage();
    // Both layouts have touch on, so being nested is the one thing that keeps the inner one
    // unregistered. It gets its touches through the page.
    page->addChild(inner);
    EXPECT_FALSE(page->isTouchRegistered()) << "not on the running scene yet";
    scene->addChild(page);
    EXPECT_TRUE(page->isTouchRegistered());
    EXPECT_FALSE(inner->isTouchRegistered()) << "a widget inside another is not a root";
    EXPECT_EQ(touches()->getPriority(page), 0);
    // A new priority also reaches the dispatcher while the page is registered.
    page->setTouchPriority(-128);
    EXPECT_EQ(touches()->getPriority(page), -128);

    page->removeFromParent();
    EXPECT_FALSE(page->isTouchRegistered());
    EXPECT_FALSE(touches()->isRegistered(page));
}

TEST_F(WidgetTouch, FullWindowPanelOfATipSwallowsButAPageDoesNotBlockTheTabBar) {
    int pageClicks = 0, tabClicks = 0, tipClicks = 0;
    Layout* tabBar = makePage();
    tabBar->setContentSize(Size(720, 150));
    tabBar->addChild(makeButton(Point(72, 60), Size(140, 120), &tabClicks));
    scene->addChild(tabBar, 20);
    Layout* page = makePage();  // a page over the bar with no panel of its own under the finger
    page->addChild(makeButton(Point(360, 600), Size(200, 100), &pageClicks));
    scene->addChild(page, 20);

    // Bar and page share priority 0 and z 20. The page covers (72, 60) too but has no
    // touch-enabled child there, so it declines and the bar's button gets the tap.
    tap(Point(72, 60));
    EXPECT_EQ(tabClicks, 1);
    tap(Point(360, 600));
    EXPECT_EQ(pageClicks, 1);

    // A tip: a layout at -128 with a touch-enabled full-window colour panel and its own button.
    Layout* tip = makePage(-128);
    Layout* dim = Layout::createColorPanel(engine::Color4B(0, 0, 0, 200), Size(720, 1200));
    dim->setTouchEnabled(true);
    // The panel must go in before the button: at equal z the later sibling lies on top, and the
    // other way round the panel would take the tap meant for the button.
    tip->addChild(dim);
    tip->addChild(makeButton(Point(360, 400), Size(200, 100), &tipClicks));
    scene->addChild(tip, 9999);

    // Both points clicked a button a moment ago, so unchanged counters show that the panel took
    // these taps. Unlike the tip's root, the panel is a touch-enabled child and claims its whole
    // area.
    tap(Point(72, 60));
    tap(Point(360, 600));
    EXPECT_EQ(tabClicks, 1);
    EXPECT_EQ(pageClicks, 1);
    tap(Point(360, 400));
    EXPECT_EQ(tipClicks, 1);

    tip->removeFromParent();
    tap(Point(72, 60));
    EXPECT_EQ(tabClicks, 2);
}

TEST_F(WidgetTouch, TopmostWidgetTakesTheTouch) {
    std::vector<std::string> log;
    Layout* page = makePage();
    // The buttons share one rectangle and differ just in z and order of adding, so the logged name
    // tells which rule picked the winner.
    auto named = [&](const char* name, int z) {
        Button* b = Button::create();
        b->setContentSize(Size(100, 100));
        b->setPosition(Point(360, 600));
        b->addClickListener([&log, name](Widget*) { log.push_back(name); });
        page->addChild(b, z);
        return b;
    };
    named("low-z-added-last", 0);
    Button* high = named("high-z", 5);
    named("high-z-added-later", 5);
    scene->addChild(page);

    tap(Point(360, 600));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "high-z-added-later");

    // An invisible widget is not hit; a touch-disabled one lets the finger reach what lies below.
    page->getChildren().back()->setVisible(false);
    tap(Point(360, 600));
    EXPECT_EQ(log.back(), "high-z");
    // The button stays visible and on top, yet the search passes it and reaches the sibling at z
    // 0.
    high->setTouchEnabled(false);
    tap(Point(360, 600));
    EXPECT_EQ(log.back(), "low-z-added-last");
}

TEST_F(WidgetTouch, TouchOffWidgetPassesTouchesToItsChildren) {
    int clicks = 0;
    Layout* page = makePage();
    Layout* row = Layout::create();  // touch off: a plain container
    row->setContentSize(Size(720, 200));
    row->setPosition(Point(0, 500));
    // Positions are relative to the parent: (600, 100) in a row placed at (0, 500) is (600, 600)
    // on the page, where the tap goes.
    row->addChild(makeButton(Point(600, 100), Size(100, 80), &clicks));
    page->addChild(row);
    scene->addChild(page);
    tap(Point(600, 600));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouch, PressedWhileHeldAndNoClickWhenReleasedOutside) {
    int clicks = 0;
    std::vector<TouchEventType> events;
    Layout* page = makePage();
    Button* button = makeButton(Point(360, 600), Size(200, 100), &clicks);
    button->loadTextures("btn_green.png", "btn_green_clicked.png", "btn_black.png",
                         ui::TextureResType::Plist);
    button->addTouchEventListener([&](Widget*, TouchEventType type) { events.push_back(type); });
    page->addChild(button);
    scene->addChild(page);

    press(Point(360, 600));
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getCurrentTexture(), "btn_green_clicked.png");
    // The button's lower edge is at y 550, so 300 is well outside. The finger still belongs to the
    // button, which drops its pressed picture and gets a Moved event.
    move(Point(360, 300));  // off the button
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getCurrentTexture(), "btn_green.png");
    release(Point(360, 300));
    EXPECT_EQ(clicks, 0);
    // Letting go outside is reported as Ended, not Canceled; just the click is withheld.
    EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Moved,
                                                   TouchEventType::Ended}));

    // The disabled picture shows at once, without waiting for a touch.
    button->setEnabled(false);
    EXPECT_EQ(button->getCurrentTexture(), "btn_black.png");
    tap(Point(360, 600));
    EXPECT_EQ(clicks, 0) << "a disabled button ignores touches";
    button->setEnabled(true);
    tap(Point(360, 600));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouch, HitTestFollowsAnchorScaleAndRotation) {
    int clicks = 0;
    Layout* page = makePage();
    Button* button = makeButton(Point(360, 600), Size(200, 40), &clicks);
    // The anchor is the pivot for scale and rotation. Scaled to 400 by 80 and turned about (360,
    // 600), the button covers x 320 to 400 and y 200 to 600.
    button->setAnchorPoint(Point(0, 0.5f));
    button->setScale(2.0f);
    button->setRotation(90);  // clockwise: the 400-long side now points down from (360, 600)
    page->addChild(button);
    scene->addChild(page);

    tap(Point(500, 600));  // where it would be without rotation
    EXPECT_EQ(clicks, 0);
    // This point is 300 below the pivot, which is 150 along the unscaled 200. Without the scale
    // the button would end at y 400 and the tap would miss, so this checks scale and rotation
    // together.
    tap(Point(360, 300));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouch, ListenerExceptionsAreLoggedAndDropped) {
    std::vector<std::string> lines;
    // The sink writes to a local vector, so the previous one is put back before the checks; a
    // failing ASSERT leaves the test early and would otherwise keep a sink pointing at dead
    // locals.
    auto previous = engine::setLogSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) lines.push_back(line);
    });
    int calls = 0;
    Layout* page = makePage();
    Button* button = makeButton(Point(360, 600), Size(200, 100), &calls);
    // This listener and the one from makeButton both add to the same counter. A total of 2 after
    // two taps shows that the earlier one did not run as well.
    button->addClickListener([&](Widget*) {
        ++calls;
        throw std::runtime_error("boom");
    });
    // An int is not a std::exception, so catching that type alone would let it through. It is
    // thrown on the first event of the touch, and the click must still follow.
    button->addTouchEventListener([](Widget*, TouchEventType) { throw 7; });
    page->addChild(button);
    scene->addChild(page);

    tap(Point(360, 600));
    tap(Point(360, 600));
    engine::setLogSink(previous);
    EXPECT_EQ(calls, 2);
    ASSERT_FALSE(lines.empty());
    // The touch listener runs at Began, before a click is possible, so the first error line is
    // about the touch.
    EXPECT_NE(lines.front().find("touch"), std::string::npos);
    bool sawBoom = false;
    for (const auto& line : lines) sawBoom = sawBoom || line.find("boom") != std::string::npos;
    EXPECT_TRUE(sawBoom);
}

TEST_F(WidgetTouch, ClickMayRemoveThePage) {
    Layout* page = makePage();
    Button* close = Button::create();
    close->setContentSize(Size(100, 100));
    close->setPosition(Point(360, 600));
    // The page goes away while the dispatcher is still handling a touch inside it. Page and button
    // must stay alive until this call returns.
    close->addClickListener([page](Widget*) { page->removeFromParent(); });
    page->addChild(close);
    scene->addChild(page);
    tap(Point(360, 600));
    EXPECT_EQ(page->getParent(), nullptr);
    EXPECT_FALSE(touches()->isRegistered(page));
    // After this frame the page pointer must not be used, so the checks on it come first. The tap
    // that follows has no expectation; it must simply not reach the released page.
    director()->mainLoop();  // the removed page is released at the end of the frame
    tap(Point(360, 600));    // nothing left to take it
}

TEST_F(WidgetTouch, LongClickFiresWhileHeldAndSuppressesTheClick) {
    int clicks = 0, longClicks = 0;
    Layout* page = makePage();
    Button* button = makeButton(Point(360, 600), Size(200, 100), &clicks);
    button->addLongClickListener([&](Widget*) { ++longClicks; }, 0.5f);
    page->addChild(button);
    scene->addChild(page);

    press(Point(360, 600));
    director()->advance(0.3);
    EXPECT_EQ(longClicks, 0);
    // Held time is now 0.3 + 0.3 = 0.6 seconds, past the limit of 0.5, so the long click comes
    // without a release.
    director()->advance(0.3);
    EXPECT_EQ(longClicks, 1);
    release(Point(360, 600));
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(button->getTouchDuration(), 0.5f);

    press(Point(360, 600));
    director()->advance(0.2);
    release(Point(360, 600));
    // The second press lasted 0.2 seconds and counts as a click. Running the clock on shows that
    // its release also stopped the wait for a long click.
    director()->advance(1.0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(longClicks, 1);
}

TEST_F(WidgetTouch, WidgetTakenOffTheSceneWhileHeldGetsACancelAndNoClick) {
    int clicks = 0;
    std::vector<TouchEventType> events;
    Layout* page = makePage();
    Layout* row = Layout::create();
    row->setContentSize(Size(720, 200));
    Button* button = makeButton(Point(360, 100), Size(200, 100), &clicks);
    button->addTouchEventListener([&](Widget*, TouchEventType type) { events.push_back(type); });
    row->addChild(button);
    page->addChild(row);
    scene->addChild(page);

    press(Point(360, 100));
    // Only the row leaves; the page stays registered and still receives the move and the release.
    // It must not pass them to the button, whose touch closed with Canceled.
    row->removeFromParent();
    move(Point(362, 100));
    release(Point(362, 100));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Canceled}));
}

TEST_F(WidgetTouch, RootThatDoesNotSwallowLetsLowerHandlersSeeTheTouch) {
    int clicks = 0;
    auto* below = CatchAll::create(10);
    scene->addChild(below);
    Layout* page = makePage();
    page->addChild(makeButton(Point(360, 600), Size(200, 100), &clicks));
    scene->addChild(page);
    tap(Point(360, 600));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below->began, 0);
    // With swallowing off the button still clicks, and the same touch then travels on to the layer
    // at priority 10.
    page->setSwallowTouches(false);
    tap(Point(360, 600));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(below->began, 1);
}

TEST_F(WidgetTouch, ButtonRootOnAnEngineLayerClaimsByItsArea) {
    int clicks = 0;
    auto* layer = engine::Layer::create();
    Button* button = makeButton(Point(360, 600), Size(200, 100), &clicks);
    button->setTouchPriority(-1);
    // The parent is an engine layer and no widget, so the button is itself a root and registers.
    // As a root it claims touches inside its own rectangle.
    layer->addChild(button);
    scene->addChild(layer);
    EXPECT_TRUE(button->isTouchRegistered());
    tap(Point(360, 600));
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

class DriverTexts : public uitest::UiTest {};

TEST_F(DriverTexts, DriverFindsTitlesAndLabelWidgetsAndTapsThem) {
    Layout* page = makePage();
    ui::Label* caption = ui::Label::create("玩家昵称：", "fonts/font.ttf", 40);
    caption->setPosition(Point(200, 800));
    page->addChild(caption);
    int clicks = 0;
    Button* start = makeButton(Point(360, 210), Size(200, 88), &clicks);
    start->setTitleText("开始游戏");
    page->addChild(start);
    scene->addChild(page);

    // The search returns the widget itself, and a button answers to its title, so the result can
    // be compared with the pointers built above.
    EXPECT_EQ(driver->findByText("玩家昵称："), caption);
    EXPECT_EQ(driver->findByText("开始游戏"), start);
    EXPECT_TRUE(driver->tapText("开始游戏"));
    EXPECT_EQ(clicks, 1);
    // The title appears once, for its button, and not again for the node that draws it.
    EXPECT_EQ(driver->texts(), (std::vector<std::string>{"玩家昵称：", "开始游戏"}));
}

}  // namespace
