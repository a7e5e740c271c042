#pragma once
// The label widget: a TrueType text with font, size, colour, an optional text area (a box the text
// wraps in, with horizontal and vertical alignment), shadow and outline. Its size is the text area
// when one is set, else the measured text. Touch is off from creation (a touch-enabled label with a
// click listener serves as a text button).
#include <string>
#include <vector>

#include "platform/engine/Label.h"
#include "platform/ui/Widget.h"

namespace ui {

class Label : public Widget {
public:
    ENGINE_CREATE_FUNC(Label)
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    ~Label() override;

    void setText(const std::string& text);
    void setString(const std::string& text) { setText(text); }
    const std::string& getStringValue() const { return renderer_->getString(); }
    const std::string& getString() const { return renderer_->getString(); }
    size_t getStringLength() const;
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return renderer_->getFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return renderer_->getFontSize(); }
    // A zero size removes the text area.
    void setTextAreaSize(const engine::Size& size);
    const engine::Size& getTextAreaSize() const { return renderer_->getDimensions(); }
    void setTextHorizontalAlignment(engine::TextHAlignment alignment);
    engine::TextHAlignment getTextHorizontalAlignment() const { return renderer_->getHorizontalAlignment(); }
    void setTextVerticalAlignment(engine::TextVAlignment alignment);
    engine::TextVAlignment getTextVerticalAlignment() const { return renderer_->getVerticalAlignment(); }
    void setColor(const engine::Color3B& color) override;
    void enableShadow(const engine::Size& offset, float opacity, float blur) {
        renderer_->enableShadow(offset, opacity, blur);
    }
    void disableShadow() { renderer_->disableShadow(); }
    void enableOutline(const engine::Color3B& color, float width) { renderer_->enableStroke(color, width); }
    void disableOutline() { renderer_->disableStroke(); }

    // The text as laid out (lines after wrapping) and the measured text size.
    const std::vector<std::string>& getLines() const { return renderer_->getLines(); }
    // The label that holds the text settings, outside the children (renderers draw it in the
    // widget's own coordinates, filling its size).
    engine::LabelTTF* getVirtualRenderer() const { return renderer_; }

    std::string getDescriptionText() const override { return renderer_->getString(); }
    const char* getTypeName() const override { return "Label"; }

protected:
    Label() = default;

private:
    void updateSize();
    engine::LabelTTF* renderer_ = nullptr;
};

}  // namespace ui
