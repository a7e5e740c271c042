/*
 * Shows the account form and carries out login and registration with it. Both buttons run through
 * the same steps: check the input, build the request, wait for the reply, then act on its result
 * code. A successful registration goes straight on to an ordinary login with the same input, and a
 * successful login replaces the form with the server screen. The input is held in email_ and
 * password_ between check and request, so checkData has to succeed before sendAccountRequest runs.
 */
#include "scenes/login/LoginLayer.h"

#include "Classes/Util/CommonUtils.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilExitTipLayer.h"
#include "Classes/Util/UtilLoading.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/Md5.h"
#include "app/RuleTables.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "scenes/login/LoginWidgets.h"
#include "scenes/login/ServerLoginLayer.h"

namespace {

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

ui::EditBox* formBox(bool password) {
    ui::EditBox* box = loginui::inputBox(engine::Size(400, 80));
    if (password) {
        box->setInputFlag(ui::EditBoxInputFlag::Password);
    } else {
        box->setInputMode(ui::EditBoxInputMode::EmailAddress);
        box->setInputFlag(ui::EditBoxInputFlag::Sensitive);
    }
    return box;
}

}  // namespace

bool LoginLayer::init() {
    if (!engine::Layer::init()) return false;
    ui::Layout* form = loginui::rootLayout();
    addChild(form, 0);

    form->addChild(loginui::colorPanel(engine::Size(650, 450), Global::bhpz(360, 300)));
    engine::LabelTTF* emailLabel = loginui::formLabel("邮箱：");
    const engine::Size label = emailLabel->getContentSize();
    const int w = static_cast<int>(label.width), h = static_cast<int>(label.height);
    emailLabel->setPosition(Global::bhpz(static_cast<int>(w / 2 + 80), static_cast<int>(430 - h / 2)));
    form->addChild(emailLabel);
    engine::LabelTTF* passwordLabel = loginui::formLabel("密码：");
    passwordLabel->setPosition(Global::bhpz(static_cast<int>(w / 2 + 80), static_cast<int>(320 - h / 2)));
    form->addChild(passwordLabel);

    ui::Button* login = loginui::captionButton("btn_green", "登　录", 40);
    // The login button's width is used for both buttons, which assumes they are equally wide. With
    // centre anchors the outer edges lie at 120 and 600, symmetric around 360: for a width of 200
    // the centres are 220 and 500.
    const int b = static_cast<int>(login->getContentSize().width);
    login->setPosition(Global::bhpz(static_cast<int>(b / 2 + 120), 170));
    login->addClickListener([this](ui::Widget*) { loginFunc(); });
    form->addChild(login);
    ui::Button* reg = loginui::captionButton("btn_red", "注　册", 40);
    reg->setPosition(Global::bhpz(static_cast<int>(600 - b / 2), 170));
    reg->addClickListener([this](ui::Widget*) { registerFunc(); });
    form->addChild(reg);

    emailBox_ = formBox(false);
    emailBox_->setPosition(Global::bhpz(w + 300, static_cast<int>(430 - h / 2)));
    addChild(emailBox_, 99, kEmailBoxTag);
    passwordBox_ = formBox(true);
    passwordBox_->setPosition(Global::bhpz(w + 300, static_cast<int>(320 - h / 2)));
    addChild(passwordBox_, 99, kPasswordBoxTag);
    return true;
}

void LoginLayer::showFormTip(const std::string& text) {
    engine::Scene* scene = runningScene();
    UtilTips* tip = UtilTips::create();
    if (!scene || !tip) return;
    tip->setHiddenButton(false);
    tip->setTip(text);
    scene->addChild(tip, 9999);
}

bool LoginLayer::checkData() {
    email_ = emailBox_->getText();
    const std::string& typed = passwordBox_->getText();
    // Cleared before the checks, so a refused input leaves no hash from an earlier attempt.
    password_.clear();
    if (email_.empty()) {
        showFormTip("请输入邮箱！");
        return false;
    }
    if (!CommonUtils::emailMatch(email_)) {
        showFormTip("邮箱格式不正确！");
        return false;
    }
    if (typed.empty()) {
        showFormTip("请输入密码！");
        return false;
    }
    // size() counts bytes: five are refused, six pass.
    if (typed.size() <= 5) {
        showFormTip("密码应为6位以上！");
        return false;
    }
    // The member keeps the MD5 digest, which is what the request carries, rather than the typed
    // text.
    password_ = md5(typed);
    return true;
}

void LoginLayer::loginFunc() { submit(false); }

void LoginLayer::registerFunc() { submit(true); }

void LoginLayer::submit(bool registration) {
    // Login::init sets this entry to 1; until then a click does nothing, not even a sound.
    if (RET["notificationDone"] != 1) return;
    SoundUtils::shareInstance()->clickEffect();
    if (!checkData()) return;
    if (uniqueCode.empty()) {
        UtilTips::showTip("未取到设备信息！");
        return;
    }
    sendAccountRequest(registration);
}

void LoginLayer::sendAccountRequest(bool registration) {
    Json::Value body(Json::objectValue);
    body["username"] = email_;
    body["password"] = password_;
    body["uc"] = uniqueCode;
    // The client id goes only with a registration.
    if (registration) body["clientID"] = CLIENT_ID;
    const std::string code = registration ? "i002" : "i006";
    // While the version is not known it is asked for first and awaited with the account reply.
    ReplyWait* wait = ReplyWait::send(
        this, {{"i001", "", versionCheck == 0}, {code, json::write(body)}},
        [this, registration](const ReplyWait::Result& result) {
            // Cleared before the handlers run. A successful registration starts a login from
            // inside its handler, which stores a new overlay in loading_; clearing afterwards
            // would lose that pointer.
            loading_ = nullptr;
            if (registration)
                receiveRegisterData(result);
            else
                receiveLoginData(result);
        },
        ReplyWait::halfSecond());
    loading_ = wait ? wait->getOverlay() : nullptr;
}

void LoginLayer::receiveLoginData(const ReplyWait::Result& result) {
    if (result.outcome != ReplyWait::Outcome::Answered) return;
    switch (result.code("i006")) {
        case 0:
            // With an outdated version the form stays, behind the upgrade pop-up. Otherwise the
            // server screen is added first and the form removed last, because removal may destroy
            // this object and no member may be touched after it.
            if (checkVersion()) {
                if (engine::Scene* scene = runningScene())
                    if (ServerLoginLayer* servers = ServerLoginLayer::create())
                        scene->addChild(servers, 0, 3200);
                removeFromParent();
            }
            break;
        case 1:
            UtilTips::showTip("邮箱或密码输入不正确！");
            break;
        case 2:
            UtilTips::showTip("系统异常！");
            break;
        // Other codes leave the form as it is without a message, unlike registration, where they
        // show the general error.
        default:
            break;
    }
}

void LoginLayer::receiveRegisterData(const ReplyWait::Result& result) {
    if (result.outcome != ReplyWait::Outcome::Answered) return;
    switch (result.code("i002")) {
        case 0:
            // This repeats the whole submit path, so the boxes are validated again and a second
            // request, "i006", follows the finished "i002".
            if (checkVersion()) loginFunc();  // the same boxes, read again
            break;
        case 1:
            UtilTips::showTip("该邮箱已被注册！");
            break;
        default:
            UtilTips::showTip("系统异常！");
            break;
    }
}

bool LoginLayer::checkVersion() { return loginui::checkVersion(); }
