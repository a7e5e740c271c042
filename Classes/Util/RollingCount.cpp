/*
 * Steps an integer toward a target parsed from text: `start` fixes the step, and `tick` moves and
 * clamps until the two are equal.
 */
#include "Classes/Util/RollingCount.h"

#include "data/NumberText.h"

bool RollingCount::start(const std::string& shown, const std::string& target, int steps) {
    if (counting_) return false;
    current_ = leadingInt(shown);
    target_ = leadingInt(target);
    int64_t distance = static_cast<int64_t>(current_) - target_;
    if (distance < 0) distance = -distance;
    int64_t divisor = steps < 1 ? 1 : steps;
    // From 0 to 100 in 30 steps the step is 3: 33 ticks reach 99, the 34th is clamped to 100, and
    // the 35th ends the count.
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
