/*
 * Collects a club name, a nickname and a flag, and turns them into a game account on the current
 * server. startFunc validates the boxes through checkData, sends the request and leaves the answer
 * to receiveRegisterData, which starts the login or shows a tip. The chosen flag has no field of
 * its own: the tag of `flagButton_` holds its number, which setFlag changes and startFunc sends.
 * The flag picker is an overlay that exists only while it is open, and `flagPicker_` is null
 * otherwise.
 */
#include "scenes/login/ServerRegisterLayer.h"

#include <optional>

#include "Classes/Util/CommonUtils.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilInfo.h"
#include "Classes/Util/UtilLoading.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/Random.h"
#include "app/RuleTables.h"
#include "data/ConfigDao.h"
#include "data/GameAccount.h"
#include "data/GameAccountDao.h"
#include "data/GameServer.h"
#include "data/GameServerDao.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layout.h"
#include "scenes/login/Login.h"
#include "scenes/login/LoginWidgets.h"
#include "scenes/login/ServerLoginLayer.h"

namespace {

// Flags are numbered from 1 to kFlagCount, so 7 gives "flag/7.png".
std::string flagImage(int flag) { return "flag/" + std::to_string(flag) + ".png"; }

// Two to six ideographs.
bool validName(const std::string& name) {
    const int length = Global::strlenUTF8(name);
    return CommonUtils::chineseMatch(name) && length >= 2 && length <= 6;
}

}  // namespace

bool ServerRegisterLayer::init() {
    if (!engine::Layer::init()) return false;
    ui::Layout* form = loginui::rootLayout();
    addChild(form, 0, kFormTag);
    form->addChild(loginui::colorPanel(engine::Size(650, 550), Global::bhpz(360, 300)));

    engine::LabelTTF* clubLabel = loginui::formLabel("俱乐部名：");
    const engine::Size label = clubLabel->getContentSize();
    // The first caption is measured once and its size places all three rows, whose base heights
    // 530, 420 and 310 lie 110 apart. With a caption of 200 by 46, the captions get x 180 and the
    // boxes x 470, and the first row gets y 507.
    const int w = static_cast<int>(label.width), h = static_cast<int>(label.height);
    clubLabel->setPosition(Global::bhpz(static_cast<int>(w / 2 + 80), static_cast<int>(530 - h / 2)));
    form->addChild(clubLabel);
    engine::LabelTTF* nickLabel = loginui::formLabel("玩家昵称：");
    nickLabel->setPosition(Global::bhpz(static_cast<int>(w / 2 + 80), static_cast<int>(420 - h / 2)));
    form->addChild(nickLabel);
    engine::LabelTTF* flagLabel = loginui::formLabel("选择队徽：");
    flagLabel->setPosition(Global::bhpz(static_cast<int>(w / 2 + 80), static_cast<int>(310 - h / 2)));
    form->addChild(flagLabel);

    Random::srand(static_cast<unsigned>(Global::timestamp()));
    // The remainder lies between 0 and 29 and the added 1 moves it to the flag numbers: 59 gives
    // flag 30 and 60 gives flag 1. Seeding from the time lets the suggested flag differ between
    // visits.
    const int flag = Random::rand() % kFlagCount + 1;
    flagButton_ = ui::Button::create(flagImage(flag));
    flagButton_->setTag(flag);
    flagButton_->addClickListener([this](ui::Widget*) { chooseFlag(); });
    // The holder stands where the button is centred, so that it names the button by a fixed tag.
    ui::Layout* holder = ui::Layout::create();
    holder->setPosition(Global::bhpz(w + 270, static_cast<int>(280 - h / 2)));
    holder->addChild(flagButton_);
    form->addChild(holder, 0, kFlagHolderTag);

    clubNameBox_ = loginui::inputBox(engine::Size(340, 80));
    // Six common ideographs take 18 bytes in UTF-8, so 20 leaves room for the longest valid name.
    // The real limit of six characters is enforced in checkData.
    clubNameBox_->setMaxLength(kNameBoxLength);
    clubNameBox_->setPosition(Global::bhpz(w + 270, static_cast<int>(530 - h / 2)));
    addChild(clubNameBox_, 2, kClubNameBoxTag);
    nickNameBox_ = loginui::inputBox(engine::Size(340, 80));
    nickNameBox_->setMaxLength(kNameBoxLength);
    nickNameBox_->setPosition(Global::bhpz(w + 270, static_cast<int>(420 - h / 2)));
    addChild(nickNameBox_, 2, kNickNameBoxTag);

    ui::Button* start = loginui::captionButton("btn_red", "开始游戏", 40);
    start->setPosition(Global::bhpz(210, 100));
    start->addClickListener([this](ui::Widget*) { startFunc(); });
    form->addChild(start);
    ui::Button* back = loginui::captionButton("btn_yellow", "返回", 40);
    back->setPosition(Global::bhpz(510, 100));
    back->addClickListener([this](ui::Widget*) { backFunc(); });
    form->addChild(back);
    return true;
}

// Copies both boxes into the members first, even when a check then fails, and startFunc sends
// those members. The club name is checked before the nickname and the first failure ends the run,
// so one tip is shown at a time. Empty text is tested separately because validName would reject it
// too, but with the tip about length.
bool ServerRegisterLayer::checkData() {
    clubName_ = clubNameBox_->getText();
    nickName_ = nickNameBox_->getText();
    if (clubName_.empty()) {
        UtilTips::showTip("请输入俱乐部名称！");
        return false;
    }
    if (!validName(clubName_)) {
        UtilTips::showTip("俱乐部名称应为2-6个汉字！");
        return false;
    }
    if (nickName_.empty()) {
        UtilTips::showTip("请输入玩家昵称！");
        return false;
    }
    if (!validName(nickName_)) {
        UtilTips::showTip("玩家昵称应为2-6个汉字！");
        return false;
    }
    return true;
}

void ServerRegisterLayer::startFunc() {
    SoundUtils::shareInstance()->clickEffect();
    if (!checkData()) return;
    // The device code goes into the request below, so without one nothing is sent and the form
    // stays open.
    if (uniqueCode.empty()) {
        UtilTips::showTip("未取到设备信息！");
        return;
    }
    Json::Value body(Json::objectValue);
    body["clubName"] = clubName_;
    body["nickName"] = nickName_;
    body["uniqueCode"] = uniqueCode;
    body["channelID"] = DEFAULT_GROUPID;
    body["userid"] = ConfigDao::getIntForKey("userId");
    body["dpi"] = deviceDpi;
    body["device"] = deviceName;
    body["os"] = deviceSystemVersion;
    // The button's tag is the flag number, whether it is still the random one from init or was
    // picked by the player.
    body["flagid"] = flagButton_->getTag();
    ReplyWait* wait = ReplyWait::send(
        this, {{"i004", json::write(body)}},
        [this](const ReplyWait::Result& result) {
            // Cleared for each outcome, before the reply is looked at, so the member does not keep
            // pointing at the overlay of a finished wait.
            loading_ = nullptr;
            receiveRegisterData(result);
        },
        ReplyWait::halfSecond());
    // `send` may return null, in which case there is no overlay to remember.
    loading_ = wait ? wait->getOverlay() : nullptr;
}

void ServerRegisterLayer::receiveRegisterData(const ReplyWait::Result& result) {
    // Without an answer there is no code to judge. This screen adds no tip of its own and keeps
    // the typed names for another try.
    if (result.outcome != ReplyWait::Outcome::Answered) return;
    switch (result.code("i004")) {
        case 0: {
            const std::optional<GameServer> current = GameServerDao::getCurrentServer();
            // The login needs the uuid of the new account, so the account must already be in
            // GameAccountDao when this runs. The server is chosen as on the server screen: the
            // current one, or the default when none is stored.
            const std::optional<GameAccount> account =
                GameAccountDao::getGameAccountByServerId(current ? current->serverId : DEFAULT_SERVERID);
            if (account) Login::beginGameServerLogin(account->uuid);
            break;
        }
        case 1:
            UtilTips::showTip("该俱乐部名称已被注册，请更换！");
            break;
        case 91:
            UtilTips::showTip("俱乐部名称中包含敏感字符，请更换！");
            break;
        case 92:
            UtilTips::showTip("昵称中包含敏感字符，请更换！");
            break;
        // Codes other than 0, 1, 91 and 92 end up here; the form stays open after each of the
        // failures.
        default:
            UtilTips::showTip("系统异常！");
            break;
    }
}

void ServerRegisterLayer::backFunc() {
    SoundUtils::shareInstance()->clickEffect();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // A new server screen is created instead of an old one being shown again, so its init reads
    // the current server and its state afresh.
    if (ServerLoginLayer* servers = ServerLoginLayer::create())
        scene->addChild(servers, 0, Login::kServerLoginTag);
    engine::RefPtr<ServerRegisterLayer> keep(this);  // the click runs inside this screen
    removeFromParent();
}

void ServerRegisterLayer::chooseFlag() {
    // An open picker is closed first, so there is at most one and `flagPicker_` refers to it.
    if (flagPicker_) closeFlagChoose();
    ui::Layout* picker = ui::Layout::create();
    picker->setContentSize(engine::Size(576, 960));
    ui::ImageView* title = ui::ImageView::create("title_flag.png", ui::TextureResType::Plist);
    title->setAnchorPoint(engine::Point(0.5f, 1));
    title->setPosition(engine::Point(288, 940));
    picker->addChild(title);
    // Three cells of 190 fill the width of 570. The 30 flags make ten rows of 175, which is 1750
    // in height, while the grid shows 700 or four rows at a time, so the rest is reached by
    // scrolling.
    ui::GridView* grid = ui::GridView::create(
        engine::Size(570, 700), engine::Size(190, 175), kFlagCount, 3,
        [this](engine::Node* cell, unsigned int index) { return gridviewDataSource(cell, index); });
    grid->setAutoRelocate(true);
    grid->setAnchorPoint(engine::Point(0.5f, 0.5f));
    grid->setPosition(engine::Point(285, 500));
    picker->addChild(grid);
    grid->reloadData();
    ui::Button* ok = loginui::captionButton("btn_green", "确定", 30);
    ok->setAnchorPoint(engine::Point(0.5f, 0));
    ok->setPosition(engine::Point(288, 20));
    // Confirming only closes the picker. A flag takes effect as soon as it is touched, so closing
    // this way keeps the current one.
    ok->addClickListener([this](ui::Widget*) { closeFlagChoose(); });
    picker->addChild(ok);

    flagPicker_ = UtilInfo::create();
    flagPicker_->setLayer(picker);
    addChild(flagPicker_, 2);
}

// Builds a new cell for each request and ignores the one offered for reuse, so no flag or listener
// from another index can linger. Grid indices start at 0 and flag numbers at 1, so index 0 shows
// flag 1 and index 29 shows flag 30.
engine::Node* ServerRegisterLayer::gridviewDataSource(engine::Node*, unsigned int index) {
    ui::Layout* cell = ui::Layout::create();
    cell->setContentSize(engine::Size(190, 175));
    ui::Button* flag = ui::Button::create(flagImage(static_cast<int>(index) + 1));
    flag->setPosition(engine::Point(95, 87));
    flag->setTag(static_cast<int>(index) + 1);
    flag->addClickListener([this](ui::Widget* sender) { setFlag(sender); });
    cell->addChild(flag);
    return cell;
}

void ServerRegisterLayer::setFlag(engine::Ref* sender) {
    auto* flag = dynamic_cast<engine::Node*>(sender);
    if (!flag) return;
    // The number is read before the picker closes, because the sender is a button inside the
    // picker and may go with it.
    const int t = flag->getTag();
    flagButton_->loadTextureNormal(flagImage(t));
    // Image and tag have to change together, or the request would carry a different flag from the
    // one shown.
    flagButton_->setTag(t);
    closeFlagChoose();
}

void ServerRegisterLayer::closeFlagChoose() {
    // With no picker open the call does nothing, so callers need not check first.
    if (!flagPicker_) return;
    engine::RefPtr<UtilInfo> keep(flagPicker_);  // its own button may be the caller
    flagPicker_->removeFromParent();
    flagPicker_ = nullptr;
}
