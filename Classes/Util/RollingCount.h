#pragma once
// The count behind the rolling-number labels: a shown integer moving to a new value in about
// `steps` equal steps, one per tick, never past the target.
//
// `start(shown, target, steps)`: ignored (false) while a count runs; otherwise current = the leading
// decimal number of `shown` (0 when there is none), target = that of `target`, step =
// |current - target| / steps (integer division, at least 1; `steps` below 1 counts as 1). Numbers
// beyond the 32-bit range read as its nearest end, and the arithmetic is done in 64 bits, so extreme
// values never overflow. `tick()`: moves current one step toward the target and returns the value to
// show; at the target it ends the count and returns nothing (the text is left alone).
#include <cstdint>
#include <optional>
#include <string>

class RollingCount {
public:
    bool start(const std::string& shown, const std::string& target, int steps);
    std::optional<int32_t> tick();

    bool isCounting() const { return counting_; }
    int32_t current() const { return current_; }
    int32_t target() const { return target_; }
    int64_t step() const { return step_; }

    // The leading decimal integer of a text (optional blanks and sign, then digits), clamped to the
    // 32-bit range; 0 when the text does not start with a number.
    static int32_t leadingInt(const std::string& text);

private:
    int32_t current_ = 0;
    int32_t target_ = 0;
    int64_t step_ = 1;
    bool counting_ = false;
};
