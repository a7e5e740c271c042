// The match scene's result screen: the result view and the goal list (built hidden at set-up), the
// end of the match, the tabs, the skip, the friend request, sharing and the way out.
#include "Classes/Util/ShareUtils.h"
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/Numbers.h"
#include "data/Card.h"
#include "data/ConfigDao.h"
#include "data/MatchType.h"
#include "match/Matchup.h"
#include "match/MatchupParts.h"
#include "match/MatchupPveSessionEndLayer.h"
#include "net/SocketManager.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "scenes/hub/HubEntry.h"

namespace {

using json::intOf;
using json::textOf;
using matchparts::boxLabel;
using matchparts::format;
using matchparts::textLabel;
using matchparts::place;

// The wording mirrors the test in skipMatchup: a VIP may skip at once, others need gameLevel above
// 2 and a minute index above 20. Change the two together.
constexpr const char* kSkipRefused =
    "仅VIP玩家可以使用此功能！地区联赛及以上队伍可在比赛进行20分钟后使用此功能！";
constexpr const char* kSelectedTab = "matchup_button_select.png";
constexpr const char* kOtherTab = "matchup_button_other.png";
constexpr float kLineSize = 35;
// How far below the y of its line an icon sits. buildChallengeResult applies it once more by hand
// when it moves the prize icon.
constexpr float kIconDrop = 8;
// Both ends belong to the range: a head number from 501 to 599 gets the wording "您获得了" in
// buildNewPlayer, other numbers the one about a player who asks to join.
constexpr int kHeadOfferFirst = 501;
constexpr int kHeadOfferLast = 599;

const engine::Color3B kGreen{0, 255, 0};
const engine::Color3B kRed{255, 0, 0};
const engine::Color3B kBlue{0, 0, 255};

// A centred line of the result view, anchored at its top centre.
ui::Label* centredLine(engine::Node* panel, const std::string& text, float y,
                       const engine::Color3B& colour = {255, 255, 255}) {
    // The anchor makes y the top edge of the text, and 360 is the middle of the 720-wide layout.
    return place(panel, textLabel(text, kLineSize, colour), engine::Point(0.5f, 1), 360, y);
}

// The experience line: the average gain and up to three of the players whose level went up.
std::string experienceText(int average, const Json::Value& levelup) {
    std::vector<std::string> names;
    // A value that is not an array counts as nobody having levelled up. An entry that is not text
    // still takes its place as an empty name, so the count below equals the size of the array.
    if (levelup.isArray()) {
        for (const Json::Value& name : levelup)
            names.push_back(name.isString() ? name.asString() : std::string());
    }
    // This part ends without punctuation, because the cases below either close the sentence or
    // carry it on with names.
    const std::string head = format("球员通过比赛，人均获得了%d的经验值", average);
    switch (names.size()) {
        case 0:
            return head + "。";
        case 1:
            return head + "，" + names[0] + "的等级提升了。";
        case 2:
            return head + "，" + names[0] + "和" + names[1] + "的等级提升了。";
        case 3:
            return head + "，" + names[0] + "、" + names[1] + "、" + names[2] + "3人的等级提升了。";
        // Reached from four names up, so the first three indexes exist; the later names are not
        // shown.
        default:
            return head + "，" + names[0] + "、" + names[1] + "、" + names[2] + "等3人的等级提升了。";
    }
}

}  // namespace

// ---- result view and goal list (set-up) ----------------------------------------------------------

void Matchup::buildResultView() {
    // hs is treated as the player's own goals and gs as the opponent's: both builders show hs
    // above gs as a win.
    const int hs = intOf(script_, "hs");
    const int gs = intOf(script_, "gs");
    if (type_ == MatchType::Challenge) {
        buildChallengeResult(hs, gs);
    } else {
        buildMatchResult(hs, gs);
    }
    buildExperienceLine();
    if (type_ != MatchType::League) buildNewPlayer();
}

// Stacks the reward lines upwards from y 300 in steps of 50, so a reward that was not earned
// leaves no gap. For example, a win with a card, sbm 500 and sbc 3 puts the card at 300, the bonus
// at 350, the coupons (30) at 400 and the match prize at 450; y ends at 500 and the badge is
// centred at 600.
void Matchup::buildChallengeResult(int hs, int gs) {
    // Placed at 400 only for now: its final height depends on the lines below it, so it is moved
    // or hidden once they are known.
    ui::Label* prize = centredLine(resultPanel_, format("比赛奖金：%d", intOf(script_, "bonus")), 400);
    engine::Sprite* prizeIcon =
        matchparts::addIconAfterCentredLine(resultPanel_, matchparts::kMoneyIcon, prize, 360, 400, kIconDrop);
    float y = 300;
    const bool won = gs < hs;
    if (won && intOf(json::getObject(status, "challenge_info"), "i") == 1) {
        const bool high = intOf(status, "lastChallengeMatchup") == 1;
        const char* key = high ? "age" : "iq";
        // The shared count is raised here, while the view is being built, and not when the match
        // ends. The view must therefore be built once per match, or the card is counted twice. The
        // addition is clamped, so a full counter does not overflow.
        clubInfo[key] = numbers::addClamped(intOf(clubInfo, key), 1);
        SocketManager::getInstance()->sendMessage("{}", "t007");
        centredLine(resultPanel_, std::string("道具奖励：") + (high ? "骨龄卡" : "顿悟卡"), y);
        y += 50;
    }
    const int sbm = intOf(script_, "sbm");
    if (sbm >= 1) {
        ui::Label* line = centredLine(resultPanel_, format("挑战奖金：%d", sbm), y);
        matchparts::addIconAfterCentredLine(resultPanel_, matchparts::kMoneyIcon, line, 360, y, kIconDrop);
        y += 50;
    }
    const int sbc = intOf(script_, "sbc");
    if (sbc >= 1) {
        // sbc holds tenths of the coupons shown: 3 reads as 30. The product is clamped, so a huge
        // value cannot wrap round.
        ui::Label* line = centredLine(resultPanel_, format("点券奖励：%d", numbers::mulClamped(sbc, 10)), y);
        matchparts::addIconAfterCentredLine(resultPanel_, matchparts::kCouponIcon, line, 360, y, kIconDrop);
        y += 50;
    }
    // The match prize shows only together with a coupon reward; the test is on sbc, not on the
    // prize itself.
    if (sbc < 1) {
        prize->setVisible(false);
        prizeIcon->setVisible(false);
    } else {
        prize->setPosition(Global::bhpz(360, y));
        // Only the height changes. The icon's x was worked out from the width of the prize text
        // and must stay as it is.
        prizeIcon->setPositionY(Global::bhpz(0, y - kIconDrop).y);
        y += 50;
    }
    engine::Sprite* rays = engine::Sprite::create(won ? "sunshine.png" : "sunshine_blue.png");
    rays->setScale(0.7f);
    // The centre rises by 25 for each stacked line, half a line step: no lines give 500, two lines
    // (y 400) give 550.
    const float height = (y - 300) / 2 + 500;
    place(resultPanel_, rays, engine::Point(0.5f, 0.5f), 360, height);
    rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 360)));
    engine::Sprite* badge =
        engine::Sprite::createWithSpriteFrameName(won ? "challenge_success.png" : "challenge_failure.png");
    place(resultPanel_, badge, engine::Point(0.5f, 0.5f), 360, height);
}

void Matchup::buildMatchResult(int hs, int gs) {
    // A group match carries its prize in "gate". The other types use "bonus" for it and keep
    // "gate" for a second line, where they show one.
    const int prizeValue = intOf(script_, type_ == MatchType::Group ? "gate" : "bonus");
    ui::Label* prize = centredLine(resultPanel_, format("比赛奖金：%d", prizeValue), 400);
    matchparts::addIconAfterCentredLine(resultPanel_, matchparts::kMoneyIcon, prize, 360, 400, kIconDrop);

    place(resultPanel_, boxLabel("比赛结果", 50, engine::Size(720, 80), engine::TextHAlignment::Center),
          engine::Point(0.5f, 1), 360, 690);
    // The outer test takes the win, the inner one parts a defeat from a draw; the colour below
    // follows the same order.
    const char* word = hs > gs ? "胜　利" : hs < gs ? "惜　败" : "平　局";
    const engine::Color3B colour = hs > gs ? kGreen : hs < gs ? kRed : kBlue;
    place(resultPanel_, boxLabel(word, 90, engine::Size(720, 172), engine::TextHAlignment::Center, colour),
          engine::Point(0.5f, 1), 360, 600);

    switch (type_) {
        case MatchType::Ranked: {
            const int change = intOf(script_, "pchange");
            // Zero and losses take this branch, where %d brings its own minus sign: -3 reads
            // "(-3)". A gain of 4 goes to the other branch, which adds the plus: "(+4)".
            if (change < 1) {
                centredLine(resultPanel_, format("%s (%d)", "排位等级：", change), 350, kBlue);
            } else {
                centredLine(resultPanel_, format("%s (%s%d)", "排位等级：", "+", change), 350, kGreen);
            }
            break;
        }
        case MatchType::Group: {
            // 5 for a win, 2 for a draw and 1 for a defeat, the same figures that the rules text
            // of the group page promises. Keep the two in step.
            const int points = hs > gs ? 5 : hs == gs ? 2 : 1;
            const int score =
                numbers::addClamped(intOf(json::getObject(status, "groupInfo"), "score"), points);
            // Writes the new total back to the shared status, so that it is there for later
            // readers: 40 points and a win store 45 and show "45(+5)". Like the challenge card,
            // this happens during building, so a second build would add the points again.
            status["groupInfo"]["score"] = score;
            const engine::Color3B shown = hs > gs ? kGreen : hs == gs ? kBlue : kRed;
            centredLine(resultPanel_, format("%s: %d(+%d)", "分组积分", score, points), 350, shown);
            break;
        }
        case MatchType::Road: {
            ui::Label* line = centredLine(resultPanel_, format("附加奖励：%d", intOf(script_, "gate")), 350);
            matchparts::addIconAfterCentredLine(resultPanel_, matchparts::kMoneyIcon, line, 360, 350,
                                                kIconDrop);
            const int pb = intOf(script_, "pb");
            // pb is in tenths too: 2 reads as 20 coupons. Without it the line at 300 is left out.
            if (pb >= 1) {
                ui::Label* extra =
                    centredLine(resultPanel_, format("点券奖励：%d", numbers::mulClamped(pb, 10)), 300);
                matchparts::addIconAfterCentredLine(resultPanel_, matchparts::kCouponIcon, extra, 360, 300,
                                                    kIconDrop);
            }
            break;
        }
        // League matches and the other types without a case of their own come here. Challenge does
        // not, since buildResultView sends it to its own builder.
        default: {
            ui::Label* line = centredLine(resultPanel_, format("门票收入：%d", intOf(script_, "gate")), 350);
            matchparts::addIconAfterCentredLine(resultPanel_, matchparts::kMoneyIcon, line, 360, 350,
                                                kIconDrop);
            break;
        }
    }
}

void Matchup::buildExperienceLine() {
    std::string text = experienceText(intOf(script_, "xpAvg"), script_["levelup"]);
    const int pb = intOf(script_, "pb");
    // The pattern prints a literal 0 after the number, so pb 3 reads as 30 coupons, the same
    // factor of ten as in the road result. The sentence is joined to the experience text instead
    // of getting a line of its own.
    if (type_ == MatchType::Ranked && pb >= 1)
        text = format("%s您获得了排位日常奖励%d0点券", text.c_str(), pb);
    place(resultPanel_, boxLabel(text, 32, engine::Size(720, 160), engine::TextHAlignment::Center),
          engine::Point(0.5f, 1), 360, 300);
}

void Matchup::buildNewPlayer() {
    const Json::Value& p = script_["p"];
    // Without a new player the lower part of the panel stays empty.
    if (!p.isObject() || p.empty()) return;
    // A temporary card, filled only so that getCardColor can give the colour of the head; it is
    // not stored.
    Card card;
    card.playerName = textOf(p, "n");
    card.playerClass = intOf(p, "c");
    card.avtaorID = intOf(p, "a");
    matchparts::addCardHead(resultPanel_, card.getCardColor(), card.avtaorID, 90, 80);
    const bool offered = card.avtaorID >= kHeadOfferFirst && card.avtaorID <= kHeadOfferLast;
    const std::string text = offered
                                 ? "您获得了 " + card.playerName + " ，您可以在转会名单中找到！"
                                 : card.playerName + "慕名而来希望加入您的俱乐部，您可以在转会名单中找到他！";
    place(resultPanel_, boxLabel(text, 30, engine::Size(520, 150), engine::TextHAlignment::Left),
          engine::Point(0, 1), 185, 150);
}

void Matchup::buildGoalList() {
    place(goalPanel_, boxLabel("进球列表", 50, engine::Size(720, 80), engine::TextHAlignment::Center, kGreen),
          engine::Point(0.5f, 1), 360, 690);
    const Json::Value& goals = script_["goalList"];
    // With no list the panel still has its title.
    if (!goals.isArray()) return;
    for (Json::ArrayIndex i = 0; i < goals.size(); ++i) {
        const Json::Value& goal = goals[i];
        // The two sides mirror each other about the middle: own goals end at x 320 with the minute
        // last, the opponent's start at 400 with the minute first. The minutes thus face each
        // other across a gap of 80.
        const bool own = json::boolOf(goal, "isPlayer");
        const std::string card = textOf(goal, "card");
        const int time = intOf(goal, "time");
        // Rows run downwards in list order, 45 apart: the first at 600, the fourth at 465.
        const float y = 600 - 45 * static_cast<float>(i);
        ui::Label* line = own ? boxLabel(card + format(" %d'", time), 32, engine::Size(320, 50),
                                         engine::TextHAlignment::Right)
                              : boxLabel(format("%d' ", time) + card, 32, engine::Size(320, 50),
                                         engine::TextHAlignment::Left);
        line->enableShadow(engine::Size(2, -2), 0.1f, 0.1f);
        place(goalPanel_, line, own ? engine::Point(1, 1) : engine::Point(0, 1), own ? 320 : 400, y);
    }
}

// ---- end of the match ----------------------------------------------------------------------------

void Matchup::matchupEnd() {
    if (ended_) return;
    // Set before the work, so that a second call does nothing even if the first stopped part way.
    // skipMatchup also reads it to leave its loop.
    ended_ = true;
    engine::guardedCall("match end", [this] {
        // A set-up that stopped half-way leaves some of these out.
        if (flagStrip_) flagStrip_->setVisible(false);
        if (goalBanner_) {
            goalBanner_->stopAllActions();
            goalBanner_->setVisible(false);
        }
        // The tip bar drops below the bottom edge and the tab bar takes its place; the process
        // panel then starts at 89, just above the tabs.
        if (tipBar_) tipBar_->setPosition(Global::bhpz(0, -89));
        if (tabBar_) tabBar_->setPosition(Global::bhpz(0, 0));
        if (processPanel_) {
            processPanel_->setContentSize(engine::Size(screenSize_.width, 700));
            processPanel_->setPosition(Global::bhpz(0, 89));
        }
        if (table_) {
            // The table is given the panel's new size, so that it fills the 700 units exactly.
            table_->setViewSize(engine::Size(screenSize_.width, 700));
            table_->setAnchorPoint(engine::Point(0, 0));
            table_->setPosition(engine::Point(0, 0));
        }
        for (engine::Sprite* flag : {homeFlag_, guestFlag_}) {
            if (flag) flag->stopAllActions();
        }
        // Must follow the placing of the process panel: the slide takes its target height from
        // where the panel stands at that moment, and would otherwise carry it back to the old one.
        showResult();
        // "f" is what addFriend sends as the user to befriend, so without it the button is not
        // made.
        if (!textOf(script_, "f").empty()) {
            addFriendButton_ = endButton("加为好友", 760);
            addFriendButton_->addClickListener([this](ui::Widget*) {
                if (acceptClick()) addFriendConfirm();
            });
        }
        shareButton_ = endButton("分享赛果", 680);
        shareButton_->addClickListener([this](ui::Widget*) {
            if (acceptClick()) shareMatch();
        });
        SoundUtils::shareInstance()->matchupEndEffect();
    });
}

// Makes a button that hangs from the right side: its right edge lies at 880, beyond the 720-wide
// layout. The title is therefore anchored at its left end and set near the visible side of the
// button.
ui::Button* Matchup::endButton(const std::string& title, float y) {
    ui::Button* button = ui::Button::create("btn_info.png", "", "", ui::TextureResType::Plist);
    button->setFlipX(true);
    button->setTitleText(title);
    button->setTitleFontName(matchparts::kFont);
    button->setTitleFontSize(35);
    button->getTitleRenderer()->setAnchorPoint(engine::Point(0, 0.5f));
    button->getTitleRenderer()->setPosition(engine::Point(45, 32));
    button->setAnchorPoint(engine::Point(1, 1));
    button->setPosition(Global::bhpz(880, y));
    addChild(button, 100);
    return button;
}

// ---- tabs ----------------------------------------------------------------------------------------

void Matchup::showGoal() {
    // A tap on the open tab would otherwise slide its panel out and in again.
    if (currentPanel_ == kGoalPanel) return;
    // Hiding comes first, because hideNowPanel finds the old panel through currentPanel_, which
    // showPanel overwrites.
    hideNowPanel();
    showPanel(kGoalPanel);
    markTab(goalTab_);
}

void Matchup::showResult() {
    if (currentPanel_ == kResultPanel) return;
    hideNowPanel();
    showPanel(kResultPanel);
    markTab(resultTab_);
}

void Matchup::showProcess() {
    if (currentPanel_ == kProcessPanel) return;
    hideNowPanel();
    showPanel(kProcessPanel);
    markTab(processTab_);
}

void Matchup::markTab(ui::Button* chosen) {
    // Tabs are compared by pointer, so the chosen one gets the selected picture and the others the
    // plain one. A tab that was not built is passed over.
    for (ui::Button* tab : {goalTab_, resultTab_, processTab_}) {
        if (tab) tab->loadTextureNormal(tab == chosen ? kSelectedTab : kOtherTab, ui::TextureResType::Plist);
    }
}

void Matchup::hideNowPanel() {
    engine::Node* panel = getChildByTag(currentPanel_);
    if (!panel) return;
    // Ends a slide still running from a quick earlier tap, which would pull the panel elsewhere.
    // The panel is only moved 720 to the left, not hidden or removed.
    panel->stopAllActions();
    panel->runAction(engine::MoveTo::create(0.2f, engine::Point(pointZ.x - 720, panel->getPositionY())));
}

void Matchup::showPanel(int tag) {
    engine::Node* panel = getChildByTag(tag);
    if (!panel) return;
    panel->stopAllActions();
    // Each panel enters from the right, wherever it was left before.
    panel->setPosition(engine::Point(pointZ.x + 720, panel->getPositionY()));
    panel->runAction(engine::MoveTo::create(0.2f, engine::Point(pointZ.x, panel->getPositionY())));
    // Reached only when the panel exists, so currentPanel_ keeps its old value for a missing one.
    currentPanel_ = tag;
}

// ---- skip ----------------------------------------------------------------------------------------

void Matchup::skipMatchup() {
    engine::guardedCall("match skip", [this] {
        if (ended_ || skipping_) return;
        const bool vip = json::getInt(clubInfo, "vipttl") > 0;
        // A VIP may skip at any minute. Others need level 3 or more and an index of at least 21.
        const bool allowed = vip || (json::getInt(clubInfo, "gameLevel") > 2 && play_.minuteIndex() > 20);
        if (!allowed) {
            if (tipLabel_) tipLabel_->setString(kSkipRefused);
            return;
        }
        skipping_ = true;
        // The timer is stopped first, so that it does not play further minutes beside the loop
        // below.
        unschedule("doEvent");
        // What the minute in play still had to say comes before the minutes skipped.
        flushParts();
        // Every entry left, and once more for the final whistle.
        const int calls = play_.entryCount() - play_.minuteIndex() + 1;
        // With 90 entries and the index at 30 this makes at most 61 calls. The loop stops early
        // once doEvent has ended the match.
        for (int i = 0; i < calls && !ended_; ++i) doEvent();
        // Covers a run of calls that did not end the match by itself.
        if (!ended_) matchupEnd();
        updateInfo();
        reloadTable();
    });
}

// ---- leaving -------------------------------------------------------------------------------------

void Matchup::closeLayer() {
    engine::guardedCall("match close", [this] {
        status["chapterOne"] = false;
        status["chapterOneGameOver"] = true;
        // A league match with sbc opens the summary instead of leaving; the stored script, the
        // music and the scene are not touched on this path.
        if (type_ == MatchType::League && intOf(script_, "sbc") >= 1) {
            // A second tap must neither stack another summary nor send "s001" again.
            if (summaryOpen_) return;
            MatchupPveSessionEndLayer* summary = MatchupPveSessionEndLayer::create();
            if (summary) {
                addChild(summary, MatchupPveSessionEndLayer::kZOrder);
                summaryOpen_ = true;
            }
            SocketManager::getInstance()->sendMessage("{}", "s001");
            return;
        }
        const std::optional<std::string> key = matchScriptKey(type_);
        // Overwrites the script stored for this match type; a type without a key has nothing to
        // overwrite.
        if (key) ConfigDao::setString(*key, "");
        if (type_ == MatchType::Road) status["from_road_matchup"] = true;
        SoundUtils::shareInstance()->playBg();
        engine::Director::getInstance()->replaceScene(hub::hubScene());
    });
}

// ---- friend request and sharing ------------------------------------------------------------------

void Matchup::addFriendConfirm() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    // friendTip_ can still hold a tip that has already left the scene, hence the check for a
    // parent. Removing the old one keeps a single question on screen.
    if (friendTip_ && friendTip_->getParent()) friendTip_->removeFromParent();
    UtilTips* tip = UtilTips::create();
    if (!tip) return;
    tip->setTip("确定向＜" + textOf(script_, "gtn") + "＞提出好友申请？");
    tip->setLeftButton("确定", [this] { addFriend(); });
    // The tip goes on the running scene, not on this layer, with a high z to lie over the match.
    running->addChild(tip, 9999);
    friendTip_ = tip;
}

void Matchup::addFriend() {
    if (friendTip_ && friendTip_->getParent()) friendTip_->removeFromParent();
    friendTip_.reset();
    // Replaces the code left by an earlier request before the new one goes out.
    RET["a006"] = -1;
    Json::Value body(Json::objectValue);
    body["u"] = textOf(script_, "f");
    SocketManager::getInstance()->sendMessage(json::write(body), "a006");
}

void Matchup::shareMatch() { ShareUtils::shareScreen(textOf(status, "uuid")); }
