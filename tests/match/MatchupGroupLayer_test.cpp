// The group-league page: what it shows for each group state, the start's checks in their order (league
// level, sign-up, closed round, group, closed hours, the one-time confirmation, action points,
// coupons), the sign-up request and its outcomes, the group view's ranking, the ways to the shop tab and
// the coupon shop, and server names that do not fit the page's text.
#include "match/MatchupGroupLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "data/ConfigDao.h"
#include "data/MatchupDao.h"
#include "data/TeamScore.h"
#include "platform/ui/Utf8.h"
#include "tests/match/MatchPageFixture.h"
#include "tests/support/EdgeNumbers.h"

namespace {

using matchpage::kFriday;
using matchpage::kThursday;
using matchpage::kTuesday;
using matchpage::kWednesday;

class GroupPageTest : public matchpage::MatchPageTest {
protected:
    // A club that passes the start's checks for level, points and coupons, so a test has to spoil
    // just the value it is about.
    void SetUp() override {
        MatchPageTest::SetUp();
        clubInfo["clubName"] = "本队";
        clubInfo["gameLevel"] = 3;
        clubInfo["actionPoint"] = 30;
        clubInfo["cash"] = 500;
    }

    // The group state of the "g004" reply as its handler leaves it.
    static Json::Value groupState(int ex, int m, int a) {
        // The three arguments choose the state. The other values are fixed because the tests
        // expect them on the page, two of them ten times larger: b 35 reads 350 and p 4200 reads
        // 42000.
        Json::Value info(Json::objectValue);
        info["ex"] = ex;
        info["m"] = m;
        info["a"] = a;
        info["g"] = 12;
        info["b"] = 35;
        info["p"] = 4200;
        info["t"] = 8;
        info["h"] = 150;
        info["rank"] = 2;
        info["score"] = 11;
        info["r"] = Json::arrayValue;
        return info;
    }

    // The state is stored before create(), since the page reads it while it is built. The page
    // goes to the hub under its usual tag, by which page() finds it.
    MatchupGroupLayer* open(const Json::Value& info) {
        status["groupInfo"] = info;
        MatchupGroupLayer* page = MatchupGroupLayer::create();
        hubLayer()->addChild(page, MatchupGroupLayer::kZ, MatchupGroupLayer::kTag);
        pass(0.1);
        return page;
    }
    // Null once the page is closed or replaced by another, which several tests use as their check.
    MatchupGroupLayer* page() const {
        return dynamic_cast<MatchupGroupLayer*>(hubChild(MatchupGroupLayer::kTag));
    }

    // A failed ASSERT leaves only this helper; the calling test runs on.
    void pressStart() {
        ASSERT_NE(page(), nullptr);
        ASSERT_TRUE(driver.tap(page()->getStartButton()));
    }
    // Presses the start button after the click window, and reads the tip it brings up.
    std::string startTip() {
        // Old tips go first, so that the text read at the end belongs to this press. Without the
        // wait, a press soon after the last one would be ignored and the text would be empty.
        closeTips();
        pass(1.1);
        pressStart();
        return tipText();
    }
    // A node's own flag is not enough, as a hidden parent hides it too, so the whole chain up to
    // the root is asked. A null node counts as not shown: the loop is skipped and the last line
    // gives false.
    bool shown(engine::Node* node) const {
        for (engine::Node* n = node; n; n = n->getParent())
            if (!n->isVisible()) return false;
        return node != nullptr;
    }
    bool showsText(const std::string& text) const { return driver.findByText(text, page()) != nullptr; }

    // Clears the table before filling it, so a test gets exactly these rows. The order given here
    // does not matter to the page, which lists them by points.
    static void storeRanking(const std::vector<std::pair<std::string, int>>& rows) {
        MatchupDao::clearGroupScore();
        for (const auto& row : rows) {
            TeamScore score;
            score.name = row.first;
            score.score = row.second;
            MatchupDao::saveGroupScore(&score);
        }
    }
};

TEST_F(GroupPageTest, EachGroupStateShowsItsWordBodyAndStart) {
    // What the rows say together: ex 1 gives the waiting word and the exchange button. With ex 0,
    // m decides between the running and the sign-up word, and a gives the group view. The start
    // asks for a sign-up when m is 0, tells to wait when m is 1 without a group, and asks for
    // confirmation only for 0, 1, 1. A null sign means the label is hidden.
    struct Case {
        int ex, m, a;
        const char* word;
        bool groupView;
        bool exchange;
        const char* caption;
        const char* sign;
        const char* start;
    };
    const char* signUp = "您并未报名参加分组赛，是否需要报名参加下轮分组赛？";
    const char* waiting = "您已成功递交了下轮分组赛的参赛申请，请耐心等待下轮分组赛开赛。";
    const char* confirm = "开始分组赛将消耗7点行动力及100点卷，是否确认开始比赛？";
    const Case cases[] = {
        {1, 0, 1, "分组赛状态: 等待开赛", false, true, "报名参赛", "尚未报名", signUp},
        {1, 1, 0, "分组赛状态: 等待开赛", false, true, "开始比赛", "已经报名", waiting},
        {0, 1, 1, "分组赛状态: 进行中", true, false, "开始比赛", nullptr, confirm},
        {0, 1, 0, "分组赛状态: 进行中", false, false, "开始比赛", "已经报名", waiting},
        {0, 0, 1, "分组赛状态: 报名中", true, false, "报名参赛", nullptr, signUp},
        {0, 0, 0, "分组赛状态: 报名中", false, false, "报名参赛", "尚未报名", signUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " ex " + std::to_string(c.ex) + " m " + std::to_string(c.m) +
                     " a " + std::to_string(c.a));
        MatchupGroupLayer* group = open(groupState(c.ex, c.m, c.a));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->getZOrder(), 100);
        EXPECT_EQ(group->getStateLabel()->getString(), c.word);
        EXPECT_EQ(group->getStartButton()->getTitleText(), c.caption);
        // The label has its text even where it is hidden: in state 0, 1, 1 it reads "已经报名" though
        // the group view covers its place. Text and visibility are therefore checked apart.
        EXPECT_EQ(group->getSignLabel()->getString(), c.m == 1 ? "已经报名" : "尚未报名");
        EXPECT_EQ(shown(group->getSignLabel()), c.sign != nullptr);
        EXPECT_EQ(showsText("比赛规则"), !c.groupView);
        EXPECT_EQ(showsText("分组编号: 12"), c.groupView);
        EXPECT_EQ(showsText("分组排名: 2"), c.groupView);
        // Ten times the stored 35; the pool below is likewise ten times 4200. The group number,
        // the rank and the number of matches appear as stored.
        EXPECT_EQ(showsText("预期奖金: 350"), c.groupView);
        EXPECT_EQ(showsText("当前奖池: 42000"), c.groupView);
        EXPECT_EQ(showsText("参赛次数: 8"), c.groupView);
        EXPECT_EQ(shown(group->getHeaderLabel()), !c.exchange);
        EXPECT_EQ(group->getHeaderLabel()->getString(), "荣耀点数: 150");
        EXPECT_EQ(group->getExchangeButton() != nullptr, c.exchange);
        // The close button stands right of the exchange button, or alone in the middle.
        const engine::Point closeAnchor = group->getCloseButton()->getAnchorPoint();
        // The anchor goes with the position: beside the exchange button the right edge is fixed at
        // 600, alone the centre at 360, the middle of a page 720 wide.
        EXPECT_EQ(closeAnchor, c.exchange ? engine::Point(1, 0) : engine::Point(0.5f, 0));
        EXPECT_EQ(group->getCloseButton()->getPosition(),
                  c.exchange ? engine::Point(600, 90) : engine::Point(360, 90));
        EXPECT_EQ(group->getCloseButton()->getTitleText(), "关闭");
        EXPECT_EQ(startTip(), c.start);
        // Pressing start sends nothing in these states; the sign-up goes out only after OK on its
        // tip.
        EXPECT_EQ(requestLines("g005").size(), 0u);
        closeTips();
        // Closed before the next state opens, as two pages under one tag could not be told apart.
        // The page is gone at once, with no time passing.
        group->closeLayer();
        EXPECT_EQ(hubChild(MatchupGroupLayer::kTag), nullptr);
    }
}

TEST_F(GroupPageTest, TheRulesAreTheSixLines) {
    // Neither signed up nor in a group, so the page's body is the rules and not the group view.
    MatchupGroupLayer* group = open(groupState(0, 0, 0));
    EXPECT_TRUE(
        showsText("1.参赛时间为本周四14时-下周二13时\n"
                  "2.参加分组赛需要在每日13时前报名\n"
                  "3.每场分组赛消耗7点行动力与100点券\n"
                  "4.至少参加10场分组赛才可获得奖励\n"
                  "5.胜利积5分、平局积2分、失败积1分\n"
                  "6.13时~14时为发奖时间、不可参赛"));
    EXPECT_EQ(group->getTitle()->getSpriteFrameName(), "title_group.png");
}

TEST_F(GroupPageTest, BelowLevelThreeOnlyTheLevelTip) {
    clubInfo["gameLevel"] = 2;
    // With the confirmation accepted and the state 0, 1, 1, the later checks would let the start
    // through. Only the level of 2 can stop it here.
    ConfigDao::setBool("groupUseAlerted", true);
    open(groupState(0, 1, 1));
    const size_t before = clicks();
    pressStart();
    EXPECT_EQ(tipText(), "仅地区联赛及以上联赛俱乐部可参加分组赛！");
    EXPECT_EQ(tips().size(), 1u);
    // The press counts as a click although the start is refused.
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_NE(page(), nullptr);
}

TEST_F(GroupPageTest, ClosedHoursByTheServerClock) {
    // The break runs from Tuesday 13:00 to Thursday 14:00, which makes Wednesday closed as a
    // whole, and on other days from 13:00 to 14:00, as on Friday. The first minute is closed and
    // the hour of 14 open again, so 12:59 and 14:00 are the nearest open times.
    struct Case {
        int weekday, hour, minute;
        bool closed;
    };
    const Case cases[] = {
        {kWednesday, 10, 0, true}, {kTuesday, 12, 59, false},         {kTuesday, 13, 0, true},
        {kThursday, 13, 59, true}, {kThursday, 14, 0, false},         {kFriday, 13, 30, true},
        {kFriday, 14, 0, false},   {matchpage::kMonday, 0, 0, false},
    };
    // Opened once for the whole table: the clock is read at each press, not when the page is
    // built.
    open(groupState(0, 1, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.weekday) + " " + std::to_string(c.hour) + ":" +
                     std::to_string(c.minute));
        closeTips();
        setServerTime(c.weekday, c.hour, c.minute);
        // Lets the click window run out. The case's minute still holds afterwards: 12:59 plus 1.1
        // seconds is not yet 13:00.
        advanceMs(1100);
        pressStart();
        EXPECT_EQ(tipText(), c.closed ? "当前分组赛正处于休赛期，请稍后再进行比赛！"
                                      : "开始分组赛将消耗7点行动力及100点卷，是否确认开始比赛？");
    }
    // The server's clock is the device's minus the offset: a device an hour ahead of it at 14:00
    // still reads 13:00 on the server.
    closeTips();
    setServerTime(kFriday, 14, 0);
    timestampFix = 3600;
    advanceMs(1100);
    pressStart();
    EXPECT_EQ(tipText(), "当前分组赛正处于休赛期，请稍后再进行比赛！");
}

TEST_F(GroupPageTest, TheConfirmationComesOncePerDevice) {
    open(groupState(0, 1, 1));
    pressStart();
    EXPECT_EQ(tipText(), "开始分组赛将消耗7点行动力及100点卷，是否确认开始比赛？");
    ASSERT_NE(lastTip(), nullptr);
    // Cancel leaves it unaccepted.
    ASSERT_TRUE(driver.tap(lastTip()->getCancelButton()));
    // Only OK stores the answer, so the next press has to ask again.
    EXPECT_FALSE(ConfigDao::getBoolForKey("groupUseAlerted"));
    EXPECT_EQ(startTip(), "开始分组赛将消耗7点行动力及100点卷，是否确认开始比赛？");
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    EXPECT_TRUE(ConfigDao::getBoolForKey("groupUseAlerted"));
    EXPECT_TRUE(tips().empty());
    ASSERT_NE(dialog(), nullptr);
    // The dialog opens for match type 5, with stage and step at 0, and takes the place of the
    // page, which is gone in the same moment.
    EXPECT_EQ(dialog()->getMatchType(), 5);
    EXPECT_EQ(dialog()->getRoadStage(), 0);
    EXPECT_EQ(dialog()->getRoadStep(), 0);
    EXPECT_EQ(dialog()->getZOrder(), 100);
    EXPECT_EQ(page(), nullptr);
    // Otherwise the old dialog would satisfy the check for a new one below.
    dialog()->removeFromParent();

    // Another account on the same device: the start goes straight to the dialog.
    status["uuid"] = "acct-2";
    // The page was closed by the first start, so a new one is needed. The accepted confirmation is
    // kept apart from the account, hence no tip this time.
    open(groupState(0, 1, 1));
    pressStart();
    EXPECT_TRUE(tips().empty());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getMatchType(), 5);
    EXPECT_EQ(page(), nullptr);
    // Nothing was charged by the page.
    EXPECT_EQ(clubInfo["actionPoint"].asInt(), 30);
    EXPECT_EQ(clubInfo["cash"].asInt(), 500);
}

TEST_F(GroupPageTest, ShortOfPointsOrCoupons) {
    // With the confirmation out of the way, the press leads straight to the checks of points and
    // coupons.
    ConfigDao::setBool("groupUseAlerted", true);
    struct Case {
        int actionPoint, cash;
        const char* tip;
    };
    // Six points are one short of seven, and nine units of cash one short of ten. Where both are
    // missing, the tip is about the points, which are checked first.
    const Case cases[] = {
        {6, 5000, "行动力不足，前去购买？"},
        {7, 9, "点券不足，前去购买？"},
        {0, 0, "行动力不足，前去购买？"},
    };
    // One page for the three cases: points and cash are read from clubInfo at the press, so
    // changing them afterwards is enough.
    open(groupState(0, 1, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        clubInfo["actionPoint"] = c.actionPoint;
        clubInfo["cash"] = c.cash;
        EXPECT_EQ(startTip(), c.tip);
        EXPECT_EQ(dialog(), nullptr);
    }
    // Seven points and ten units are enough.
    clubInfo["actionPoint"] = 7;
    // Ten units of cash stand for the 100 coupons of the confirmation text. Both amounts are
    // exactly enough, so the comparison must let equality pass.
    clubInfo["cash"] = 10;
    closeTips();
    pass(1.1);
    pressStart();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getMatchType(), 5);
}

TEST_F(GroupPageTest, TheCouponShopComesBackToTheGroupPage) {
    ConfigDao::setBool("groupUseAlerted", true);
    clubInfo["cash"] = 9;
    auto* home = matchpage::StandInPage::create();
    hubLayer()->removeChildByTag(hub::kHomePage);
    hubLayer()->addChild(home, 20, hub::kHomePage);
    open(groupState(0, 1, 1));
    EXPECT_EQ(startTip(), "点券不足，前去购买？");
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    // One shop page was made, and it was given the group page's tag as its argument, which tells
    // it where the player came from.
    EXPECT_EQ(madeWith(pages::kRechargeLayer), std::vector<int>{MatchupGroupLayer::kTag});
    auto* shop = dynamic_cast<matchpage::StandInPage*>(hubChild(hub::kRechargePage));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getZOrder(), 20);
    EXPECT_EQ(nowBg, hub::kBgShop);
    EXPECT_TRUE(tips().empty());
    EXPECT_EQ(page(), nullptr);
    // Enough for the slide to end. The home page then lies one page width, 720, to the left.
    pass(0.3);
    // It slid in while the home page slid out.
    EXPECT_EQ(shop->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(home->getPosition(), engine::Point(-720, 0));
}

TEST_F(GroupPageTest, WithoutACouponShopThePageStays) {
    ConfigDao::setBool("groupUseAlerted", true);
    clubInfo["cash"] = 0;
    // Without a maker for the shop, going there fails after OK. The tip closes nevertheless, while
    // the page and the background remain as they were.
    hub::PageFactory::remove(pages::kRechargeLayer);
    // Created before the press, as it has to be listening when the message is logged.
    testsupport::LogCapture logs;
    open(groupState(0, 1, 1));
    startTip();
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    EXPECT_TRUE(logs.contains("page RechargeLayer is not built yet"));
    EXPECT_TRUE(tips().empty());
    EXPECT_NE(page(), nullptr);
    EXPECT_EQ(nowBg, hub::kBgHome);
}

TEST_F(GroupPageTest, SigningUpRelabelsThePageAndALaterStartWaits) {
    open(groupState(0, 0, 0));
    pressStart();
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getOkButton()->getTitleText(), "确定");
    // Prepared before OK is tapped, because the tap sends the request.
    answer("g005", Json::Value(Json::objectValue));
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    // Checked with no time passed since the tap: -1 marks a reply still awaited, and the loading
    // sign is up as long as it is.
    EXPECT_EQ(RET["g005"], -1);
    EXPECT_NE(driver.scene()->getChildByTag(hub::kLoadingTag), nullptr);
    pass(0.6);
    ASSERT_EQ(requestLines("g005").size(), 1u);
    EXPECT_EQ(requestLines("g005")[0], "g005{}");
    EXPECT_EQ(driver.scene()->getChildByTag(hub::kLoadingTag), nullptr);
    EXPECT_EQ(noticeText(), "您已成功递交了下轮分组赛的参赛申请，请耐心等待下轮分组赛开赛。");
    MatchupGroupLayer* group = page();
    EXPECT_TRUE(group->isSignedUp());
    // The stored state has ex 0, m 0, for which the page opened with the sign-up word. The sign-up
    // itself changes it to the waiting one.
    EXPECT_EQ(group->getStateLabel()->getString(), "分组赛状态: 等待开赛");
    EXPECT_EQ(group->getStartButton()->getTitleText(), "开始比赛");
    EXPECT_EQ(group->getSignLabel()->getString(), "已经报名");
    // The body is not rebuilt, and the stored state keeps the server's value.
    EXPECT_TRUE(showsText("比赛规则"));
    // The page remembers the sign-up by itself, in what isSignedUp() tells. The next start goes by
    // that and not by the stored 0, or it would ask for a second sign-up.
    EXPECT_EQ(status["groupInfo"]["m"].asInt(), 0);
    EXPECT_EQ(startTip(), "您已成功递交了下轮分组赛的参赛申请，请耐心等待下轮分组赛开赛。");
    EXPECT_EQ(requestLines("g005").size(), 1u);
}

TEST_F(GroupPageTest, ASignUpRefusedOrUnansweredSaysSo) {
    open(groupState(1, 0, 0));
    answerRet("g005", 1);
    pressStart();
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    pass(0.6);
    EXPECT_EQ(noticeText(), "系统异常！");
    EXPECT_FALSE(page()->isSignedUp());
    // The waiting word comes from ex 1 and was there before the press. That the refusal changed
    // nothing is shown by the button's caption and isSignedUp().
    EXPECT_EQ(page()->getStateLabel()->getString(), "分组赛状态: 等待开赛");
    EXPECT_EQ(page()->getStartButton()->getTitleText(), "报名参赛");

    // No answer: the twelfth check gives up.
    server->replyTo("g005", {});
    closeTips();
    pass(1.1);
    pressStart();
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    // At 5.9 seconds the loading sign is still up and at 6.1 it is gone: twelve checks, half a
    // second apart.
    pass(5.9);
    EXPECT_NE(driver.scene()->getChildByTag(hub::kLoadingTag), nullptr);
    pass(0.2);
    EXPECT_EQ(driver.scene()->getChildByTag(hub::kLoadingTag), nullptr);
    EXPECT_EQ(noticeText(), "服务器连接超时！！！");
    EXPECT_FALSE(page()->isSignedUp());
}

TEST_F(GroupPageTest, HostileSignUpRepliesEndTheWaitAndSignUpOnlyOnASuccess) {
    using testsupport::edge::Reads;
    // The first text is the reply with # standing for the tried code, the second the reply without
    // a code.
    std::vector<testsupport::edge::HostileReply> cases = testsupport::edge::hostileResults("{\"ret\":#}", "{}");
    cases.push_back({"[0]", Reads::NoAnswer});  // not an object: the handler writes no code
    // The odd text sits under another key, so the code 0 is read as usual.
    cases.push_back({R"({"ret":0,"m":"\u0000"})", Reads::Success});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        answerHostile("g005", c);
        // A new page for each reply, because a success leaves the page signed up and its start
        // would then send nothing.
        open(groupState(1, 0, 0));
        pressStart();
        ASSERT_NE(lastTip(), nullptr);
        ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
        pass(0.6);
        // Replies that count as no answer leave the page waiting after the 0.6 seconds; this
        // brings the wait to its end before the notice is read.
        endHostileWait(c);
        EXPECT_EQ(noticeText(), c.reads == Reads::Success    ? "您已成功递交了下轮分组赛的参赛申请，请耐心等待下轮分组赛开赛。"
                                : c.reads == Reads::NoAnswer ? "服务器连接超时！！！"
                                                             : "系统异常！");
        EXPECT_EQ(page()->isSignedUp(), c.reads == Reads::Success);
        closeTips();
        page()->closeLayer();
        pass(1.1);
    }
}

TEST_F(GroupPageTest, TheRankingListsEveryRowOwnNamesInYellow) {
    // Stored out of order, with a tie at 14 and the own name twice. The page knows its own club by
    // name alone, so both of those rows turn yellow.
    storeRanking({{"甲队", 20}, {"本队", 11}, {"乙队", 14}, {"本队", 3}, {"丙队", 14}});
    MatchupGroupLayer* group = open(groupState(0, 1, 1));
    ui::ListView* list = group->getRankList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItemCount(), 5u);
    EXPECT_EQ(list->getAnchorPoint(), engine::Point(0, 1));
    EXPECT_EQ(list->getPosition(), engine::Point(0, 500));
    // Seven rows of 70 fill the height of 490, so these five need no scrolling.
    EXPECT_EQ(list->getContentSize(), engine::Size(580, 490));
    // Points first, then names in byte order.
    struct Row {
        const char* place;
        const char* name;
        const char* points;
        bool own;
    };
    // In the tie at 14 "丙队" comes before "乙队": the first two bytes are E4 B8 for the one and E4 B9
    // for the other.
    const Row rows[] = {{"1", "甲队", "20", false},
                        {"2", "丙队", "14", false},
                        {"3", "乙队", "14", false},
                        {"4", "本队", "11", true},
                        {"5", "本队", "3", true}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto* row = dynamic_cast<ui::Layout*>(list->getItem(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getContentSize(), engine::Size(580, 70));
        // The shades alternate from the top: 102 for the rows at even indexes, 51 for those at odd
        // ones.
        const uint8_t grey = i % 2 == 1 ? 51 : 102;
        EXPECT_EQ(row->getBackGroundColor(), engine::Color3B(grey, grey, grey));
        EXPECT_EQ(row->getBackGroundColorOpacity(), 102);
        const engine::Color3B colour =
            rows[i].own ? engine::Color3B(255, 255, 0) : engine::Color3B(255, 255, 255);
        for (const char* text : {rows[i].place, rows[i].name, rows[i].points}) {
            auto* label = dynamic_cast<ui::Label*>(driver.findByText(text, row));
            ASSERT_NE(label, nullptr) << text;
            EXPECT_EQ(label->getColor(), colour) << text;
        }
        bool medal = false, line = false;
        for (engine::Node* child : row->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite) continue;
            // The medal's picture is named after the place, rank_1.png to rank_3.png, so the
            // fourth row and those after it have none.
            if (sprite->getPictureName() == "rank_" + std::to_string(i + 1) + ".png") medal = true;
            if (sprite->getPictureName() == "line_blue.png") line = true;
        }
        EXPECT_EQ(medal, i < 3);
        EXPECT_EQ(line, i == 0);
    }
}

TEST_F(GroupPageTest, AnEmptyRankingShowsTheHeadAlone) {
    // No ranking is stored, yet the group view still makes its list. The three heads are found
    // although the list has no item, so they do not depend on the rows.
    MatchupGroupLayer* group = open(groupState(0, 1, 1));
    ASSERT_NE(group->getRankList(), nullptr);
    EXPECT_EQ(group->getRankList()->getItemCount(), 0u);
    for (const char* head : {"排名", "球队", "积分"}) EXPECT_TRUE(showsText(head)) << head;
}

TEST_F(GroupPageTest, ANameLongerThanThePageTextEndsOnAWholeCharacter) {
    // 400 three-byte characters (1200 bytes) do not fit the page's 1024-byte text.
    std::string longName;
    for (int i = 0; i < 400; ++i) longName += "队";
    storeRanking({{longName, 5}});
    MatchupGroupLayer* group = open(groupState(0, 1, 1));
    ASSERT_EQ(group->getRankList()->getItemCount(), 1u);
    std::string shown;
    for (engine::Node* child : group->getRankList()->getItem(0)->getChildren()) {
        auto* label = dynamic_cast<ui::Label*>(child);
        // The row's other labels hold the place and the points, a few bytes long, so only the name
        // can exceed 100.
        if (label && label->getString().size() > 100) shown = label->getString();
    }
    // 1023 bytes remain beside the closing zero. Divided by three and multiplied again, this
    // rounds down to whole characters: 341 of them, which happen to fill the 1023 exactly.
    EXPECT_EQ(shown.size(), 1023u / 3 * 3);
    EXPECT_EQ(ui::utf8::length(shown), 341u);
    // The text kept must be the unchanged beginning of the name.
    EXPECT_EQ(longName.compare(0, shown.size(), shown), 0);
}

TEST_F(GroupPageTest, TheCloseButtonRemovesThePageOnly) {
    MatchupGroupLayer* group = open(groupState(0, 0, 0));
    ASSERT_TRUE(driver.tap(group->getCloseButton()));
    EXPECT_EQ(page(), nullptr);
    EXPECT_TRUE(tips().empty());
    EXPECT_NE(hubChild(hub::kHomePage), nullptr);
}

TEST_F(GroupPageTest, ThePageTakesEveryTouchOverTheHub) {
    auto* home = ui::Button::create();
    // As large as the hub's page, so that a touch let through near a corner would be counted.
    home->setContentSize(engine::Size(720, 1200));
    int homeClicks = 0;
    home->addClickListener([&](ui::Widget*) { ++homeClicks; });
    auto* homePage = dynamic_cast<ui::Widget*>(hubLayer()->getChildByTag(hub::kHomePage));
    ASSERT_NE(homePage, nullptr);
    homePage->setTouchEnabled(true);
    homePage->addChild(home);
    open(groupState(0, 0, 0));
    // Two points near opposite corners, away from the page's buttons.
    driver.tapAt(engine::Point(20, 20));
    driver.tapAt(engine::Point(700, 1190));
    EXPECT_EQ(homeClicks, 0);
    page()->closeLayer();
    driver.tapAt(engine::Point(20, 20));
    // The same point now reaches the button. Without this, the zero above could also mean that the
    // button never got touches.
    EXPECT_EQ(homeClicks, 1);
}

TEST_F(GroupPageTest, TextsOfTheWrongTypeReadAsZero) {
    Json::Value info = groupState(0, 1, 1);
    // The text in place of the group number reads as 0 and does not disturb the rest: the state is
    // still the one with a group.
    info["g"] = "twelve";
    // The largest 32-bit number. Ten times as much no longer fits into 32 bits, so the page must
    // not do this multiplication in an int.
    info["b"] = 2147483647;
    MatchupGroupLayer* group = open(info);
    EXPECT_TRUE(group->isInGroup());
    EXPECT_TRUE(showsText("分组编号: 0"));
    EXPECT_TRUE(showsText("预期奖金: 21474836470"));
}

}  // namespace
