/*
 * Switches between two views, the current server with its start button and the list of servers,
 * and leads on to the login, to club creation or back to the account form. Choosing a server runs
 * in two steps: onClickServer leaves the old server, stores the choice and puts up an overlay,
 * then changeServer asks for the new state a second later and rebuilds the first view. The global
 * `serverStatus` decides whether stored states are shown or read as unknown, and
 * `currentServerId_` is the server that startFunc works on. Logging out likewise takes two steps,
 * the question and then the deletion.
 */
#include "scenes/login/ServerLoginLayer.h"

#include <vector>

#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilExitTipLayer.h"
#include "Classes/Util/UtilLoading.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/ConfigDao.h"
#include "data/GameAccount.h"
#include "data/GameAccountDao.h"
#include "data/GameServerDao.h"
#include "net/SocketManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/ListView.h"
#include "scenes/login/Login.h"
#include "scenes/login/LoginLayer.h"
#include "scenes/login/LoginWidgets.h"
#include "scenes/login/ServerRegisterLayer.h"

namespace {

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// A text stored with the server wins; the numeric status is turned into words only when that text
// is empty.
std::string statusTextOf(const GameServer& server) {
    return server.statusText.empty() ? GameServerDao::chooseStatus(server.status) : server.statusText;
}

}  // namespace

ServerLoginLayer::~ServerLoginLayer() = default;

bool ServerLoginLayer::init() {
    if (!engine::Layer::init()) return false;
    ui::Layout* top = loginui::rootLayout();
    addChild(top, 0);
    ui::Layout* backing =
        ui::Layout::createColorPanel(engine::Color4B(255, 0, 0, 255), engine::Size(180, 50));
    backing->setAnchorPoint(engine::Point(0.5f, 0.5f));
    backing->setPosition(Global::bhpz(110, 1150));
    top->addChild(backing);
    engine::MenuItemLabel* logout = nullptr;
    top->addChild(loginui::labelMenu(
        "切换账号", 30, Global::bhpz(110, 1150), [this](engine::Ref*) { changeAccount(); }, &logout));
    // labelMenu has no colour parameter, so the label is coloured through the item it hands back.
    logout->getLabel()->setColor(engine::Color3B(255, 255, 0));

    const std::optional<GameServer> current = GameServerDao::getCurrentServer();
    if (current) {
        currentServerId_ = current->serverId;
    } else {
        currentServerId_ = DEFAULT_SERVERID;
        // The default is stored before showWlayout1 runs, because that method reads the current
        // server from GameServerDao again instead of using `currentServerId_`.
        GameServerDao::updateCurrentServer(DEFAULT_SERVERID);
    }
    showWlayout1(true);
    // This has to follow showWlayout1, which creates `startButton_`. The view that changeServer
    // builds later gets a new button, which this line does not touch.
    if (!serverStatus) startButton_->setEnabled(false);
    return true;
}

// Builds the current-server view and picks its status text in order: offline without a stored
// server, unknown for status 4, otherwise the server's own text. `initial` is true only from init,
// where a false `serverStatus` overrides all of these with unknown. After a switch onClickServer
// has just set `serverStatus` to false, so changeServer passes false to keep the stored text
// visible.
void ServerLoginLayer::showWlayout1(bool initial) {
    currentServer_ = GameServerDao::getCurrentServer();
    std::string statusText;
    std::string name;
    if (!currentServer_) {
        // A blank server stands in for the missing one, so the lines below can read its name and
        // text. It lives only in this member and is not written to GameServerDao.
        currentServer_.emplace();
        currentServer_->name = DEFAULT_NAME;
        statusText = "离线";
    } else {
        statusText = currentServer_->status == 4 ? "未知" : statusTextOf(*currentServer_);
    }
    if (initial && !serverStatus) statusText = "未知";
    currentServer_->statusText = statusText;

    serverView_ = loginui::rootLayout();
    serverView_->addChild(loginui::colorPanel(engine::Size(650, 450), Global::bhpz(360, 300)));
    engine::Sprite* backing = engine::Sprite::create("bg_server_list.png");
    backing->setPosition(Global::bhpz(360, 385));
    serverView_->addChild(backing);
    serverView_->addChild(loginui::labelMenu(currentServer_->name + "  " + statusText, 40,
                                             Global::bhpz(360, 385),
                                             [this](engine::Ref*) { onClickChoose(); }));
    startButton_ = loginui::captionButton("btn_red", "开始游戏", 40);
    startButton_->setPosition(Global::bhpz(360, 210));
    startButton_->addClickListener([this](ui::Widget*) { startFunc(); });
    serverView_->addChild(startButton_);
    addChild(serverView_, 5);
}

void ServerLoginLayer::onClickChoose() {
    SoundUtils::shareInstance()->clickEffect();
    // The list is tested before the current view is taken down, so with no servers the player
    // keeps a working screen and only sees the tip.
    if (GameServerDao::getAllGameServer().empty()) {
        UtilTips::showTip("此服务器已离线，请稍后重试。");
        return;
    }
    if (serverView_) serverView_->removeFromParent();
    serverView_ = nullptr;
    // The start button is a child of the removed view, so its pointer is cleared along with the
    // view's. Both getters return null until showWlayout1 runs again.
    startButton_ = nullptr;
    showWlayout2();
}

void ServerLoginLayer::showWlayout2() {
    serverListView_ = loginui::rootLayout();
    serverListView_->addChild(loginui::colorPanel(engine::Size(650, 450), Global::bhpz(360, 300)));
    ui::ListView* list = ui::ListView::create();
    list->setContentSize(engine::Size(650, 450));
    list->setAnchorPoint(engine::Point(0.5f, 0.5f));
    list->setPosition(Global::bhpz(360, 300));
    for (const GameServer& row : GameServerDao::getAllGameServer()) {
        ui::Layout* item = ui::Layout::create();
        item->setContentSize(engine::Size(600, 70));
        engine::Sprite* backing = engine::Sprite::create("bg_server_list.png");
        backing->setPosition(engine::Point(325, 35));
        item->addChild(backing);
        engine::MenuItemLabel* entry = nullptr;
        const std::string text = row.name + "  " + (serverStatus ? statusTextOf(row) : std::string("未知"));
        item->addChild(loginui::labelMenu(
            text, 40, engine::Point(325, 35), [this](engine::Ref* sender) { onClickServer(sender); },
            &entry));
        // The tag carries the server id from the row to onClickServer, which has no other way to
        // tell which row was chosen.
        entry->setTag(row.serverId);
        // Colours appear only while `serverStatus` is true: 0 is green, 4 is grey and other states
        // keep the label's default. When it is false the rows read unknown, and a colour would
        // contradict that.
        if (serverStatus && row.status == 0) entry->getLabel()->setColor(engine::Color3B(0, 255, 0));
        if (serverStatus && row.status == 4) entry->getLabel()->setColor(engine::Color3B(180, 180, 180));
        list->pushBackCustomItem(item);
    }
    serverListView_->addChild(list);
    addChild(serverListView_, 0);
}

void ServerLoginLayer::onClickServer(engine::Ref* sender) {
    auto* entry = dynamic_cast<engine::Node*>(sender);
    if (!entry) return;
    SocketManager* link = SocketManager::getInstance();
    // The leaving line goes only to a server the link is connected to: sent on a link that is down it
    // would open a connection to the server being left.
    if (link->isConnected()) {
        link->sendMessage("", "i999");
        // The line has to be written out before leaveServer below, which discards lines that are
        // still waiting.
        link->writeOut();
    }
    // Nothing meant for the server being left reaches the chosen one: neither a line still waiting
    // (kept from a connection that dropped, or one the socket did not take) nor a connect under way.
    link->leaveServer();
    // A later reconnect must not log in again as this account on the server being left.
    status["i005"] = "";
    currentServerId_ = entry->getTag();
    GameServerDao::updateCurrentServer(currentServerId_);
    if (engine::Scene* scene = runningScene()) {
        loading_ = UtilLoading::create();
        scene->addChild(loading_, 9999, 700);
    }
    // The state known so far belonged to the server being left. While this is false, startFunc
    // does not open club creation on the new one.
    serverStatus = false;
    // The overlay stays up until changeServer removes it, and the list view is still in place
    // underneath until then.
    scheduleOnce(schedule_selector(ServerLoginLayer::changeServer), 1.0f);
}

// Second half of a switch: sends the requests, then replaces the list and the overlay with the
// current-server view. It does not wait for the answers, so the view shows what GameServerDao
// holds at this moment.
void ServerLoginLayer::changeServer(float) {
    if (versionCheck == 0) SocketManager::getInstance()->sendMessage("", "i001");
    Json::Value body(Json::objectValue);
    body["groupid"] = DEFAULT_GROUPID;
    // The code is reset before sending, so that a result left from an earlier "i007" cannot pass
    // for the answer to this one.
    RET["i007"] = -1;
    SocketManager::getInstance()->sendMessage(json::write(body), "i007");
    if (serverListView_) serverListView_->removeFromParent();
    serverListView_ = nullptr;
    if (loading_) loading_->removeFromParent();
    loading_ = nullptr;
    showWlayout1(false);
}

void ServerLoginLayer::startFunc() {
    if (RET["notificationDone"] != 1) return;
    SoundUtils::shareInstance()->clickEffect();
    // Only a value other than 0 and 1 stops the start: 2 brings up the upgrade pop-up, while 0
    // goes on to the account checks.
    if (versionCheck != 0 && versionCheck != 1) {
        loginui::checkVersion();
        return;
    }
    const std::optional<GameAccount> account = GameAccountDao::getGameAccountByServerId(currentServerId_);
    const std::optional<GameServer> server = GameServerDao::getServerByServerId(currentServerId_);
    // An existing game account goes straight to the login. The tests below concern opening a new
    // club, so a server with status 3 turns away newcomers but not players who already have an
    // account.
    if (account) {
        ConfigDao::setString("uuid", account->uuid);
        Login::beginGameServerLogin(account->uuid);
        return;
    }
    if (!serverStatus) {
        UtilTips::showTip("此服务器已离线，请更换服务器。");
        return;
    }
    if (server && server->status == 3) {
        UtilTips::showTip("此服务器已关闭注册，请更换服务器。");
        return;
    }
    engine::Scene* scene = runningScene();
    ServerRegisterLayer* form = ServerRegisterLayer::create();
    // Both are tested before this screen is removed, so a failure leaves the player where they
    // were.
    if (!scene || !form) return;
    engine::RefPtr<ServerLoginLayer> keep(this);  // the click runs inside this screen
    removeFromParent();
    scene->addChild(form, 0, Login::kServerRegisterTag);
}

// Only asks the question; nothing is deleted until the confirm button calls changeAccountDo.
void ServerLoginLayer::changeAccount() {
    if (RET["notificationDone"] != 1) return;
    engine::Scene* scene = runningScene();
    if (!scene) return;
    logoutTip_ = UtilTips::create();
    logoutTip_->setTip("是否注销本账号？");
    logoutTip_->setLeftButton("确定", this, callfunc_selector(ServerLoginLayer::changeAccountDo));
    scene->addChild(logoutTip_, 9999);
}

void ServerLoginLayer::changeAccountDo() {
    GameAccountDao::deleteAll();
    ConfigDao::deleteAll();
    // The next reconnect must not log the forgotten account in again.
    status["i005"] = "";
    engine::RefPtr<ServerLoginLayer> keep(this);
    // The question was added to the scene and not to this layer, so it would stay on screen if
    // only the layer were removed.
    if (logoutTip_) logoutTip_->removeFromParent();
    logoutTip_ = nullptr;
    if (engine::Scene* scene = runningScene())
        if (LoginLayer* form = LoginLayer::create()) scene->addChild(form, 10, LoginLayer::kTag);
    removeFromParent();
}
