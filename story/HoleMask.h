#pragma once
// The dark panels round a bright hole that chapters one and two lay over a picture of a screen: four
// black panels (alpha 180, touch off) cover the frame from its top edge down to `depth` units, all
// but the hole, and a highlight framing the hole. Holes are rectangles measured from the top-left
// corner of the 720 x 1200 frame, y growing downwards.
#include "platform/engine/Node.h"
#include "platform/ui/Layout.h"

namespace story {

struct Hole {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class HoleMask {
public:
    // Adds the four panels and the highlight to `mask` in the order top, left, highlight, right,
    // bottom. The highlight is drawn at (right - left) / baseWidth by (bottom - top) / baseHeight of
    // its own scale 1.
    HoleMask(ui::Layout* mask, engine::Node* highlight, float baseWidth, float baseHeight, float depth);

    // Resizes and moves the panels and the highlight round a new hole.
    void place(const Hole& hole);

    ui::Layout* top() const { return top_; }
    ui::Layout* left() const { return left_; }
    ui::Layout* right() const { return right_; }
    ui::Layout* bottom() const { return bottom_; }
    engine::Node* highlight() const { return highlight_; }
    const Hole& hole() const { return hole_; }

    // A black colour panel with alpha 180, touch off.
    static ui::Layout* darkPanel(const engine::Size& size);

private:
    ui::Layout* top_ = nullptr;
    ui::Layout* left_ = nullptr;
    ui::Layout* right_ = nullptr;
    ui::Layout* bottom_ = nullptr;
    engine::Node* highlight_ = nullptr;
    float baseWidth_ = 1;
    float baseHeight_ = 1;
    float depth_ = 1200;
    Hole hole_;
};

}  // namespace story
