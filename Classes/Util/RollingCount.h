#pragma once
// The count behind the rolling-number labels: a shown integer moving to a new value in about
// `steps` equal steps, one per tick, never past the target.
//
// `start(shown, target, steps)`: ignored (false) while a count runs; otherwise current = the leading
// decimal number of `shown`, target = that of `target` (0 when a text does not start with a number
// or the number is beyond the range of int), step = |current - target| / steps (integer division, at
// least 1; `steps` below 1 counts as 1). The arithmetic is done in 64 bits, so extreme values never
// overflow. `tick()`: moves current one step toward the target and returns the value to show; at the
// target it ends the count and returns nothing (the text is left alone).
//
// `RollingLabel<Label>` adds the count to a label type with `getString`/`setString`:
// `setNewString(text, steps, interval)` starts it and schedules `setStringProgress` (one tick, "%d")
// every `interval` seconds on the label until the target is reached; `setStringNow(text)` ends a
// running count and shows the text at once.
#include <cstdint>
#include <optional>
#include <string>

class RollingCount {
public:
    bool start(const std::string& shown, const std::string& target, int steps);
    std::optional<int32_t> tick();

    bool isCounting() const { return counting_; }
    // Ends a count where it stands.
    void stop() { counting_ = false; }
    int32_t current() const { return current_; }
    int32_t target() const { return target_; }
    int64_t step() const { return step_; }

private:
    int32_t current_ = 0;
    int32_t target_ = 0;
    int64_t step_ = 1;
    bool counting_ = false;
};

template <class Label>
class RollingLabel : public Label {
public:
    // Ignored while a count runs: the label ends at the first target.
    void setNewString(const std::string& text, int steps, float interval) {
        if (!count_.start(this->getString(), text, steps)) return;
        this->schedule([this](float) { setStringProgress(); }, kRollKey, interval);
    }
    // One tick of the count (run by the scheduler).
    void setStringProgress() {
        if (auto value = count_.tick()) {
            this->setString(std::to_string(*value));
        } else {
            this->unschedule(kRollKey);
        }
    }
    bool isCounting() const { return count_.isCounting(); }
    // Ends a running count and shows the text at once.
    void setStringNow(const std::string& text) {
        count_.stop();
        this->unschedule(kRollKey);
        this->setString(text);
    }

protected:
    RollingLabel() = default;

private:
    static constexpr const char* kRollKey = "RollingLabel::setStringProgress";
    RollingCount count_;
};
