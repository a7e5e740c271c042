/*
 * Keeps the key handlers as plain pointers in order of registration and calls them one after
 * another. Handlers may add or remove handlers, or send another key, from inside a call: removal
 * then just marks an entry dead, and the outermost dispatch erases the marked entries once depth_
 * is back at zero.
 */
#include "platform/engine/KeypadDispatcher.h"

#include <algorithm>

#include "platform/engine/Guard.h"

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    // A handler removed during a dispatch counts as unregistered, so adding it again appends a new
    // entry at the end.
    if (!delegate || isRegistered(delegate)) return;
    delegates_.push_back({delegate, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    for (auto& e : delegates_) {
        if (e.delegate == delegate) e.dead = true;
    }
    // Erasing during a dispatch would shift the entries under the running loop's index.
    if (depth_ == 0) {
        delegates_.erase(
            std::remove_if(delegates_.begin(), delegates_.end(), [](const Entry& e) { return e.dead; }),
            delegates_.end());
    }
}

void KeypadDispatcher::removeAllDelegates() {
    for (auto& e : delegates_) e.dead = true;
    if (depth_ == 0) delegates_.clear();
}

bool KeypadDispatcher::isRegistered(KeypadDelegate* delegate) const {
    return std::any_of(delegates_.begin(), delegates_.end(),
                       [&](const Entry& e) { return !e.dead && e.delegate == delegate; });
}

size_t KeypadDispatcher::delegateCount() const {
    return static_cast<size_t>(
        std::count_if(delegates_.begin(), delegates_.end(), [](const Entry& e) { return !e.dead; }));
}

void KeypadDispatcher::dispatch(bool back) {
    ++depth_;
    size_t count = delegates_.size();  // handlers added while dispatching wait for the next key
    for (size_t i = 0; i < count; ++i) {
        if (delegates_[i].dead) continue;
        // The loop goes by index and copies the pointer because a handler that adds another may
        // make the vector reallocate.
        KeypadDelegate* d = delegates_[i].delegate;
        if (back) {
            guardedCall("keyBackClicked", [&] { d->keyBackClicked(); });
        } else {
            guardedCall("keyMenuClicked", [&] { d->keyMenuClicked(); });
        }
    }
    if (--depth_ == 0) {
        delegates_.erase(
            std::remove_if(delegates_.begin(), delegates_.end(), [](const Entry& e) { return e.dead; }),
            delegates_.end());
    }
}

void KeypadDispatcher::dispatchBackClicked() { dispatch(true); }
void KeypadDispatcher::dispatchMenuClicked() { dispatch(false); }

}  // namespace engine
