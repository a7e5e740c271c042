// The club statistics: the figures of the status tab, the progress score with its capped terms, the
// win rate, the progress tab's bars replayed from 0 at every showing with the scroll back at its top,
// values of the wrong type read as missing, touches kept from the hub below, and the close.
#include "system/SystemClubInfoLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "data/FriendDao.h"
#include "platform/engine/SpriteFrame.h"
#include "system/ProgressScore.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/TabPageFixture.h"

namespace {

using tabtest::TabPageTest;

// Opens the dialog directly on the scene, without the request that normally precedes it. What it
// shows comes from clubInfo, the clubStatus object, the stored cards and friends, and the config
// values, so a test fills these before it calls open().
class SystemClubInfoTest : public TabPageTest {
protected:
    void SetUp() override {
        TabPageTest::SetUp();
        // The friends made by addFriends() carry the same owner id. Under another id the dialog
        // would not count them.
        ConfigDao::setString("uuid", "me");
        status["clubStatus"] = Json::Value(Json::objectValue);
    }
    // Each friend gets its own id, f0, f1 and so on. The numbering starts again at every call, so
    // the old friends are deleted before a second call in the same test.
    void addFriends(int count) {
        for (int i = 0; i < count; ++i) {
            engine::RefPtr<Friend> f = engine::makeRef<Friend>();
            f->uuid = "me";
            f->fuid = "f" + std::to_string(i);
            FriendDao::addFriend(f.get());
        }
    }
    SystemClubInfoLayer* open() {
        SystemClubInfoLayer* dialog = SystemClubInfoLayer::create();
        if (dialog) driver.scene()->addChild(dialog, 9000, hub::kClubInfoTag);
        return dialog;
    }
    // The visible texts of the dialog.
    std::vector<std::string> shown(SystemClubInfoLayer* dialog) const { return driver.texts(dialog); }
    // Compares whole texts, so "5" is not found inside "15" and a label with a wrong prefix or
    // unit does not pass.
    bool shows(SystemClubInfoLayer* dialog, const std::string& text) const {
        for (const std::string& t : shown(dialog))
            if (t == text) return true;
        return false;
    }
};

TEST_F(SystemClubInfoTest, ScoreAndWinRateByTheCounts) {
    struct Case {
        const char* name;
        int games, wins, goals, friends, l7c, hpr, wbe, wbp;
        const char* percent;
        const char* winRate;
        const char* friendsText;
    };
    // The percentage is the score out of 1000. For 7 games and 2 wins it is 7/30 + 2/20 = 0.33,
    // shown as 0.03%, and the win rate is 2/7. In the last row seven terms give 120 each and the
    // friends 10, together 850, hence 85.00%. Without games there is no win rate to divide out, so
    // a text stands in its place.
    const Case cases[] = {
        {"all zero", 0, 0, 0, 0, 0, 0, 0, 0, "0.00%", "不可用", "0/20"},
        {"games 7, wins 2", 7, 2, 0, 0, 0, 0, 0, 0, "0.03%", "28.57%", "0/20"},
        {"25 friends", 0, 0, 0, 25, 0, 0, 0, 0, "1.00%", "不可用", "25/20"},
        {"games 6000", 6000, 0, 0, 0, 0, 0, 0, 0, "12.00%", "0.00%", "0/20"},
        {"every term at its cap", 3600, 2400, 12000, 20, 12, 3600, 12, 12, "85.00%", "66.67%", "20/20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Friends are stored records and would add up from row to row, while the other counts are
        // simply overwritten.
        FriendDao::delFriendsByUuid("me");
        clubInfo["leagueGameTimes"] = c.games;
        clubInfo["leagueWinTimes"] = c.wins;
        clubInfo["leagueGoalTimes"] = c.goals;
        addFriends(c.friends);
        Json::Value& stats = status["clubStatus"];
        stats["l7c"] = c.l7c;
        stats["hpr"] = c.hpr;
        stats["wbe"] = c.wbe;
        stats["wbp"] = c.wbp;
        SystemClubInfoLayer* dialog = open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getScoreLabel()->getString(), c.percent);
        EXPECT_TRUE(shows(dialog, std::string("比赛胜率：") + c.winRate));
        // The count itself is not capped: 25 friends are reported as 25 and shown as 25/20,
        // although only 20 of them add to the score.
        EXPECT_EQ(dialog->getFriendCount(), c.friends);
        dialog->showProcess();
        EXPECT_TRUE(shows(dialog, c.friendsText));
        // Closes the dialog before the next row opens another under the same tag.
        dialog->closeLayer();
    }
}

// Each row sets one count and leaves the rest at 0, so a divisor, factor or cap that is wrong
// shows up in its own term. The rows just under a cap matter as much as those above it: 3000 games
// give 100, 3600 reach 120, and 6000 stay at 120.
TEST_F(SystemClubInfoTest, TermsAreCappedOnlyAboveTheirCap) {
    struct Case {
        const char* name;
        ClubCounts counts;
        int term;
        float value;
    };
    // The arguments follow the order of the terms array, so the position of the non-zero argument
    // is also the term index given in the row.
    auto counts = [](int games, int wins, int friends, int goals, int titles, int hpr, int weekBest,
                     int wbp) {
        ClubCounts c;
        c.games = games;
        c.wins = wins;
        c.friends = friends;
        c.goals = goals;
        c.titles = titles;
        c.hpr = hpr;
        c.weekBest = weekBest;
        c.wbp = wbp;
        return c;
    };
    const Case cases[] = {
        {"games 6000", counts(6000, 0, 0, 0, 0, 0, 0, 0), 0, 120},
        {"games 3600", counts(3600, 0, 0, 0, 0, 0, 0, 0), 0, 120},
        {"games 3000", counts(3000, 0, 0, 0, 0, 0, 0, 0), 0, 100},
        {"wins 2000", counts(0, 2000, 0, 0, 0, 0, 0, 0), 1, 100},
        {"friends 25", counts(0, 0, 25, 0, 0, 0, 0, 0), 2, 10},
        {"friends 20", counts(0, 0, 20, 0, 0, 0, 0, 0), 2, 10},
        {"friends 7", counts(0, 0, 7, 0, 0, 0, 0, 0), 2, 3.5f},
        {"goals 10000", counts(0, 0, 0, 10000, 0, 0, 0, 0), 3, 100},
        {"titles 13", counts(0, 0, 0, 0, 13, 0, 0, 0), 4, 120},
        {"titles of the largest count", counts(0, 0, 0, 0, 2147483647, 0, 0, 0), 4, 120},
        {"hpr 90", counts(0, 0, 0, 0, 0, 90, 0, 0), 5, 3},
        {"week best 10", counts(0, 0, 0, 0, 0, 0, 10, 0), 6, 100},
        {"wbp 99", counts(0, 0, 0, 0, 0, 0, 0, 99), 7, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float terms[8];
        progressTerms(c.counts, terms);
        EXPECT_FLOAT_EQ(terms[c.term], c.value);
        // The other terms must stay at 0. That also makes the total equal to the single term,
        // which is what the score is compared with below.
        for (int i = 0; i < 8; ++i) {
            if (i != c.term) {
                EXPECT_FLOAT_EQ(terms[i], 0) << i;
            }
        }
        EXPECT_FLOAT_EQ(progressScore(c.counts), c.value);
    }
    // The fraction is cut off and not rounded, so 849.99 gives 849. A float outside the range of
    // int has no defined conversion in C++, so the result for such a value is fixed here as
    // INT_MIN.
    EXPECT_EQ(truncatedScore(849.99f), 849);
    EXPECT_EQ(truncatedScore(-1e20f), INT_MIN);
}

// The values differ from one another wherever they could be mixed up. Coupons are shown at ten
// times the stored cash, so 321 becomes 3210, and the squad size 2/25 comes from the two cards
// stored here against the stored maximum.
TEST_F(SystemClubInfoTest, StatusTabShowsTheClubAndItsLeagueRecord) {
    clubInfo["money"] = 12345;
    clubInfo["cash"] = 321;
    clubInfo["maxTeamMemberCount"] = 25;
    clubInfo["actionPointMax"] = 60;
    clubInfo["gameLevel"] = 3;
    clubInfo["leagueGameTimes"] = 7;
    clubInfo["leagueWinTimes"] = 2;
    clubInfo["leagueGoalTimes"] = 15;
    clubInfo["pveWinningStreak"] = 4;
    ConfigDao::setInt("age", 3);
    ConfigDao::setInt("iq", 5);
    storeCard("p1");
    storeCard("p2");
    status["clubStatus"]["mes"] = 6;
    status["clubStatus"]["l7c"] = 1;
    SystemClubInfoLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    for (const char* text : {"基本信息",       "金　币：",          "12345",          "点　　券：",
                             "3210",           "骨龄卡：3张",       "球队规模：2/25", "顿悟卡：5张",
                             "最大行动力：60", "联赛信息",          "等　　级：3",    "比赛场次：7",
                             "胜利场次：2",    "比赛胜率：28.57%",  "进球个数：15",   "连胜场次：4",
                             "最大连胜：6",    "顶级联赛夺冠：1次", "Brevinor进程",   "关闭"}) {
        EXPECT_TRUE(shows(dialog, text)) << text;
    }
    // The button of the tab that is already showing is hidden, so its caption must not be among
    // the visible texts.
    EXPECT_FALSE(shows(dialog, "俱乐部状态"));
    EXPECT_FALSE(dialog->getProgressPage()->isVisible());
    EXPECT_EQ(dialog->getTitleSprite()->getSpriteFrameName(), "title_stat.png");
    // Gold and coupons in green.
    for (const char* value : {"12345", "3210"}) {
        const engine::Color3B colour = driver.findByText(value, dialog)->getColor();
        EXPECT_EQ(colour.r, 0);
        EXPECT_EQ(colour.g, 255);
        EXPECT_EQ(colour.b, 0);
    }
    // The dialog stays where it is put: it is no hub page.
    EXPECT_FLOAT_EQ(dialog->getPositionX(), 0);
}

// Each block of the status tab ends with its separator under its last row: no text reaches the
// line, and the line is drawn clear of the texts just above it.
TEST_F(SystemClubInfoTest, SeparatorsRunUnderTheLastRowOfTheirBlock) {
    clubInfo["actionPointMax"] = 60;
    clubInfo["leagueGameTimes"] = 7;
    clubInfo["leagueWinTimes"] = 2;
    status["clubStatus"]["l7c"] = 1;
    // The separator's own picture, as the launch loads it.
    ASSERT_GT(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("manage.plist"), 0);
    SystemClubInfoLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The dialog needs some time on the scene before its boxes and pixels are read.
    pass(0.1);
    std::vector<engine::Rect> separators;
    std::vector<ui::Label*> labels;
    // Only direct children of the status page are looked at. The separators are told apart by the
    // name of their picture, as they carry no text.
    for (engine::Node* child : dialog->getStatusPage()->getChildren()) {
        if (auto* label = dynamic_cast<ui::Label*>(child)) {
            labels.push_back(label);
        } else if (child->getPictureName() == "line_blue.png") {
            separators.push_back(child->worldBoundingBox());
        }
    }
    // Fixed counts guard the loops below: if a separator or a label were missed, its checks would
    // silently not run.
    ASSERT_EQ(separators.size(), 2u);
    ASSERT_EQ(labels.size(), 18u);
    for (const engine::Rect& line : separators) {
        SCOPED_TRACE(line.midY());
        int closing = 0;  // the texts of the row just above the line
        for (ui::Label* label : labels) {
            SCOPED_TRACE(label->getString());
            const engine::Rect box = label->worldBoundingBox();
            // Heights grow upwards, so a label is clear of the line when its bottom is at or above
            // the line's top, or its top at or below the line's bottom.
            EXPECT_TRUE(box.minY() >= line.maxY() || box.maxY() <= line.minY());
            // Only texts whose lower edge lies within 20 above the line belong to the closing row.
            // The pixel checks are for these alone, as they are the ones that could touch the
            // line.
            if (box.minY() < line.maxY() || box.minY() > line.maxY() + 20) continue;
            ++closing;
            // The strip as wide as the label and as high as the line: the place where a glyph
            // hanging out of its box would show.
            const engine::Rect band(box.minX(), line.minY(), box.size.width, line.size.height);
            // Shows that the label really draws something in its box. Without this, a label that
            // draws nothing would pass the next check for the wrong reason.
            EXPECT_GT(testsupport::pixelsDrawnBy(label, testsupport::wholeUnits(box)), 100);
            EXPECT_EQ(testsupport::pixelsDrawnBy(label, testsupport::wholeUnits(band)), 0);
        }
        EXPECT_GE(closing, 2) << "a row closes the block";
    }
}

// A string or a boolean is not converted to a number. Were "5" taken as 5 titles, the score would
// be 50 higher, and the games text "30" would give a win rate instead of the unavailable text.
TEST_F(SystemClubInfoTest, ValuesOfTheWrongTypeCountAsMissing) {
    status["clubStatus"]["l7c"] = "5";
    status["clubStatus"]["wbe"] = true;
    status["clubStatus"]["wbp"] = 2;
    clubInfo["leagueGameTimes"] = "30";
    clubInfo["money"] = Json::Value(Json::arrayValue);
    SystemClubInfoLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->getScore(), 20);  // only wbp counts
    EXPECT_TRUE(shows(dialog, "顶级联赛夺冠：0次"));
    EXPECT_TRUE(shows(dialog, "比赛胜率：不可用"));
    dialog->removeFromParent();

    // Here the whole object is replaced by a string. Opening the dialog must still work, with
    // every figure read from it counting as 0.
    status["clubStatus"] = "not an object";
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->getScore(), 0);
}

TEST_F(SystemClubInfoTest, ProgressTabReplaysItsBarsFromZeroAndScrollsToTheTop) {
    clubInfo["leagueGameTimes"] = 1500;
    clubInfo["leagueWinTimes"] = 400;
    clubInfo["leagueGoalTimes"] = 2500;
    status["clubStatus"]["l7c"] = 2;
    status["clubStatus"]["wbe"] = 3;
    addFriends(25);
    SystemClubInfoLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Shown after the dialog was built: the league bars read clubInfo again, their texts do not.
    clubInfo["leagueGameTimes"] = 1800;

    ASSERT_TRUE(driver.tapText("Brevinor进程"));
    EXPECT_EQ(dialog->getTitleSprite()->getSpriteFrameName(), "title_process.png");
    EXPECT_TRUE(dialog->getProgressPage()->isVisible());
    EXPECT_FALSE(dialog->getStatusPage()->isVisible());
    EXPECT_TRUE(dialog->getStatusButton()->isVisible());
    EXPECT_FALSE(dialog->getProgressButton()->isVisible());
    for (const char* text : {"1500/3000", "400/2000", "2500/10000", "2/10", "3/10", "25/20"})
        EXPECT_TRUE(shows(dialog, text)) << text;

    // In the order of the target bars: games, wins, goals, titles, week best and friends.
    const float full[] = {1800, 400, 2500, 2, 3, 25};
    // score: 1500/30 = 50, 400/20 = 20, friends 10, 25, 20, 30 -> 155
    const float score = 155;
    EXPECT_FLOAT_EQ(dialog->getScore(), score);
    // The second round enters the tab again by its button, after the bars have been left full. It
    // fails if the bars are set to 0 only the first time.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // No time has passed since the tap, so the bars must stand at 0 before their first step.
        EXPECT_FLOAT_EQ(dialog->getScoreBar()->getValue(), 0);
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(dialog->getTargetBar(i)->getValue(), 0) << i;
        // Half a second falls inside the run, where the value lies strictly between the ends. The
        // further 0.6 seconds bring it to 1.1, past the end of the run.
        pass(0.5);
        EXPECT_GT(dialog->getScoreBar()->getValue(), 0);
        EXPECT_LT(dialog->getScoreBar()->getValue(), score);
        pass(0.6);
        EXPECT_FLOAT_EQ(dialog->getScoreBar()->getValue(), score);
        EXPECT_FLOAT_EQ(dialog->getScoreBar()->getMaximum(), 1000);
        for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(dialog->getTargetBar(i)->getValue(), full[i]) << i;
        // 25 friends fill the bar of 20.
        EXPECT_FLOAT_EQ(dialog->getTargetBar(5)->getPercent(), 100);

        ui::ScrollView* scroll = dialog->getProgressScroll();
        scroll->jumpToBottom();
        // Makes sure the list has really left its top, which is the minimum offset. If the content
        // did not scroll at all, the check after the return would prove nothing.
        ASSERT_NE(scroll->getContentOffset().y, scroll->minContainerOffset().y);
        ASSERT_TRUE(driver.tapText("俱乐部状态"));
        EXPECT_TRUE(dialog->getStatusPage()->isVisible());
        EXPECT_FALSE(dialog->getProgressPage()->isVisible());
        EXPECT_EQ(dialog->getTitleSprite()->getSpriteFrameName(), "title_stat.png");
        // The bars are left as they are on the status tab.
        EXPECT_FLOAT_EQ(dialog->getScoreBar()->getValue(), score);
        ASSERT_TRUE(driver.tapText("Brevinor进程"));
        EXPECT_FLOAT_EQ(scroll->getContentOffset().y, scroll->minContainerOffset().y);
    }
}

TEST_F(SystemClubInfoTest, KeepsTouchesFromTheHubAndCloses) {
    int clicks = 0;
    ui::Button* below = ui::Button::create("btn.png");
    below->setContentSize(engine::Size(100, 100));
    below->setPosition(Global::bhpz(360, 600));
    below->addClickListener([&clicks](ui::Widget*) { ++clicks; });
    // The button sits on the hub layer, while the dialog is a child of the scene at 9000, so the
    // touch meets the dialog first.
    hubLayer()->addChild(below, 30);
    SystemClubInfoLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    pass(0.1);
    // The tap itself succeeds although the button gets no click: what is asserted is that a touch
    // was delivered, and the counter tells who received it.
    ASSERT_TRUE(driver.tap(below));
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(driver.tapText("关闭"));
    EXPECT_EQ(driver.find({hub::kClubInfoTag}), nullptr);
    // The same tap at the same place now arrives, which shows that the dialog alone had kept it
    // away and that nothing of it is left behind.
    ASSERT_TRUE(driver.tap(below));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
