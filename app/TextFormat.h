#pragma once
// printf into a text: the result is as long as the formatted text (positional arguments included),
// with no buffer of a fixed size behind it. A pattern that cannot be formatted gives "".
#include <cstdarg>
#include <string>

namespace text {

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* pattern, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace text
