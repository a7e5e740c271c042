// The club tab page: levels and their refresh flags, the sponsor badge, the scout-time request at
// creation, the transfer list and scout entries with their requests, tips and time-outs, the upgrade
// dialogs and the sponsor page it opens, and the page's slide, background and highlight.
#include "club/ClubMainLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/UtilDialog.h"
#include "club/ClubScoutLayer.h"
#include "club/ClubTransferListLayer.h"
#include "club/SponsorLayer.h"
#include "platform/engine/UserDefault.h"
#include "tests/support/TabPageFixture.h"

namespace {

using tabtest::TabPageTest;

// Each test prepares the shared JSON objects (clubInfo, status, sponsorInfo) and the server
// answers, opens the page on the hub, taps real nodes and lets time run with pass(). Requests,
// labels and tips are then read back. Values the page reads while it is created must be set before
// openPage().
class ClubMainLayerTest : public TabPageTest {
protected:
    void SetUp() override {
        TabPageTest::SetUp();
        // This launch has already read its weekly report: these tests see no "a014".
        engine::UserDefault::getInstance()->setIntegerForKey("readWeeklyReports", 1);
    }

    // show() takes the page that was in front as its argument, so nowLayer may only be moved on to
    // the club page after that call. Without this step a second openPage() in one test would pass
    // a stale previous page.
    ClubMainLayer* openPage() {
        ClubMainLayer* page = addPage(ClubMainLayer::create(), hub::kClubPage);
        page->show(nowLayer);
        nowLayer = hub::kClubPage;
        return page;
    }
    // The page's buttons by tag (ClubMainLayer::ButtonTag).
    engine::Node* button(int tag) { return driver.find({hub::kHubLayerTag, hub::kClubPage, tag}); }

    // Builds one transfer offer as the server sends it. The name is derived from the id, so "t1"
    // is called "名t1" and a test can tell offers apart.
    static Json::Value offer(const std::string& pid) {
        Json::Value p;
        p["pid"] = pid;
        p["prid"] = "0";
        p["pn"] = "名" + pid;
        p["pc"] = "";
        p["ttl"] = 3600;
        return p;
    }
};

TEST_F(ClubMainLayerTest, ShowsLevelsAndFollowsTheirFlags) {
    clubInfo["trainLevel"] = 3;
    clubInfo["arenaLevel"] = 5;
    ClubMainLayer* page = openPage();
    // Labels read "level/top level", with 20 as the arena's top and 15 as the training ground's.
    EXPECT_EQ(page->getArenaLevelLabel()->getString(), "5/20");
    EXPECT_EQ(page->getTrainLevelLabel()->getString(), "3/15");

    clubInfo["trainLevel"] = 4;
    clubInfo["arenaLevel"] = 6;
    // The same 0.6 s is enough for a flagged change further down, so an unchanged label here is
    // due to the missing flag and not to a wait that was too short.
    pass(0.6);
    EXPECT_EQ(page->getTrainLevelLabel()->getString(), "3/15");  // no flag, no change
    // Only the training flag is raised although both levels have changed: the arena label must
    // stay at "5/20", which shows that each label follows its own flag.
    status["trainLevelStatus"] = true;
    pass(0.6);
    EXPECT_EQ(page->getTrainLevelLabel()->getString(), "4/15");
    EXPECT_EQ(page->getArenaLevelLabel()->getString(), "5/20");
    // The entry is looked up by this exact spelling, so the key has to stay the same here and in
    // the page.
    status["arenLevelStatus"] = true;
    pass(0.6);
    EXPECT_EQ(page->getArenaLevelLabel()->getString(), "6/20");
    // The page lowers a flag once it has used it, so one raised flag means one refresh.
    EXPECT_FALSE(json::getBool(status, "trainLevelStatus"));
    EXPECT_FALSE(json::getBool(status, "arenLevelStatus"));

    pass(0.3);
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x);
    EXPECT_EQ(nowBg, hub::kBgClub);
    EXPECT_FLOAT_EQ(highlightX(), 216);
}

TEST_F(ClubMainLayerTest, SponsorBadgeCountsClaimableSponsors) {
    // The sponsor list arrives as JSON text inside a string, which the page has to parse. Nine
    // entries still show the plain count, ten show "9+", and text that is no array hides the badge
    // just as an empty list does.
    struct Case {
        const char* sps;
        bool visible;
        const char* text;
    };
    const Case cases[] = {
        {"[]", false, ""},
        {"[101]", true, "1"},
        {"[101,102,103,201,601,603,606,610,611]", true, "9"},
        {"[101,102,103,201,601,603,606,610,611,901]", true, "9+"},
        {"not an array", false, ""},
        {"{\"a\":1}", false, ""},
    };
    ClubMainLayer* page = openPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sps);
        sponsorInfo["sps"] = c.sps;
        // Both flags are set again for each row because the previous row left them the other way
        // round: the page lowers the first and raises the second.
        status["sponsorStatus"] = true;
        status["sponsorMainStatus"] = false;
        pass(0.6);
        EXPECT_EQ(page->getSponsorBadge()->isVisible(), c.visible);
        if (c.visible) {
            EXPECT_EQ(page->getSponsorBadge()->getTitleText(), c.text);
        }
        EXPECT_FALSE(json::getBool(status, "sponsorStatus"));
        EXPECT_TRUE(json::getBool(status, "sponsorMainStatus"));
    }
}

TEST_F(ClubMainLayerTest, AsksForTheScoutTimeOnlyWhileItIsUnknown) {
    openPage();
    pass(0.3);
    EXPECT_EQ(requestsOf("s016"), 1u);
    EXPECT_EQ(RET.count("s016"), 0u);  // nothing waits for it

    // A fatal failure inside a helper only leaves the helper, so the macro is needed to stop this
    // test as well. The restart also sets the request count back, which is why 0 is expected
    // below.
    ASSERT_NO_FATAL_FAILURE(restart());
    status["scoutTtl"] = 1000;
    openPage();
    pass(0.3);
    EXPECT_EQ(requestsOf("s016"), 0u);
}

TEST_F(ClubMainLayerTest, EmptyTransferListTipWithoutARequest) {
    // With this flag set the page takes the transfer list as loaded. No offer was stored, so it
    // goes straight to the tip, and "s012" is never sent.
    status["isTansferInit"] = true;
    ClubMainLayer* page = openPage();
    ASSERT_TRUE(driver.tap(button(ClubMainLayer::kTransferButton)));
    EXPECT_EQ(tipText(), "您的转会名单暂时为空！\n您可以通过派遣球探获取转会球员！");
    EXPECT_TRUE(page->isTouchEnabled());
    // Cancel only closes it.
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getCancelButton()));
    EXPECT_TRUE(tips().empty());
    // OK goes on to the scout page (the club page's touch came back with the tip).
    ASSERT_TRUE(driver.tap(button(ClubMainLayer::kTransferButton)));
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    EXPECT_TRUE(tips().empty());
    EXPECT_NE(dynamic_cast<ClubScoutLayer*>(hubChild(hub::kClubScoutPage)), nullptr);
    pass(0.3);
    // The club page is not removed: it slides one page width of 720 to the left and waits there.
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x - 720);
    // Leaves time for a late request to go out before the count is checked.
    pass(0.6);
    EXPECT_EQ(requestsOf("s012"), 0u);
}

TEST_F(ClubMainLayerTest, TransferListIsFetchedWhileNotLoaded) {
    // An empty list from the server: the tip.
    answer("s012", Json::Value(Json::objectValue));
    ClubMainLayer* page = openPage();
    ASSERT_TRUE(driver.tap(button(ClubMainLayer::kTransferButton)));
    // Touch goes off for the length of the wait and must come back on each way out that stays on
    // this page.
    EXPECT_FALSE(page->isTouchEnabled());
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    // A second tap while the overlay is up reaches nothing.
    ASSERT_TRUE(driver.tap(button(ClubMainLayer::kTransferButton)));
    pass(0.6);
    // Two taps but one request: the second tap was delivered, yet it did not reach the button's
    // handler.
    EXPECT_EQ(requestsOf("s012"), 1u);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(tipText(), "您的转会名单暂时为空！\n您可以通过派遣球探获取转会球员！");
    EXPECT_TRUE(page->isTouchEnabled());
}

TEST_F(ClubMainLayerTest, TransferListWithOffersOpensTheListPage) {
    Json::Value reply;
    // append() turns the null member into an array, so the reply holds a list of one offer.
    reply["transferList"].append(offer("t1"));
    answer("s012", reply);
    ClubMainLayer* page = openPage();
    ASSERT_TRUE(driver.tap(button(ClubMainLayer::kTransferButton)));
    pass(0.6);
    auto* list = dynamic_cast<ClubTransferListLayer*>(hubChild(hub::kClubTransferListPage));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(list->getItems()[0]->playerID, "t1");
    EXPECT_TRUE(tips().empty());
    EXPECT_FALSE(page->isTouchEnabled());  // until the list goes back
}

TEST_F(ClubMainLayerTest, TransferListWaitTimesOut) {
    ClubMainLayer* page = openPage();
    ASSERT_TRUE(driver.tap(button(ClubMainLayer::kTransferButton)));
    // The two waits bracket the limit: still waiting after 5.8 s, given up by 6.2 s.
    pass(5.8);
    EXPECT_FALSE(page->isTouchEnabled());
    pass(0.4);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_EQ(tipText(), "服务器连接超时！！！");
    EXPECT_TRUE(page->isTouchEnabled());
}

TEST_F(ClubMainLayerTest, ScoutPictureWaitsForTheScoutTimeFirst) {
    Json::Value reply;
    reply["ttl"] = 600;
    answer("s016", reply);
    ClubMainLayer* page = openPage();
    pass(0.3);  // the creation's own "s016" is answered in the background
    ASSERT_TRUE(json::has(status, "scoutTtl"));
    ASSERT_TRUE(driver.tap(button(ClubMainLayer::kScoutPicture)));
    EXPECT_NE(dynamic_cast<ClubScoutLayer*>(hubChild(hub::kClubScoutPage)), nullptr);
    // The count stays at the one request from the creation: the time is known by now, so the tap
    // opens the page without asking again.
    EXPECT_EQ(requestsOf("s016"), 1u);
    EXPECT_FALSE(page->getScoutHighlight()->isVisible());
    EXPECT_FALSE(page->isTouchEnabled());
}

TEST_F(ClubMainLayerTest, ScoutPictureRequestOutcomes) {
    // Unknown time and no answer: the wait gives up; with an answer (any code) the page opens.
    ClubMainLayer* page = openPage();
    pass(0.3);
    ASSERT_TRUE(driver.tap(button(ClubMainLayer::kScoutPicture)));
    EXPECT_EQ(requestsOf("s016"), 1u);  // the one of the creation; this one is under way
    pass(6.2);
    EXPECT_EQ(tipText(), "服务器连接超时！！！");
    EXPECT_TRUE(page->isTouchEnabled());
    ASSERT_NE(lastTip(), nullptr);
    // Taken off directly, so that the second half starts with no tip on the screen.
    lastTip()->removeFromParent();

    EXPECT_EQ(hubChild(hub::kClubScoutPage), nullptr);

    // From here on "s016" is answered with code 1. The page opens all the same, because the wait
    // only needs a reply and does not look for success.
    answerRet("s016", 1);
    ASSERT_TRUE(driver.tap(button(ClubMainLayer::kScoutPicture)));
    pass(0.6);
    EXPECT_NE(dynamic_cast<ClubScoutLayer*>(hubChild(hub::kClubScoutPage)), nullptr);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    EXPECT_FALSE(page->isTouchEnabled());
}

TEST_F(ClubMainLayerTest, UpgradeEntriesOpenTheirDialogsWithOkBelowTheTopLevel) {
    struct Case {
        int tag;
        int arena, train;
        const char* title;
        bool ok;
    };
    // The levels 19 and 14 are the last with an OK button, 20 and 15 the first without. The last
    // row mixes them: training is at its top but the arena is not, so the arena dialog must look
    // at its own level only.
    const Case cases[] = {
        {ClubMainLayer::kArenaIcon, 19, 1, "扩建球场", true},
        {ClubMainLayer::kArenaButton, 20, 1, "扩建球场", false},
        {ClubMainLayer::kFacilityIcon, 1, 14, "扩建设施", true},
        {ClubMainLayer::kFacilityButton, 1, 15, "扩建设施", false},
        {ClubMainLayer::kArenaButton, 1, 15, "扩建球场", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        clubInfo["arenaLevel"] = c.arena;
        clubInfo["trainLevel"] = c.train;
        ClubMainLayer* page = openPage();
        ASSERT_TRUE(driver.tap(button(c.tag)));
        auto* dialog = dynamic_cast<UtilDialog*>(driver.find({popup::kDialogTag}));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getZOrder(), 9000);
        EXPECT_EQ(dialog->getTitleLabel()->getString(), c.title);
        // At the top level the button is not merely hidden: the getter returns null.
        EXPECT_EQ(dialog->getOkButton() != nullptr, c.ok);
        ASSERT_NE(dialog->getCancelButton(), nullptr);
        EXPECT_TRUE(page->isTouchEnabled());
        ASSERT_TRUE(driver.tap(dialog->getCancelButton()));
        EXPECT_EQ(driver.find({popup::kDialogTag}), nullptr);
        // Each row opens a page of its own under the same tag. The old one has to go, or the next
        // lookup by tag could find it instead.
        page->removeFromParent();
    }
}

TEST_F(ClubMainLayerTest, SponsorEntryOpensTheSponsorPageReturningHere) {
    sponsorInfo["sps"] = "[]";
    ClubMainLayer* page = openPage();
    ASSERT_TRUE(driver.tap(button(ClubMainLayer::kSponsorButton)));
    auto* sponsors = dynamic_cast<SponsorLayer*>(hubChild(hub::kSponsorPage));
    ASSERT_NE(sponsors, nullptr);
    // The sponsor page carries the tag of the page to go back to, since it is given its opener as
    // an argument.
    EXPECT_EQ(sponsors->returnTo, hub::kClubPage);
    EXPECT_FALSE(page->isTouchEnabled());
    pass(0.3);
    EXPECT_FLOAT_EQ(sponsors->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x - 720);
}

}  // namespace
