/*
 * Lays out the seven buttons of the system tab and turns a press into a hub page, a popup or a
 * request. Except for the exit button, the handlers first ask the shared clicks_ gate, so a
 * refused press neither sounds nor opens anything. The club information takes the longest path:
 * info sends the requests, and receiveClubStatue opens the dialog or puts up a tip once the wait
 * is over.
 */
#include "system/SystemMainLayer.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilExitTipLayer.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace {

const hub::PageRegistration kRegistration(pages::kSystemMainLayer,
                                          [](int) -> engine::Node* { return SystemMainLayer::create(); });

}  // namespace

// Without a running scene the text is dropped silently, since the tip hangs on the scene and not
// on a page.
void showOneButtonTip(const std::string& text, int tag) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    UtilTips* tip = UtilTips::create();
    tip->setHiddenButton(false);
    tip->setTip(text);
    scene->addChild(tip, hub::kTipZ, tag);
}

bool SystemMainLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    setTouchEnabled(true);
    tabpage::addTitleBar(this, "title_system.png");
    addChild(tabpage::backdrop(engine::Size(680, 800), Global::bhpz(20, 140), false));

    // With lowerLeft the point is the button's lower left corner instead of the button's own
    // anchor, which the wide friends picture uses. The handler is a member pointer, so one
    // listener shape serves all the buttons.
    auto place = [this](ui::Button* button, float x, float y, bool lowerLeft,
                        void (SystemMainLayer::*handler)(engine::Node*)) {
        if (lowerLeft) button->setAnchorPoint(engine::Point(0, 0));
        button->setPosition(Global::bhpz(x, y));
        button->addClickListener([this, handler](ui::Widget* sender) { (this->*handler)(sender); });
        addChild(button, 4);
    };
    place(tabpage::frameButton("游戏攻略"), 190, 800, false, &SystemMainLayer::guide);
    place(tabpage::frameButton("制作组"), 530, 800, false, &SystemMainLayer::credits);
    place(tabpage::frameButton("游戏设置"), 190, 640, false, &SystemMainLayer::setting);
    place(tabpage::frameButton("综合信息"), 530, 640, false, &SystemMainLayer::info);
    place(tabpage::pictureButton("bg_system_friend.jpg"), 30, 360, true, &SystemMainLayer::friends);
    place(tabpage::frameButton("兑换礼包"), 190, 240, false, &SystemMainLayer::cdkey);
    place(tabpage::frameButton("退出", 35, "btn_red2.png", "btn_red_click2.png"), 530, 240, false,
          &SystemMainLayer::exitAppAction);
    clicks_.reset();
    return true;
}

void SystemMainLayer::show(int previousTag) {
    ManageBaseLayer::show(previousTag);
    setBg(hub::kBgSystem);
    setMenu(hub::kTabSystem);
}

void SystemMainLayer::openPage(const hub::PageName& name, int tag) {
    // Asked before the sound, so that a press the gate turns down stays silent.
    if (!clicks_.accept()) return;
    SoundUtils::shareInstance()->clickEffect();
    tabpage::openHubPage(name, tag, hub::kSystemPage);
}

void SystemMainLayer::guide(engine::Node*) {
    if (!clicks_.accept()) return;
    SoundUtils::shareInstance()->clickEffect();
    // Checked before the top bar is switched off: it is the guide that switches it on again, so
    // with no guide to open the bar would stay dead.
    if (!hub::PageFactory::has(pages::kGuideLayer)) {
        hub::PageFactory::logMissing(pages::kGuideLayer);
        return;
    }
    // The top-bar area stays untouchable while the guide is up; the guide turns it on again.
    engine::Node* layer = hubLayer();
    // The cast of a null pointer gives null, so one test covers a missing layer, a missing child
    // and a child that is no widget.
    if (auto* area = dynamic_cast<ui::Widget*>(layer ? layer->getChildByTag(hub::kTopBarAreaTag) : nullptr)) {
        area->setTouchEnabled(false);
    }
    tabpage::openHubPage(pages::kGuideLayer, hub::kGuidePage, hub::kSystemPage);
}

void SystemMainLayer::credits(engine::Node*) { openPage(pages::kCreditsLayer, hub::kCreditsPage); }
void SystemMainLayer::setting(engine::Node*) { openPage(pages::kSetting, hub::kSettingPage); }
void SystemMainLayer::friends(engine::Node*) { openPage(pages::kFriendLayer, hub::kFriendPage); }

void SystemMainLayer::cdkey(engine::Node*) {
    if (!clicks_.accept()) return;
    SoundUtils::shareInstance()->clickEffect();
    // Opened as a popup at dialog height, not as a hub page, which is why this handler repeats the
    // gate and the sound instead of calling openPage.
    tabpage::openPopup(pages::kCDKeyLayer, hub::kDialogZ, hub::kDialogTag);
}

// Nothing quits here; the press just puts the exit popup on the running scene, and without a scene
// nothing is shown.
void SystemMainLayer::exitAppAction(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    UtilExitTipLayer* popup = UtilExitTipLayer::create("");
    if (scene && popup) scene->addChild(popup, hub::kTipZ, hub::kNoticeTag);
}

void SystemMainLayer::info(engine::Node*) {
    if (!clicks_.accept()) return;
    ReplyWait::Options options = ReplyWait::halfSecond();
    options.timeoutNotice = false;  // this page's own tip (tag 10) says it
    const bool friendsLoaded = json::getBool(status, "friendInited");
    // The friend list is requested along with the statistics while it isn't loaded, because the
    // dialog reads the friend count when it is built. The code of "x003" alone is passed on.
    ReplyWait* wait = ReplyWait::send(
        this, {{"x003", ""}, {"a007", "", !friendsLoaded}},
        [this](const ReplyWait::Result& result) {
            receiveClubStatue(result.code("x003"), result.outcome == ReplyWait::Outcome::Answered);
        },
        options);
    // The click sounds after sending and depends on its result: when send returns null, the press
    // stays silent.
    if (wait) SoundUtils::shareInstance()->clickEffect();
}

void SystemMainLayer::receiveClubStatue(int x003, bool answered) {
    // The outcome is tested first, so the reply code counts only when an answer came. A code other
    // than 0 then gets its own tip, and 0 opens the dialog, which reads its figures while it is
    // being created.
    if (!answered) {
        showOneButtonTip(ReplyWait::kTimeoutText, kTipTag);
        return;
    }
    if (x003 != 0) {
        showOneButtonTip(ReplyWait::kExceptionText, kTipTag);
        return;
    }
    tabpage::openPopup(pages::kSystemClubInfoLayer, hub::kDialogZ, hub::kClubInfoTag);
}
