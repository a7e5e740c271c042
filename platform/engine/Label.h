#pragma once
// Labels: TrueType labels and bitmap-font labels, measured deterministically (see TextMetrics.h).
// Both keep their laid-out lines for renderers and tests; default anchor is the centre.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/BitmapFont.h"
#include "platform/engine/Node.h"

namespace engine {

class LabelTTF : public Node {
public:
    ENGINE_CREATE_FUNC(LabelTTF)
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // With dimensions (width and height > 0: the label's box; width only: wrap width, height
    // measured) and alignment within the box.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment = TextHAlignment::Center,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    bool init() override;
    virtual bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Center,
                                TextVAlignment vAlignment = TextVAlignment::Top);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // The text colour (same as setColor).
    void setFontFillColor(const Color3B& color) { setColor(color); }

    void enableShadow(const Size& offset, float opacity, float blur);
    void disableShadow() { shadow_ = false; }
    bool hasShadow() const { return shadow_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    float getShadowOpacity() const { return shadowOpacity_; }
    float getShadowBlur() const { return shadowBlur_; }
    void enableStroke(const Color3B& color, float size);
    void disableStroke() { stroke_ = false; }
    bool hasStroke() const { return stroke_; }
    const Color3B& getStrokeColor() const { return strokeColor_; }
    float getStrokeSize() const { return strokeSize_; }

    // Lines after "\n" splits and wrapping, and the measured text size (before the dimensions).
    const std::vector<std::string>& getLines() const { return lines_; }
    const Size& getTextSize() const { return textSize_; }

    const char* getTypeName() const override { return "LabelTTF"; }
    std::string getDescriptionText() const override { return text_; }

protected:
    LabelTTF();
    void relayout();

private:
    std::string text_, fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Center;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    bool shadow_ = false, stroke_ = false;
    Size shadowOffset_;
    float shadowOpacity_ = 0, shadowBlur_ = 0;
    Color3B strokeColor_;
    float strokeSize_ = 0;
    std::vector<std::string> lines_;
    Size textSize_;
};

// A bitmap-font label. With a font file that describes its glyphs, each character is as wide as its
// glyph's advance (a character the font has no glyph for takes no room and is not drawn; it is
// logged once) and each line is the font's line height high. A font file without glyphs, or one
// that cannot be read, measures as TextMetrics does with the line height (32 when unknown) as size.
// A width > 0 wraps, at spaces only unless line breaks without spaces are allowed.
class LabelBMFont : public Node {
public:
    ENGINE_CREATE_FUNC(LabelBMFont)
    static constexpr float kDefaultLineHeight = 32;
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::Left);
    bool init() override;
    virtual bool initWithString(const std::string& text, const std::string& fntFile, float width = 0,
                                TextHAlignment alignment = TextHAlignment::Left);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setWidth(float width);
    float getWidth() const { return width_; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return align_; }
    // Whether a wrapped line may break between two characters that are not spaces (off by default).
    void setLineBreakWithoutSpace(bool breakWithout);
    bool isLineBreakWithoutSpace() const { return breakWithoutSpace_; }
    // The font's line height (the size the label measures with when the font has no glyphs).
    float getFontSize() const { return fontSize_; }
    bool isFontMissing() const { return fontMissing_; }
    // The font when it describes its glyphs (the label is measured and drawn with them), else null.
    const BitmapFont* getBitmapFont() const { return glyphFont_.get(); }
    const std::vector<std::string>& getLines() const { return lines_; }

    const char* getTypeName() const override { return "LabelBMFont"; }
    std::string getDescriptionText() const override { return text_; }

protected:
    LabelBMFont();
    void relayout();

private:
    std::string text_, fntFile_;
    float width_ = 0;
    TextHAlignment align_ = TextHAlignment::Left;
    float fontSize_ = kDefaultLineHeight;
    bool fontMissing_ = false;
    bool breakWithoutSpace_ = false;
    std::shared_ptr<const BitmapFont> glyphFont_;
    std::vector<std::string> lines_;
};

}  // namespace engine
