/*
 * Builds a modal box with title, text and two buttons, and lets callers change them before it is
 * shown. Each click goes first to the caller's handler and only without one to the built-in close.
 * `showTip` is the ready-made path: it creates, configures and attaches a one-button box itself.
 */
#include "Classes/Util/UtilTips.h"

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace {
// x 340 is half of the 680-wide panel; the pair stands at 210 and 470, 130 to either side of it.
const engine::Point kOneButton(340, 60);
}  // namespace

bool UtilTips::init() {
    if (!ui::Layout::init()) return false;
    popup::setUpModal(this, popup::kTipPriority);

    panel_ = popup::tipPanel();
    titleLabel_ = popup::addTipTitle(panel_, "提示");
    tipLabel_ = popup::addTipMessage(panel_, "");

    buttons_.build(
        panel_, 40, engine::Point(210, 60), engine::Point(470, 60), [this] { clickLeft(); },
        [this] { clickRight(); });

    addChild(panel_, 9000);
    return true;
}

void UtilTips::setTip(const std::string& text) { tipLabel_->setText(text); }

void UtilTips::setTitle(const std::string& text) { titleLabel_->setText(text); }

void UtilTips::setTipHAlign(engine::TextHAlignment alignment) {
    tipLabel_->setTextHorizontalAlignment(alignment);
}

void UtilTips::setTipVAlign(engine::TextVAlignment alignment) {
    tipLabel_->setTextVerticalAlignment(alignment);
}

void UtilTips::setLeftButton(const std::string& text, engine::Ref* target, engine::SEL_CallFunc handler) {
    setLeftButton(text, popup::bind(target, handler));
}

void UtilTips::setLeftButton(const std::string& text, popup::Handler handler) {
    buttons_.setOk(text, std::move(handler));
}

void UtilTips::setRightButton(const std::string& text, engine::Ref* target, engine::SEL_CallFunc handler) {
    setRightButton(text, popup::bind(target, handler));
}

void UtilTips::setRightButton(const std::string& text, popup::Handler handler) {
    buttons_.setCancel(text, std::move(handler));
}

void UtilTips::setHiddenButton(bool hidden) { buttons_.hide(hidden, kOneButton); }

void UtilTips::clickLeft() {
    // After a handler has run, this method touches no member, which matters because the handler
    // may already have removed the tip.
    if (!popup::runHandler(buttons_.okHandler, "tip OK")) popup::close(this, panel_);
}

void UtilTips::clickRight() {
    if (!popup::runHandler(buttons_.cancelHandler, "tip Cancel")) popup::close(this, panel_);
}

UtilTips* UtilTips::showTip(const std::string& text) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        engine::log(engine::LogLevel::Warn, "showTip: no running scene, the notice is dropped");
        return nullptr;
    }
    // The tag is what keeps notices to one at a time. Callers must expect null here, as well as
    // without a running scene.
    if (scene->getChildByTag(popup::kNoticeTag) != nullptr) return nullptr;
    UtilTips* tip = UtilTips::create();
    if (tip == nullptr) return nullptr;
    tip->setHiddenButton(false);
    tip->setTip(text);
    tip->setTag(popup::kNoticeTag);
    // Replaces the priority `init` gave the tip during `create`, so it has to come after it.
    tip->setTouchPriority(popup::kNoticePriority);
    scene->addChild(tip, popup::kTipZ);
    return tip;
}
