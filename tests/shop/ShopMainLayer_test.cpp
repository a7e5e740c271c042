// The shop tab page: VIP days and card counts, the action-point refill with its price by the
// refills bought today and VIP, the daily count kept by calendar date across a year's end (and
// across the day-of-year-only values of earlier versions), the "a002" outcomes and time-out, the
// debounce, and the entries of the development pages and the two shop lists.
#include "shop/ShopMainLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PopupParts.h"
#include "platform/engine/UserDefault.h"
#include "tests/support/TabPageFixture.h"

namespace {

using tabtest::TabPageTest;

// The two moments are exactly 86400 s apart, so they fall on neighbouring dates, while the day of
// the year drops from 365 to 1.
constexpr int64_t kDec31 = 1798718400;  // 2026-12-31 12:00 UTC (that date in any zone within ±11 h)
constexpr int64_t kJan1 = 1798804800;   // 2027-01-01 12:00 UTC
// A key is the year times 1000 plus the day of the year: 2026 * 1000 + 365 = 2026365, and 2027 *
// 1000 + 1 = 2027001. Keys of different years therefore never meet.
constexpr int kDec31Key = 2026365;
constexpr int kJan1Key = 2027001;

// Puts the shop page into a hub with a fixed clock, one user and a club that can afford a refill.
// The tests change the inputs the page reads, namely clubInfo, ConfigDao, the stored refill count
// and the clock, and then call show() or tap a button. askRefill() only brings up the question; an
// order goes out when the tip's OK button is tapped, and pass() then lets the reply be checked.
class ShopMainLayerTest : public TabPageTest {
protected:
    void SetUp() override {
        TabPageTest::SetUp();
        engine::Clock::setSeconds(kDec31);
        // The user id ends the names of the stored values, as in "apBuyTimes_u9", so each user has
        // a count of their own.
        ConfigDao::setString("uuid", "u9");
        // 10 of 60 points leaves room for a refill, and 1000 cash covers either price, 50 or 100.
        clubInfo["actionPoint"] = 10;
        clubInfo["actionPointMax"] = 60;
        clubInfo["cash"] = 1000;
        page = addPage(ShopMainLayer::create(), hub::kShopPage);
        // show() is given the page that was current until now, so nowLayer may change only after
        // the call.
        page->show(nowLayer);
        nowLayer = hub::kShopPage;
        pass(0.3);
    }
    // The count and its day are written together, because a count is valid only for the date
    // stored with it.
    static void storeRefills(int count, int day) {
        engine::UserDefault* d = engine::UserDefault::getInstance();
        d->setIntegerForKey("apBuyTimes_u9", count);
        d->setIntegerForKey("apBuyDays_u9", day);
    }
    static int stored(const char* key) {
        return engine::UserDefault::getInstance()->getIntegerForKey(key, 0);
    }
    std::string labelText(int tag) {
        // The label is looked up by its path through the hub, so a label with the same tag on
        // another page is not picked up.
        auto* label = dynamic_cast<ui::Label*>(driver.find({hub::kHubLayerTag, hub::kShopPage, tag}));
        return label ? label->getString() : "<none>";
    }
    // Taps "购买行动力" (past the debounce) and returns the tip's text.
    std::string askRefill() {
        // The click gate ignores a tap that follows another too closely; 1.1 s is enough to open
        // it again.
        pass(1.1);
        // Old tips go first, so the text returned can only belong to this tap.
        for (UtilTips* tip : tips()) tip->removeFromParent();
        EXPECT_TRUE(driver.tapText("购买行动力"));
        return tipText();
    }

    ShopMainLayer* page = nullptr;
};

TEST_F(ShopMainLayerTest, ShowsVipDaysAndCardCounts) {
    // Neither card count has been stored yet, and a missing one shows as 0.
    EXPECT_EQ(labelText(ShopMainLayer::kAgeTag), "0");
    EXPECT_EQ(labelText(ShopMainLayer::kIqTag), "0");
    EXPECT_EQ(nowBg, hub::kBgShop);
    EXPECT_FLOAT_EQ(highlightX(), 504);
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x);

    struct Case {
        // Seconds of VIP time left. Only 0 means inactive; otherwise whole days count: 86399 /
        // 86400 is 0 and shows "今日到期", 172799 / 86400 is 1, and 172800 / 86400 is 2. A negative
        // value such as -5 also reads as the last day.
        int vipttl;
        const char* text;
        engine::Color3B colour;
    };
    const Case cases[] = {
        {0, "未激活", {255, 69, 7}},        {1, "今日到期", {0, 0, 226}},
        {86399, "今日到期", {0, 0, 226}},   {86400, "剩余1天", {56, 167, 38}},
        {172799, "剩余1天", {56, 167, 38}}, {172800, "剩余2天", {56, 167, 38}},
        {-5, "今日到期", {0, 0, 226}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vipttl);
        clubInfo["vipttl"] = c.vipttl;
        // The labels are filled by show(), so a change in clubInfo is not visible until it is
        // called again.
        page->show(hub::kShopPage);
        EXPECT_EQ(labelText(ShopMainLayer::kVipTag), c.text);
        const engine::Color3B colour =
            driver.find({hub::kHubLayerTag, hub::kShopPage, ShopMainLayer::kVipTag})->getColor();
        EXPECT_EQ(colour.r, c.colour.r);
        EXPECT_EQ(colour.g, c.colour.g);
        EXPECT_EQ(colour.b, c.colour.b);
    }
    ConfigDao::setInt("age", 3);
    ConfigDao::setInt("iq", 12);
    page->show(hub::kShopPage);
    EXPECT_EQ(labelText(ShopMainLayer::kAgeTag), "3");
    EXPECT_EQ(labelText(ShopMainLayer::kIqTag), "12");
}

TEST_F(ShopMainLayerTest, FullActionPointsNeedNoRefill) {
    // Exactly the maximum stops the refill with a plain notice that has no cancel button.
    clubInfo["actionPoint"] = 60;
    EXPECT_EQ(askRefill(), "您的行动力满格，无需购买。");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    // Above the maximum goes on to the price.
    clubInfo["actionPoint"] = 61;
    EXPECT_EQ(askRefill(), "回满行动力需要500点券\n确认购买？");
    pass(1.0);
    // Neither tip was confirmed, so nothing may have been sent.
    EXPECT_EQ(requestsOf("a002"), 0u);
}

TEST_F(ShopMainLayerTest, PriceByRefillsToday) {
    struct Case {
        // Refills already bought today: 0 to 2 cost 50, and from 3 on the next one costs 100.
        int count;
        // Any value above 0 keeps the price at 50. -1 does not count as VIP here. The VIP wording
        // appears only when it makes a difference, so with 2 refills the plain question is shown.
        int vipttl;
        const char* question;
        // The price in cash; the question shows ten times this number in coupons, 50 as 500.
        int price;
    };
    const Case cases[] = {
        {0, 0, "回满行动力需要500点券\n确认购买？", 50},
        {2, 0, "回满行动力需要500点券\n确认购买？", 50},
        {3, 0, "回满行动力需要1000点券\n确认购买？", 100},
        {7, -1, "回满行动力需要1000点券\n确认购买？", 100},
        {3, 1, "您是VIP，回满行动力只需500点券\n确认购买？", 50},
        {2, 1, "回满行动力需要500点券\n确认购买？", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The count is stored under today's key, since with any other day it would be read as 0.
        storeRefills(c.count, kDec31Key);
        clubInfo["vipttl"] = c.vipttl;
        EXPECT_EQ(askRefill(), c.question);
        // The question leaves its price in status, where the order that may follow finds it.
        EXPECT_EQ(json::getInt(status, "buyApCash"), c.price);
        EXPECT_EQ(ShopMainLayer::refillPrice(c.count, c.vipttl), c.price);
    }
}

TEST_F(ShopMainLayerTest, CountRestartsOnAnyOtherDateAcrossTheYearsEnd) {
    EXPECT_EQ(ShopMainLayer::todayKey(), kDec31Key);
    struct Case {
        int64_t now;
        int storedDay;
        int expectedCount;
    };
    const Case cases[] = {
        {kDec31, kDec31Key, 5},  // same date: the count goes on
        {kJan1, kDec31Key, 0},   // the next day, in the next year
        {kDec31, kJan1Key, 0},   // a later date (clock set back)
        {kDec31, 365, 0},        // the day of the year alone, as earlier versions stored it
        {kJan1, 1, 0},          {kJan1, 366, 0}, {kDec31, 2025365, 0},  // the same day of another year
    };
    int64_t minute = 0;  // each case a minute later, so the click gate never sees the clock go back
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedDay);
        // At most seven minutes are added to noon, so the date of each case stays as given.
        engine::Clock::setSeconds(c.now + 60 * ++minute);
        // Five is above the limit of three, so a kept count asks for 1000 coupons and a restarted
        // one for 500. This makes the outcome visible in the question too.
        storeRefills(5, c.storedDay);
        EXPECT_EQ(ShopMainLayer::refillsToday("u9"), c.expectedCount);
        // Without VIP the price depends on the count alone.
        clubInfo["vipttl"] = 0;
        EXPECT_EQ(askRefill(), c.expectedCount == 5 ? "回满行动力需要1000点券\n确认购买？"
                                                    : "回满行动力需要500点券\n确认购买？");
    }
}

TEST_F(ShopMainLayerTest, SuccessfulRefillCountsItForToday) {
    Json::Value ok;
    ok["ret"] = 0;
    answer("a002", ok);
    // Five refills belong to the day before the clock's date, so the first one today is cheap
    // again and must be stored as 1, not as 6.
    storeRefills(5, kDec31Key);
    engine::Clock::setSeconds(kJan1);
    ASSERT_EQ(askRefill(), "回满行动力需要500点券\n确认购买？");
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    // The wait begins with the OK tap and ends at the first check, about a second later.
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    pass(1.1);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(tipText(), "购买成功，行动力已回满。");
    // 1000 - 50 = 950, and the points go to the maximum of 60.
    EXPECT_EQ(json::getInt(clubInfo, "cash"), 950);
    EXPECT_EQ(json::getInt(clubInfo, "actionPoint"), 60);
    // The price is cleared once it has been paid.
    EXPECT_EQ(json::getInt(status, "buyApCash"), 0);
    EXPECT_EQ(stored("apBuyTimes_u9"), 1);
    EXPECT_EQ(stored("apBuyDays_u9"), kJan1Key);

    // Two more the same day, then the fourth costs 100.
    for (int i = 0; i < 2; ++i) {
        // The refill has just filled the points, and with full points the page would not offer
        // another.
        clubInfo["actionPoint"] = 0;
        askRefill();
        ASSERT_NE(lastTip(), nullptr);
        ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
        pass(1.1);
    }
    EXPECT_EQ(stored("apBuyTimes_u9"), 3);
    clubInfo["actionPoint"] = 0;
    EXPECT_EQ(askRefill(), "回满行动力需要1000点券\n确认购买？");
    // The fourth question was not confirmed, so three orders were sent.
    EXPECT_EQ(requestsOf("a002"), 3u);
}

TEST_F(ShopMainLayerTest, RefusalsAndTimeOut) {
    struct Case {
        int ret;  // -1: no reply
        const char* tip;
    };
    const Case cases[] = {{1, "系统异常！"}, {3, ""}, {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ret);
        // A fatal failure inside restart() would end only that helper; this wrapper makes it end
        // the test as well.
        ASSERT_NO_FATAL_FAILURE(restart());
        if (c.ret >= 0) answerRet("a002", c.ret);
        // One earlier refill is stored, so an unwanted count would show as 2 and a lost one as 0.
        storeRefills(1, kDec31Key);
        askRefill();
        ASSERT_NE(lastTip(), nullptr);
        ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
        if (c.ret < 0) {
            // 6.8 s lies before the seventh check and 7.2 s after it.
            pass(6.8);
            EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
            pass(0.4);
        } else {
            pass(1.1);
        }
        EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
        EXPECT_EQ(tipText(), c.tip);
        // Count, cash and points change only on success, so a refusal or a time-out leaves all of
        // them as they were.
        EXPECT_EQ(stored("apBuyTimes_u9"), 1);
        EXPECT_EQ(json::getInt(clubInfo, "cash"), 1000);
        EXPECT_EQ(json::getInt(clubInfo, "actionPoint"), 10);
    }
}

TEST_F(ShopMainLayerTest, ShortageLeadsToTheCouponShop) {
    storeRefills(3, kDec31Key);
    // The price is 100 with three refills bought, so 100 is just enough and 99 is one short.
    clubInfo["cash"] = 100;
    EXPECT_EQ(askRefill(), "回满行动力需要1000点券\n确认购买？");
    clubInfo["cash"] = 99;
    EXPECT_EQ(askRefill(), "点券不足，立刻进入商城购买？");
    ASSERT_NE(lastTip(), nullptr);
    // The same OK button now opens the coupon shop instead of sending an order.
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    EXPECT_TRUE(tips().empty());
    // The coupon shop slides in over this page and comes back to it.
    engine::Node* shop = hubChild(hub::kRechargePage);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(std::string(shop->getTypeName()), "RechargeLayer");
    EXPECT_EQ(shop->getZOrder(), 20);
    pass(0.3);
    EXPECT_FLOAT_EQ(shop->getPositionX(), pointZ.x);
    // The shop page is moved one page width to the left and not removed, so going back can slide
    // it in again. nowLayer stays on it for the whole visit.
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x - 720);
    EXPECT_EQ(nowLayer, hub::kShopPage);
    EXPECT_EQ(requestsOf("a002"), 0u);
    ASSERT_TRUE(driver.tapText("返回"));
    pass(0.3);
    EXPECT_EQ(hubChild(hub::kRechargePage), nullptr);
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x);
}

TEST_F(ShopMainLayerTest, PageEntriesShareTheDebounce) {
    struct Entry {
        const char* caption;  // a button caption, or the picture of a picture button
        // Picture buttons have no caption to search for, so they are found by the name of their
        // picture.
        bool picture;
        int tag;
        const char* type;
    };
    const Entry entries[] = {{"球员留学", false, hub::kStudyAbroadPage, "StudyAbroadLayer"},
                             {"球员置换", false, hub::kReplacePage, "ReplaceLayer"},
                             {"球员传承", false, hub::kInheritPage, "InheritLayer"},
                             {"bg_transfer_cash.jpg", true, hub::kRechargePage, "RechargeLayer"},
                             {"bg_transfer_item.jpg", true, hub::kBuyItemPage, "BuyItemLayer"}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.type);
        // Opens the click gate again after the taps of the entry before.
        pass(1.1);
        engine::Node* button = nullptr;
        for (engine::Node* child : page->getChildren())
            if (e.picture ? child->getPictureName() == e.caption : child->getDescriptionText() == e.caption)
                button = child;
        ASSERT_TRUE(driver.tap(button));
        // The second tap hits the button too, but the gate must swallow it; otherwise two pages
        // with the same tag would lie in the hub.
        ASSERT_TRUE(driver.tap(button));
        size_t opened = 0;
        // Counting all children with the tag is needed because a search by tag returns just one
        // and would hide a duplicate.
        for (engine::Node* child : hubLayer()->getChildren()) opened += child->getTag() == e.tag;
        EXPECT_EQ(opened, 1u);
        engine::Node* sub = hubChild(e.tag);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(std::string(sub->getTypeName()), e.type);
        EXPECT_EQ(sub->getZOrder(), 20);
        EXPECT_EQ(nowLayer, hub::kShopPage);
        pass(0.3);
        EXPECT_FLOAT_EQ(sub->getPositionX(), pointZ.x);
        // Its back button brings this page back with the tab bar.
        ASSERT_TRUE(driver.tapText("返回"));
        pass(0.3);
        EXPECT_EQ(hubChild(e.tag), nullptr);
        EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x);
        EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
    }
    // The refill shares the gate: right after an entry it is ignored.
    pass(1.1);
    ASSERT_TRUE(driver.tapText("球员留学"));
    // Both taps reach their buttons, but the second comes within the gate's time and must bring up
    // no tip.
    ASSERT_TRUE(driver.tapText("购买行动力"));
    EXPECT_TRUE(tips().empty());
    EXPECT_NE(hubLayer()->getChildByTag(hub::kStudyAbroadPage), nullptr);
}

}  // namespace
