/*
 * Shows the offers read from TransferCardDao as a column of thumbnails beside one detailed card
 * and lets the user sign them one after another. `init` builds the fixed widgets and loads
 * `items_`; `initCard` then draws column and card from `items_` and `selected_`, and does so again
 * after a new selection or a signing. Clicks on thumbnails and buttons meet in
 * `onClickTransferCard`, which tells them apart by tag. A signing passes through `sign`,
 * `onSigned` and `checkTransferListNull`, which redraws what is left or leads to `closeLayer`.
 * `build` has to come first, since the later steps use the widgets it creates.
 */
#include "club/ClubScoutResultListLayer.h"

#include <algorithm>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/SoundUtils.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "club/ClubParts.h"
#include "data/TransferCardDao.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr const char* kCardAction = "cardAction";
constexpr uint32_t kClickWindowMs = 1000;

ui::Layout* square(const engine::Color4B& colour, float side) {
    return ui::Layout::createColorPanel(colour, engine::Size(side, side));
}

}  // namespace

bool ClubScoutResultListLayer::init() {
    if (!ManageBaseLayer::init()) return false;
    // An overlay over the whole window, not a page sliding in.
    setPosition(engine::Point(0, 0));
    setContentSize(engine::Director::getInstance()->getWinSize());
    SoundUtils::shareInstance()->planeEffect();
    build();
    selected_ = 0;
    getTransferListCardList();
    initCard(true);

    engine::Sprite* background = engine::Sprite::create("transfer_card_list_bg.jpg");
    background->setPosition(Global::bhpz(360, 600));
    // Order 0 keeps the picture under the rows and the frame (11 to 13), although it is added
    // after them.
    cardPanel_->addChild(background, 0);
    scoutarrival::hideCard(cardPanel_);
    planeAction();
    scheduleOnce([this](float) { cardAction(); }, kCardAction, scoutarrival::kCardDelay);
    // The buttons take clicks from one second after opening.
    lastClickTime_ = Global::millisecondNow();
    return true;
}

void ClubScoutResultListLayer::build() {
    ui::Layout* backdrop =
        ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 255), engine::Size(720, 1200));
    backdrop->setAnchorPoint(engine::Point(0.5f, 0.5f));
    backdrop->setTouchEnabled(true);  // takes every touch the card's widgets leave
    clubparts::place(this, backdrop, 360, 600);
    arrival_ = scoutarrival::addSprites(this);

    cardPanel_ = ui::Layout::create();
    cardPanel_->setContentSize(engine::Director::getInstance()->getWinSize());
    cardPanel_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    clubparts::place(this, cardPanel_, 360, 600, 3);

    // The frame: top and bottom 547 x 5, left and right 5 x 1015 hanging from the top.
    struct Line {
        float width, height, x, y;
        engine::Point anchor;
    };
    // The strips meet at the corners: 1185 - 1015 = 170 is the height of the bottom strip, and 155
    // + 547 = 702 is the right edge of the right strip.
    const Line lines[4] = {{547, 5, 155, 1185, engine::Point(0, 0)},
                           {547, 5, 155, 170, engine::Point(0, 0)},
                           {5, 1015, 155, 1185, engine::Point(0, 1)},
                           {5, 1015, 702, 1185, engine::Point(1, 1)}};
    for (int i = 0; i < 4; ++i) {
        frame_[i] = ui::Layout::createColorPanel(engine::Color4B(255, 255, 255, 255),
                                                 engine::Size(lines[i].width, lines[i].height));
        clubparts::placeAnchored(cardPanel_, frame_[i], lines[i].anchor, lines[i].x, lines[i].y, 11);
    }

    // Caption and bar of one ability share a height (710 attack, 655 defence); the number beside
    // them sits 3 higher.
    OfferDetailsPlaces places;
    places.name = engine::Point(425, 1134);
    places.detailAnchor = engine::Point(0, 0);
    places.detailX = 175;
    places.detailFirstY = 1040;
    places.detailStep = 50;
    places.captionAnchor = engine::Point(0, 0);
    places.attackCaption = engine::Point(175, 710);
    places.defenceCaption = engine::Point(175, 655);
    places.barAnchor = engine::Point(0, 0);
    places.barX = 285;
    places.attackBarY = 710;
    places.defenceBarY = 655;
    places.barScaleX = 0.5f;
    places.valueAnchor = engine::Point(0, 0);
    places.attackValue = engine::Point(590, 713);
    places.defenceValue = engine::Point(590, 658);
    places.commentSize = engine::Size(470, 378);
    places.commentAnchor = engine::Point(0, 1);
    places.commentAt = engine::Point(197, 588);
    details_.build(cardPanel_, places, 11);

    auto clicked = [this](ui::Widget* sender) { onClickTransferCard(sender); };
    signButton_ = hub::pageButton("yellow", "签入球队", 35);
    signButton_->addClickListener(clicked);
    signButton_->setPosition(Global::bhpz(180, 80));
    // The tag is what the shared listener goes by. Both button tags are above 1000, clear of the
    // row tags.
    cardPanel_->addChild(signButton_, 11, kSignButton);
    backButton_ = hub::pageButton("green", "返回", 35);
    backButton_->addClickListener(clicked);
    backButton_->setPosition(Global::bhpz(540, 80));
    cardPanel_->addChild(backButton_, 11, kBackButton);
}

void ClubScoutResultListLayer::getTransferListCardList() { items_ = TransferCardDao::getLast11Cards(); }

// Redraws everything that depends on the selection. The column is rebuilt whole, because a new
// selection changes the size of two thumbnails and shifts the rows between them.
void ClubScoutResultListLayer::initCard(bool first) {
    const int size = static_cast<int>(items_.size());
    // The upper bound is applied first, so an empty list gives -1 and then 0, not a negative
    // selection.
    if (selected_ >= size) selected_ = size - 1;
    if (selected_ < 0) selected_ = 0;
    if (!first) {
        // The column built last time (it may have had one row more).
        for (int i = 0; i < rowsShown_; ++i) {
            // Each row has three widgets, tagged base + row. Row 3 owns 103, 203 and 303; the
            // bases are 100 apart, so a column must stay below 100 rows.
            for (int base : {kHeadTag, kClassSquareTag, kBlackSquareTag}) {
                if (engine::Node* node = cardPanel_->getChildByTag(base + i)) node->removeFromParent();
            }
        }
    }
    for (int j = 0; j < size; ++j) addRow(j);
    // Stored before the empty-list return, so that the next rebuild knows how many rows to take
    // down. With no offers the card keeps its last contents.
    rowsShown_ = size;
    if (size == 0) return;

    const TransferCard& offer = *items_[static_cast<size_t>(selected_)];
    for (ui::Layout* line : frame_) line->setBackGroundColor(offer.getCardColor3B());
    details_.show(offer);
}

void ClubScoutResultListLayer::addRow(int row) {
    const TransferCard& offer = *items_[static_cast<size_t>(row)];
    const bool selected = row == selected_;
    // Rows after the selected one stand 50 lower, below its larger thumbnail.
    const float drop = row > selected_ ? 50.0f : 0.0f;
    // Rows are 87 apart. With row 1 selected, its square runs from 1098 down 138 to 960, and row 2
    // starts at 1185 - 174 - 50 = 961. The overlap of one unit is the same as between ordinary
    // rows (88 high, 87 apart).
    const float colourTop = 1185 - 87.0f * static_cast<float>(row) - drop;
    const float headTop = 1181 - 87.0f * static_cast<float>(row) - drop;
    const engine::Point topRight(1, 1);

    // The black square is 8 smaller than the coloured one and set in by 4 at the top and right
    // (150 against 154, 1181 against 1185), which leaves a border of 4 on all sides at either
    // size.
    ui::Layout* black = square(engine::Color4B(0, 0, 0, 255), selected ? 130 : 80);
    clubparts::placeAnchored(cardPanel_, black, topRight, 150, headTop, 12);
    black->setTag(kBlackSquareTag + row);
    ui::Layout* colour = square(offer.getCardColor(), selected ? 138 : 88);
    clubparts::placeAnchored(cardPanel_, colour, topRight, 154, colourTop, 11);
    colour->setTag(kClassSquareTag + row);
    ui::ImageView* head = ui::ImageView::create(hub::headPicture(offer.avtaorID));
    head->setScale(selected ? 0.72f : 0.45f);
    head->setTouchEnabled(true);
    head->addClickListener([this](ui::Widget* sender) { onClickTransferCard(sender); });
    clubparts::placeAnchored(cardPanel_, head, topRight, 150, headTop, 13);
    head->setTag(kHeadTag + row);
}

// Tags below 1000 are thumbnails and select at once; the two buttons share one time window.
void ClubScoutResultListLayer::onClickTransferCard(engine::Node* widget) {
    SoundUtils::shareInstance()->clickEffect();
    const int tag = widget->getTag();
    if (tag < 1000) {
        // Tag 103 gives row 3. The range check covers a row whose offer has already left `items_`.
        const int row = tag - kHeadTag;
        if (row < 0 || row >= static_cast<int>(items_.size())) return;
        selected_ = row;
        initCard(false);
        return;
    }
    // A refused click returns before the time is stored, so repeated tapping doesn't extend the
    // wait.
    if (Global::millisecondsSince(lastClickTime_) < kClickWindowMs) return;
    lastClickTime_ = Global::millisecondNow();
    if (tag == kSignButton) {
        sign();
    } else if (tag == kBackButton) {
        // Going back closes nothing by itself; `closeLayer` runs from the tip's button.
        if (UtilTips* tip = tip_.put("球探带回的球员已成功全部加入转会名单！")) {
            tip->setHiddenButton(false);
            tip->setLeftButton("确定", [this] { closeLayer(); });
        }
    }
}

void ClubScoutResultListLayer::sign() {
    // No squad check here: the server answers 3 when the squad is full.
    if (selected_ < 0 || selected_ >= static_cast<int>(items_.size())) return;
    // The offer travels with the request and comes back to `onSigned`, which therefore doesn't
    // depend on `selected_`; that may have changed by the time the answer arrives.
    clubparts::signOffer(this, items_[static_cast<size_t>(selected_)],
                         [this](const TransferCardRef& offer, const std::string& notice) { onSigned(offer, notice); });
}

void ClubScoutResultListLayer::onSigned(const TransferCardRef& offer, const std::string& notice) {
    // Looks the offer up by object identity, not by position. If it is no longer in the list,
    // nothing is erased and the notice is still shown.
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&offer](const TransferCardRef& item) { return item.get() == offer.get(); });
    if (it != items_.end()) items_.erase(it);
    if (UtilTips* tip = tip_.put(notice)) {
        tip->setHiddenButton(false);
        // The signed player's row stays on screen until this button is pressed. `rowsShown_` still
        // holds the old count then, so with eleven rows drawn and ten offers left, eleven are
        // taken down and ten built.
        tip->setLeftButton("确定", [this] { checkTransferListNull(); });
    }
}

void ClubScoutResultListLayer::checkTransferListNull() {
    tip_.remove();
    if (!items_.empty()) {
        // The old index may now name another offer or none, so the selection returns to the top
        // row.
        selected_ = 0;
        initCard(false);
        return;
    }
    if (UtilTips* tip = tip_.put("球员已全部成功签约进入俱乐部！")) {
        tip->setHiddenButton(false);
        tip->setLeftButton("确定", [this] { closeLayer(); });
    }
}

// Gives the hub its touches back and takes the overlay down. `keep` holds a reference until the
// end, because removal from the parent may drop the last other one while this method is still
// running.
void ClubScoutResultListLayer::closeLayer() {
    engine::RefPtr<ClubScoutResultListLayer> keep(this);
    tip_.remove();
    clubparts::setHubPageTouchable(hub::kClubScoutPage, true);
    clubparts::setHubBarsTouchable(true);
    cardPanel_->removeAllChildren();
    cardPanel_->removeFromParent();
    // `cardAction` tests this pointer, so clearing it makes a reveal that comes after closing do
    // nothing.
    cardPanel_ = nullptr;
    removeAllChildren();
    removeFromParent();
}

void ClubScoutResultListLayer::planeAction() { scoutarrival::flyPlane(arrival_.plane); }

// Second half of the arrival, run by the timer set in `init`; the panel was hidden there and is
// revealed here.
void ClubScoutResultListLayer::cardAction() {
    if (cardPanel_) scoutarrival::revealCard(cardPanel_, arrival_.sunburst);
}
