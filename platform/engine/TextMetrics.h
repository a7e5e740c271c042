#pragma once
// Deterministic text measurement shared by the labels (the headless build has no font rasteriser):
// - each UTF-8 character of East Asian width (CJK ideographs and punctuation, kana, hangul,
//   fullwidth forms) is `size` wide, every other character `size / 2`;
// - a line is `size * 1.2` high;
// - wrapping to a width is greedy: a line breaks before the character that would make it wider than
//   the width, and when that character is inside a run of non-space narrow characters (a word), at
//   the last space of the line instead (the space is dropped). A run of digits (0-9) is not split:
//   when a digit would overflow, the digits the line ends with go to the next line with it, unless
//   they are all the line holds. Closing punctuation (full stops, commas, closing brackets and
//   quotes, "！", "？", "…" and the like) never starts a line: when it would overflow, the character
//   before it (a whole number when that is a digit) goes to the next line with it, unless that is all
//   the line holds. Every line keeps at least one character. "\n" always breaks.
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace text {

// Decodes one character at `pos` (advancing it); invalid bytes count as one narrow character each.
unsigned int decodeUtf8(const std::string& s, size_t* pos);
bool isWide(unsigned int codepoint);
float charWidth(unsigned int codepoint, float size);
float lineHeight(float size);
// Width of a text without line feeds.
float measureLine(const std::string& line, float size);
// Splits at "\n" and, when maxWidth > 0, wraps each line to maxWidth.
std::vector<std::string> layoutLines(const std::string& text, float size, float maxWidth);
// Splits at "\n" and, when maxWidth > 0, wraps each line to maxWidth the way bitmap-font labels do:
// a line breaks only at spaces, before the word that would make it wider than maxWidth (the spaces
// at the break are dropped); a word wider than maxWidth stays whole on a line of its own. With
// `breakWithinWords` a line breaks before any character that would overflow it (a line keeps at
// least one character) except inside a run of digits, kept whole as above, and before closing
// punctuation, which takes the character before it along as above. Widths are the sums of `advance`
// over the characters.
std::vector<std::string> wrapAtSpaces(const std::string& text, float maxWidth, bool breakWithinWords,
                                      const std::function<float(unsigned int)>& advance);
// Number of characters (code points) of a UTF-8 text.
size_t characterCount(const std::string& s);

}  // namespace text
}  // namespace engine
