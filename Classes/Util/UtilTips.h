#pragma once
// The message box every screen puts over itself: a title ("提示"), a text and up to two buttons, OK
// ("确定", left) and Cancel ("取消", right), on a 680 x 480 panel over a dimmed window.
//
// While it is up it swallows every touch on the window at its priority (-128; the notices of
// `showTip` INT_MIN + 1): only its own buttons react. A button without a handler closes the tip; a
// button with a caller's handler only calls it, and the handler removes the tip (keep it in a field).
//
// Use: create; set the texts, handlers and the hidden button; add it to the running scene at
// `popup::kTipZ` (9999); later remove it from a handler. Handlers are "target + member function"
// pairs (`setLeftButton("好", this, callfunc_selector(Screen::onOk))`) or plain functions.
#include <string>

#include "Classes/Util/PopupParts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"

class UtilTips : public ui::Layout {
public:
    ENGINE_CREATE_FUNC(UtilTips)
    bool init() override;

    void setTip(const std::string& text);
    void setTitle(const std::string& text);
    void setTipHAlign(engine::TextHAlignment alignment);
    void setTipVAlign(engine::TextVAlignment alignment);
    // OK's caption becomes `text`; the handler (when both target and member function are given)
    // replaces the default close.
    void setLeftButton(const std::string& text, engine::Ref* target, engine::SEL_CallFunc handler);
    void setLeftButton(const std::string& text, popup::Handler handler);
    // The same for Cancel.
    void setRightButton(const std::string& text, engine::Ref* target, engine::SEL_CallFunc handler);
    void setRightButton(const std::string& text, popup::Handler handler);
    // true: OK is removed and Cancel moves to (340, 60); false: Cancel is removed and OK moves there.
    void setHiddenButton(bool hidden);

    // Button clicks: the handler when one is set, else the tip closes.
    void clickLeft();
    void clickRight();

    // The one-button notice of the whole program: nothing when the running scene already has a child
    // with tag 600 (the notice is dropped, not queued); otherwise a tip with only OK and the text,
    // tag 600, priority INT_MIN + 1, on the running scene at z 9999. Returns it, or null.
    static UtilTips* showTip(const std::string& text);

    ui::Label* getTitleLabel() const { return titleLabel_; }
    ui::Label* getTipLabel() const { return tipLabel_; }
    ui::Layout* getPanel() const { return panel_; }
    // Null once removed by `setHiddenButton`.
    ui::Button* getOkButton() const { return buttons_.ok; }
    ui::Button* getCancelButton() const { return buttons_.cancel; }

    const char* getTypeName() const override { return "UtilTips"; }

    static constexpr float kPanelWidth = 680;
    static constexpr float kPanelHeight = 480;

protected:
    UtilTips() = default;

private:
    ui::Label* titleLabel_ = nullptr;
    ui::Label* tipLabel_ = nullptr;
    ui::Layout* panel_ = nullptr;
    popup::ButtonPair buttons_;
};
