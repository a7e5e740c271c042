// The transfer-offer viewer: browsing the open offers with the arrows, the card's texts, the hours
// left, signing (the squad check, one request per second, the move from the offers to the squad,
// each refusal and the time-out), giving an offer up, the empty-list prompt, the scout mode's arrival
// and confirmation, and the hub's bars locked until each way out.
#include "club/ClubTransferCardLayer.h"

#include <gtest/gtest.h>

#include "club/ClubParts.h"
#include "club/ClubScoutLayer.h"
#include "club/ClubTransferListLayer.h"
#include "tests/club/ClubFixture.h"

namespace {

using clubtest::ClubPageTest;

class OfferViewerTest : public ClubPageTest {
protected:
    // The viewer on the offer `playerID`, as a transfer-list row opens it (the list page is gone).
    ClubTransferCardLayer* openOnOffer(const std::string& playerID, const engine::Point& offset = {0, 0}) {
        club = openClubPage();
        ClubTransferCardLayer* viewer = ClubTransferCardLayer::create();
        viewer->setMode(ClubTransferCardLayer::kModeList);
        viewer->setRequestedId(playerID);
        viewer->initResouse();
        viewer->initCard();
        viewer->setSavedOffset(offset);
        driver.scene()->addChild(viewer, clubparts::kOverlayZ, clubparts::kOfferViewerTag);
        for (int tag : {hub::kTopBarAreaTag, hub::kMenuBarTag})
            dynamic_cast<ui::Widget*>(hubChild(tag))->setTouchEnabled(false);
        return viewer;
    }
    // The viewer after a scout, over the scout page (which left itself untouchable).
    ClubTransferCardLayer* openFromScout() {
        club = openClubPage();
        scout = addPage(ClubScoutLayer::create(), hub::kClubScoutPage);
        scout->show(hub::kClubPage);
        scout->setTouchEnabled(false);
        ClubTransferCardLayer* viewer = ClubTransferCardLayer::create();
        viewer->setMode(ClubTransferCardLayer::kModeScout);
        viewer->initCard();
        viewer->fromScoutLayer();
        driver.scene()->addChild(viewer, clubparts::kOverlayZ, clubparts::kOfferViewerTag);
        for (int tag : {hub::kTopBarAreaTag, hub::kMenuBarTag})
            dynamic_cast<ui::Widget*>(hubChild(tag))->setTouchEnabled(false);
        return viewer;
    }
    ClubTransferCardLayer* viewerUp() const {
        return runningAs<ClubTransferCardLayer>(clubparts::kOfferViewerTag);
    }
    bool tapButton(ClubTransferCardLayer* viewer, int tag) { return driver.tap(viewer->getButton(tag)); }

    ClubMainLayer* club = nullptr;
    ClubScoutLayer* scout = nullptr;
};

TEST_F(OfferViewerTest, ArrowsForEachPositionInOneTwoAndFiveOffers) {
    struct Case {
        int offers;
        int index;
        bool left, right;
    };
    const Case cases[] = {
        {1, 0, false, false}, {2, 0, false, true}, {2, 1, true, false}, {5, 0, false, true},
        {5, 1, true, true},   {5, 2, true, true},  {5, 3, true, true},  {5, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offers) + " at " + std::to_string(c.index));
        restart();
        // Expiring one hour apart: the table's order is the order stored.
        for (int i = 0; i < c.offers; ++i) storeOffer("o" + std::to_string(i), 3600 * (i + 1));
        ClubTransferCardLayer* viewer = openOnOffer("o" + std::to_string(c.index));
        EXPECT_EQ(viewer->getIndex(), c.index);
        ASSERT_NE(viewer->getCurrent(), nullptr);
        EXPECT_EQ(viewer->getCurrent()->playerID, "o" + std::to_string(c.index));
        EXPECT_EQ(viewer->getButton(ClubTransferCardLayer::kLeftArrow)->isVisible(), c.left);
        EXPECT_EQ(viewer->getButton(ClubTransferCardLayer::kRightArrow)->isVisible(), c.right);
        EXPECT_TRUE(viewer->getButton(ClubTransferCardLayer::kCloseButton)->isVisible());
        EXPECT_EQ(viewer->getButton(ClubTransferCardLayer::kBackButton)->getTitleText(), "放弃");
    }
}

TEST_F(OfferViewerTest, ArrowsBrowseAndStopAtTheEnds) {
    for (int i = 0; i < 3; ++i) storeOffer("o" + std::to_string(i), 3600 * (i + 1));
    ClubTransferCardLayer* viewer = openOnOffer("o0");
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kRightArrow));
    EXPECT_EQ(viewer->getDetails().name->getString(), "名o1");
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kRightArrow));  // no gate on the arrows
    EXPECT_EQ(viewer->getIndex(), 2);
    EXPECT_FALSE(viewer->getButton(ClubTransferCardLayer::kRightArrow)->isVisible());
    viewer->onClickTransferCard(
        viewer->getButton(ClubTransferCardLayer::kRightArrow));  // past the end: nothing
    EXPECT_EQ(viewer->getIndex(), 2);
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kLeftArrow));
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kLeftArrow));
    EXPECT_EQ(viewer->getIndex(), 0);
    viewer->onClickTransferCard(viewer->getButton(ClubTransferCardLayer::kLeftArrow));
    EXPECT_EQ(viewer->getIndex(), 0);
    EXPECT_EQ(viewer->getDetails().name->getString(), "名o0");
}

TEST_F(OfferViewerTest, CardShowsTheOfferAndTheHoursLeft) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {{3 * 3600 + 59 * 60, "距转会窗口关闭：3小时"},
                          {59 * 60, "距转会窗口关闭：0小时"},
                          {30 * 3600, "距转会窗口关闭：30小时"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        restart();
        storeOffer("a", c.seconds, 3, 1234, 567);
        ClubTransferCardLayer* viewer = openOnOffer("a");
        EXPECT_EQ(viewer->getTimeLeftLabel()->getString(), c.text);
        EXPECT_TRUE(viewer->getTimeLeftLabel()->isVisible());
        const OfferDetails& d = viewer->getDetails();
        EXPECT_EQ(d.name->getString(), "名a");
        EXPECT_FLOAT_EQ(d.name->getPositionY(), pointZ.y + 1130);
        const std::vector<std::string> lines = {d.details[0]->getString(), d.details[1]->getString(),
                                                d.details[2]->getString(), d.details[3]->getString(),
                                                d.details[4]->getString(), d.details[5]->getString()};
        EXPECT_EQ(lines, (std::vector<std::string>{"等　　级：7", "经　　验：900", "位　　置：中场",
                                                   "风　　格：速度型", "攻击素质：3", "防御素质：4"}));
        EXPECT_EQ(d.attackValue->getString(), "1234");
        EXPECT_EQ(d.defenceValue->getString(), "567");
        EXPECT_FLOAT_EQ(d.attackBar->getValue(), 1234);
        EXPECT_FLOAT_EQ(d.defenceBar->getValue(), 567);
        EXPECT_EQ(d.comment->getString(), "球员简介：\n简介a");
        const engine::Color3B frame = viewer->getClassFrame()->getBackGroundColor();
        EXPECT_EQ(frame.r, 0);
        EXPECT_EQ(frame.g, 132);
        EXPECT_EQ(frame.b, 152);
        EXPECT_FLOAT_EQ(viewer->getButton(ClubTransferCardLayer::kSignButton)->getPositionY(),
                        pointZ.y + 170);
        EXPECT_FLOAT_EQ(viewer->getButton(ClubTransferCardLayer::kBackButton)->getPositionY(),
                        pointZ.y + 170);
    }
}

TEST_F(OfferViewerTest, HeadPictureFallsBackWhenMissing) {
    TransferCard offer;
    offer.playerID = "h";
    offer.playerName = "无头";
    offer.avtaorID = 987654;
    offer.ttl = kNow + 100;
    TransferCardDao::saveTransferCard(&offer);
    ClubTransferCardLayer* viewer = openOnOffer("h");
    engine::Node* head = viewer->getCardPanel()->getChildByTag(ClubTransferCardLayer::kHead);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getPictureName(), "head/444.png");
    EXPECT_EQ(head->getZOrder(), 13);
}

TEST_F(OfferViewerTest, AFullSquadIsRefusedWithoutARequest) {
    storeOffer("a");
    fillSquad(25);
    ClubTransferCardLayer* viewer = openOnOffer("a");
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kSignButton));
    EXPECT_EQ(tipText(), "球队当前剩余位置不足！");
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    pass(0.6);
    EXPECT_EQ(requestsOf("s007"), 0u);
}

TEST_F(OfferViewerTest, SigningMovesTheOfferIntoTheSquadAndShowsTheNext) {
    storeOffer("a", 3600);
    storeOffer("b", 7200);
    fillSquad(3);
    answerRet("s007", 0);
    ClubTransferCardLayer* viewer = openOnOffer("b");
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kSignButton));
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kSignButton));  // within a second: ignored
    EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
    pass(0.55);
    EXPECT_EQ(linesOf("s007"), std::vector<std::string>{"s007{\"pid\":\"b\"}"});
    EXPECT_EQ(tipText(), "＜名b＞已成功签约成为俱乐部的一员！");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    EXPECT_FALSE(TransferCardDao::getTransferCardById("b"));
    CardRef card = CardDao::getCardById("b");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->playerName, "名b");
    EXPECT_EQ(card->offense, 100);
    EXPECT_EQ(CardDao::getCardCount(), 4);
    EXPECT_EQ(viewer->getItems().size(), 1u);
    EXPECT_EQ(viewer->getIndex(), 0);
    EXPECT_EQ(viewer->getCurrent(), nullptr);
    tapTipOk();
    // The offer before it, and one offer left: no arrows.
    ASSERT_NE(viewer->getCurrent(), nullptr);
    EXPECT_EQ(viewer->getCurrent()->playerID, "a");
    EXPECT_FALSE(viewer->getButton(ClubTransferCardLayer::kRightArrow)->isVisible());
    EXPECT_FALSE(viewer->getButton(ClubTransferCardLayer::kLeftArrow)->isVisible());
}

TEST_F(OfferViewerTest, SigningTheOnlyOfferLeadsToTheEmptyListPrompt) {
    storeOffer("a");
    answerRet("s007", 0);
    ClubTransferCardLayer* viewer = openOnOffer("a");
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kSignButton));
    pass(0.55);
    tapTipOk();
    EXPECT_EQ(tipText(), "您的转会名单暂时为空！\n您可以通过派遣球探获取转会球员！");
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_NE(lastTip()->getCancelButton(), nullptr);
    // Without an offer sign and give-up do nothing.
    viewer->onClickTransferCard(viewer->getButton(ClubTransferCardLayer::kSignButton));
    pass(1.1);
    viewer->onClickTransferCard(viewer->getButton(ClubTransferCardLayer::kBackButton));
    EXPECT_EQ(requestsOf("s007"), 1u);
    // OK: the scout page over the club page; the hub's bars are usable again.
    engine::RefPtr<ClubTransferCardLayer> keep(viewer);
    tapTipOk();
    EXPECT_EQ(viewerUp(), nullptr);
    EXPECT_NE(hubAs<ClubScoutLayer>(hub::kClubScoutPage), nullptr);
    EXPECT_TRUE(barsTouchable());
    EXPECT_TRUE(tips().empty());
}

TEST_F(OfferViewerTest, EmptyListPromptCancelReturnsToTheClubPage) {
    storeOffer("a");
    answerRet("s018", 0);
    ClubTransferCardLayer* viewer = openOnOffer("a");
    club->setTouchEnabled(false);
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kBackButton));
    EXPECT_EQ(tipText(), "确认将＜名a＞从转会名单中移除？");
    tapTipOk();
    pass(0.55);
    EXPECT_EQ(linesOf("s018"), std::vector<std::string>{"s018{\"pid\":\"a\"}"});
    EXPECT_EQ(tipText(), "＜名a＞已成功从转会名单中移除！");
    EXPECT_EQ(TransferCardDao::getCardsCount(), 0);
    EXPECT_EQ(CardDao::getCardCount(), 0);
    tapTipOk();
    tapTipCancel();
    EXPECT_EQ(viewerUp(), nullptr);
    EXPECT_TRUE(tips().empty());
    EXPECT_TRUE(barsTouchable());
    EXPECT_TRUE(club->isTouchEnabled());
    pass(0.3);
    EXPECT_FLOAT_EQ(club->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
}

TEST_F(OfferViewerTest, GiveUpCancelOnlyClosesTheConfirmation) {
    storeOffer("a");
    ClubTransferCardLayer* viewer = openOnOffer("a");
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kBackButton));
    tapTipCancel();
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(viewerUp(), viewer);
    pass(0.6);
    EXPECT_EQ(requestsOf("s018"), 0u);
    EXPECT_EQ(TransferCardDao::getCardsCount(), 1);
}

TEST_F(OfferViewerTest, RefusalsAndTimeOutsLeaveTheOffer) {
    struct Case {
        const char* code;
        int ret;  // -1: no reply
        const char* tip;
    };
    const Case cases[] = {
        {"s007", 1, "球员不存在！"},
        {"s007", 3, "球队当前剩余位置不足！"},
        {"s007", 4, "队伍中存在同名球员！"},
        {"s007", 9, "系统异常！"},
        {"s007", -1, "服务器连接超时！！！"},
        {"s018", 1, "球员不存在！"},
        {"s018", 3, "球队当前剩余位置不足！"},
        {"s018", 4, "队伍中存在同名球员！"},
        {"s018", 5, "系统异常！"},
        {"s018", -1, "服务器连接超时！！！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.ret));
        restart();
        storeOffer("a");
        if (c.ret >= 0) answerRet(c.code, c.ret);
        ClubTransferCardLayer* viewer = openOnOffer("a");
        ASSERT_TRUE(tapButton(viewer, std::string(c.code) == "s007" ? ClubTransferCardLayer::kSignButton
                                                                    : ClubTransferCardLayer::kBackButton));
        if (std::string(c.code) == "s018") tapTipOk();
        pass(c.ret >= 0 ? 0.55 : 6.1);
        EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_EQ(viewerUp(), viewer);
        EXPECT_EQ(TransferCardDao::getCardsCount(), 1);
        EXPECT_EQ(CardDao::getCardCount(), 0);
        ASSERT_NE(viewer->getCurrent(), nullptr);
    }
}

TEST_F(OfferViewerTest, CloseRebuildsTheListAtItsOffset) {
    for (int i = 0; i < 8; ++i) storeOffer("o" + std::to_string(i), 3600 * (i + 1));
    ClubTransferCardLayer* viewer = openOnOffer("o3", engine::Point(0, -600));
    EXPECT_FLOAT_EQ(viewer->getSavedOffset().y, -600);
    engine::RefPtr<ClubTransferCardLayer> keep(viewer);
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kCloseButton));
    EXPECT_EQ(viewerUp(), nullptr);
    EXPECT_TRUE(barsTouchable());
    auto* list = hubAs<ClubTransferListLayer>(hub::kClubTransferListPage);
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getTableView()->getContentOffset().y, -600);
    pass(0.3);
    EXPECT_FLOAT_EQ(list->getPositionX(), pointZ.x);
}

TEST_F(OfferViewerTest, ScoutModeArrivesWithThePlaneAndTheSunburst) {
    storeOffer("s1");
    status["scoutResult"][0] = "s1";
    ClubTransferCardLayer* viewer = openFromScout();
    EXPECT_EQ(viewer->getButton(ClubTransferCardLayer::kBackButton)->getTitleText(), "返回");
    EXPECT_FALSE(viewer->getButton(ClubTransferCardLayer::kRightArrow)->isVisible());
    EXPECT_FALSE(viewer->getButton(ClubTransferCardLayer::kLeftArrow)->isVisible());
    EXPECT_FALSE(viewer->getButton(ClubTransferCardLayer::kCloseButton)->isVisible());
    EXPECT_FALSE(viewer->getTimeLeftLabel()->isVisible());
    EXPECT_FLOAT_EQ(viewer->getDetails().name->getPositionY(), pointZ.y + 1115);
    EXPECT_FLOAT_EQ(viewer->getButton(ClubTransferCardLayer::kSignButton)->getPositionY(), pointZ.y + 120);
    ui::Layout* card = viewer->getCardPanel();
    const scoutarrival::Sprites& arrival = viewer->getArrivalSprites();
    ASSERT_NE(arrival.plane, nullptr);
    ASSERT_NE(arrival.sunburst, nullptr);
    EXPECT_FALSE(card->isVisible());
    EXPECT_FLOAT_EQ(card->getScaleX(), 0.1f);
    EXPECT_FALSE(arrival.sunburst->isVisible());
    EXPECT_EQ(arrival.plane->getZOrder(), 2);
    pass(1.9);
    EXPECT_FLOAT_EQ(arrival.plane->getPositionX(), pointZ.x + 1000);
    EXPECT_FALSE(card->isVisible());
    pass(0.2);
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(arrival.sunburst->isVisible());
    pass(2.1);
    EXPECT_FLOAT_EQ(card->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(arrival.sunburst->getRotation(), 360.0f);
}

TEST_F(OfferViewerTest, ScoutModeBackConfirmsTheListAndFreesTheScoutPage) {
    storeOffer("s1");
    status["scoutResult"][0] = "s1";
    ClubTransferCardLayer* viewer = openFromScout();
    pass(4.1);
    EXPECT_TRUE(barsLocked());
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kBackButton));
    EXPECT_EQ(tipText(), "＜名s1＞已加入到转会名单中！");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    engine::RefPtr<ClubTransferCardLayer> keep(viewer);
    tapTipOk();
    EXPECT_EQ(viewerUp(), nullptr);
    EXPECT_TRUE(scout->isTouchEnabled());
    EXPECT_TRUE(barsTouchable());
    pass(0.6);
    EXPECT_EQ(requestsOf("s018"), 0u);
    EXPECT_EQ(requestsOf("s007"), 0u);
    EXPECT_EQ(TransferCardDao::getCardsCount(), 1);
}

TEST_F(OfferViewerTest, ScoutModeSignClosesAfterItsTip) {
    storeOffer("s1");
    status["scoutResult"][0] = "s1";
    answerRet("s007", 0);
    ClubTransferCardLayer* viewer = openFromScout();
    pass(4.1);
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kSignButton));
    pass(0.55);
    EXPECT_EQ(tipText(), "＜名s1＞已成功签约成为俱乐部的一员！");
    EXPECT_TRUE(CardDao::getCardById("s1"));
    engine::RefPtr<ClubTransferCardLayer> keep(viewer);
    tapTipOk();
    EXPECT_EQ(viewerUp(), nullptr);
    EXPECT_TRUE(scout->isTouchEnabled());
    EXPECT_TRUE(barsTouchable());
}

TEST_F(OfferViewerTest, ScoutModeWithoutTheScoutedOfferOnlyCloses) {
    status["scoutResult"][0] = "gone";
    ClubTransferCardLayer* viewer = openFromScout();
    EXPECT_EQ(viewer->getCurrent(), nullptr);
    pass(4.1);
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kSignButton));
    pass(0.6);
    EXPECT_EQ(requestsOf("s007"), 0u);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    pass(0.5);
    engine::RefPtr<ClubTransferCardLayer> keep(viewer);
    ASSERT_TRUE(tapButton(viewer, ClubTransferCardLayer::kBackButton));
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(viewerUp(), nullptr);
    EXPECT_TRUE(scout->isTouchEnabled());
    EXPECT_TRUE(barsTouchable());
}

TEST_F(OfferViewerTest, AsksForTheScoutTimeWhileItIsUnknown) {
    status.removeMember("scoutTtl");
    storeOffer("a");
    openOnOffer("a");
    pass(0.3);
    // The club page's own request and the viewer's.
    EXPECT_EQ(requestsOf("s016"), 2u);
}

}  // namespace
