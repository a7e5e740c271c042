/*
 * Builds a dialog that shows one club and can send it a friend request. The frame and buttons come
 * first, and updateView must then run once with the club, because it stores the ID that the
 * request needs and adds its labels and pictures without removing earlier ones. The add button
 * either refuses the player's own club at once or asks the server, whose answer code is turned
 * into a tip. Confirming that tip takes the whole dialog away, as the close button does directly.
 */
#include "system/FriendShowLayer.h"

#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "platform/engine/Sprite.h"

namespace {

const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kLightBlue(120, 230, 255);
const engine::Color3B kWhite(255, 255, 255);

// Anchors the label at its middle, so `centre` is the middle of the box and `alignment` only moves
// the text inside it.
void boxed(engine::Node* parent, const std::string& text, const engine::Size& box,
           engine::TextHAlignment alignment, const engine::Point& centre,
           const engine::Color3B& colour = kWhite) {
    ui::Label* label = hub::boxLabel(text, 35, box, alignment, colour);
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->setPosition(centre);
    parent->addChild(label, 1);
}

}  // namespace

bool FriendShowLayer::init() {
    if (!ui::Layout::init()) return false;
    const engine::Size window = popup::windowSize();
    setContentSize(window);
    setTouchPriority(popup::kTipPriority);
    setTouchEnabled(true);
    addChild(popup::dimmingPanel(200));

    engine::Sprite* frame = engine::Sprite::create("bg_friend.png");
    frame->setPosition(popup::windowCentre());
    addChild(frame);

    // Window points: this dialog places its buttons without design units.
    ui::Button* add = hub::pageButton("yellow", "添加", 30);
    // The buttons sit 180 either side of the window's middle: in a window 720 wide, at x 180 and
    // 540.
    add->setPosition(engine::Point(window.width / 2 - 180, window.height / 2 - 200));
    add->addClickListener([this](ui::Widget* sender) { sendFriendRequest(sender); });
    addChild(add, 1);
    ui::Button* closeButton = hub::pageButton("red", "关闭", 30);
    closeButton->setPosition(engine::Point(window.width / 2 + 180, window.height / 2 - 200));
    closeButton->addClickListener([this](ui::Widget* sender) { close(sender); });
    addChild(closeButton, 1);
    return true;
}

// A null club leaves the card blank and the stored ID unset.
void FriendShowLayer::updateView(Friend* club) {
    if (!club) return;
    // The request and the own-club check use this ID, while the card shows the one that was typed.
    clubId_ = club->fuid;
    boxed(this, tabpage::format("好友ID：%s", club->typedId.c_str()), engine::Size(600, 45),
          engine::TextHAlignment::Center, engine::Point(360, 850));
    engine::Sprite* head = engine::Sprite::createWithSpriteFrameName("bg_head.png");
    head->setScale(1.2f);
    head->setPosition(engine::Point(150, 670));
    addChild(head, 1);
    engine::Sprite* badge = engine::Sprite::create(hub::flagPicture(club->flag));
    badge->setScale(1.1f);
    badge->setPosition(engine::Point(150, 670));
    addChild(badge, 2);

    struct Row {
        float y;
        const char* title;
        std::string value;
        engine::Color3B colour;
    };
    const Row rows[] = {
        {770, "昵称：", club->nickname, kGreen},
        {720, "俱乐部名称：", club->clubname, kYellow},
        {670, "排位赛排名：", tabpage::format("%i", club->pvpRank), kLightBlue},
        {620, "联赛等级：", tabpage::format("%i", club->gameLevel), kLightBlue},
        {570, "综合实力：", tabpage::format("%i", club->power), kLightBlue},
    };
    // The title box spans x 255 to 475 (365 ± 110) and is right-aligned; the value box starts at
    // 465 (585 - 120) and is left-aligned. Title and value therefore meet near x 470 whatever
    // their lengths.
    for (const Row& row : rows) {
        boxed(this, row.title, engine::Size(220, 45), engine::TextHAlignment::Right,
              engine::Point(365, row.y));
        boxed(this, row.value, engine::Size(240, 45), engine::TextHAlignment::Left, engine::Point(585, row.y),
              row.colour);
    }
}

// Every tip shown here gets the same OK, so the refusal of the own club also ends the dialog.
void FriendShowLayer::showTip(const std::string& text) {
    UtilTips* tip = tip_.put(text);
    if (!tip) return;
    tip->setHiddenButton(false);
    tip->setLeftButton("确定", [this] { closeTips(); });
}

void FriendShowLayer::sendFriendRequest(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    // Checked before asking, so this case costs no request; the server's code 3 gives the same
    // text.
    if (clubId_ == ConfigDao::getStringForKey("uuid")) {
        showTip("您不能加自己为好友");
        return;
    }
    Json::Value body(Json::objectValue);
    body["u"] = clubId_;
    ReplyWait::ask(
        this, "a006", json::write(body), [this](int code) { receiveDataA006(code); }, ReplyWait::oneSecond());
}

void FriendShowLayer::receiveDataA006(int code) {
    switch (code) {
        case 0:
            showTip("发送添加好友信息成功！");
            break;
        case 1:
            showTip("您的好友数已达上限");
            break;
        case 2:
            showTip(ReplyWait::kExceptionText);
            break;
        case 3:
            showTip("您不能加自己为好友");
            break;
        default:
            showTip("");
            break;
    }
}

void FriendShowLayer::removeDialog() {
    // Leaving the parent may drop the last reference to this dialog; `keep` holds it until the
    // function returns.
    engine::RefPtr<engine::Node> keep(this);
    removeAllChildrenWithCleanup(true);
    removeFromParent();
}

// The tip goes first, while its holder still exists; removeDialog stays last because the dialog
// may be gone afterwards.
void FriendShowLayer::closeTips() {
    SoundUtils::shareInstance()->clickEffect();
    tip_.remove();
    removeDialog();
}

void FriendShowLayer::close(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    removeDialog();
}
