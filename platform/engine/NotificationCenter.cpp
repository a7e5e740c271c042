/*
 * Keeps a flat list of observers and calls those whose name matches a posted one. Removal only
 * marks an entry dead; compact erases the marked entries once no post is running, which `depth_`
 * tracks across nested posts. Indices used by a running post therefore stay valid while callbacks
 * add or remove observers.
 */
#include "platform/engine/NotificationCenter.h"

#include <algorithm>

#include "platform/engine/Guard.h"

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

// An empty function is ignored and leaves an earlier registration in place. A replaced function
// keeps its position in the calling order. The target is stored as a plain pointer without
// retaining it.
void NotificationCenter::addObserver(Ref* target, std::function<void(Ref*)> callback,
                                     const std::string& name) {
    if (!callback) return;
    for (auto& o : observers_) {
        if (!o.dead && o.target == target && o.name == name) {
            o.callback = std::move(callback);
            return;
        }
    }
    observers_.push_back({target, name, std::move(callback), false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto& o : observers_) {
        if (o.target == target && o.name == name) o.dead = true;
    }
    compact();
}

// Entries already marked dead are not counted again.
int NotificationCenter::removeAllObservers(Ref* target) {
    int n = 0;
    for (auto& o : observers_) {
        if (!o.dead && o.target == target) {
            o.dead = true;
            ++n;
        }
    }
    compact();
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++depth_;
    size_t count = observers_.size();  // observers added meanwhile wait for the next post
    for (size_t i = 0; i < count; ++i) {
        if (observers_[i].dead || observers_[i].name != name) continue;
        // Copied because the callback may replace its own entry or grow the list, which can move
        // the entries while it runs.
        auto callback = observers_[i].callback;
        guardedCall("notification observer", [&] { callback(object); });
    }
    --depth_;
    compact();
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const Observer& o) { return !o.dead && o.target == target && o.name == name; });
}

size_t NotificationCenter::observerCount() const {
    return static_cast<size_t>(
        std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.dead; }));
}

void NotificationCenter::compact() {
    if (depth_ > 0) return;
    observers_.erase(
        std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.dead; }),
        observers_.end());
}

void NotificationCenter::resetForTests() {
    // Marked rather than cleared, so a call from inside a callback does not shrink the list under
    // the running post.
    for (auto& o : observers_) o.dead = true;
    compact();
}

}  // namespace engine
