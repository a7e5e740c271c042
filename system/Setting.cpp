/*
 * Shows two on/off switches and keeps their state in the user defaults, not in the page. init
 * builds each switch from its stored value; click reads that value again, writes the opposite and
 * repaints the pressed button. The tags tie it together: click tells the switches apart by the
 * button's tag, and showState finds the two pictures by theirs.
 */
#include "system/Setting.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/UserDefault.h"
#include "platform/ui/Button.h"
#include "system/SubPageParts.h"

namespace {

const hub::PageRegistration kRegistration(pages::kSetting,
                                          [](int) -> engine::Node* { return Setting::create(); });

// The stored switch: 1 is on; a key never written reads -1, which is off.
bool switchOn(const char* key) { return engine::UserDefault::getInstance()->getIntegerForKey(key, -1) == 1; }

// Flushes after each write, so a changed switch doesn't wait for some later write to be saved.
void store(const char* key, int value) {
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    defaults->setIntegerForKey(key, value);
    defaults->flush();
}

// The switch's two pictures show its state: exactly one of them is visible.
void showState(engine::Node* button, int offTag, int onTag, bool on) {
    // A picture that isn't found is skipped, so a button lacking one of them still updates the
    // other.
    if (engine::Node* off = button->getChildByTag(offTag)) off->setVisible(!on);
    if (engine::Node* shown = button->getChildByTag(onTag)) shown->setVisible(on);
}

// The tags given here must be the ones click uses for the same switch, or a press would leave the
// pictures as they were.
ui::Button* addSwitch(Setting* page, const char* caption, int tag, int offTag, int onTag, float y, bool on) {
    ui::Button* button = ui::Button::create();
    button->setContentSize(engine::Size(420, 100));
    button->setTitleFontName(hub::kFont);
    button->setTitleFontSize(40);
    button->setTitleText(caption);
    button->enableTitleShadow(engine::Size(2, 2), 0.1f, 0.1f);
    button->setPosition(Global::bhpz(360, y));
    // Both pictures are created at the same point and stay on the button for good. The showState
    // call after the loop is what hides one of them, and later presses just swap their visibility.
    for (int pictureTag : {offTag, onTag}) {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(
            pictureTag == offTag ? "icon_click.png" : "icon_clicked.png");
        picture->setPosition(engine::Point(70, 50));
        button->addChild(picture, 1, pictureTag);
    }
    showState(button, offTag, onTag, on);
    button->addClickListener([page](ui::Widget* sender) { page->click(sender); });
    page->addChild(button, 1, tag);
    return button;
}

}  // namespace

bool Setting::init() {
    if (!ManageBaseLayer::init()) return false;
    tabpage::addTitleBar(this, "title_config.png", 560);
    subpage::addBackdrop(this, "bg_transfer.jpg");
    addSwitch(this, "游戏音效", kEffectSwitch, kEffectOff, kEffectOn, 650, switchOn(SoundUtils::kEffectKey));
    addSwitch(this, "背景音乐", kMusicSwitch, kMusicOff, kMusicOn, 500, switchOn(SoundUtils::kMusicKey));
    hideMenu();
    subpage::addBackButton(this, [this] { back(getChildByTag(subpage::kBackButtonTag)); });
    return true;
}

void Setting::click(engine::Node* sender) {
    if (!sender) return;
    // The click sounds by the switch as it was: turning effects on is silent, turning them off clicks.
    SoundUtils::shareInstance()->clickEffect();
    if (sender->getTag() == kEffectSwitch) {
        // Works from the stored value, not from the picture: a stored 1 becomes 0, while 0, the -1
        // of an unwritten key or another number becomes 1.
        const bool on = !switchOn(SoundUtils::kEffectKey);
        store(SoundUtils::kEffectKey, on ? 1 : 0);
        showState(sender, kEffectOff, kEffectOn, on);
    } else if (sender->getTag() == kMusicSwitch) {
        const bool on = !switchOn(SoundUtils::kMusicKey);
        store(SoundUtils::kMusicKey, on ? 1 : 0);
        showState(sender, kMusicOff, kMusicOn, on);
        if (on)
            SoundUtils::shareInstance()->playBg();
        else
            SoundUtils::shareInstance()->stopBg();
    }
}

void Setting::back(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    tabpage::backToTabPage(hub::kSystemPage, hub::kSettingPage);
    // Comes last because leaving the parent may release the page, so nothing after it may touch a
    // member.
    removeFromParent();
}
