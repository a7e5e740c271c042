/*
 * Lays four dark panels round a rectangular hole and stretches a highlight over the hole. The
 * constructor creates the panels empty and adds them to the mask. Nothing has its real size or
 * position until place runs, and place can run again for each new hole.
 */
#include "story/HoleMask.h"

#include <algorithm>

#include "app/Global.h"

namespace story {
namespace {

constexpr float kWidth = 720;
constexpr float kHeight = 1200;

void placePanel(ui::Layout* panel, float width, float height, const engine::Point& anchor, float x, float y) {
    // A negative size becomes 0, so a hole that reaches past an edge leaves an empty panel there.
    panel->setContentSize(engine::Size(std::max(width, 0.0f), std::max(height, 0.0f)));
    panel->setAnchorPoint(anchor);
    panel->setPosition(Global::bhpz(x, y));
}

}  // namespace

ui::Layout* HoleMask::darkPanel(const engine::Size& size) {
    ui::Layout* panel = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 180), size);
    panel->setTouchEnabled(false);
    return panel;
}

HoleMask::HoleMask(ui::Layout* mask, engine::Node* highlight, float baseWidth, float baseHeight, float depth)
    : highlight_(highlight), baseWidth_(baseWidth), baseHeight_(baseHeight), depth_(depth) {
    top_ = darkPanel(engine::Size());
    left_ = darkPanel(engine::Size());
    right_ = darkPanel(engine::Size());
    bottom_ = darkPanel(engine::Size());
    mask->addChild(top_);
    mask->addChild(left_);
    if (highlight_) {
        // Anchored at its top-left corner, so place can put it on the hole's corner and scaling
        // extends it right and down.
        highlight_->setAnchorPoint(engine::Point(0, 1));
        mask->addChild(highlight_);
    }
    mask->addChild(right_);
    mask->addChild(bottom_);
}

void HoleMask::place(const Hole& hole) {
    hole_ = hole;
    const float x1 = static_cast<float>(hole.left);
    const float y1 = static_cast<float>(hole.top);
    const float x2 = static_cast<float>(hole.right);
    const float y2 = static_cast<float>(hole.bottom);
    // Hole y grows downwards and frame y upwards, hence kHeight - y. Hole (100, 200)-(400, 500)
    // with depth 1200 gives top 720 x 200, left 100 x 300, right 320 x 300 and bottom 720 x 700.
    placePanel(top_, kWidth, y1, engine::Point(0, 1), 0, kHeight);
    placePanel(left_, x1, y2 - y1, engine::Point(0, 1), 0, kHeight - y1);
    placePanel(right_, kWidth - x2, y2 - y1, engine::Point(1, 1), kWidth, kHeight - y1);
    placePanel(bottom_, kWidth, depth_ - y2, engine::Point(0, 1), 0, kHeight - y2);
    if (highlight_) {
        highlight_->setPosition(Global::bhpz(x1, kHeight - y1));
        highlight_->setScaleX((x2 - x1) / baseWidth_);
        highlight_->setScaleY((y2 - y1) / baseHeight_);
    }
}

}  // namespace story
