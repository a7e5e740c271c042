/*
 * Turns a JSON value into an int by testing its type first and then reading a text digit by digit
 * in 64 bits, so the clamp to int comes last.
 */
#include "system/LenientJson.h"

#include <cctype>
#include <climits>
#include <cstdint>

#include "app/JsonUtil.h"

namespace lenient {

int numberOrNumericText(const Json::Value& value) {
    if (value.isNumeric() && !value.isBool()) return json::asInt(value);
    if (!value.isString()) return 0;
    const std::string text = value.asString();
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    if (i >= text.size()) return 0;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isdigit(c)) return 0;
        // Growth stops past 2147483648, so 21474836489 is the most it can reach, while later
        // characters are still checked: a long number ending in a letter gives 0.
        if (magnitude <= static_cast<int64_t>(INT_MAX) + 1) magnitude = magnitude * 10 + (c - '0');
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX) return INT_MAX;
    if (signedValue < INT_MIN) return INT_MIN;
    return static_cast<int>(signedValue);
}

}  // namespace lenient
