/*
 * Holds styled text elements and derives wrapped lines and the widget's size from them. Each
 * change to the elements, line length or spacing runs formatText(), which copies the runs, has
 * layoutRichText() break them, then measures the result. The stored lines are copies, so they
 * reflect the last formatText() call.
 */
#include "platform/ui/RichText.h"

#include <algorithm>

#include "platform/engine/TextMetrics.h"

namespace ui {

RichElementText* RichElementText::create(int tag, const engine::Color3B& color, uint8_t opacity,
                                         const std::string& text, const std::string& fontName,
                                         float fontSize) {
    auto* element = new RichElementText();
    element->run_.tag = tag;
    element->run_.color = color;
    element->run_.opacity = opacity;
    element->run_.text = text;
    element->run_.fontName = fontName;
    element->run_.fontSize = fontSize;
    // The new element is autoreleased, so a caller that does not insert it into a RichText soon
    // must retain it.
    element->autorelease();
    return element;
}

bool RichText::init() { return Widget::init(); }

void RichText::pushBackElement(RichElementText* element) { insertElement(element, elements_.size()); }

void RichText::insertElement(RichElementText* element, size_t index) {
    if (!element) return;
    if (index > elements_.size()) index = elements_.size();
    // The same element may be inserted more than once; each entry holds its own reference.
    elements_.insert(elements_.begin() + static_cast<long>(index), engine::RefPtr<RichElementText>(element));
    formatText();
}

void RichText::removeElement(size_t index) {
    if (index >= elements_.size()) return;
    elements_.erase(elements_.begin() + static_cast<long>(index));
    formatText();
}

void RichText::removeElement(RichElementText* element) {
    // Only the first matching entry goes, so an element inserted twice remains once.
    auto it =
        std::find_if(elements_.begin(), elements_.end(),
                     [element](const engine::RefPtr<RichElementText>& e) { return e.get() == element; });
    if (it == elements_.end()) return;
    elements_.erase(it);
    formatText();
}

void RichText::setLineLength(int columns) {
    // Negative lengths are stored as 0, which means no limit.
    lineLength_ = columns > 0 ? columns : 0;
    formatText();
}

void RichText::setVerticalSpace(float space) {
    verticalSpace_ = space;
    formatText();
}

void RichText::formatText() {
    std::vector<RichRun> runs;
    for (const auto& element : elements_) runs.push_back(element->getRun());
    lines_ = layoutRichText(runs, lineLength_);
    float width = 0, height = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        float lineWidth = 0, lineHeight = 0;
        for (const auto& run : lines_[i].runs) {
            // Lines are broken by display columns, but the width comes from measured text, so two
            // lines with equal columns can differ in width.
            lineWidth += engine::text::measureLine(run.text, run.fontSize);
            lineHeight = std::max(lineHeight, engine::text::lineHeight(run.fontSize));
        }
        // A blank line has no runs to measure. The layout stored the font size of its line feed in
        // height, which gives the blank line its room.
        if (lines_[i].runs.empty()) lineHeight = engine::text::lineHeight(lines_[i].height);
        width = std::max(width, lineWidth);
        height += lineHeight;
        // Spacing goes only between lines: three lines of 20 with a space of 4 make 68.
        if (i > 0) height += verticalSpace_;
    }
    // The qualified call goes straight to the node's setter, past any override in between.
    engine::Node::setContentSize(engine::Size(width, height));
}

std::vector<std::string> RichText::getLineTexts() const {
    std::vector<std::string> out;
    for (const auto& line : lines_) out.push_back(line.text());
    return out;
}

// Joins the source elements, so line feeds are kept and wrapping adds nothing, whereas
// getLineTexts() shows the breaks and drops the line feeds.
std::string RichText::getDescriptionText() const {
    std::string out;
    for (const auto& element : elements_) out += element->getRun().text;
    return out;
}

}  // namespace ui
