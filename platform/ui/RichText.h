#pragma once
// Rich text: coloured text runs (each with its own font, size and opacity) laid out in lines of at
// most `lineLength` display columns (a character of one or two UTF-8 bytes takes one column, wider
// characters such as ideographs two; 0 means no limit), line feeds starting new lines, and
// `verticalSpace` between lines. The size is the widest line by the size of its text (TextMetrics)
// and the lines' heights plus the spacing.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/RichTextLayout.h"
#include "platform/ui/Widget.h"

namespace ui {

class RichElementText : public engine::Ref {
public:
    static RichElementText* create(int tag, const engine::Color3B& color, uint8_t opacity,
                                   const std::string& text, const std::string& fontName, float fontSize);
    const RichRun& getRun() const { return run_; }

private:
    RichElementText() = default;
    RichRun run_;
};

class RichText : public Widget {
public:
    ENGINE_CREATE_FUNC(RichText)
    bool init() override;

    void pushBackElement(RichElementText* element);
    // Inserts before the element at `index` (past the end: appends).
    void insertElement(RichElementText* element, size_t index);
    void removeElement(size_t index);
    void removeElement(RichElementText* element);
    size_t getElementCount() const { return elements_.size(); }

    void setLineLength(int columns);
    int getLineLength() const { return lineLength_; }
    void setVerticalSpace(float space);
    float getVerticalSpace() const { return verticalSpace_; }

    // Lays the text out now (every change does it too).
    void formatText();
    const std::vector<RichLine>& getLines() const { return lines_; }
    // Each line's text, in order.
    std::vector<std::string> getLineTexts() const;

    // All runs' text joined.
    std::string getDescriptionText() const override;
    const char* getTypeName() const override { return "RichText"; }

protected:
    RichText() = default;

private:
    std::vector<engine::RefPtr<RichElementText>> elements_;
    int lineLength_ = 0;
    float verticalSpace_ = 0;
    std::vector<RichLine> lines_;
};

}  // namespace ui
