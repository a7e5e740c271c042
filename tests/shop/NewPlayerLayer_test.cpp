// The new-player view: the card's details and bars (the next level, the top level, the career
// phases), the class border, and OK to a fresh replacement page, once.
#include "shop/NewPlayerLayer.h"

#include <gtest/gtest.h>

#include "platform/ui/LoadingBar.h"
#include "shop/ReplaceLayer.h"
#include "tests/shop/ShopPageFixture.h"

namespace {

// Holds the open view in a plain pointer that the helpers read, so openView() has to run before
// bar() or shows(). A second openView() in one test points them at the newer view.
class NewPlayerLayerTest : public shoptest::ShopPageTest {
protected:
    // The card is filled in before the view joins the hub, then show() starts the move and 0.3
    // seconds let it finish. The position checks in the tests rely on that wait.
    NewPlayerLayer* openView(const Card& card) {
        view = NewPlayerLayer::create();
        EXPECT_NE(view, nullptr);
        // gtest's ASSERT macros need a function that returns void, so a failed create() is
        // reported by EXPECT and left by hand.
        if (!view) return nullptr;
        view->updateView(card);
        hubLayer()->addChild(view, 20, hub::kNewPlayerPage);
        view->show(hub::kShopPage);
        pass(0.3);
        return view;
    }
    // The fixed values are picked for the checks: position 2 reads 中场, type 3 reads 技术型, the
    // offense of 260 fills little of its bar and the defense of 6000 fills it whole.
    static Card card(int level, int experience, float sportLife, int playerClass) {
        Card c;
        c.playerID = "n1";
        c.playerName = "新球员";
        c.playerLevel = level;
        c.experience = experience;
        c.sportLife = sportLife;
        c.playerClass = playerClass;
        c.position = 2;
        c.playerType = 3;
        c.offense = 260;
        c.defense = 6000;
        c.offenseQuality = 7;
        c.defenseQuality = 8;
        c.avtaorID = 5;
        return c;
    }
    // Null when the tag is absent or belongs to another kind of node, because the cast of either
    // fails.
    ui::LoadingBar* bar(int tag) { return dynamic_cast<ui::LoadingBar*>(view->getChildByTag(tag)); }
    bool shows(const std::string& text) { return driver.findByText(text, view) != nullptr; }

    NewPlayerLayer* view = nullptr;
};

TEST_F(NewPlayerLayerTest, DetailsAndBars) {
    openView(card(5, 300, 0.5f, 4));
    for (const char* text : {"新球员",     "等　　级：", "5",
                             "经　　验：", "300",        "位　　置：",
                             "中场",       "风　　格：", "技术型",
                             "攻击素质：", "7",          "防御素质：",
                             "8",          "下次升级：", "运动生涯：",
                             "黄金期",     "攻击力　：", "260",
                             "防御力　：", "6000",       "恭喜你，置换球员成功！",
                             "确定"})
        EXPECT_TRUE(shows(text)) << text;
    // Level 5 runs from 213 to 392 experience: 87 of 179 done, 93 still needed.
    EXPECT_TRUE(shows("还需93"));
    ASSERT_NE(bar(NewPlayerLayer::kNextLevelBarTag), nullptr);
    EXPECT_FLOAT_EQ(bar(NewPlayerLayer::kNextLevelBarTag)->getMaximum(), 179);
    EXPECT_FLOAT_EQ(bar(NewPlayerLayer::kNextLevelBarTag)->getValue(), 87);
    EXPECT_EQ(bar(NewPlayerLayer::kNextLevelBarTag)->getTexture(), "progress_bar_green.png");
    EXPECT_EQ(bar(NewPlayerLayer::kNextLevelBarTag)->getBackGroundTexture(), "progress_bar_bg.png");
    // A career of 0.5: golden, on the yellow fill at half of the bar.
    EXPECT_EQ(bar(NewPlayerLayer::kCareerBarTag)->getTexture(), "progress_bar_yellow.png");
    EXPECT_FLOAT_EQ(bar(NewPlayerLayer::kCareerBarTag)->getMaximum(), 10000);
    EXPECT_FLOAT_EQ(bar(NewPlayerLayer::kCareerBarTag)->getValue(), 5000);
    EXPECT_FLOAT_EQ(bar(NewPlayerLayer::kCareerBarTag)->getPercent(), 50);
    EXPECT_EQ(bar(NewPlayerLayer::kAttackBarTag)->getTexture(), "progress_bar_blue.png");
    // 260 of 5000 fills about 5 percent of the bar, while the label still shows the plain number.
    EXPECT_FLOAT_EQ(bar(NewPlayerLayer::kAttackBarTag)->getMaximum(), 5000);
    EXPECT_FLOAT_EQ(bar(NewPlayerLayer::kAttackBarTag)->getValue(), 260);
    EXPECT_FLOAT_EQ(bar(NewPlayerLayer::kDefenceBarTag)->getPercent(), 100);
    // A purple card: the purple border over the head.
    EXPECT_EQ(view->getChildByTag(NewPlayerLayer::kBorderTag)->getPictureName(), "pborder_p.png");
    EXPECT_EQ(view->getHeadImage(), "head/5.png");
    EXPECT_FLOAT_EQ(view->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(view->getChildByTag(NewPlayerLayer::kOkTag)->getPositionX(), 360);
    // The menu bar stands 720 to the left of the page's resting place while this page is up.
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x - 720);
}

TEST_F(NewPlayerLayerTest, TheTopLevelAndTheCareerPhases) {
    openView(card(99, 5000000, 0.0625f, 3));
    EXPECT_TRUE(shows("还需0"));
    // With no level above 99 the range is empty: maximum, value and the experience still needed
    // are all 0, however large the card's experience is.
    EXPECT_FLOAT_EQ(bar(NewPlayerLayer::kNextLevelBarTag)->getMaximum(), 0);
    EXPECT_FLOAT_EQ(bar(NewPlayerLayer::kNextLevelBarTag)->getValue(), 0);
    EXPECT_TRUE(shows("新人期"));
    EXPECT_EQ(bar(NewPlayerLayer::kCareerBarTag)->getTexture(), "progress_bar_gray.png");
    // 0.0625 of the bar's 10000 is 625. The fraction is a power of two, so the float holds it
    // exactly.
    EXPECT_FLOAT_EQ(bar(NewPlayerLayer::kCareerBarTag)->getValue(), 625);
    EXPECT_EQ(view->getChildByTag(NewPlayerLayer::kBorderTag)->getPictureName(), "pborder_b.png");
    // A head number without a picture shows the default head.
    Card noHead = card(1, 1, 0.2f, 1);
    // The lowest int, written as a difference because 2147483648 itself does not fit an int.
    noHead.avtaorID = -2147483647 - 1;
    // The first view has to go before the next one is added under the same tag.
    view->removeFromParent();
    openView(noHead);
    EXPECT_EQ(view->getHeadImage(), "head/444.png");
}

TEST_F(NewPlayerLayerTest, OkOpensOneFreshReplacementPage) {
    setCrew({"x"});
    openView(card(5, 300, 0.5f, 3));
    // OK takes the view off the hub. This reference keeps it alive for the direct second call of
    // ok() below.
    engine::RefPtr<NewPlayerLayer> kept(view);
    engine::Node* ok = view->getChildByTag(NewPlayerLayer::kOkTag);
    ASSERT_TRUE(driver.tap(ok));
    view->ok(nullptr);
    EXPECT_EQ(hubChild(hub::kNewPlayerPage), nullptr);
    size_t pages = 0;
    // The comparison adds 1 for a page with the tag and 0 for another child, so a page opened by
    // the second ok() would make the sum 2.
    for (engine::Node* child : hubLayer()->getChildren()) pages += child->getTag() == hub::kReplacePage;
    EXPECT_EQ(pages, 1u);
    auto* fresh = dynamic_cast<ReplaceLayer*>(hubChild(hub::kReplacePage));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getClass(), 3);
    // The card's position is 2, yet the fresh page starts at 1: nothing of the shown card's
    // position is carried over.
    EXPECT_EQ(fresh->getPlayerPosition(), 1);
    EXPECT_TRUE(fresh->getChosenCards().empty());
    EXPECT_EQ(fresh->getExcludedStarters().front(), "x");
    pass(0.3);
    EXPECT_FLOAT_EQ(fresh->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x - 720);
}

}  // namespace
