/*
 * Steps the actions of unpaused nodes and keeps its lists valid while callbacks add or remove
 * actions. A node with actions has one live Element, found through index_ and kept in running
 * order in elements_. Removal marks entries dead and calls stop(); compact() later releases and
 * erases them, but waits while update() is running. Additions during a pass are appended beyond
 * the counts update() took beforehand, so they wait for the next frame.
 */
#include "platform/engine/ActionManager.h"

#include <algorithm>

#include "platform/engine/Action.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

// Releases without calling stop(), since targets are not retained and may be gone already.
ActionManager::~ActionManager() {
    for (Element* e : elements_) {
        for (auto& entry : e->actions) entry.action->release();
        delete e;
    }
}

// Dead elements have left index_, so null means the node has no live list.
ActionManager::Element* ActionManager::element(Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = element(target);
    if (!e) {
        e = new Element();
        e->target = target;
        // Only a new Element takes the paused argument; an existing one keeps its own state.
        e->paused = paused;
        e->order = nextOrder_++;
        elements_.push_back(e);
        index_[target] = e;
    }
    for (auto& entry : e->actions) {
        // A dead entry does not count, so an action removed during a frame can be run again in
        // that same frame.
        if (entry.action == action && !entry.dead) {
            log(LogLevel::Warn, "runAction: the action is already running");
            return;
        }
    }
    action->retain();
    e->actions.push_back({action, inFrame_, false});
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    // Copied first, because removing a target's actions can compact elements_ during the loop.
    std::vector<Node*> targets;
    for (Element* e : elements_) {
        if (!e->dead) targets.push_back(e->target);
    }
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = element(target);
    if (!e) return;
    // Unlinked before the stop() calls, so an action added from one of them gets a new Element
    // instead of joining the dead one.
    index_.erase(target);
    e->dead = true;
    for (auto& entry : e->actions) {
        if (!entry.dead) {
            entry.dead = true;
            entry.action->stop();
        }
    }
    compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* e = element(action->getOriginalTarget());
    if (!e) return;
    for (auto& entry : e->actions) {
        if (entry.action == action && !entry.dead) {
            // Marked before stop(), so a nested removal does not stop the action twice.
            entry.dead = true;
            action->stop();
            break;
        }
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = element(target);
    if (!e) return;
    for (auto& entry : e->actions) {
        if (!entry.dead && entry.action->getTag() == tag) {
            entry.dead = true;
            entry.action->stop();
            break;
        }
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    Element* e = element(target);
    if (!e) return nullptr;
    for (auto& entry : e->actions) {
        if (!entry.dead && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    Element* e = element(target);
    if (!e) return 0;
    unsigned int n = 0;
    for (auto& entry : e->actions) n += entry.dead ? 0 : 1;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    // Without actions there is no Element and the call has no effect; the pause is not remembered
    // for later actions.
    if (Element* e = element(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = element(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    Element* e = element(target);
    return e && e->paused;
}

size_t ActionManager::actionCount() const {
    size_t n = 0;
    for (Element* e : elements_) {
        if (e->dead) continue;
        for (auto& entry : e->actions) n += entry.dead ? 0 : 1;
    }
    return n;
}

void ActionManager::compact() {
    // update() holds indexes and pointers into these lists, so erasing waits until it has
    // finished.
    if (running_ > 0) return;
    for (Element* e : elements_) {
        auto& list = e->actions;
        // Keeps the running order, and unlike remove_if leaves the dead entries intact behind the
        // live ones so they can be released.
        auto it = std::stable_partition(list.begin(), list.end(), [](const Entry& x) { return !x.dead; });
        for (auto d = it; d != list.end(); ++d) d->action->release();
        list.erase(it, list.end());
        // An element already dead left index_ earlier; erasing its key again could unlink a newer
        // Element of the same node.
        if (list.empty() && !e->dead) {
            e->dead = true;
            index_.erase(e->target);
        }
    }
    auto it = std::stable_partition(elements_.begin(), elements_.end(), [](Element* e) { return !e->dead; });
    for (auto d = it; d != elements_.end(); ++d) delete *d;
    elements_.erase(it, elements_.end());
}

void ActionManager::update(float dt) {
    ++running_;
    size_t elementCount = elements_.size();
    for (size_t i = 0; i < elementCount; ++i) {
        Element* e = elements_[i];
        if (e->dead || e->paused) continue;
        size_t count = e->actions.size();
        for (size_t j = 0; j < count && !e->dead; ++j) {
            Entry& entry = e->actions[j];
            if (entry.dead) continue;
            Action* action = entry.action;
            // An action added during this frame steps by 0 instead of, say, 0.016 s, so it begins
            // exactly at its start state.
            float step = entry.fresh ? 0.0f : dt;
            entry.fresh = false;
            action->retain();  // an action may stop itself (or its node) from a callback
            guardedCall("action step", [&] { action->step(step); });
            Entry& again = e->actions[j];  // the list may have grown
            // The step may have removed the action, which has then been stopped already.
            if (!again.dead && !e->dead && action->isDone()) {
                again.dead = true;
                guardedCall("action stop", [&] { action->stop(); });
            }
            action->release();
            // A callback paused this node, so its remaining actions skip this frame too.
            if (e->paused) break;
        }
    }
    --running_;
    for (Element* e : elements_) {
        // Entries added during the pass were not stepped; clearing the mark lets them count the
        // next frame in full.
        for (auto& entry : e->actions) entry.fresh = false;
    }
    compact();
}

}  // namespace engine
