#pragma once
// Line breaking of rich text: coloured runs laid out into lines of at most a given number of display
// columns (a character of one or two UTF-8 bytes takes one column, a wider one two), with line feeds
// starting a new line. Kept apart from the widget so the rule is plain to test.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Types.h"

namespace ui {

struct RichRun {
    std::string text;
    engine::Color3B color;
    uint8_t opacity = 255;
    std::string fontName;
    float fontSize = 0;
    int tag = 0;
};

struct RichLine {
    std::vector<RichRun> runs;  // pieces of the runs on this line, in order
    int columns = 0;            // display columns used
    float height = 0;           // the largest font size on the line (the line's own height)
    std::string text() const;   // the line's text, runs joined
};

// Lays the runs out; `lineColumns` <= 0 means no limit (only line feeds break).
std::vector<RichLine> layoutRichText(const std::vector<RichRun>& runs, int lineColumns);

}  // namespace ui
