// The study-abroad page and its picker: the price by the trips made, the coupon check at the price
// and one unit below, the exact "s009" body, the report of a trip and the price of the next, the
// values shown (the top level, the career bar), the picker's list, the failures and the time-out, a
// player that cannot be read back, and back.
#include "shop/StudyAbroadLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "platform/ui/LoadingBar.h"
#include "shop/AbroadChoosePlayerLayer.h"
#include "tests/shop/ShopPageFixture.h"

namespace {

using shoptest::Player;

// The page's labels after the level's that the page names by the level's tag alone (level 24,
// experience 25, position 26, type 27, then the two qualities).
namespace tags {
constexpr int kPosition = 26;
constexpr int kOffenseQuality = 28;
constexpr int kDefenseQuality = 29;
}  // namespace tags

// Puts two players in the database before a page exists, then drives the page as a user would. A
// test calls openPage() first, since choose(), text() and bar() all work on the page it stores,
// and then choose() to fill the slot through the real picker.
class StudyAbroadLayerTest : public shoptest::ShopPageTest {
protected:
    // The base set-up comes first because it provides the database and the shop page that the rest
    // builds on. A cash value of 5000 covers every price the tests meet: the page shows ten
    // coupons per unit, so it stands for 50000, against 8800 for the dearest trip. Only "k1" is in
    // the crew, so the picker is tried with a starter and with a player outside the crew.
    void SetUp() override {
        ShopPageTest::SetUp();
        clubInfo["cash"] = 5000;
        Player starter;
        starter.id = "k1";
        starter.position = 1;
        starter.playerClass = 4;
        store(starter);
        setCrew({"k1"});
        Player traveller;
        traveller.id = "t1";
        traveller.name = "留学生";
        traveller.position = 2;
        traveller.level = 7;
        traveller.offense = 300;
        traveller.defense = 200;
        traveller.offenseQuality = 4;
        traveller.defenseQuality = 5;
        traveller.sportLife = 0.55f;
        store(traveller);
    }
    // Shows the page as coming from the shop page, which is where "返回" leads later, and lets 0.3 s
    // of frames run before a test touches it.
    StudyAbroadLayer* openPage() {
        page = addPage(StudyAbroadLayer::create(), hub::kStudyAbroadPage);
        page->show(hub::kShopPage);
        pass(0.3);
        return page;
    }
    // Looks the picker up afresh on each call, so null means that none is open. choose() relies on
    // this to tell that the tap on a row closed it.
    AbroadChoosePlayerLayer* picker() { return dialog<AbroadChoosePlayerLayer>(); }
    // Row i of the table stands for entry i of getPlayers(), so the index found in the list is the
    // row to tap. With an unknown id nothing is tapped, the picker stays open and the last
    // assertion fails. A failed assertion here leaves only this helper; the calling test runs on.
    void choose(const std::string& id) {
        ASSERT_TRUE(driver.tapText("选择球员"));
        ASSERT_NE(picker(), nullptr);
        const CardArray players = picker()->getPlayers();
        for (unsigned int i = 0; i < players.size(); ++i) {
            if (players[i]->playerID != id) continue;
            tapRow(picker()->getTableView(), i);
            break;
        }
        ASSERT_EQ(picker(), nullptr);
    }
    std::string text(int tag) {
        engine::Node* node = page->getChildByTag(tag);
        return node ? node->getDescriptionText() : "<none>";
    }
    ui::LoadingBar* bar(int tag) { return dynamic_cast<ui::LoadingBar*>(page->getChildByTag(tag)); }
    // Changes the stored card only, so a test has to choose the player again afterwards to bring
    // the new count to the page. The id must already be stored, because the card is used without a
    // check.
    static void setTrips(const std::string& id, int trips) {
        CardRef card = CardDao::getCardById(id);
        card->abordTimesCount = trips;
        CardDao::updateCard(card.get());
    }
    // Attack, defence and both qualities differ from the values SetUp stores, so each of them
    // yields a line in the trip's report, such as 300 to 320. Level and career stay the same. The
    // reply carries no cash, so a lower balance after a trip can only come from the client.
    Json::Value tripReply(const std::string& id, int trips) {
        Json::Value player = testsupport::playerObject(id);
        player["pn"] = "留学生";
        player["o"] = 320;
        player["oq"] = 6;
        player["d"] = 215;
        player["dq"] = 7;
        player["atc"] = trips;
        player["pl"] = 7;
        player["sl"] = 0.55;
        Json::Value reply;
        reply["ret"] = 0;
        reply["player"] = player;
        return reply;
    }

    // Set by openPage() and owned by the node tree. It no longer points to a live page after "返回"
    // or restart(), so a test that restarts must open the page again.
    StudyAbroadLayer* page = nullptr;
};

TEST_F(StudyAbroadLayerTest, NothingChosenYet) {
    openPage();
    EXPECT_EQ(text(StudyAbroadLayer::kNameTag), "未知");
    EXPECT_EQ(page->getChildByTag(StudyAbroadLayer::kHeadTag)->getPictureName(), "no_head.png");
    EXPECT_EQ(text(StudyAbroadLayer::kLineTag), "");
    EXPECT_FLOAT_EQ(page->getChildByTag(StudyAbroadLayer::kBackTag)->getPositionX(), 360);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x - 720);
    ASSERT_TRUE(driver.tapText("前去留学"));
    EXPECT_EQ(tipText(), "请选择一个球员前去留学。");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    // Asks for the view directly while the slot is empty, which gives a different tip from the one
    // the travel button gives.
    page->updateView();
    EXPECT_EQ(tipText(), "请选择留学球员");
}

TEST_F(StudyAbroadLayerTest, ThePickerListsEveryPlayer) {
    openPage();
    ASSERT_TRUE(driver.tapText("选择球员"));
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->getZOrder(), 9000);
    EXPECT_NE(driver.findByText("球员留学", picker()), nullptr);
    ASSERT_EQ(picker()->getPlayers().size(), 2u);
    EXPECT_EQ(picker()->getPlayers()[0]->playerID, "k1");
    ui::TableViewCell* first = row(picker()->getTableView(), 0);
    EXPECT_EQ(rowText(first, AbroadChoosePlayerLayer::kLevelTag), "前锋|Lv.1");
    ui::TableViewCell* second = row(picker()->getTableView(), 1);
    EXPECT_EQ(rowText(second, AbroadChoosePlayerLayer::kNameTag), "留学生");
    EXPECT_EQ(rowText(second, AbroadChoosePlayerLayer::kAttackTag), "300");
    // The career bonus of a golden phase: a fifth more on the bar and as text.
    auto* attack =
        dynamic_cast<ui::LoadingBar*>(second->getChildByTag(AbroadChoosePlayerLayer::kAttackBarTag));
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->getValue(), 360);
    EXPECT_EQ(rowText(second, AbroadChoosePlayerLayer::kAttackBonusTag), "＋60");
    // "返回" leaves the page as it was.
    ASSERT_TRUE(driver.tap(driver.findByText("返回", picker())));
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(text(StudyAbroadLayer::kNameTag), "未知");
}

TEST_F(StudyAbroadLayerTest, PricesByTheTripsMade) {
    struct Case {
        int trips;
        const char* line;
    };
    // The first price, the last step up and the level stretch after it: 8 trips cost 5800, 9 cost
    // 8800, and 12 still cost 8800, so counts past the end of the scale keep the last price.
    const Case cases[] = {{0, "此次留学需要180点券"},
                          {8, "此次留学需要5800点券"},
                          {9, "此次留学需要8800点券"},
                          {12, "此次留学需要8800点券"}};
    openPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trips);
        setTrips("t1", c.trips);
        choose("t1");
        EXPECT_EQ(text(StudyAbroadLayer::kLineTag), c.line);
    }
}

TEST_F(StudyAbroadLayerTest, TheValuesShown) {
    openPage();
    choose("t1");
    EXPECT_EQ(text(StudyAbroadLayer::kNameTag), "留学生");
    EXPECT_EQ(text(StudyAbroadLayer::kLevelTag), "Lv.7");
    EXPECT_EQ(text(tags::kPosition), "中场");
    EXPECT_EQ(text(tags::kOffenseQuality), "4");
    EXPECT_EQ(text(tags::kDefenseQuality), "5");
    EXPECT_EQ(text(StudyAbroadLayer::kAttackTag), "300");
    EXPECT_EQ(text(StudyAbroadLayer::kAttackBonusTag), "＋60");
    EXPECT_EQ(text(StudyAbroadLayer::kDefenceTag), "200");
    EXPECT_EQ(text(StudyAbroadLayer::kPhaseTag), "黄金期");
    const engine::Color3B phase = page->getChildByTag(StudyAbroadLayer::kPhaseTag)->getColor();
    EXPECT_TRUE(phase.r == 255 && phase.g == 255 && phase.b == 0);
    // A career of 0.55: 5500 of 10000 units on the yellow fill.
    EXPECT_EQ(bar(StudyAbroadLayer::kCareerBarTag)->getTexture(), "progress_bar_yellow.png");
    EXPECT_FLOAT_EQ(bar(StudyAbroadLayer::kCareerBarTag)->getValue(), 5500);
    EXPECT_FLOAT_EQ(bar(StudyAbroadLayer::kCareerBarTag)->getMaximum(), 10000);
    EXPECT_FLOAT_EQ(bar(StudyAbroadLayer::kAttackBarTag)->getValue(), 360);
    EXPECT_FLOAT_EQ(bar(StudyAbroadLayer::kDefenceBarTag)->getValue(), 240);
    // Level 7 from 656 to 1023 experience, at its start.
    EXPECT_EQ(text(StudyAbroadLayer::kNeededTag), "还需368");
    // The bar spans 1023 - 656 = 367, one less than the 368 in the text above it.
    EXPECT_FLOAT_EQ(bar(StudyAbroadLayer::kNextLevelBarTag)->getMaximum(),
                    shoptest::firstExperience(8) - shoptest::firstExperience(7));
    EXPECT_EQ(page->getChildByTag(StudyAbroadLayer::kHeadTag)->getPictureName(), "head/1.png");
    EXPECT_EQ(page->getChildByTag(StudyAbroadLayer::kBorderTag)->getPictureName(), "pborder_w.png");

    // The top level: nothing more to gain.
    Player top;
    top.id = "top";
    top.level = 99;
    // Given outright instead of derived from the level. By the level formula even level 100 would
    // begin at about 4.64 million, so this player is past any next step, and both the text and the
    // bar's span must come out as 0 rather than negative.
    top.experience = 5000000;
    store(top);
    choose("top");
    EXPECT_EQ(text(StudyAbroadLayer::kNeededTag), "还需0");
    EXPECT_FLOAT_EQ(bar(StudyAbroadLayer::kNextLevelBarTag)->getMaximum(), 0);
}

TEST_F(StudyAbroadLayerTest, CouponsAtThePriceAreEnoughOneUnitLessIsNot) {
    openPage();
    choose("t1");
    // The price of 180 coupons equals 18 units of cash, so 17 is the largest balance that must be
    // refused. Cash changes after the player is chosen, which shows that the check is made at the
    // tap on the button.
    clubInfo["cash"] = 17;
    ASSERT_TRUE(driver.tapText("前去留学"));
    EXPECT_EQ(tipText(), "点券不足，无法使用。");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    clubInfo["cash"] = 18;
    ASSERT_TRUE(driver.tapText("前去留学"));
    EXPECT_EQ(tipText(), "您将花费180点券前去留学？");
    ASSERT_TRUE(driver.tap(lastTip()->getCancelButton()));
    // Gives a request time to go out, so that finding none means the cancel button really held it
    // back.
    pass(1.0);
    EXPECT_EQ(requestsOf("s009"), 0u);
}

TEST_F(StudyAbroadLayerTest, ATripReportsTheChangeAndPricesTheNextFromTheNewCount) {
    // The reply is set up before the trip starts. Its count of 1 is what the second price, 280
    // instead of 180, is later worked out from.
    answer("s009", tripReply("t1", 1));
    openPage();
    choose("t1");
    ASSERT_TRUE(driver.tapText("前去留学"));
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    EXPECT_TRUE(loadingUp());
    EXPECT_TRUE(page->getChildByTag(StudyAbroadLayer::kFireTag)->isVisible());
    EXPECT_GT(driver.find({shop::Flash::kTag})->numberOfRunningActions(), 0u);
    pass(1.1);
    ASSERT_TRUE(awaitRequests("s009", 1));
    // Compares the last request of any code, so this also fails if the page sends something else
    // after the trip.
    EXPECT_EQ(server->requests().back(), "s009{\"pid\":\"t1\"}");
    EXPECT_FALSE(loadingUp());
    EXPECT_FALSE(page->getChildByTag(StudyAbroadLayer::kFireTag)->isVisible());
    EXPECT_FALSE(driver.find({shop::Flash::kTag})->isVisible());
    EXPECT_TRUE(page->isReturned());
    EXPECT_EQ(tipText(), "攻击力从300变为320\n攻击素质从4变为6\n防御力从200变为215\n防御素质从5变为7");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    EXPECT_EQ(text(StudyAbroadLayer::kLineTag), "留学归来，球员属性得到提升。");
    EXPECT_EQ(text(StudyAbroadLayer::kAttackTag), "320");
    // The handler took the first trip's price.
    EXPECT_EQ(json::getInt(clubInfo, "cash"), 5000 - 18);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    // The next trip is priced from the new count.
    ASSERT_TRUE(driver.tapText("前去留学"));
    EXPECT_EQ(tipText(), "您将花费280点券前去留学？");
}

TEST_F(StudyAbroadLayerTest, FailuresAndTheTimeOutChangeNothing) {
    struct Case {
        const char* what;
        std::string reply;  // "" for none
    };
    const Case cases[] = {
        {"no reply", ""},
        {"refused", testsupport::replies::retLine("s009", 1)},
        {"no player in the success", testsupport::replies::line("s009", Json::Value(Json::objectValue))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own start, because an earlier one leaves behind a page, a chosen
        // player and possibly a reply still set on the double.
        restart();
        if (!c.reply.empty()) server->replyTo("s009", testsupport::replies::whole(c.reply));
        openPage();
        choose("t1");
        ASSERT_TRUE(driver.tapText("前去留学"));
        ASSERT_NE(lastTip(), nullptr);
        ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
        // Two cases end only by the time-out: silence, and a success without a player, which does
        // not take the loading layer down. It must still be up after 6.5 s and gone by 7.5 s. A
        // refusal ends the wait within 1.1 s. The case is picked by its label text, so rewording
        // the label means changing it here too.
        if (c.reply.empty() || std::string(c.what) == "no player in the success") {
            pass(6.5);
            EXPECT_TRUE(loadingUp());
            pass(1.0);
        } else {
            pass(1.1);
        }
        EXPECT_FALSE(loadingUp());
        // Even the refusal passes without a tip; the page just returns to the price line.
        EXPECT_TRUE(tips().empty());
        EXPECT_FALSE(page->isReturned());
        EXPECT_EQ(text(StudyAbroadLayer::kLineTag), "此次留学需要180点券");
        EXPECT_EQ(json::getInt(clubInfo, "cash"), 5000);
        EXPECT_FALSE(page->getChildByTag(StudyAbroadLayer::kFireTag)->isVisible());
    }
}

TEST_F(StudyAbroadLayerTest, APlayerThatCannotBeReadBackEmptiesTheSlot) {
    openPage();
    choose("t1");
    ASSERT_TRUE(driver.tapText("前去留学"));
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    pass(0.2);
    // The card has to go after the request and before the reply. Earlier, there would be no player
    // to send; later, the page would already have read the card back. That is why the reply is
    // pushed by hand here instead of being set up in advance.
    CardDao::deleteCardById("t1");
    ASSERT_TRUE(server->push(testsupport::replies::line("s009", tripReply("t1", 1))));
    pass(1.1);
    EXPECT_FALSE(loadingUp());
    EXPECT_FALSE(page->getPlayer());
    EXPECT_EQ(text(StudyAbroadLayer::kNameTag), "未知");
    EXPECT_EQ(text(StudyAbroadLayer::kLineTag), "");
    EXPECT_EQ(page->getChildByTag(StudyAbroadLayer::kHeadTag)->getPictureName(), "no_head.png");
    // The border node itself is gone, whereas the head stays and goes back to the placeholder
    // picture.
    EXPECT_EQ(page->getChildByTag(StudyAbroadLayer::kBorderTag), nullptr);
    EXPECT_TRUE(tips().empty());
}

TEST_F(StudyAbroadLayerTest, BackReturnsToTheShopPage) {
    openPage();
    ASSERT_TRUE(driver.tapText("返回"));
    pass(0.3);
    EXPECT_EQ(hubChild(hub::kStudyAbroadPage), nullptr);
    // The flash is looked up from the scene and not through the page, so removing the page alone
    // does not account for its absence.
    EXPECT_EQ(driver.find({shop::Flash::kTag}), nullptr);
    EXPECT_FLOAT_EQ(shopPage->getPositionX(), pointZ.x);
    // The menu bar, which stood 720 to the left while the page was open, is back in its place.
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
}

}  // namespace
