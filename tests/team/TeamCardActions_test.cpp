// The card view's actions over the link: the sale (refusals before asking, the price, the sale and
// the card shown next), the insight card (preview, Cancel, confirmation), the bone-age card, the
// result codes of each command, the shortages and the way to the item shop, and the time-outs.
#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PopupParts.h"
#include "team/TeamCardLayer.h"
#include "team/TeamPlayerListLayer.h"
#include "tests/team/TeamPageFixture.h"

namespace {

using teamtest::Player;

// Puts a card view on the scene over stored players and drives it by its buttons and tips. The
// answers are set before the click, and a test then lets 0.6 seconds pass, which is enough for the
// reply and the first check of the wait.
class CardActionsTest : public teamtest::TeamPageTest {
protected:
    // A card view on the stored players with these ids, showing the one at `index`.
    TeamCardLayer* openView(const std::vector<std::string>& ids, int index = 0) {
        TeamCardLayer* view = TeamCardLayer::create();
        // The ids must already be stored, because the view is given the cards as CardDao returns
        // them.
        for (const std::string& id : ids) view->cards.push_back(CardDao::getCardById(id));
        // The list and the index are filled in before initCard(), which sets up the view for the
        // card chosen by them.
        view->index = index;
        view->initCard();
        driver.scene()->addChild(view, 30, teamtest::tags::kCardView);
        pass(1.1);  // past the view's click window
        return view;
    }
    // Looked up afresh at every use instead of being kept, because a sale can close the view. It
    // is null from then on.
    TeamCardLayer* view() const {
        return dynamic_cast<TeamCardLayer*>(driver.find({teamtest::tags::kCardView}));
    }
    // A failed assertion here leaves only this helper, not the test that called it; the test goes
    // on and is still marked as failed.
    void click(int tag) {
        ASSERT_NE(view(), nullptr);
        ASSERT_TRUE(driver.tap(view()->getChildByTag(tag)));
    }
    // OK (or Cancel) of the tip that is up.
    void ok() {
        ASSERT_NE(lastTip(), nullptr);
        ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    }
    void cancel() {
        ASSERT_NE(lastTip(), nullptr);
        ASSERT_TRUE(driver.tap(lastTip()->getCancelButton()));
    }
    static Json::Value reply(int ret) {
        Json::Value body(Json::objectValue);
        body["ret"] = ret;
        return body;
    }
    // The body both of the price answer and of the sale answer, with the gold and the honour
    // points to be paid.
    static Json::Value price(int money, int honour) {
        Json::Value body = reply(0);
        body["money"] = money;
        body["honor"] = honour;
        return body;
    }
    bool stored(const std::string& id) const { return CardDao::getCardById(id).get() != nullptr; }
    // Needs a view that is up. It reads the view's own list, not the store, so the two can be
    // checked separately after a sale.
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const auto& card : view()->cards) ids.push_back(card->playerID);
        return ids;
    }
};

TEST_F(CardActionsTest, AStarterIsRefusedBeforeTheSquadIsCounted) {
    storeMany("p", 16);
    // p1 breaks both rules at once: it is a starter and the squad has only 16 players. The text
    // that appears shows which rule is looked at first.
    setCrew({"p1"});
    openView({"p1", "p2"});
    click(TeamCardLayer::kSell);
    EXPECT_EQ(tipText(), "售出球员失败，该球员是先发球员，不能售出。");
    closeTips();
    // Moves on to p2, which is no starter, so now only the size of the squad stands in the way.
    // The wait lets the click window pass before the next button.
    view()->onClickCard(view()->getRightArrow());
    pass(1.1);
    click(TeamCardLayer::kSell);
    EXPECT_EQ(tipText(), "球队球员过少，不能出售球员。");
    pass(1.0);
    // Both refusals are decided locally, so even after a further second no price has been asked
    // for.
    EXPECT_EQ(requestsOf("s111"), 0u);
}

TEST_F(CardActionsTest, SeventeenPlayersAllowASaleThatShowsTheNextCard) {
    // With 16 players a sale is refused, so 17 is the smallest squad that may sell, and the sale
    // leaves it at 16.
    storeMany("p", 17);
    answer("s111", price(1200, 3));
    answer("s020", price(1200, 3));
    clubInfo["money"] = 100;
    clubInfo["h"] = 4;
    openView({"p1", "p2", "p3"}, 1);
    click(TeamCardLayer::kSell);
    ASSERT_NE(driver.find({popup::kLoadingTag}), nullptr) << "the overlay covers the wait";
    pass(0.6);
    EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
    // Two commands make one sale: "s111" asks for the price and changes nothing, and "s020" sells
    // after the confirmation. Both name the card by its id.
    EXPECT_EQ(lastBody("s111"), parsed(R"({"pid":"p2"})"));
    EXPECT_EQ(tipText(), "售出球员＜Np2＞将获得1200金币,3荣耀点数，确认售出？");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getTag(), 600) << "no other notice while the confirmation is up";
    ok();
    pass(0.6);
    EXPECT_EQ(lastBody("s020"), parsed(R"({"pid":"p2"})"));
    EXPECT_FALSE(stored("p2"));
    EXPECT_EQ(CardDao::getCardCount(), 16);
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"p1", "p3"}));
    // The index stays at 1, but p3 has moved up into that place, so the next card shows without a
    // step.
    EXPECT_EQ(view()->index, 1);
    EXPECT_EQ(view()->getNameLabel()->getString(), "Np3");
    EXPECT_EQ(tipText(), "售出球员成功，获得1200金币、3荣耀点数。");
    // The proceeds are added to what the club had: 100 + 1200 gold and 4 + 3 honour points.
    EXPECT_EQ(json::getInt(clubInfo, "money"), 1300);
    EXPECT_EQ(json::getInt(clubInfo, "h"), 7);
    EXPECT_TRUE(json::getBool(status, "teamSizeStatus"));
}

TEST_F(CardActionsTest, ALongNameIsQuotedWholeInTheSaleConfirmation) {
    storeMany("p", 17);
    Player named("long");
    // The name is far longer than an ordinary one. It must come back uncut, with the amounts and
    // the question still following it.
    for (int i = 0; i < 20; ++i) named.name += "阿尔贝托";  // 240 bytes
    store(named);
    answer("s111", price(2500, 1));
    openView({"long"});
    click(TeamCardLayer::kSell);
    pass(0.6);
    EXPECT_EQ(tipText(), "售出球员＜" + named.name + "＞将获得2500金币,1荣耀点数，确认售出？");
}

TEST_F(CardActionsTest, SellingTheLastCardShowsTheOneBefore) {
    storeMany("p", 18);
    answer("s111", price(10, 0));
    answer("s020", price(10, 0));
    openView({"p1", "p2", "p3"}, 2);
    click(TeamCardLayer::kSell);
    pass(0.6);
    ok();
    pass(0.6);
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"p1", "p2"}));
    // Index 2 no longer exists once the list holds two cards, so it steps back to 1. As that is
    // now the last card, there is nothing to the right and the arrow is hidden.
    EXPECT_EQ(view()->index, 1);
    EXPECT_EQ(view()->getNameLabel()->getString(), "Np2");
    EXPECT_FALSE(view()->getRightArrow()->isVisible());
}

TEST_F(CardActionsTest, SellingTheOnlyCardOfTheTabClosesTheView) {
    storeMany("p", 17);
    answer("s111", price(10, 0));
    answer("s020", price(10, 0));
    // The squad has 17 players but the view was given only one of them, so it is the view's list
    // that runs empty, not the club.
    openView({"p5"});
    click(TeamCardLayer::kSell);
    pass(0.6);
    ok();
    pass(0.6);
    // The view closes itself, yet the success tip is still there to be read, so the tip cannot be
    // part of the view.
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(tipText(), "售出球员成功，获得10金币、0荣耀点数。");
}

TEST_F(CardActionsTest, SaleCodes) {
    struct Case {
        const char* code;
        int ret;
        const char* text;
    };
    const Case cases[] = {
        {"s111", 1, "售出球员失败，指定球员不存在。"}, {"s111", 3, "系统异常！"}, {"s111", 7, "系统异常！"},
        {"s020", 1, "售出球员失败，指定球员不存在。"}, {"s020", 3, "系统异常！"}, {"s020", 9, "系统异常！"}};
    // Stored once for all rows, since a refused sale must not remove a player. A row that did so
    // would make the squad too small for the next.
    storeMany("p", 17);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.ret);
        // For a row about "s020" the price has to be answered properly first, because the sale is
        // only sent after the confirmation that follows it.
        const bool atPrice = std::string(c.code) == "s111";
        answer("s111", atPrice ? reply(c.ret) : price(5, 5));
        answer("s020", reply(c.ret));
        openView({"p2", "p3"});
        click(TeamCardLayer::kSell);
        pass(0.6);
        if (!atPrice) {
            ok();
            pass(0.6);
        }
        EXPECT_EQ(tipText(), c.text);
        EXPECT_TRUE(stored("p2"));
        EXPECT_EQ(shownIds(), (std::vector<std::string>{"p2", "p3"}));
        closeTips();
        // The view is taken down after each row, so view() finds the one opened for the next.
        view()->removeFromParent();
        pass(0.1);
    }
}

TEST_F(CardActionsTest, CancellingTheSaleSendsNothingMore) {
    storeMany("p", 17);
    answer("s111", price(5, 5));
    openView({"p2"});
    click(TeamCardLayer::kSell);
    pass(0.6);
    cancel();
    // Waits for a full second, so that a request sent late would be noticed as well.
    pass(1.0);
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(requestsOf("s020"), 0u);
}

// The new values come from two answers: the qualities 5 and 4 from the preview of "s008", and the
// attack 150 and defence 130 from "s015". The card must carry all four once the second one is in.
TEST_F(CardActionsTest, InsightPreviewThenConfirmCopiesTheNewValues) {
    Player p("p1");
    p.offenseQuality = 2;
    p.defenseQuality = 3;
    p.offense = 100;
    p.defense = 90;
    store(p);
    ConfigDao::setInt("iq", 2);
    Json::Value preview = reply(0);
    preview["player"]["enhancedOffenseQuality"] = 5;
    preview["player"]["enhancedDefenseQuality"] = 4;
    answer("s008", preview);
    Json::Value confirmed = reply(0);
    confirmed["pid"] = "p1";
    confirmed["o"] = 150;
    confirmed["d"] = 130;
    answer("s015", confirmed);
    openView({"p1"});
    EXPECT_EQ(view()->getIqBadge()->getTitleText(), "2");
    click(TeamCardLayer::kIqCard);
    EXPECT_EQ(tipText(), "使用顿悟卡能重置球员的攻防素质，您还有2张顿悟卡，确定使用？");
    ok();
    pass(0.6);
    EXPECT_EQ(lastBody("s008"), parsed(R"({"pid":"p1"})"));
    EXPECT_EQ(tipText(), "攻击素质：2=>5\n防御素质：3=>4\n确定重置？");
    ok();
    pass(0.6);
    EXPECT_EQ(lastBody("s015"), parsed(R"({"pid":"p1"})"));
    EXPECT_EQ(tipText(), "球员攻防素质重置成功。");
    ASSERT_NE(lastTip(), nullptr);
    // The closing tip has only an OK button, as there is nothing left to decide.
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    Card* card = view()->cards[0].get();
    EXPECT_EQ(card->offenseQuality, 5);
    EXPECT_EQ(card->defenseQuality, 4);
    EXPECT_EQ(card->offense, 150);
    EXPECT_EQ(card->defense, 130);
    ok();
    EXPECT_TRUE(tips().empty());
    // The card's values changed with the answer, but the labels follow with the animation that OK
    // starts. They are therefore read only a second later.
    EXPECT_TRUE(view()->isAnimating());
    pass(1.0);
    EXPECT_EQ(view()->getOffenseQualityLabel()->getString(), "5");
    EXPECT_EQ(view()->getOffenseLabel()->getString(), "150");
    EXPECT_EQ(view()->getIqBadge()->getTitleText(), "1");
}

TEST_F(CardActionsTest, InsightCancelSpendsTheCardAndKeepsTheQualities) {
    Player p("p1");
    p.offenseQuality = 2;
    p.defenseQuality = 3;
    store(p);
    ConfigDao::setInt("iq", 1);
    Json::Value preview = reply(0);
    preview["player"]["enhancedOffenseQuality"] = 5;
    preview["player"]["enhancedDefenseQuality"] = 4;
    answer("s008", preview);
    openView({"p1"});
    click(TeamCardLayer::kIqCard);
    ok();
    pass(0.6);
    cancel();
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(requestsOf("s015"), 0u);
    EXPECT_EQ(view()->cards[0]->offenseQuality, 2);
    EXPECT_EQ(CardDao::getCardById("p1")->offenseQuality, 2);
    // The insight card is spent by the preview, not by the confirmation, so cancelling leaves the
    // count at 0 although no quality changed. The badge is hidden at 0.
    EXPECT_EQ(ConfigDao::getIntForKey("iq"), 0);
    EXPECT_FALSE(view()->getIqBadge()->isVisible());
}

TEST_F(CardActionsTest, BoneAgeCardLengthensTheCareerAndEitherButtonRefreshes) {
    for (bool viaCancel : {false, true}) {
        SCOPED_TRACE(viaCancel);
        // Each round stores a player of its own, so the second does not start from the values the
        // first has already changed.
        Player p(viaCancel ? "b" : "a");
        p.sportLife = 1.5f;
        p.offense = 500;
        store(p);
        ConfigDao::setInt("age", 3);
        Json::Value done = reply(0);
        done["player"]["pid"] = p.id;
        // The figure in the answer replaces the one on the card and is not added to it: 1.5
        // becomes 0.5.
        done["player"]["sl"] = 0.5;
        done["player"]["o"] = 520;
        done["player"]["d"] = 60;
        answer("s010", done);
        openView({p.id});
        click(TeamCardLayer::kAgeCard);
        EXPECT_EQ(tipText(), "使用骨龄卡能增加球员的运动生涯，您还有3张骨龄卡，确定使用？");
        ok();
        pass(0.6);
        EXPECT_EQ(lastBody("s010")["pid"].asString(), p.id);
        EXPECT_EQ(tipText(), "使用骨龄卡成功，球员运动生涯得到延长。");
        Card* card = view()->cards[0].get();
        EXPECT_FLOAT_EQ(card->sportLife, 0.5f);
        EXPECT_EQ(card->offense, 520);
        EXPECT_EQ(card->defense, 60);
        if (viaCancel) {
            cancel();
        } else {
            ok();
        }
        EXPECT_TRUE(tips().empty());
        // By now the work is done on the server and in the card, so Cancel cannot take anything
        // back. Either button closes the tip and starts the same refresh.
        EXPECT_TRUE(view()->isAnimating());
        EXPECT_EQ(view()->getPhaseLabel()->getString(), "黄金期");
        EXPECT_EQ(view()->getAgeBadge()->getTitleText(), "2");
        view()->removeFromParent();
        pass(0.1);
    }
}

TEST_F(CardActionsTest, ItemCardCodes) {
    struct Case {
        const char* code;
        int ret;
        const char* text;
    };
    const Case cases[] = {
        {"s008", 1, "使用顿悟卡失败，指定球员不存在。"},
        {"s008", 3, "顿悟卡不足，无法使用。现在购买？"},
        {"s008", 4, "系统异常！"},
        {"s015", 1, "使用顿悟卡失败，指定球员不存在。"},
        {"s015", 3, "系统异常！"},
        {"s015", 8, "系统异常！"},
        {"s010", 1, "使用骨龄卡失败，指定球员不存在。"},
        {"s010", 3, "骨龄卡不足，无法使用。现在购买？"},
        {"s010", 5, "系统异常！"},
    };
    Player p("p1");
    p.offenseQuality = 2;
    store(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.ret);
        // Both counts are set again for each row, because an earlier row may have spent a card. At
        // 0 the click would give the local shortage tip and send nothing.
        ConfigDao::setInt("iq", 2);
        ConfigDao::setInt("age", 2);
        const std::string code = c.code;
        Json::Value preview = reply(0);
        preview["player"]["enhancedOffenseQuality"] = 5;
        preview["player"]["enhancedDefenseQuality"] = 4;
        answer("s008", code == "s008" ? reply(c.ret) : preview);
        answer("s015", reply(c.ret));
        answer("s010", reply(c.ret));
        openView({"p1"});
        click(code == "s010" ? TeamCardLayer::kAgeCard : TeamCardLayer::kIqCard);
        ok();
        pass(0.6);
        // "s015" is sent only from the confirmation after a good preview, so these rows need a
        // second OK and a second wait.
        if (code == "s015") {
            ok();
            pass(0.6);
        }
        EXPECT_EQ(tipText(), c.text);
        // In the "s015" rows the preview has already delivered the quality 5, but it must not
        // reach the card when the confirmation is refused.
        EXPECT_EQ(view()->cards[0]->offenseQuality, 2);
        closeTips();
        view()->removeFromParent();
        pass(0.1);
    }
}

TEST_F(CardActionsTest, NoCardHeldGivesTheShortageTipAndNoRequest) {
    store(Player("p1"));
    ConfigDao::setInt("iq", 0);
    ConfigDao::setInt("age", 0);
    openView({"p1"});
    click(TeamCardLayer::kIqCard);
    EXPECT_EQ(tipText(), "顿悟卡不足，无法使用。现在购买？");
    closeTips();
    // The tip is closed by now, but the view's click window is not over yet, and a tap on the
    // other button would be ignored.
    pass(1.1);
    click(TeamCardLayer::kAgeCard);
    EXPECT_EQ(tipText(), "骨龄卡不足，无法使用。现在购买？");
    pass(1.0);
    EXPECT_EQ(requestsOf("s008") + requestsOf("s010"), 0u);
}

TEST_F(CardActionsTest, TheShortageLeadsToTheItemShopWhichReplacesViewAndList) {
    store(Player("p1"));
    ConfigDao::setInt("iq", 0);
    int returnCode = 0;
    const hub::PageEntry kept = hub::PageFactory::entry(pages::kBuyItemLayer);
    // The registered entry is exchanged for one that records its argument and returns a plain
    // page. The former entry goes back right after the tap, before the checks, so that later tests
    // find the registration as it was.
    hub::PageFactory::add(pages::kBuyItemLayer, [&returnCode](int arg) -> engine::Node* {
        returnCode = arg;
        return ManageBaseLayer::create();
    });
    openTeamPage();
    auto* list = TeamPlayerListLayer::create();
    hubLayer()->addChild(list, 20, TeamPlayerListLayer::kTag);
    teampage::setHubBarsTouch(false);  // as the list leaves them when it opens the view
    openView({"p1"});
    click(TeamCardLayer::kIqCard);
    ok();
    hub::PageFactory::restore(pages::kBuyItemLayer, kept);
    // The argument tells the shop where to return to, so it has to be the code of this place.
    EXPECT_EQ(returnCode, 305);
    ASSERT_NE(hubChild(hub::kBuyItemPage), nullptr);
    EXPECT_EQ(hubChild(hub::kBuyItemPage)->getZOrder(), 20);
    EXPECT_EQ(nowBg, hub::kBgShop);
    // The shop is opened as a sub-page: the background changes, while the current layer remains
    // the team page.
    EXPECT_EQ(nowLayer, hub::kTeamPage);
    EXPECT_TRUE(tips().empty());
    // The shop is there at once, but the view and the list are looked for only after a short
    // while, when their removal is complete.
    pass(0.1);
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(hubChild(TeamPlayerListLayer::kTag), nullptr);
    EXPECT_FALSE(widgetTouch(hub::kMenuBarTag)) << "the bars wait for the new list page";
}

TEST_F(CardActionsTest, WithoutTheItemShopTheShortageTipOnlyCloses) {
    store(Player("p1"));
    ConfigDao::setInt("age", 0);
    const hub::PageEntry kept = hub::PageFactory::entry(pages::kBuyItemLayer);
    hub::PageFactory::remove(pages::kBuyItemLayer);
    openView({"p1"});
    click(TeamCardLayer::kAgeCard);
    // Capturing starts just before OK, so the message found can only have come from this tap.
    testsupport::LogCapture log;
    ok();
    hub::PageFactory::restore(pages::kBuyItemLayer, kept);
    EXPECT_TRUE(log.contains("page BuyItemLayer is not built yet"));
    EXPECT_TRUE(tips().empty());
    // Nothing is torn down unless there is a page to go to: the view stays, and the background is
    // unchanged.
    EXPECT_NE(view(), nullptr);
    EXPECT_EQ(nowBg, hub::kBgHome);
}

TEST_F(CardActionsTest, EachRequestGivesUpAtTheTwelfthCheck) {
    storeMany("p", 17);
    ConfigDao::setInt("iq", 1);
    ConfigDao::setInt("age", 1);
    struct Case {
        int button;
        const char* code;
    };
    // No answer is set for these commands, so each wait runs to its end. One round per button
    // shows that all three requests share the same limit.
    for (const Case& c : {Case{TeamCardLayer::kSell, "s111"}, Case{TeamCardLayer::kIqCard, "s008"},
                          Case{TeamCardLayer::kAgeCard, "s010"}}) {
        SCOPED_TRACE(c.code);
        openView({"p2"});
        click(c.button);
        // The sale asks for its price at the first click, while the two item cards send their
        // request only after the question is confirmed. The time below therefore counts from the
        // request in every round.
        if (std::string(c.code) != "s111") ok();
        pass(5.8);
        EXPECT_NE(driver.find({popup::kLoadingTag}), nullptr);
        pass(0.4);
        EXPECT_EQ(driver.find({popup::kLoadingTag}), nullptr);
        EXPECT_EQ(tipText(), "服务器连接超时！！！");
        // Giving up leaves the card in the view, so the player can try again.
        EXPECT_EQ(view()->cards.size(), 1u);
        closeTips();
        view()->removeFromParent();
        pass(0.1);
    }
}

}  // namespace
