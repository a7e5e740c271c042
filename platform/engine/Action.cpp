/*
 * Changes a node's properties over time and combines such changes into larger ones.
 * startWithTarget stores the target and captures starting values, step turns frame time into a
 * fraction from 0 to 1, update applies that fraction, and stop clears the target. Containers
 * retain their children and pass these calls on: Sequence, Spawn and Repeat drive them through
 * update, while RepeatForever uses step. A callback may stop its container in the middle of an
 * update, which is why target_ is tested again after a child has run.
 */
#include "platform/engine/Action.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Guard.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"

namespace engine {
namespace {

// Frames are whole microseconds, so an action counts as complete within this tolerance.
constexpr double kToleranceSeconds = 50e-6;

// The create functions return objects that are already autoreleased, so whoever keeps one must
// retain it, as the containers do with their children.
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

uint8_t lerpOpacity(uint8_t from, uint8_t to, float t) {
    // Computed in float because the difference may be negative: from 255 to 0 at t = 0.25 gives
    // 191.25, rounded to 191.
    float v = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

// ---- Action ----

Action::~Action() = default;

Action* Action::reverse() const {
    logf(LogLevel::Warn, "%s has no reverse", getTypeName());
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

// A null target_ marks the action as not running; the updates that touch a node test for it.
void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

// ---- ActionInterval ----

ActionInterval::ActionInterval(float duration) { duration_ = duration > 0 ? duration : 0; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

// Uses the same test as step, so the step that reaches the end has also delivered update(1). With
// a duration of 1, an elapsed time of 0.99996 already counts as done.
bool ActionInterval::isDone() const { return elapsed_ + kToleranceSeconds >= duration_; }

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = dt;
    } else {
        elapsed_ += dt;
    }
    float t = 1;
    // A zero duration skips this branch and keeps t at 1, which also avoids dividing by zero.
    if (duration_ > 0 && elapsed_ + kToleranceSeconds < duration_) {
        t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    }
    update(t);
}

// ---- ActionInstant ----

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update, so the flag already reads true while a callback runs. Containers that
    // call update directly bypass it.
    done_ = true;
    update(1);
}

// ---- motion ----

MoveTo* MoveTo::create(float duration, const Point& position) {
    return autoreleased(new MoveTo(duration, position));
}
Action* MoveTo::clone() const { return create(duration_, end_); }
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveTo::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        // Writes the end value itself, so rounding in the interpolation cannot leave the node
        // slightly off.
        target_->setPosition(end_);
    } else {
        target_->setPosition(start_ + (end_ - start_) * t);
    }
}

MoveBy* MoveBy::create(float duration, const Point& delta) {
    return autoreleased(new MoveBy(duration, delta));
}
Action* MoveBy::clone() const { return create(duration_, delta_); }
Action* MoveBy::reverse() const { return create(duration_, Point(-delta_.x, -delta_.y)); }
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The offset is applied to this captured position and not accumulated frame by frame, so
    // rounding errors do not add up. Position changes made by others during the move are
    // overwritten.
    start_ = target->getPosition();
}
void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * (t >= 1 ? 1.0f : t));
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return autoreleased(new ScaleTo(duration, scale, scale));
}
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleTo(duration, sx, sy));
}
Action* ScaleTo::clone() const { return create(duration_, endX_, endY_); }
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
    } else {
        target_->setScaleX(startX_ + (endX_ - startX_) * t);
        target_->setScaleY(startY_ + (endY_ - startY_) * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return autoreleased(new ScaleBy(duration, scale, scale));
}
ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleBy(duration, sx, sy));
}
Action* ScaleBy::clone() const { return create(duration_, byX_, byY_); }
Action* ScaleBy::reverse() const {
    // A factor of 0 has no reciprocal, so the base version logs a warning and returns null.
    // Otherwise a factor of 2 reverses to 0.5.
    if (byX_ == 0 || byY_ == 0) return Action::reverse();
    return create(duration_, 1 / byX_, 1 / byY_);
}
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleBy::update(float t) {
    if (!target_) return;
    // The factors multiply the scale found at the start: 0.5 scaled by 3 ends at 1.5.
    float endX = startX_ * byX_, endY = startY_ * byY_;
    if (t >= 1) {
        target_->setScaleX(endX);
        target_->setScaleY(endY);
    } else {
        target_->setScaleX(startX_ + (endX - startX_) * t);
        target_->setScaleY(startY_ + (endY - startY_) * t);
    }
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}
Action* RotateTo::clone() const { return create(duration_, end_); }
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    // Picks the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
    // node turns forward to 370, the same direction as 10.
    diff_ = std::fmod(end_ - start_, 360.0f);
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(t >= 1 ? start_ + diff_ : start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}
Action* RotateBy::clone() const { return create(duration_, by_); }
Action* RotateBy::reverse() const { return create(duration_, -by_); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    // The angle is not wrapped, so 720 degrees makes two full turns.
    if (target_) target_->setRotation(start_ + by_ * (t >= 1 ? 1.0f : t));
}

// ---- appearance ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}
Action* FadeTo::clone() const { return create(duration_, end_); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(t >= 1 ? end_ : lerpOpacity(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
Action* FadeIn::clone() const { return create(duration_); }
Action* FadeIn::reverse() const { return FadeOut::create(duration_); }
void FadeIn::update(float t) {
    // Runs from 0 whatever opacity the node had, so a partly visible node jumps at the first
    // update. FadeTo starts from the current value instead.
    if (target_) target_->setOpacity(t >= 1 ? 255 : lerpOpacity(0, 255, t));
}

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }
Action* FadeOut::clone() const { return create(duration_); }
Action* FadeOut::reverse() const { return FadeIn::create(duration_); }
void FadeOut::update(float t) {
    if (target_) target_->setOpacity(t >= 1 ? 0 : lerpOpacity(255, 0, t));
}

Blink* Blink::create(float duration, unsigned int times) { return autoreleased(new Blink(duration, times)); }
Action* Blink::clone() const { return create(duration_, times_); }
Action* Blink::reverse() const { return clone(); }
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}
void Blink::stop() {
    // Has to come before the base stop, which clears target_. Without it, a blink cut short in a
    // hidden half would leave the node hidden.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}
void Blink::update(float t) {
    if (!target_ || times_ == 0) return;
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each of the `times` slices shows the node in its second half.
    float slice = 1.0f / static_cast<float>(times_);
    // With 2 times a slice is 0.5: t = 0.3 leaves 0.3, above 0.25, so the node shows; t = 0.6
    // leaves 0.1, so it is hidden.
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }
Action* DelayTime::clone() const { return create(duration_); }
Action* DelayTime::reverse() const { return create(duration_); }

Animate::Animate(Animation* animation) : ActionInterval(0), animation_(animation) {
    animation_->retain();
    // A loop count of 0 is treated as 1. update applies the same rule, so the length and the
    // choice of frame agree.
    duration_ = animation_->getDuration() * static_cast<float>(std::max(1u, animation_->getLoops()));
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log(LogLevel::Warn, "Animate: null animation");
        // The constructor dereferences its argument, so null is replaced by a fresh animation.
        animation = Animation::create();
    }
    return autoreleased(new Animate(animation));
}

Animate::~Animate() {
    if (original_) original_->release();
    animation_->release();
}

// The copy shares the animation object; only the playing state is its own.
Action* Animate::clone() const { return create(animation_); }

Action* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    Animation* reversed =
        Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    lastIndex_ = -1;
    // stop does not release the saved frame, so a restart first drops the one from the previous
    // run.
    if (original_) {
        original_->release();
        original_ = nullptr;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && animation_->getRestoreOriginalFrame()) {
        original_ = sprite->displayFrame();
        // Kept alive for stop to put back, since the sprite shows other frames in the meantime.
        original_->retain();
    }
}

void Animate::stop() {
    if (original_ && target_) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setDisplayFrame(original_);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    unsigned int loops = std::max(1u, animation_->getLoops());
    int n = static_cast<int>(frames.size());
    int index;
    if (t >= 1) {
        // At the end the position within the loop would wrap to 0 and pick the first frame, so the
        // last one is chosen explicitly.
        index = n - 1;
    } else {
        double perLoop = static_cast<double>(t) * loops;
        double within = perLoop - std::floor(perLoop);
        // With 4 frames, 2 loops and t = 0.625, perLoop is 1.25, within is 0.25 and the index is
        // 1. The small addend keeps a product just below a whole number from showing the previous
        // frame, and min keeps the index in range.
        index = std::min(n - 1, static_cast<int>(std::floor(within * n + 1e-6)));
    }
    // The sprite is touched only when the frame changes; the -1 set at the start makes the first
    // update always apply one.
    if (index != lastIndex_) {
        sprite->setDisplayFrame(frames[static_cast<size_t>(index)]);
        lastIndex_ = index;
    }
}

// ---- Sequence ----

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        // Nulls are left out before anything is stored, so actions_, starts_ and state_ share the
        // same indexes.
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
        // Each action starts where the one before it ends: durations 1, 0.5 and 2 give starts 0, 1
        // and 1.5 and a total of 3.5.
        starts_.push_back(total);
        total += a->getDuration();
    }
    duration_ = static_cast<float>(total);
    // The states are 0 for not started, 1 for running and 2 for finished.
    state_.assign(actions_.size(), 0);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(actions));
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_) a->release();
}

Action* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // Children hold run state such as starting values, so the clone needs copies of its own and
    // cannot share them.
    for (FiniteTimeAction* a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(copies);
}

Action* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        reversed.push_back(static_cast<FiniteTimeAction*>((*it)->reverse()));
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    state_.assign(actions_.size(), 0);
}

void Sequence::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (state_[i] == 1) {
            // Marked finished before the child's stop runs, so a nested call to stop does not
            // reach the same child twice. Children that never started are not stopped.
            state_[i] = 2;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = target_;
    if (!target) return;
    double now = t >= 1 ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!target_) return;  // stopped from inside one of the actions
        if (state_[i] == 2) continue;
        FiniteTimeAction* a = actions_[i];
        double start = starts_[i];
        double d = a->getDuration();
        // At t = 1 this exit is off, so actions that a long frame jumped over are still started,
        // completed and stopped in order.
        if (t < 1 && now + kToleranceSeconds < start) break;  // not reached yet
        if (state_[i] == 0) {
            state_[i] = 1;
            a->startWithTarget(target);
        }
        // One update can finish an action and enter the next: with two actions of 1 second and now
        // at 1.2, the first gets update(1) and the second starts and gets 0.2.
        if (t >= 1 || now + kToleranceSeconds >= start + d) {
            a->update(1);
            // In that case stop has already stopped this child, and doing it again would repeat
            // its cleanup.
            if (state_[i] == 2) continue;  // the sequence was stopped meanwhile
            state_[i] = 2;
            if (target_) a->stop();
        } else {
            // d is above zero here, because a zero-length action passes the finishing test. The
            // tolerance can start an action slightly early, and the clamp turns that negative
            // fraction into 0.
            a->update(static_cast<float>(std::clamp((now - start) / d, 0.0, 1.0)));
            break;
        }
    }
}

// ---- Spawn ----

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
        // The group lasts as long as its longest child. With children of 1 and 3 seconds, at 1.5
        // seconds the first is finished and the second is at 0.5.
        longest = std::max(longest, a->getDuration());
    }
    duration_ = longest;
    done_.assign(actions_.size(), false);
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(actions));
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_) a->release();
}

Action* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return create(copies);
}

Action* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : actions_) reversed.push_back(static_cast<FiniteTimeAction*>(a->reverse()));
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_.assign(actions_.size(), false);
    // The children start together, before any update runs, so they capture the node's values as
    // they were at the start of the group.
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Children that reached their end were stopped by update, so only the unfinished ones are
        // left to stop.
        if (!done_[i]) {
            done_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double now = t >= 1 ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!target_) return;
        if (done_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        double d = a->getDuration();
        if (t >= 1 || now + kToleranceSeconds >= d) {
            a->update(1);
            done_[i] = true;
            // When the child's update stopped the whole group, target_ is null and the child has
            // been stopped already.
            if (target_) a->stop();
        } else {
            a->update(static_cast<float>(now / d));
        }
    }
}

// ---- Repeat ----

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : ActionInterval(0), inner_(action), times_(times) {
    inner_->retain();
    duration_ = inner_->getDuration() * static_cast<float>(times_);
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log(LogLevel::Warn, "Repeat: null action");
        action = DelayTime::create(0);
        // With zero times the placeholder is never started, and update returns at once.
        times = 0;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat::~Repeat() { inner_->release(); }

Action* Repeat::clone() const { return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_); }

Action* Repeat::reverse() const {
    auto* r = static_cast<FiniteTimeAction*>(inner_->reverse());
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // While loops remain, the inner action is running. After the last loop update has already
    // stopped it, and setting completed_ to times_ makes a second stop skip it.
    if (completed_ < times_) inner_->stop();
    completed_ = times_;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!target_ || times_ == 0) return;
    Node* target = target_;
    double d = inner_->getDuration();
    double now = t >= 1 ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    // Finish every loop whose end has been reached, then move the current one.
    while (completed_ < times_ && (t >= 1 || now + kToleranceSeconds >= d * (completed_ + 1))) {
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        ++completed_;
        // Each loop starts afresh and captures new starting values, so a repeated MoveBy continues
        // from where the last loop left the node.
        if (completed_ < times_) inner_->startWithTarget(target);
    }
    if (completed_ < times_ && d > 0) {
        // With a 0.5 second action and now at 1.2, two loops are complete and the third is at 1.2
        // / 0.5 - 2 = 0.4.
        inner_->update(static_cast<float>(std::clamp(now / d - completed_, 0.0, 1.0)));
    }
}

// ---- RepeatForever ----

RepeatForever::RepeatForever(ActionInterval* action) : ActionInterval(0), inner_(action) { inner_->retain(); }

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        log(LogLevel::Warn, "RepeatForever: null action");
        action = DelayTime::create(1);
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever::~RepeatForever() { inner_->release(); }

Action* RepeatForever::clone() const { return create(static_cast<ActionInterval*>(inner_->clone())); }

Action* RepeatForever::reverse() const {
    auto* r = static_cast<ActionInterval*>(inner_->reverse());
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    if (!target) return;
    // There is no total length to take a fraction of, so the inner action receives frame time
    // directly and keeps its own elapsed time.
    inner_->step(dt);
    if (!target_) return;
    // Returning here matters: with no length to subtract, the loop below would carry the same time
    // over endlessly.
    if (inner_->getDuration() <= 0) {  // a zero-length action runs once per frame
        inner_->startWithTarget(target);
        return;
    }
    // Carry the time past the end of a loop into the next ones.
    while (target_ && inner_->isDone()) {
        // With a 0.5 second action at 1.2 elapsed, 0.7 is carried into a new loop, which ends as
        // well and carries 0.2 into the next.
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target);
        inner_->step(0);
        if (over > 0) inner_->step(static_cast<float>(over));
        // An action shorter than the tolerance reads as done even at zero elapsed time, so without
        // this exit it would be restarted forever.
        if (over <= 0) break;
    }
}

// ---- instant actions ----

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    // Without a target or selector the function stays empty and update does nothing, but the
    // action can still take its place in a sequence.
    if (!target || !selector) return create(std::function<void()>());
    // The lambda holds a bare pointer and does not retain target, which must therefore outlive the
    // action and its clones.
    return create([target, selector] { (target->*selector)(); });
}

Action* CallFunc::clone() const { return create(function_); }

void CallFunc::update(float) {
    if (function_) guardedCall("CallFunc", function_);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    std::function<void(Node*, void*)> wrapped;
    // An empty function is not wrapped: the wrapper would count as set, pass the test in update
    // and throw when called.
    if (function) wrapped = [function](Node* n, void*) { function(n); };
    return autoreleased(new CallFuncN(std::move(wrapped), nullptr));
}

CallFuncN* CallFuncN::create(std::function<void(Node*, void*)> function, void* data) {
    // The data pointer is only passed through to the callback; it is not freed here, and clones
    // share it.
    return autoreleased(new CallFuncN(std::move(function), data));
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    if (!target || !selector) return create(std::function<void(Node*, void*)>(), nullptr);
    return create([target, selector](Node* n, void*) { (target->*selector)(n); }, nullptr);
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncND selector, void* data) {
    if (!target || !selector) return create(std::function<void(Node*, void*)>(), data);
    return create([target, selector](Node* n, void* d) { (target->*selector)(n, d); }, data);
}

Action* CallFuncN::clone() const { return create(function_, data_); }

void CallFuncN::update(float) {
    // The callback receives the node, so unlike CallFunc this does nothing once the action has
    // been stopped.
    if (!function_ || !target_) return;
    Node* node = target_;
    guardedCall("CallFuncN", [&] { function_(node, data_); });
}

}  // namespace engine
