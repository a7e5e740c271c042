// A whole match end to end: a hand-written "g001" reply delivered by the game-server double becomes
// the stored script; the match scene plays it at speed 1 to the final whistle, with the game's own
// 48-bit generator, the clock held at a fixed start and one commentary template per event type; every
// line with its side, the statistics, the score, the clock and the goal list are compared with a
// golden text. Skipping the same match at minute index 21 gives the same text.
//
// The golden text (golden_match.txt) was worked out by golden_match.py, an independent model of the
// rules in Python, not taken from the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Classes/Util/PageKit/HubTags.h"
#include "data/Card.h"
#include "data/CardDao.h"
#include "scenes/hub/Manage.h"
#include "tests/match/MatchupFixture.h"

namespace {

using matchtest::MatchupTest;

// The scene opens at this time: its set-up seeds with the microseconds, 731904.
constexpr int64_t kSceneMicros = 1800000061LL * 1000000 + 731904;

const std::map<int, std::string>& goldenTemplates() {
    static const std::map<int, std::string> t = {
        {1, R"({"e":[1,0,0,0,1,0,0,1,0],"1":"ao","2":"eg","s":"角球混战中%s捅射破门，%s鞭长莫及"})"},
        {2, R"({"e":[0,1,0,0,0,0,0,0,0],"1":"ad","2":"eo","s":"%s放倒%s，直接红牌"})"},
        {3, R"({"e":[0,0,1,0,0,0,0,0,0],"1":"ad","s":"%s吃到黄牌"})"},
        {4, R"({"e":[0,0,0,1,0,0,0,0,0],"1":"ao","s":"%s越位在先"})"},
        {5, R"({"e":[0,0,0,0,1,0,0,0,0],"1":"ao","2":"a","s":"%s开出角球|%s头球攻门|皮球偏出"})"},
        {6, R"({"e":[0,0,0,0,0,1,0,0,0],"1":"ao","2":"eg","s":"%s主罚任意球，%s稳稳抱住"})"},
        {7, R"({"e":[0,0,0,0,0,0,1,0,0],"1":"ad","2":"eo","s":"%s拉倒了%s"})"},
        {8, R"({"e":[0,0,0,0,0,0,0,1,0],"1":"ao","2":"eg","s":"%s射正，%s扑出"})"},
        {9, R"({"e":[0,0,0,0,0,0,0,0,1],"1":"ao","s":"%s远射偏出"})"},
        {10, R"({"e":[0,0,0,0,0,0,0,0,0],"1":"an","s":"%s在中场传递"})"},
        {11, R"({"e":[0,0,0,0,0,0,0,0,0],"1":"e","2":"en","s":"%s为%s带球推进"})"},
    };
    return t;
}

class MatchupGoldenTest : public MatchupTest {
protected:
    void SetUp() override {
        MatchupTest::SetUp();
        setTemplates(goldenTemplates());
        clubInfo["clubName"] = "晨星";
        clubInfo["gameLevel"] = 3;
        clubInfo["actionPoint"] = 20;
        clubInfo["actionPointMax"] = 30;
        clubInfo["money"] = 1000;
        clubInfo["cash"] = 50;
        clubInfo["usedFormation"] = 0;
        for (const char* type : {"601", "602", "603", "604", "605", "606"}) status["ms"][type] = 99;
        Json::Value crew(Json::objectValue);
        const char* names[11] = {"李明", "王强", "张伟", "刘洋", "陈杰", "杨帆",
                                 "赵磊", "黄涛", "周鹏", "吴昊", "孙刚"};
        for (int i = 1; i <= 11; ++i) {
            Card card;
            card.playerID = "p" + std::to_string(i);
            card.playerName = names[i - 1];
            card.experience = 300;
            card.playerLevel = 5;
            card.position = i <= 2 ? 1 : i <= 6 ? 2 : i <= 10 ? 3 : 4;
            CardDao::saveCard(&card);
            crew[std::to_string(i)] = card.playerID;
        }
        ConfigDao::setString("crew", json::write(crew));
    }

    // The league win 2:1 of 91 minutes, as the server sends it.
    static Json::Value reply() {
        Json::Value r(Json::objectValue);
        r["t"] = 1;
        r["hs"] = 2;
        r["gs"] = 1;
        r["gate"] = 150;
        r["bonus"] = 40;
        r["sbm"] = 0;
        r["sbc"] = 0;
        r["b"] = 110;
        for (int gain : {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}) r["xpList"].append(gain);
        r["gps"].append(1);
        r["gps"].append(4);
        for (const char* n : {"韩锋", "乔越"}) r["gn1"].append(n);
        for (const char* n : {"马中", "钱中", "孔中", "曹中"}) r["gn2"].append(n);
        for (const char* n : {"石卫", "田卫", "范卫", "苏卫"}) r["gn3"].append(n);
        r["gn4"] = "欧门";
        std::string glog;
        for (int i = 0; i <= 90; ++i) glog += (i ? "," : "") + std::to_string(50 + (i * 37) % 41 - 20);
        r["glog"] = glog;
        r["golog"] = "0,12;1,43;0,77";
        r["gtn"] = "铁港联";
        r["gnn"] = "老周";
        r["flag"] = 9;
        r["f"] = "10042";
        return r;
    }

    // Delivers the reply through the double and the client's dispatcher; the script is then stored.
    void deliverScript() {
        engine::Clock::setMicros(1800000000LL * 1000000);
        RET["g001"] = -1;
        ASSERT_TRUE(server.push(testsupport::replies::line("g001", reply())));
        ASSERT_TRUE(testsupport::pumpUntil([] { return RET["g001"] != -1; }, 20, &server));
        ASSERT_EQ(RET["g001"], 0);
        ASSERT_FALSE(stored(MatchType::League).empty());
    }

    Matchup* openAtFixedTime() {
        engine::Clock::setMicros(kSceneMicros);
        return open(MatchType::League);
    }

    // Every line with its side, the board and the goal list.
    static std::string record(Matchup* m) {
        std::string out;
        out += "entries " + std::to_string(m->getPlay().entryCount()) + " fit " +
               std::to_string(m->getPlay().fit()) + "\n";
        for (size_t i = 0; i < m->getLines().size(); ++i)
            out += std::to_string(m->getSides()[i]) + " " + m->getLines()[i] + "\n";
        out += "score " + m->getScoreLabel(kSideHome)->getString() + ":" +
               m->getScoreLabel(kSideGuest)->getString() + "\n";
        out += "clock " + m->getClockLabel()->getString() + "\n";
        const char* rows[6] = {"射门/射正", "犯规/越位", "任意球", "角球", "黄牌/红牌", "控球时间"};
        for (int row = 0; row < 6; ++row) {
            out += std::string(rows[row]) + " " + m->getStatLabel(row, kSideHome)->getString() + " " +
                   m->getStatLabel(row, kSideGuest)->getString() + "\n";
        }
        out += "goals\n";
        for (engine::Node* child : m->getGoalPanel()->getChildren()) {
            const std::string text = child->getDescriptionText();
            if (text != "进球列表") out += text + "\n";
        }
        return out;
    }

    static std::string golden() {
        std::ifstream in(testsupport::sourceDir() + "/tests/match/golden_match.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(MatchupGoldenTest, AWholeMatchWatchedAtSpeedOne) {
    deliverScript();
    Matchup* m = openAtFixedTime();
    ASSERT_NE(m, nullptr);
    for (int second = 0; second < 200 && !m->isEnded(); ++second) driver.advance(1);
    ASSERT_TRUE(m->isEnded());
    const std::string text = record(m);
    if (getenv("BREVINOR_PRINT_GOLDEN")) std::cout << text;
    EXPECT_EQ(text, golden());
    EXPECT_EQ(effects("sound/goal.mp3"), 3u);
}

TEST_F(MatchupGoldenTest, SkippingAtMinuteTwentyOneGivesTheSameMatch) {
    deliverScript();
    Matchup* m = openAtFixedTime();
    ASSERT_NE(m, nullptr);
    while (m->getPlay().minuteIndex() < 21) driver.frames(1);
    ASSERT_EQ(m->getPlay().minuteIndex(), 21);
    ASSERT_TRUE(driver.tap(m->getSkipButton()));
    ASSERT_TRUE(m->isEnded());
    EXPECT_EQ(record(m), golden());
    const std::vector<std::string>& lines = m->getLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "比赛结束"), 1);
    EXPECT_EQ(effects("sound/matchup_end.mp3"), 1u);
    EXPECT_EQ(driver.findAllByText("加为好友").size(), 1u);
    EXPECT_EQ(driver.findAllByText("分享赛果").size(), 1u);
    driver.frames(7);
    EXPECT_EQ(m->getCurrentPanel(), 10003);
    size_t resultWords = 0;
    for (engine::Node* child : m->getResultPanel()->getChildren())
        resultWords += child->getDescriptionText() == "胜　利";
    EXPECT_EQ(resultWords, 1u);
    // The goal of minute 12 had its banner; the skipped ones have none.
    EXPECT_EQ(effects("sound/goal.mp3"), 1u);
}

// The hub's league button resumes a stored script: the match plays out, its close brings a new hub,
// and the script is gone.
TEST_F(MatchupGoldenTest, TheHomeTabResumesAStoredMatchAndTheHubComesBackAfterIt) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("manage.plist");
    clubInfo["nextUpdateTime"] = 1800000300;
    deliverScript();
    driver.run(Manage::scene());
    driver.advance(0.6);
    ASSERT_EQ(front(), "Manage");
    engine::Node* league = nullptr;
    engine::Node* home = driver.find({hub::kHubLayerTag, hub::kHomePage});
    testsupport::ScreenDriver::visit(home, [&](engine::Node* node, int) {
        if (!league && node->getPictureName() == "button_pve.png") league = node;
    });
    ASSERT_NE(league, nullptr);
    driver.tap(league);
    driver.frames(2);
    ASSERT_EQ(front(), "Matchup");
    Matchup* m = layer();
    EXPECT_EQ(m->getType(), 1);
    for (int second = 0; second < 200 && !m->isEnded(); ++second) driver.advance(1);
    ASSERT_TRUE(m->isEnded());
    EXPECT_EQ(m->getLines().back(), "比赛结束");
    driver.advance(1.1);
    ASSERT_TRUE(driver.tapText("关闭"));
    driver.frames(2);
    EXPECT_EQ(front(), "Manage");
    EXPECT_EQ(stored(MatchType::League), "");
    EXPECT_TRUE(json::getBool(status, "chapterOneGameOver"));
}

}  // namespace
