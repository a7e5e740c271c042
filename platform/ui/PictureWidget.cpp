/*
 * Sizes a picture widget; an explicit size sets a flag that nothing here clears, so later pictures
 * no longer resize it.
 */
#include "platform/ui/PictureWidget.h"

namespace ui {

void PictureWidget::setContentSize(const engine::Size& size) {
    customSize_ = true;
    Widget::setContentSize(size);
    onSizeChanged();
}

void PictureWidget::adoptPictureSize(const engine::Size& size) {
    if (customSize_) return;
    // Calls the base directly, because the override would mark this size as explicit.
    Widget::setContentSize(size);
    onSizeChanged();
}

}  // namespace ui
