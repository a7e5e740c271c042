#pragma once
// Numbers read from stored or received texts.
#include <string>

// The leading decimal integer of a text: leading blanks skipped, an optional sign, then digits;
// anything else ends the number. No digits, or a number outside the range of int, reads as 0.
int leadingInt(const std::string& text);
