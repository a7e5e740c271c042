/*
 * Runs per-frame updates, then interval timers, counting time in whole microseconds. Both kinds
 * are entries in two lists, and unscheduling only marks an entry dead, so callbacks may change the
 * schedule while update() walks it. compact() erases the marked entries once no update is running.
 * Pausing is recorded per target, beside the lists. Targets are held as plain pointers without a
 * reference, so a target has to be unscheduled before it is destroyed. Functions from other
 * threads wait in a separate queue behind a mutex.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>

#include "platform/engine/Log.h"

namespace engine {
namespace {

// Frames are whole microseconds (a 1/30 s frame is 33333 or 33334 of them), so an interval counts as
// reached within this tolerance.
constexpr int64_t kToleranceMicros = 50;

// Negative and NaN inputs both fail the comparison and become 0, which means every frame for an
// interval and no delay for a delay.
int64_t toMicros(float seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
}

void guarded(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        logf(LogLevel::Error, "%s: exception dropped: %s", what, e.what());
    } catch (...) {
        logf(LogLevel::Error, "%s: unknown exception dropped", what);
    }
}

}  // namespace

// One timer or per-frame update. A timer has either a selector or a callback with a key; an update
// uses neither key nor timing fields.
struct Scheduler::Entry {
    Ref* target = nullptr;
    SEL_SCHEDULE selector = nullptr;
    std::string key;
    // Behind a pointer of its own, so that a callback replaced while it runs stays where it is
    // until the frame's update is over (see `replaceCallback`).
    std::unique_ptr<std::function<void(float)>> callback;
    // Times are in microseconds; elapsed counts from the last firing, or from scheduling before
    // the first one.
    int64_t interval = 0;
    int64_t delay = 0;
    int64_t elapsed = 0;
    unsigned int repeat = 0;
    unsigned int fired = 0;
    uint64_t sequence = 0;
    bool dead = false;
    bool fresh = true;  // scheduled during the current frame: starts counting next frame
};

Scheduler::Scheduler() = default;
// Defined here, where Entry is complete, because destroying the lists' unique_ptr members needs
// its full type.
Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::find(Ref* target, SEL_SCHEDULE selector, const std::string& key) const {
    for (const auto& e : timers_) {
        if (e->dead || e->target != target) continue;
        // Without a selector only keyed entries match. Dead ones were skipped above, so a pair
        // unscheduled and scheduled again gets a new entry.
        if (selector ? e->selector == selector : (!e->selector && e->key == key)) return e.get();
    }
    return nullptr;
}

void Scheduler::add(std::unique_ptr<Entry> entry) {
    entry->sequence = nextSequence_++;
    entry->fresh = running_ > 0;
    timers_.push_back(std::move(entry));
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    if (!selector || !target) return;
    if (Entry* existing = find(target, selector, std::string())) {
        // The new repeat, delay and paused arguments have no effect on an existing timer.
        existing->interval = toMicros(interval);
        return;
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->selector = selector;
    e->interval = toMicros(interval);
    e->delay = toMicros(delay);
    e->repeat = repeat;
    // The mark covers the whole target, so its other timers and its update stop too; passing false
    // does not lift an earlier pause.
    if (paused) paused_[target] = true;
    add(std::move(e));
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, const std::string& key,
                         float interval, unsigned int repeat, float delay, bool paused) {
    if (!callback) return;
    if (Entry* existing = find(target, nullptr, key)) {
        existing->interval = toMicros(interval);
        replaceCallback(*existing, std::move(callback));
        return;
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->key = key;
    replaceCallback(*e, std::move(callback));
    e->interval = toMicros(interval);
    e->delay = toMicros(delay);
    e->repeat = repeat;
    // A keyed callback may have no target, and then it cannot be paused.
    if (paused && target) paused_[target] = true;
    add(std::move(e));
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (Entry* e = find(target, selector, std::string())) {
        // Only marked here: update() may be holding a pointer to this very entry.
        e->dead = true;
        dirty_ = true;
    }
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Entry* e = find(target, nullptr, key)) {
        e->dead = true;
        dirty_ = true;
    }
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const {
    return find(target, selector, std::string()) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const {
    return find(target, nullptr, key) != nullptr;
}

void Scheduler::scheduleUpdate(std::function<void(float)> callback, Ref* target, bool paused) {
    for (auto& u : updates_) {
        if (!u->dead && u->target == target) {
            replaceCallback(*u, std::move(callback));
            return;
        }
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    replaceCallback(*e, std::move(callback));
    e->sequence = nextSequence_++;
    if (paused && target) paused_[target] = true;
    // When added from a callback, it first runs next frame, because update() fixes its count
    // before the loop.
    updates_.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto& u : updates_) {
        if (u->target == target) u->dead = true;
    }
    dirty_ = true;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (auto& e : timers_) {
        if (e->target == target) e->dead = true;
    }
    for (auto& u : updates_) {
        if (u->target == target) u->dead = true;
    }
    // The map is keyed by address, so a mark left behind would pause a later object allocated at
    // the same place.
    paused_.erase(target);
    dirty_ = true;
}

void Scheduler::unscheduleAll() {
    for (auto& e : timers_) e->dead = true;
    for (auto& u : updates_) u->dead = true;
    paused_.clear();
    dirty_ = true;
}

void Scheduler::pauseTarget(Ref* target) {
    if (target) paused_[target] = true;
}

void Scheduler::resumeTarget(Ref* target) { paused_.erase(target); }

void Scheduler::replaceCallback(Entry& entry, std::function<void(float)> callback) {
    auto replacement = std::make_unique<std::function<void(float)>>(std::move(callback));
    // The callback being replaced may be the one running (a callback that schedules itself anew).
    if (running_ > 0 && entry.callback) retired_.push_back(std::move(entry.callback));
    entry.callback = std::move(replacement);
}

bool Scheduler::isTargetPaused(Ref* target) const {
    if (paused_.empty()) return false;
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

void Scheduler::compact() {
    if (running_ > 0 || !dirty_) return;
    // Dead entries leave the lists first and are destroyed afterwards: a callback may hold the last
    // reference to a node whose destructor unschedules its own timers, which walks the lists again.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto* list : {&timers_, &updates_}) {
        auto live = std::stable_partition(list->begin(), list->end(),
                                          [](const std::unique_ptr<Entry>& e) { return !e->dead; });
        std::move(live, list->end(), std::back_inserter(dead));
        list->erase(live, list->end());
    }
    // Cleared before the destructors run, so that entries they mark dead set it again and are
    // collected by a later call.
    dirty_ = false;
    dead.clear();
}

void Scheduler::update(int64_t dtMicros) {
    if (dtMicros < 0) dtMicros = 0;
    const float dt = static_cast<float>(dtMicros / 1e6);
    // A counter rather than a flag, so an update() started inside a callback leaves the cleanup to
    // the outer one.
    ++running_;

    size_t updateCount = updates_.size();
    // Indexing survives callbacks that append and reallocate the vector; the entries themselves
    // stay put, as nothing is erased while running_ is above zero.
    for (size_t i = 0; i < updateCount; ++i) {
        Entry* u = updates_[i].get();
        if (u->dead || isTargetPaused(u->target)) continue;
        const std::function<void(float)>& callback = *u->callback;
        guarded("scheduled update", [&] { callback(dt); });
    }

    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = timers_[i].get();
        // Checked at each timer's turn, so a callback can still pause or unschedule a later timer
        // in the same frame.
        if (e->dead || e->fresh || isTargetPaused(e->target)) continue;
        e->elapsed += dtMicros;
        // The delay replaces the first interval instead of adding to it: delay 0.5 and interval 1
        // fire at 0.5 s, then 1.5 s.
        int64_t threshold = (e->fired == 0 && e->delay > 0) ? e->delay : e->interval;
        if (e->elapsed + kToleranceMicros < threshold) continue;
        // The remainder carries over to keep the average rate. With interval 50000 and frames of
        // 33333, the second frame reaches 66666, fires and leaves 16666; the third reaches 49999,
        // fires within tolerance, and the resulting -1 is raised to 0.
        e->elapsed -= threshold;
        if (e->elapsed < 0) e->elapsed = 0;
        // A backlog of a full interval is dropped rather than fired later: interval 10000 in a
        // 33333 frame fires once, and the remaining 23333 is discarded.
        if (e->interval > 0 && e->elapsed + kToleranceMicros >= e->interval) e->elapsed = 0;
        if (e->interval == 0) e->elapsed = 0;
        ++e->fired;
        // A repeat of 2 gives three firings, as fired must reach 3 to exceed it.
        bool last = e->repeat != kRepeatForever && e->fired > e->repeat;
        if (last) {
            // Marked before the callback runs, so a callback scheduling the same pair again
            // creates a new timer instead of altering this finished one.
            e->dead = true;
            dirty_ = true;
        }
        // Callbacks receive the nominal interval or delay, not the time really passed; only timers
        // with neither get the frame's dt.
        const float elapsedSeconds = static_cast<float>(threshold > 0 ? threshold / 1e6 : dt);
        if (e->selector) {
            Ref* target = e->target;
            SEL_SCHEDULE selector = e->selector;
            guarded("scheduled selector", [&] { (target->*selector)(elapsedSeconds); });
        } else {
            const std::function<void(float)>& callback = *e->callback;
            guarded("scheduled callback", [&] { callback(elapsedSeconds); });
        }
    }

    --running_;
    if (running_ == 0) retired_.clear();
    // Entries added during this frame start counting at the next one.
    for (auto& e : timers_) e->fresh = false;
    compact();
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    // The mutex covers queue_ alone, so other threads must not touch timers or pause marks
    // directly.
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(function));
}

void Scheduler::runQueuedFunctions() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Swapped out so the functions run unlocked: one that queues another does not deadlock,
        // and the new one waits for the next call.
        batch.swap(queue_);
    }
    for (auto& fn : batch) guarded("main-thread function", fn);
}

void Scheduler::clearQueuedFunctions() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    // Dead entries can remain listed until compact() runs, so the list's size would overcount.
    for (const auto& e : timers_) n += e->dead ? 0 : 1;
    return n;
}

}  // namespace engine
