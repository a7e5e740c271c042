#pragma once
// The scene-graph node: a transform (position of the anchor point in the parent's space, anchor,
// content size, scale, rotation in degrees clockwise), visibility, opacity and colour, z order, tag,
// name and user data, children kept in z then insertion order, scheduling and actions.
//
// Lifetime: a parent retains its children. A removed child is handed to the autorelease pool before
// the parent drops its reference, so a node removed inside one of its own callbacks stays valid until
// the frame ends. A node's timers and actions are paused while it is not on the running scene and
// resume when it enters; `cleanup()` (removal with cleanup, destruction) stops them for good.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Types.h"

namespace engine {

class Action;
class Scene;

class Node : public Ref {
public:
    ENGINE_CREATE_FUNC(Node)
    ~Node() override;
    virtual bool init() { return true; }

    // ---- tree ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves a child to a new z; among children of equal z it goes last.
    virtual void reorderChild(Node* child, int zOrder);
    // The root of the tree this node is in (itself when it has no parent).
    Node* getRoot();

    int getZOrder() const { return zOrder_; }
    // On a child this reorders it within its parent.
    virtual void setZOrder(int zOrder);
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    // A reference-counted user object, retained while set.
    Ref* getUserObject() const { return userObject_; }
    void setUserObject(Ref* object);

    // ---- geometry ----
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchor_; }
    Point getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // When set, the position names the node's lower-left corner instead of its anchor point (the
    // anchor still centres scale and rotation).
    void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return size_; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    // The uniform scale (the x scale when the two differ).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // ---- appearance ----
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }

    // ---- transforms ----
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().invert(); }
    Point convertToNodeSpace(const Point& world) const;
    Point convertToWorldSpace(const Point& local) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }
    // The content rectangle in world (design) space.
    Rect worldBoundingBox() const;
    // True when the world point falls inside the content rectangle (anchor, scale and rotation
    // respected) and the node and all its ancestors are visible.
    virtual bool hitTest(const Point& world) const;

    // ---- life cycle ----
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops the actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // The scene this node is in, or null.
    Scene* getScene();

    // ---- scheduling (on the director's scheduler) ----
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned int repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls the virtual update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAllSelectors();
    virtual void update(float dt);
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // ---- actions (on the director's action manager) ----
    // Runs the action on this node and returns it (null actions are ignored with a log line).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int numberOfRunningActions() const;

    // ---- description for tests, dumps and renderers ----
    // Class name shown by scene dumps.
    virtual const char* getTypeName() const { return "Node"; }
    // The text the node shows (labels, buttons, widgets), "" when none.
    virtual std::string getDescriptionText() const { return std::string(); }
    // The picture the node shows (file or frame name), "" when none.
    virtual std::string getPictureName() const { return std::string(); }

    // Order stamp among siblings of equal z (set by addChild and reorderChild).
    uint64_t getOrderOfArrival() const { return arrival_; }

    // True for the nodes of the widget library (set by its base class alone): a widget finds the
    // widget above it among its ancestors without asking each one's type.
    bool isWidget() const { return widget_; }

protected:
    Node();
    void markAsWidget() { widget_ = true; }
    // Inserts into the children list by (z, arrival).
    void insertChild(Node* child, int zOrder);
    // Visits a snapshot of the children (each kept alive during the visit; a child removed meanwhile
    // is skipped).
    void forEachChild(const std::function<void(Node*)>& fn);
    void detachChild(Node* child, bool cleanup);

    Point position_;
    Point anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;

private:
    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int zOrder_ = 0;
    int tag_ = -1;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    uint64_t arrival_ = 0;
    bool running_ = false;
    bool widget_ = false;
};

// Tag of a node without a tag.
constexpr int kNodeTagInvalid = -1;

}  // namespace engine
