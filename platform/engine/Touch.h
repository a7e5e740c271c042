#pragma once
// One finger on the screen, in world (design) coordinates, and the interface of the targeted
// single-touch handlers the touch dispatcher asks.
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

namespace engine {

class Node;

class Touch : public Ref {
public:
    Touch(int id, const Point& start) : id_(id), start_(start), previous_(start), location_(start) {}
    int getID() const { return id_; }
    // Current location in world (design) coordinates.
    const Point& getLocation() const { return location_; }
    const Point& getPreviousLocation() const { return previous_; }
    const Point& getStartLocation() const { return start_; }
    Point getDelta() const { return location_ - previous_; }
    void moveTo(const Point& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Point start_, previous_, location_;
};

// The event a touch arrives with (no fields of its own).
class Event {};

// A targeted single-touch handler. The handler that claims a touch in touchBegan receives its moved,
// ended and cancelled steps.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool touchBegan(Touch* touch, Event* event) = 0;
    virtual void touchMoved(Touch*, Event*) {}
    virtual void touchEnded(Touch*, Event*) {}
    virtual void touchCancelled(Touch*, Event*) {}
    // The node this handler would claim a touch beginning at `world` for now, or null when it would
    // not claim it. Asked without side effects (hit tests, diagnostics); a handler that claims in
    // touchBegan answers here alike.
    virtual Node* touchTargetAt(const Point&) { return nullptr; }
};

}  // namespace engine
