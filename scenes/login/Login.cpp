/*
 * Drives the start of the application from the logos to the hub. Requests go out through the
 * socket, and their results are tracked in the global RET, where -1 marks a reply still pending;
 * ReplyWait watches those entries and calls back into the layer. A successful game-server login
 * starts the start-up requests, optionally behind the sign-in panel. Two status flags,
 * "signReceived" and "dataReceived", then have to be true before the polling checkLogin lets the
 * scene change.
 */
#include "scenes/login/Login.h"

#include <cctype>
#include <exception>
#include <vector>

#include "Classes/Util/QZUserManage.h"
#include "Classes/Util/QZWebView.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilExitTipLayer.h"
#include "Classes/Util/UtilLoading.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/RuleTables.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "net/SocketManager.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layout.h"
#include "scenes/hub/HubEntry.h"
#include "scenes/login/LoginLayer.h"
#include "scenes/login/LoginWidgets.h"
#include "scenes/login/ServerLoginLayer.h"

namespace {

const char* const kFont = "fonts/font.ttf";

// The start-up requests awaited before the hub ("a001" goes out with them but stores no result).
const std::vector<std::string> kStartupCodes = {"s001", "x001", "t001", "t005",
                                                "t007", "g002", "g006", "a015"};

engine::Scene* defaultNextScene() { return hub::hubScene(); }

// The function-local static is built on first use, so a factory can be set before any Login
// exists. It starts empty, which startManageScene reads as "use the hub".
Login::SceneFactory& nextSceneFactory() {
    static Login::SceneFactory factory;
    return factory;
}

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// sendMessage takes the body first and the code second, the reverse of this helper.
void send(const std::string& code, const std::string& body = std::string()) {
    SocketManager::getInstance()->sendMessage(body, code);
}

void setVisibleIfPresent(int tag, bool visible) {
    if (engine::Scene* scene = runningScene())
        if (engine::Node* node = scene->getChildByTag(tag)) node->setVisible(visible);
}

bool isWebAddress(const std::string& url) {
    std::string scheme;
    for (char c : url.substr(0, 8)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

engine::LabelTTF* shadowLabel(const std::string& text, float size) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size);
    label->enableShadow(engine::Size(2, 2), 0.1f, 0.1f);
    return label;
}

}  // namespace

engine::Scene* Login::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Login* layer = Login::create()) scene->addChild(layer, 0, kTag);
    return scene;
}

void Login::setNextSceneFactory(SceneFactory factory) { nextSceneFactory() = std::move(factory); }

bool Login::init() {
    if (!initWithColor(engine::Color4B(255, 255, 255, 255))) return false;
    QZUserManage::getInstance()->loadPlugin();
    QZUserManage::getInstance()->login();
    // status is global and outlives this layer, so the flags of an earlier login are reset here; a
    // leftover true in both "dataReceived" and "signReceived" would let checkLogin switch scenes
    // at once.
    status["exception"] = false;
    status["showSign"] = false;
    status["canExit"] = true;
    status["i005"] = "";  // no re-login line before the first game-server login
    setKeypadEnabled(true);
    status["dataReceived"] = false;
    status["signReceived"] = false;

    engine::Sprite* logo = engine::Sprite::create("logo_company.jpg");
    logo->setPosition(Global::bhpc(0, 0));
    logo->setOpacity(0);
    addChild(logo, 0);
    // The steps run back to back: the server requests go out at 1.5 s, while the first logo is
    // fully shown, the second picture is loaded at 3 s, and the background and login interface
    // come at 6 s. One sprite serves all three pictures.
    logo->runAction(engine::Sequence::create(
        engine::FadeIn::create(1.5f), engine::CallFunc::create([this] { initServerList(); }),
        engine::FadeOut::create(1.5f),
        engine::CallFuncN::create([this](engine::Node* n) { changeTex(n, "logo_studio.png"); }),
        engine::FadeIn::create(1.5f), engine::FadeOut::create(1.5f),
        engine::CallFuncN::create([this](engine::Node* n) { changeTex(n, "bg_login.jpg"); }),
        engine::CallFunc::create([this] { initLoginUi(); })));

    thirdLogo_ = engine::Sprite::create("logo_third.png");
    thirdLogo_->setAnchorPoint(engine::Point(0.5f, 0));
    thirdLogo_->setPosition(Global::bhpz(360, 100));
    thirdLogo_->setOpacity(0);
    addChild(thirdLogo_, 0);
    thirdLogo_->runAction(engine::Sequence::create(
        engine::FadeIn::create(1.5f), engine::DelayTime::create(1.5f), engine::FadeOut::create(1.5f)));

    // LoginLayer::submit ignores its buttons until this is 1, so it has to be set before the form
    // can appear.
    RET["notificationDone"] = 1;
    return true;
}

void Login::changeTex(engine::Node* node, const std::string& path) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return;
    sprite->initWithFile(path);
    // The sprite has just been faded out. The login background gets no fade-in afterwards, so
    // without this it would stay invisible.
    sprite->setOpacity(255);
}

// Sends the version and server-list requests early, while the logos still play. With serverStatus
// false nothing is sent, and beginGameServerLogin asks for "i001" itself if the version is still
// unknown by then.
void Login::initServerList() {
    if (!serverStatus) return;
    // The pending mark is set before sending, so it cannot overwrite a reply. The same order is
    // kept for the other requests in this layer.
    RET["i001"] = -1;
    send("i001");
    Json::Value body(Json::objectValue);
    body["groupid"] = DEFAULT_GROUPID;
    RET["i007"] = -1;
    send("i007", json::write(body));
}

void Login::initLoginUi() {
    // Its fade ended at 4.5 s, before this runs at 6 s, so nothing visible is cut off. The pointer
    // is cleared because removal may free the sprite.
    if (thirdLogo_) {
        thirdLogo_->removeFromParent();
        thirdLogo_ = nullptr;
    }
    engine::Sprite* sunshine = engine::Sprite::create("sunshine.png");
    sunshine->setPosition(Global::bhpz(425, 1023));
    sunshine->setOpacity(126);
    sunshine->setScale(2.0f);
    addChild(sunshine);
    auto* pulse = engine::ScaleBy::create(3.0f, 0.1f);
    sunshine->runAction(engine::RepeatForever::create(engine::Spawn::create(
        engine::RotateBy::create(6.0f, 360.0f),
        engine::Sequence::create(pulse, static_cast<engine::FiniteTimeAction*>(pulse->reverse())))));

    engine::Scene* scene = runningScene();
    if (!scene) return;
    engine::LabelTTF* version = engine::LabelTTF::create(
        CLIENT_VERSION_NAME, kFont, 35, engine::Size(720, 40), engine::TextHAlignment::Right);
    version->setPosition(Global::bhpz(310, 40));
    scene->addChild(version);

    // A versionCheck of 0 means the answer has not arrived, and the form is shown anyway; the
    // check is repeated after the account reply and after the game-server login. A known mismatch
    // stops here, leaving only the upgrade pop-up.
    if (versionCheck != 0 && !checkVersion()) return;
    // The account form is a child of this layer, while the server screen belongs to the scene,
    // where setVisibleIfPresent looks it up by tag.
    if (!ConfigDao::getBoolForKey("isLogined")) {
        if (LoginLayer* form = LoginLayer::create()) addChild(form, 0, LoginLayer::kTag);
    } else if (ServerLoginLayer* servers = ServerLoginLayer::create()) {
        scene->addChild(servers, 0, kServerLoginTag);
    }
}

bool Login::checkVersion() { return loginui::checkVersion(); }

void Login::keyBackClicked() {
    engine::Scene* scene = runningScene();
    // Tag 600 marks an open exit dialog, so pressing back repeatedly does not stack several.
    // "canExit" turns false once the sign-in panel is dismissed.
    if (!scene || !json::getBool(status, "canExit") || scene->getChildByTag(600)) return;
    if (UtilExitTipLayer* exit = UtilExitTipLayer::create("是否退出Brevinor？"))
        scene->addChild(exit, 9999, 600);
}

// Static because the calling screens are siblings of the Login layer, not its children. The layer
// is found by tag and becomes the owner of the wait, so the chain does not depend on the calling
// screen staying alive.
bool Login::beginGameServerLogin(const std::string& uuid) {
    engine::Scene* scene = runningScene();
    Login* login = scene ? dynamic_cast<Login*>(scene->getChildByTag(kTag)) : nullptr;
    if (!login) {
        engine::log(engine::LogLevel::Error, "login: no login layer to hand the game-server login to");
        return false;
    }
    // An exception reported for an earlier request (whose own wait ended by its time-out) is not one
    // of this login's replies.
    status["exception"] = false;
    status["uuid"] = uuid;
    Json::Value body(Json::objectValue);
    body["uuid"] = uuid;
    body["uniqueCode"] = uniqueCode;
    body["groupid"] = DEFAULT_GROUPID;
    RET["i005"] = -1;
    send("i005", json::write(body));
    // The version is asked for and awaited while it is not known, so that a login answered before
    // the version never reads as "too old".
    if (versionCheck != 0) {
        // A known version counts as an already answered "i001", so the three-code wait below needs
        // only "i005" and "i003" to arrive.
        RET["i001"] = 0;
    } else {
        RET["i001"] = -1;
        send("i001");
    }
    RET["i003"] = -1;
    send("i003", "{}");
    return ReplyWait::await(
               login, {"i005", "i001", "i003"},
               [login](const ReplyWait::Result& result) { login->receiveLoginServerData(result); },
               ReplyWait::login()) != nullptr;
}

void Login::receiveLoginServerData(const ReplyWait::Result& result) {
    if (result.outcome != ReplyWait::Outcome::Answered) return;  // the wait showed its notice
    // "i005" is read on its own rather than through allSucceeded, because its non-zero values have
    // their own messages. Only 0 goes on; 2 and any value not listed fall to the general error.
    switch (result.code("i005")) {
        case 0:
            break;
        case 1:
            UtilTips::showTip("您的账户在此服务器上已有其他设备注册，登陆失败！");
            return;
        case 3:
            UtilTips::showTip("用户被锁定！");
            return;
        case 4:
            UtilTips::showTip("您已登陆！");
            return;
        case 5:
            UtilTips::showTip("客户端与服务器端不符请卸载后重新安装！");
            return;
        default:
            UtilTips::showTip("系统异常！");
            return;
    }
    // The wait included "i001", so the version should be known by now even if it was not when the
    // login began.
    if (!checkVersion()) return;
    // Done before either branch. With the sign-in panel up, the requests go out now but the wait
    // starts only when the player claims; replies arriving in between stay in RET and are found
    // then, so signIn must not reset these codes.
    for (const std::string& code : kStartupCodes) RET[code] = -1;
    if (json::getBool(status, "showSign")) {
        buildSignInPanel();
    } else {
        // Without a panel there is no sign-in to wait for, so that half of checkLogin's condition
        // is met at once. In the other branch the flag is left as it is.
        status["signReceived"] = true;
        awaitStartupData(this, 9000, ReplyWait::kLoginStartElapsed, 1.0f);
    }
    sendStartupRequests();
    // Polls every 0.5 s after a first delay of 1 s. It runs in both branches, since either flag
    // may be the last to turn true.
    schedule(schedule_selector(Login::checkLogin), 0.5f, engine::kRepeatForever, 1.0f);
}

void Login::sendStartupRequests() {
    for (const char* code : {"s001", "x001", "t001", "t005", "t007", "a001", "g002", "g006"}) send(code);
    // "a015" is sent apart from the loop because it carries a body, {"a":0}. "a001" is in the loop
    // though nothing waits for it.
    Json::Value markers(Json::objectValue);
    markers["a"] = 0;
    send("a015", json::write(markers));
}

// Shared by both ways into the wait: straight after login, with the overlay inside this layer, and
// from signIn, with no parent given and no first delay. The overlay is remembered because an
// answered wait leaves it up, which makes this layer responsible for removing it.
void Login::awaitStartupData(engine::Node* coverParent, int coverZ, int startElapsed, float firstDelay) {
    ReplyWait::Options options = ReplyWait::login();
    options.startElapsed = startElapsed;
    options.firstDelay = firstDelay;
    options.keepCoverWhenAnswered = true;  // the overlay stays up until the hub replaces the scene
    options.coverParent = coverParent;
    options.coverZ = coverZ;
    options.coverTag = -1;
    ReplyWait* wait = ReplyWait::await(
        this, kStartupCodes, [this](const ReplyWait::Result& result) { receiveLoginGameData(result); },
        options);
    loading_ = wait ? wait->getOverlay() : nullptr;
}

void Login::removeStartupOverlay() {
    if (loading_) loading_->removeFromParent();
    loading_ = nullptr;
}

void Login::receiveLoginGameData(const ReplyWait::Result& result) {
    if (result.outcome != ReplyWait::Outcome::Answered) {
        loading_ = nullptr;  // the wait took its overlay down
        return;
    }
    // All replies are in but at least one failed. The overlay was kept for the hub switch that
    // will not happen now, so it is taken down by hand; "dataReceived" stays false and checkLogin
    // keeps waiting.
    if (!result.allSucceeded()) {
        removeStartupOverlay();
        UtilTips::showTip("系统异常！");
        return;
    }
    // The tip text is built only when "statues" exceeds 1000; at exactly 1000 an empty string is
    // stored, which also clears an older tip.
    status["newTip"] = json::getInt(clubInfo, "statues") > 1000 ? CardDao::getClubInfoTips() : std::string();
    status["dataReceived"] = true;
}

std::string Login::signInRewardImage(int type) {
    static const char* const kImages[] = {
        "icon_random_player.png", "icon_player.png", "icon_age.png",     "icon_iq.png",
        "icon_money.png",         "icon_cash.png",   "icon_cash_vip.png"};
    // The table has seven entries, so types 0 to 6 are valid. The bound is taken from the array
    // and follows it when pictures are added.
    if (type < 0 || type >= static_cast<int>(sizeof kImages / sizeof kImages[0])) return std::string();
    return kImages[type];
}

void Login::buildSignInPanel() {
    // Whatever the reply holds, the panel shows what it can: the start-up requests go out after it.
    try {
        setVisibleIfPresent(kServerLoginTag, false);
        setVisibleIfPresent(kServerRegisterTag, false);
        engine::Scene* scene = runningScene();
        // This return leaves the whole method, so without a running scene the notices are skipped
        // as well. An exception, by contrast, still reaches showNotices after the catch.
        if (!scene) return;

        ui::Layout* layout = loginui::rootLayout();
        // signIn and delSignInPanel find the layout and the panel again by these tags, so the
        // nesting scene, layout, panel has to be kept.
        scene->addChild(layout, kSignLayoutZ, kSignLayoutTag);

        engine::Sprite* background = engine::Sprite::create("bg_info.png");
        background->setAnchorPoint(engine::Point(0, 0));
        const engine::Size size = background->getContentSize();
        const float w = size.width, h = size.height;
        ui::Layout* panel = ui::Layout::create();
        panel->setContentSize(size);
        // The centre anchor makes the closing animation in signIn shrink and spin the panel around
        // its middle.
        panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
        panel->setPosition(engine::Point(360, 600));
        panel->setTag(kSignPanelTag);
        panel->addChild(background);
        // This z order counts only inside the layout. Among the scene's children the layout has
        // 2000, so the bonus picture at 2100 is drawn over the whole panel.
        layout->addChild(panel, kSignPanelZ);

        ui::ImageView* title = ui::ImageView::create("title_sign_in.png", ui::TextureResType::Plist);
        title->setPosition(engine::Point(w / 2, h - 100));
        panel->addChild(title);

        ui::Button* claim =
            ui::Button::create("btn_red.png", "btn_red_clicked.png", "", ui::TextureResType::Plist);
        claim->setScaleX(2.0f);
        claim->setTitleText("");
        claim->setPosition(engine::Point(340, 100));
        claim->addClickListener([this](ui::Widget*) { signIn(); });
        panel->addChild(claim);
        engine::LabelTTF* claimText = shadowLabel("确认领取", 32);
        claimText->setPosition(engine::Point(340, 100));
        panel->addChild(claimText);

        // The count is kept in local config per account, under the uuid that beginGameServerLogin
        // stored. Zero keeps the general invitation line.
        const int days = ConfigDao::getIntForKey("signInTime_" + json::getString(status, "uuid"));
        engine::LabelTTF* line = engine::LabelTTF::create("每天登录有精美奖品赠送！", kFont, 32);
        line->setColor(engine::Color3B(255, 255, 0));
        line->setPosition(engine::Point(w / 2, h - 160));
        if (days > 0) {
            char text[128];
            snprintf(text, sizeof text, "本月累计登录%i天，继续登录有更多奖品！", days);
            line->setString(text);
        }
        panel->addChild(line);

        addSignInCells(panel, days);

        engine::Sprite* bonus = engine::Sprite::create("pop_sign_bonus.png");
        bonus->setScale(3.0f);
        bonus->setPosition(engine::Point(360, 600));
        scene->addChild(bonus, kSignBonusZ);
        // The picture starts at triple size, makes four turns (1440 / 360) while shrinking to
        // normal in 1 s, holds for 0.5 s, then grows and fades out in another second.
        bonus->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::RotateTo::create(1.0f, 1440.0f),
                                  engine::ScaleTo::create(1.0f, 1.0f)),
            engine::DelayTime::create(0.5f),
            engine::Spawn::create(engine::ScaleTo::create(1.0f, 3.0f), engine::FadeTo::create(1.0f, 0))));
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "login: sign-in panel left incomplete: %s", e.what());
    }
    showNotices();
}

void Login::addSignInCells(engine::Node* panel, int daysSigned) {
    // A copy, which has to outlive the pointer taken into it below. Being const, it makes
    // operator[] return null for a missing "b" instead of inserting one.
    const Json::Value signIn = status["signIn"];
    const Json::Value* cells = signIn.isObject() && signIn["b"].isObject() ? &signIn["b"] : nullptr;
    if (!cells) {
        engine::log(engine::LogLevel::Warn, "login: the sign-in reply has no day cells");
        return;
    }
    // The limit of 25 fills five rows of five. The first cell is at (40, 700) and the last at
    // (520, 220).
    const int count = std::min(static_cast<int>(cells->size()), kMaxSignCells);
    float x = 40, y = 700;
    for (int i = 1; i <= count; ++i) {
        const engine::Point at(x, y);
        // An unreadable reward costs only its picture; the day number and the "got" mark are still
        // drawn, so the grid keeps its shape.
        try {
            const std::string image =
                signInRewardImage(json::getInt(json::getObject(*cells, std::to_string(i).c_str()), "t"));
            if (!image.empty()) {
                engine::Sprite* reward = engine::Sprite::createWithSpriteFrameName(image);
                reward->setAnchorPoint(engine::Point(0, 0));
                reward->setScale(0.9f);
                reward->setPosition(at);
                panel->addChild(reward);
            }
        } catch (const std::exception& e) {
            engine::logf(engine::LogLevel::Warn, "login: sign-in day %d has no readable reward: %s", i,
                         e.what());
        }
        if (i <= daysSigned) {
            engine::Sprite* got = engine::Sprite::createWithSpriteFrameName("icon_got.png");
            got->setAnchorPoint(engine::Point(0, 0));
            got->setScale(0.9f);
            got->setPosition(at);
            panel->addChild(got);
        }
        engine::LabelTTF* day = shadowLabel(std::to_string(i), 40);
        day->setColor(engine::Color3B(255, 250, 205));
        day->setAnchorPoint(engine::Point(0, 0));
        day->setPosition(engine::Point(x, y + 70));
        panel->addChild(day);
        // Every fifth cell ends a row: day 5 is at (520, 700), day 6 at (40, 580) and day 7 at
        // (160, 580).
        if (i % 5 == 0) {
            x = 40;
            y -= 120;
        } else {
            x += 120;
        }
    }
}

bool Login::noticeMap(const std::string& urls, std::map<std::string, std::string>& notices) {
    notices.clear();
    Json::Value list;
    if (!json::parse(urls, list) || !list.isArray()) return false;
    int key = 0;
    for (Json::ArrayIndex j = 0; j < list.size(); ++j) {
        try {
            const std::string title = json::getString(list[j], "title");
            const std::string url = json::getString(list[j], "url");
            if (!isWebAddress(url)) {
                engine::logf(engine::LogLevel::Warn, "login: notice %u skipped: not an http or https address",
                             j);
                continue;
            }
            // An address that already has a query gets "&cid=", one without gets "?cid=". Since
            // key advances only for kept notices, entries 0 and 2 of a list whose entry 1 is
            // skipped get the keys "0" and "1".
            const char* joint = url.find('?') == std::string::npos ? "?cid=" : "&cid=";
            notices[std::to_string(key++)] = title + "," + url + joint + std::to_string(CLIENT_ID);
        } catch (const std::exception& e) {
            engine::logf(engine::LogLevel::Warn, "login: notice %u skipped: %s", j, e.what());
        }
    }
    return true;
}

void Login::showNotices() {
    std::map<std::string, std::string> notices;
    // A valid but empty array returns true, so the web view is still opened, with no notices in
    // it.
    if (!noticeMap(ConfigDao::getStringForKey("urls"), notices)) return;
    QZWebView::displayNotificationWebView(30, 100, 660, 1000);
    QZWebView::setNotices(notices);
}

void Login::signIn() {
    SoundUtils::shareInstance()->clickEffect();
    // The start-up requests were sent when the panel was built, so the wait begins now with no
    // first delay and may find its replies already in RET.
    awaitStartupData(nullptr, 9999, 0, 0);
    setVisibleIfPresent(kServerLoginTag, true);
    setVisibleIfPresent(kServerRegisterTag, true);
    RET["x005"] = -1;
    send("x005", "{}");
    engine::Scene* scene = runningScene();
    engine::Node* layout = scene ? scene->getChildByTag(kSignLayoutTag) : nullptr;
    engine::Node* panel = layout ? layout->getChildByTag(kSignPanelTag) : nullptr;
    if (!panel) return;
    // The panel swells for 0.2 s, then shrinks away in 1 s with four backward turns, and only then
    // is its layout removed.
    panel->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.1f),
        engine::Spawn::create(engine::ScaleTo::create(1.0f, 0), engine::RotateTo::create(1.0f, -1440.0f)),
        engine::CallFunc::create([this] { delSignInPanel(); })));
}

void Login::delSignInPanel() {
    // Removing the layout takes the panel and its children with it.
    if (engine::Scene* scene = runningScene())
        if (engine::Node* layout = scene->getChildByTag(kSignLayoutTag)) layout->removeFromParent();
    status["canExit"] = false;
    QZWebView::showNotification();
}

void Login::checkLogin(float) {
    // switchScheduled_ keeps the scene change from being scheduled twice; it is never set back, so
    // one layer switches once.
    if (switchScheduled_ || !json::getBool(status, "signReceived") || !json::getBool(status, "dataReceived"))
        return;
    switchScheduled_ = true;
    unschedule(schedule_selector(Login::checkLogin));
    scheduleOnce(schedule_selector(Login::startManageScene), 1.0f);
}

void Login::startManageScene(float) {
    // This may free an overlay attached to this layer, so loading_ is cleared right after to avoid
    // a dangling pointer.
    removeAllChildren();
    loading_ = nullptr;
    const SceneFactory& factory = nextSceneFactory();
    engine::Scene* next = factory ? factory() : defaultNextScene();
    // If the factory yields no scene, the current one stays running, already emptied of this
    // layer's children.
    if (next) engine::Director::getInstance()->replaceScene(next);
}
