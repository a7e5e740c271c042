/*
 * Turns a percent, or a value within a minimum and maximum, into the rectangle that the fill
 * covers. The range setters all go through applyValue(), which ends in setPercent(), the one place
 * that clamps. Setting a percent directly leaves the stored value alone, so the next range or
 * value change overwrites it.
 */
#include "platform/ui/LoadingBar.h"

#include <cmath>

#include "platform/ui/Layout.h"

namespace ui {

LoadingBar* LoadingBar::create(const std::string& texture, float percent, TextureResType type) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(texture, type);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() { return PictureWidget::init(); }

void LoadingBar::loadTexture(const std::string& texture, TextureResType type) {
    texture_ = texture;
    type_ = type;
    adoptPictureSize(pictureSize(texture, type));
}

void LoadingBar::loadBackGroundTexture(const std::string& texture, TextureResType type) {
    background_ = texture;
    backgroundType_ = type;
    // The background sizes the bar only while no fill picture is named; a later loadTexture()
    // offers its own size instead.
    if (texture_.empty()) adoptPictureSize(pictureSize(texture, type));
}

void LoadingBar::setPercent(float percent) {
    // Without this check, the clamp below would turn a NaN into 100, since comparisons with NaN
    // are false.
    if (std::isnan(percent)) percent = 0;
    percent_ = std::max(0.0f, std::min(100.0f, percent));
}

void LoadingBar::setMinimum(float minimum) {
    minimum_ = minimum;
    applyValue();
}

void LoadingBar::setMaximum(float maximum) {
    maximum_ = maximum;
    applyValue();
}

void LoadingBar::setValue(float value) {
    value_ = value;
    applyValue();
}

void LoadingBar::applyValue() {
    float range = maximum_ - minimum_;
    // Written as a negation so that a NaN range is caught here too.
    if (!(range > 0)) {
        setPercent(value_ >= maximum_ ? 100.0f : 0.0f);
        return;
    }
    // With a minimum of 20, a maximum of 70 and a value of 45, this gives 25 / 50 * 100 = 50
    // percent.
    setPercent((value_ - minimum_) / range * 100.0f);
}

engine::Rect LoadingBar::getFillRect() const {
    const engine::Size& size = getContentSize();
    float width = size.width * percent_ / 100.0f;
    // At 25 percent, a bar 200 wide has a fill 50 wide, starting at 0 for Left and at 150 for
    // Right.
    float x = direction_ == LoadingBarDirection::Left ? 0 : size.width - width;
    return engine::Rect(x, 0, width, size.height);
}

}  // namespace ui
