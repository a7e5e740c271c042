#pragma once
// The scheduler: per-target timers driven by the frame loop in virtual time.
//
// - A timer fires every `interval` seconds (0: every frame), `repeat` more times after its first
//   firing (kRepeatForever: without end); the first firing comes `delay` seconds after scheduling
//   when a delay is given, else one interval after.
// - Scheduling a (target, selector) or (target, key) pair again keeps its one entry: the interval is
//   replaced and the time already counted is kept.
// - Timers due in the same frame fire in the order they were first scheduled. A timer fires at most
//   once per frame. Timers scheduled during a frame start counting at the next frame.
// - Timers of a paused target do not count time (a node's timers are paused while it is not on the
//   running scene).
// - Unscheduling is safe at any time, also from inside the callback being run.
// - Callbacks never let an exception escape: it is logged and dropped, and the frame goes on.
// - `performFunctionInMainThread` may be called from any thread; the functions run, in order, at the
//   start of the next frame.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

using SEL_SCHEDULE = void (Ref::*)(float);
#define schedule_selector(SELECTOR) static_cast<engine::SEL_SCHEDULE>(&SELECTOR)

constexpr unsigned int kRepeatForever = UINT_MAX - 1;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void schedule(std::function<void(float)> callback, Ref* target, const std::string& key, float interval,
                  unsigned int repeat, float delay, bool paused);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;
    bool isScheduled(const std::string& key, Ref* target) const;
    // Per-frame update of a target (run before the timers each frame).
    void scheduleUpdate(std::function<void(float)> callback, Ref* target, bool paused);
    void unscheduleUpdate(Ref* target);
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Runs one frame of `dtMicros` microseconds.
    void update(int64_t dtMicros);

    void performFunctionInMainThread(std::function<void()> function);
    // Runs the queued main-thread functions now (the director calls it at the start of a frame).
    void runQueuedFunctions();
    // Drops the queued main-thread functions without running them.
    void clearQueuedFunctions();

    // Number of live timers (tests and diagnostics).
    size_t timerCount() const;

private:
    struct Entry;
    Entry* find(Ref* target, SEL_SCHEDULE selector, const std::string& key) const;
    void add(std::unique_ptr<Entry> entry);
    void replaceCallback(Entry& entry, std::function<void(float)> callback);
    void compact();

    std::vector<std::unique_ptr<Entry>> timers_;
    std::vector<std::unique_ptr<Entry>> updates_;
    std::unordered_map<Ref*, bool> paused_;
    // Callbacks replaced while the update ran, kept until it ends.
    std::vector<std::unique_ptr<std::function<void(float)>>> retired_;
    uint64_t nextSequence_ = 1;
    int running_ = 0;
    bool dirty_ = false;
    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
