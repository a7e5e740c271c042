// The league season summary: rank, record, prizes, the new player, the verdict with its emblem, the
// script key emptied as it opens, and the close button held back by the emblem's finger.
#include <gtest/gtest.h>

#include "match/MatchupPveSessionEndLayer.h"
#include "tests/match/MatchupFixture.h"

namespace {

using matchtest::MatchupTest;
using Outcome = MatchupPveSessionEndLayer::Outcome;

// Drives the league season summary from stored script to closing tap. Apart from one table check
// of the outcome rule, a test writes the level into status or clubInfo, stores a script under
// "pve_json", opens the layer on a new scene and reads back its labels, pictures and buttons. The
// level has to be set before opening, because the verdict and emblem are built from it together
// with the script's rank. Opening also empties the key, so a second summary in the same test needs
// the script stored again, which open() does.
class SeasonEndTest : public MatchupTest {
protected:
    void SetUp() override {
        MatchupTest::SetUp();
        // Set after the base set-up so that nothing there can replace it. The full verdict texts
        // below begin with this name.
        clubInfo["clubName"] = "晨星";
    }
    // Stores the league script with the rank and prizes, and opens the summary on a scene of its own.
    MatchupPveSessionEndLayer* open(int rank, int sbc = 35, int sbm = 1200) {
        Json::Value s(Json::objectValue);
        s["l"] = rank;
        // Coupons are stored in tens and shown with a 0 put after the number: 35 reads "350", and
        // a missing value reads "00". The coins in "sbm" are shown as they stand.
        s["sbc"] = sbc;
        s["sbm"] = sbm;
        s["pveResult"] = "11胜3平4负";
        s["p"]["n"] = "新援";
        s["p"]["c"] = 4;
        // The number picks the head picture, so 12 gives "head/12.png".
        s["p"]["a"] = 12;
        ConfigDao::setString("pve_json", json::write(s));
        return openStored();
    }
    // Opens the summary on whatever the key holds now, which lets a test store a script that
    // cannot be parsed. The null check is an EXPECT because ASSERT macros need a function that
    // returns void.
    MatchupPveSessionEndLayer* openStored() {
        engine::Scene* scene = engine::Scene::create();
        MatchupPveSessionEndLayer* summary = MatchupPveSessionEndLayer::create();
        EXPECT_NE(summary, nullptr);
        scene->addChild(summary, 1000);
        driver.run(scene);
        return summary;
    }
    std::string verdict(MatchupPveSessionEndLayer* s) const { return s->getVerdictLabel()->getString(); }
};

// A negative rank means relegation at any level in the table, even 7. Otherwise ranks 0 to 2
// succeed: below level 7 they promote, at level 7 they win the title. Rank 3 at level 7 is no
// title, and rank 5 at level 2 stays.
TEST_F(SeasonEndTest, OutcomeByLevelAndRank) {
    struct Case {
        int level, rank;
        Outcome outcome;
    } cases[] = {{4, -14, Outcome::Relegated}, {7, 2, Outcome::Title},    {7, 1, Outcome::Title},
                 {7, 3, Outcome::NoTitle},     {3, 1, Outcome::Promoted}, {3, 2, Outcome::Promoted},
                 {2, 5, Outcome::Stays},       {3, 0, Outcome::Promoted}, {7, 0, Outcome::Title},
                 {7, -9, Outcome::Relegated}};
    for (const Case& c : cases)
        EXPECT_EQ(MatchupPveSessionEndLayer::outcome(c.level, c.rank), c.outcome) << c.level << " " << c.rank;
}

TEST_F(SeasonEndTest, RelegatedShowsTheRankAndTheLevelBelow) {
    status["lastGameLevel"] = 4;
    // The sign marks only the relegation; the label shows the rank without it, as 14. Level 4
    // drops to level 3, whose name is 地区联赛.
    MatchupPveSessionEndLayer* s = open(-14);
    EXPECT_NE(driver.findByText("赛季排名： 14"), nullptr);
    EXPECT_EQ(verdict(s),
              "晨星本赛季的比赛已经全部完成了，很遗憾您由于您的战绩过差球队未能逃离降级区，下赛季您将参加地区"
              "联赛的比赛，"
              "祝您好运！");
    ASSERT_NE(s->getEmblem(), nullptr);
    EXPECT_EQ(s->getEmblem()->getPictureName(), "club_level_down.png");
    EXPECT_EQ(s->getShine()->getPictureName(), "sunshine_blue.png");
}

TEST_F(SeasonEndTest, TitleAndNoTitleAtLevelSeven) {
    status["lastGameLevel"] = 7;
    MatchupPveSessionEndLayer* s = open(2);
    EXPECT_EQ(verdict(s),
              "晨星本赛季的比赛已经全部完成了，恭喜您成功获得了超级联赛的冠军，期待您下赛季的精彩表现！");
    ASSERT_NE(s->getEmblem(), nullptr);
    EXPECT_EQ(s->getEmblem()->getPictureName(), "club_champion.png");
    EXPECT_EQ(s->getShine()->getPictureName(), "sunshine.png");

    // The first summary has emptied the key, so open() stores a new script with rank 3. With no
    // emblem there is no finger to wait for, and the close button is enabled from the start.
    s = open(3);
    EXPECT_EQ(verdict(s),
              "晨星本赛季的比赛已经全部完成了，很遗憾您未能获得超级联赛的冠军，期待您下赛季的精彩表现！");
    EXPECT_EQ(s->getEmblem(), nullptr);
    EXPECT_EQ(s->getFingerButton(), nullptr);
    EXPECT_TRUE(s->getCloseButton()->isEnabled());
}

TEST_F(SeasonEndTest, PromotedAndStaysNameTheirLevels) {
    status["lastGameLevel"] = 3;
    // Promotion names the level above twice: from 3 the club goes to level 4, 丙级联赛. Staying,
    // further down, names two levels: the one missed (3) and the one kept (2).
    MatchupPveSessionEndLayer* s = open(1);
    EXPECT_EQ(verdict(s),
              "晨星本赛季的比赛已经全部完成了，恭喜您成功获得了晋级丙级联赛资格，下赛季您将参加丙级联赛的比赛"
              "，祝您好运！");
    EXPECT_EQ(s->getEmblem()->getPictureName(), "club_level_up.png");
    EXPECT_EQ(s->getShine()->getPictureName(), "sunshine.png");

    status["lastGameLevel"] = 2;
    s = open(5);
    EXPECT_EQ(verdict(s),
              "晨星本赛季的比赛已经全部完成了，很遗憾您没能获得晋级地区联赛的资格，下赛季您将继续参加业余联赛"
              "的比赛，加油！");
    EXPECT_EQ(s->getEmblem(), nullptr);
}

// The name lookup is held at both ends. At level 9 the level above would be 10, so the missed and
// the kept league are both 超冠联赛; at level 1 relegation would lead to 0, so the text names 周日联赛,
// level 1 itself.
TEST_F(SeasonEndTest, LevelNamesStayWithinTheNineLevels) {
    status["lastGameLevel"] = 9;
    MatchupPveSessionEndLayer* s = open(5);
    EXPECT_EQ(verdict(s),
              "晨星本赛季的比赛已经全部完成了，很遗憾您没能获得晋级超冠联赛的资格，下赛季您将继续参加超冠联赛"
              "的比赛，加油！");
    status["lastGameLevel"] = 1;
    s = open(-10);
    EXPECT_NE(verdict(s).find("下赛季您将参加周日联赛的比赛"), std::string::npos);
}

TEST_F(SeasonEndTest, AScriptResumedAfterARestartReadsTheClubsLevel) {
    // Without "lastGameLevel" the club's own level stands in: 5 with rank 2 promotes to level 6,
    // 甲级联赛.
    clubInfo["gameLevel"] = 5;  // status has no "lastGameLevel"
    MatchupPveSessionEndLayer* s = open(2);
    EXPECT_NE(verdict(s).find("晋级甲级联赛资格"), std::string::npos);
}

TEST_F(SeasonEndTest, RecordPrizesAndNewPlayer) {
    status["lastGameLevel"] = 3;
    MatchupPveSessionEndLayer* s = open(4, 35, 1200);
    ui::Label* rank = dynamic_cast<ui::Label*>(driver.findByText("赛季排名： 4"));
    ASSERT_NE(rank, nullptr);
    EXPECT_FLOAT_EQ(rank->getPositionX(), 70);
    EXPECT_FLOAT_EQ(rank->getPositionY(), 950);
    // Anchor (0, 1) makes the position the label's top left corner, so a line ends at 70 plus its
    // width. The icon positions below rest on this.
    EXPECT_EQ(rank->getAnchorPoint(), engine::Point(0, 1));
    EXPECT_NE(driver.findByText("赛季战绩： 11胜3平4负"), nullptr);
    ui::Label* money = dynamic_cast<ui::Label*>(driver.findByText("赛季金币奖励： 1200"));
    ui::Label* coupons = dynamic_cast<ui::Label*>(driver.findByText("赛季点券奖励： 350"));
    ASSERT_NE(money, nullptr);
    ASSERT_NE(coupons, nullptr);
    EXPECT_FLOAT_EQ(coupons->getPositionY(), 800);
    // Icons 5 after the end of their line and 6 below its top.
    bool moneyIcon = false, couponIcon = false;
    for (engine::Node* child : s->getChildren()) {
        const std::string picture = child->getPictureName();
        if (picture == "icon_top_money.png") {
            moneyIcon = true;
            EXPECT_FLOAT_EQ(child->getPositionX(), 70 + money->getContentSize().width + 5);
            EXPECT_FLOAT_EQ(child->getPositionY(), 844);
        }
        if (picture == "icon_top_cash.png") {
            couponIcon = true;
            EXPECT_FLOAT_EQ(child->getPositionX(), 70 + coupons->getContentSize().width + 5);
            EXPECT_FLOAT_EQ(child->getPositionY(), 794);
        }
    }
    EXPECT_TRUE(moneyIcon);
    EXPECT_TRUE(couponIcon);
    EXPECT_NE(driver.findByText("新援慕名而来希望加入您的俱乐部，您可以在转会名单中找到他！"), nullptr);
    bool head = false;
    for (engine::Node* child : s->getChildren()) head = head || child->getPictureName() == "head/12.png";
    EXPECT_TRUE(head);
    EXPECT_NE(driver.findByText("关闭"), nullptr);
}

TEST_F(SeasonEndTest, OpeningEmptiesTheLeagueScript) {
    status["lastGameLevel"] = 3;
    // Nothing is tapped: the key is already empty when open() returns, so the same season cannot
    // be summed up twice from it.
    open(4);
    EXPECT_EQ(ConfigDao::getStringForKey("pve_json"), "");
}

TEST_F(SeasonEndTest, WithoutAScriptTheSummaryStillShows) {
    status["lastGameLevel"] = 3;
    // Text that is no JSON leaves each field at its default: rank 0, no coupons, no name before
    // 慕名而来 and the fallback head 444. Rank 0 at level 3 still counts as promotion, and the key is
    // emptied as usual.
    ConfigDao::setString("pve_json", "broken");
    MatchupPveSessionEndLayer* s = openStored();
    EXPECT_NE(driver.findByText("赛季排名： 0"), nullptr);
    EXPECT_NE(driver.findByText("赛季点券奖励： 00"), nullptr);
    EXPECT_NE(driver.findByText("慕名而来希望加入您的俱乐部，您可以在转会名单中找到他！"), nullptr);
    EXPECT_NE(verdict(s).find("晋级丙级联赛资格"), std::string::npos);
    bool fallbackHead = false;
    for (engine::Node* child : s->getChildren())
        fallbackHead = fallbackHead || child->getPictureName() == "head/444.png";
    EXPECT_TRUE(fallbackHead);
    EXPECT_EQ(ConfigDao::getStringForKey("pve_json"), "");
}

// Time runs on through the whole test. The finger is tapped at about 2 s, too early, and again at
// about 2.6 s, when it takes touches and the emblem is partly faded in. That accepted tap enables
// the close button and starts the one-second click gate.
TEST_F(SeasonEndTest, TheCloseButtonWaitsForTheFingerWhichWaitsTwoAndAHalfSeconds) {
    status["lastGameLevel"] = 3;
    MatchupPveSessionEndLayer* s = open(1);
    ASSERT_NE(s->getFingerButton(), nullptr);
    EXPECT_FALSE(s->getCloseButton()->isEnabled());
    driver.tap(s->getCloseButton());
    driver.frames(2);
    EXPECT_EQ(front(), "");  // still the summary's own scene
    EXPECT_FALSE(s->getFingerButton()->isTouchEnabled());
    driver.advance(2.0);
    driver.tap(s->getFingerButton());
    EXPECT_FALSE(s->getCloseButton()->isEnabled());
    EXPECT_TRUE(s->getEmblem()->isVisible());
    driver.advance(0.6);
    EXPECT_TRUE(s->getFingerButton()->isTouchEnabled());
    EXPECT_GT(s->getEmblem()->getOpacity(), 0);  // fading in from 2 s to 3 s
    driver.tap(s->getFingerButton());
    EXPECT_TRUE(s->getCloseButton()->isEnabled());
    EXPECT_EQ(effects("sound/click.mp3"), 1u);  // the disabled close and the finger before 2.5 s took none
    // The finger clears the whole emblem display, itself included, so nothing is left over the
    // summary.
    for (engine::Node* node :
         {static_cast<engine::Node*>(s->getBall()), static_cast<engine::Node*>(s->getLightBand()),
          static_cast<engine::Node*>(s->getDarkBand()), static_cast<engine::Node*>(s->getShine()),
          static_cast<engine::Node*>(s->getEmblem()), static_cast<engine::Node*>(s->getFingerButton())})
        EXPECT_FALSE(node->isVisible());
    // A click within a second of the last one is not taken.
    driver.tap(s->getCloseButton());
    driver.frames(2);
    EXPECT_EQ(front(), "");
    driver.advance(1.0);
    driver.tap(s->getCloseButton());
    // The music changes within the tap, while the new scene is in front only after the next
    // frames.
    EXPECT_EQ(engine::AudioEngine::getInstance()->getCurrentMusic(), "sound/bg.mp3");
    driver.frames(2);
    EXPECT_EQ(front(), "Manage");
}

TEST_F(SeasonEndTest, WithoutAnEmblemTheCloseButtonWorksAtOnce) {
    status["lastGameLevel"] = 2;
    MatchupPveSessionEndLayer* s = open(5);
    // Tapped straight after opening: with no earlier click, the click gate does not hold back the
    // first one.
    driver.tap(s->getCloseButton());
    driver.frames(2);
    EXPECT_EQ(front(), "Manage");
}

}  // namespace
