// Chapter one's mask over the home tab and the way into the club's first league match.
#include "Classes/Util/PageKit/PageFactory.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "story/ChapterOneLayer.h"

namespace {

// The mask covers the frame down to this many units from its top; the bottom bar has its own panel.
constexpr float kMaskDepth = 775;
// "select.png" is 294 x 80 units.
constexpr float kHighlightWidth = 294;
constexpr float kHighlightHeight = 80;

engine::Action* blinking() {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.4f), engine::FadeOut::create(0.2f)));
}

}  // namespace

void ChapterOneLayer::initMask() {
    mask_ = ui::Layout::create();
    mask_->setVisible(false);
    mask_->setTouchPriority(kOverlayPriority);
    mask_->setTouchEnabled(true);
    highlight_ = ui::Button::create("select.png", "", "", ui::TextureResType::Plist);
    highlight_->runAction(blinking());
    highlight_->addClickListener([this](ui::Widget*) { startMatchUp(); });
    holes_ =
        std::make_unique<story::HoleMask>(mask_, highlight_, kHighlightWidth, kHighlightHeight, kMaskDepth);
    bottomPanel_ = story::HoleMask::darkPanel(engine::Size(720, 130));
    bottomPanel_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    bottomPanel_->setPosition(story::at(360, 65));
    mask_->addChild(bottomPanel_);
    maskFinger_ = engine::Sprite::create("finger.png");
    maskFinger_->setPosition(story::at(360, 800));
    maskFinger_->setAnchorPoint(engine::Point(0.25f, 0.25f));
    maskFinger_->setScale(2.0f);
    maskFinger_->runAction(story::fingerBob(20, 10));
    mask_->addChild(maskFinger_);
    maskButtonWidget_ = story::fullScreenButton();
    maskButtonWidget_->addClickListener([this](ui::Widget* sender) { onClick(sender); });
    mask_->addChild(maskButtonWidget_);
    maskButton_ = maskButtonWidget_;
    // The first hole lies over the league match button.
    setLayoutPosition({20, 380, 700, 475});
    addChild(mask_);
}

void ChapterOneLayer::setLayoutPosition(const story::Hole& hole) {
    if (holes_) holes_->place(hole);
}

void ChapterOneLayer::maskStart() { mask_->setVisible(true); }

void ChapterOneLayer::startMatchUp() {
    if (json::intOf(status, "schedule_init") != 0) {
        openMatchDialog();
        return;
    }
    ReplyWait::send(
        this, {{"g002", "{}"}},
        [this](const ReplyWait::Result& result) {
            // A time-out has shown its notice already; the mask stays for another tap.
            if (result.outcome != ReplyWait::Outcome::Answered) return;
            if (result.code("g002") != 0) {
                UtilTips::showTip(ReplyWait::kExceptionText);
                return;
            }
            status["schedule_init"] = 2;
            openMatchDialog();
        },
        ReplyWait::halfSecond());
}

void ChapterOneLayer::openMatchDialog() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    engine::Node* dialog = hub::PageFactory::make(pages::kMatchupStartLayer, 1);
    if (!dialog) return;  // logged by the registry; the mask stays
    scene->addChild(dialog, kDialogZ, kDialogTag);
    // The highlight over the dialog's start button, 223 x 94 units centred at (221, 185).
    engine::Sprite* start = engine::Sprite::createWithSpriteFrameName("select.png");
    start->setScaleX(223.0f / kHighlightWidth);
    start->setScaleY(94.0f / kHighlightHeight);
    start->setPosition(story::at(221, 185));
    start->runAction(blinking());
    dialog->addChild(start, 0, kDialogHighlightTag);
    // The dialog's own tutorial handler at the same priority takes the touches from here on.
    setTouchEnabled(false);
    mask_->setVisible(false);
}
