/*
 * Shows the club's squad size, strength and playing styles, and sends clicks on to a purchase or a
 * sub-page. init() builds the widgets and fills them from one read of the starters. After that the
 * texts change by three routes: show() rewrites the squad size, a timer polls flags in the shared
 * `status` object, and the page registration calls setTeamInfo(). All clicks go through
 * onClickTeamMain(), which turns touch off first, so each branch must either turn it on again or
 * leave that to the page it opens.
 */
#include "team/TeamMainLayer.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace {

const hub::PageRegistration kRegistration(
    pages::kTeamMainLayer, [](int) -> engine::Node* { return TeamMainLayer::create(); },
    [](engine::Node* page) {
        // The callback receives a plain node, so the cast makes sure setTeamInfo() runs only on a
        // team page.
        if (auto* team = dynamic_cast<TeamMainLayer*>(page)) team->setTeamInfo();
    });

constexpr const char* kRefresh = "teamMainUpdate";

ui::Label* placedLabel(engine::Node* page, const std::string& text, float x, float y,
                       const engine::Color3B& colour = {255, 255, 255}) {
    ui::Label* label = hub::textLabel(text, 30, colour);
    label->setPosition(Global::bhpz(x, y));
    page->addChild(label);
    return label;
}

// Returns the button so that the caller can attach its click listener in the same expression.
ui::Button* placedButton(engine::Node* page, ui::Button* button, int tag, float x, float y) {
    button->setTag(tag);
    button->setPosition(Global::bhpz(x, y));
    page->addChild(button, 0, tag);
    return button;
}

}  // namespace

bool TeamMainLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    setTouchEnabled(true);
    tabpage::addTitleBar(this, "title_team.png");
    addChild(tabpage::backdrop(engine::Size(690, 790), Global::bhpz(360, 540), true));

    auto clicked = [this](ui::Widget* sender) { onClickTeamMain(sender); };
    placedButton(
        this,
        ui::Button::create("icon_team_size.png", "icon_team_size_click.png", "", ui::TextureResType::Plist),
        kSquad, 210, 820)
        ->addClickListener(clicked);
    placedLabel(this, "当前球队规模", 210, 700);
    // Created empty and filled by writeSquadSize(), so the "count/limit" text is put together in
    // one place for init() and show().
    squadSizeLabel_ = placedLabel(this, "", 210, 660);
    writeSquadSize();
    placedButton(this,
                 ui::Button::create("icon_team_junior.png", "icon_team_junior_click.png", "",
                                    ui::TextureResType::Plist),
                 kYouth, 510, 820)
        ->addClickListener(clicked);
    placedLabel(this, "青年队", 510, 680);
    placedButton(this, tabpage::frameButton("球员训练"), kTrain, 190, 530)->addClickListener(clicked);
    placedButton(this, tabpage::frameButton("球员名单"), kPlayerList, 530, 530)->addClickListener(clicked);
    placedButton(this, tabpage::frameButton("阵型设置"), kFormation, 190, 390)->addClickListener(clicked);
    placedButton(this, tabpage::frameButton("阵容设置"), kLineUp, 530, 390)->addClickListener(clicked);

    // The starters read once for the whole page: its strength and its style line.
    const CardArray starters = CardDao::getStartPlayer(ConfigDao::getStringForKey("crew"));
    // Has to come before the value labels, which take their first texts from `team_`.
    team_.getInfo(starters);
    placedLabel(this, "综合攻击力：", 180, 280);
    attackLabel_ = QZLabelTTF::create(team_.offenseText, hub::kFont, 30);
    attackLabel_->setColor(engine::Color3B(0, 255, 0));
    attackLabel_->setPosition(Global::bhpz(310, 280));
    addChild(attackLabel_);
    placedLabel(this, "综合防御力：", 460, 280);
    defenceLabel_ = QZLabelTTF::create(team_.defenseText, hub::kFont, 30);
    defenceLabel_->setColor(engine::Color3B(0, 255, 0));
    defenceLabel_->setPosition(Global::bhpz(590, 280));
    addChild(defenceLabel_);
    styleLabel_ = placedLabel(this, "", 360, 230);
    writeStyleLine(starters);

    engine::Sprite* divider = engine::Sprite::createWithSpriteFrameName("line_blue_bold.png");
    divider->setScaleX(1.1f);
    divider->setPosition(Global::bhpz(360, 620));
    addChild(divider);

    rollTeamInfo();
    // The key names this timer; each tick costs two flag lookups unless one of the flags is
    // raised.
    schedule([this](float dt) { checkTeamMainUpdate(dt); }, kRefresh, 1.0f);
    return true;
}

void TeamMainLayer::writeSquadSize() {
    squadSizeLabel_->setText(
        tabpage::format("%d/%d", CardDao::getCardCount(), json::getInt(clubInfo, "maxTeamMemberCount")));
}

void TeamMainLayer::writeStyleLine(const CardArray& starters) {
    // Starters of the four styles (power, speed, technique, all-round); a list of another length
    // counts what it has and nothing past it.
    std::vector<int> counts = CardDao::getStartCardType(starters);
    // Zeros stand in for missing counts: a result of {3, 4} prints 3, 4, 0 and 0.
    int shown[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < counts.size() && i < 4; ++i) shown[i] = counts[i];
    styleLabel_->setText(tabpage::format("球员风格：力－%1$d　速－%2$d　技－%3$d　全－%4$d", shown[0],
                                         shown[1], shown[2], shown[3]));
}

void TeamMainLayer::show(int prev) {
    // Cards or the limit may have changed while another page was in front, so the count is read
    // again each time the page comes back.
    writeSquadSize();
    ManageBaseLayer::show(prev);
    setBg(hub::kBgTeam);
    setMenu(hub::kTabTeam);
}

// Uses getInfo() without a list, so Team finds the starters itself; init() passes the list it has
// already read.
void TeamMainLayer::setTeamInfo() {
    team_.getInfo();
    rollTeamInfo();
}

void TeamMainLayer::rollTeamInfo() {
    // 20 steps of 0.02 s make both values roll for 0.4 s, side by side.
    defenceLabel_->setNewString(team_.defenseText, 20, 0.02f);
    attackLabel_->setNewString(team_.offenseText, 20, 0.02f);
}

void TeamMainLayer::checkTeamMainUpdate(float) {
    // Whoever changes the starters raises these flags, and this page lowers each one after its
    // refresh, so one change leads to one rewrite within about a second. The flags are
    // independent: a change of style alone does not recompute the strength.
    if (json::getBool(status, "cardTypeStatus")) {
        writeStyleLine(CardDao::getStartPlayer(ConfigDao::getStringForKey("crew")));
        status["cardTypeStatus"] = false;
    }
    if (json::getBool(status, "teamInfoStatus")) {
        setTeamInfo();
        status["teamInfoStatus"] = false;
    }
}

void TeamMainLayer::onClickTeamMain(engine::Node* sender) {
    SoundUtils::shareInstance()->clickEffect();
    // Turned off before the switch so that a second tap cannot open another sub-page while the
    // first is coming in.
    setTouchEnabled(false);
    switch (sender->getTag()) {
        case kSquad: {
            setTouchEnabled(true);
            // The test is "above 149": a limit of 149 may still buy a slot and reach 150, while
            // 150 is refused.
            if (json::getInt(clubInfo, "maxTeamMemberCount") > kSquadLimit) {
                UtilTips::showTip("球队规模已达上限。");
                return;
            }
            // Cash equal to the price is enough. The comparison uses the raw price while the text
            // shows ten times that, so a price of 5 would read as 50点券. Both texts take one %d,
            // which lets them share the argument.
            const bool enough = json::getInt(clubInfo, "cash") >= cashUseSquadSlot;
            UtilTips* tip =
                tip_.put(tabpage::format(enough ? "扩充球队规模需要%d点券，将增加1个球员规模，确认扩充？"
                                                : "扩充球队规模需要%d点券，点券不足，现去充值？",
                                         cashUseSquadSlot * 10));
            // The same tip serves both cases; only its OK differs, buying when the cash suffices
            // and leading to the shop otherwise. With no tip there is nothing to attach.
            if (tip && enough) tip->setLeftButton("确定", [this] { onClickBuyPosition(); });
            if (tip && !enough) tip->setLeftButton("确定", [this] { onClickToShop(); });
            return;
        }
        case kYouth:
            setTouchEnabled(true);
            UtilTips::showTip("此功能即将开放，敬请期待！");
            return;
        case kTrain:
            openSubPage(pages::kTeamTrainLayer, hub::kTeamTrainPage);
            return;
        case kPlayerList:
            openSubPage(pages::kTeamPlayerListLayer, hub::kTeamPlayerListPage);
            return;
        case kFormation:
            openSubPage(pages::kTeamFormationLayer, hub::kTeamFormationPage);
            return;
        case kLineUp:
            openSubPage(pages::kTeamSquadLayer, hub::kTeamSquadPage);
            return;
        default:
            // An unknown tag opens nothing, so no other page would turn touch on again.
            setTouchEnabled(true);
            return;
    }
}

void TeamMainLayer::openSubPage(const hub::PageName& name, int tag) {
    // The sub-page turns this page's touch on again when it goes back; a page that cannot be made
    // leaves the page as it was.
    if (!tabpage::openHubPage(name, tag, hub::kTeamPage)) setTouchEnabled(true);
}

void TeamMainLayer::onClickBuyPosition() {
    // The question goes away before the request starts, so its OK cannot send a second purchase.
    tip_.remove();
    ReplyWait::send(
        this, {{"s019", ""}},
        [](const ReplyWait::Result& result) {
            // With no answer the outcome is unknown here, so neither the success nor the failure
            // text is shown.
            if (result.outcome != ReplyWait::Outcome::Answered) return;
            if (result.code("s019") != 0) {
                UtilTips::showTip("扩充球队规模失败，点券不足或系统异常。");
                return;
            }
            // The handler does not change clubInfo or the label itself; it raises a flag in
            // `status` to announce the new size.
            status["teamSizeStatus"] = true;
            UtilTips::showTip("扩充球队规模成功，已增加1个球员规模。");
        },
        ReplyWait::halfSecond());
}

void TeamMainLayer::onClickToShop() {
    tip_.remove();
    // Checked before nowBg changes, so a missing shop page leaves the background value and this
    // page as they were.
    if (!hub::PageFactory::has(pages::kRechargeLayer)) {
        hub::PageFactory::logMissing(pages::kRechargeLayer);
        return;
    }
    // The coupon shop hides the tab bar; it comes back to this page (code 300) with show(405).
    nowBg = hub::kBgShop;
    tabpage::openHubPage(pages::kRechargeLayer, hub::kRechargePage, hub::kTeamPage, hub::kTeamPage);
}
