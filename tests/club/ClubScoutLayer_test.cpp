// The scout page: its layout and `nowLayer`, the local scout's countdown and cooldown notice, the
// prices checked before the confirmation, the charge after a paid scout, the result overlays with
// the hub locked, the reply codes and the time-out, the coupon shop's entry, the cover over a touched
// picture, and the way back to the club page.
#include "club/ClubScoutLayer.h"

#include <gtest/gtest.h>

#include <cctype>

#include "Classes/Util/PageKit/PageFactory.h"
#include "club/ClubParts.h"
#include "club/ClubScoutResultListLayer.h"
#include "club/ClubTransferCardLayer.h"
#include "data/ConfigDao.h"
#include "tests/club/ClubFixture.h"
#include "tools/replies/GameData.h"

namespace {

using clubtest::ClubPageTest;

// The club page is opened underneath first, because Back needs it to return to. Tests with a table
// call restart() for each row and only then set clubInfo and status, so that a row starts without
// the values of the one before.
class ClubScoutLayerTest : public ClubPageTest {
protected:
    // The 0.25 s let the slide finish but end before the countdown's first tick at 0.5 s. Several
    // tests rely on that gap, so a longer wait here would change what they see.
    ClubScoutLayer* openScoutPage() {
        club = openClubPage();
        ClubScoutLayer* page = addPage(ClubScoutLayer::create(), hub::kClubScoutPage);
        page->show(hub::kClubPage);
        pass(0.25);
        return page;
    }
    engine::Node* picture(int tag) { return driver.find({hub::kHubLayerTag, hub::kClubScoutPage, tag}); }

    // A scout reply of `count` players without preset templates.
    void answerScout(int count, int ret = 0) {
        Json::Value reply(Json::objectValue);
        // A code other than 0 can be combined with players, though by default the reply is a
        // success.
        reply["ret"] = ret;
        Json::Value& results = reply["results"];
        // Set to an array explicitly, so that a count of 0 would give an empty list and not null.
        results = Json::Value(Json::arrayValue);
        for (int i = 0; i < count; ++i) {
            standin::Player p;
            p.pid = "k" + std::to_string(i);
            p.name = "球探" + std::to_string(i);
            // The first player gets a higher class than the rest, so a reply of several players is
            // not uniform.
            p.playerClass = i == 0 ? 4 : 2;
            results.append(standin::playerObject(p));
        }
        answer("s004", reply);
    }
    // Reads the coupons from the saved copy of clubInfo instead of the one in memory. It gives -1
    // when the saved text does not parse, which cannot be mistaken for a balance of 0.
    int storedCash() const {
        Json::Value stored;
        if (!json::parse(ConfigDao::getStringForKey("clubInfo"), stored)) return -1;
        return json::getInt(stored, "cash");
    }

    // Set by openScoutPage() and null before it. The hub holds the page; this is only a plain
    // pointer to it.
    ClubMainLayer* club = nullptr;
};

TEST_F(ClubScoutLayerTest, LayoutTextsAndThePageInFront) {
    ClubScoutLayer* page = openScoutPage();
    // While the scout page is in front, nowLayer holds the recharge page's tag and not the scout
    // page's own.
    EXPECT_EQ(nowLayer, hub::kRechargePage);
    const std::string texts = driver.textLine(page);
    // The first two literals have no comma between them and join into one text. A comma there
    // would make the test look for two halves.
    for (const char* text : {"非常努力的本地球探，偶尔也能发掘出有实力的球员。\n每次派出的球探都能够为你带回"
                             "一名球员的球探报告。",
                             "普通球探", "派遣需花费1280点券", "星级球探，必定会带来一个紫色品质球员。",
                             "派遣需花费12800点券", "返回"})
        EXPECT_NE(texts.find(text), std::string::npos) << text;
    engine::Node* back = driver.find({hub::kHubLayerTag, hub::kClubScoutPage, ClubScoutLayer::kBackButton});
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getZOrder(), 99);
    // 360 is half the page width of 720, so the button stands in the middle.
    EXPECT_FLOAT_EQ(back->getPositionX(), pointZ.x + 360);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x - 720);  // the tab bar went out
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x);
    EXPECT_FALSE(page->getCountdownLabel()->isVisible());
    EXPECT_FALSE(page->getCoverImage()->isVisible());
    for (int tag : {ClubScoutLayer::kLocalScout, ClubScoutLayer::kOrdinaryScout, ClubScoutLayer::kStarScout})
        EXPECT_NE(picture(tag), nullptr) << tag;
}

TEST_F(ClubScoutLayerTest, CountdownOfTheLocalScout) {
    // ttl is a Json::Value so that rows can also hold null and an empty string, which must count
    // as no countdown.
    struct Case {
        Json::Value ttl;
        bool shown;
        const char* text;
    };
    // The stored value is a point in time, not a duration. 3725 s ahead is 1 h, 2 min and 5 s,
    // written without leading zeros; 90061 s gives 25 hours, as hours do not turn into days. A
    // time equal to now already counts as over.
    const Case cases[] = {
        {kNow + 3725, true, "下次可用：1：2：5"},
        {kNow + 90061, true, "下次可用：25：1：1"},
        {kNow + 59, true, "下次可用：0：0：59"},
        {kNow, false, ""},
        {kNow - 30, false, ""},
        {Json::Value(), false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(json::writeCompact(c.ttl));
        restart();
        status["scoutTtl"] = c.ttl;
        ClubScoutLayer* page = openScoutPage();
        EXPECT_FALSE(page->getCountdownLabel()->isVisible());  // no tick before 0.5 s
        // 0.25 s from the opening and 0.3 s here pass the tick at 0.5 s. Less than a second has
        // gone by, so the text still shows the full difference.
        pass(0.3);
        EXPECT_EQ(page->getCountdownLabel()->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(page->getCountdownLabel()->getString(), c.text);
        }
    }
}

TEST_F(ClubScoutLayerTest, CountdownHidesWhenTheScoutIsBack) {
    status["scoutTtl"] = kNow + 2;
    ClubScoutLayer* page = openScoutPage();
    pass(0.3);
    EXPECT_EQ(page->getCountdownLabel()->getString(), "下次可用：0：0：2");
    // About 2.55 s after the opening the time of kNow + 2 has passed, and a later tick hides the
    // label again.
    pass(2.0);
    EXPECT_FALSE(page->getCountdownLabel()->isVisible());
}

TEST_F(ClubScoutLayerTest, LocalScoutAwayShowsItsReturnWithoutARequest) {
    status["scoutTtl"] = kNow + 3725;
    ClubScoutLayer* page = openScoutPage();
    // Before the first tick the notice has no time yet.
    ASSERT_TRUE(driver.tap(picture(ClubScoutLayer::kLocalScout)));
    // The notice takes its numbers from the countdown, which has not been worked out before the
    // first tick. That is why it reads 0：0：0 although the scout is an hour away.
    EXPECT_EQ(tipText(), "本地球探正在回程路上，预计0：0：0后返回。");
    EXPECT_TRUE(page->isTouchEnabled());
    ASSERT_NE(lastTip(), nullptr);
    lastTip()->removeFromParent();
    // Takes the page past its first tick, so the same tap now finds real numbers: 3725 s become
    // 1：2：5.
    pass(0.3);
    ASSERT_TRUE(driver.tap(picture(ClubScoutLayer::kLocalScout)));
    EXPECT_EQ(tipText(), "本地球探正在回程路上，预计1：2：5后返回。");
    pass(0.6);
    EXPECT_EQ(requestsOf("s004"), 0u);
    // The tap still records the level of the local scout, the same 1 that his request carries when
    // he can go.
    EXPECT_EQ(page->getScoutLevel(), 1);
}

TEST_F(ClubScoutLayerTest, LocalScoutGoesAtOnceAndOpensTheViewer) {
    // 50 is below the price of both paid scouts, so passing without a shortage tip shows that no
    // price is checked here.
    clubInfo["cash"] = 50;
    answerScout(1);
    Json::Value back;
    // In the reply ttl is a duration of four hours. The page adds the current time before it
    // stores it, as the range checked below shows.
    back["ttl"] = 14400;
    answer("s016", back);
    ClubScoutLayer* page = openScoutPage();
    ASSERT_TRUE(driver.tap(picture(ClubScoutLayer::kLocalScout)));
    EXPECT_TRUE(tips().empty());  // no confirmation
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_FALSE(page->isTouchEnabled());
    // The reply is picked up at the check 0.5 s after the tap, so 0.55 s is just enough.
    pass(0.55);
    EXPECT_EQ(linesOf("s004"), std::vector<std::string>{"s004{\"level\":1}"});
    auto* viewer = runningAs<ClubTransferCardLayer>(clubparts::kOfferViewerTag);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->getZOrder(), 30);
    EXPECT_EQ(viewer->getMode(), ClubTransferCardLayer::kModeScout);
    ASSERT_NE(viewer->getCurrent(), nullptr);
    EXPECT_EQ(viewer->getCurrent()->playerName, "球探0");
    // The overlay covers the scout page, and the hub's bars stay locked with it so that nothing
    // beneath can be switched.
    EXPECT_TRUE(barsLocked());
    EXPECT_FALSE(page->isTouchEnabled());
    EXPECT_EQ(json::getInt(clubInfo, "cash"), 50);  // free
    // The return time is asked for and not waited for; the countdown picks it up.
    pass(1.0);
    EXPECT_EQ(requestsOf("s016"), 1u);
    EXPECT_GE(json::getInt(status, "scoutTtl"), kNow + 14400);
    // The upper bound leaves 2 s, since about 1.8 s of test time have passed by now and the moment
    // of the reply falls somewhere within them.
    EXPECT_LE(json::getInt(status, "scoutTtl"), kNow + 14402);
    EXPECT_TRUE(page->getCountdownLabel()->isVisible());
}

TEST_F(ClubScoutLayerTest, PricesAreCheckedBeforeTheConfirmation) {
    // The tips name ten times the amount that clubInfo counts: 1280 on the screen is 128 in
    // "cash", and 12800 is 1280. Each scout has one row just below its price and one exactly on
    // it, which is enough.
    struct Case {
        int tag;
        int cash;
        const char* tip;
    };
    const Case cases[] = {
        {ClubScoutLayer::kOrdinaryScout, 127, "点券不足，立刻前去购买？"},
        {ClubScoutLayer::kOrdinaryScout, 128, "派遣此球探需花费1280点券，将为您带回一份球员报告，确定派遣？"},
        {ClubScoutLayer::kStarScout, 1279, "点券不足，立刻前去购买？"},
        {ClubScoutLayer::kStarScout, 1280, "派遣此球探需花费12800点券，将为您带回十一份球员报告，确定派遣？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tag) + " " + std::to_string(c.cash));
        restart();
        clubInfo["cash"] = c.cash;
        ClubScoutLayer* page = openScoutPage();
        ASSERT_TRUE(driver.tap(picture(c.tag)));
        UtilTips* tip = lastTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tipText(), c.tip);
        ASSERT_NE(tip->getOkButton(), nullptr);
        ASSERT_NE(tip->getCancelButton(), nullptr);
        EXPECT_EQ(tip->getOkButton()->getTitleText(), "确定");
        EXPECT_EQ(tip->getCancelButton()->getTitleText(), "取消");
        // Touch is already off while the question is open, so Cancel has to switch it on again.
        EXPECT_FALSE(page->isTouchEnabled());
        // Cancel closes it and the page is usable again; nothing was sent.
        tapTipCancel();
        EXPECT_TRUE(tips().empty());
        EXPECT_TRUE(page->isTouchEnabled());
        pass(0.6);
        EXPECT_EQ(requestsOf("s004"), 0u);
    }
    // Missing coupons count as too few.
    clubInfo.removeMember("cash");
    ASSERT_TRUE(driver.tap(picture(ClubScoutLayer::kOrdinaryScout)));
    EXPECT_EQ(tipText(), "点券不足，立刻前去购买？");
}

TEST_F(ClubScoutLayerTest, PaidScoutsChargeAfterSuccess) {
    struct Case {
        int tag;
        int cash;
        const char* line;
        int players;
        int overlayTag;
    };
    // The first row ends at exactly 0. The second starts with 10 more than the price, so 1290 -
    // 1280 = 10 tells a real subtraction from a balance that is simply cleared.
    const Case cases[] = {
        {ClubScoutLayer::kOrdinaryScout, 128, "s004{\"level\":2}", 1, clubparts::kOfferViewerTag},
        {ClubScoutLayer::kStarScout, 1290, "s004{\"level\":3}", 11, clubparts::kStarListTag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        restart();
        clubInfo["cash"] = c.cash;
        answerScout(c.players);
        ClubScoutLayer* page = openScoutPage();
        ASSERT_TRUE(driver.tap(picture(c.tag)));
        tapTipOk();
        EXPECT_TRUE(tips().empty());
        EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
        pass(0.55);
        EXPECT_EQ(linesOf("s004"), std::vector<std::string>{c.line});
        EXPECT_EQ(json::getInt(clubInfo, "cash"),
                  c.cash - (c.tag == ClubScoutLayer::kOrdinaryScout ? 128 : 1280));
        // The charge must reach the saved copy too, or the old balance would be back after the
        // next load.
        EXPECT_EQ(storedCash(), c.cash - (c.tag == ClubScoutLayer::kOrdinaryScout ? 128 : 1280));
        engine::Node* overlay = runningChild(c.overlayTag);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getZOrder(), 30);
        if (c.overlayTag == clubparts::kStarListTag) {
            EXPECT_NE(dynamic_cast<ClubScoutResultListLayer*>(overlay), nullptr);
            // Eleven players open the list and not the single viewer, so only one overlay may be
            // up.
            EXPECT_EQ(runningChild(clubparts::kOfferViewerTag), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<ClubTransferCardLayer*>(overlay), nullptr);
        }
        EXPECT_TRUE(barsLocked());
        EXPECT_FALSE(page->isTouchEnabled());
        EXPECT_EQ(requestsOf("s016"), 0u);  // only the local scout asks for its return
        // The players are stored as transfer cards when the reply arrives, before anything is done
        // in the overlay.
        EXPECT_EQ(TransferCardDao::getCardsCount(), c.players);
    }
}

// The notice wraps over two lines; the countdown's numbers stay whole on one of them.
TEST_F(ClubScoutLayerTest, TheReturnNoticeNeverSplitsANumber) {
    // Chosen for its two-digit numbers, 59 and 54, which a line break could cut in half.
    status["scoutTtl"] = kNow + 3 * 3600 + 59 * 60 + 54;
    openScoutPage();
    // Without the first tick the notice would read 0：0：0 and hold nothing to split.
    pass(0.3);
    ASSERT_TRUE(driver.tap(picture(ClubScoutLayer::kLocalScout)));
    const std::string notice = "本地球探正在回程路上，预计3：59：54后返回。";
    ASSERT_EQ(tipText(), notice);
    ASSERT_NE(lastTip(), nullptr);
    const std::vector<std::string>& lines = lastTip()->getTipLabel()->getLines();
    // With a single line the loop would compare nothing and the test would pass without checking a
    // break.
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        // back() and front() are undefined on an empty string, so this must hold before the line
        // is looked at, here and in the next turn.
        ASSERT_FALSE(lines[i].empty());
        if (i == 0) continue;
        // Bytes of Chinese text can be negative as char, and isdigit() is undefined for those. The
        // cast keeps the argument in range.
        const bool endsInDigit = std::isdigit(static_cast<unsigned char>(lines[i - 1].back())) != 0;
        const bool startsWithDigit = std::isdigit(static_cast<unsigned char>(lines[i].front())) != 0;
        EXPECT_FALSE(endsInDigit && startsWithDigit) << lines[i - 1] << " / " << lines[i];
    }
    // Joined again, the lines give the notice itself: wrapping neither drops nor adds a character.
    EXPECT_EQ(joined, notice);
}

TEST_F(ClubScoutLayerTest, RefusalsTimeOutAndNothingCharged) {
    struct Case {
        int ret;  // -1: no reply
        const char* tip;
    };
    // Code 1 reports a shortage although the local amount was enough, and code 3 shows zeros
    // because no return time was ever stored.
    const Case cases[] = {
        {1, "点券不足，立刻前去购买？"},
        {3, "本地球探正在回程路上，预计0：0：0后返回。"},
        {7, "系统异常！"},
        {-1, "服务器连接超时！！！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ret);
        restart();
        // 500 covers the price of 128, so the page's own check passes and the request really goes
        // out. Only the reply, or its absence, decides the outcome.
        clubInfo["cash"] = 500;
        if (c.ret >= 0) answerRet("s004", c.ret);
        ClubScoutLayer* page = openScoutPage();
        ASSERT_TRUE(driver.tap(picture(ClubScoutLayer::kOrdinaryScout)));
        tapTipOk();
        if (c.ret >= 0) {
            pass(0.55);
        } else {
            pass(5.8);  // checks at 0.5 s, 1.0 s, ... the twelfth at 6.0 s
            EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
            pass(0.3);
        }
        EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_TRUE(page->isTouchEnabled());
        // The charge comes after a success and not with the request, so no refund is needed on any
        // of these paths.
        EXPECT_EQ(json::getInt(clubInfo, "cash"), 500);
        EXPECT_EQ(runningChild(clubparts::kOfferViewerTag), nullptr);
        EXPECT_TRUE(barsTouchable());
        if (c.ret == 1) {
            // Its Cancel closes as a tip does.
            ASSERT_NE(lastTip(), nullptr);
            ASSERT_NE(lastTip()->getCancelButton(), nullptr);
            tapTipCancel();
            EXPECT_TRUE(tips().empty());
        }
    }
}

TEST_F(ClubScoutLayerTest, ShortageOkWithoutTheShopKeepsThePage) {
    // The factory's entries are shared by the whole program, so the shop's entry is kept aside and
    // put back once the tap is done.
    const hub::PageEntry saved = hub::PageFactory::entry(pages::kRechargeLayer);
    hub::PageFactory::remove(pages::kRechargeLayer);
    clubInfo["cash"] = 10;
    ClubScoutLayer* page = openScoutPage();
    ASSERT_TRUE(driver.tap(picture(ClubScoutLayer::kStarScout)));
    // Capturing starts after the first tap, so the message found can only come from OK.
    testsupport::LogCapture log;
    tapTipOk();
    hub::PageFactory::restore(pages::kRechargeLayer, saved);
    EXPECT_TRUE(log.contains("page RechargeLayer is not built yet"));
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(hubChild(hub::kClubScoutPage), page);
    EXPECT_TRUE(page->isTouchEnabled());
    // The background must not change to the shop's either, since no shop was opened.
    EXPECT_EQ(nowBg, hub::kBgClub);
}

// A stand-in for the coupon shop, recording how it was opened.
class ShopStandIn : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(ShopStandIn)
    void show(int previousTag) override {
        // Both values are recorded before the base class runs, so they show the state its caller
        // had prepared and not what show() itself may change.
        shownFrom = previousTag;
        bgWhenShown = nowBg;
        ManageBaseLayer::show(previousTag);
    }
    int shownFrom = 0;
    int bgWhenShown = 0;
    int returnTo = 0;
};

TEST_F(ClubScoutLayerTest, ShortageOkOpensTheCouponShopReturningToTheScoutPage) {
    const hub::PageEntry saved = hub::PageFactory::entry(pages::kRechargeLayer);
    hub::PageFactory::add(pages::kRechargeLayer, [](int arg) -> engine::Node* {
        ShopStandIn* shop = ShopStandIn::create();
        shop->returnTo = arg;
        return shop;
    });
    clubInfo["cash"] = 10;
    openScoutPage();
    ASSERT_TRUE(driver.tap(picture(ClubScoutLayer::kOrdinaryScout)));
    tapTipOk();
    auto* shop = dynamic_cast<ShopStandIn*>(hubChild(hub::kRechargePage));
    ASSERT_NE(shop, nullptr);
    if (shop) {
        EXPECT_EQ(shop->getZOrder(), 20);
        EXPECT_EQ(shop->returnTo, hub::kClubScoutPage);
        EXPECT_EQ(shop->shownFrom, hub::kClubScoutPage);
        // The background is already the shop's when show() is called, so the opener has to set it
        // before that call.
        EXPECT_EQ(shop->bgWhenShown, hub::kBgShop);
    }
    // Unlike the club page, which only slides aside, the scout page is removed, and the shop has
    // to build it again on the way back.
    EXPECT_EQ(hubChild(hub::kClubScoutPage), nullptr);
    EXPECT_TRUE(tips().empty());
    // nowLayer keeps the value it already had under the scout page; the background is what
    // changes.
    EXPECT_EQ(nowLayer, hub::kRechargePage);
    EXPECT_EQ(nowBg, hub::kBgShop);
    hub::PageFactory::restore(pages::kRechargeLayer, saved);
}

TEST_F(ClubScoutLayerTest, CoverFollowsTheTouchedPicture) {
    ClubScoutLayer* page = openScoutPage();
    status["scoutTtl"] = kNow + 1000;  // the local scout is away: its press changes nothing else
    for (int tag :
         {ClubScoutLayer::kLocalScout, ClubScoutLayer::kOrdinaryScout, ClubScoutLayer::kStarScout}) {
        SCOPED_TRACE(tag);
        engine::Node* target = picture(tag);
        const engine::Rect box = target->worldBoundingBox();
        auto* touches = driver.director()->getTouchDispatcher();
        // Only the start of a touch is sent, as a full tap would be over before the cover could be
        // looked at.
        touches->touchBegan(50 + tag, engine::Point(box.midX(), box.midY()));
        EXPECT_TRUE(page->getCoverImage()->isVisible());
        // There is one cover image for all three pictures, moved to the height of the one being
        // pressed.
        EXPECT_FLOAT_EQ(page->getCoverImage()->getPositionY(), target->getPositionY());
        // Cancelled and not ended, so the cover goes without a click that would open a tip over
        // the next picture.
        touches->touchCancelled(50 + tag, engine::Point(box.midX(), box.midY()));
        EXPECT_FALSE(page->getCoverImage()->isVisible());
    }
}

TEST_F(ClubScoutLayerTest, BackShowsTheClubPageAgain) {
    ClubScoutLayer* page = openScoutPage();
    club->setTouchEnabled(false);  // as the club page left itself when it opened this page
    // Back takes the page off the hub in the middle of its own tap. This reference keeps the
    // object alive until the test ends.
    engine::RefPtr<ClubScoutLayer> keep(page);
    ASSERT_TRUE(
        driver.tap(driver.find({hub::kHubLayerTag, hub::kClubScoutPage, ClubScoutLayer::kBackButton})));
    EXPECT_EQ(hubChild(hub::kClubScoutPage), nullptr);
    EXPECT_EQ(nowLayer, hub::kClubPage);
    EXPECT_TRUE(club->isTouchEnabled());
    pass(0.3);
    EXPECT_FLOAT_EQ(club->getPositionX(), pointZ.x);
    // The tab bar, which went out 720 to the left when the scout page opened, has to return
    // together with the club page.
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(highlightX(), 216);
    EXPECT_EQ(nowBg, hub::kBgClub);
}

}  // namespace
