/*
 * Declares timed and instant changes of a node as one reference-counted class tree. The manager
 * calls startWithTarget(), then step() each frame until isDone() is true, then stop(); step()
 * takes seconds, while update() takes a fraction of the whole action. Composites hold child
 * actions and are actions themselves, so they can be nested. Start values and elapsed time live in
 * the action object, so one object serves one run at a time and a second node needs a clone().
 */
#pragma once
// Actions: changes of a node over time, run by the director's action manager one step per frame
// after the scheduler.
//
// - An interval action advances by the frame's time; one started during a frame (from a timer or a
//   callback) takes its first step at time 0 and starts counting at the next frame, one started
//   between frames counts the next frame in full.
// - When the elapsed time reaches the duration (within 50 microseconds) the action applies its final
//   state exactly (update(1)) and ends.
// - `reverse()` exists for the By actions, the time-symmetric ones (DelayTime, Blink, FadeIn/Out,
//   Animate) and the composites; a To action has no reverse and returns null (logged).
// - `clone()` gives a fresh, unstarted copy.
// - Call-back actions catch, log and drop exceptions of their functions.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Node;
class Animation;
class SpriteFrame;

// Tag of an action until setTag() is called. Tag searches compare for plain equality, so searching
// for -1 finds the node's first untagged action.
constexpr int kActionTagInvalid = -1;

class Action : public Ref {
public:
    ~Action() override;
    virtual Action* clone() const = 0;
    // Callers must expect null here. Sequence::create() skips nulls, so passing it the result for
    // a To action drops that step from the sequence.
    virtual Action* reverse() const;
    // Runs when the action is added to a node, not when it is created, so relative actions work
    // from the node's state at that moment.
    virtual void startWithTarget(Node* target);
    // The manager calls this after a normal end as well as on early removal, so an override must
    // cope with an action that is only partly through.
    virtual void stop();
    // Asked by the manager after a step; true makes it call stop() and drop the action.
    virtual bool isDone() const;
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies the state at fraction t of the action (0 start, 1 end).
    virtual void update(float t);
    Node* getTarget() const { return target_; }
    // ActionManager::removeAction() finds the action's list through this node, so it must keep
    // naming the node the action was added to.
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    virtual const char* getTypeName() const { return "Action"; }

protected:
    // Protected, so callers get actions from the create() functions of the concrete classes.
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kActionTagInvalid;
};

// Base of the actions with a known length. Composites take this type, so an instant action, with
// its default duration of 0, can stand beside interval actions.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

protected:
    float duration_ = 0;
};

// Turns frame times into the fraction given to update(): with a duration of 2 s, 0.5 s elapsed
// gives 0.25. The motion types leave this counting to step() here and supply only the start state
// and the change itself.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration);
    // A double, although frame times are floats, so that adding many small steps loses less
    // precision.
    double elapsed_ = 0;
    bool firstTick_ = true;
};

// Ends through done_ rather than through elapsed time, so its length plays no part in isDone().
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool done_ = false;
};

// ---- motion ----
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* getTypeName() const override { return "MoveTo"; }

protected:
    MoveTo(float duration, const Point& end) : ActionInterval(duration), end_(end) {}
    // The constructor knows only end_; start_ has to wait until there is a target. Moving from x
    // 10 to x 50, a fraction of 0.25 gives x 20.
    Point start_, end_;
};

// Moves relative to where the node stands at the start, so running clones one after another adds
// up. The offset alone is enough to build the reverse, without a target.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* getTypeName() const override { return "MoveBy"; }

protected:
    MoveBy(float duration, const Point& delta) : ActionInterval(duration), delta_(delta) {}
    Point start_, delta_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    // Separate factors per axis; the overload with one scale serves both axes.
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* getTypeName() const override { return "ScaleTo"; }

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    // The end values have no default because the constructor always sets them; the start values of
    // 1 only hold until a target is known.
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* getTypeName() const override { return "ScaleBy"; }

protected:
    ScaleBy(float duration, float sx, float sy) : ActionInterval(duration), byX_(sx), byY_(sy) {}
    // The result depends on the node's scale at the start, so the same action can end at different
    // scales on different nodes.
    float startX_ = 1, startY_ = 1, byX_, byY_;
};

// Rotates to an angle by the shorter way round (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* getTypeName() const override { return "RotateTo"; }

protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    // diff_ is the signed turn from start_ to end_: from 350 to 10 degrees it is +20, not -340.
    float start_ = 0, end_, diff_ = 0;
};

// Turns by the full amount given, so 720 means two whole turns, where RotateTo would take the
// shorter way.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* getTypeName() const override { return "RotateBy"; }

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), by_(degrees) {}
    float start_ = 0, by_;
};

// ---- appearance ----
class FadeTo : public ActionInterval {
public:
    // An integer above 255 wraps when converted to uint8_t: 256 arrives as 0.
    static FadeTo* create(float duration, uint8_t opacity);
    Action* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const char* getTypeName() const override { return "FadeTo"; }

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    uint8_t start_ = 255, end_;
};

// From opacity 0 to 255.
class FadeIn : public ActionInterval {
public:
    // There is no start field and no startWithTarget() override, so the node's current opacity
    // plays no part: a half-transparent node jumps to 0 at the first step.
    static FadeIn* create(float duration);
    Action* clone() const override;
    Action* reverse() const override;
    void update(float t) override;
    const char* getTypeName() const override { return "FadeIn"; }

protected:
    explicit FadeIn(float duration) : ActionInterval(duration) {}
};

// From opacity 255 to 0.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    Action* clone() const override;
    // Fading in over the same time is the mirror image, which is why fades to fixed ends can be
    // reversed while FadeTo cannot.
    Action* reverse() const override;
    void update(float t) override;
    const char* getTypeName() const override { return "FadeOut"; }

protected:
    explicit FadeOut(float duration) : ActionInterval(duration) {}
};

// Hides and shows the node `times` times; the original visibility returns when it ends or stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned int times);
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    // Overridden because an early stop can fall in a hidden phase, which would otherwise leave the
    // node invisible.
    void stop() override;
    void update(float t) override;
    const char* getTypeName() const override { return "Blink"; }

protected:
    Blink(float duration, unsigned int times) : ActionInterval(duration), times_(times) {}
    unsigned int times_;
    bool originalVisible_ = true;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    Action* clone() const override;
    Action* reverse() const override;
    // Empty on purpose: the inherited step() still counts the time, and that alone ends the delay.
    void update(float) override {}
    const char* getTypeName() const override { return "DelayTime"; }

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Shows the frames of an animation in turn on a sprite target.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_; }
    const char* getTypeName() const override { return "Animate"; }

protected:
    explicit Animate(Animation* animation);
    Animation* animation_;
    SpriteFrame* original_ = nullptr;
    // -1 is no valid frame index, so even frame 0 counts as a change at the first update.
    int lastIndex_ = -1;
};

// ---- composites ----
class Sequence : public ActionInterval {
public:
    // Null actions are skipped.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Takes the actions as plain arguments. The cast lets nullptr through, which is then skipped,
    // but it also accepts an Action pointer without checking, so the caller must know that object
    // is a FiniteTimeAction.
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
        return create(std::vector<FiniteTimeAction*>{one, two});
    }
    ~Sequence() override;
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    // A child may be in the middle of its run when the sequence is stopped, and children such as
    // Blink need their own stop() to restore the node.
    void stop() override;
    void update(float t) override;
    // The reference points into this sequence and is valid only while the sequence lives.
    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }
    const char* getTypeName() const override { return "Sequence"; }

protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> actions_;
    // Children lasting 1, 2 and 3 s begin 0, 1 and 3 s into the sequence.
    std::vector<double> starts_;
    // Kept per child because one long frame can pass over several short children.
    std::vector<int> state_;  // 0 not started, 1 running, 2 done
};

// Runs its children side by side and lasts as long as the longest: with children of 1 s and 3 s,
// the first ends a third of the way through.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions... rest) {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
        return create(std::vector<FiniteTimeAction*>{one, two});
    }
    ~Spawn() override;
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const char* getTypeName() const override { return "Spawn"; }

protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> actions_;
    // Marks children that ended before the spawn did, so that they are not finished twice.
    std::vector<bool> done_;
};

// Lasts the inner duration times the count. With 0.5 s and 4 runs, a fraction of 0.6 is 1.2 s: two
// runs completed and the third at 0.4.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const char* getTypeName() const override { return "Repeat"; }

protected:
    Repeat(FiniteTimeAction* action, unsigned int times);
    FiniteTimeAction* inner_;
    unsigned int times_;
    unsigned int completed_ = 0;
};

// Takes an ActionInterval because an instant action has no length to fill the time with.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    Action* clone() const override;
    Action* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // The manager therefore never ends it by itself; it runs until it is removed or its node's
    // actions are.
    bool isDone() const override { return false; }
    // An endless action has no fraction for update(), so the frame time has to drive the inner
    // action directly.
    void step(float dt) override;
    const char* getTypeName() const override { return "RepeatForever"; }

protected:
    explicit RepeatForever(ActionInterval* action);
    ActionInterval* inner_;
};

// ---- instant actions ----
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncND = void (Ref::*)(Node*, void*);
// The cast turns a member of a Ref subclass into a member of Ref and picks the matching overload.
// The target passed along must really be of that subclass.
#define callfunc_selector(SELECTOR) static_cast<engine::SEL_CallFunc>(&SELECTOR)
#define callfuncN_selector(SELECTOR) static_cast<engine::SEL_CallFuncN>(&SELECTOR)
#define callfuncND_selector(SELECTOR) static_cast<engine::SEL_CallFuncND>(&SELECTOR)

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    // A member function of a target that must outlive the action (not retained).
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    Action* clone() const override;
    // A call cannot be undone, so the reverse simply makes the call again.
    Action* reverse() const override { return clone(); }
    void update(float t) override;
    const char* getTypeName() const override { return "CallFunc"; }

protected:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    std::function<void()> function_;
};

// Calls a function with the target node (and optionally a payload pointer).
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    static CallFuncN* create(std::function<void(Node*, void*)> function, void* data);
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    static CallFuncN* create(Ref* target, SEL_CallFuncND selector, void* data);
    Action* clone() const override;
    Action* reverse() const override { return clone(); }
    void update(float t) override;
    void* getData() const { return data_; }
    const char* getTypeName() const override { return "CallFuncN"; }

protected:
    CallFuncN(std::function<void(Node*, void*)> function, void* data)
        : function_(std::move(function)), data_(data) {}
    // Only the form with two arguments is stored, so functions that take just the node have to be
    // wrapped to fit.
    std::function<void(Node*, void*)> function_;
    // A plain pointer that this class does not free; it must stay valid until the call has been
    // made.
    void* data_;
};

}  // namespace engine
