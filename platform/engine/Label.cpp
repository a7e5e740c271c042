/*
 * Lays out and measures the text of two kinds of label, so that their content size follows the
 * text. The setters that affect layout store a value and run relayout(), which breaks the text
 * into lines and sets the content size; alignment, shadow and stroke are just stored. The TrueType
 * label measures by font size alone, while the bitmap label uses its font's glyph advances when it
 * has them and falls back to the general text metrics otherwise.
 */
#include "platform/engine/Label.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextMetrics.h"

namespace engine {
namespace {

// Widest line by number of lines times the line height; no lines give 0 x 0.
Size measure(const std::vector<std::string>& lines, float size) {
    float w = 0;
    for (const auto& line : lines) w = std::max(w, text::measureLine(line, size));
    return Size(w, text::lineHeight(size) * static_cast<float>(lines.size()));
}

std::vector<std::string> linesOf(const std::string& s, float size, float width) {
    // Empty text has no lines at all, so it measures zero high instead of one line high.
    if (s.empty()) return {};
    return text::layoutLines(s, size, width);
}

}  // namespace

// ---- LabelTTF ----

LabelTTF::LabelTTF() { anchor_ = Point(0.5f, 0.5f); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return finishCreate(new LabelTTF(), [&](LabelTTF* label) {
        return label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

bool LabelTTF::init() { return initWithString("", "", 12); }

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    text_ = text;
    fontName_ = fontName;
    // A size of zero or less becomes 12 here, whereas setFontSize() ignores such a value and keeps
    // the size it had.
    fontSize_ = fontSize > 0 ? fontSize : 12;
    dimensions_ = dimensions;
    hAlign_ = hAlignment;
    vAlign_ = vAlignment;
    relayout();
    return true;
}

// The text is wrapped at the box width first, then each box side above zero replaces the measured
// one. With dimensions 200 x 0 the label is 200 wide and as high as its lines, while textSize_
// keeps the measured width.
void LabelTTF::relayout() {
    lines_ = linesOf(text_, fontSize_, dimensions_.width);
    textSize_ = measure(lines_, fontSize_);
    Size content = textSize_;
    if (dimensions_.width > 0) content.width = dimensions_.width;
    if (dimensions_.height > 0) content.height = dimensions_.height;
    setContentSize(content);
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

// Needs no new layout, because measuring takes the size and not the font name.
void LabelTTF::setFontName(const std::string& fontName) { fontName_ = fontName; }

void LabelTTF::setFontSize(float size) {
    if (size <= 0) return;
    fontSize_ = size;
    relayout();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    relayout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) { hAlign_ = alignment; }

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) { vAlign_ = alignment; }

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur) {
    shadow_ = true;
    shadowOffset_ = offset;
    shadowOpacity_ = opacity;
    shadowBlur_ = blur;
}

void LabelTTF::enableStroke(const Color3B& color, float size) {
    stroke_ = true;
    strokeColor_ = color;
    strokeSize_ = size;
}

// ---- LabelBMFont ----

namespace {

// Logs, once per loaded font and character, a character that a font has no glyph for (a font is
// loaded once per file, so a font of the same name in another directory is reported on its own).
void reportMissingGlyphs(const std::string& fntFile, const BitmapFont& font, const std::string& s) {
    // The set is shared by all bitmap labels and outlives them, so a label that is laid out again,
    // or a second label with the same font, does not repeat a warning.
    static std::mutex mutex;
    static std::set<std::pair<const BitmapFont*, unsigned int>> reported;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t start = pos;
        // Moves pos past the character, which is what advances the loop; start to pos are then its
        // original bytes for the log.
        unsigned int code = text::decodeUtf8(s, &pos);
        // A line break is skipped since it ends a line and needs no glyph.
        if (code == '\n' || font.glyph(code)) continue;
        std::lock_guard<std::mutex> lock(mutex);
        if (reported.insert({&font, code}).second) {
            logf(LogLevel::Warn, "bitmap font %s has no glyph for U+%04X \"%s\"", fntFile.c_str(), code,
                 s.substr(start, pos - start).c_str());
        }
    }
}

}  // namespace

LabelBMFont::LabelBMFont() { anchor_ = Point(0.5f, 0.5f); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    return finishCreate(new LabelBMFont(), [&](LabelBMFont* label) {
        return label->initWithString(text, fntFile, width, alignment);
    });
}

bool LabelBMFont::init() { return initWithString("", "", 0, TextHAlignment::Left); }

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    text_ = text;
    width_ = width;
    align_ = alignment;
    fntFile_.clear();
    // Comes last because it lays the label out, which needs the text and the width already stored.
    setFntFile(fntFile);
    return true;
}

// First returns to the state without a font, so nothing of the former font remains when the new
// one cannot be loaded. A font that loads without glyphs still supplies its line height as the
// measuring size, but leaves glyphFont_ null, and relayout() chooses its way of measuring by that
// pointer. An empty name does not count as a missing font.
void LabelBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    fontSize_ = kDefaultLineHeight;
    fontMissing_ = false;
    glyphFont_.reset();
    if (!fntFile.empty()) {
        std::shared_ptr<const BitmapFont> font = BitmapFont::load(fntFile);
        if (font) {
            fontSize_ = font->lineHeight();
            if (font->hasGlyphs()) glyphFont_ = font;
        } else {
            fontMissing_ = true;
            logf(LogLevel::Debug, "bitmap font %s %s; measured at %g", fntFile.c_str(),
                 FileUtils::getInstance()->isFileExist(fntFile) ? "has no common lineHeight" : "not found",
                 static_cast<double>(kDefaultLineHeight));
        }
    }
    // Runs for every outcome, since even a failed load changes the size the text is measured with.
    relayout();
}

void LabelBMFont::relayout() {
    // The width only breaks lines; the label is as wide as its longest line, so anchors place
    // the text itself (a right-anchored number ends at its position).
    lines_.clear();
    if (text_.empty()) {
        setContentSize(Size());
        return;
    }
    if (const BitmapFont* font = glyphFont_.get()) {
        reportMissingGlyphs(fntFile_, *font, text_);
        // Breaks are chosen by the same font's advances that the lines are measured with below.
        // The plain pointer in the lambda is good for this call because glyphFont_ holds the font.
        lines_ = text::wrapAtSpaces(text_, width_, breakWithoutSpace_,
                                    [font](unsigned int code) { return font->advance(code); });
        float widest = 0;
        for (const std::string& line : lines_) widest = std::max(widest, font->measure(line));
        // Three lines in a font with line height 40 make the label 120 high, whatever the height
        // of the single glyphs.
        setContentSize(Size(widest, font->lineHeight() * static_cast<float>(lines_.size())));
        return;
    }
    const float size = fontSize_;
    // Without glyphs each character's width is estimated from fontSize_, which is the font's line
    // height or 32.
    lines_ = text::wrapAtSpaces(text_, width_, breakWithoutSpace_,
                                [size](unsigned int code) { return text::charWidth(code, size); });
    setContentSize(measure(lines_, fontSize_));
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void LabelBMFont::setWidth(float width) {
    width_ = width;
    relayout();
}

// Alignment moves neither the line breaks nor the content size, so the layout stays as it is.
void LabelBMFont::setAlignment(TextHAlignment alignment) { align_ = alignment; }

void LabelBMFont::setLineBreakWithoutSpace(bool breakWithout) {
    if (breakWithout == breakWithoutSpace_) return;
    breakWithoutSpace_ = breakWithout;
    relayout();
}

}  // namespace engine
