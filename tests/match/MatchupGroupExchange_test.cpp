// The group page's prize exchange: the nine rows with their texts, icons, prices and colours, the
// switch between rules and prizes, the row highlight, the confirmation and "p004" with its outcomes
// and follow-ups, and prize entries the server sent wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Classes/Util/PageKit/HubTags.h"
#include "match/MatchupGroupLayer.h"
#include "tests/match/MatchPageFixture.h"
#include "tests/support/EdgeNumbers.h"

namespace {

// The children of a prize row, tagged by their offsets from the row's own tag.
namespace tags {
// Added to rowTag(key), not used alone: for prize 4 the highlight is kPrizeRowTag + 41 and the
// name kPrizeRowTag + 42. Row tags lie ten apart, so an offset of ten or more would run into the
// next row.
constexpr int kRowHighlight = 1;
constexpr int kRowName = 2;
}  // namespace tags

// One prize as the server lists it: c is the price in honour points, t the kind, and n is read
// according to the kind: a player class for 0, a player's number for 1, an amount for the others
// used here.
struct PrizeEntry {
    int c, t, n;
};

class ExchangeTest : public matchpage::MatchPageTest {
protected:
    // The tests name these prizes by their place in the list, counted from 1, so prize 4 is {20,
    // 2, 3}, three bone-age cards for 20 points. A new entry belongs at the end, or the keys in
    // the tests shift.
    void SetUp() override {
        MatchPageTest::SetUp();
        clubInfo["clubName"] = "本队";
        clubInfo["gameLevel"] = 3;
        setPrizes({{30, 0, 4},
                   {80, 0, 5},
                   {150, 1, 1001},
                   {20, 2, 3},
                   {20, 3, 1},
                   {60, 0, 6},
                   {10, 4, 2000},
                   {40, 5, 10},
                   {50, 6, 7}});
    }

    // Replaces the whole prize table. Call it before open(): the page builds its rows when it is
    // created, and the rows do not follow a later change.
    static void setPrizes(const std::vector<PrizeEntry>& entries) {
        Json::Value prizes(Json::objectValue);
        for (size_t i = 0; i < entries.size(); ++i) {
            Json::Value p(Json::objectValue);
            p["c"] = entries[i].c;
            p["t"] = entries[i].t;
            p["n"] = entries[i].n;
            // The table is an object with the keys "1", "2" and so on, not an array, hence the
            // step from index 0 to key 1.
            prizes[std::to_string(i + 1)] = p;
        }
        status["groupExchangeInfo"] = prizes;
    }

    // Opens the page in the state that has the exchange button (ex 1), with the given honour. The
    // stored state is written before create(), which reads it, and the page gets its usual tag so
    // that page() can find it.
    MatchupGroupLayer* open(int honour, int signedUp = 0) {
        Json::Value info(Json::objectValue);
        info["ex"] = 1;
        info["m"] = signedUp;
        info["a"] = 0;
        info["h"] = honour;
        status["groupInfo"] = info;
        MatchupGroupLayer* page = MatchupGroupLayer::create();
        hubLayer()->addChild(page, MatchupGroupLayer::kZ, MatchupGroupLayer::kTag);
        pass(0.1);
        return page;
    }
    // Looked up again at each call, because some tests close the page and open another. Gives null
    // when no page is open.
    MatchupGroupLayer* page() const {
        return dynamic_cast<MatchupGroupLayer*>(hubChild(MatchupGroupLayer::kTag));
    }
    // The tag of prize row `key` (its highlight and name are tagged after it).
    static int rowTag(int key) { return MatchupGroupLayer::kPrizeRowTag + 10 * key; }
    // Searches by tag and not by index, since unreadable entries get no row: with prizes 2 and 3
    // absent, prize 4 stands at index 1. Gives null for a prize without a row; the page must be
    // open.
    ui::Widget* row(int key) const {
        for (ui::Widget* item : page()->getPrizeList()->getItems())
            if (item->getTag() == rowTag(key)) return item;
        return nullptr;
    }
    // "<no row>" keeps a missing row apart from a row with an empty name, which is what a prize of
    // an unknown kind shows.
    std::string rowName(int key) const {
        ui::Widget* r = row(key);
        auto* label = r ? dynamic_cast<ui::Label*>(r->getChildByTag(rowTag(key) + tags::kRowName)) : nullptr;
        return label ? label->getString() : "<no row>";
    }
    // The icon is recognised by its place, (70, 70), because the row holds other sprites too, such
    // as the blue line. An empty result means a row without an icon.
    std::string rowIcon(int key) const {
        ui::Widget* r = row(key);
        if (!r) return "<no row>";
        for (engine::Node* child : r->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getPosition() == engine::Point(70, 70)) return sprite->getPictureName();
        }
        return "";
    }
    // The prize panel in front, then a click on a row (through the list's touch handling).
    void clickRow(int key) {
        // The ASSERT lines here end only this helper, not the test that called it; the test then
        // goes on and fails at its next check.
        if (!page()->isExchangeShown()) page()->showExchange();
        ASSERT_NE(row(key), nullptr);
        page()->getPrizeList()->jumpToTop();
        ui::Widget* r = row(key);
        // Scroll the row into view: rows are 140 high under the list's top.
        const float index = static_cast<float>(page()->getPrizeList()->getIndex(r));
        // The list's lowest offset shows its top, and 140 more is added for each row above the
        // wanted one. In the full list prize 4 has index 3, so the offset rises by 420. The index
        // must come from the list, not from the key, as skipped entries make them differ.
        ui::ListView* list = page()->getPrizeList();
        list->setContentOffset(engine::Point(0, list->minContainerOffset().y + index * 140));
        ASSERT_TRUE(driver.tap(r));
    }
    // Prepares a complete success reply: req is the prize granted and msg the name of a granted
    // player. It has to be in place before the OK button is tapped, since that tap sends the
    // request.
    void answerExchange(int req, const std::string& msg = "") {
        Json::Value body(Json::objectValue);
        body["msg"] = msg;
        body["req"] = req;
        body["ret"] = 0;
        answer("p004", body);
    }
    // Taps OK on the newest tip and waits long enough for a prepared reply to be taken up. The 0.6
    // seconds are far short of the time-out, so a silent server needs a further wait.
    void confirmAndWait() {
        ASSERT_NE(lastTip(), nullptr);
        ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
        pass(0.6);
    }
};

TEST_F(ExchangeTest, RowsShowEachPrizeKind) {
    MatchupGroupLayer* group = open(500);
    group->showExchange();
    ASSERT_NE(group->getPrizeList(), nullptr);
    EXPECT_EQ(group->getPrizeList()->getItemCount(), 9u);
    // Prizes 1, 2 and 6 are of one kind and differ only in class: 4 and 5 share a word, 6 has
    // another. Prize 8 has n 10 but reads 100 coupons, as one unit of cash counts for ten coupons.
    const struct {
        int key;
        const char* name;
        const char* icon;
    } rows[] = {
        {1, "球员卡: 随机实力球员", "icon_random_player.png"},
        {2, "球员卡: 随机实力球员", "icon_random_player.png"},
        {3, "球员卡: 蒂亚戈·洛佩斯", "icon_player.png"},
        {4, "骨龄卡: 3张", "icon_age.png"},
        {5, "顿悟卡: 1张", "icon_iq.png"},
        {6, "球员卡: 随机明星球员", "icon_random_player.png"},
        {7, "金币: 2000", "icon_money.png"},
        {8, "100点券", "icon_cash.png"},
        {9, "VIP: 7天", "icon_cash_vip.png"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(rowName(r.key), r.name);
        EXPECT_EQ(rowIcon(r.key), r.icon);
        EXPECT_EQ(row(r.key)->getContentSize(), engine::Size(580, 140));
    }
    EXPECT_NE(driver.findByText("所需点数: 150", row(3)), nullptr);
    EXPECT_EQ(group->getHonourLabel()->getString(), "当前荣耀点数: 500");
}

TEST_F(ExchangeTest, ClassWordsOfRandomPlayers) {
    // The classes 3 to 5 share one word, 6 and 8 another. Class 10 has no word, so its name stops
    // after the common beginning. The names are read without showing the prize panel: the rows
    // exist from the opening on.
    setPrizes(
        {{1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {1, 0, 4}, {1, 0, 5}, {1, 0, 6}, {1, 0, 8}, {1, 0, 9}, {1, 0, 10}});
    open(10);
    const char* words[] = {"业余球员", "普通球员", "实力球员", "实力球员", "实力球员",
                           "明星球员", "明星球员", "史诗球员", ""};
    for (int key = 1; key <= 9; ++key)
        EXPECT_EQ(rowName(key), std::string("球员卡: 随机") + words[key - 1]) << key;
}

TEST_F(ExchangeTest, AffordableRowsAreDarkAndTheOthersRed) {
    // The prices stand around the honour of 100: a price equal to it is still affordable, one
    // point more is not, and a free prize is.
    setPrizes({{100, 4, 1}, {101, 4, 1}, {0, 4, 1}});
    open(100)->showExchange();
    const struct {
        int key;
        engine::Color3B shade;
        const char* action;
        engine::Color3B colour;
    } rows[] = {
        {1, {30, 30, 30}, "立即兑换", {0, 255, 0}},
        {2, {255, 0, 0}, "点数不足", {255, 0, 0}},
        {3, {30, 30, 30}, "立即兑换", {0, 255, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        ui::Widget* w = row(r.key);
        ASSERT_NE(w, nullptr);
        ui::Layout* shade = nullptr;
        // The shaded background is the row's Layout child; should a row get several, this loop
        // takes the last one.
        for (engine::Node* child : w->getChildren())
            if (auto* panel = dynamic_cast<ui::Layout*>(child)) shade = panel;
        ASSERT_NE(shade, nullptr);
        EXPECT_EQ(shade->getBackGroundColor(), r.shade);
        // 102 of 255, an opacity of 40 percent.
        EXPECT_EQ(shade->getBackGroundColorOpacity(), 102);
        auto* action = dynamic_cast<ui::Label*>(driver.findByText(r.action, w));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->getColor(), r.colour);
    }
}

TEST_F(ExchangeTest, TheButtonSwitchesBetweenRulesAndPrizes) {
    MatchupGroupLayer* group = open(100);
    // The same button serves both ways, and its caption names the view it leads to, not the one in
    // front. The two taps below follow each other with no wait, so this button is not held back by
    // the click window that the rows keep.
    ui::Button* button = group->getExchangeButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleText(), "奖品兑换");
    EXPECT_EQ(button->getAnchorPoint(), engine::Point(0, 0));
    EXPECT_EQ(button->getPosition(), engine::Point(120, 90));
    EXPECT_FALSE(group->getPrizePanel()->isVisible());
    ASSERT_TRUE(driver.tap(button));
    EXPECT_TRUE(group->isExchangeShown());
    EXPECT_EQ(group->getTitle()->getSpriteFrameName(), "title_honor.png");
    EXPECT_EQ(button->getTitleText(), "比赛规则");
    EXPECT_TRUE(group->getPrizePanel()->isVisible());
    EXPECT_FALSE(group->getMainPanel()->isVisible());
    ASSERT_TRUE(driver.tap(button));
    EXPECT_FALSE(group->isExchangeShown());
    EXPECT_EQ(group->getTitle()->getSpriteFrameName(), "title_group.png");
    EXPECT_EQ(button->getTitleText(), "奖品兑换");
    EXPECT_FALSE(group->getPrizePanel()->isVisible());
    EXPECT_TRUE(group->getMainPanel()->isVisible());
    // The button reads "奖品兑换" again by now, so this text can only come from the rules themselves.
    EXPECT_NE(driver.findByText("比赛规则", group), nullptr);
}

TEST_F(ExchangeTest, TheHighlightFollowsTheFinger) {
    MatchupGroupLayer* group = open(100);
    group->showExchange();
    ui::Widget* first = row(1);
    engine::Node* highlight = first->getChildByTag(rowTag(1) + tags::kRowHighlight);
    ASSERT_NE(highlight, nullptr);
    EXPECT_FALSE(highlight->isVisible());
    engine::TouchDispatcher* touches = driver.director()->getTouchDispatcher();
    // Taken after the panel is shown, when the row has its place on the screen. The centre of the
    // row serves for the three gestures, each under its own touch number.
    const engine::Rect box = first->worldBoundingBox();
    const engine::Point at(box.midX(), box.midY());
    // Touch, then lift.
    touches->touchBegan(1, at);
    EXPECT_TRUE(highlight->isVisible());
    touches->touchEnded(1, at);
    EXPECT_FALSE(highlight->isVisible());
    // That was a click: the confirmation is up; it goes.
    EXPECT_EQ(tips().size(), 1u);
    // An open confirmation could take the next touch in place of the row.
    closeTips();
    // Touch, then a move: gone at once.
    touches->touchBegan(2, at);
    EXPECT_TRUE(highlight->isVisible());
    // Two units are enough: the highlight does not wait for a real scroll.
    touches->touchMoved(2, at + engine::Point(2, 0));
    EXPECT_FALSE(highlight->isVisible());
    touches->touchEnded(2, at + engine::Point(2, 0));
    // Touch, then the touch is cancelled.
    touches->touchBegan(3, at);
    EXPECT_TRUE(highlight->isVisible());
    touches->touchCancelled(3, at);
    EXPECT_FALSE(highlight->isVisible());
}

TEST_F(ExchangeTest, ABoneAgeExchangeAsksSendsAndFollowsUp) {
    MatchupGroupLayer* group = open(100);
    clickRow(4);
    EXPECT_EQ(tipText(), "您选择了商品骨龄卡: 3张，兑换此奖品将消耗20点荣耀点数，是否确认兑换？");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getTag(), hub::kNoticeTag);
    // The page's body ends with a newline, while the recorded request line below is compared
    // without one.
    EXPECT_EQ(group->getExchangeBody(), "{\"req\":4}\n");
    answerExchange(4);
    confirmAndWait();
    ASSERT_EQ(requestLines("p004").size(), 1u);
    EXPECT_EQ(requestLines("p004")[0], "p004{\"req\":4}");
    pass(0.2);
    EXPECT_EQ(noticeText(), "您已成功兑换骨龄卡: 3张");
    // 100 less the price of 20. The page's own value, the stored group state and the label must
    // agree, as a reopened page starts from the stored one.
    EXPECT_EQ(group->getHonour(), 80);
    EXPECT_EQ(status["groupInfo"]["h"].asInt(), 80);
    EXPECT_EQ(group->getHonourLabel()->getString(), "当前荣耀点数: 80");
    const std::vector<std::string> codes = requestCodes();
    auto p004 = std::find(codes.begin(), codes.end(), "p004");
    ASSERT_NE(p004, codes.end());
    // Compared from the first "p004" to the end, so requests made before it do not count and an
    // extra one after it would fail. The order is the exchange, then "a001", then "t007", which
    // follows for card prizes.
    EXPECT_EQ(std::vector<std::string>(p004, codes.end()),
              (std::vector<std::string>{"p004", "a001", "t007"}));
    EXPECT_EQ(requestLines("a001").back(), "a001{}");
    EXPECT_EQ(requestLines("t007").back(), "t007{}");
    // The rows keep the colours and captions of the opening; clubInfo is left to the server's replies.
    EXPECT_NE(driver.findByText("立即兑换", row(2)), nullptr);
    EXPECT_FALSE(clubInfo.isMember("h"));
}

TEST_F(ExchangeTest, SuccessTextsByKind) {
    // A granted player clears the transfer list's flag, so that list is to be loaded anew; an
    // insight card asks for the cards with "t007"; gold, coupons and VIP do neither. The name in
    // msg counts only for players.
    const struct {
        int key;
        const char* msg;
        const char* tip;
        bool transfer;
        bool cards;
    } cases[] = {
        {1, "若昂·席尔瓦", "您已成功兑换球员卡: 若昂·席尔瓦已加入到转会名单中！", true, false},
        {3, "蒂亚戈·洛佩斯", "您已成功兑换球员卡: 蒂亚戈·洛佩斯已加入到转会名单中！", true, false},
        {5, "", "您已成功兑换顿悟卡: 1张", false, true},
        {7, "", "您已成功兑换金币: 2000", false, false},
        {8, "", "您已成功兑换100点券", false, false},
        {9, "", "您已成功兑换VIP: 7天", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Set again in each round, because the player prizes clear it.
        status["isTansferInit"] = true;
        open(1000);
        // Requests add up over the rounds, so only the difference to this count tells what one
        // exchange sent.
        const size_t t007 = requestLines("t007").size();
        clickRow(c.key);
        answerExchange(c.key, c.msg);
        confirmAndWait();
        pass(0.2);
        EXPECT_EQ(noticeText(), c.tip);
        EXPECT_EQ(status["isTansferInit"].asBool(), !c.transfer);
        EXPECT_EQ(requestLines("t007").size(), t007 + (c.cards ? 1 : 0));
        closeTips();
        // Two pages under one tag would confuse page(), so the old one goes first. The 1.1 seconds
        // then let the click window run out before the next round's click.
        page()->closeLayer();
        pass(1.1);
    }
}

TEST_F(ExchangeTest, TheGrantedEntryIsTheOneTheReplyNames) {
    MatchupGroupLayer* group = open(200);
    clickRow(1);
    // The server grants prize 7 (10 points of gold) for a click on prize 1 (30 points).
    answerExchange(7);
    confirmAndWait();
    pass(0.2);
    EXPECT_EQ(noticeText(), "您已成功兑换金币: 2000");
    // 200 less 10, the price of the granted prize; the price of the clicked one would leave 170.
    EXPECT_EQ(group->getHonour(), 190);
    EXPECT_EQ(requestLines("t007").size(), 0u);
}

TEST_F(ExchangeTest, RefusalsAndSilence) {
    // 200 points cover the price of 20, so the client lets the request go out and the refusals
    // below come from the replies.
    MatchupGroupLayer* group = open(200);
    clickRow(4);
    answerRet("p004", 4);
    confirmAndWait();
    // A reply without "req" or "msg" is a failure whatever its "ret".
    EXPECT_EQ(noticeText(), "系统异常！");
    EXPECT_EQ(group->getHonour(), 200);
    closeTips();
    pass(1.1);

    Json::Value refused(Json::objectValue);
    // With both keys present the code is believed: 4 now gives the text about too few points,
    // where the same code gave the general error before.
    refused["msg"] = "";
    refused["req"] = 4;
    refused["ret"] = 4;
    answer("p004", refused);
    clickRow(4);
    confirmAndWait();
    EXPECT_EQ(noticeText(), "您的荣耀点数不足以兑换此奖品！");
    closeTips();
    pass(1.1);

    refused["ret"] = 3;
    answer("p004", refused);
    clickRow(4);
    confirmAndWait();
    EXPECT_EQ(noticeText(), "系统异常！");
    EXPECT_EQ(group->getHonour(), 200);
    // The refusals have sent no "a001": the club is asked for again only after a success.
    EXPECT_EQ(requestLines("a001").size(), 0u);
    closeTips();
    pass(1.1);

    server->replyTo("p004", {});
    clickRow(4);
    confirmAndWait();
    // With the 0.6 seconds of confirmAndWait this makes 6.1, just past the time-out.
    pass(5.5);
    EXPECT_EQ(noticeText(), "服务器连接超时！！！");
    EXPECT_EQ(driver.scene()->getChildByTag(hub::kLoadingTag), nullptr);
    EXPECT_EQ(group->getHonour(), 200);
}

TEST_F(ExchangeTest, HostileExchangeRepliesKeepTheHonourUnlessAPrizeIsGranted) {
    // A code at the edges, of the wrong type or missing (a success grants the bone-age card of prize
    // 4, for 20 points), a prize number or message of the wrong type, a missing key ("系统异常！"
    // whatever the code), and a prize number at the edges, which names no prize of the list: nothing
    // is paid for it.
    using testsupport::edge::Reads;
    // The first text is the reply with # standing for the tried code, the second the reply without
    // any code.
    std::vector<testsupport::edge::HostileReply> cases =
        testsupport::edge::hostileResults(R"({"ret":#,"req":4,"msg":""})", R"({"req":4,"msg":""})");
    // Replies below this index name prize 4, so a success among them costs 20 points. Keep these
    // cases in front: the last check tells them from the later ones by index alone.
    const size_t forPrizeFour = cases.size();
    for (const std::string& number : testsupport::edge::numbers())
        cases.push_back({"{\"ret\":0,\"req\":" + number + ",\"msg\":\"\"}", Reads::Success});
    for (const char* body : {R"({"ret":0,"req":"4","msg":""})", R"({"ret":0,"req":4,"msg":7})", "[4]"})
        cases.push_back({body, Reads::Unreadable});
    for (const char* body : {R"({"ret":0})", R"({"ret":0,"msg":""})", R"({"ret":0,"req":4})"})
        cases.push_back({body, Reads::OtherCode});
    for (size_t i = 0; i < cases.size(); ++i) {
        const testsupport::edge::HostileReply& c = cases[i];
        SCOPED_TRACE(c.body);
        answerHostile("p004", c);
        // A mark that differs from the 4 in the replies, so that a partly stored reply would show.
        status["groupExchangeReq"] = 1;
        MatchupGroupLayer* group = open(200);
        clickRow(4);
        confirmAndWait();
        if (c.reads == Reads::Unreadable) {
            EXPECT_EQ(json::getInt(status, "groupExchangeReq"), 1) << "nothing of the reply is kept";
        }
        endHostileWait(c);
        if (c.reads == Reads::NoAnswer) {
            EXPECT_EQ(noticeText(), "服务器连接超时！！！");
        } else if (c.reads != Reads::Success) {
            EXPECT_EQ(noticeText(), "系统异常！");
        } else {
            // The text depends on whether the number names a prize, so only its presence is
            // checked.
            EXPECT_FALSE(noticeText().empty());
        }
        // 200 less 20 when prize 4 was granted. A success naming a prize outside the list, or any
        // other outcome, leaves the 200.
        EXPECT_EQ(group->getHonour(), c.reads == Reads::Success && i < forPrizeFour ? 180 : 200);
        closeTips();
        page()->closeLayer();
        pass(1.1);
    }
}

TEST_F(ExchangeTest, TooDearAfterAnExchangeIsRefusedOnTheClient) {
    // Either prize fits into 100 points but not both: after the first 40 are left, less than the
    // 50 of the second.
    setPrizes({{60, 4, 100}, {50, 4, 200}});
    MatchupGroupLayer* group = open(100);
    clickRow(1);
    answerExchange(1);
    confirmAndWait();
    pass(0.2);
    EXPECT_EQ(group->getHonour(), 40);
    closeTips();
    pass(1.1);
    // Row 2 was affordable at the opening and still says so; a click shows the honour tip.
    EXPECT_NE(driver.findByText("立即兑换", row(2)), nullptr);
    clickRow(2);
    EXPECT_EQ(noticeText(), "您的荣耀点数不足以兑换此奖品！");
    // Still the one request of the first exchange: the click was checked against the page's
    // present honour and ended there.
    EXPECT_EQ(requestLines("p004").size(), 1u);
}

TEST_F(ExchangeTest, ARowShareTheStartButtonsClickWindow) {
    MatchupGroupLayer* group = open(100, 1);
    // The player is signed up without a group, so this press only shows the waiting tip, and it
    // opens the click window.
    ASSERT_TRUE(driver.tap(group->getStartButton()));
    EXPECT_EQ(noticeText(), "您已成功递交了下轮分组赛的参赛申请，请耐心等待下轮分组赛开赛。");
    closeTips();
    advanceMs(900);
    clickRow(4);
    EXPECT_TRUE(tips().empty());
    // About 1050 milliseconds after the start button the row answers. The ignored click at 900
    // cannot have opened a new window, or this one would be ignored as well.
    advanceMs(150);
    clickRow(4);
    EXPECT_EQ(tipText(), "您选择了商品骨龄卡: 3张，兑换此奖品将消耗20点荣耀点数，是否确认兑换？");
}

TEST_F(ExchangeTest, EntriesTheServerSentWrong) {
    Json::Value prizes(Json::objectValue);
    Json::Value good(Json::objectValue);
    good["c"] = 10;
    good["t"] = 4;
    good["n"] = 50;
    prizes["1"] = good;
    prizes["2"] = "not a prize";
    // "3" missing.
    Json::Value unknown = good;
    unknown["t"] = 7;
    prizes["4"] = unknown;
    Json::Value textPrice = good;
    textPrice["c"] = "10";
    prizes["5"] = textPrice;
    // Built on the entry before: noClass keeps the price and changes kind and class, and bigClass
    // then differs from it by the class alone.
    Json::Value noClass = good;
    noClass["t"] = 0;
    noClass["n"] = 0;
    prizes["6"] = noClass;
    Json::Value bigClass = noClass;
    bigClass["n"] = 10;
    prizes["7"] = bigClass;
    status["groupExchangeInfo"] = prizes;
    MatchupGroupLayer* group = open(100);
    std::vector<int> tags;
    for (ui::Widget* item : group->getPrizeList()->getItems()) tags.push_back(item->getTag());
    // Dropped are the entry that is no object, the missing one and the one whose price is a text.
    // An unknown kind or class is kept, with as much of its name as can be told. A gap does not
    // end the list.
    EXPECT_EQ(tags, (std::vector<int>{rowTag(1), rowTag(4), rowTag(6), rowTag(7)}));
    EXPECT_EQ(rowName(4), "");
    EXPECT_EQ(rowIcon(4), "");
    EXPECT_EQ(rowName(6), "球员卡: 随机");
    EXPECT_EQ(rowName(7), "球员卡: 随机");
    // The first row carries the line at its top.
    int lines = 0;
    for (engine::Node* child : row(1)->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        lines += sprite && sprite->getPictureName() == "line_blue.png";
    }
    EXPECT_EQ(lines, 2);

    // A granted prize of an unknown kind shows the new honour line.
    clickRow(4);
    // The name is empty, so nothing stands between the word for the goods and the comma.
    EXPECT_EQ(tipText(), "您选择了商品，兑换此奖品将消耗10点荣耀点数，是否确认兑换？");
    answerExchange(4);
    confirmAndWait();
    pass(0.2);
    // The price is paid even though the kind is unknown: 100 less 10.
    EXPECT_EQ(noticeText(), "当前荣耀点数: 90");
    closeTips();
    pass(1.1);
    // A granted key the table lacks changes no honour.
    clickRow(1);
    answerExchange(3);
    confirmAndWait();
    pass(0.2);
    EXPECT_EQ(noticeText(), "当前荣耀点数: 90");
    EXPECT_EQ(group->getHonour(), 90);
}

TEST_F(ExchangeTest, ALongPlayerNameIsCutAtAWholeCharacter) {
    MatchupGroupLayer* group = open(1000);
    std::string name;
    for (int i = 0; i < 400; ++i) name += "名";
    clickRow(1);
    answerExchange(1, name);
    confirmAndWait();
    pass(0.2);
    const std::string tip = noticeText();
    // The beginning takes 29 bytes (nine characters of three bytes, a colon and a space), so 331
    // whole names' characters fit, 1022 bytes in all; one more would need 1025. The words after
    // the name are lost.
    EXPECT_LE(tip.size(), 1023u);
    EXPECT_EQ(tip.compare(0, std::strlen("您已成功兑换球员卡: 名"), "您已成功兑换球员卡: 名"), 0);
    // The cut leaves whole characters only: the text ends with a complete "名".
    EXPECT_EQ(tip.substr(tip.size() - 3), "名");
    // Only the text is cut; the price of 30 is paid as usual.
    EXPECT_EQ(group->getHonour(), 970);
}

}  // namespace
