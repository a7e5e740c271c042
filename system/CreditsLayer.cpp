/*
 * Builds the credits page from a title bar, a stretched backdrop and one text for each entry of
 * the static table in lines. init starts all the slides together, and back returns to the system
 * tab and removes the page.
 */
#include "system/CreditsLayer.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/SoundUtils.h"
#include "app/Global.h"
#include "platform/engine/Action.h"
#include "platform/ui/Button.h"
#include "system/SubPageParts.h"

namespace {

const hub::PageRegistration kRegistration(pages::kCreditsLayer,
                                          [](int) -> engine::Node* { return CreditsLayer::create(); });

}  // namespace

const std::vector<CreditsLayer::Line>& CreditsLayer::lines() {
    // The gap inside a two-character role is one ideographic space; the second row of the thanks
    // begins with four of them, so that its names stand under those of the first row.
    static const std::vector<Line> kLines = {
        {"出品人：林远航", true, 848},         {"程　序：周明哲　陈思远", false, 752},
        {"美　术：苏晓雯　高子墨", true, 656}, {"策　划：王志强", false, 555},
        {"设　定：赵一帆", true, 454},         {"鸣　谢：全体公测玩家\n　　　　开源社区的朋友们", false, 358},
    };
    return kLines;
}

bool CreditsLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    tabpage::addTitleBar(this, "title_credits.png", 570);
    engine::Node* backdrop = subpage::addBackdrop(this, "bg_intro.png");
    backdrop->setScaleX(1.04f);
    backdrop->setScaleY(2.1f);
    for (const Line& line : lines()) {
        // A button without pictures serves as a plain text here; it gets no click listener.
        ui::Button* text = ui::Button::create();
        text->setTitleFontName(hub::kFont);
        text->setTitleFontSize(35);
        text->setTitleText(line.text);
        // Only x changes during the slide: a row with fromLeft false and y 752 goes from (720,
        // 752) to (360, 752).
        text->setPosition(Global::bhpz(line.fromLeft ? 0 : 720, line.y));
        addChild(text, 1);
        text->runAction(engine::MoveTo::create(kSlideSeconds, Global::bhpz(360, line.y)));
    }
    hideMenu();
    subpage::addBackButton(this, [this] { back(getChildByTag(subpage::kBackButtonTag)); });
    return true;
}

void CreditsLayer::back(engine::Node*) {
    SoundUtils::shareInstance()->clickEffect();
    // The tab page is called back first. removeFromParent comes last because it may free this
    // page, so no member may be used after it.
    tabpage::backToTabPage(hub::kSystemPage, hub::kCreditsPage);
    removeFromParent();
}
