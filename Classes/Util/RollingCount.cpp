#include "Classes/Util/RollingCount.h"

#include <cctype>
#include <cstdlib>
#include <limits>

int32_t RollingCount::leadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) value = limit;  // saturates; further digits keep it there
    }
    return static_cast<int32_t>(negative ? -value : value);
}

bool RollingCount::start(const std::string& shown, const std::string& target, int steps) {
    if (counting_) return false;
    current_ = leadingInt(shown);
    target_ = leadingInt(target);
    int64_t distance = static_cast<int64_t>(current_) - target_;
    if (distance < 0) distance = -distance;
    int64_t divisor = steps < 1 ? 1 : steps;
    step_ = distance / divisor;
    if (step_ < 1) step_ = 1;
    counting_ = true;
    return true;
}

std::optional<int32_t> RollingCount::tick() {
    if (!counting_) return std::nullopt;
    if (current_ < target_) {
        int64_t next = static_cast<int64_t>(current_) + step_;
        current_ = next > target_ ? target_ : static_cast<int32_t>(next);
        return current_;
    }
    if (current_ > target_) {
        int64_t next = static_cast<int64_t>(current_) - step_;
        current_ = next < target_ ? target_ : static_cast<int32_t>(next);
        return current_;
    }
    counting_ = false;
    return std::nullopt;
}
