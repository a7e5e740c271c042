#pragma once
// Buttons: a normal, a pressed and a disabled picture (files or sheet frames), or no picture and an
// explicit size (a transparent touch area or a row container); a title with font, size, colour and
// shadow drawn over the picture; flip. Touch is on from creation; a disabled button ignores touches
// and shows its disabled picture; the pressed picture shows while a finger holds it.
#include <string>

#include "platform/engine/Label.h"
#include "platform/ui/PictureWidget.h"

namespace ui {

class Button : public PictureWidget {
public:
    ENGINE_CREATE_FUNC(Button)
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::Local);
    bool init() override;
    ~Button() override;

    // Empty names leave that state without a picture (it then shows the normal one). The content size
    // follows the normal picture unless a size was set explicitly.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getNormalTexture() const { return normal_; }
    const std::string& getPressedTexture() const { return pressed_; }
    const std::string& getDisabledTexture() const { return disabled_; }
    TextureResType getNormalTextureResType() const { return normalType_; }
    TextureResType getPressedTextureResType() const { return pressedType_; }
    TextureResType getDisabledTextureResType() const { return disabledType_; }
    // The picture shown now (pressed or disabled when that state has a picture, else the normal one).
    const std::string& getCurrentTexture() const;

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return title_->getString(); }
    void setTitleFontName(const std::string& font) { title_->setFontName(font); }
    const std::string& getTitleFontName() const { return title_->getFontName(); }
    void setTitleFontSize(float size) { title_->setFontSize(size); }
    float getTitleFontSize() const { return title_->getFontSize(); }
    void setTitleColor(const engine::Color3B& color) { title_->setColor(color); }
    const engine::Color3B& getTitleColor() const { return title_->getColor(); }
    void enableTitleShadow(const engine::Size& offset, float opacity, float blur) {
        title_->enableShadow(offset, opacity, blur);
    }
    // The title label, kept outside the children in the button's own coordinates (centred unless
    // moved); callers may move, anchor or scale it. Renderers draw it over the picture.
    engine::LabelTTF* getTitleRenderer() const { return title_; }

    std::string getDescriptionText() const override { return title_->getString(); }
    std::string getPictureName() const override { return getCurrentTexture(); }
    const char* getTypeName() const override { return "Button"; }

protected:
    Button() = default;

    void onSizeChanged() override;

private:
    std::string normal_, pressed_, disabled_;
    TextureResType normalType_ = TextureResType::Local;
    TextureResType pressedType_ = TextureResType::Local;
    TextureResType disabledType_ = TextureResType::Local;
    engine::LabelTTF* title_ = nullptr;
};

}  // namespace ui
