/*
 * Plays a list of texts one at a time, each as a timed animation that ends by enabling the finger
 * button. `init` builds the pieces hidden or parked and starts the first text; after that the
 * finger's tap drives the layer: `showNext` resets the pieces with `cleanAni`, then either runs
 * `showAni` for the next text or ends in `closeLayer`. The shared state is `index_`, which
 * `showAni` advances as it starts a text, so it names the next one. With two texts it is 1 during
 * the first and 2 during the second, and the tap at 2 closes.
 */
#include "scenes/hub/ManageMilestoneLayer.h"

#include <json/json.h>

#include "Classes/Util/PageKit/HubWidgets.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "net/SocketManager.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"

namespace {

// Marks the finger's fade-in, so that `showAni` can replace it without touching the endless
// bobbing that runs on the same button.
constexpr int kFingerFadeTag = 4501;
const engine::Point kCentre(360, 600);
// Parked is 720, one band width, to the right of the shown position, at the same height, so the
// text slides in horizontally.
const engine::Point kTextParked(1080, 465);
const engine::Point kTextShown(360, 465);

// The opening of a band: from a thin line to its full height with a little overshoot.
engine::Action* bandOpening(float firstHeight) {
    // The first step stretches the band to full width while it is still a thin line, and only then
    // does the height grow. The steps last 0.5 + 1 + 3 × 0.2 = 2.1 s, about when the banner and
    // text begin to appear at 2 s.
    return engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1, firstHeight), engine::ScaleTo::create(1, 1, 0.9f),
        engine::ScaleTo::create(0.2f, 1, 1.1f), engine::ScaleTo::create(0.2f, 1, 0.9f),
        engine::ScaleTo::create(0.2f, 1, 1));
}

}  // namespace

ManageMilestoneLayer* ManageMilestoneLayer::create(const std::vector<std::string>& texts) {
    return engine::finishCreate(new ManageMilestoneLayer(),
                                [&](ManageMilestoneLayer* layer) { return layer->init(texts); });
}

bool ManageMilestoneLayer::init(const std::vector<std::string>& texts) {
    if (!ui::Layout::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setTouchPriority(-128);
    setTouchEnabled(true);
    setContentSize(window);

    // Takes every tap that misses the finger, so none reaches the hub.
    ui::Layout* blocker = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 0), window);
    blocker->setAnchorPoint(engine::Point(0.5f, 0.5f));
    blocker->setPosition(engine::Point(window.width / 2, window.height / 2));
    blocker->setTouchEnabled(true);
    addChild(blocker);

    texts_ = texts;

    // The light band is 4 taller than the dark one on the same centre, so once both are open it
    // shows as an edge of 2 above and below. It is added first, which keeps it behind.
    lightBand_ = ui::Layout::createColorPanel(engine::Color4B(255, 255, 255, 150), engine::Size(720, 484));
    darkBand_ = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 200), engine::Size(720, 480));
    for (ui::Layout* band : {lightBand_, darkBand_}) {
        band->setAnchorPoint(engine::Point(0.5f, 0.5f));
        band->setPosition(kCentre);
        band->setVisible(false);
        addChild(band);
    }
    football_ = engine::Sprite::create("football.png");
    football_->setPosition(kCentre);
    football_->setVisible(false);
    addChild(football_);

    milestone_ = engine::Sprite::create("mile_stone.png");
    milestone_->setAnchorPoint(engine::Point(0.5f, 0));
    milestone_->setScale(1.4f);
    milestone_->setPosition(engine::Point(360, 540));
    milestone_->setOpacity(0);
    addChild(milestone_);

    banner_ = engine::Sprite::create("bg_server_list.png");
    banner_->setAnchorPoint(engine::Point(0.5f, 1));
    banner_->setPosition(engine::Point(360, 500));
    banner_->setOpacity(0);
    addChild(banner_);

    textLabel_ = hub::textLabel("", 30);
    textLabel_->setPosition(kTextParked);
    addChild(textLabel_);

    sun_ = engine::Sprite::create("sunshine.png");
    sun_->setScale(0.25f);
    sun_->setOpacity(0);
    sun_->setPosition(engine::Point(160, 740));
    addChild(sun_);

    finger_ = ui::Button::create("finger.png");
    finger_->setOpacity(0);
    finger_->setPosition(Global::bhpz(600, 120));
    finger_->setAnchorPoint(engine::Point(0.25f, 0.25f));
    finger_->setScale(2.0f);
    finger_->setTouchEnabled(false);
    finger_->addClickListener([this](ui::Widget*) { showNext(); });
    addChild(finger_);
    // Subtracting the converted origin leaves a displacement, which is what `MoveBy` needs,
    // instead of a screen position.
    engine::Point bob = Global::bhpz(0, -20) - Global::bhpz(0, 0);
    engine::FiniteTimeAction* down =
        engine::Spawn::create(engine::MoveBy::create(0.2f, bob), engine::RotateBy::create(0.2f, 10));
    // Each round plays the move and turn and then their reverse, so the finger returns to its
    // start and does not drift.
    finger_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(down, static_cast<engine::FiniteTimeAction*>(down->reverse()))));

    // Comes last because `showAni` uses the pieces created above without null checks.
    index_ = 0;
    showAni();
    return true;
}

void ManageMilestoneLayer::showAni() {
    if (index_ < 0 || index_ >= static_cast<int>(texts_.size())) return;
    textLabel_->setText(texts_[index_]);

    // The last run ended with a fade-out and a larger scale, so scale and opacity are both reset
    // before the football can play again. It is gone after 1 + 3 × 0.2 + 0.5 = 2.1 s.
    football_->stopAllActions();
    football_->setScale(0.01f);
    football_->setOpacity(255);
    football_->setVisible(true);
    football_->runAction(engine::Spawn::create(
        engine::RotateBy::create(1, 720),
        engine::Sequence::create(engine::ScaleTo::create(1, 0.65f), engine::ScaleTo::create(0.2f, 0.75f),
                                 engine::ScaleTo::create(0.2f, 0.7f), engine::ScaleTo::create(0.2f, 0.75f),
                                 engine::FadeOut::create(0.5f))));

    lightBand_->stopAllActions();
    lightBand_->setScale(0.01f);
    lightBand_->setVisible(true);
    // The thin line is 484 × 0.01 = 4.84 high here and 480 × 0.002 = 0.96 for the dark band, so
    // the light edge already shows while both are lines.
    lightBand_->runAction(bandOpening(0.01f));

    darkBand_->stopAllActions();
    darkBand_->setScale(0.001f);
    darkBand_->setVisible(true);
    darkBand_->runAction(bandOpening(0.002f));

    // `cleanAni` makes the finger transparent but leaves its touch on. Without this line a tap on
    // the unseen finger could skip a text that is still animating.
    finger_->setTouchEnabled(false);

    for (engine::Node* piece :
         {static_cast<engine::Node*>(milestone_), static_cast<engine::Node*>(banner_)}) {
        piece->stopAllActions();
        piece->runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::FadeIn::create(1)));
    }

    textLabel_->stopAllActions();
    // Slides in within 0.5 s, swings 40 to either side and settles on the centre, 2.8 s after the
    // start.
    textLabel_->runAction(engine::Sequence::create(
        engine::DelayTime::create(2), engine::MoveTo::create(0.5f, kTextShown),
        engine::MoveTo::create(0.1f, engine::Point(320, 465)),
        engine::MoveTo::create(0.1f, engine::Point(400, 465)), engine::MoveTo::create(0.1f, kTextShown)));

    // The rotation never ends by itself and `cleanAni` only hides the sun, so it must be stopped
    // here; otherwise each further text would add another rotation on top.
    sun_->stopAllActions();
    sun_->runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::FadeIn::create(0.5f)));
    sun_->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 360)));

    // Stopped by tag, since `stopAllActions` would also end the bobbing that only `init` starts.
    // Touch comes on after 2.5 + 0.5 = 3.0 s, the value of `kTapFromSeconds`, when the banner's
    // fade (2 + 1 s) is complete too.
    finger_->stopActionByTag(kFingerFadeTag);
    engine::Action* fingerIn =
        engine::Sequence::create(engine::DelayTime::create(2.5f), engine::FadeIn::create(0.5f),
                                 engine::CallFunc::create([this] { setClickable(); }));
    fingerIn->setTag(kFingerFadeTag);
    finger_->runAction(fingerIn);

    ++index_;
}

void ManageMilestoneLayer::cleanAni() {
    football_->setVisible(false);
    lightBand_->setVisible(false);
    darkBand_->setVisible(false);
    textLabel_->stopAllActions();
    textLabel_->setPosition(kTextParked);
    sun_->setOpacity(0);
    // The fade-ins of `showAni` do not reset opacity themselves, so the zero set here keeps these
    // pieces unseen during the next 2 s delay.
    banner_->setOpacity(0);
    milestone_->setOpacity(0);
    finger_->setOpacity(0);
}

void ManageMilestoneLayer::setClickable() { finger_->setTouchEnabled(true); }

void ManageMilestoneLayer::showNext() {
    cleanAni();
    if (index_ >= static_cast<int>(texts_.size())) {
        closeLayer();
    } else {
        showAni();
    }
}

void ManageMilestoneLayer::closeLayer() {
    Json::Value body(Json::objectValue);
    body["a"] = 1;
    // `isObject` is tested first because jsoncpp's `isMember` does not accept values such as
    // arrays or strings. When there are no markers, "m" is sent as an empty object.
    body["m"] = status.isObject() && status.isMember("ms") ? status["ms"] : Json::Value(Json::objectValue);
    SocketManager::getInstance()->sendMessage(json::write(body), "a015");
    // Must stay the last statement: leaving the parent can release this layer, so no member may be
    // used afterwards, here or in `showNext`.
    removeFromParentAndCleanup(true);
}
