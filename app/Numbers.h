#pragma once
// Arithmetic on numbers that come from outside (server replies, the database, stored settings): any
// int can arrive, so sums and products are taken in 64 bits and brought back into range, and
// conversions from floating point saturate instead of overflowing.
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace numbers {

// The value clamped into the range of int.
constexpr int clampToInt(int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// a + b, a - b and a * b, clamped into the range of int.
constexpr int addClamped(int a, int b) { return clampToInt(static_cast<int64_t>(a) + b); }
constexpr int subClamped(int a, int b) { return clampToInt(static_cast<int64_t>(a) - b); }
constexpr int mulClamped(int a, int b) { return clampToInt(static_cast<int64_t>(a) * b); }

// Truncation toward zero into int; NaN gives 0, a value beyond the range the nearest end.
inline int truncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// A double narrowed to single precision, kept finite (NaN gives 0).
inline float toFloat(double value) {
    if (std::isnan(value)) return 0.0f;
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    if (value > kMax) return std::numeric_limits<float>::max();
    if (value < -kMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

}  // namespace numbers
