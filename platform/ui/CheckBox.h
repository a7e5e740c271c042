#pragma once
// A check box: a background picture with a cross over it while selected (files or sheet frames, with
// optional selected-background and disabled pictures). A click toggles the selection and reports it to
// the event listener; setSelectedState changes it without a report. Touch is on from creation.
#include <functional>
#include <string>

#include "platform/ui/Widget.h"

namespace ui {

enum class CheckBoxEventType { Selected = 0, Unselected = 1 };

class CheckBox : public Widget {
public:
    using EventListener = std::function<void(CheckBox*, CheckBoxEventType)>;

    ENGINE_CREATE_FUNC(CheckBox)
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::Local);
    bool init() override;

    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::Local);
    const std::string& getBackgroundTexture() const { return background_; }
    const std::string& getCrossTexture() const { return cross_; }
    TextureResType getTextureResType() const { return type_; }
    // The background shown now and the cross ("" while not selected).
    const std::string& getCurrentBackground() const;
    std::string getCurrentCross() const;

    void setSelectedState(bool selected) { selected_ = selected; }
    bool getSelectedState() const { return selected_; }
    bool isSelected() const { return selected_; }
    void addEventListener(EventListener listener) { eventListener_ = std::move(listener); }

    std::string getPictureName() const override { return getCurrentBackground(); }
    const char* getTypeName() const override { return "CheckBox"; }

protected:
    CheckBox() = default;
    bool reactsToTouch() const override { return true; }
    void releaseUpEvent() override;

private:
    std::string background_, backgroundSelected_, cross_, backgroundDisabled_, crossDisabled_;
    TextureResType type_ = TextureResType::Local;
    bool selected_ = false;
    EventListener eventListener_;
};

}  // namespace ui
