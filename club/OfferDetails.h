#pragma once
// The detail column of a transfer offer, as the offer viewer and the star-scout result list show it:
// the name, six detail lines (level, experience, position, style, attack and defence quality), the
// captions "攻击力" and "防御力" with their bars (0 to 5000) and numbers, and the player's comment in a
// vertical scroll view. The two overlays place the same widgets differently (`OfferDetailsPlaces`).
#include <string>

#include "data/TransferCard.h"
#include "platform/engine/Node.h"
#include "platform/engine/Types.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/ScrollView.h"

struct OfferDetailsPlaces {
    engine::Point name;  // centre
    // The detail lines: anchor, x, the first line's y and the step down to the next.
    engine::Point detailAnchor;
    float detailX = 0;
    float detailFirstY = 0;
    float detailStep = 0;
    // The two captions, their anchor.
    engine::Point captionAnchor;
    engine::Point attackCaption, defenceCaption;
    // The bars: anchor, x (below 0: the caption's half width + 140), the two y, x scale.
    engine::Point barAnchor;
    float barX = -1;
    float attackBarY = 0, defenceBarY = 0;
    float barScaleX = 1;
    // The two numbers (anchor, positions).
    engine::Point valueAnchor;
    engine::Point attackValue, defenceValue;
    // The comment's scroll view: its size, anchor and position; the label's width is the view's.
    engine::Size commentSize;
    engine::Point commentAnchor;
    engine::Point commentAt;
};

class OfferDetails {
public:
    // Adds the widgets to `panel` at z `z`, empty.
    void build(engine::Node* panel, const OfferDetailsPlaces& places, int z);
    // Fills them from the offer.
    void show(const TransferCard& offer);

    ui::Label* name = nullptr;
    ui::Label* details[6] = {};
    ui::Label* attackCaption = nullptr;
    ui::Label* defenceCaption = nullptr;
    ui::LoadingBar* attackBar = nullptr;
    ui::LoadingBar* defenceBar = nullptr;
    ui::Label* attackValue = nullptr;
    ui::Label* defenceValue = nullptr;
    ui::ScrollView* commentView = nullptr;
    ui::Label* comment = nullptr;

    static constexpr float kBarMaximum = 5000;
    static const char* const kDetailCaptions[6];
};
