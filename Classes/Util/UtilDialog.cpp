/*
 * Builds a modal frame of three image panels and sends the clicks on its two buttons to
 * replaceable handlers kept in `buttons_`. The setters and `setContentLayer` use the labels, panel
 * and buttons that `init` creates without checking them, so `init` must have succeeded first. A
 * click closes the dialog itself only when `popup::runHandler` reports that no handler took it.
 */
#include "Classes/Util/UtilDialog.h"

namespace {
const char* const kFont = "fonts/font.ttf";
const engine::Point kOneButton(345, 50);

ui::Label* whiteLabel(const std::string& text, float size, const engine::Point& position) {
    ui::Label* label = ui::Label::create(text, kFont, size);
    label->setColor(engine::Color3B::white());
    label->setPosition(position);
    return label;
}
}  // namespace

bool UtilDialog::init() {
    if (!ui::Layout::init()) return false;
    popup::setUpModal(this, 0);
    const engine::Point centre = popup::windowCentre();

    ui::Layout* titleBar = popup::imagePanel("bg_dialog_title.png", engine::Size(690, 116));
    // The offsets make the panels meet when taken as their centres: relative to the window's
    // centre the title bar spans 366 to 482, the content -402 to 366 and the action bar -554 to
    // -402.
    titleBar->setPosition(engine::Point(centre.x, centre.y + 424));
    titleLabel_ = whiteLabel("提示", 40, engine::Point(346, 58));
    titleBar->addChild(titleLabel_, 9001);
    tipsLabel_ = whiteLabel("", 20, engine::Point(346, 18));
    titleBar->addChild(tipsLabel_, 9001);
    addChild(titleBar, 9000);

    contentPanel_ = popup::imagePanel("bg_dialog_content.jpg", engine::Size(kContentWidth, kContentHeight));
    contentPanel_->setPosition(engine::Point(centre.x, centre.y - 18));
    addChild(contentPanel_, 9000);

    actionBar_ = popup::imagePanel("bg_dialog_action.png", engine::Size(690, 152));
    actionBar_->setPosition(engine::Point(centre.x, centre.y - 478));
    addChild(actionBar_, 9000);

    buttons_.build(
        actionBar_, 30, engine::Point(205, 75), engine::Point(485, 75), [this] { clickLeft(); },
        [this] { clickRight(); });
    return true;
}

// A null node only resets the panel's size. Content added by an earlier call is not removed.
void UtilDialog::setContentLayer(engine::Node* node) {
    contentPanel_->setContentSize(engine::Size(kContentWidth, kContentHeight));
    if (node != nullptr) contentPanel_->addChild(node);
}

void UtilDialog::setTitle(const std::string& text) { titleLabel_->setText(text); }

void UtilDialog::setTips(const std::string& text) { tipsLabel_->setText(text); }

void UtilDialog::setLeftButton(const std::string& text, engine::Ref* target, engine::SEL_CallFunc handler) {
    setLeftButton(text, popup::bind(target, handler));
}

void UtilDialog::setLeftButton(const std::string& text, popup::Handler handler) {
    buttons_.setOk(text, std::move(handler));
}

void UtilDialog::setRightButton(const std::string& text, engine::Ref* target, engine::SEL_CallFunc handler) {
    setRightButton(text, popup::bind(target, handler));
}

void UtilDialog::setRightButton(const std::string& text, popup::Handler handler) {
    buttons_.setCancel(text, std::move(handler));
}

void UtilDialog::setHiddenButton(bool hidden) { buttons_.hide(hidden, kOneButton); }

void UtilDialog::clickLeft() {
    // Returns without touching the dialog again, since the handler may already have removed it.
    if (popup::runHandler(buttons_.okHandler, "dialog OK")) return;
    // Holds a reference until the function ends, because leaving the parent can release the last
    // other one.
    engine::RefPtr<engine::Node> keep(this);
    removeFromParentAndCleanup(true);
}

void UtilDialog::clickRight() {
    if (popup::runHandler(buttons_.cancelHandler, "dialog Cancel")) return;
    engine::RefPtr<engine::Node> keep(this);
    removeFromParentAndCleanup(true);
}
