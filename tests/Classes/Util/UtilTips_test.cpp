/*
 * Drives the modal pop-ups (tip, dialog, info frame, touch blocker, loading overlay and exit
 * pop-up) the way a player would and checks what is left in the scene afterwards. A typical test
 * creates a pop-up, adds it to the fixture's scene, taps through the driver and then reads
 * parents, positions and texts. Whether a pop-up has closed is judged by its absence from the
 * scene. Who receives a tap is decided by touch priority, where the lowest number is asked first,
 * so a pop-up has to be in the scene before it can shield what lies below.
 */
#include "Classes/Util/UtilTips.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Classes/Util/BlockTouchLayer.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/UtilDialog.h"
#include "Classes/Util/UtilExitTipLayer.h"
#include "Classes/Util/UtilInfo.h"
#include "Classes/Util/UtilLoading.h"
#include "tests/Classes/Util/PopupFixture.h"

namespace {

// The tag the test gives a dialog's content node.
namespace tags {
constexpr int kDialogContent = 77;
}  // namespace tags

// A screen object whose member function a pop-up button calls.
class Receiver : public engine::Node {
public:
    ENGINE_CREATE_FUNC(Receiver)
    void onOk() { ++calls; }
    // Compared with exact totals, so a tap that fires its handler twice fails just like one that
    // fires none.
    int calls = 0;
};

using uikit::PopupTest;
using TipsTest = PopupTest;

// Counts direct children only. getChildByTag stops at one match, so it could not show that a
// second notice had been added under the same tag.
size_t childrenWithTag(engine::Node* parent, int tag) {
    size_t n = 0;
    for (engine::Node* child : parent->getChildren()) n += child->getTag() == tag ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(TipsTest, BuildsTheTipAsLaidOut) {
    UtilTips* tip = UtilTips::create();
    ASSERT_NE(tip, nullptr);
    scene->addChild(tip, 9999);
    EXPECT_EQ(tip->getTouchPriority(), -128);
    EXPECT_TRUE(tip->isTouchRegistered());
    EXPECT_EQ(tip->getContentSize(), engine::Size(720, 1200));
    EXPECT_EQ(tip->getZOrder(), 9999);

    ui::Layout* panel = tip->getPanel();
    EXPECT_EQ(panel->getContentSize(), engine::Size(680, 480));
    EXPECT_EQ(panel->getBackGroundImage(), "bg_tips_pop.png");
    // The panel's corner follows from the sizes: (720 - 680) / 2 = 20 across and (1200 - 480) / 2
    // = 360 up.
    EXPECT_EQ(panel->worldBoundingBox(), engine::Rect(20, 360, 680, 480));  // centred on the window

    EXPECT_EQ(tip->getTitleLabel()->getString(), "提示");
    EXPECT_EQ(tip->getTitleLabel()->getFontSize(), 50);
    EXPECT_EQ(tip->getTitleLabel()->getPosition(), engine::Point(341, 455));
    // With the anchor on the top edge, y = 455 is where the title's top sits, 25 below the panel's
    // top at 480. A taller title therefore grows downwards.
    EXPECT_EQ(tip->getTitleLabel()->getAnchorPoint(), engine::Point(0.5f, 1.0f));
    EXPECT_EQ(tip->getTipLabel()->getTextAreaSize(), engine::Size(600, 220));
    EXPECT_EQ(tip->getTipLabel()->getFontSize(), 35);
    EXPECT_EQ(tip->getTipLabel()->getFontName(), "fonts/font.ttf");
    EXPECT_EQ(tip->getTipLabel()->getPosition(), engine::Point(340, 240));

    ui::Button* ok = tip->getOkButton();
    ui::Button* cancel = tip->getCancelButton();
    EXPECT_EQ(ok->getTitleText(), "确定");
    EXPECT_EQ(ok->getNormalTexture(), "btn_green.png");
    EXPECT_EQ(ok->getPressedTexture(), "btn_green_clicked.png");
    EXPECT_EQ(ok->getDisabledTexture(), "btn_black.png");
    EXPECT_EQ(ok->getTitleFontSize(), 40);
    EXPECT_TRUE(ok->getTitleRenderer()->hasShadow());
    // OK and Cancel stand 130 to either side of the panel's middle: 340 - 130 = 210 and 340 + 130
    // = 470.
    EXPECT_EQ(ok->getPosition(), engine::Point(210, 60));
    EXPECT_EQ(cancel->getTitleText(), "取消");
    EXPECT_EQ(cancel->getNormalTexture(), "btn_red.png");
    EXPECT_EQ(cancel->getPosition(), engine::Point(470, 60));

    tip->setTitle("注意");
    tip->setTip("内容");
    tip->setTipHAlign(engine::TextHAlignment::Left);
    tip->setTipVAlign(engine::TextVAlignment::Top);
    // One string checks all four texts and also their order: title, tip, OK, Cancel.
    EXPECT_EQ(driver->textLine(tip), "注意 | 内容 | 确定 | 取消");
    EXPECT_EQ(tip->getTipLabel()->getTextHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(tip->getTipLabel()->getTextVerticalAlignment(), engine::TextVAlignment::Top);
}

// The flag names which button goes: true drops OK, false drops Cancel. The getter of the dropped
// button then returns null, so callers must not use it unchecked. The remaining button moves to
// the middle of its panel, at 680 / 2 = 340 for a tip and 690 / 2 = 345 for a dialog.
TEST_F(TipsTest, HiddenButtonLeavesOneCentredButton) {
    UtilTips* cancelOnly = UtilTips::create();
    cancelOnly->setHiddenButton(true);
    EXPECT_EQ(cancelOnly->getOkButton(), nullptr);
    ASSERT_NE(cancelOnly->getCancelButton(), nullptr);
    EXPECT_EQ(cancelOnly->getCancelButton()->getPosition(), engine::Point(340, 60));
    EXPECT_EQ(cancelOnly->getCancelButton()->getParent(), cancelOnly->getPanel());

    UtilTips* okOnly = UtilTips::create();
    okOnly->setHiddenButton(false);
    EXPECT_EQ(okOnly->getCancelButton(), nullptr);
    EXPECT_EQ(okOnly->getOkButton()->getPosition(), engine::Point(340, 60));
    scene->addChild(okOnly, 9999);
    // Searching the tip's own subtree shows that the button has left the node tree, which a null
    // getter alone would not prove.
    EXPECT_EQ(driver->findByText("取消", okOnly), nullptr);

    UtilDialog* dialog = UtilDialog::create();
    dialog->setHiddenButton(true);
    EXPECT_EQ(dialog->getOkButton(), nullptr);
    // The height changes too: a dialog's lone button sits at y = 50, while the pair sits at 75.
    EXPECT_EQ(dialog->getCancelButton()->getPosition(), engine::Point(345, 50));
    UtilDialog* okDialog = UtilDialog::create();
    okDialog->setHiddenButton(false);
    EXPECT_EQ(okDialog->getCancelButton(), nullptr);
    EXPECT_EQ(okDialog->getOkButton()->getPosition(), engine::Point(345, 50));
}

// showTip adds the tip to the scene itself, under kNoticeTag, and returns null while another
// notice is still up. The second text is dropped rather than queued, so a caller has to cope with
// a null result.
TEST_F(TipsTest, TwoShowTipCallsShowOneTipUntilItsOkIsPressed) {
    UtilTips* first = UtilTips::showTip("第一条");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UtilTips::showTip("第二条"), nullptr);
    EXPECT_EQ(childrenWithTag(scene, popup::kNoticeTag), 1u);
    EXPECT_EQ(first->getZOrder(), 9999);
    // A tip from showTip is asked for touches long before one made with create(), which has -128.
    // Only INT_MIN, the exit pop-up's priority, comes ahead of it.
    EXPECT_EQ(first->getTouchPriority(), INT_MIN + 1);
    EXPECT_EQ(first->getCancelButton(), nullptr);
    EXPECT_EQ(first->getOkButton()->getPosition(), engine::Point(340, 60));
    EXPECT_NE(driver->findByText("第一条"), nullptr);
    EXPECT_EQ(driver->findByText("第二条"), nullptr);

    ASSERT_TRUE(driver->tap(first->getOkButton()));
    EXPECT_EQ(scene->getChildByTag(popup::kNoticeTag), nullptr);
    driver->frames(1);

    // Showing works again once the first notice is gone, so the refusal lasts only as long as that
    // notice is up.
    UtilTips* third = UtilTips::showTip("第三条");
    ASSERT_NE(third, nullptr);
    EXPECT_NE(driver->findByText("第三条"), nullptr);
}

// Setting a handler replaces the default closing action: the handler must remove the tip itself if
// it should go. A button that was given no handler closes the tip when pressed.
TEST_F(TipsTest, AHandlerKeepsTheTipUpAndAButtonWithoutOneClosesIt) {
    Receiver* screen = Receiver::create();
    scene->addChild(screen);
    UtilTips* tip = UtilTips::create();
    tip->setLeftButton("前往", screen, callfunc_selector(Receiver::onOk));
    scene->addChild(tip, 9999);
    EXPECT_EQ(tip->getOkButton()->getTitleText(), "前往");

    ASSERT_TRUE(driver->tap(tip->getOkButton()));
    // The second tap shows that the handler stays attached after its first call.
    ASSERT_TRUE(driver->tap(tip->getOkButton()));
    EXPECT_EQ(screen->calls, 2);
    EXPECT_EQ(tip->getParent(), scene);  // the handler did not remove it, so it stays

    ASSERT_TRUE(driver->tap(tip->getCancelButton()));
    EXPECT_EQ(driver->findByText("前往"), nullptr);
    EXPECT_EQ(screen->calls, 2);

    // A plain function works the same way; a null member function means "close".
    int calls = 0;
    UtilTips* second = UtilTips::create();
    // The lambda holds a reference to the local counter, so the button may only be pressed while
    // this test body is running. The tip is closed before it ends.
    second->setRightButton("好", [&calls] { ++calls; });
    second->setLeftButton("确定", screen, nullptr);
    scene->addChild(second, 9999);
    ASSERT_TRUE(driver->tap(second->getCancelButton()));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second->getParent(), scene);
    ASSERT_TRUE(driver->tap(second->getOkButton()));
    EXPECT_EQ(driver->findByText("好"), nullptr);
}

// The exception must not escape from the tap. Its message goes to the log, and the tip stays
// because closing was left to the handler, even though that handler failed.
TEST_F(TipsTest, AThrowingHandlerIsLoggedAndTheTipStays) {
    UtilTips* tip = UtilTips::create();
    tip->setLeftButton("确定", [] { throw std::runtime_error("broken"); });
    scene->addChild(tip, 9999);
    ASSERT_TRUE(driver->tap(tip->getOkButton()));
    EXPECT_TRUE(logs.contains("broken"));
    EXPECT_EQ(tip->getParent(), scene);
}

TEST_F(TipsTest, DialogLayoutHandlersAndContent) {
    UtilDialog* dialog = UtilDialog::create();
    ASSERT_NE(dialog, nullptr);
    engine::Node* content = engine::Node::create();
    content->setTag(tags::kDialogContent);
    dialog->setContentLayer(content);
    dialog->setTitle("选择球员");
    dialog->setTips("最多三名");
    scene->addChild(dialog, 9000, popup::kDialogTag);

    // A dialog is asked after a tip, whose -128 is lower, so a tip shown over a dialog gets the
    // touch first.
    EXPECT_EQ(dialog->getTouchPriority(), 0);
    EXPECT_EQ(dialog->getContentPanel()->getContentSize(), engine::Size(690, 768));
    EXPECT_EQ(dialog->getContentPanel()->getBackGroundImage(), "bg_dialog_content.jpg");
    // The three bands stack without a gap: the action bar runs from 46 to 198, the content from
    // 198 to 966 and the title bar from 966 to 1082. All start at x = (720 - 690) / 2 = 15.
    EXPECT_EQ(dialog->getContentPanel()->worldBoundingBox(), engine::Rect(15, 198, 690, 768));
    EXPECT_EQ(dialog->getActionBar()->worldBoundingBox(), engine::Rect(15, 46, 690, 152));
    // The title bar is reached through its label, so this relies on the label being a direct child
    // of the bar.
    engine::Node* titleBar = dialog->getTitleLabel()->getParent();
    EXPECT_EQ(titleBar->worldBoundingBox(), engine::Rect(15, 966, 690, 116));
    EXPECT_EQ(dialog->getTitleLabel()->getPosition(), engine::Point(346, 58));
    EXPECT_EQ(dialog->getTipsLabel()->getPosition(), engine::Point(346, 18));
    EXPECT_EQ(dialog->getTipsLabel()->getFontSize(), 20);
    EXPECT_EQ(dialog->getOkButton()->getPosition(), engine::Point(205, 75));
    EXPECT_EQ(dialog->getCancelButton()->getPosition(), engine::Point(485, 75));
    EXPECT_EQ(dialog->getOkButton()->getTitleFontSize(), 30);
    EXPECT_EQ(dialog->getContentPanel()->getChildByTag(tags::kDialogContent), content);
    EXPECT_NE(driver->findByText("选择球员"), nullptr);

    Receiver* screen = Receiver::create();
    scene->addChild(screen);
    // The handler is set while the dialog is already showing and applies from the next tap.
    dialog->setLeftButton("完成", screen, callfunc_selector(Receiver::onOk));
    ASSERT_TRUE(driver->tap(dialog->getOkButton()));
    EXPECT_EQ(screen->calls, 1);
    EXPECT_EQ(scene->getChildByTag(popup::kDialogTag), dialog);

    ASSERT_TRUE(driver->tap(dialog->getCancelButton()));
    EXPECT_EQ(scene->getChildByTag(popup::kDialogTag), nullptr);
    EXPECT_EQ(content->getScene(), nullptr);  // the content went with it
}

TEST_F(TipsTest, InfoFrameIsStretchedAroundTheNode) {
    UtilInfo* info = UtilInfo::create();
    ASSERT_NE(info, nullptr);
    engine::Node* chooser = engine::Node::create();
    chooser->setContentSize(engine::Size(576, 960));
    info->setLayer(chooser);
    scene->addChild(info, 2);
    // The frame reaches 20 beyond the node on every side, and the scale is that size over the
    // background's own: (576 + 40) / 670 and (960 + 40) / 1020.
    EXPECT_FLOAT_EQ(info->getBackground()->getScaleX(), 616.0f / 670.0f);
    EXPECT_FLOAT_EQ(info->getBackground()->getScaleY(), 1000.0f / 1020.0f);
    EXPECT_EQ(info->getBackground()->getBackGroundImage(), "bg_info.png");
    EXPECT_EQ(info->getContentPanel()->getContentSize(), engine::Size(576, 960));
    EXPECT_EQ(chooser->getParent(), info->getContentPanel());
    // Only the background is scaled. The content panel keeps the node's size and is centred: (720
    // - 576) / 2 = 72 and (1200 - 960) / 2 = 120.
    EXPECT_EQ(info->getContentPanel()->worldBoundingBox(), engine::Rect(72, 120, 576, 960));
}

TEST_F(TipsTest, TouchesOutsideAPanelAreSwallowed) {
    int clicks = 0;
    // At y = 1100 the button lies above the tip panel's top edge (840) and the dialog's (1082), so
    // these taps land outside both panels.
    ui::Button* below = addScreenButton(engine::Point(360, 1100), &clicks);
    // A first tap with nothing in the way proves that the button works. Otherwise a count of zero
    // further down could just mean a dead button.
    ASSERT_TRUE(driver->tap(below));
    ASSERT_EQ(clicks, 1);

    struct Case {
        const char* name;
        std::function<engine::Node*()> make;
        // Minus one marks a pop-up that has already put itself into the scene, as showTip does;
        // adding it again would give it a second parent.
        int z;
    };
    const Case cases[] = {
        {"tip", [] { return UtilTips::create(); }, 9999},
        {"notice", [] { return UtilTips::showTip("通知"); }, -1},
        {"dialog", [] { return UtilDialog::create(); }, 9000},
        {"info", [] { return UtilInfo::create(); }, 2},
        {"blocker", [] { return BlockTouchLayer::create(); }, 9999},
        {"overlay", [] { return UtilLoading::create(); }, 9999},
        {"exit", [] { return UtilExitTipLayer::create(""); }, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* popup = c.make();
        ASSERT_NE(popup, nullptr);
        if (c.z >= 0) scene->addChild(popup, c.z);
        clicks = 0;
        // tap() still returns true here although the button never hears of it, so its result does
        // not tell whether a click arrived.
        ASSERT_TRUE(driver->tap(below));
        driver->tapAt(engine::Point(5, 5));
        EXPECT_EQ(clicks, 0);
        // A pop-up left behind would swallow the taps of the next case and let it pass for the
        // wrong reason.
        popup->removeFromParent();
        driver->frames(1);
    }
    // The counter was last set to 0 inside the loop, so exactly 1 means that no removed pop-up
    // still takes touches.
    ASSERT_TRUE(driver->tap(below));
    EXPECT_EQ(clicks, 1);
}

// Zero opacity does not stop the blocker from taking touches: it is registered at -128, the same
// priority as a tip made with create().
TEST_F(TipsTest, BlockerLaysOverTheWindowInvisibly) {
    BlockTouchLayer* blocker = BlockTouchLayer::create();
    ASSERT_NE(blocker, nullptr);
    scene->addChild(blocker, 9999, popup::kBlockerTag);
    EXPECT_EQ(blocker->getContentSize(), engine::Size(720, 1200));
    EXPECT_EQ(blocker->getOpacity(), 0);
    EXPECT_EQ(touches()->getPriority(blocker), -128);
}

TEST_F(TipsTest, PriorityOrderIsExitThenOverlayThenTipsThenLayouts) {
    int clicks = 0;
    addScreenButton(engine::Point(360, 1100), &clicks);
    // The screen widget is taken as the scene's newest child, so this must run before any pop-up
    // is added.
    ui::Widget* screen = static_cast<ui::Widget*>(scene->getChildren().back());
    UtilExitTipLayer* exit = UtilExitTipLayer::create("");
    UtilLoading* overlay = UtilLoading::create();
    UtilTips* tip = UtilTips::create();
    // Added in the reverse of the order they are asked in, so the order comes from the priorities.
    scene->addChild(exit, 9999, popup::kNoticeTag);
    scene->addChild(overlay, 9999, popup::kLoadingTag);
    scene->addChild(tip, 9999);
    std::vector<engine::TouchDelegate*> order = touches()->orderedDelegates();
    std::vector<engine::TouchDelegate*> expected{exit, overlay, tip, screen};
    // Comparing whole lists also catches a delegate that should not be registered at all.
    EXPECT_EQ(order, expected);
    EXPECT_EQ(touches()->getPriority(exit), INT_MIN);
    EXPECT_EQ(touches()->getPriority(overlay), INT_MIN + 1);

    // The exit pop-up's Cancel works over the overlay; then the overlay keeps the tip's buttons away.
    ASSERT_TRUE(driver->tap(exit->getCancelButton()));
    EXPECT_EQ(scene->getChildByTag(popup::kNoticeTag), nullptr);
    // The overlay takes this tap, so the tip keeps its parent. The same tap closes the tip once
    // the overlay has been removed.
    ASSERT_TRUE(driver->tap(tip->getOkButton()));
    EXPECT_EQ(tip->getParent(), scene);
    overlay->removeFromParent();
    ASSERT_TRUE(driver->tap(tip->getOkButton()));
    EXPECT_EQ(tip->getParent(), nullptr);
    driver->tapAt(engine::Point(360, 1100));
    // One click in total means that none of the earlier taps leaked through to the screen.
    EXPECT_EQ(clicks, 1);
}

TEST_F(TipsTest, LoadingOverlaySpinsAndCountsToItsLimit) {
    UtilLoading* overlay = UtilLoading::create();
    ASSERT_NE(overlay, nullptr);
    scene->addChild(overlay, 9999, popup::kLoadingTag);
    EXPECT_EQ(overlay->elapsed, 0);
    EXPECT_EQ(overlay->timeout, 5000);
    EXPECT_EQ(overlay->getOpacity(), 100);
    EXPECT_EQ(overlay->getContentSize(), engine::Size(720, 1200));
    ASSERT_NE(overlay->getSpinner(), nullptr);
    EXPECT_EQ(overlay->getSpinner()->getScale(), 2.0f);
    EXPECT_EQ(overlay->getSpinner()->getPosition(), engine::Point(360, 600));
    EXPECT_EQ(overlay->getSpinner()->numberOfRunningActions(), 1u);
    driver->advance(0.25);
    // The changed frame name shows that the animation really advances with time, beyond there
    // being an action attached.
    EXPECT_EQ(overlay->getSpinner()->getSpriteFrameName(), "progress_3.png");

    // The limit itself is still allowed: 5000 is not over, 5001 is. A negative start lengthens the
    // wait, since from -25000 the count has to rise by 30001 before the check turns true.
    overlay->elapsed = 5000;
    EXPECT_FALSE(overlay->checkTimeout());
    overlay->elapsed = 5001;
    EXPECT_TRUE(overlay->checkTimeout());
    overlay->elapsed = -25000;
    EXPECT_FALSE(overlay->checkTimeout());
}
