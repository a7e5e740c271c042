// The star-scout result list: the thumbnail column around the selection, the detail card and its
// frame, signing one by one with the column rebuilt, the last sign closing the overlay, the refusals,
// the buttons' first second, the arrival and the way back with the scout page and the hub usable.
#include "club/ClubScoutResultListLayer.h"

#include <gtest/gtest.h>

#include "club/ClubParts.h"
#include "club/ClubScoutLayer.h"
#include "tests/club/ClubFixture.h"

namespace {

using clubtest::ClubPageTest;

// The list is put straight onto the scene, without the tap and request that lead to it. Offers
// have to be stored before openList() or openArrived(), because the list takes them up as it is
// created.
class StarListTest : public ClubPageTest {
protected:
    // The overlay over the scout page, as a successful star scout leaves them.
    ClubScoutResultListLayer* openList() {
        openClubPage();
        scout = addPage(ClubScoutLayer::create(), hub::kClubScoutPage);
        scout->show(hub::kClubPage);
        scout->setTouchEnabled(false);
        // The cast is used unchecked, so both bars must be on the hub and be widgets;
        // openClubPage() has to come first.
        for (int tag : {hub::kTopBarAreaTag, hub::kMenuBarTag})
            dynamic_cast<ui::Widget*>(hubChild(tag))->setTouchEnabled(false);
        ClubScoutResultListLayer* list = ClubScoutResultListLayer::create();
        driver.scene()->addChild(list, 30, clubparts::kStarListTag);
        return list;
    }
    // Eleven offers of the classes 1 to 5 spread over them.
    void storeEleven() {
        // Only k1 has class 5, so the first row is known for certain. The other classes occur two
        // or three times, so tests read those ids from the list instead of assuming an order.
        const int classes[11] = {2, 5, 1, 3, 4, 1, 2, 3, 1, 4, 2};
        for (int i = 0; i < 11; ++i) storeOffer("k" + std::to_string(i), 172800, classes[i]);
    }
    // Gives null once the overlay has been taken off the scene, which is how the tests see that it
    // closed.
    ClubScoutResultListLayer* listUp() const {
        return runningAs<ClubScoutResultListLayer>(clubparts::kStarListTag);
    }
    // Heights are compared relative to the screen's origin, so the numbers in the tests do not
    // depend on pointZ.
    static float topOf(engine::Node* node) { return node->getPositionY() - pointZ.y; }
    // Opened, arrived, and past its first second.
    ClubScoutResultListLayer* openArrived() {
        ClubScoutResultListLayer* list = openList();
        pass(4.1);
        return list;
    }

    // The page under the overlay. Closing the overlay must make it touchable again.
    ClubScoutLayer* scout = nullptr;
};

TEST_F(StarListTest, TheColumnAroundTheFirstPlayer) {
    storeEleven();
    ClubScoutResultListLayer* list = openList();
    ASSERT_EQ(list->getItems().size(), 11u);
    // Highest class first.
    EXPECT_EQ(list->getItems()[0]->playerClass, 5);
    EXPECT_EQ(list->getItems()[10]->playerClass, 1);
    ui::Layout* card = list->getCardPanel();
    for (int j = 0; j < 11; ++j) {
        SCOPED_TRACE(j);
        engine::Node* colour = card->getChildByTag(ClubScoutResultListLayer::kClassSquareTag + j);
        engine::Node* black = card->getChildByTag(ClubScoutResultListLayer::kBlackSquareTag + j);
        engine::Node* head = card->getChildByTag(ClubScoutResultListLayer::kHeadTag + j);
        ASSERT_NE(colour, nullptr);
        ASSERT_NE(black, nullptr);
        ASSERT_NE(head, nullptr);
        const bool selected = j == 0;
        // The selected row is 50 taller than the others (138 against 88), so the rows after it
        // stand 50 lower: row 1 is at 1135 - 87 = 1048, where 1185 - 87 = 1098 would be its place
        // without a larger row above.
        EXPECT_FLOAT_EQ(topOf(colour), selected ? 1185.0f : 1135.0f - 87.0f * static_cast<float>(j));
        EXPECT_FLOAT_EQ(topOf(black), selected ? 1181.0f : 1131.0f - 87.0f * static_cast<float>(j));
        EXPECT_FLOAT_EQ(colour->getContentSize().width, selected ? 138 : 88);
        // The black square is 8 smaller than the coloured one and set in by 4, which leaves an
        // even coloured border around it.
        EXPECT_FLOAT_EQ(black->getContentSize().width, selected ? 130 : 80);
        EXPECT_FLOAT_EQ(head->getScaleX(), selected ? 0.72f : 0.45f);
        EXPECT_FLOAT_EQ(colour->getPositionX() - pointZ.x, 154);
        EXPECT_FLOAT_EQ(black->getPositionX() - pointZ.x, 150);
        EXPECT_EQ(colour->getZOrder(), 11);
        EXPECT_EQ(black->getZOrder(), 12);
        // Drawn in the order colour, black, head: any other order would hide the portrait or the
        // border.
        EXPECT_EQ(head->getZOrder(), 13);
    }
    // The last row worked out by hand, 1135 - 870 = 265, as a check on the formula used in the
    // loop.
    EXPECT_FLOAT_EQ(topOf(card->getChildByTag(ClubScoutResultListLayer::kClassSquareTag + 10)), 265);
}

TEST_F(StarListTest, TheCardShowsTheSelectedPlayerInHisColour) {
    storeEleven();
    ClubScoutResultListLayer* list = openList();
    const OfferDetails& d = list->getDetails();
    EXPECT_EQ(d.name->getString(), "名k1");  // the orange one
    EXPECT_EQ(d.details[2]->getString(), "位　　置：中场");
    EXPECT_EQ(d.comment->getString(), "球员简介：\n简介k1");
    // The frame consists of four separate lines, and each must take the colour of the player's
    // class.
    for (int i = 0; i < 4; ++i) {
        const engine::Color3B c = list->getFrameLine(i)->getBackGroundColor();
        EXPECT_EQ(c.r, 152);
        EXPECT_EQ(c.g, 54);
        EXPECT_EQ(c.b, 0);
    }
}

TEST_F(StarListTest, SelectingTheLastPlayerEnlargesOnlyHisRow) {
    storeEleven();
    ClubScoutResultListLayer* list = openArrived();
    // The thumbnails double as buttons: the row number is the tag minus kHeadTag.
    ASSERT_TRUE(driver.tap(list->getCardPanel()->getChildByTag(ClubScoutResultListLayer::kHeadTag + 10)));
    EXPECT_EQ(list->getSelected(), 10);
    ui::Layout* card = list->getCardPanel();
    for (int j = 0; j < 11; ++j) {
        SCOPED_TRACE(j);
        // Every row stands at 1185 - 87 j: none is after the selection.
        EXPECT_FLOAT_EQ(topOf(card->getChildByTag(ClubScoutResultListLayer::kClassSquareTag + j)),
                        1185.0f - 87.0f * static_cast<float>(j));
        EXPECT_FLOAT_EQ(
            card->getChildByTag(ClubScoutResultListLayer::kClassSquareTag + j)->getContentSize().width,
            j == 10 ? 138 : 88);
    }
    EXPECT_EQ(list->getDetails().name->getString(), "名" + list->getItems()[10]->playerID);
    // Selecting only redraws the page from what is already stored; "s007" belongs to signing.
    EXPECT_EQ(requestsOf("s007"), 0u);
}

TEST_F(StarListTest, ASignRebuildsTheColumnWithoutTheSignedRow) {
    storeEleven();
    fillSquad(2);
    answerRet("s007", 0);
    ClubScoutResultListLayer* list = openArrived();
    ASSERT_TRUE(driver.tap(
        list->getCardPanel()->getChildByTag(ClubScoutResultListLayer::kHeadTag + 3)));  // the fourth row
    // The id is read before the sign, because afterwards index 3 holds a different player.
    const std::string pid = list->getItems()[3]->playerID;
    // Two taps in a row must send a single request. The comparison below would fail on a second
    // line for the same player.
    ASSERT_TRUE(driver.tap(list->getCardPanel()->getChildByTag(ClubScoutResultListLayer::kSignButton)));
    ASSERT_TRUE(driver.tap(
        list->getCardPanel()->getChildByTag(ClubScoutResultListLayer::kSignButton)));  // within a second
    pass(0.55);
    EXPECT_EQ(linesOf("s007"), std::vector<std::string>{"s007{\"pid\":\"" + pid + "\"}"});
    EXPECT_EQ(tipText(), "＜名" + pid + "＞已成功签约成为俱乐部的一员！");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    EXPECT_TRUE(CardDao::getCardById(pid));
    // A signed player moves over: he is in the squad's cards and no longer among the transfer
    // cards, so he cannot be signed again.
    EXPECT_FALSE(TransferCardDao::getTransferCardById(pid));
    EXPECT_EQ(list->getItems().size(), 10u);
    tapTipOk();
    // The fourth row was selected and is gone, so the selection starts again at the top.
    EXPECT_EQ(list->getSelected(), 0);
    ui::Layout* card = list->getCardPanel();
    // The children are counted one by one because getChildByTag() returns a single match and would
    // not show rows left over from the old column under the same tags.
    size_t rows = 0;
    for (engine::Node* child : card->getChildren()) {
        const int tag = child->getTag();
        if ((tag >= ClubScoutResultListLayer::kHeadTag && tag < ClubScoutResultListLayer::kHeadTag + 11) ||
            (tag >= ClubScoutResultListLayer::kClassSquareTag &&
             tag < ClubScoutResultListLayer::kClassSquareTag + 11) ||
            (tag >= ClubScoutResultListLayer::kBlackSquareTag &&
             tag < ClubScoutResultListLayer::kBlackSquareTag + 11))
            ++rows;
    }
    EXPECT_EQ(rows, 30u);  // ten rows of three, none left of the eleventh
    for (int base : {ClubScoutResultListLayer::kHeadTag, ClubScoutResultListLayer::kClassSquareTag,
                     ClubScoutResultListLayer::kBlackSquareTag})
        EXPECT_EQ(card->getChildByTag(base + 10), nullptr);
    // The new column follows the same rule with its first row selected: 1185 at the top, and 1135
    // - 783 = 352 for the tenth and last row.
    EXPECT_FLOAT_EQ(topOf(card->getChildByTag(ClubScoutResultListLayer::kClassSquareTag)), 1185);
    EXPECT_FLOAT_EQ(topOf(card->getChildByTag(ClubScoutResultListLayer::kClassSquareTag + 9)),
                    1135.0f - 87.0f * 9);
    for (const TransferCardRef& offer : list->getItems()) EXPECT_NE(offer->playerID, pid);
}

TEST_F(StarListTest, TheLastSignClosesTheOverlay) {
    storeOffer("only", 172800, 4);
    answerRet("s007", 0);
    ClubScoutResultListLayer* list = openArrived();
    // The overlay is removed from the scene by its own tip, so this reference keeps it from being
    // destroyed while the test goes on.
    engine::RefPtr<ClubScoutResultListLayer> keep(list);
    ASSERT_TRUE(driver.tap(list->getCardPanel()->getChildByTag(ClubScoutResultListLayer::kSignButton)));
    pass(0.55);
    // The first OK closes the message about the signed player. Only then is the list found empty
    // and the second message shown.
    tapTipOk();
    EXPECT_EQ(tipText(), "球员已全部成功签约进入俱乐部！");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    // The hub stays locked until the second OK, as the overlay is still up beneath the message.
    EXPECT_TRUE(barsLocked());
    tapTipOk();
    EXPECT_EQ(listUp(), nullptr);
    EXPECT_TRUE(tips().empty());
    EXPECT_TRUE(scout->isTouchEnabled());
    EXPECT_TRUE(barsTouchable());
}

TEST_F(StarListTest, RefusalsAndTheTimeOutKeepThePlayer) {
    struct Case {
        int ret;  // -1: no reply
        const char* tip;
    };
    const Case cases[] = {{1, "球员不存在！"},
                          {3, "球队当前剩余位置不足！"},
                          {4, "队伍中存在同名球员！"},
                          {6, "系统异常！"},
                          {-1, "服务器连接超时！！！"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ret);
        // Comes before the offers are stored, since each row needs a fresh set of eleven and no
        // tip left from the row before.
        restart();
        storeEleven();
        if (c.ret >= 0) answerRet("s007", c.ret);
        ClubScoutResultListLayer* list = openArrived();
        ASSERT_TRUE(driver.tap(list->getCardPanel()->getChildByTag(ClubScoutResultListLayer::kSignButton)));
        // Replies are seen at the first check after 0.5 s, while a missing one is given up after 6
        // s.
        pass(c.ret >= 0 ? 0.55 : 6.1);
        EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_EQ(list->getItems().size(), 11u);
        // Whatever the reason for the refusal, no player may reach the squad and none may leave
        // the list.
        EXPECT_EQ(CardDao::getCardCount(), 0);
        EXPECT_EQ(listUp(), list);
    }
}

TEST_F(StarListTest, ButtonsWaitForTheFirstSecond) {
    storeEleven();
    ClubScoutResultListLayer* list = openList();
    pass(0.5);
    // The handler is called directly because the card is still hidden half a second after the
    // opening, so a tap could not reach its buttons.
    list->onClickTransferCard(list->getCardPanel()->getChildByTag(ClubScoutResultListLayer::kBackButton));
    list->onClickTransferCard(list->getCardPanel()->getChildByTag(ClubScoutResultListLayer::kSignButton));
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    // The thumbnails are not held back.
    list->onClickTransferCard(list->getCardPanel()->getChildByTag(ClubScoutResultListLayer::kHeadTag + 2));
    EXPECT_EQ(list->getSelected(), 2);
    // Brings the time since the opening to 1.1 s, just past the second in which Back and Sign are
    // ignored.
    pass(0.6);
    list->onClickTransferCard(list->getCardPanel()->getChildByTag(ClubScoutResultListLayer::kBackButton));
    EXPECT_EQ(tipText(), "球探带回的球员已成功全部加入转会名单！");
}

TEST_F(StarListTest, BackConfirmsAndCloses) {
    storeEleven();
    ClubScoutResultListLayer* list = openArrived();
    engine::RefPtr<ClubScoutResultListLayer> keep(list);
    ASSERT_TRUE(driver.tap(list->getCardPanel()->getChildByTag(ClubScoutResultListLayer::kBackButton)));
    EXPECT_EQ(tipText(), "球探带回的球员已成功全部加入转会名单！");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    tapTipOk();
    EXPECT_EQ(listUp(), nullptr);
    EXPECT_TRUE(scout->isTouchEnabled());
    EXPECT_TRUE(barsTouchable());
    // Back only announces that the players are on the transfer list. They were stored there before
    // the overlay opened, so nothing is sent and all eleven remain.
    pass(0.6);
    EXPECT_EQ(requestsOf("s007"), 0u);
    EXPECT_EQ(TransferCardDao::getCardsCount(), 11);
}

TEST_F(StarListTest, WithoutOffersSignDoesNothingAndBackStillCloses) {
    ClubScoutResultListLayer* list = openArrived();
    EXPECT_TRUE(list->getItems().empty());
    // The button is there and takes the tap even though no player is selected, so the handler
    // itself has to cope with an empty list.
    ASSERT_TRUE(driver.tap(list->getCardPanel()->getChildByTag(ClubScoutResultListLayer::kSignButton)));
    pass(0.6);
    EXPECT_EQ(requestsOf("s007"), 0u);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    // With the 0.6 s above this makes 1.1 s since the tap on Sign, so Back is not dropped as a
    // second tap within the same second.
    pass(0.5);
    engine::RefPtr<ClubScoutResultListLayer> keep(list);
    ASSERT_TRUE(driver.tap(list->getCardPanel()->getChildByTag(ClubScoutResultListLayer::kBackButton)));
    tapTipOk();
    EXPECT_EQ(listUp(), nullptr);
    EXPECT_TRUE(barsTouchable());
}

TEST_F(StarListTest, TheElevenStoredLastAreShown) {
    // Both older offers have the highest class and would head the list if sorting came first. The
    // eleven newest have to be picked before they are ordered by class.
    storeOffer("old1", 172800, 5);
    storeOffer("old2", 172800, 5);
    storeEleven();
    ClubScoutResultListLayer* list = openList();
    ASSERT_EQ(list->getItems().size(), 11u);
    for (const TransferCardRef& offer : list->getItems())
        EXPECT_EQ(offer->playerID.substr(0, 3) == "old", false);
}

TEST_F(StarListTest, ArrivesWithThePlaneThenTheCard) {
    storeEleven();
    ClubScoutResultListLayer* list = openList();
    ui::Layout* card = list->getCardPanel();
    const scoutarrival::Sprites& arrival = list->getArrivalSprites();
    ASSERT_NE(arrival.plane, nullptr);
    // The card exists from the start but is hidden at a tenth of its size, so tests can read its
    // content before it has arrived.
    EXPECT_FALSE(card->isVisible());
    EXPECT_FLOAT_EQ(card->getScaleX(), 0.1f);
    EXPECT_FALSE(arrival.sunburst->isVisible());
    // Just before the change at about 2 s: the plane has reached its place 1000 above the origin,
    // and the card follows within the next 0.2 s.
    pass(1.9);
    EXPECT_FLOAT_EQ(arrival.plane->getPositionY(), pointZ.y + 1000);
    pass(0.2);
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(arrival.sunburst->isVisible());
    // By 4.2 s in all the card has grown from 0.1 to its full size.
    pass(2.1);
    EXPECT_FLOAT_EQ(card->getScaleX(), 1.0f);
}

}  // namespace
