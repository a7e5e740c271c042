// The pre-match dialog: its options at creation, its layout, the opponent lines of each match type
// and the option buttons.
#include "match/MatchupStartLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "data/RoadDao.h"
#include "tests/match/MatchStartFixture.h"

namespace {

using matchstart::MatchStartTest;

using Colour = engine::Color3B;

bool sameColour(const Colour& a, const Colour& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
// Adds the label's text to a failure message. The label expression is evaluated twice, so pass one
// without side effects.
#define EXPECT_COLOUR(label, r, g, b) \
    EXPECT_TRUE(sameColour((label)->getColor(), Colour(r, g, b))) << (label)->getString()

// Opens the dialog over a running hub page tree. Options are read through the dialog's getters and
// through its buttons, which are found by a tag base plus the option's number, counted from 1.
class DialogTest : public MatchStartTest {
protected:
    void SetUp() override {
        MatchStartTest::SetUp();
        runHubTree();
    }
    // Stores a fixture before opening match type 1, since a league dialog without one shows the
    // error tip instead of its content. The code 523 is read digit by digit;
    // StrengthBandsAndOpponentPlans shows how.
    MatchupStartLayer* league() {
        storeFixture("红石城", 523);
        return open(1);
    }
    // The option buttons of a style (1-4), a bounty level (1-5) and a speed (1-3).
    static ui::Button* styleOption(MatchupStartLayer* d, int style) {
        return d->optionButton(MatchupStartLayer::kStyleTag + style);
    }
    static ui::Button* bonusOption(MatchupStartLayer* d, int level) {
        return d->optionButton(MatchupStartLayer::kBonusTag + level);
    }
    static ui::Button* speedOption(MatchupStartLayer* d, int speed) {
        return d->optionButton(MatchupStartLayer::kSpeedTag + speed);
    }
};

// A VIP or a club of level 3 may use all three speeds, level 2 two and level 1 one. A stored speed
// above the limit is lowered and saved, one within it is kept: level 3 with 1 stored stays at 1.
TEST_F(DialogTest, SpeedLimitsByVipAndLevel) {
    struct Case {
        int vip, level, stored;
        int maxSpeed, speed, storedAfter;
    };
    const Case cases[] = {
        {5, 1, 0, 3, 3, 0},  // VIP in level 1: every speed, a missing key starts at the top
        {0, 2, 3, 2, 2, 2},  // level 2 with 3 stored: lowered and written back
        {0, 1, 2, 1, 1, 1}, {0, 3, 1, 3, 1, 1},
        {0, 1, 0, 1, 1, 0},  // nothing stored: the top speed, nothing written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vip " << c.vip << " level " << c.level << " stored " << c.stored);
        clubInfo["vipttl"] = c.vip;
        clubInfo["gameLevel"] = c.level;
        // The options are stored per account, the account id being the end of the key.
        ConfigDao::setString("speed_acct-1", c.stored ? std::to_string(c.stored) : "");
        MatchupStartLayer* d = league();
        EXPECT_EQ(c.maxSpeed, d->getMaxSpeed());
        EXPECT_EQ(c.speed, d->getSpeed());
        EXPECT_EQ(c.storedAfter, ConfigDao::getIntForKey("speed_acct-1"));
        for (int speed = 1; speed <= 3; ++speed) {
            ui::Button* button = speedOption(d, speed);
            ASSERT_NE(nullptr, button);
            // Speeds above the limit keep their button but without an image; it must exist,
            // because touching it brings up the VIP offer.
            EXPECT_EQ(speed <= c.maxSpeed, MatchupStartLayer::hasImage(button)) << speed;
            EXPECT_EQ(speed == c.speed, MatchupStartLayer::isChosen(button)) << speed;
        }
        // The next round opens its own dialog, so this one has to leave the hub first.
        d->removeFromParent();
    }
}

// The club's level alone would stop at speed 1; VIP time lifts the limit.
TEST_F(DialogTest, AVipInLevelOneChoosesTripleSpeed) {
    clubInfo["vipttl"] = 100;
    MatchupStartLayer* d = league();
    ASSERT_TRUE(driver.tap(speedOption(d, 3)));
    EXPECT_EQ(3, d->getSpeed());
    EXPECT_TRUE(MatchupStartLayer::isChosen(speedOption(d, 3)));
    EXPECT_FALSE(MatchupStartLayer::isChosen(speedOption(d, 1)));
    EXPECT_TRUE(tips().empty());
    // The title colour follows the choice as well: yellow on the chosen button, white on the
    // others.
    EXPECT_TRUE(sameColour(speedOption(d, 3)->getTitleColor(), Colour(255, 236, 23)));
    EXPECT_TRUE(sameColour(speedOption(d, 1)->getTitleColor(), Colour(255, 255, 255)));
}

TEST_F(DialogTest, SpeedsAboveTheClubsOfferVipAndKeepTheSpeed) {
    MatchupStartLayer* d = league();  // level 1, no VIP
    ASSERT_TRUE(driver.tap(speedOption(d, 2)));
    EXPECT_EQ("仅VIP玩家或业余联赛及以上队伍可以开启两倍速功能，现在成为VIP玩家？", tipText());
    EXPECT_EQ(d->getTip(), tips().back());
    // Far above the dialog's own order of 100, so the offer covers it.
    EXPECT_EQ(9999, tips().back()->getZOrder());
    tips().back()->clickRight();
    EXPECT_TRUE(tips().empty());
    ASSERT_TRUE(driver.tap(speedOption(d, 3)));
    EXPECT_EQ("仅VIP玩家或地区联赛及以上队伍可以开启三倍速功能，现在成为VIP玩家？", tipText());
    // Touching a speed that is not available changes neither the speed nor the chosen button.
    EXPECT_EQ(1, d->getSpeed());
    EXPECT_TRUE(MatchupStartLayer::isChosen(speedOption(d, 1)));

    // Level 2: the double speed is there, the triple one still offers VIP.
    d->removeFromParent();
    // The offer is still open after its dialog is gone, so it is dismissed separately before the
    // next dialog is made.
    tips().back()->clickRight();
    clubInfo["gameLevel"] = 2;
    d = league();
    ASSERT_TRUE(driver.tap(speedOption(d, 2)));
    EXPECT_EQ(2, d->getSpeed());
    ASSERT_TRUE(driver.tap(speedOption(d, 3)));
    EXPECT_EQ("仅VIP玩家或地区联赛及以上队伍可以开启三倍速功能，现在成为VIP玩家？", tipText());
    EXPECT_EQ(2, d->getSpeed());
}

// With statues at 1000 the level no longer limits the speed, and the stored choice does not count
// either. The stored 1 gives way to 3 at level 6 too, where it would otherwise be kept.
TEST_F(DialogTest, ChapterOneForcesTheTripleSpeed) {
    for (int level : {1, 2, 6}) {
        clubInfo["gameLevel"] = level;
        clubInfo["statues"] = 1000;
        ConfigDao::setInt("speed_acct-1", 1);
        MatchupStartLayer* d = league();
        EXPECT_EQ(3, d->getMaxSpeed()) << level;
        EXPECT_EQ(3, d->getSpeed()) << level;
        EXPECT_EQ("3", ConfigDao::getStringForKey("speed_acct-1"));
        d->removeFromParent();
    }
}

TEST_F(DialogTest, BountiesTheClubCannotPayAreHiddenAndAStoredOneFallsBack) {
    // 600 pays for bounty levels 1 to 3 (0, 100 and 500). The stored level 4 costs 1000, and the
    // dialog falls back to level 1, not to the dearest one the club could pay.
    clubInfo["money"] = 600;
    ConfigDao::setInt("bonus_acct-1", 4);
    MatchupStartLayer* d = league();
    const char* const prices[5] = {"0", "100", "500", "1000", "5000"};
    for (int level = 1; level <= 5; ++level) {
        ui::Button* button = bonusOption(d, level);
        ASSERT_NE(nullptr, button);
        // Buttons that cannot be paid for still exist and carry their price; they are just
        // invisible.
        EXPECT_EQ(prices[level - 1], button->getTitleText());
        EXPECT_EQ(level <= 3, button->isVisible()) << level;
    }
    EXPECT_EQ(1, d->getBonus());
    EXPECT_TRUE(MatchupStartLayer::isChosen(bonusOption(d, 1)));
    ASSERT_TRUE(driver.tap(bonusOption(d, 3)));
    EXPECT_EQ(3, d->getBonus());
    EXPECT_FALSE(MatchupStartLayer::isChosen(bonusOption(d, 1)));
    EXPECT_TRUE(MatchupStartLayer::isChosen(bonusOption(d, 3)));
    // An affordable stored level is kept.
    d->removeFromParent();
    // Money equal to the price is enough. That level 4 comes back also shows that neither the
    // fallback nor the tap on level 3 wrote to the stored bounty.
    clubInfo["money"] = 1000;
    d = league();
    EXPECT_EQ(4, d->getBonus());
}

TEST_F(DialogTest, StoredStyleOutsideItsRangeStartsAsTheFirst) {
    // One value above the range of 1 to 4, the value just below it and a negative one.
    for (int stored : {7, 0, -2}) {
        ConfigDao::setInt("style_acct-1", stored);
        MatchupStartLayer* d = league();
        EXPECT_EQ(1, d->getStyle()) << stored;
        EXPECT_TRUE(MatchupStartLayer::isChosen(styleOption(d, 1)));
        d->removeFromParent();
    }
    ConfigDao::setInt("style_acct-1", 3);
    MatchupStartLayer* d = league();
    EXPECT_EQ(3, d->getStyle());
    ASSERT_TRUE(driver.tap(styleOption(d, 4)));
    EXPECT_EQ(4, d->getStyle());
    // Goes through all four buttons, so an old choice left marked would be noticed.
    for (int style = 1; style <= 4; ++style)
        EXPECT_EQ(style == 4, MatchupStartLayer::isChosen(styleOption(d, style))) << style;
    // Choosing changes nothing stored until a start.
    EXPECT_EQ(3, ConfigDao::getIntForKey("style_acct-1"));
}

// The request for action points goes out once, with empty parameters, and puts no loading node on
// the scene, so the dialog can be used before the answer arrives.
TEST_F(DialogTest, CreationAsksForTheActionPointsWithoutWaiting) {
    league();
    EXPECT_EQ(std::vector<std::string>{"a001{}"}, requestsOf("a001"));
    EXPECT_EQ(nullptr, driver.scene()->getChildByTag(hub::kLoadingTag));
}

TEST_F(DialogTest, LayoutOfTheLeagueDialog) {
    MatchupStartLayer* d = league();
    EXPECT_EQ(100, d->getZOrder());
    EXPECT_EQ(d->getInfoPanel()->getPosition(), engine::Point(360, 600));
    EXPECT_EQ(d->getInfoPanel()->getContentSize(), engine::Size(670, 1020));
    EXPECT_EQ("bg_info.png", d->getInfoPanel()->getBackGroundImage());
    EXPECT_EQ(d->getPlanPanel()->getPosition(), engine::Point(360, 950));
    EXPECT_EQ(d->getBonusPanel()->getPosition(), engine::Point(360, 730));
    EXPECT_EQ(d->getSpeedPanel()->getPosition(), engine::Point(360, 580));
    EXPECT_EQ(d->getTitleSprite()->getPosition(), engine::Point(360, 990));
    EXPECT_EQ("title_pve.png", d->getTitleSprite()->getSpriteFrameName());
    // Being a child of the dialog is what makes the level sprite and the bounty panel show. Both
    // objects exist for other match types too, but may be left without a parent.
    EXPECT_EQ(d, d->getLevelSprite()->getParent());
    EXPECT_EQ("level_1.png", d->getLevelSprite()->getSpriteFrameName());
    EXPECT_EQ(d->getLevelSprite()->getPosition(), engine::Point(560, 1000));
    EXPECT_EQ(d, d->getBonusPanel()->getParent());
    EXPECT_EQ("开始比赛", d->getStartButton()->getTitleText());
    EXPECT_EQ("关闭", d->getCloseButton()->getTitleText());
    EXPECT_EQ(d->getStartButton()->getPosition(), engine::Point(120, 140));
    EXPECT_EQ(d->getCloseButton()->getPosition(), engine::Point(600, 140));
    EXPECT_EQ("4-3-3", d->getFormationLabel()->getString());
    EXPECT_COLOUR(d->getFormationLabel(), 255, 198, 0);
    EXPECT_EQ("比赛对手：", d->getOpponentLabel()->getString());
    EXPECT_EQ("对手战术：", d->getOpponentTacticLabel()->getString());
    // Joins the texts of the whole dialog, so the captions are checked wherever they stand. The
    // digits in the speed captions are full-width characters, and an ordinary 1, 2 or 3 would not
    // match.
    const std::string all = driver.textLine(d);
    for (const char* text :
         {"当前阵型：", "战术风格：", "长传冲吊", "短传渗透", "边路突破", "全攻全守", "比赛悬赏：",
          "比赛速度：", "X１", "X２", "X３", "您可以调整比赛计划，助理教练将负责贯彻执行"})
        EXPECT_NE(std::string::npos, all.find(text)) << text;
    // Style 4 stands 180 to the right of style 1 and 50 below it: one button width, and one button
    // height plus 2.
    EXPECT_EQ(styleOption(d, 1)->getPosition(), engine::Point(150, 115));
    EXPECT_EQ(styleOption(d, 4)->getPosition(), engine::Point(330, 65));
    EXPECT_EQ(bonusOption(d, 5)->getPosition(), engine::Point(275, 60));
    EXPECT_EQ(speedOption(d, 3)->getPosition(), engine::Point(400, 200));
    EXPECT_EQ(styleOption(d, 1)->getContentSize(), engine::Size(180, 48));
}

// Code 523 splits into strength 5, formation digit 2 (4-5-1) and style digit 3. The band comes
// from strength minus level: 5 - 3 = 2 is a title favourite in red, 5 - 5 = 0 an even match in
// green.
TEST_F(DialogTest, LeagueOpponentBandAgainstTheClubsLevel) {
    storeFixture("红石城", 523);
    clubInfo["gameLevel"] = 3;
    MatchupStartLayer* d = open(1);
    EXPECT_EQ("红石城 (夺冠热门)", d->getOpponentValue()->getString());
    EXPECT_COLOUR(d->getOpponentValue(), 255, 0, 0);
    EXPECT_EQ("4-5-1 边路突破", d->getOpponentTacticValue()->getString());
    EXPECT_COLOUR(d->getOpponentTacticValue(), 254, 20, 20);
    EXPECT_EQ("level_3.png", d->getLevelSprite()->getSpriteFrameName());
    d->removeFromParent();

    clubInfo["gameLevel"] = 7;  // counted as 5
    d = open(1);
    EXPECT_EQ("红石城 (势均力敌)", d->getOpponentValue()->getString());
    EXPECT_COLOUR(d->getOpponentValue(), 0, 255, 0);
}

// The cases agree with strength minus level, the strength being the hundreds digit: 2 or more is a
// favourite, 1 strong, 0 even, -1 weak, and -3 or lower relegation. For 234 at level 3 that is 2 -
// 3 = -1, with formation digit 3 (3-5-2) and style digit 4.
TEST_F(DialogTest, StrengthBandsAndOpponentPlans) {
    struct Case {
        int code;
        int level;
        const char* band;
        Colour colour;
        const char* plan;
    };
    const Case cases[] = {
        {305, 1, "夺冠热门", {255, 0, 0}, "4-4-2 "},  // style digit 5 has no name
        {212, 1, "联赛强敌", {255, 255, 0}, "4-3-3 短传渗透"},
        {170, 1, "势均力敌", {0, 255, 0}, "5-3-2 长传冲吊"},
        {234, 3, "联赛弱敌", {255, 255, 255}, "3-5-2 全攻全守"},
        {161, 4, "降级球队", {150, 150, 150}, "5-4-1 长传冲吊"},
        {583, 12, "夺冠热门", {255, 0, 0}, " 边路突破"},  // formation digit 8: no name; level 12 as 1
        {592, 1, "夺冠热门", {255, 0, 0}, " 短传渗透"},
        {-305, 1, "降级球队", {150, 150, 150}, " "},  // a negative code names nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Empties the schedule so that the dialog finds this round's opponent and not one stored
        // before.
        MatchupDao::clearSchedule();
        storeFixture("对手", c.code);
        clubInfo["gameLevel"] = c.level;
        MatchupStartLayer* d = open(1);
        EXPECT_EQ(std::string("对手 (") + c.band + ")", d->getOpponentValue()->getString());
        EXPECT_TRUE(sameColour(d->getOpponentValue()->getColor(), c.colour));
        // The space between formation and style stays when either has no name, hence "4-4-2 " and
        // " 边路突破".
        EXPECT_EQ(c.plan, d->getOpponentTacticValue()->getString());
        d->removeFromParent();
    }
}

TEST_F(DialogTest, NoFixtureLeftShowsTheErrorTipOnTheDialog) {
    // First round: OK on the error tip closes the whole dialog. Second round: Cancel leaves it
    // open.
    for (bool ok : {true, false}) {
        MatchupStartLayer* d = open(1);
        // Holds a reference, because OK removes the dialog from the hub while the test still has
        // the plain pointer.
        engine::RefPtr<MatchupStartLayer> keep(d);
        auto* tip = dynamic_cast<UtilTips*>(d->getChildByTag(MatchupStartLayer::kErrorTipTag));
        ASSERT_NE(nullptr, tip);
        EXPECT_EQ(9999, tip->getZOrder());
        EXPECT_EQ("系统异常！", textOf(tip));
        // The dialog is built but not filled: the opponent is blank, the title has no picture and
        // the bounty panel was not attached.
        EXPECT_EQ("", d->getOpponentValue()->getString());
        EXPECT_EQ(nullptr, d->getBonusPanel()->getParent());
        EXPECT_EQ("", d->getTitleSprite()->getSpriteFrameName());
        if (ok) {
            ASSERT_TRUE(driver.tap(tip->getOkButton()));
            EXPECT_EQ(nullptr, hubChild(MatchupStartLayer::kTag));
            continue;
        }
        // Cancel only removes the tip: the dialog stays and its start still asks the server.
        ASSERT_TRUE(driver.tap(tip->getCancelButton()));
        EXPECT_EQ(nullptr, d->getChildByTag(MatchupStartLayer::kErrorTipTag));
        EXPECT_EQ(d, hubChild(MatchupStartLayer::kTag));
        ASSERT_TRUE(driver.tap(d->getStartButton()));
        EXPECT_EQ(1u, requestsOf("g001").size());
    }
}

TEST_F(DialogTest, RankedRankAndWinRateColours) {
    struct Case {
        int rank;
        Colour colour;
    };
    // Each limit is tried on both sides: above 2000 is red, 1501 to 2000 yellow, 901 to 1500
    // green, 900 and below white.
    for (const Case& c : {Case{2001, {255, 0, 0}}, Case{2000, {255, 255, 0}}, Case{1501, {255, 255, 0}},
                          Case{1500, {0, 255, 0}}, Case{901, {0, 255, 0}}, Case{900, {255, 255, 255}}}) {
        clubInfo["pvpRank"] = c.rank;
        MatchupStartLayer* d = open(2);
        EXPECT_EQ(std::to_string(c.rank), d->getOpponentValue()->getString());
        EXPECT_TRUE(sameColour(d->getOpponentValue()->getColor(), c.colour)) << c.rank;
        d->removeFromParent();
    }
    struct Rate {
        int wins, games;
        const char* text;
        Colour colour;
    };
    // The percentage is cut, not rounded: 2 of 3 is 66.67 and shows as 66%. Above 80 is red, 66 to
    // 80 yellow, 51 to 65 green, 50 and below white. With no games played there is nothing to
    // divide by, and a text takes the place of the rate.
    for (const Rate& r : {Rate{2, 3, "66%", {255, 255, 0}}, Rate{0, 0, "未赛", {255, 255, 255}},
                          Rate{81, 100, "81%", {255, 0, 0}}, Rate{4, 5, "80%", {255, 255, 0}},
                          Rate{13, 20, "65%", {0, 255, 0}}, Rate{51, 100, "51%", {0, 255, 0}},
                          Rate{1, 2, "50%", {255, 255, 255}}}) {
        clubInfo["pvpWinningTimes"] = r.wins;
        clubInfo["pvpGameTimes"] = r.games;
        MatchupStartLayer* d = open(2);
        EXPECT_EQ(r.text, d->getOpponentTacticValue()->getString());
        EXPECT_TRUE(sameColour(d->getOpponentTacticValue()->getColor(), r.colour)) << r.text;
        EXPECT_EQ("排位等级：", d->getOpponentLabel()->getString());
        EXPECT_EQ("排位胜率：", d->getOpponentTacticLabel()->getString());
        EXPECT_EQ("title_pvp.png", d->getTitleSprite()->getSpriteFrameName());
        EXPECT_EQ(d, d->getBonusPanel()->getParent());
        d->removeFromParent();
    }
}

// Level 1 takes the opponent from htn and hp, level 0 from ltn and lp. The strength codes split as
// in the league, but the last digit names other tactics: 0 is attack and 1 defence.
TEST_F(DialogTest, ChallengeCarriesItsLevelAndClosesUpTheBountysRoom) {
    status["challenge_info"] = testsupport::parsedJson(
        R"({"rht":0,"rlt":0,"hmt":3,"lmt":5,"htn":"银湖竞技","ltn":"松岭体育","hp":620,"lp":411,"s":77})");
    // A stored bounty that must not show up: for a challenge getBonus() gives the challenge level,
    // as the loop checks for 1 and 0.
    ConfigDao::setInt("bonus_acct-1", 3);
    for (int level : {1, 0}) {
        // The level is handed over in the callback, because the dialog needs it to pick the
        // opponent.
        MatchupStartLayer* d = open(3, [level](MatchupStartLayer* dialog) { dialog->setSubType(level); });
        EXPECT_EQ(level, d->getBonus());
        EXPECT_EQ(level, d->getChallengeLevel());
        EXPECT_EQ(level, json::getInt(status, "lastChallengeMatchup"));
        // Without the bounty panel the rest moves together: compared with the league dialog the
        // buttons go up from 140 to 200, the speed panel from 580 to 670, the plan panel down from
        // 950 to 890, and the background shrinks to 0.9 of its height.
        EXPECT_EQ(nullptr, d->getBonusPanel()->getParent());
        EXPECT_EQ(nullptr, d->getLevelSprite()->getParent());
        EXPECT_EQ("title_challenge.png", d->getTitleSprite()->getSpriteFrameName());
        EXPECT_EQ(d->getTitleSprite()->getPosition(), engine::Point(360, 950));
        EXPECT_FLOAT_EQ(0.9f, d->getInfoPanel()->getScaleY());
        EXPECT_EQ(d->getStartButton()->getPosition(), engine::Point(120, 200));
        EXPECT_EQ(d->getCloseButton()->getPosition(), engine::Point(600, 200));
        EXPECT_EQ(d->getPlanPanel()->getPosition(), engine::Point(360, 890));
        EXPECT_EQ(d->getSpeedPanel()->getPosition(), engine::Point(360, 670));
        if (level == 1) {
            EXPECT_EQ("银湖竞技 (夺冠热门)", d->getOpponentValue()->getString());
            EXPECT_EQ("4-5-1 攻击重视", d->getOpponentTacticValue()->getString());
        } else {
            EXPECT_EQ("松岭体育 (夺冠热门)", d->getOpponentValue()->getString());
            EXPECT_EQ("4-3-3 防守重视", d->getOpponentTacticValue()->getString());
        }
        d->removeFromParent();
    }
    // 118 means strength 1, formation digit 1 and tactic digit 8. Against a club of level 1 the
    // difference is 0, an even match, and the tactic is left blank after the space.
    status["challenge_info"]["lp"] = 118;  // tactic digit 8: none
    MatchupStartLayer* d = open(3, [](MatchupStartLayer* dialog) { dialog->setSubType(0); });
    EXPECT_EQ("4-3-3 ", d->getOpponentTacticValue()->getString());
    EXPECT_EQ("松岭体育 (势均力敌)", d->getOpponentValue()->getString());
}

TEST_F(DialogTest, ChallengeWithoutItsDataShowsTheErrorTip) {
    // Both a null value and an object without the opponent's fields count as no data.
    for (const char* info : {"null", "{}"}) {
        status["challenge_info"] = testsupport::parsedJson(info);
        MatchupStartLayer* d = open(3, [](MatchupStartLayer* dialog) { dialog->setSubType(1); });
        EXPECT_NE(nullptr, d->getChildByTag(MatchupStartLayer::kErrorTipTag)) << info;
        EXPECT_EQ("", d->getTitleSprite()->getSpriteFrameName());
        d->removeFromParent();
    }
}

// The two opponent lines are reused with other captions: rank goes into the first value and t into
// the second.
TEST_F(DialogTest, GroupLeagueShowsThePlaceAndTheMatchesPlayed) {
    status["groupInfo"] = testsupport::parsedJson(R"({"rank":4,"t":7,"score":12})");
    MatchupStartLayer* d = open(5);
    // These two captions end in an ordinary colon, unlike the full-width one in the other match
    // types.
    EXPECT_EQ("分组排名:", d->getOpponentLabel()->getString());
    EXPECT_EQ("参赛次数:", d->getOpponentTacticLabel()->getString());
    EXPECT_EQ("4", d->getOpponentValue()->getString());
    EXPECT_EQ("7", d->getOpponentTacticValue()->getString());
    EXPECT_COLOUR(d->getOpponentValue(), 255, 255, 255);
    EXPECT_EQ("title_group.png", d->getTitleSprite()->getSpriteFrameName());
    EXPECT_EQ(d, d->getBonusPanel()->getParent());
    EXPECT_EQ(5, d->getMatchType());
}

TEST_F(DialogTest, RoadStepShowsItsOpponent) {
    // Reads the expected step from the same preset as the dialog, so the test does not depend on
    // particular names or plans.
    const std::optional<RoadStep> step = RoadDao::getStep(3, 2);
    ASSERT_TRUE(step.has_value());
    MatchupStartLayer* d = open(6, [](MatchupStartLayer* dialog) { dialog->setRoadStep(3, 2); });
    EXPECT_EQ(3, d->getRoadStage());
    EXPECT_EQ(2, d->getRoadStep());
    EXPECT_EQ(step->name, d->getOpponentValue()->getString());
    // A road opponent is shown in yellow by name alone, without a strength band.
    EXPECT_COLOUR(d->getOpponentValue(), 255, 255, 0);
    // The order is the meaning: a step's formation and tactic are indexes into these lists.
    // Tactics 0 and 1 share one name, as style digits 0 and 1 do in the league.
    const char* const formations[8] = {"4-4-2", "4-3-3", "4-5-1", "3-5-2",
                                       "3-4-3", "3-6-1", "5-4-1", "5-3-2"};
    const char* const styles[5] = {"长传冲吊", "长传冲吊", "短传渗透", "边路突破", "全攻全守"};
    // Stops the test before an index outside the lists could be used below.
    ASSERT_TRUE(step->formation >= 0 && step->formation < 8);
    ASSERT_TRUE(step->tactic >= 0 && step->tactic < 5);
    EXPECT_EQ(std::string(formations[step->formation]) + " " + styles[step->tactic],
              d->getOpponentTacticValue()->getString());
    EXPECT_EQ("title_roads.png", d->getTitleSprite()->getSpriteFrameName());
    EXPECT_EQ(d, d->getBonusPanel()->getParent());
    d->removeFromParent();

    // Stage 3 has no step 99, and this ends in the same error tip as a league without a fixture.
    d = open(6, [](MatchupStartLayer* dialog) { dialog->setRoadStep(3, 99); });
    EXPECT_NE(nullptr, d->getChildByTag(MatchupStartLayer::kErrorTipTag));
    EXPECT_EQ("", d->getOpponentValue()->getString());
}

// Type 4 is kept as the match type but fills in nothing. Unlike a known type whose data cannot be
// found, it does not raise the error tip.
TEST_F(DialogTest, OtherTypesAreStoredAndNothingElse) {
    MatchupStartLayer* d = open(4);
    EXPECT_EQ(4, d->getMatchType());
    EXPECT_EQ(nullptr, d->getChildByTag(MatchupStartLayer::kErrorTipTag));
    EXPECT_EQ("", d->getTitleSprite()->getSpriteFrameName());
    EXPECT_EQ(nullptr, d->getBonusPanel()->getParent());
}

// The factory's second argument arrives as the match type. The fixture is stored first, because
// the opponent is expected as soon as the dialog is made.
TEST_F(DialogTest, TheRegistryMakesTheDialogOfItsArgument) {
    storeFixture("红石城", 523);
    engine::Node* made = hub::PageFactory::make(pages::kMatchupStartLayer, 1);
    auto* d = dynamic_cast<MatchupStartLayer*>(made);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(1, d->getMatchType());
    EXPECT_EQ("红石城 (夺冠热门)", d->getOpponentValue()->getString());
}

// Text stands where numbers belong. The VIP time then counts as none, which leaves speed 1 at
// level 1, and the rest of the dialog, the opponent included, must still be filled in.
TEST_F(DialogTest, UnreadableClubDataLeavesAWholeDialog) {
    clubInfo["money"] = "lots";
    clubInfo["vipttl"] = "soon";
    storeFixture("红石城", 523);
    MatchupStartLayer* d = open(1);
    ASSERT_NE(nullptr, d->getStartButton());
    EXPECT_EQ(1, d->getMaxSpeed());
    EXPECT_EQ(1, d->getStyle());
    EXPECT_EQ("红石城 (夺冠热门)", d->getOpponentValue()->getString());
}

}  // namespace
