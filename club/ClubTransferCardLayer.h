#pragma once
// The transfer-offer viewer: a full-screen overlay on the running scene (z 30, tag 206) that shows one
// offer as a large player card, signs the player ("s007") and, in the transfer list's mode, drops the
// offer ("s018"). The opener sets the mode before `initCard`:
//
// - 205 (the scout page, after a local or ordinary scout): the first scouted player (status
//   "scoutResult"[0], read back from the stored offers), arriving with the plane and the sunburst.
//   "返回" confirms that the player stays on the transfer list and closes the viewer.
// - 207 (a touched row of the transfer list): the open offers, starting at the touched one, browsed
//   with the arrows, with the hours left; "放弃" drops the offer after a confirmation, "关闭" rebuilds
//   the transfer list at the scroll position it had.
//
// While the viewer is up the hub's top bar and tab bar take no touch (the opener locks them); every
// way out (`closeLayer`, `backLayer`, `toScoutLayer`) unlocks them. Close, back and sign ignore a click
// within 1000 ms of the last one they accepted; the arrows have no such gate. A sign is refused
// without a request while the squad is full. Without an offer to show, sign and give-up do nothing
// and "返回" only closes.
#include <string>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/ReplyWait.h"
#include "club/OfferDetails.h"
#include "club/ScoutArrival.h"
#include "data/TransferCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"

class ClubTransferCardLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(ClubTransferCardLayer)
    bool init() override;

    void setMode(int mode) { mode_ = mode; }
    int getMode() const { return mode_; }
    void setRequestedId(const std::string& playerID) { requestedId_ = playerID; }
    // The transfer list's scroll offset when the viewer was opened (mode 207).
    void setSavedOffset(const engine::Point& offset) { savedOffset_ = offset; }
    const engine::Point& getSavedOffset() const { return savedOffset_; }

    // Mode 207: the open offers, and the position of the requested one (0 when none matches).
    void initResouse();
    // Fills the card with the offer to show.
    void initCard();
    // Mode 205: the arrival animation; `cardAction` is its second half, 2.0 s after the start.
    void fromScoutLayer();
    void cardAction();

    void onClickTransferCard(engine::Node* widget);
    // OK and Cancel of the removal confirmation.
    void removeFromTransferList();
    void closetips();
    // After a sign or a removal in mode 207: the next offer, or the empty-list prompt.
    void checkTransferListNull();
    void toScoutLayer();
    void closeLayer();
    void backLayer();

    const TransferCardArray& getItems() const { return items_; }
    int getIndex() const { return index_; }
    TransferCard* getCurrent() const { return current_.get(); }
    ui::Layout* getCardPanel() const { return cardPanel_; }
    ui::Layout* getClassFrame() const { return classFrame_; }
    ui::Label* getTimeLeftLabel() const { return timeLeft_; }
    const OfferDetails& getDetails() const { return details_; }
    ui::Button* getButton(int tag) const;
    UtilTips* getTip() const { return tip_.get(); }
    const scoutarrival::Sprites& getArrivalSprites() const { return arrival_; }
    const char* getTypeName() const override { return "ClubTransferCardLayer"; }

    enum Tag {
        kCardBackground = 10,
        kHead = 11,
        kCloseButton = 1000,
        kRightArrow = 1003,
        kLeftArrow = 1004,
        kBackButton = 1005,
        kSignButton = 1006,
    };
    static constexpr int kModeScout = 205;
    static constexpr int kModeList = 207;

protected:
    ClubTransferCardLayer() = default;

private:
    void build();
    void sign();
    void receiveRemoveCard(const ReplyWait::Result& result, const TransferCardRef& offer);
    // Mode 207: the offer leaves the browsed list; the position stays in it.
    void dropFromItems(const TransferCard* offer);
    void putResultTip(const std::string& text);
    void leave();

    TransferCardArray items_;
    std::string requestedId_;
    int mode_ = 0;
    tabpage::ClickGate clickGate_;
    engine::Point savedOffset_;
    int index_ = 0;
    ui::Layout* classFrame_ = nullptr;
    ui::Label* timeLeft_ = nullptr;
    OfferDetails details_;
    ui::Button* leftArrow_ = nullptr;
    ui::Button* rightArrow_ = nullptr;
    tabpage::KeptTip tip_;
    ui::Button* closeButton_ = nullptr;
    ui::Button* signButton_ = nullptr;
    ui::Button* backButton_ = nullptr;
    TransferCardRef current_;
    ui::Layout* cardPanel_ = nullptr;
    scoutarrival::Sprites arrival_;
};
