/*
 * Parses a leading decimal integer digit by digit in a wider type, so that a number too large for
 * int is noticed instead of wrapping. A result of 0 can therefore mean zero or unreadable text.
 */
#include "data/NumberText.h"

#include <cctype>
#include <climits>

int leadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        value = value * 10 + (text[i] - '0');
        // One more than INT_MAX is let through because -2147483648 needs that magnitude; the range
        // check after the sign then turns +2147483648 into 0. Testing at each digit also keeps the
        // wider type from overflowing on long texts.
        if (value > static_cast<long long>(INT_MAX) + 1) return 0;  // out of range: invalid
    }
    if (!digits) return 0;
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return 0;
    return static_cast<int>(value);
}
