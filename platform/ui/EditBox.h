#pragma once
// A single-line text input box on a nine-patch background: size, input mode and flags (password
// among them), return key type, maximum length, placeholder with its own colour and font, font and
// colour of the text, and a delegate told when editing begins and ends, when the text changes and
// when the return key is pressed.
//
// The headless platform has no keyboard: a tap on the box (or openKeyboard()) begins editing,
// setText() is how text is typed (while editing it is reported as a change), closeKeyboard() is the
// return key (editing ends, then the return is reported). A text longer than the maximum length is
// cut to that many UTF-8 characters, never inside a character. A password box shows one "*" per
// character and never its text.
#include <string>

#include "platform/ui/Scale9Sprite.h"
#include "platform/ui/Widget.h"

namespace ui {

enum class EditBoxInputMode {
    Any = 0,
    EmailAddress = 1,
    Numeric = 2,
    PhoneNumber = 3,
    Url = 4,
    Decimal = 5,
    SingleLine = 6
};
enum class EditBoxInputFlag {
    Password = 0,
    Sensitive = 1,
    InitialCapsWord = 2,
    InitialCapsSentence = 3,
    InitialCapsAllCharacters = 4
};
enum class KeyboardReturnType { Default = 0, Done = 1, Send = 2, Search = 3, Go = 4 };

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) {}
};

class EditBox : public Widget {
public:
    static EditBox* create(const engine::Size& size, Scale9Sprite* background);
    static EditBox* create(const engine::Size& size, const std::string& background,
                           TextureResType type = TextureResType::Local);
    bool initWithSizeAndBackgroundSprite(const engine::Size& size, Scale9Sprite* background);
    ~EditBox() override;

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFontColor(const engine::Color3B& color) { placeholderColor_ = color; }
    const engine::Color3B& getPlaceholderFontColor() const { return placeholderColor_; }
    void setPlaceholderFont(const std::string& name, float size);
    const std::string& getPlaceholderFontName() const { return placeholderFontName_; }
    float getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name) { fontName_ = name; }
    void setFontSize(float size) { fontSize_ = size; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    void setFontColor(const engine::Color3B& color) { fontColor_ = color; }
    const engine::Color3B& getFontColor() const { return fontColor_; }

    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    EditBoxInputMode getInputMode() const { return inputMode_; }
    void setInputFlag(EditBoxInputFlag flag) { inputFlag_ = flag; }
    EditBoxInputFlag getInputFlag() const { return inputFlag_; }
    bool isPassword() const { return inputFlag_ == EditBoxInputFlag::Password; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    // Characters at most (0 or less: no limit); a longer text already in the box is cut.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return editing_; }

    // What the box shows: the text (masked for a password), or the placeholder while empty.
    std::string getDisplayText() const;
    bool isShowingPlaceholder() const { return text_.empty(); }
    Scale9Sprite* getBackground() const { return background_; }
    void setContentSize(const engine::Size& size) override;

    std::string getDescriptionText() const override { return getDisplayText(); }
    std::string getPictureName() const override;
    void onExit() override;
    const char* getTypeName() const override { return "EditBox"; }

protected:
    EditBox() = default;
    bool reactsToTouch() const override { return true; }
    void releaseUpEvent() override;

private:
    std::string limited(const std::string& text) const;

    std::string text_, placeholder_;
    engine::Color3B placeholderColor_{128, 128, 128};
    std::string placeholderFontName_;
    float placeholderFontSize_ = 20;
    std::string fontName_;
    float fontSize_ = 20;
    engine::Color3B fontColor_{255, 255, 255};
    EditBoxInputMode inputMode_ = EditBoxInputMode::SingleLine;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::InitialCapsAllCharacters;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    int maxLength_ = 0;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
    Scale9Sprite* background_ = nullptr;
};

}  // namespace ui
