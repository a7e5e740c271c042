/*
 * Moves a loading bar from 0 to a value as the action's time runs, and leaves other kinds of
 * target alone.
 */
#include "system/BarFill.h"

#include "platform/ui/LoadingBar.h"

BarFill* BarFill::create(float duration, float value) {
    BarFill* action = new BarFill(duration, value);
    action->setTag(kActionTag);
    action->autorelease();
    return action;
}

engine::Action* BarFill::clone() const { return create(duration_, value_); }

void BarFill::update(float t) {
    auto* bar = dynamic_cast<ui::LoadingBar*>(target_);
    if (!bar) return;
    // With value_ 80, t 0.25 shows 20; from t 1 on the exact end value is set.
    bar->setValue(t >= 1 ? value_ : value_ * t);
}
