/*
 * Calls ActivityBridge against RecordingActivity, a shared recorder that logs each accepted call
 * and answers with preset results. A test presets stringResults or missingMethods, makes its
 * calls, then reads the log; a refused call returns false and leaves no entry. The recorder
 * outlives a single test, so the fixture resets it on both sides of each one.
 */
#include "platform/android/ActivityBridge.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using android::ActivityBridge;
using android::JavaArg;
using android::RecordingActivity;
using TextMap = std::map<std::string, std::string>;

class ActivityBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { activity().reset(); }
    void TearDown() override { activity().reset(); }
    static RecordingActivity& activity() { return RecordingActivity::instance(); }
};

TEST_F(ActivityBridgeTest, RecordsCallsWithTheirArguments) {
    // The preset is found by method name and handed back through the out parameter.
    activity().stringResults["getUC"] = "code|320|4.4|model";
    std::string uc;
    ASSERT_TRUE(ActivityBridge::callStaticString("getUC", "()Ljava/lang/String;", uc));
    EXPECT_EQ("code|320|4.4|model", uc);
    EXPECT_TRUE(ActivityBridge::callStaticVoid("openURL", "(Ljava/lang/String;)V", {std::string("u?id=1")}));
    // The whole map travels as one argument, so the recorded list has a single element.
    const TextMap notices{{"0", "公告,u"}};
    EXPECT_TRUE(ActivityBridge::callActivityVoid("setNotices", "(Ljava/util/Map;)V", {notices}));
    EXPECT_TRUE(ActivityBridge::callActivityVoid("displayWebView", "(IIIIILjava/lang/String;)V",
                                                 {30, 298, 660, 810, 0, std::string("file:///a.html")}));

    // Static and activity calls share one log in call order: getUC is 0, openURL 1, setNotices 2
    // and displayWebView 3.
    ASSERT_EQ(4u, activity().calls.size());
    EXPECT_TRUE(activity().calls[1].isStatic);
    EXPECT_EQ(std::vector<JavaArg>{std::string("u?id=1")}, activity().calls[1].args);
    EXPECT_FALSE(activity().calls[2].isStatic);
    EXPECT_EQ(std::vector<JavaArg>{notices}, activity().callsOf("setNotices").at(0).args);
    EXPECT_EQ(6u, activity().callsOf("displayWebView").at(0).args.size());
}

TEST_F(ActivityBridgeTest, MissingMethodsCallNothing) {
    activity().missingMethods = {"getUC", "loadUrl"};
    std::string uc = "untouched";
    EXPECT_FALSE(ActivityBridge::callStaticString("getUC", "()Ljava/lang/String;", uc));
    // A failed call leaves the out parameter as it was.
    EXPECT_EQ("untouched", uc);
    EXPECT_FALSE(ActivityBridge::callActivityVoid("loadUrl", "(Ljava/lang/String;)V", {std::string("u")}));
    // This replaces the earlier list. Activity calls need getJavaActivity first, so copyPreset
    // fails although it is not listed itself.
    activity().missingMethods = {"getJavaActivity"};
    EXPECT_FALSE(ActivityBridge::callActivityVoid("copyPreset", "()V"));
    EXPECT_TRUE(activity().calls.empty());
}

// A call whose arguments do not fit its signature would crash a real Java VM; both paths refuse it.
TEST_F(ActivityBridgeTest, RefusesArgumentsThatDoNotFitTheSignature) {
    struct Case {
        const char* method;
        const char* signature;
        std::vector<JavaArg> args;
    };
    // The rows cover too few and too many arguments, a wrong type, a return type other than void
    // and signatures that do not parse. In the last one J is a Java long, and an int argument is
    // not widened to it.
    const Case cases[] = {
        {"loadUrl", "(Ljava/lang/String;)V", {}},
        {"loadUrl", "(Ljava/lang/String;)V", {7}},
        {"displayNotificationWebView", "(IIII)V", {1, 2, 3}},
        {"displayNotificationWebView", "(IIII)V", {1, 2, 3, 4, 5}},
        {"setNotices", "(Ljava/util/Map;)V", {std::string("not a map")}},
        {"showNotification", "()I", {}},
        {"showNotification", "", {}},
        {"showNotification", "(", {}},
        {"showNotification", "(Lbroken)V", {}},
        {"copyPreset", "(J)V", {1}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ActivityBridge::callActivityVoid(c.method, c.signature, c.args)) << c.signature;
        EXPECT_FALSE(ActivityBridge::callStaticVoid(c.method, c.signature, c.args)) << c.signature;
    }
    std::string result;
    // Here the arguments fit, but V cannot deliver the string this call has to return.
    EXPECT_FALSE(ActivityBridge::callStaticString("getUC", "()V", result));
    EXPECT_TRUE(activity().calls.empty());
    // HashMap is accepted like Map, even for an empty map. This comes after the check of the empty
    // log because an accepted call is recorded.
    EXPECT_TRUE(ActivityBridge::callActivityVoid("setNotices", "(Ljava/util/HashMap;)V", {TextMap{}}));
}

}  // namespace
