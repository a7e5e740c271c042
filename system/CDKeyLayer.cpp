/*
 * Shows a dialog with a code field, sends a code of an accepted length to the server and turns the
 * answer into a tip. ok checks the length and asks with "v001"; receiveData then reads the shared
 * status document, for an error tip or for the refresh flags and message of a success. The tips go
 * through one kept slot, tip_. A static registration gives the hub the function that creates the
 * dialog.
 */
#include "system/CDKeyLayer.h"

#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "net/SocketManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Scale9Sprite.h"
#include "system/LenientJson.h"

namespace {

const hub::PageRegistration kRegistration(pages::kCDKeyLayer,
                                          [](int) -> engine::Node* { return CDKeyLayer::create(); });

constexpr const char* kInvalid = "您输入的卡密无效！";
constexpr int kEditBoxPriority = -129;

// The length is in bytes, so a character that takes several bytes counts more than once.
bool sentLength(size_t bytes) { return bytes == 17 || bytes == 5 || bytes == 6; }

// A refresh flag is set when its byte is above "0".
bool flagSet(char c) { return static_cast<unsigned char>(c) > static_cast<unsigned char>('0'); }

}  // namespace

CDKeyLayer::Exchange CDKeyLayer::readMessage(const Json::Value& msg) {
    Exchange exchange;
    if (!msg.isString()) {
        // An absent "msg" is passed over quietly; only a value of a wrong type is worth a log
        // line.
        if (!msg.isNull()) engine::log(engine::LogLevel::Warn, "gift code: \"msg\" is not a text");
        return exchange;
    }
    const std::string text = msg.asString();
    // The three flag reads and the substr below need at least three bytes.
    if (text.size() < 3) return exchange;
    // "101Done" asks for "s013" and "s012", not "t007", and shows "Done". A text of exactly three
    // characters sets flags but leaves the message empty.
    exchange.refreshS013 = flagSet(text[0]);
    exchange.refreshT007 = flagSet(text[1]);
    exchange.refreshS012 = flagSet(text[2]);
    exchange.message = text.substr(3);
    return exchange;
}

// Codes without a case, 1 and 6 among them, give an empty text, which receiveData takes as nothing
// to show. The limit is used by code 5 alone.
std::string CDKeyLayer::tipForCode(int code, const Json::Value& limit) {
    switch (code) {
        case 2:
            return ReplyWait::kExceptionText;
        case 3:
            return "活动过期";
        case 4:
            return "您输入的卡密不存在或已被使用！";
        case 5:
            return tabpage::format("此类卡密只可使用%d张！", lenient::numberOrNumericText(limit));
        case 7:
            return kInvalid;
        case 8:
            return "已经参加过邀请";
        default:
            return std::string();
    }
}

bool CDKeyLayer::init() {
    if (!ui::Layout::init()) return false;
    const engine::Size window = popup::windowSize();
    setContentSize(window);
    setTouchPriority(popup::kTipPriority);
    setTouchEnabled(true);
    addChild(popup::dimmingPanel(200));

    engine::Sprite* frame = engine::Sprite::create("bg_friend.png");
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("big_title_cdkey.png");
    // A sprite pointer alone does not prove that the picture was loaded, so isMissing is asked
    // too.
    if (!frame || frame->isMissing() || !title || title->isMissing()) {
        engine::log(engine::LogLevel::Warn, "gift code: the frame or the title picture is missing");
        return false;
    }
    frame->setPosition(popup::windowCentre());
    addChild(frame);
    title->setScale(1.3f);
    title->setPosition(Global::bhpz(360, 830));
    addChild(title, 1);

    codeInput_ = ui::EditBox::create(engine::Size(520, 80), "input.png");
    codeInput_->setInputMode(ui::EditBoxInputMode::Decimal);
    codeInput_->setReturnType(ui::KeyboardReturnType::Done);
    codeInput_->setFont(hub::kFont, 40);
    codeInput_->setPlaceHolder("请输入兑换码");
    codeInput_->setMaxLength(kMaxLength);
    codeInput_->setTouchPriority(kEditBoxPriority);
    codeInput_->setPosition(Global::bhpz(360, 650));
    addChild(codeInput_, 1);

    ui::Button* okButton = hub::pageButton("yellow", "确定", 30);
    okButton->setPosition(Global::bhpz(180, 400));
    okButton->addClickListener([this](ui::Widget* sender) { ok(sender); });
    addChild(okButton, 1);
    ui::Button* cancelButton = hub::pageButton("red", "取消", 30);
    cancelButton->setPosition(Global::bhpz(540, 400));
    cancelButton->addClickListener([this](ui::Widget* sender) { cancel(sender); });
    addChild(cancelButton, 1);
    return true;
}

void CDKeyLayer::showTip(const std::string& text) {
    if (UtilTips* tip = tip_.put(text)) tip->setHiddenButton(false);
}

void CDKeyLayer::ok(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    // Copied out before the field is emptied, because the length check and the request still need
    // it.
    const std::string code = codeInput_->getText();
    // The field empties whatever happens next: a code that fails is typed again.
    codeInput_->setText("");
    if (!sentLength(code.size())) {
        showTip(kInvalid);
        return;
    }
    Json::Value body(Json::objectValue);
    body["sn"] = code;
    ReplyWait::ask(
        this, "v001", json::write(body), [this](int code) { receiveData(code); }, ReplyWait::oneSecond());
}

void CDKeyLayer::receiveData(int code) {
    // The callback brings only the code; the other fields of the answer are read from the shared
    // status document.
    const Json::Value& shared = status;
    if (code != 0) {
        const std::string text = tipForCode(code, shared["limit"]);
        if (!text.empty()) showTip(text);
        return;
    }
    const Exchange exchange = readMessage(shared["msg"]);
    SocketManager* link = SocketManager::getInstance();
    if (exchange.refreshS013) link->sendMessage("", "s013");
    if (exchange.refreshT007) link->sendMessage("", "t007");
    if (exchange.refreshS012) link->sendMessage("", "s012");
    showTip(exchange.message);
}

void CDKeyLayer::cancel(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    // Keeps the dialog alive until the end of this method: it runs from a click on one of the
    // children removed next, and removeFromParent may release the last other reference.
    engine::RefPtr<engine::Node> keep(this);
    removeAllChildrenWithCleanup(true);
    removeFromParent();
}
