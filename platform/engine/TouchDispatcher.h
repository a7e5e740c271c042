#pragma once
// The touch dispatcher: targeted single-touch handlers with integer priorities.
//
// - A lower priority is asked first; at equal priority the handler registered last is asked first.
// - A handler that returns true from touchBegan claims the touch and receives its moved, ended and
//   cancelled steps; when it swallows, no handler after it sees the touch.
// - Handlers may be added, removed or re-prioritised at any time, also from inside a handler: a
//   handler removed during a dispatch is not asked again, one added during a dispatch takes part from
//   the next touch on.
// - A handler's exception is logged and dropped (a throwing touchBegan counts as not claimed).
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Touch.h"

namespace engine {

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    // Registering a handler again replaces its priority and swallowing.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(TouchDelegate* delegate, int priority);
    bool isRegistered(TouchDelegate* delegate) const;
    int getPriority(TouchDelegate* delegate) const;
    bool isSwallowing(TouchDelegate* delegate) const;
    // Registered handlers in the order they are asked (tests and diagnostics).
    std::vector<TouchDelegate*> orderedDelegates() const;

    void setDispatchEvents(bool dispatch) { dispatching_ = dispatch; }
    bool isDispatchEvents() const { return dispatching_; }

    // Touch steps in world (design) coordinates; `id` tells fingers apart.
    void touchBegan(int id, const Point& location);
    void touchMoved(int id, const Point& location);
    void touchEnded(int id, const Point& location);
    void touchCancelled(int id, const Point& location);
    // Cancels every touch in progress (claimants get touchCancelled).
    void cancelAllTouches();

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        uint64_t sequence;
        bool dead;
    };
    enum class Step { Moved, Ended, Cancelled };
    void finish(int id, const Point& location, Step step);
    std::vector<Handler*> snapshot() const;
    Handler* findHandler(TouchDelegate* delegate) const;
    void sortHandlers();
    void compact();

    std::vector<Handler*> handlers_;
    struct Active {
        Touch* touch;
        std::vector<Handler*> claimants;
    };
    std::map<int, Active> active_;
    uint64_t nextSequence_ = 1;
    int depth_ = 0;
    bool dispatching_ = true;
    Event event_;
};

}  // namespace engine
