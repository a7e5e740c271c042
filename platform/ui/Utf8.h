#pragma once
// UTF-8 helpers of the widget package: character counts, display columns and cuts that never split a
// character. A character's byte length comes from its lead byte (below 0x80 one byte, 110xxxxx two,
// 1110xxxx three, 11110xxx four); a stray continuation or invalid lead byte counts as a character of
// one byte, and a character cut short by the end of the text ends there.
#include <cstddef>
#include <string>
#include <vector>

namespace ui {
namespace utf8 {

// Byte length of the character that starts at text[pos] (at least 1, never past the end).
size_t charLength(const std::string& text, size_t pos);
// Number of characters.
size_t length(const std::string& text);
// The first `count` characters.
std::string prefix(const std::string& text, size_t count);
// The characters one by one.
std::vector<std::string> split(const std::string& text);
// Display columns of one character: 1 for a character of one or two bytes, 2 for a wider one
// (ideographs and full-width punctuation take the room of two Latin letters).
int columns(const std::string& character);

}  // namespace utf8
}  // namespace ui
