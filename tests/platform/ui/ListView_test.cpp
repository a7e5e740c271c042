/*
 * Drives a vertical list and its scroll view through item changes, layout, offsets and simulated
 * touches. The tests put rows into a list on a page in the scene, jump to the top, then press,
 * move and release at world coordinates and read back clicks and offset. Offset y is 0 when the
 * content's bottom is in view and view height minus content height, a negative number, at its top.
 * Dragging the finger up therefore raises the offset towards 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UI.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using engine::Point;
using engine::Size;
using ui::Button;
using ui::Layout;
using ui::ListView;
using ui::TouchEventType;
using ui::Widget;

Button* row(int tag, float height = 100) {
    Button* b = Button::create();
    b->setContentSize(Size(600, height));
    b->setTag(tag);
    return b;
}

// Reduces the list to its tags in item order, so one comparison covers both membership and order.
std::vector<int> tags(const ListView* list) {
    std::vector<int> out;
    for (Widget* item : list->getItems()) out.push_back(item->getTag());
    return out;
}

class ListViewTest : public uitest::UiTest {
protected:
    // A 600 x 400 list with its lower-left corner at (60, 400), on a full-window page.
    ListView* makeList() {
        // The list covers world x 60 to 660 and y 400 to 800, which the touch points in the tests
        // rely on.
        page = Layout::create();
        page->setContentSize(Size(720, 1200));
        page->setTouchEnabled(true);
        ListView* list = ListView::create();
        list->setContentSize(Size(600, 400));
        list->setPosition(Point(60, 400));
        page->addChild(list);
        scene->addChild(page);
        return list;
    }
    Layout* page = nullptr;
};

TEST_F(ListViewTest, KeepsItemsInOrderThroughInsertAndRemove) {
    ListView* list = makeList();
    list->pushBackCustomItem(row(1));
    list->pushBackCustomItem(row(2));
    list->insertCustomItem(row(0), 0);
    list->pushBackCustomItem(row(3));
    EXPECT_EQ(tags(list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list->getItem(2)->getTag(), 2);
    // An index past the end yields null, so callers can probe without checking the count first.
    EXPECT_EQ(list->getItem(9), nullptr);

    // Removal goes by index, not tag: from here on the two differ, as index 1 now holds tag 2.
    list->removeItem(1);
    EXPECT_EQ(tags(list), (std::vector<int>{0, 2, 3}));
    list->removeLastItem();
    EXPECT_EQ(tags(list), (std::vector<int>{0, 2}));
    list->removeItem(7);  // no such row
    EXPECT_EQ(tags(list), (std::vector<int>{0, 2}));

    // An item taken out behind the list's back is no longer listed.
    list->getItem(0)->removeFromParent();
    EXPECT_EQ(tags(list), (std::vector<int>{2}));

    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // Removing the last item of an empty list must do nothing.
    list->removeLastItem();
    EXPECT_TRUE(list->getItems().empty());
}

TEST_F(ListViewTest, LaysItemsOutFromTheTopWithMargin) {
    ListView* list = makeList();
    list->setItemsMargin(10);
    list->pushBackCustomItem(row(0));
    list->pushBackCustomItem(row(1, 50));
    // Short content: the container is the view's size and the rows stand at its top.
    EXPECT_EQ(list->getInnerContainerSize(), Size(600, 400));
    Widget* first = list->getItem(0);
    EXPECT_FLOAT_EQ(first->getPositionY(), 400 - 50);  // centre anchor: top at 400
    // Row 0 ends at 300, the margin brings the top of row 1 to 290, and half its height of 50 puts
    // the centre at 265.
    EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY(), 400 - 100 - 10 - 25);
    EXPECT_FLOAT_EQ(first->getPositionX(), 300);

    for (int i = 2; i < 10; ++i) list->pushBackCustomItem(row(i));
    // Ten rows have nine margins between them and none at the ends: 900 + 50 + 90 = 1040, so the
    // top offset is 400 - 1040 = -640.
    float height = 9 * 100 + 50 + 9 * 10;
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, height);
    list->jumpToTop();
    EXPECT_FLOAT_EQ(list->getContentOffset().y, 400 - height);
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getContentOffset().y, 0);
}

TEST_F(ListViewTest, AMoveTurnsATapIntoAScroll) {
    ListView* list = makeList();
    int clicks = 0;
    std::vector<TouchEventType> events;
    for (int i = 0; i < 10; ++i) {
        Button* b = row(i);
        b->addClickListener([&](Widget*) { ++clicks; });
        // Only row 0 records its raw events, since the touches on a row below all start there.
        if (i == 0) b->addTouchEventListener([&](Widget*, TouchEventType type) { events.push_back(type); });
        list->pushBackCustomItem(b);
    }
    list->jumpToTop();
    float top = list->getContentOffset().y;
    ASSERT_FLOAT_EQ(top, -600);

    // Row 0 fills the top 100 of the view (world y 700 to 800).
    tap(Point(300, 750));
    EXPECT_EQ(clicks, 1);

    // A small wobble is still a tap.
    press(Point(300, 750));
    // Five units each way is about 7 in all, which has to stay under the distance that starts a
    // scroll.
    move(Point(305, 755));
    release(Point(305, 755));
    EXPECT_EQ(clicks, 2);

    // A drag upwards scrolls the list by the finger's travel and clicks nothing.
    events.clear();
    drag(Point(300, 750), Point(300, 900));
    EXPECT_EQ(clicks, 2);
    // From -600 the 150 units of travel give -450, with no part of the distance lost to the tap
    // threshold.
    EXPECT_FLOAT_EQ(list->getContentOffset().y, top + 150);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), TouchEventType::Began);
    // Once the list takes over the touch, the button gets Canceled as its last event, which is why
    // no click follows and its highlight is cleared.
    EXPECT_EQ(events.back(), TouchEventType::Canceled);
    EXPECT_FALSE(list->getItem(0)->isHighlighted());

    // Dragging past the end stops at the end.
    drag(Point(300, 500), Point(300, 1190));
    EXPECT_FLOAT_EQ(list->getContentOffset().y, 0);
}

TEST_F(ListViewTest, RowsScrolledOutOfTheViewCannotBeTapped) {
    ListView* list = makeList();
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        Button* b = row(i);
        b->addClickListener([&](Widget*) { ++clicks; });
        list->pushBackCustomItem(b);
    }
    list->jumpToTop();
    // Row 4 lies just below the view (world y 300 to 400): clipped away.
    tap(Point(300, 350));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ListViewTest, EmptyAreaOfTheListScrollsToo) {
    ListView* list = makeList();
    for (int i = 0; i < 10; ++i) {
        Button* b = row(i);
        b->setContentSize(Size(300, 100));
        list->pushBackCustomItem(b);
    }
    list->jumpToTop();
    float top = list->getContentOffset().y;
    // World x 600 is x 540 inside the list, beyond the 300 wide rows, so the touch lands on the
    // list itself.
    drag(Point(600, 500), Point(600, 600));  // right of the narrow rows
    EXPECT_FLOAT_EQ(list->getContentOffset().y, top + 100);
}

class ScrollViewState : public uitest::UiTest {};

TEST_F(ScrollViewState, InnerContainerAndTopKeeping) {
    ui::ScrollView* view = ui::ScrollView::create();
    view->setContentSize(Size(650, 520));
    view->setInnerContainerSize(Size(650, 300));
    EXPECT_EQ(view->getInnerContainerSize(), Size(650, 520)) << "never smaller than the view";
    view->setInnerContainerSize(Size(650, 1000));
    // Growing from 520 to 1000 moves the offset from 0 to 520 - 1000 = -480; leaving it at 0 would
    // show the bottom instead.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -480) << "the top stays at the top";
    view->jumpToBottom();
    // Starting from the bottom makes the scroll a real move, and no time is advanced before the
    // check, so it must land at once.
    view->scrollToTop();
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -480);
    // The valid range here is -480 to 0, so 200 is cut back to 0.
    view->setContentOffset(Point(0, 200));
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0) << "clamped";
    view->setBounceEnabled(true);
    EXPECT_TRUE(view->isBounceEnabled());
    auto* label = ui::Label::create("x", "fonts/font.ttf", 30);
    view->addChild(label);
    // Children given to the view go into its inner container, so they move with the content.
    EXPECT_EQ(label->getParent(), view->getInnerContainer());
}

}  // namespace
