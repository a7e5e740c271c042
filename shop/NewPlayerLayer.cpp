/*
 * Shows the card gained by a replacement and leads back to a new replacement page. init builds the
 * frame and the OK button, and updateView then adds the details, with their values turned into
 * text and bar lengths on the spot. Because everything is copied out of the card, later changes to
 * it don't show here. ok ends the view and puts the next page in its place.
 */
#include "shop/NewPlayerLayer.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "app/Global.h"
#include "platform/engine/Action.h"
#include "shop/DevelopmentParts.h"
#include "shop/ReplaceLayer.h"

namespace {

const engine::Size kCaptionBox(220, 45);
const engine::Size kValueBox(200, 45);
const auto kLeft = engine::TextHAlignment::Left;
const engine::Color3B kWhite(255, 255, 255);

}  // namespace

bool NewPlayerLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    tabpage::addTitleBar(this, "title_replace.png", 560);
    addChild(tabpage::backdrop(engine::Size(680, 800), Global::bhpz(20, 140), false));
    hideMenu();
    ui::Button* okButton = hub::pageButton("green", "确定", 35);
    okButton->addClickListener([this](ui::Widget* sender) { ok(sender); });
    tabpage::slideIn(this, okButton, 360, kOkTag);
    return true;
}

void NewPlayerLayer::updateView(const Card& card) {
    addChild(shop::pageLabel(card.playerName, 42, engine::Size(), engine::TextHAlignment::Center,
                             {255, 255, 0}, 360, 890));
    // The image name is kept for getHeadImage, the only detail of the card that outlives this
    // call.
    headImage_ = shop::headImage(card);
    addChild(shop::fileImage(headImage_, 154, 720, 1.2f));
    addChild(shop::frameImage(card.getHeadBorderImage(), 154, 720), 0, kBorderTag);

    struct Detail {
        float y;
        const char* caption;
        std::string value;
    };
    // The rows sit 45 apart, from 830 down to 605. A new row needs its own height, as the loop
    // below only places what the table says.
    const Detail details[] = {
        {830, "等　　级：", tabpage::format("%i", card.playerLevel)},
        {785, "经　　验：", tabpage::format("%i", card.experience)},
        {740, "位　　置：", card.getPosition()},
        {695, "风　　格：", card.getTypeString()},
        {650, "攻击素质：", tabpage::format("%i", card.offenseQuality)},
        {605, "防御素质：", tabpage::format("%i", card.defenseQuality)},
    };
    for (const Detail& d : details) {
        addChild(shop::pageLabel(d.caption, 35, kCaptionBox, kLeft, kWhite, 400, d.y));
        addChild(shop::pageLabel(d.value, 35, kValueBox, kLeft, kWhite, 560, d.y));
    }

    // One result feeds both the bar and its text: value against maximum for the length, needed for
    // the number still missing.
    const shop::NextLevel next = shop::nextLevel(card);
    struct Bar {
        float y;
        const char* caption;
        std::string fill;
        float maximum;
        float value;
        std::string text;
        int tag;
    };
    // Each bar carries its own maximum, and the text beside it is set separately. An attack of
    // 2500 is handed over against 5000, while the label shows the plain 2500.
    const Bar bars[] = {
        {560, "下次升级：", "progress_bar_green.png", static_cast<float>(next.maximum),
         static_cast<float>(next.value), tabpage::format("还需%d", next.needed), kNextLevelBarTag},
        {510, "运动生涯：", card.getAbilityProgressPng(), 10000,
         static_cast<float>(shop::careerUnits(card.sportLife)), card.getSportLifeString(), kCareerBarTag},
        {465, "攻击力　：", "progress_bar_blue.png", 5000, static_cast<float>(card.offense),
         tabpage::format("%i", card.offense), kAttackBarTag},
        {420, "防御力　：", "progress_bar_green.png", 5000, static_cast<float>(card.defense),
         tabpage::format("%i", card.defense), kDefenceBarTag},
    };
    for (const Bar& b : bars) {
        addChild(shop::pageLabel(b.caption, 35, kCaptionBox, kLeft, kWhite, 140, b.y));
        ui::LoadingBar* bar = shop::progressBar(b.fill, 350, b.y, 0.58f, 0.9f, b.maximum);
        bar->setValue(b.value);
        addChild(bar, 0, b.tag);
        addChild(shop::pageLabel(b.text, 35, kCaptionBox, kLeft, kWhite, 630, b.y));
    }
    addChild(shop::pageLabel(kDoneText, 40, engine::Size(), engine::TextHAlignment::Center, {0, 255, 0}, 360,
                             300));
}

void NewPlayerLayer::ok(engine::Node*) {
    // A second click that arrives after the view has closed would otherwise open another
    // replacement page.
    if (closed_) return;
    closed_ = true;
    // Fetched while this view is still in the tree; the next page is added to it after the view
    // has gone.
    engine::Node* layer = hubLayer();
    // Keeps the view alive through its own removal, which may release the last other reference.
    engine::RefPtr<NewPlayerLayer> self(this);
    removeAllChildren();
    removeFromParent();
    // With no hub layer the view just closes and no page follows.
    if (!layer) return;
    if (ReplaceLayer* fresh = ReplaceLayer::create()) {
        layer->addChild(fresh, hub::kPageZ, hub::kReplacePage);
        fresh->show(hub::kShopPage);
    }
}
