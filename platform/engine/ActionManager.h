#pragma once
// Runs the actions of every node, one step per frame, in the order the targets first received an
// action and, per target, the order the actions were added. A target can be paused (its actions keep
// their state and do not advance). The manager holds a reference on each action, not on the target:
// a node stops its actions when it is cleaned up or destroyed.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    unsigned int numberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;
    size_t actionCount() const;

    // One frame of dt seconds.
    void update(float dt);
    // The director marks the time its frame runs: actions added then start counting next frame.
    void setFrameActive(bool active) { inFrame_ = active; }

private:
    struct Entry {
        Action* action;
        bool fresh;  // added during the current frame
        bool dead;
    };
    struct Element {
        Node* target;
        std::vector<Entry> actions;
        bool paused = false;
        bool dead = false;
        uint64_t order = 0;
    };
    Element* element(Node* target) const;
    void compact();

    std::vector<Element*> elements_;
    std::unordered_map<Node*, Element*> index_;
    uint64_t nextOrder_ = 1;
    int running_ = 0;
    bool inFrame_ = false;
};

}  // namespace engine
