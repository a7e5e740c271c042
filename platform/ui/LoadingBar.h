#pragma once
// A progress bar: a fill picture (file or sheet frame) over an optional background picture, filling
// from the left (direction 0) or from the right (direction 1) by a percent of 0 to 100. The bar can
// also be driven by a minimum, a maximum and a value: the percent is (value - minimum) / (maximum -
// minimum), clamped to 0..100; when the maximum is not above the minimum the bar is full for a value
// at or above the maximum and empty otherwise (no division by zero).
#include <string>

#include "platform/ui/PictureWidget.h"

namespace ui {

enum class LoadingBarDirection { Left = 0, Right = 1 };

class LoadingBar : public PictureWidget {
public:
    ENGINE_CREATE_FUNC(LoadingBar)
    static LoadingBar* create(const std::string& texture, float percent = 0,
                              TextureResType type = TextureResType::Local);
    bool init() override;

    void loadTexture(const std::string& texture, TextureResType type = TextureResType::Local);
    const std::string& getTexture() const { return texture_; }
    TextureResType getTextureResType() const { return type_; }
    void loadBackGroundTexture(const std::string& texture, TextureResType type = TextureResType::Local);
    const std::string& getBackGroundTexture() const { return background_; }
    TextureResType getBackGroundTextureResType() const { return backgroundType_; }

    void setDirection(LoadingBarDirection direction) { direction_ = direction; }
    void setDirection(int direction) {
        direction_ = direction == 1 ? LoadingBarDirection::Right : LoadingBarDirection::Left;
    }
    LoadingBarDirection getDirection() const { return direction_; }

    // Percent, clamped to 0..100 (a value that is not a number reads 0).
    void setPercent(float percent);
    float getPercent() const { return percent_; }

    void setMinimum(float minimum);
    void setMaximum(float maximum);
    void setValue(float value);
    float getMinimum() const { return minimum_; }
    float getMaximum() const { return maximum_; }
    float getValue() const { return value_; }

    // The part of the bar's own rectangle the fill covers (for renderers).
    engine::Rect getFillRect() const;

    std::string getPictureName() const override { return texture_; }
    const char* getTypeName() const override { return "LoadingBar"; }

protected:
    LoadingBar() = default;

private:
    void applyValue();

    std::string texture_, background_;
    TextureResType type_ = TextureResType::Local;
    TextureResType backgroundType_ = TextureResType::Local;
    LoadingBarDirection direction_ = LoadingBarDirection::Left;
    float percent_ = 0;
    float minimum_ = 0, maximum_ = 100, value_ = 0;
};

}  // namespace ui
