#pragma once
// The large framed dialog that hosts a caller's content: a title bar (690 x 116, title "提示" and a
// small tips line), a 690 x 768 content panel and an action bar (690 x 152) with OK ("确定", left)
// and Cancel ("取消", right), over a dimmed window that swallows every other touch (the dialog keeps
// the layouts' priority 0).
//
// A button without a handler removes the dialog with its content; a button with a caller's handler
// ("target + member function", or a plain function) only calls it, and the handler removes the
// dialog. Callers add it to the running scene at `popup::kDialogZ` (9000) with `popup::kDialogTag` (2).
#include <string>

#include "Classes/Util/PopupParts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"

class UtilDialog : public ui::Layout {
public:
    ENGINE_CREATE_FUNC(UtilDialog)
    bool init() override;

    // Sizes the content panel to 690 x 768 and adds the node to it.
    void setContentLayer(engine::Node* node);
    void setTitle(const std::string& text);
    void setTips(const std::string& text);
    void setLeftButton(const std::string& text, engine::Ref* target, engine::SEL_CallFunc handler);
    void setLeftButton(const std::string& text, popup::Handler handler);
    void setRightButton(const std::string& text, engine::Ref* target, engine::SEL_CallFunc handler);
    void setRightButton(const std::string& text, popup::Handler handler);
    // true: OK is removed and Cancel moves to (345, 50); false: Cancel is removed and OK moves there.
    void setHiddenButton(bool hidden);

    void clickLeft();
    void clickRight();

    ui::Label* getTitleLabel() const { return titleLabel_; }
    ui::Label* getTipsLabel() const { return tipsLabel_; }
    ui::Layout* getContentPanel() const { return contentPanel_; }
    ui::Layout* getActionBar() const { return actionBar_; }
    ui::Button* getOkButton() const { return buttons_.ok; }
    ui::Button* getCancelButton() const { return buttons_.cancel; }

    const char* getTypeName() const override { return "UtilDialog"; }

    static constexpr float kContentWidth = 690;
    static constexpr float kContentHeight = 768;

protected:
    UtilDialog() = default;

private:
    ui::Label* titleLabel_ = nullptr;
    ui::Label* tipsLabel_ = nullptr;
    ui::Layout* contentPanel_ = nullptr;
    ui::Layout* actionBar_ = nullptr;
    popup::ButtonPair buttons_;
};
