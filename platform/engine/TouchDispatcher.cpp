/*
 * Routes each finger's touch steps to the registered handlers in priority order and remembers
 * which of them claimed it. A began step builds the claimant list; later steps go to those
 * claimants alone, and an end or cancel closes the touch. Handler records are shared between the
 * sorted list and the claimant lists, so removal first marks a record dead. The records are
 * deleted once the nesting depth is back to zero, because running loops may still hold pointers to
 * them.
 */
#include "platform/engine/TouchDispatcher.h"

#include <algorithm>

#include "platform/engine/Guard.h"

namespace engine {

TouchDispatcher::TouchDispatcher() = default;

// Touches still in progress are released without a cancel call. The handler records are owned
// here, the delegates are not.
TouchDispatcher::~TouchDispatcher() {
    for (auto& a : active_) a.second.touch->release();
    for (Handler* h : handlers_) delete h;
}

// Dead records are skipped, so a delegate removed and added again during a dispatch gets a fresh
// record.
TouchDispatcher::Handler* TouchDispatcher::findHandler(TouchDelegate* delegate) const {
    for (Handler* h : handlers_) {
        if (!h->dead && h->delegate == delegate) return h;
    }
    return nullptr;
}

void TouchDispatcher::sortHandlers() {
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const Handler* a, const Handler* b) {
        // The sequence number grows with each new record, so the larger one goes first among
        // equals. Changing a priority keeps the old number.
        return a->priority != b->priority ? a->priority < b->priority : a->sequence > b->sequence;
    });
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    if (Handler* h = findHandler(delegate)) {
        h->swallows = swallowsTouches;
        if (h->priority != priority) {
            h->priority = priority;
            sortHandlers();
        }
        return;
    }
    // The handlers stay sorted; the newest comes first among those of its priority.
    auto at = std::lower_bound(handlers_.begin(), handlers_.end(), priority,
                               [](const Handler* h, int p) { return h->priority < p; });
    handlers_.insert(at, new Handler{delegate, priority, swallowsTouches, nextSequence_++, false});
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    for (Handler* h : handlers_) {
        if (h->delegate == delegate) h->dead = true;
    }
    compact();
}

void TouchDispatcher::removeAllDelegates() {
    for (Handler* h : handlers_) h->dead = true;
    // During a dispatch the touches stay active because the running loop is still using them;
    // their dead claimants are dropped by a later compact.
    if (depth_ == 0) {
        for (auto& a : active_) a.second.touch->release();
        active_.clear();
    }
    compact();
}

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
    if (Handler* h = findHandler(delegate)) {
        h->priority = priority;
        sortHandlers();
    }
}

bool TouchDispatcher::isRegistered(TouchDelegate* delegate) const { return findHandler(delegate) != nullptr; }

// An unregistered delegate also gives 0; isRegistered tells the two cases apart.
int TouchDispatcher::getPriority(TouchDelegate* delegate) const {
    Handler* h = findHandler(delegate);
    return h ? h->priority : 0;
}

bool TouchDispatcher::isSwallowing(TouchDelegate* delegate) const {
    Handler* h = findHandler(delegate);
    return h && h->swallows;
}

std::vector<TouchDelegate*> TouchDispatcher::orderedDelegates() const {
    std::vector<TouchDelegate*> out;
    for (Handler* h : handlers_) {
        if (!h->dead) out.push_back(h->delegate);
    }
    return out;
}

std::vector<TouchDispatcher::Handler*> TouchDispatcher::snapshot() const { return handlers_; }

void TouchDispatcher::compact() {
    if (depth_ > 0) return;
    // Claimant lists must lose their dead records before those are deleted below, or they would
    // keep dangling pointers.
    for (auto& a : active_) {
        auto& c = a.second.claimants;
        c.erase(std::remove_if(c.begin(), c.end(), [](Handler* h) { return h->dead; }), c.end());
    }
    // A partition keeps the dead pointers intact at the tail so they can be deleted;
    // std::remove_if would leave unspecified values there.
    auto it = std::stable_partition(handlers_.begin(), handlers_.end(), [](Handler* h) { return !h->dead; });
    for (auto d = it; d != handlers_.end(); ++d) delete *d;
    handlers_.erase(it, handlers_.end());
}

void TouchDispatcher::touchBegan(int id, const Point& location) {
    if (!dispatching_) return;
    auto existing = active_.find(id);
    if (existing != active_.end()) {  // a began without the end of the previous touch: cancel it
        finish(id, existing->second.touch->getLocation(), Step::Cancelled);
    }
    Touch* touch = new Touch(id, location);
    Active& active = active_[id];
    active.touch = touch;
    ++depth_;
    // The loop runs over a copy, as handlers may add or re-sort records while it runs. Additions
    // are absent from the copy and so wait for the next touch.
    for (Handler* h : snapshot()) {
        if (h->dead) continue;
        bool claimed = false;
        guardedCall("touchBegan", [&] { claimed = h->delegate->touchBegan(touch, &event_); });
        // A handler that removes itself while claiming is not recorded and does not swallow, so
        // the next handler is still asked.
        if (claimed && !h->dead) {
            active_[id].claimants.push_back(h);
            if (h->swallows) break;
        }
    }
    --depth_;
    compact();
}

// Shared path of all steps after began; an unknown id is ignored. The touch is moved before the
// callbacks, so they see the new delta: from (10, 10) to (14, 10) gives (4, 0), and ending at that
// same place gives (0, 0).
void TouchDispatcher::finish(int id, const Point& location, Step step) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    Touch* touch = it->second.touch;
    touch->moveTo(location);
    // The list is copied because the erase below destroys the entry that holds it. Erasing before
    // the callbacks lets a handler begin a new touch with the same id.
    std::vector<Handler*> claimants = it->second.claimants;
    if (step != Step::Moved) active_.erase(it);
    ++depth_;
    for (Handler* h : claimants) {
        if (h->dead) continue;
        switch (step) {
            case Step::Moved:
                guardedCall("touchMoved", [&] { h->delegate->touchMoved(touch, &event_); });
                break;
            case Step::Ended:
                guardedCall("touchEnded", [&] { h->delegate->touchEnded(touch, &event_); });
                break;
            case Step::Cancelled:
                guardedCall("touchCancelled", [&] { h->delegate->touchCancelled(touch, &event_); });
                break;
        }
    }
    --depth_;
    // Gives back the reference held since touchBegan created the touch.
    if (step != Step::Moved) touch->release();
    compact();
}

void TouchDispatcher::touchMoved(int id, const Point& location) {
    if (dispatching_) finish(id, location, Step::Moved);
}

void TouchDispatcher::touchEnded(int id, const Point& location) {
    if (dispatching_) finish(id, location, Step::Ended);
}

void TouchDispatcher::touchCancelled(int id, const Point& location) {
    if (dispatching_) finish(id, location, Step::Cancelled);
}

// Works even while dispatching is switched off. Ids and locations are collected first because
// finish erases entries from the map being walked.
void TouchDispatcher::cancelAllTouches() {
    std::vector<std::pair<int, Point>> ids;
    for (auto& a : active_) ids.emplace_back(a.first, a.second.touch->getLocation());
    for (auto& p : ids) finish(p.first, p.second, Step::Cancelled);
}

}  // namespace engine
