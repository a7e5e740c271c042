#pragma once
// The players a star scout brought back: a full-screen overlay on the running scene (z 30, tag 208)
// with a column of head thumbnails on the left (the eleven offers stored last, highest class first;
// the selected one large) and the selected player's card on the right in a frame of his class colour.
// Touching a thumbnail selects that player; "签入球队" signs him ("s007"; the server refuses a full
// squad); "返回" confirms that the others stay on the transfer list and closes. After the last player
// is signed the overlay says so and closes.
//
// It arrives like the offer viewer (plane, then the card zooming in with the sunburst). The buttons
// take clicks from one second after opening, then at most one per second; the thumbnails always. The
// scout page and the hub's top bar and tab bar stay untouchable until the overlay closes.
#include <cstdint>
#include <string>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/ReplyWait.h"
#include "club/OfferDetails.h"
#include "club/ScoutArrival.h"
#include "data/TransferCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"

class ClubScoutResultListLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(ClubScoutResultListLayer)
    bool init() override;

    void getTransferListCardList();
    // Builds the thumbnail column for `items` and the selection and fills the card; `first` only
    // from `init` (no column to take down yet).
    void initCard(bool first);
    void onClickTransferCard(engine::Node* widget);
    // OK of the signed tip: the next player, or the last notice.
    void checkTransferListNull();
    void closeLayer();
    void planeAction();
    void cardAction();

    const TransferCardArray& getItems() const { return items_; }
    int getSelected() const { return selected_; }
    ui::Layout* getCardPanel() const { return cardPanel_; }
    ui::Layout* getFrameLine(int i) const { return frame_[i]; }
    const OfferDetails& getDetails() const { return details_; }
    UtilTips* getTip() const { return tip_.get(); }
    const scoutarrival::Sprites& getArrivalSprites() const { return arrival_; }
    const char* getTypeName() const override { return "ClubScoutResultListLayer"; }

    enum Tag {
        kHeadTag = 100,         // + row
        kClassSquareTag = 200,  // + row
        kBlackSquareTag = 300,  // + row
        kSignButton = 1005,
        kBackButton = 1006,
    };

protected:
    ClubScoutResultListLayer() = default;

private:
    void build();
    void addRow(int row);
    void sign();
    void onSigned(const TransferCardRef& offer, const std::string& notice);

    TransferCardArray items_;
    int selected_ = 0;
    int rowsShown_ = 0;
    OfferDetails details_;
    tabpage::KeptTip tip_;
    ui::Button* signButton_ = nullptr;
    ui::Button* backButton_ = nullptr;
    ui::Layout* frame_[4] = {};
    ui::Layout* cardPanel_ = nullptr;
    scoutarrival::Sprites arrival_;
    uint32_t lastClickTime_ = 0;
};
