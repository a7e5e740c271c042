/*
 * Turns the stored league script into a full-screen season summary and, for three of the five
 * outcomes, plays an emblem animation over it. build() reads and clears the script, derives the
 * outcome from level and rank, lays out the texts and the close button, and only then calls
 * showAni(). The animation locks the close button; a timed action calls setClickable() to unlock
 * the finger, and tapping the finger runs removeAni(), which hides the animation and unlocks the
 * close button. Both buttons go through acceptClick() and so share one click window.
 */
#include "match/MatchupPveSessionEndLayer.h"

#include <algorithm>

#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/Card.h"
#include "data/Config.h"
#include "data/ConfigDao.h"
#include "match/MatchupParts.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Guard.h"
#include "scenes/hub/HubEntry.h"

namespace {

using json::intOf;
using json::textOf;
using matchparts::format;
using matchparts::place;

// Seasons at this level end in Title or NoTitle instead of Promoted or Stays.
constexpr int kTitleLevel = 7;

// The clamp matters because verdict() asks for neighbouring levels: level 1 minus 1 still gives
// the name of level 1, and level 9 plus 1 that of level 9.
std::string levelName(int level) { return Config::getGameLevel(std::clamp(level, 1, 9)); }

// A line of the summary at x 70, anchored at its top-left corner.
ui::Label* line(engine::Node* parent, const std::string& text, float y) {
    return place(parent, matchparts::textLabel(text, 30), engine::Point(0, 1), 70, y);
}

// The icon 5 units after the end of a line and 6 below its top.
void iconAfter(engine::Node* parent, const std::string& frame, ui::Label* text, float y) {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frame);
    place(parent, icon, engine::Point(0, 1), 70 + text->getContentSize().width + 5, y - 6);
}

}  // namespace

bool MatchupPveSessionEndLayer::init() {
    if (!ui::Layout::init()) return false;
    // If build() stops early, the members it has not reached stay null, which is why showAni(),
    // setClickable() and removeAni() test pointers before using them.
    engine::guardedCall("season summary", [this] { build(); });
    return true;
}

MatchupPveSessionEndLayer::Outcome MatchupPveSessionEndLayer::outcome(int level, int rank) {
    // Relegation has to be tested first, because a negative rank would also satisfy rank <= 2
    // below. At level 4, rank 2 gives Promoted, rank 3 gives Stays and rank -8 gives Relegated.
    if (rank < 0) return Outcome::Relegated;
    if (level == kTitleLevel) return rank <= 2 ? Outcome::Title : Outcome::NoTitle;
    return rank <= 2 ? Outcome::Promoted : Outcome::Stays;
}

std::string MatchupPveSessionEndLayer::verdict(Outcome outcome, int level, const std::string& clubName) {
    switch (outcome) {
        case Outcome::Relegated:
            return clubName +
                   "本赛季的比赛已经全部完成了，很遗憾您由于您的战绩过差球队未能逃离降级区，下赛季您将参加" +
                   levelName(level - 1) + "的比赛，祝您好运！";
        case Outcome::Promoted:
            return clubName + "本赛季的比赛已经全部完成了，恭喜您成功获得了晋级" + levelName(level + 1) +
                   "资格，下赛季您将参加" + levelName(level + 1) + "的比赛，祝您好运！";
        case Outcome::Title:
            return clubName + "本赛季的比赛已经全部完成了，恭喜您成功获得了" + levelName(level) +
                   "的冠军，期待您下赛季的精彩表现！";
        case Outcome::NoTitle:
            return clubName + "本赛季的比赛已经全部完成了，很遗憾您未能获得" + levelName(level) +
                   "的冠军，期待您下赛季的精彩表现！";
        case Outcome::Stays:
        default:
            return clubName + "本赛季的比赛已经全部完成了，很遗憾您没能获得晋级" + levelName(level + 1) +
                   "的资格，下赛季您将继续参加" + levelName(level) + "的比赛，加油！";
    }
}

bool MatchupPveSessionEndLayer::acceptClick() {
    // The sound plays even for a click that is then refused. A refused click leaves lastClick_
    // alone, so it does not prolong the window: after one taken at 5000 ms, a click at 5600 is
    // ignored and one at 6000 counts.
    SoundUtils::shareInstance()->clickEffect();
    if (Global::millisecondsSince(lastClick_) < 1000) return false;
    lastClick_ = Global::millisecondNow();
    return true;
}

void MatchupPveSessionEndLayer::build() {
    // Backdates the last click by a whole window, so that the first real click does not have to
    // wait.
    lastClick_ = Global::millisecondNow() - 1000;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setTouchEnabled(true);
    setContentSize(window);
    setZOrder(kZOrder);

    ui::Layout* backdrop = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 150), window);
    backdrop->setTouchEnabled(true);
    place(this, backdrop, engine::Point(0.5f, 0.5f), 360, 600);
    ui::Layout* panel =
        ui::Layout::createImagePanel("bg_info.png", ui::TextureResType::Local, engine::Size(670, 1020));
    panel->setTouchEnabled(true);
    place(this, panel, engine::Point(0.5f, 0.5f), 360, 600);
    place(this, engine::Sprite::createWithSpriteFrameName("title_session_end.png"), engine::Point(0.5f, 0.5f),
          360, 990);

    // The league match is watched from now on, whatever happens next.
    Json::Value script;
    // Anything that is not a JSON object is replaced by an empty one, because the reads by key
    // below need an object.
    if (!json::parse(ConfigDao::getStringForKey("pve_json"), script) || !script.isObject())
        script = Json::Value(Json::objectValue);
    ConfigDao::setString("pve_json", "");

    // The level the season was played in; a script resumed after a restart has no record of it.
    const int level = status.isObject() && status.isMember("lastGameLevel") ? intOf(status, "lastGameLevel")
                                                                            : intOf(clubInfo, "gameLevel");
    const int rank = intOf(script, "l");
    const Outcome result = outcome(level, rank);

    // The sign only marks relegation, so the player sees the place without it: -8 is shown as 8.
    line(this, format("%s %d", "赛季排名：", rank < 0 ? -rank : rank), 950);
    line(this, "赛季战绩： " + textOf(script, "pveResult"), 900);
    ui::Label* money = line(this, format("%s %d", "赛季金币奖励：", intOf(script, "sbm")), 850);
    iconAfter(this, "icon_top_money.png", money, 850);
    // The pattern puts a literal 0 after the number, so an "sbc" of 5 is shown as 50.
    ui::Label* coupons = line(this, format("%s %d0", "赛季点券奖励：", intOf(script, "sbc")), 800);
    iconAfter(this, "icon_top_cash.png", coupons, 800);

    const Json::Value& p = script["p"];
    // A temporary card, filled only to get the frame colour, the head number and the name for the
    // invitation text.
    Card card;
    card.playerName = textOf(p, "n");
    card.playerClass = intOf(p, "c");
    card.avtaorID = intOf(p, "a");
    matchparts::addCardHead(this, card.getCardColor(), card.avtaorID, 145, 660);
    place(this,
          matchparts::boxLabel(card.playerName + "慕名而来希望加入您的俱乐部，您可以在转会名单中找到他！", 30,
                               engine::Size(420, 150), engine::TextHAlignment::Left),
          engine::Point(0, 1), 240, 730);

    verdictLabel_ =
        place(this, matchparts::boxLabel("", 30, engine::Size(590, 300), engine::TextHAlignment::Left),
              engine::Point(0, 1), 70, 560);

    closeButton_ = ui::Button::create("btn_red.png", "btn_red_clicked.png", "", ui::TextureResType::Plist);
    closeButton_->setTitleText("关闭");
    closeButton_->setTitleFontName(matchparts::kFont);
    closeButton_->setTitleFontSize(40);
    closeButton_->enableTitleShadow(engine::Size(2, 2), 0.1f, 0.1f);
    closeButton_->addClickListener([this](ui::Widget*) {
        if (acceptClick()) closeLayer();
    });
    place(this, closeButton_, engine::Point(0.5f, 0), 360, 140);

    // The outcome is shown last: showAni() disables closeButton_, so the button must exist by now,
    // and its nodes, added after the page's, are drawn over the page.
    verdictLabel_->setString(verdict(result, level, textOf(clubInfo, "clubName")));
    switch (result) {
        case Outcome::Relegated:
            showAni("club_level_down.png", "sunshine_blue.png");
            break;
        case Outcome::Promoted:
            showAni("club_level_up.png", "sunshine.png");
            break;
        case Outcome::Title:
            showAni("club_champion.png", "sunshine.png");
            break;
        default:
            break;
    }
}

void MatchupPveSessionEndLayer::showAni(const std::string& emblem, const std::string& shine) {
    // Stays disabled until removeAni(), so the page cannot be closed from under the animation.
    if (closeButton_) closeButton_->setEnabled(false);
    const engine::Point centre(0.5f, 0.5f);
    lightBand_ = ui::Layout::createColorPanel(engine::Color4B(255, 255, 255, 150), engine::Size(720, 484));
    lightBand_->setScale(0.01f);
    place(this, lightBand_, centre, 360, 600);
    // The dark band lies on the light one and is 4 units lower in height, so at full scale a
    // 2-unit light edge shows above and below it.
    darkBand_ = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 200), engine::Size(720, 480));
    darkBand_->setScale(0.001f);
    place(this, darkBand_, centre, 360, 600);
    ball_ = engine::Sprite::createWithSpriteFrameName("football.png");
    ball_->setScale(0.01f);
    ball_->setOpacity(255);
    place(this, ball_, centre, 360, 600);
    shine_ = engine::Sprite::create(shine);
    shine_->setScale(0.7f);
    shine_->setOpacity(0);
    place(this, shine_, centre, 360, 600);
    emblem_ = engine::Sprite::createWithSpriteFrameName(emblem);
    emblem_->setOpacity(0);
    place(this, emblem_, centre, 360, 600);
    fingerButton_ = ui::Button::create("finger.png", "", "", ui::TextureResType::Plist);
    fingerButton_->setOpacity(0);
    fingerButton_->setScale(2);
    // The finger is still transparent at this point, so it takes no touches until setClickable()
    // runs.
    fingerButton_->setTouchEnabled(false);
    fingerButton_->addClickListener([this](ui::Widget*) {
        if (acceptClick()) removeAni();
    });
    place(this, fingerButton_, engine::Point(0.25f, 0.25f), 600, 120);

    using namespace engine;
    ball_->runAction(RotateBy::create(1, 720));
    // The ball grows for 1 s, bounces for 0.6 s and fades for 0.5 s, so it is gone after 2.1 s,
    // just as the emblem starts to appear at 2 s.
    ball_->runAction(Sequence::create(ScaleTo::create(1, 0.65f), ScaleTo::create(0.2f, 0.75f),
                                      ScaleTo::create(0.2f, 0.7f), ScaleTo::create(0.2f, 0.75f),
                                      FadeOut::create(0.5f)));
    // Each band first stretches to full width as a thin strip, then opens in height and bounces
    // into place, 2.1 s in all. The first height differs per band: 484 * 0.01 is about 4.8 units
    // for the light one, 480 * 0.002 about 1 for the dark one.
    auto bandSteps = [](float firstHeight) {
        return Sequence::create(ScaleTo::create(0.5f, 1, firstHeight), ScaleTo::create(1, 1, 0.9f),
                                ScaleTo::create(0.2f, 1, 1.1f), ScaleTo::create(0.2f, 1, 0.9f),
                                ScaleTo::create(0.2f, 1, 1));
    };
    lightBand_->runAction(bandSteps(0.01f));
    darkBand_->runAction(bandSteps(0.002f));
    emblem_->runAction(Sequence::create(DelayTime::create(2), FadeIn::create(1)));
    shine_->runAction(Sequence::create(DelayTime::create(2), FadeIn::create(0.5f)));
    // Spins from the start, unseen while the opacity is 0, so the shine is already turning when it
    // fades in.
    shine_->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    // The callback comes last in the sequence, so the finger accepts a tap only once it is fully
    // visible, after 2 + 0.5 s.
    fingerButton_->runAction(Sequence::create(DelayTime::create(2), FadeIn::create(0.5f),
                                              CallFunc::create([this] { setClickable(); })));
    // The second half undoes the move and turn of the first, so the finger does not drift however
    // long it repeats.
    fingerButton_->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(MoveBy::create(0.2f, Point(0, -20)), RotateBy::create(0.2f, 10)),
                         Spawn::create(MoveBy::create(0.2f, Point(0, 20)), RotateBy::create(0.2f, -10)))));
}

void MatchupPveSessionEndLayer::setClickable() {
    if (fingerButton_) fingerButton_->setTouchEnabled(true);
}

void MatchupPveSessionEndLayer::removeAni() {
    if (closeButton_) closeButton_->setEnabled(true);
    for (engine::Node* node :
         {static_cast<engine::Node*>(ball_), static_cast<engine::Node*>(lightBand_),
          static_cast<engine::Node*>(darkBand_), static_cast<engine::Node*>(shine_),
          static_cast<engine::Node*>(emblem_), static_cast<engine::Node*>(fingerButton_)}) {
        // The nodes are hidden but remain children of the layer, so the member pointers and their
        // getters stay valid.
        if (node) node->setVisible(false);
    }
}

void MatchupPveSessionEndLayer::closeLayer() {
    // The click window is checked in the button's listener, not here, so a direct call closes the
    // page at once.
    SoundUtils::shareInstance()->playBg();
    engine::Director::getInstance()->replaceScene(hub::hubScene());
}
