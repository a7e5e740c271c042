// The card view: what it shows of a player (name colour, starter mark, counters, qualities, level
// and career bars, attack and defence with the career bonus, badges, description), browsing with the
// arrows, the refresh after a card action, the close that makes the list read the players again,
// and values from the store that are out of any normal range.
#include "team/TeamCardLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Classes/Util/PageKit/HubTags.h"
#include "platform/ui/Layout.h"
#include "team/TeamPlayerListLayer.h"
#include "tests/support/Contrast.h"
#include "tests/support/ScenePicture.h"
#include "tests/team/TeamPageFixture.h"

namespace {

using teamtest::Player;

// Turns a fixture player into the Card object the view reads. A player without a name gets "N"
// plus its id, which is why later tests expect "Na" or "Nc" for Player("a") and Player("c").
CardRef cardOf(const Player& p) {
    CardRef card = engine::makeRef<Card>();
    card->playerID = p.id;
    card->playerName = p.name.empty() ? "N" + p.id : p.name;
    card->position = p.position;
    card->playerClass = p.playerClass;
    card->offense = p.offense;
    card->defense = p.defense;
    card->sportLife = p.sportLife;
    card->playerLevel = p.level;
    card->experience = p.experience;
    card->avtaorID = p.avatar;
    card->playerType = p.playerType;
    card->playerComment = p.comment;
    card->offenseQuality = p.offenseQuality;
    card->defenseQuality = p.defenseQuality;
    card->goalTimes = p.goals;
    card->playedTimes = p.played;
    return card;
}

// floor(L ^ 3.3333332538604736): where level L starts.
int levelStart(int level) { return static_cast<int>(std::floor(std::pow(level, 3.3333332538604736))); }

// Most tests build the view through openView() and put it straight into the scene, without the
// team page or the player list. Only the close test goes through the real list, because it checks
// what the list gets back.
class CardViewTest : public teamtest::TeamPageTest {
protected:
    // Cards and index go in before initCard(), which brings the index into range and fills the
    // labels and bars from the card it points to. Stored values the view shows, such as the crew
    // or the badge counts, must therefore be set before this call.
    TeamCardLayer* openView(const std::vector<Player>& players, int index = 0) {
        TeamCardLayer* view = TeamCardLayer::create();
        for (const Player& p : players) view->cards.push_back(cardOf(p));
        view->index = index;
        view->initCard();
        driver.scene()->addChild(view, 30, teamtest::tags::kCardView);
        return view;
    }
    // Finds the view by its tag in the scene, so it gives null once the view has closed. Tests
    // that expect a close ask this rather than the pointer from openView(), which may no longer be
    // valid by then.
    TeamCardLayer* view() const {
        return dynamic_cast<TeamCardLayer*>(driver.find({teamtest::tags::kCardView}));
    }
    static std::vector<Player> three() { return {Player("a"), Player("b"), Player("c")}; }
};

TEST_F(CardViewTest, ArrowsShowWhereThereIsACardToGoTo) {
    struct Case {
        size_t count;
        int index;
        bool left;
        bool right;
    };
    // A single card has no neighbour, so both arrows are hidden. With three cards index 0 lacks
    // the left one, index 2 lacks the right one and index 1 shows both.
    for (const Case& c : {Case{1, 0, false, false}, Case{3, 0, false, true}, Case{3, 1, true, true},
                          Case{3, 2, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.count << " cards at " << c.index);
        const std::vector<Player> all = three();
        std::vector<Player> players(all.begin(), all.begin() + static_cast<long>(c.count));
        TeamCardLayer* v = openView(players, c.index);
        EXPECT_EQ(v->getLeftArrow()->isVisible(), c.left);
        EXPECT_EQ(v->getRightArrow()->isVisible(), c.right);
        // The view has to go before the next round, since each openView() adds another one under
        // the same tag.
        v->removeFromParent();
    }
}

TEST_F(CardViewTest, ArrowClicksAllTakeEffectAndStayInsideTheList) {
    TeamCardLayer* v = openView(three());
    // Two taps with no time passed between them must move two cards, from 0 to 2. The arrows are
    // thus not held back by the one-second wait that applies to the close button.
    ASSERT_TRUE(driver.tap(v->getRightArrow()));
    ASSERT_TRUE(driver.tap(v->getRightArrow()));
    EXPECT_EQ(v->index, 2);
    EXPECT_EQ(v->getNameLabel()->getString(), "Nc");
    EXPECT_FALSE(v->getRightArrow()->isVisible());
    // The right arrow is hidden at the last card, so the handler is called directly. It has to
    // check the range itself and not rely on the arrow being invisible.
    v->onClickCard(v->getRightArrow());  // a click that still arrives
    EXPECT_EQ(v->index, 2);
    ASSERT_TRUE(driver.tap(v->getLeftArrow()));
    ASSERT_TRUE(driver.tap(v->getLeftArrow()));
    EXPECT_EQ(v->index, 0);
    v->onClickCard(v->getLeftArrow());
    EXPECT_EQ(v->index, 0);
    EXPECT_EQ(v->getNameLabel()->getString(), "Na");

    // One card: the index never leaves 0.
    v->removeFromParent();
    TeamCardLayer* one = openView({Player("x")});
    one->onClickCard(one->getRightArrow());
    one->onClickCard(one->getLeftArrow());
    EXPECT_EQ(one->index, 0);
}

TEST_F(CardViewTest, AnIndexOutsideTheListShowsTheNearestCard) {
    // With three cards the valid indexes are 0 to 2, so 7 becomes 2 and later -4 becomes 0. The
    // corrected value is written back to the public index, so the arrows go on from the card that
    // is really shown.
    TeamCardLayer* v = openView(three(), 7);
    EXPECT_EQ(v->index, 2);
    EXPECT_EQ(v->getNameLabel()->getString(), "Nc");
    v->index = -4;
    v->initCard();
    EXPECT_EQ(v->index, 0);
    EXPECT_EQ(v->getNameLabel()->getString(), "Na");
}

TEST_F(CardViewTest, ShowsThePlayersValues) {
    Player p("p1");
    p.name = "李雷";
    p.playerClass = 3;
    p.goals = 7;
    p.played = 21;
    p.position = 3;
    p.level = 5;
    p.experience = 300;
    p.playerType = 2;
    p.offenseQuality = 4;
    p.defenseQuality = 6;
    p.offense = 640;
    p.defense = 720;
    p.avatar = 12;
    p.comment = "一位可靠的后卫。";
    // The starter mark comes from the stored crew and not from the card. p1 is in the crew and
    // reads as a starter in green, while p2 further down is not and reads as a substitute in
    // yellow.
    setCrew({"p1"});
    TeamCardLayer* v = openView({p});
    EXPECT_EQ(v->getNameLabel()->getString(), "李雷");
    // Class 3 decides several things at once: this name colour, the blue head background and
    // border, and the blue card behind everything.
    EXPECT_EQ(v->getNameLabel()->getColor(), engine::Color3B(60, 60, 178));
    EXPECT_EQ(v->getNameLabel()->getVirtualRenderer()->getStrokeColor(), engine::Color3B(0, 132, 152));
    EXPECT_EQ(v->getStarterLabel()->getString(), "先发");
    EXPECT_EQ(v->getStarterLabel()->getColor(), engine::Color3B(0, 255, 0));
    EXPECT_EQ(v->getGoalsLabel()->getString(), "进球：7");
    EXPECT_EQ(v->getAppearancesLabel()->getString(), "出场：21");
    EXPECT_EQ(v->getPositionLabel()->getString(), "位置：后卫");
    EXPECT_EQ(v->getLevelLabel()->getString(), "等级：5");
    EXPECT_EQ(v->getOffenseQualityLabel()->getString(), "4");
    EXPECT_EQ(v->getDefenseQualityLabel()->getString(), "6");
    EXPECT_EQ(v->getStyleLabel()->getString(), "风格：速度型");
    EXPECT_EQ(v->getExperienceLabel()->getString(), "经验：300");
    EXPECT_EQ(v->getOffenseLabel()->getString(), "640");
    EXPECT_EQ(v->getDefenseLabel()->getString(), "720");
    EXPECT_EQ(v->getDescriptionLabel()->getString(), "球员简介：\n一位可靠的后卫。");
    EXPECT_EQ(v->getChildByTag(TeamCardLayer::kHead)->getPictureName(), "head/12.png");
    EXPECT_EQ(v->getChildByTag(TeamCardLayer::kHeadBackground)->getPictureName(), "backg_b.png");
    EXPECT_EQ(v->getChildByTag(TeamCardLayer::kHeadBorder)->getPictureName(), "pborder_b.png");
    EXPECT_EQ(v->getChildByTag(TeamCardLayer::kCardBackdrop)->getPictureName(), "card_blue.jpg");
    // The card picture lies at the bottom of the view's own order and the head well above it. With
    // the two swapped the card would cover the head.
    EXPECT_EQ(v->getChildByTag(TeamCardLayer::kCardBackdrop)->getZOrder(), 0);
    EXPECT_EQ(v->getChildByTag(TeamCardLayer::kHead)->getZOrder(), 11);
    // The view sits at the origin, not parked like a sliding page.
    EXPECT_FLOAT_EQ(v->getPositionX(), 0);

    Player sub("p2");
    // An avatar number of 5000 does not become a file name of its own as 12 did. The head falls
    // back to picture 444.
    sub.avatar = 5000;
    // The second player is added to the view that is already open, and initCard() runs again. This
    // also shows that a second run replaces the texts and pictures of the first player.
    v->cards.push_back(cardOf(sub));
    v->index = 1;
    v->initCard();
    EXPECT_EQ(v->getStarterLabel()->getString(), "替补");
    EXPECT_EQ(v->getStarterLabel()->getColor(), engine::Color3B(255, 255, 0));
    EXPECT_EQ(v->getChildByTag(TeamCardLayer::kHead)->getPictureName(), "head/444.png");
}

TEST_F(CardViewTest, TheNameColourFollowsTheClass) {
    // Class 9 stands for a value outside 1 to 5 and gets the same white as class 1. The function
    // is static, so no view is needed here.
    const std::pair<int, engine::Color3B> cases[] = {{1, {255, 255, 255}}, {2, {0, 255, 0}},
                                                     {3, {60, 60, 178}},   {4, {147, 8, 228}},
                                                     {5, {255, 241, 10}},  {9, {255, 255, 255}}};
    for (const auto& c : cases) EXPECT_EQ(TeamCardLayer::getNameColor(c.first), c.second) << c.first;
}

TEST_F(CardViewTest, TheCardCoversWhatLiesUnderItAndTheNameReadsOnIt) {
    // A cyan panel stands for the player list and the top bar under the view.
    driver.scene()->addChild(
        ui::Layout::createColorPanel(engine::Color4B(0, 255, 255, 255), engine::Size(720, 1200)), 29);
    const engine::Rect frame(0, 0, 720, 1200);
    // The limits leave some room around pure cyan, so a pixel that is slightly blended still
    // counts as the panel showing through.
    const auto cyan = [](engine::Color4B c) { return c.r < 40 && c.g > 230 && c.b > 230; };
    for (int playerClass = 1; playerClass <= 5; ++playerClass) {
        SCOPED_TRACE(testing::Message() << "class " << playerClass);
        Player p("p");
        p.playerClass = playerClass;
        // A long name makes the label wide, so the contrast check below covers a good stretch of
        // the card and not just a few pixels.
        p.name = "阿德里安·卡瓦略";
        TeamCardLayer* v = openView({p});
        const render::Image shown = testsupport::scenePicture();
        ASSERT_EQ(shown.width, 720);
        // The panel is added at order 29, directly under the view at 30. One cyan pixel anywhere
        // in the frame means the view leaves a gap through which the page below can be seen.
        EXPECT_EQ(testsupport::countPixels(shown, frame, cyan), 0);
        // The card itself covers the frame (the buttons and bars over it hide a part).
        EXPECT_GT(testsupport::pixelsDrawnBy(v->getChildByTag(TeamCardLayer::kCardBackdrop), frame),
                  720 * 1200 * 8 / 10);

        // Every pixel of the card under the name keeps a contrast of 4.5 to the name's colour.
        ui::Label* name = v->getNameLabel();
        const engine::Rect box = testsupport::wholeUnits(name->getBoundingBox());
        // The name is hidden only while the picture is taken, so its own pixels do not count as
        // background. The box is measured before that, and the label is shown again before its
        // colour is compared.
        name->setVisible(false);
        const render::Image under = testsupport::scenePicture(box);
        name->setVisible(true);
        // Guards the next check: with a very narrow picture the worst contrast would say little
        // about the card under the name.
        ASSERT_GT(under.width, 200);
        EXPECT_GE(testsupport::worstContrast(under, name->getColor()), 4.5);
        v->removeFromParent();
    }
}

TEST_F(CardViewTest, TheLevelBarAndTheExperienceStillNeeded) {
    struct Case {
        int level;
        int experience;
        const char* remaining;
        float maximum;
        float value;
    };
    // The expected starts are worked out here with the formula and not asked from the view. Level
    // 5 starts at 213 and level 6 at 392, so the bar of level 5 has a maximum of 179.
    const int start98 = levelStart(98), start99 = levelStart(99), start100 = levelStart(100);
    const int start5 = levelStart(5), start6 = levelStart(6);
    const Case cases[] = {
        {98, start99, "还需1", static_cast<float>(start99 - start98), static_cast<float>(start99 - start98)},
        {99, start99, "还需0", static_cast<float>(start100 - start99),
         static_cast<float>(start100 - start99)},
        {120, 0, "还需0", 0, 0},
        {5, start5 + 10, nullptr, static_cast<float>(start6 - start5), 10},
    };
    // The rest is the next start minus the experience plus 1. For level 5 with 223 experience that
    // is 392 - 223 + 1 = 170, with the bar at 10 of 179. At level 98 with exactly the start of 99
    // it is 1 although the bar is already full. From 99 on it stays 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Player p("p");
        p.level = c.level;
        p.experience = c.experience;
        TeamCardLayer* v = openView({p});
        const std::string remaining =
            c.remaining ? std::string(c.remaining) : "还需" + std::to_string(start6 - (start5 + 10) + 1);
        EXPECT_EQ(v->getRemainingLabel()->getString(), remaining);
        // For level 120 only the text and the full bar are fixed. Its maximum and value are left
        // open, so the zeros in the table are placeholders.
        if (c.level != 120) {
            EXPECT_FLOAT_EQ(v->getLevelBar()->getMaximum(), c.maximum);
            EXPECT_FLOAT_EQ(v->getLevelBar()->getValue(), c.value);
        }
        // Level 99 has only the experience of its own start, which would normally be an empty bar.
        // From this level on the bar is drawn full whatever the experience is.
        if (c.level >= 99) {
            EXPECT_FLOAT_EQ(v->getLevelBar()->getPercent(), 100);
        }
        v->removeFromParent();
    }
}

TEST_F(CardViewTest, HugeAndNegativeLevelsNeitherOverflowNorBreakTheBar) {
    // Each level breaks a plain calculation in its own way. The largest int has no next level in
    // int, 2000000 raised to the power is about 1e21 and does not fit an int, and a negative base
    // with a fractional exponent gives NaN.
    for (int level : {std::numeric_limits<int>::max(), 2000000, -5, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(level);
        Player p("p");
        p.level = level;
        p.experience = std::numeric_limits<int>::max();
        TeamCardLayer* v = openView({p});
        ui::LoadingBar* bar = v->getLevelBar();
        EXPECT_TRUE(std::isfinite(bar->getMaximum()));
        // Zero is allowed as a maximum, but the percent must then still be a number. Dividing zero
        // by zero would give NaN, and NaN fails both of the comparisons that follow.
        EXPECT_GE(bar->getMaximum(), 0);
        EXPECT_GE(bar->getPercent(), 0);
        EXPECT_LE(bar->getPercent(), 100);
        if (level >= 99) {
            EXPECT_EQ(v->getRemainingLabel()->getString(), "还需0");
            EXPECT_FLOAT_EQ(bar->getPercent(), 100);
        }
        v->removeFromParent();
    }
}

TEST_F(CardViewTest, TheCareerPhaseSetsTheSignsAmountsAndBars) {
    struct Case {
        float sportLife;
        const char* phase;
        bool signs;
        const char* sign;
        const char* amount;
        float attackBar;
        float careerBar;
        const char* fill;
    };
    // With an attack of 1000 the decline takes 20 percent, so the bar stands at 800, and growth
    // adds 10 percent, so it stands at 1100. The mature phase changes nothing, and 1.0 still
    // belongs to it. The career bar is the value times 10000, limited to its maximum: 0.3 gives
    // 3000, while 2.0 stops at 10000.
    const Case cases[] = {
        {2.0f, "衰退期", true, "-", "200", 800, 10000, "progress_bar_red.png"},
        {0.3f, "成长期", true, "+", "100", 1100, 3000, "progress_bar_green.png"},
        {0.9f, "成熟期", false, "", "", 1000, 9000, "progress_bar_gray.png"},
        {1.0f, "成熟期", false, "", "", 1000, 10000, "progress_bar_gray.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sportLife);
        Player p("p");
        p.sportLife = c.sportLife;
        p.offense = 1000;
        p.defense = 500;
        TeamCardLayer* v = openView({p});
        EXPECT_EQ(v->getPhaseLabel()->getString(), c.phase);
        EXPECT_EQ(v->getOffenseSignLabel()->isVisible(), c.signs);
        EXPECT_EQ(v->getDefenseSignLabel()->isVisible(), c.signs);
        EXPECT_EQ(v->getOffenseBonusLabel()->isVisible(), c.signs);
        EXPECT_EQ(v->getDefenseBonusLabel()->isVisible(), c.signs);
        // In the mature phase the signs and amounts are hidden, so their texts are not compared.
        // Only their visibility is fixed there.
        if (c.signs) {
            EXPECT_EQ(v->getOffenseSignLabel()->getString(), c.sign);
            EXPECT_EQ(v->getDefenseSignLabel()->getString(), c.sign);
            EXPECT_EQ(v->getOffenseBonusLabel()->getString(), c.amount);
        }
        EXPECT_FLOAT_EQ(v->getAttackBar()->getValue(), c.attackBar);
        // The attack bar keeps a fixed maximum of 5000 in every phase, so the bonus changes its
        // length and not its scale.
        EXPECT_FLOAT_EQ(v->getAttackBar()->getMaximum(), 5000);
        EXPECT_FLOAT_EQ(v->getCareerBar()->getValue(), c.careerBar);
        EXPECT_FLOAT_EQ(v->getCareerBar()->getMaximum(), 10000);
        EXPECT_EQ(v->getCareerBar()->getPictureName(), c.fill);
        // The sign stands right after the attack number, the amount 20 further.
        const float numberWidth = v->getOffenseLabel()->getContentSize().width;
        EXPECT_FLOAT_EQ(v->getOffenseSignLabel()->getPositionX() - pointZ.x, numberWidth + 530);
        EXPECT_FLOAT_EQ(v->getOffenseBonusLabel()->getPositionX() - pointZ.x, numberWidth + 550);
        v->removeFromParent();
    }
}

TEST_F(CardViewTest, ACareerValueThatIsNoNumberReadsZero) {
    // An infinite career does not count as a very long one. The finite 2.0 above fills the bar,
    // but infinity and NaN are both read as 0, which gives the first phase, an empty bar and an
    // attack of 1000 without any bonus.
    for (float life : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(life);
        Player p("p");
        p.sportLife = life;
        p.offense = 1000;
        TeamCardLayer* v = openView({p});
        EXPECT_EQ(v->getPhaseLabel()->getString(), "新人期");
        EXPECT_FLOAT_EQ(v->getCareerBar()->getValue(), 0);
        EXPECT_FALSE(v->getOffenseSignLabel()->isVisible());
        EXPECT_FLOAT_EQ(v->getAttackBar()->getValue(), 1000);
        v->removeFromParent();
    }
    // A negative one is an empty bar.
    Player p("n");
    // A finite negative value takes a different way from NaN, so it is checked on its own. The bar
    // must stop at empty and not go below.
    p.sportLife = -3.0f;
    TeamCardLayer* v = openView({p});
    EXPECT_FLOAT_EQ(v->getCareerBar()->getPercent(), 0);
}

TEST_F(CardViewTest, BadgesShowTheCardCounts) {
    struct Case {
        int count;
        bool shown;
        const char* text;
    };
    // The text is the plain count up to 9 and "9+" from 10 on. A negative count from the store
    // hides the badge just as 0 does.
    for (const Case& c : {Case{0, false, ""}, Case{1, true, "1"}, Case{9, true, "9"}, Case{10, true, "9+"},
                          Case{-2, false, ""}}) {
        SCOPED_TRACE(c.count);
        // Both counts are stored before the view opens, since it reads them while it is being
        // filled.
        ConfigDao::setInt("iq", c.count);
        ConfigDao::setInt("age", c.count);
        TeamCardLayer* v = openView({Player("p")});
        EXPECT_EQ(v->getIqBadge()->isVisible(), c.shown);
        EXPECT_EQ(v->getAgeBadge()->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(v->getIqBadge()->getTitleText(), c.text);
            EXPECT_EQ(v->getAgeBadge()->getTitleText(), c.text);
        }
        v->removeFromParent();
    }
}

TEST_F(CardViewTest, AShortDescriptionFillsTheBoxALongOneScrollsFromItsTop) {
    Player shortOne("s");
    shortOne.comment = "短。";
    Player longOne("l");
    // Twelve lines are meant to be taller than the box of 166. The ASSERT_GT below stops the test
    // if a change of font or width makes them fit, as the scroll checks would then prove nothing.
    for (int i = 0; i < 12; ++i) longOne.comment += "这名球员在比赛中表现非常出色，技术全面。\n";
    TeamCardLayer* v = openView({shortOne, longOne});
    // A short text would give a lower container, so its height is raised to the 166 of the box.
    // The label is placed at the top edge of that, which keeps the text from sinking to the
    // bottom.
    EXPECT_FLOAT_EQ(v->getDescriptionView()->getInnerContainerSize().height, 166);
    EXPECT_FLOAT_EQ(v->getDescriptionLabel()->getPositionY(), 166);
    v->onClickCard(v->getRightArrow());
    const float height = v->getDescriptionLabel()->getContentSize().height;
    ASSERT_GT(height, 166);
    EXPECT_FLOAT_EQ(v->getDescriptionView()->getInnerContainerSize().height, height);
    // The y axis points up, so offset 0 shows the end of a long text. The first line is visible at
    // 166 minus the height: a text 400 high would need -234.
    EXPECT_FLOAT_EQ(v->getDescriptionView()->getContentOffset().y, 166 - height);
}

TEST_F(CardViewTest, ARefreshRollsTheNumbersAndFillsTheBarsAnArrowSetsThemAtOnce) {
    Player a("a");
    a.offense = 400;
    a.sportLife = 0.3f;
    Player b("b");
    b.offense = 900;
    b.sportLife = 0.3f;
    TeamCardLayer* v = openView({a, b});
    EXPECT_FALSE(v->isAnimating());
    // Opening the view sets everything at once: 400 plus the growth bonus of 10 percent is 440.
    EXPECT_FLOAT_EQ(v->getAttackBar()->getValue(), 440);
    // The card is changed in place and updateCardInfo() called, as after a card action. The label
    // still holds 400 and rolls from there, while the bar begins again at 0.
    v->cards[0]->offense = 600;
    v->updateCardInfo();
    EXPECT_TRUE(v->isAnimating());
    EXPECT_EQ(v->getOffenseLabel()->getString(), "400") << "the number rolls from the old value";
    EXPECT_FLOAT_EQ(v->getAttackBar()->getValue(), 0);
    // The number has arrived after one second, but the bar takes about twice as long. It is
    // therefore still on its way here, and at 2.1 seconds it stands at 600 * 1.1 = 660.
    pass(1.0);
    EXPECT_EQ(v->getOffenseLabel()->getString(), "600");
    EXPECT_GT(v->getAttackBar()->getValue(), 0);
    EXPECT_LT(v->getAttackBar()->getValue(), 660);
    pass(1.1);
    EXPECT_FLOAT_EQ(v->getAttackBar()->getValue(), 660);

    // An arrow turns the rolling off: the next card shows at once, also during a roll.
    v->updateCardInfo();
    v->onClickCard(v->getRightArrow());
    EXPECT_FALSE(v->isAnimating());
    EXPECT_EQ(v->getOffenseLabel()->getString(), "900");
    EXPECT_FLOAT_EQ(v->getAttackBar()->getValue(), 990);
    // Waits longer than a whole roll lasts. A step left over from the first card would have
    // replaced 900 and 990 by now.
    pass(2.5);
    EXPECT_EQ(v->getOffenseLabel()->getString(), "900");
    EXPECT_FLOAT_EQ(v->getAttackBar()->getValue(), 990);
}

TEST_F(CardViewTest, CloseGivesTheListItsTouchAndTheReadBack) {
    storeMany("p", 3);
    openTeamPage();
    TeamPlayerListLayer* list = TeamPlayerListLayer::create();
    hubLayer()->addChild(list, 20, TeamPlayerListLayer::kTag);
    list->show(hub::kTeamPage);
    pass(1.1);
    std::vector<ui::TableViewCell*> cells = list->getTable()->getCellsInView();
    ASSERT_FALSE(cells.empty());
    // The view is opened by a tap on a real cell, so the list itself has given up its touch and
    // marked the view as open. The close must undo both.
    ASSERT_TRUE(driver.tap(cells.front()->getChildren().front()));
    ASSERT_NE(view(), nullptr);
    // The list has read three players so far. The fourth is stored while the view is open, so a
    // count of 4 after the close shows that the players were read again.
    storeMany("q", 1);  // a player the list has not read yet
    pass(1.1);
    ASSERT_TRUE(driver.tap(view()->getChildByTag(TeamCardLayer::kClose)));
    pass(0.1);
    EXPECT_EQ(view(), nullptr);
    EXPECT_TRUE(list->isTouchEnabled());
    EXPECT_FALSE(list->isCardViewOpen());
    EXPECT_EQ(list->tabList(0).size(), 4u);
    EXPECT_TRUE(widgetTouch(hub::kMenuBarTag));
    EXPECT_TRUE(widgetTouch(hub::kTopBarAreaTag));
}

TEST_F(CardViewTest, ACloseWithinOneSecondOfAnAcceptedActionIsIgnored) {
    ConfigDao::setInt("iq", 0);
    TeamCardLayer* v = openView({Player("p")});
    pass(0.1);
    // Without any insight cards the tap only brings up the shortage tip. It still counts as an
    // accepted action and starts the one-second wait for the close.
    ASSERT_TRUE(driver.tap(v->getChildByTag(TeamCardLayer::kIqCard)));  // insight card: the shortage tip
    ASSERT_NE(v->getOpenTip(), nullptr);
    // The tip is taken away so that it cannot catch the taps meant for the close button.
    v->getOpenTip()->removeFromParent();
    advanceMs(999);
    // The tap reaches the button and the view ignores it. One millisecond later a tap is accepted,
    // so an ignored click does not start the wait again.
    ASSERT_TRUE(driver.tap(v->getChildByTag(TeamCardLayer::kClose)));
    EXPECT_EQ(view(), v);
    advanceMs(1);
    ASSERT_TRUE(driver.tap(v->getChildByTag(TeamCardLayer::kClose)));
    pass(0.1);
    EXPECT_EQ(view(), nullptr);
}

TEST_F(CardViewTest, AnEmptyListClosesTheView) {
    TeamCardLayer* v = TeamCardLayer::create();
    // The view is put into the scene before initCard() here, the other way round from openView().
    // With no card to show initCard() makes the view remove itself, and that can only be seen if
    // it has a parent.
    driver.scene()->addChild(v, 30, teamtest::tags::kCardView);
    v->initCard();
    pass(0.1);
    EXPECT_EQ(view(), nullptr);
}

}  // namespace
