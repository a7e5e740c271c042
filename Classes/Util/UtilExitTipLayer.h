#pragma once
// The pop-up "退出游戏" through which the program ends, in two modes chosen by its text:
// - the quit question (the hub's and the system page's empty text, the login scene's
//   "是否退出Brevinor？"): OK says goodbye to the server ("i999", once per run) and ends the game,
//   Cancel closes the pop-up. With the empty text and at least two days of VIP time left
//   (`clubInfo` "vipttl" > 172799) it also announces the next day's login bonus;
// - the upgrade notice "游戏版本过低，请升级！": OK first opens the update page (config "updateUrl"
//   + "?id=1") when "updateUrl" is an http or https address; the callers hide Cancel.
//
// It takes touches at INT_MIN, before every other handler (the loading overlay and notices too), and
// swallows every touch outside its buttons. Callers add it to the running scene at z 9999 with tag
// 600, so no `showTip` notice covers it.
//
// The goodbye line is written out to the socket at once; the director then ends after a pause of
// `exitPauseSeconds()` (1 s) of the frame loop's virtual clock, during which the link keeps being
// serviced. Nothing blocks: the host paces the frames, and tests advance them.
#include <string>

#include "Classes/Util/PopupParts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RichText.h"

class UtilExitTipLayer : public ui::Layout {
public:
    // Autoreleased; null when building fails.
    static UtilExitTipLayer* create(const std::string& text);
    virtual bool init(const std::string& text);

    // Removes Cancel and moves OK to (340, 60).
    void hiddenCanel();
    void clickLeft();
    void clickRight();

    bool isUpgrade() const { return upgrade_; }
    ui::Label* getTitleLabel() const { return titleLabel_; }
    // The plain form's text label, or the VIP form's question line.
    ui::Label* getBodyLabel() const { return bodyLabel_; }
    // The VIP form's bonus text (null in the plain form).
    ui::RichText* getBonusText() const { return bonusText_; }
    ui::Layout* getPanel() const { return panel_; }
    ui::Button* getOkButton() const { return buttons_.ok; }
    ui::Button* getCancelButton() const { return buttons_.cancel; }

    // The pause between the goodbye line and the end of the director, in seconds of virtual time
    // (0: the director ends at once).
    static void setExitPauseSeconds(float seconds);
    static float exitPauseSeconds();

    const char* getTypeName() const override { return "UtilExitTipLayer"; }

    static const char* const kUpgradeText;  // "游戏版本过低，请升级！"
    static const char* const kQuitText;     // "是否退出Brevinor？"
    static constexpr int kVipBonusSeconds = 172799;

protected:
    UtilExitTipLayer() = default;
    using ui::Layout::init;

private:
    void openUpdatePage();

    ui::Label* titleLabel_ = nullptr;
    ui::Label* bodyLabel_ = nullptr;
    ui::RichText* bonusText_ = nullptr;
    ui::Layout* panel_ = nullptr;
    popup::ButtonPair buttons_;
    bool upgrade_ = false;
};
