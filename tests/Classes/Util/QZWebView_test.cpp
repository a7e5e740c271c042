/*
 * Checks what QZWebView hands to the Android activity, which here is a RecordingActivity that
 * notes each call's method, signature and arguments. A test sets the GL view's frame or the list
 * of missing methods, calls the view, then compares the records kept by that shared instance. The
 * expected numbers rest on a design size of 720 by 1200, scaled to the frame and cut to whole
 * pixels.
 */
#include "Classes/Util/QZWebView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/android/ActivityBridge.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScreenDriver.h"

namespace {

using android::JavaArg;
using android::RecordingActivity;
using TextMap = std::map<std::string, std::string>;

class QZWebViewTest : public testsupport::GameTest {
protected:
    static RecordingActivity& activity() { return RecordingActivity::instance(); }
    // The factors are frame width / 720 and frame height / 1200, so a test fixes its scale here
    // before it calls the view.
    void setFrame(float width, float height) {
        driver_.director()->getOpenGLView()->setFrameSize(width, height);
    }
    testsupport::ScreenDriver driver_;
};

std::vector<JavaArg> ints(std::initializer_list<int> values) { return {values.begin(), values.end()}; }

TEST_F(QZWebViewTest, RectanglesScaleWithTheFrameOfTheGlView) {
    setFrame(1080, 1920);
    testsupport::LogCapture log;
    QZWebView::displayNotificationWebView(30, 100, 660, 1000);
    const auto calls = activity().callsOf("displayNotificationWebView");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("(IIII)V", calls[0].signature);
    // At 1080 by 1920 the factors are 1.5 across and 1.6 down: 30 gives 45, 100 gives 160, 660
    // gives 990 and 1000 gives 1600. Sizes scale like positions, each by its own axis.
    EXPECT_EQ(ints({45, 160, 990, 1600}), calls[0].args);
    EXPECT_TRUE(log.contains("jni:1080.000000, 1920.000000"));

    setFrame(720, 1280);
    QZWebView view;
    view.showWebView(30, 280, 660, 760, 0, "file:///android_asset/userguide.html");
    const auto shown = activity().callsOf("displayWebView");
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("(IIIIILjava/lang/String;)V", shown[0].signature);
    // A 720 by 1280 frame leaves the x values alone and multiplies the y values by 1.0667: 280
    // gives 298.67, cut to 298, and 760 gives 810.67, cut to 810.
    const std::vector<JavaArg> expected{30,  298, 660,
                                        810, 0,   std::string("file:///android_asset/userguide.html")};
    EXPECT_EQ(expected, shown[0].args);
}

TEST_F(QZWebViewTest, FractionsAreCutBeforeScaling) {
    // 30.9 counts as 30; 1079 / 720 in single precision gives 44.958 for 30, cut to 44.
    EXPECT_EQ(30, QZWebView::scaleX(30.9f, 720));
    EXPECT_EQ(44, QZWebView::scaleX(30.9f, 1079));
    EXPECT_EQ(45, QZWebView::scaleX(30.0f, 1080));
    // Cutting only the product would give 299 here (280.99 * 1.0667 = 299.7) and 1 on the next
    // line (0.7 * 1.6 = 1.12).
    EXPECT_EQ(298, QZWebView::scaleY(280.99f, 1280));
    EXPECT_EQ(0, QZWebView::scaleY(0.7f, 1920));
}

TEST_F(QZWebViewTest, NoticesAndTheOtherCallsReachTheActivityByName) {
    QZWebView::setNotices({});
    QZWebView::setNotices({{"0", "公告,http://a/x?cid=1"}});
    QZWebView::showNotification();
    QZWebView view;
    view.setHidden(true);
    view.setHidden(false);
    view.loadUrl("http://a/b");
    view.removeWebView();

    const auto notices = activity().callsOf("setNotices");
    ASSERT_EQ(2u, notices.size());
    EXPECT_EQ("(Ljava/util/Map;)V", notices[0].signature);
    EXPECT_EQ(std::vector<JavaArg>{TextMap{}}, notices[0].args);  // an empty map still goes out
    EXPECT_EQ(std::vector<JavaArg>{(TextMap{{"0", "公告,http://a/x?cid=1"}})}, notices[1].args);
    std::vector<std::string> methods;
    // Joining name and signature in call order checks that true goes to hiddenWebView and false to
    // showWebView, and that no extra call slipped in.
    for (const auto& call : activity().calls) methods.push_back(call.method + " " + call.signature);
    const std::vector<std::string> expected{"setNotices (Ljava/util/Map;)V",
                                            "setNotices (Ljava/util/Map;)V",
                                            "showNotification ()V",
                                            "hiddenWebView ()V",
                                            "showWebView ()V",
                                            "loadUrl (Ljava/lang/String;)V",
                                            "removeWebView ()V"};
    EXPECT_EQ(expected, methods);
    for (const auto& call : activity().calls) EXPECT_FALSE(call.isStatic) << call.method;
}

TEST_F(QZWebViewTest, AMissingMethodIsLoggedAndNothingIsCalled) {
    activity().missingMethods = {"loadUrl", "showWebView", "setNotices", "displayWebView"};
    testsupport::LogCapture log;
    QZWebView view;
    view.loadUrl("http://a/b");
    view.setHidden(false);
    view.showWebView(1, 2, 3, 4, 0, "u");
    QZWebView::setNotices({{"0", "t,u"}});
    EXPECT_TRUE(activity().calls.empty());
    for (const char* text : {"jni:loadUrl 函数不存在", "jni:showWebView 函数不存在",
                             "jni:setNotices 函数不存在", "jni:displayWebView 函数不存在"})
        EXPECT_TRUE(log.contains(text)) << text;

    // With this one missing, even showNotification, which is not on the list itself, makes no
    // call.
    activity().missingMethods = {"getJavaActivity"};
    QZWebView::showNotification();
    EXPECT_TRUE(activity().calls.empty());
}

}  // namespace
