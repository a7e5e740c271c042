#pragma once
// An action that fills a progress bar (ui::LoadingBar driven by minimum, maximum and value) from 0
// to a value over its duration.
#include "platform/engine/Action.h"

class BarFill : public engine::ActionInterval {
public:
    static BarFill* create(float duration, float value);
    engine::Action* clone() const override;
    void update(float t) override;
    const char* getTypeName() const override { return "BarFill"; }

    static constexpr int kActionTag = 0xba7;

protected:
    BarFill(float duration, float value) : engine::ActionInterval(duration), value_(value) {}

private:
    float value_;
};
