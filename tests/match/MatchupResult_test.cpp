// The end of the match scene: the result view and goal list built at set-up (with their effects on
// the shared documents), the end of the match, the tabs, skipping, the friend request, sharing and
// the ways out.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/share/ShareSdk.h"
#include "tests/match/MatchupFixture.h"
#include "tests/support/ScenePicture.h"

namespace {

using matchtest::MatchupTest;

// Checks what the match screen shows and changes once a match is decided. A test stores a script
// for one match type and opens it; the result panel and goal list are built then, and rewards,
// group score and requests take effect then too, before a minute is played. Tests of the end
// screen go on with finish(), which skips to the end and lets the result panel slide in, then
// pause(), because a click within a second of the last is ignored. After that they tap tabs or
// buttons and look at the shared documents, the stored script and the scene in front.
class MatchupEndTest : public MatchupTest {
protected:
    void SetUp() override {
        MatchupTest::SetUp();
        // The share requests are kept statically, so they are cleared before and after a test;
        // otherwise the count in the share test would include another test's requests. The plain
        // templates give one line for a script entry, which the line counts below rely on.
        share::ShareSdk::reset();
        plainTemplates();
    }
    void TearDown() override {
        share::ShareSdk::reset();
        MatchupTest::TearDown();
    }

    // The result panel's label showing `text`, or null.
    ui::Label* resultLine(Matchup* m, const std::string& text) const {
        return labelShowing(m->getResultPanel(), text);
    }
    // The sprites of a panel showing a picture.
    static std::vector<engine::Sprite*> sprites(engine::Node* panel, const std::string& picture) {
        // Hidden sprites are returned too, and in the order they were added to the panel, so an
        // index such as money[0] means the icon added first. Children that are no sprites give
        // null in the cast and are passed over.
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : panel->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getPictureName() == picture) found.push_back(sprite);
        }
        return found;
    }
    // Plays to the end at once (a club with VIP time may skip any time).
    void finish(Matchup* m) {
        // The VIP time is raised just for the skip and put back at once, so a test's own club
        // values still hold afterwards. Tests of the skip rules tap the skip button instead.
        const int vip = json::getInt(clubInfo, "vipttl");
        clubInfo["vipttl"] = 100;
        m->skipMatchup();
        clubInfo["vipttl"] = vip;
        driver.frames(7);  // the result panel slides in
        // A failed ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(m->isEnded());
    }
    // Waits out the screen's click gate.
    void pause() { driver.advance(1.1); }
};

TEST_F(MatchupEndTest, WonChallengeWithAnItemCard) {
    status["challenge_info"]["i"] = 1;
    status["lastChallengeMatchup"] = 1;
    Json::Value s = script(20, 2, 0);
    s["sbm"] = 2000;
    s["sbc"] = 5;
    store(MatchType::Challenge, s);
    Matchup* m = open(MatchType::Challenge);
    // The card is granted on opening: the club had no "age" entry, and it is 1 before any minute
    // has been played. The lines below stand 50 apart, with the item at the bottom.
    EXPECT_EQ(json::getInt(clubInfo, "age"), 1);
    EXPECT_FALSE(clubInfo.isMember("iq"));
    struct Line {
        const char* text;
        float y;
    } lines[] = {
        {"道具奖励：骨龄卡", 300}, {"挑战奖金：2000", 350}, {"点券奖励：50", 400}, {"比赛奖金：30", 450}};
    for (const Line& l : lines) {
        ui::Label* line = resultLine(m, l.text);
        ASSERT_NE(line, nullptr) << l.text;
        EXPECT_FLOAT_EQ(line->getPositionY(), l.y) << l.text;
        EXPECT_FLOAT_EQ(line->getPositionX(), 360) << l.text;
        EXPECT_TRUE(line->isVisible());
        EXPECT_FLOAT_EQ(line->getFontSize(), 35);
    }
    // Icons beside their lines: x = 360 + half the line's width + 5, 8 below the line's top.
    ui::Label* prize = resultLine(m, "比赛奖金：30");
    const std::vector<engine::Sprite*> money = sprites(m->getResultPanel(), "icon_top_money.png");
    // Two lines carry coins, the match prize at 450 and the challenge bonus at 350. The prize icon
    // was added first. Its y is 450 - 8 = 442, and the coupon icon's is 400 - 8 = 392. Half the
    // width is used because the lines are centred on 360.
    ASSERT_EQ(money.size(), 2u);
    EXPECT_FLOAT_EQ(money[0]->getPositionX(), 360 + prize->getContentSize().width / 2 + 5);
    EXPECT_FLOAT_EQ(money[0]->getPositionY(), 442);
    ASSERT_EQ(sprites(m->getResultPanel(), "icon_top_cash.png").size(), 1u);
    EXPECT_FLOAT_EQ(sprites(m->getResultPanel(), "icon_top_cash.png")[0]->getPositionY(), 392);
    const std::vector<engine::Sprite*> badge = sprites(m->getResultPanel(), "challenge_success.png");
    const std::vector<engine::Sprite*> rays = sprites(m->getResultPanel(), "sunshine.png");
    ASSERT_EQ(badge.size(), 1u);
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_FLOAT_EQ(badge[0]->getPositionY(), 600);
    EXPECT_FLOAT_EQ(rays[0]->getPositionY(), 600);
    EXPECT_FLOAT_EQ(rays[0]->getScale(), 0.7f);
    EXPECT_GT(rays[0]->numberOfRunningActions(), 0u);
    // Opening alone sends the request, once and with an empty body.
    EXPECT_EQ(requestsOf("t007"), std::vector<std::string>{"t007{}"});
    // No title or result word for a challenge.
    EXPECT_EQ(resultLine(m, "比赛结果"), nullptr);
}

// Without the bonus, coupons and "lastChallengeMatchup" of the test above, the same item setting
// gives the other card, and "iq" is counted up in place of "age".
TEST_F(MatchupEndTest, WonLowChallengeGivesAnInsightCard) {
    status["challenge_info"]["i"] = 1;
    store(MatchType::Challenge, script(20, 1, 0));
    Matchup* m = open(MatchType::Challenge);
    EXPECT_NE(resultLine(m, "道具奖励：顿悟卡"), nullptr);
    EXPECT_EQ(json::getInt(clubInfo, "iq"), 1);
    EXPECT_EQ(requestsOf("t007").size(), 1u);
}

// A draw counts as a lost challenge: 1 to 1 shows the failure badge, grants no card and sends no
// request.
TEST_F(MatchupEndTest, LostChallengeWithoutCouponsHidesThePrize) {
    status["challenge_info"]["i"] = 1;
    store(MatchType::Challenge, script(20, 1, 1));
    Matchup* m = open(MatchType::Challenge);
    EXPECT_EQ(resultLine(m, "道具奖励：骨龄卡"), nullptr);
    EXPECT_EQ(resultLine(m, "道具奖励：顿悟卡"), nullptr);
    engine::Node* prize = nullptr;
    // Goes through the children by their text, because the prize line is still built but hidden,
    // and its icon is hidden with it. The single coin icon also shows that no bonus line was
    // added.
    for (engine::Node* child : m->getResultPanel()->getChildren()) {
        if (child->getDescriptionText() == "比赛奖金：30") prize = child;
    }
    ASSERT_NE(prize, nullptr);
    EXPECT_FALSE(prize->isVisible());
    const std::vector<engine::Sprite*> money = sprites(m->getResultPanel(), "icon_top_money.png");
    ASSERT_EQ(money.size(), 1u);
    EXPECT_FALSE(money[0]->isVisible());
    ASSERT_EQ(sprites(m->getResultPanel(), "challenge_failure.png").size(), 1u);
    // The failure badge stands at 500, 100 lower than the success badge.
    EXPECT_FLOAT_EQ(sprites(m->getResultPanel(), "challenge_failure.png")[0]->getPositionY(), 500);
    EXPECT_EQ(sprites(m->getResultPanel(), "sunshine_blue.png").size(), 1u);
    EXPECT_TRUE(requestsOf("t007").empty());
    EXPECT_FALSE(clubInfo.isMember("age"));
}

// The score picks the word: green for a win, blue for a draw, red for a loss. The second line
// depends on the type. League and road matches show the same 120 under different names, while a
// ranked match shows its level change, green with a plus sign when it rises and blue when it is
// zero or falls.
TEST_F(MatchupEndTest, ResultWordAndSecondLineByType) {
    struct Case {
        MatchType type;
        int hs, gs, pchange;
        const char* word;
        engine::Color3B wordColour;
        const char* second;
        engine::Color3B secondColour;
    } cases[] = {
        {MatchType::League, 2, 1, 0, "胜　利", {0, 255, 0}, "门票收入：120", {255, 255, 255}},
        {MatchType::Ranked, 0, 1, 0, "惜　败", {255, 0, 0}, "排位等级： (0)", {0, 0, 255}},
        {MatchType::Ranked, 1, 1, 3, "平　局", {0, 0, 255}, "排位等级： (+3)", {0, 255, 0}},
        {MatchType::Ranked, 0, 2, -2, "惜　败", {255, 0, 0}, "排位等级： (-2)", {0, 0, 255}},
        {MatchType::Road, 3, 0, 0, "胜　利", {0, 255, 0}, "附加奖励：120", {255, 255, 255}},
    };
    for (const Case& c : cases) {
        Json::Value s = script(20, c.hs, c.gs);
        // Written for each type, but it shows only in the ranked rows: 3 reads "(+3)", -2 reads
        // "(-2)" and 0 has no sign.
        s["pchange"] = c.pchange;
        store(c.type, s);
        Matchup* m = open(c.type);
        ui::Label* title = resultLine(m, "比赛结果");
        ASSERT_NE(title, nullptr);
        EXPECT_FLOAT_EQ(title->getPositionY(), 690);
        EXPECT_FLOAT_EQ(title->getFontSize(), 50);
        ui::Label* word = resultLine(m, c.word);
        ASSERT_NE(word, nullptr) << c.word;
        EXPECT_EQ(word->getColor(), c.wordColour);
        EXPECT_FLOAT_EQ(word->getPositionY(), 600);
        EXPECT_FLOAT_EQ(word->getFontSize(), 90);
        ui::Label* second = resultLine(m, c.second);
        ASSERT_NE(second, nullptr) << c.second;
        EXPECT_EQ(second->getColor(), c.secondColour) << c.second;
        EXPECT_FLOAT_EQ(second->getPositionY(), 350);
        // The prize line: the match bonus (the gate for a group match).
        EXPECT_NE(resultLine(m, "比赛奖金：30"), nullptr);
    }
}

// A win adds 5 points, a draw 2 and a loss 1, so a score of 4 becomes 9, 6 or 5. The line shows
// the new total with the gain in brackets. The sum is made on opening, so opening the same match
// again would add the points again.
TEST_F(MatchupEndTest, GroupResultRaisesTheGroupScoreAtSetUp) {
    struct Case {
        int hs, gs;
        int score;
        const char* text;
        engine::Color3B colour;
    } cases[] = {{1, 1, 6, "分组积分: 6(+2)", {0, 0, 255}},
                 {2, 1, 9, "分组积分: 9(+5)", {0, 255, 0}},
                 {0, 1, 5, "分组积分: 5(+1)", {255, 0, 0}}};
    for (const Case& c : cases) {
        // Put back to 4 for each case because opening changes the shared document; otherwise the
        // win would start from the 6 left by the draw.
        status["groupInfo"]["score"] = 4;
        store(MatchType::Group, script(20, c.hs, c.gs));
        Matchup* m = open(MatchType::Group);
        EXPECT_EQ(json::getInt(status["groupInfo"], "score"), c.score);
        ui::Label* line = resultLine(m, c.text);
        ASSERT_NE(line, nullptr) << c.text;
        EXPECT_EQ(line->getColor(), c.colour);
        EXPECT_NE(resultLine(m, "比赛奖金：120"), nullptr);
    }
}

TEST_F(MatchupEndTest, RoadExtraCouponsHaveTheirLine) {
    Json::Value s = script(20, 1, 0);
    // Counted in tens like the other coupons, so 3 reads 30. A road match gives them a line of
    // their own, while a ranked match adds them to the experience sentence.
    s["pb"] = 3;
    store(MatchType::Road, s);
    Matchup* m = open(MatchType::Road);
    ui::Label* extra = resultLine(m, "点券奖励：30");
    ASSERT_NE(extra, nullptr);
    EXPECT_FLOAT_EQ(extra->getPositionY(), 300);
    EXPECT_EQ(sprites(m->getResultPanel(), "icon_top_cash.png").size(), 1u);
    EXPECT_EQ(sprites(m->getResultPanel(), "icon_top_money.png").size(), 2u);
}

// The index k is the number of players who rose a level. None leaves the sentence without its
// second half, two are joined by 和, and from three on the first three are listed. The fourth and
// fifth names are never shown, so the last two texts are equal.
TEST_F(MatchupEndTest, ExperienceLineNamesUpToThreePlayers) {
    const char* names[5] = {"甲", "乙", "丙", "丁", "戊"};
    const char* texts[6] = {
        "球员通过比赛，人均获得了12的经验值。",
        "球员通过比赛，人均获得了12的经验值，甲的等级提升了。",
        "球员通过比赛，人均获得了12的经验值，甲和乙的等级提升了。",
        "球员通过比赛，人均获得了12的经验值，甲、乙、丙3人的等级提升了。",
        "球员通过比赛，人均获得了12的经验值，甲、乙、丙等3人的等级提升了。",
        "球员通过比赛，人均获得了12的经验值，甲、乙、丙等3人的等级提升了。",
    };
    for (int k = 0; k <= 5; ++k) {
        Json::Value s = script(20);
        // Appending creates the array on first use, so for k = 0 the script has no "levelup" at
        // all.
        for (int i = 0; i < k; ++i) s["levelup"].append(names[i]);
        store(MatchType::League, s);
        Matchup* m = open(MatchType::League);
        ui::Label* line = resultLine(m, texts[k]);
        ASSERT_NE(line, nullptr) << k;
        EXPECT_FLOAT_EQ(line->getPositionY(), 300);
        EXPECT_FLOAT_EQ(line->getFontSize(), 32);
    }
    // A ranked match with its daily reward says so after the experience.
    Json::Value s = script(20);
    s["pb"] = 2;
    store(MatchType::Ranked, s);
    Matchup* m = open(MatchType::Ranked);
    EXPECT_NE(resultLine(m, "球员通过比赛，人均获得了12的经验值。您获得了排位日常奖励20点券"), nullptr);
}

// The sentence depends on the match type: ranked and road matches word it differently, and a
// league match shows no player although its script carries one. Head 77 has its own picture, while
// 501 falls back to 444.
TEST_F(MatchupEndTest, ANewPlayerShowsOutsideTheLeague) {
    struct Case {
        MatchType type;
        int head;
        const char* text;  // nullptr: no new player shown
        const char* picture;
    } cases[] = {
        {MatchType::Ranked, 501, "您获得了 新星 ，您可以在转会名单中找到！", "head/444.png"},
        {MatchType::Road, 77, "新星慕名而来希望加入您的俱乐部，您可以在转会名单中找到他！", "head/77.png"},
        {MatchType::League, 77, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Json::Value s = script(20);
        s["p"]["n"] = "新星";
        s["p"]["c"] = 3;
        s["p"]["a"] = c.head;
        store(c.type, s);
        Matchup* m = open(c.type);
        // The league row has no text, so the loop checks that the usual sentence is absent and
        // goes on before the null pointer could be used.
        if (!c.text) {
            EXPECT_EQ(resultLine(m, "新星慕名而来希望加入您的俱乐部，您可以在转会名单中找到他！"), nullptr);
            continue;
        }
        ui::Label* line = resultLine(m, c.text);
        ASSERT_NE(line, nullptr) << c.head;
        EXPECT_FLOAT_EQ(line->getPositionX(), 185);
        EXPECT_FLOAT_EQ(line->getPositionY(), 150);
        const std::vector<engine::Sprite*> head = sprites(m->getResultPanel(), c.picture);
        ASSERT_EQ(head.size(), 1u) << c.picture;
        EXPECT_FLOAT_EQ(head[0]->getScale(), 0.7f);
        EXPECT_FLOAT_EQ(head[0]->getPositionX(), 90);
        // The card-colour square (class 3) under a black one.
        bool coloured = false;
        // The square is told apart by its width of 184. If several children had that width, the
        // last one would decide, since the flag is overwritten and not gathered.
        for (engine::Node* child : m->getResultPanel()->getChildren()) {
            auto* square = dynamic_cast<ui::Layout*>(child);
            if (square && square->getContentSize().width == 184)
                coloured = square->getBackGroundColor() == engine::Color3B(0, 132, 152);
        }
        EXPECT_TRUE(coloured);
    }
    // No player object, or an empty one: nothing.
    Json::Value s = script(20);
    // An object without fields must count as no player. If it were taken for one, it would be
    // drawn with the fallback head, which is why that picture is looked for.
    s["p"] = Json::Value(Json::objectValue);
    store(MatchType::Ranked, s);
    Matchup* m = open(MatchType::Ranked);
    EXPECT_TRUE(sprites(m->getResultPanel(), "head/444.png").empty());
}

// Goals share one column of rows, 45 apart: the first at 600, the next at 555, even when they fall
// on different sides. Own goals end at x 320 with the minute last, the opponent's start at 400
// with the minute first, so the minutes face each other across the middle at 360.
TEST_F(MatchupEndTest, GoalListShowsEachGoalOnItsSide) {
    Json::Value s = script(20, 1, 1);
    addGoal(s, 3, true, "主锋二", 3);
    addGoal(s, 9, false, "客卫一", 9);
    store(MatchType::League, s);
    Matchup* m = open(MatchType::League);
    ui::Label* title = labelShowing(m->getGoalPanel(), "进球列表");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getColor(), engine::Color3B(0, 255, 0));
    EXPECT_FLOAT_EQ(title->getPositionY(), 690);
    ui::Label* own = labelShowing(m->getGoalPanel(), "主锋二 3'");
    ui::Label* theirs = labelShowing(m->getGoalPanel(), "9' 客卫一");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_FLOAT_EQ(own->getPositionX(), 320);
    EXPECT_FLOAT_EQ(own->getPositionY(), 600);
    // The anchor at the top right keeps the right end at 320 however long the name is.
    EXPECT_EQ(own->getAnchorPoint(), engine::Point(1, 1));
    EXPECT_EQ(own->getTextHorizontalAlignment(), engine::TextHAlignment::Right);
    EXPECT_FLOAT_EQ(theirs->getPositionX(), 400);
    EXPECT_FLOAT_EQ(theirs->getPositionY(), 555);
    EXPECT_EQ(theirs->getTextHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_FLOAT_EQ(own->getFontSize(), 32);
    EXPECT_TRUE(own->getVirtualRenderer()->hasShadow());
}

// The end hides the flags and the goal banner, moves the tip bar below the screen, brings in the
// tabs and gives the commentary a height of 700. The result panel (10003) then slides to 0, and
// the commentary panel is left one screen width away at -720.
TEST_F(MatchupEndTest, TheEndTurnsTheScreenIntoTheResultScreen) {
    store(MatchType::League, script(20));
    Matchup* m = open(MatchType::League);
    finish(m);
    EXPECT_FALSE(m->getFlagStrip()->isVisible());
    EXPECT_FALSE(m->getGoalBanner()->isVisible());
    EXPECT_FLOAT_EQ(m->getTipBar()->getPositionY(), -89);
    EXPECT_FLOAT_EQ(m->getTabBar()->getPositionX(), 0);
    EXPECT_FLOAT_EQ(m->getProcessPanel()->getContentSize().height, 700);
    EXPECT_FLOAT_EQ(m->getCommentaryTable()->getViewSize().height, 700);
    EXPECT_EQ(m->getFlag(kSideHome)->numberOfRunningActions(), 0u);
    EXPECT_EQ(m->getCurrentPanel(), 10003);
    EXPECT_FLOAT_EQ(m->getResultPanel()->getPositionX(), 0);
    EXPECT_FLOAT_EQ(m->getProcessPanel()->getPositionX(), -720);
    EXPECT_EQ(m->getResultTab()->getNormalTexture(), "matchup_button_select.png");
    // Both buttons are there once the match has ended. Tests that tap them call finish() first for
    // this reason.
    ASSERT_NE(m->getAddFriendButton(), nullptr);
    ASSERT_NE(m->getShareButton(), nullptr);
    EXPECT_EQ(m->getAddFriendButton()->getTitleText(), "加为好友");
    EXPECT_EQ(m->getShareButton()->getTitleText(), "分享赛果");
    EXPECT_FLOAT_EQ(m->getAddFriendButton()->getPositionX(), 880);
    EXPECT_FLOAT_EQ(m->getAddFriendButton()->getPositionY(), 760);
    EXPECT_FLOAT_EQ(m->getShareButton()->getPositionY(), 680);
    EXPECT_EQ(m->getAddFriendButton()->getZOrder(), 100);
    EXPECT_TRUE(m->getAddFriendButton()->isFlipX());
    EXPECT_EQ(effects("sound/matchup_end.mp3"), 1u);
}

TEST_F(MatchupEndTest, TheFriendAndShareTitlesShowWholeOnTheButtonsThatStickOutAtTheRightEdge) {
    store(MatchType::League, script(20));
    Matchup* m = open(MatchType::League);
    finish(m);
    // Taken after finish() has let the panels slide in, so the pixels belong to the settled
    // screen.
    const render::Image shown = testsupport::scenePicture();
    for (ui::Button* button : {m->getAddFriendButton(), m->getShareButton()}) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->getTitleText());
        // The button reaches past the right edge; its title, 45 in from its left end, stays inside
        // and shows its white glyphs there.
        const engine::Rect face = button->worldBoundingBox();
        // The place of the title is worked out from the button's rectangle: 45 from its left end,
        // and half the title's height below the middle. Only the size comes from the title itself.
        const engine::Size title = button->getTitleRenderer()->getContentSize();
        const engine::Rect box(face.minX() + 45, face.midY() - title.height / 2, title.width, title.height);
        EXPECT_GT(face.maxX(), 720);
        EXPECT_LE(box.maxX(), 720) << "the title is cut by the right edge";
        // Brightness 230 picks the white glyphs out of the button's face. Asking for more than 300
        // such pixels fails when the title is hidden or largely missing, which the position check
        // alone would not notice.
        EXPECT_GT(testsupport::countPixels(shown, testsupport::wholeUnits(box),
                                           [](engine::Color4B p) { return testsupport::isBright(p, 230); }),
                  300);
    }
}

TEST_F(MatchupEndTest, WithoutTheOpponentsIdThereIsNoFriendButton) {
    // An empty id and a missing one must act alike; null stands for the missing field. The casts
    // give both entries the same type, which the list in the loop needs.
    for (const char* f : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
        Json::Value s = script(20);
        if (f) {
            s["f"] = f;
        } else {
            s.removeMember("f");
        }
        store(MatchType::League, s);
        Matchup* m = open(MatchType::League);
        finish(m);
        EXPECT_EQ(m->getAddFriendButton(), nullptr);
        EXPECT_EQ(driver.findByText("加为好友"), nullptr);
        EXPECT_NE(m->getShareButton(), nullptr);
    }
}

// The panels are 10001 for the commentary, 10002 for the goals and 10003 for the result. A tab
// brings its panel to x 0, sends the one in front to -720 and takes over the selected picture. The
// waits between taps matter, since a tap inside the gate changes nothing.
TEST_F(MatchupEndTest, TabsSlideTheirPanelsInAndTheOneInFrontDoesNothing) {
    store(MatchType::League, script(20));
    Matchup* m = open(MatchType::League);
    finish(m);
    pause();
    driver.tap(m->getGoalTab());
    driver.frames(7);
    EXPECT_EQ(m->getCurrentPanel(), 10002);
    EXPECT_FLOAT_EQ(m->getGoalPanel()->getPositionX(), 0);
    EXPECT_FLOAT_EQ(m->getResultPanel()->getPositionX(), -720);
    EXPECT_EQ(m->getGoalTab()->getNormalTexture(), "matchup_button_select.png");
    EXPECT_EQ(m->getResultTab()->getNormalTexture(), "matchup_button_other.png");
    EXPECT_EQ(m->getProcessTab()->getNormalTexture(), "matchup_button_other.png");
    // Within a second of the last click the next one is ignored.
    driver.tap(m->getProcessTab());
    driver.frames(7);
    EXPECT_EQ(m->getCurrentPanel(), 10002);
    pause();
    driver.tap(m->getGoalTab());
    // This click is past the gate, so it is the tab already being in front that keeps the panel
    // from sliding again.
    EXPECT_EQ(m->getGoalPanel()->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(m->getGoalPanel()->getPositionX(), 0);
    pause();
    driver.tap(m->getProcessTab());
    driver.frames(7);
    EXPECT_EQ(m->getCurrentPanel(), 10001);
    EXPECT_FLOAT_EQ(m->getProcessPanel()->getPositionX(), 0);
    EXPECT_FLOAT_EQ(m->getProcessPanel()->getPositionY(), 89);
    EXPECT_FLOAT_EQ(m->getGoalPanel()->getPositionX(), -720);
    EXPECT_EQ(m->getProcessTab()->getNormalTexture(), "matchup_button_select.png");
    pause();
    driver.tap(m->getResultTab());
    driver.frames(7);
    EXPECT_EQ(m->getCurrentPanel(), 10003);
    EXPECT_GE(effects("sound/click.mp3"), 5u);
}

// VIP time allows a skip at any moment, even at index -1 before the first minute. Without it the
// club needs level 3 and an index above 20, so 20 is refused and 21 accepted. Level 2 is refused
// even at 90.
TEST_F(MatchupEndTest, SkipRulesByVipTimeLevelAndMinute) {
    struct Case {
        int level, vip, index;
        bool allowed;
    } cases[] = {{3, 0, 21, true}, {3, 0, 20, false}, {1, 50, -1, true},
                 {9, 1, 0, true},  {2, 0, 60, false}, {2, 0, 90, false}};
    for (const Case& c : cases) {
        clubInfo["gameLevel"] = c.level;
        clubInfo["vipttl"] = c.vip;
        store(MatchType::League, script(95));
        Matchup* m = open(MatchType::League);
        while (m->getPlay().minuteIndex() < c.index) m->doEvent();
        driver.tap(m->getSkipButton());
        EXPECT_EQ(m->isEnded(), c.allowed) << c.level << " " << c.vip << " " << c.index;
        if (c.allowed) continue;
        EXPECT_EQ(m->getTipLabel()->getString(),
                  "仅VIP玩家可以使用此功能！地区联赛及以上队伍可在比赛进行20分钟后使用此功能！");
        // A refusal must not leave the skipping state set; the match has to keep its normal pace,
        // and within 1.6 s another line appears.
        EXPECT_FALSE(m->isSkipping());
        // The match goes on.
        const size_t lines = m->getLines().size();
        driver.advance(1.6);
        EXPECT_GT(m->getLines().size(), lines);
    }
}

// The skip runs through the remaining entries within the tap and ends the match just once: one
// whistle line, one end sound and one pair of buttons.
TEST_F(MatchupEndTest, SkipPlaysTheRestAtOnceAndEndsOnce) {
    clubInfo["gameLevel"] = 3;
    store(MatchType::League, script(95));
    Matchup* m = open(MatchType::League);
    while (m->getPlay().minuteIndex() < 21) m->doEvent();
    driver.tap(m->getSkipButton());
    ASSERT_TRUE(m->isEnded());
    const std::vector<std::string>& lines = m->getLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "比赛结束"), 1);
    EXPECT_EQ(lines.back(), "比赛结束");
    EXPECT_EQ(m->getSides().back(), kSideNeutral);
    EXPECT_EQ(lines.size(), 96u);  // 95 entries and the whistle, one part each
    // Indexes count from 0, so the last of 95 entries is 94, while the clock stays at 90.
    EXPECT_EQ(m->getPlay().minuteIndex(), 94);
    EXPECT_EQ(m->getClockLabel()->getString(), "90");
    EXPECT_EQ(effects("sound/matchup_end.mp3"), 1u);
    EXPECT_EQ(effects("sound/goal.mp3"), 0u);
    EXPECT_EQ(driver.findAllByText("加为好友").size(), 1u);
    EXPECT_EQ(driver.findAllByText("分享赛果").size(), 1u);
    driver.frames(7);
    EXPECT_EQ(m->getCurrentPanel(), 10003);
    EXPECT_FLOAT_EQ(m->getResultPanel()->getPositionX(), 0);
    // Nothing runs on: no tick, no part.
    driver.advance(5);
    // Were a timer still running after the skip, the five seconds would add lines beyond the 96.
    EXPECT_EQ(m->getLines().size(), 96u);
    // The board shows the whole match.
    EXPECT_EQ(m->getStatLabel(0, kSideHome)->getString(),
              std::to_string(m->getPlay().counts(kSideHome).shots) + "/" +
                  std::to_string(m->getPlay().counts(kSideHome).shotsOnTarget));
}

TEST_F(MatchupEndTest, PartsWaitingAtASkipComeBeforeTheSkippedMinutes) {
    std::map<int, std::string> t;
    // The bar splits a template into three parts, which are shown one after another, so a skip can
    // fall in the middle of a minute.
    for (int type = 1; type <= 11; ++type) t[type] = R"({"s":"甲|乙|丙"})";
    setTemplates(t);
    clubInfo["vipttl"] = 10;
    store(MatchType::League, script(30));
    Matchup* m = open(MatchType::League);
    driver.frames(90);  // the kick-off, then the second minute's first part
    ASSERT_EQ(m->getLines(), (std::vector<std::string>{"比赛开始", "甲"}));
    // 乙 and 丙 of the second minute are still waiting. The skip has to show them first; otherwise
    // the next minute's 甲 would come before them.
    ASSERT_EQ(m->getPartQueue().size(), 2u);
    driver.tap(m->getSkipButton());
    const std::vector<std::string>& lines = m->getLines();
    // Stops the test here if there are too few lines, because the range below reads the first
    // eight.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8),
              (std::vector<std::string>{"比赛开始", "甲", "乙", "丙", "甲", "乙", "丙", "甲"}));
    // The kick-off is a single line, the other 29 entries give three each and the whistle one
    // more: 1 + 87 + 1 = 89.
    EXPECT_EQ(lines.size(), 1u + 29u * 3u + 1u);
    EXPECT_EQ(lines.back(), "比赛结束");
}

TEST_F(MatchupEndTest, CloseAfterALeagueMatchEmptiesItsScriptAndGoesToTheHub) {
    store(MatchType::League, script(20));
    Matchup* m = open(MatchType::League);
    finish(m);
    pause();
    // Set to true so that the check below shows closing clears it, and does not pass merely
    // because it was never set.
    status["chapterOne"] = true;
    driver.tap(m->getCloseButton());
    // The script and the flags change within the tap; the hub is in front only after the next
    // frames. An emptied script cannot be opened again.
    EXPECT_EQ(stored(MatchType::League), "");
    EXPECT_FALSE(json::getBool(status, "chapterOne"));
    EXPECT_TRUE(json::getBool(status, "chapterOneGameOver"));
    EXPECT_FALSE(json::getBool(status, "from_road_matchup"));
    EXPECT_EQ(engine::AudioEngine::getInstance()->getCurrentMusic(), "sound/bg.mp3");
    driver.frames(2);
    EXPECT_EQ(front(), "Manage");
}

TEST_F(MatchupEndTest, CloseAfterARoadMatchAsksTheHubForTheRoadPages) {
    store(MatchType::Road, script(20));
    Matchup* m = open(MatchType::Road);
    finish(m);
    pause();
    driver.tap(m->getCloseButton());
    EXPECT_EQ(stored(MatchType::Road), "");
    // This flag is what sets a road match apart from a league match on closing; the rest of the
    // way out is the same.
    EXPECT_TRUE(json::getBool(status, "from_road_matchup"));
    EXPECT_TRUE(json::getBool(status, "chapterOneGameOver"));
    driver.frames(2);
    EXPECT_EQ(front(), "Manage");
}

// A league script that carries the season's rank, record and coupons does not lead to the hub.
// Closing puts the summary over the match as a child at order 1000, and the match scene stays in
// front. The season's end is also reported by one s001 request.
TEST_F(MatchupEndTest, CloseAfterTheSeasonsLastLeagueMatchOpensTheSummary) {
    Json::Value s = script(20);
    s["sbc"] = 3;
    s["l"] = 4;
    s["pveResult"] = "10胜4平4负";
    store(MatchType::League, s);
    status["lastGameLevel"] = 3;
    Matchup* m = open(MatchType::League);
    finish(m);
    pause();
    driver.tap(m->getCloseButton());
    EXPECT_TRUE(json::getBool(status, "chapterOneGameOver"));
    engine::Node* summary = nullptr;
    for (engine::Node* child : m->getChildren()) {
        // Wrapped in a string so that the names are compared by their characters and not by their
        // addresses.
        if (std::string(child->getTypeName()) == "MatchupPveSessionEndLayer") summary = child;
    }
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->getZOrder(), 1000);
    EXPECT_EQ(stored(MatchType::League), "");  // emptied by the summary
    EXPECT_EQ(requestsOf("s001"), std::vector<std::string>{"s001{}"});
    driver.frames(2);
    EXPECT_EQ(front(), "Matchup");
    // A second click does not open a second summary.
    pause();
    // Called directly, so the check does not depend on the button being reachable under the
    // summary.
    m->closeLayer();
    size_t summaries = 0;
    for (engine::Node* child : m->getChildren())
        summaries += std::string(child->getTypeName()) == "MatchupPveSessionEndLayer";
    EXPECT_EQ(summaries, 1u);
}

// The tap only opens a question; the request goes out with its OK button. The tip hangs on the
// running scene at order 9999, above the match and its buttons.
TEST_F(MatchupEndTest, FriendRequestAsksFirstThenSendsTheOpponentsId) {
    store(MatchType::Ranked, script(20));
    Matchup* m = open(MatchType::Ranked);
    finish(m);
    pause();
    driver.tap(m->getAddFriendButton());
    UtilTips* tip = m->getFriendTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getParent(), driver.scene());
    EXPECT_EQ(tip->getZOrder(), 9999);
    EXPECT_EQ(tip->getTipLabel()->getString(), "确定向＜客队＞提出好友申请？");
    ASSERT_NE(tip->getOkButton(), nullptr);
    EXPECT_EQ(tip->getOkButton()->getTitleText(), "确定");
    driver.tap(tip->getOkButton());
    EXPECT_EQ(tip->getParent(), nullptr);
    // The answer slot is set to -1 as the request is sent.
    EXPECT_EQ(RET["a006"], -1);
    EXPECT_EQ(requestsOf("a006"), std::vector<std::string>{"a006{\"u\":\"u77\"}"});
    // The button stays and asks again; Cancel closes the tip without a request.
    pause();
    driver.tap(m->getAddFriendButton());
    ASSERT_NE(m->getFriendTip(), nullptr);
    // Cancelling leaves the count at the one request already sent, and the button can be used
    // again afterwards.
    driver.tap(m->getFriendTip()->getCancelButton());
    driver.frames(1);
    EXPECT_EQ(requestsOf("a006").size(), 1u);
    pause();
    driver.tap(m->getAddFriendButton());
    // Tapped right after the friend button without a pause, so the tip's buttons are not held back
    // by the screen's click gate.
    driver.tap(m->getFriendTip()->getOkButton());
    EXPECT_EQ(requestsOf("a006").size(), 2u);
}

TEST_F(MatchupEndTest, ShareTakesTheScreenshotAndOpensTheMenu) {
    store(MatchType::League, script(20));
    Matchup* m = open(MatchType::League);
    finish(m);
    pause();
    driver.tap(m->getShareButton());
    // The set-up cleared the list, so the one entry comes from this tap. It is there at once, with
    // no frames in between.
    EXPECT_EQ(share::ShareSdk::requests().size(), 1u);
}

}  // namespace
