/*
 * Dims the window and centres on it an image frame and an empty content panel; `setLayer` then
 * fits both to the caller's node.
 */
#include "Classes/Util/UtilInfo.h"

#include "Classes/Util/PopupParts.h"

bool UtilInfo::init() {
    if (!ui::Layout::init()) return false;
    setTouchEnabled(true);
    setContentSize(popup::windowSize());
    const engine::Point centre = popup::windowCentre();

    addChild(popup::dimmingPanel(200));

    background_ = popup::imagePanel("bg_info.png", engine::Size(kNominalWidth, kNominalHeight));
    background_->setPosition(centre);
    addChild(background_);

    content_ = ui::Layout::create();
    content_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    content_->setPosition(centre);
    addChild(content_);
    return true;
}

void UtilInfo::setLayer(engine::Node* node) {
    if (node == nullptr) return;
    const engine::Size size = node->getContentSize();
    // A node 630 wide gives (630 + 40) / 670 = 1. The node goes into the unscaled panel, not the
    // background, whose stretch would distort it.
    background_->setScaleX((size.width + 40) / kNominalWidth);
    background_->setScaleY((size.height + 40) / kNominalHeight);
    content_->setContentSize(size);
    content_->addChild(node);
}
