/*
 * Keeps a tree of reference-counted nodes and passes scene state through it: transforms and
 * visibility are gathered by walking up the parents, while entering, leaving and cleanup spread
 * down to the children. A parent holds one reference to each child, and parent_ is a plain back
 * pointer. Timers and actions live in the director's scheduler and action manager under the node
 * as target. They are added paused while the node is not running, resumed on entering and paused
 * on leaving; cleanup or destruction removes them.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Action.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace engine {
namespace {

// A rising number shared by the whole program, used to order siblings with equal z.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }

}  // namespace

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() {
    // Timers and actions are registered under this node's address, so they must be gone before the
    // object is.
    scheduler()->unscheduleAllForTarget(this);
    actions()->removeAllActionsFromTarget(this);
    for (Node* child : children_) {
        // Someone else may still hold the child, which would then outlive this node; without the
        // reset its parent_ would point at freed memory.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
}

// ---- tree ----

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log(LogLevel::Warn, "addChild: null child ignored");
        return;
    }
    if (child == this) {
        log(LogLevel::Error, "addChild: a node cannot be its own child");
        return;
    }
    if (child->parent_) {
        logf(LogLevel::Error, "addChild: node %llu already has a parent",
             static_cast<unsigned long long>(child->getObjectId()));
        return;
    }
    // Climbs from this node to the root. A cycle would keep the loops that follow parent_, such as
    // getRoot, from ending.
    for (Node* p = this; p; p = p->parent_) {
        if (p == child) {
            log(LogLevel::Error, "addChild: adding an ancestor as a child would make a cycle");
            return;
        }
    }
    // This is the parent's reference, given back in detachChild or the destructor.
    child->retain();
    child->tag_ = tag;
    child->arrival_ = nextArrival();
    insertChild(child, zOrder);
    child->parent_ = this;
    // The parent link is already in place, so the child's callbacks see the complete tree. onEnter
    // may remove the child or take this node off the scene, hence the second check before the
    // follow-up call. A child removed that way can still be read here, since detachChild keeps it
    // alive for the frame.
    if (running_) {
        child->onEnter();
        if (child->parent_ == this && running_) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    // The list must already be sorted by z and then arrival, and the callers give the child a
    // fresh arrival number first. It thus lands behind its equals in the list: with z orders 0, 0,
    // 2 a new 0 goes to index 2.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    children_.insert(pos, child);
}

// Looks at direct children only; with duplicate tags the first in z order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::detachChild(Node* child, bool cleanup) {
    // Kept alive until the end of the frame: the child may be removing itself from its own callback.
    child->retain();
    child->autorelease();
    // Leaving and cleanup run while the child is still linked, so its callbacks can reach its
    // parent and scene. Without cleanup its timers and actions stay paused and resume when the
    // child enters again.
    if (running_ && child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Searched only now, since those callbacks may have changed the list. If a nested call has
    // already removed the child, nothing is found and the parent's reference is not released
    // twice.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        logf(LogLevel::Debug, "removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Reads the last child afresh on each turn instead of iterating, because removal callbacks may
    // alter the list. Going through removeChild lets subclasses such as Menu drop their own
    // pointers to the child.
    while (!children_.empty()) {
        Node* child = children_.back();
        removeChild(child, cleanup);
        if (!children_.empty() && children_.back() == child) {  // a subclass refused the removal
            detachChild(child, cleanup);
        }
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    // A fresh number moves the child past siblings of equal z, even when its z does not change:
    // with A and B both at 0, reordering A to 0 gives B, A.
    child->arrival_ = nextArrival();
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        // The parent has to move the entry; writing zOrder_ alone would break the sorting that
        // insertChild relies on.
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

Node* Node::getRoot() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

void Node::setUserObject(Ref* object) {
    // Retaining first keeps the object alive when the same one is set again and this node holds
    // its last reference.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

void Node::forEachChild(const std::function<void(Node*)>& fn) {
    // The snapshot holds references, so the function may add or remove children freely. Children
    // added meanwhile are not visited.
    std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (auto& child : snapshot) {
        if (child->parent_ == this) fn(child.get());  // skip children removed meanwhile
    }
}

// ---- geometry ----

void Node::setPosition(const Point& position) { position_ = position; }
void Node::setAnchorPoint(const Point& anchor) { anchor_ = anchor; }
void Node::setContentSize(const Size& size) { size_ = size; }
void Node::setScale(float scale) { scaleX_ = scaleY_ = scale; }
void Node::setScaleX(float scale) { scaleX_ = scale; }
void Node::setScaleY(float scale) { scaleY_ = scale; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setVisible(bool visible) { visible_ = visible; }
void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }
void Node::setColor(const Color3B& color) { color_ = color; }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

AffineTransform Node::nodeToParentTransform() const {
    float c = 1, s = 0;
    if (rotation_ != 0) {
        // Degrees clockwise: x' = x cos r + y sin r, y' = -x sin r + y cos r.
        double r = static_cast<double>(rotation_) * M_PI / 180.0;
        c = static_cast<float>(std::cos(r));
        s = static_cast<float>(std::sin(r));
    }
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    // The anchor in local units is the pivot for scale and rotation, and the translation is chosen
    // so that it lands on the position. A 100 by 50 node at (200, 100) with a centre anchor and
    // scale 2 has the pivot (50, 25), so tx is 200 - 100 = 100 and ty is 100 - 50 = 50.
    Point ap = getAnchorPointInPoints();
    Point origin = position_;
    // Shifting by the unscaled anchor makes the position name the lower-left corner of an
    // unscaled, unrotated node, while the pivot stays where it was.
    if (ignoreAnchor_) origin = origin + ap;
    t.tx = origin.x - (t.a * ap.x + t.c * ap.y);
    t.ty = origin.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // The node's own transform applies first, then those of its ancestors from the nearest
    // outward; matrix order matters here.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

Point Node::convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }

Point Node::convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyRect(Rect(0, 0, size_.width, size_.height));
}

bool Node::hitTest(const Point& world) const {
    if (!isVisibleInTree()) return false;
    AffineTransform t = nodeToWorldTransform();
    if (t.a * t.d - t.b * t.c == 0) return false;  // scaled to nothing
    // Testing in local space follows the node's real outline, so a rotated node is not hit in the
    // empty corners of its bounding box. The check above is needed because a zero determinant has
    // no inverse.
    Point local = t.invert().apply(world);
    return Rect(0, 0, size_.width, size_.height).containsPoint(local);
}

// ---- life cycle ----

void Node::onEnter() {
    // Set before the children enter: a child added during the loop is then entered by addChild,
    // and as the snapshot lacks it, it is not entered twice.
    running_ = true;
    forEachChild([](Node* child) { child->onEnter(); });
    // A child's onEnter may have taken this node off the scene again, in which case its timers and
    // actions must stay paused.
    if (running_) resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    forEachChild([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children leave, so that a child added to this node during their callbacks
    // is not entered.
    running_ = false;
    forEachChild([](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild([](Node* child) { child->cleanup(); });
}

// Null when the topmost node is not a scene, as in a branch that has not been added to one.
Scene* Node::getScene() { return dynamic_cast<Scene*>(getRoot()); }

// ---- scheduling ----

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0, kRepeatForever, 0); }

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, kRepeatForever, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    // The last argument starts the timer paused while the node is off the scene; onEnter resumes
    // it.
    scheduler()->schedule(selector, this, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0, 0, delay); }

void Node::unschedule(SEL_SCHEDULE selector) { scheduler()->unschedule(selector, this); }

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return scheduler()->isScheduled(selector, const_cast<Node*>(this));
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned int repeat, float delay) {
    scheduler()->schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::scheduleUpdate() {
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, !running_);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::unscheduleAllSelectors() {
    // The paused state is read before the removal and set again afterwards, so that clearing the
    // timers does not leave a paused node running.
    bool paused = scheduler()->isTargetPaused(this);
    scheduler()->unscheduleAllForTarget(this);
    if (paused) scheduler()->pauseTarget(this);
}

void Node::update(float) {}

void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) {
        log(LogLevel::Warn, "runAction: null action ignored");
        return nullptr;
    }
    actions()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // The target check keeps a node from stopping an action that runs on another one.
    if (action && action->getOriginalTarget() == this) actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return actions()->getActionByTag(tag, const_cast<Node*>(this));
}

unsigned int Node::numberOfRunningActions() const {
    return actions()->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

}  // namespace engine
