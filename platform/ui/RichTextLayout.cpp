/*
 * Breaks styled runs into lines one character at a time, with no regard for word boundaries.
 * Characters are appended to the last line, and neighbours from the same run are merged into one
 * piece. During the layout each tag holds a run index, which is swapped back for the caller's tag
 * at the end.
 */
#include "platform/ui/RichTextLayout.h"

#include <algorithm>

#include "platform/ui/Utf8.h"

namespace ui {

std::string RichLine::text() const {
    std::string out;
    for (const auto& run : runs) out += run.text;
    return out;
}

namespace {

// Starts a new piece when the line is empty or the run differs from the last piece. The line's
// height grows to the largest font size seen.
void appendPiece(RichLine& line, const RichRun& run, const std::string& character) {
    if (line.runs.empty() || line.runs.back().tag != run.tag || line.runs.back().color != run.color ||
        line.runs.back().fontName != run.fontName || line.runs.back().fontSize != run.fontSize ||
        line.runs.back().opacity != run.opacity) {
        RichRun piece = run;
        piece.text.clear();
        line.runs.push_back(piece);
    }
    line.runs.back().text += character;
    line.height = std::max(line.height, run.fontSize);
}

}  // namespace

std::vector<RichLine> layoutRichText(const std::vector<RichRun>& runs, int lineColumns) {
    std::vector<RichLine> lines(1);
    // Consecutive runs stay separate pieces even with equal looks: a run index in the tag slot keeps
    // them apart.
    int index = 0;
    for (const auto& source : runs) {
        RichRun run = source;
        run.tag = index++;
        for (const std::string& character : utf8::split(run.text)) {
            if (character == "\n") {
                // A height of 0 means no text has set it yet, so a blank line takes the line
                // feed's font size.
                if (lines.back().height == 0) lines.back().height = run.fontSize;
                lines.emplace_back();
                continue;
            }
            int width = utf8::columns(character);
            RichLine& current = lines.back();
            // With a limit of 5, a line at 4 columns cannot take a character of 2, so a new line
            // starts. The current.columns > 0 test lets a character wider than the limit stand
            // alone on a line, without leaving an empty line before it.
            if (lineColumns > 0 && current.columns > 0 && current.columns + width > lineColumns) {
                lines.emplace_back();
            }
            // Fetched again because emplace_back() may have moved the lines and left `current`
            // dangling.
            RichLine& line = lines.back();
            appendPiece(line, run, character);
            line.columns += width;
        }
    }
    // Restore the callers' tags on the pieces.
    for (auto& line : lines) {
        for (auto& piece : line.runs) piece.tag = runs[static_cast<size_t>(piece.tag)].tag;
    }
    // Without any text or line feed the result is empty, not one blank line.
    if (lines.size() == 1 && lines[0].runs.empty()) lines.clear();
    return lines;
}

}  // namespace ui
