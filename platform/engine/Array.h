#pragma once
// An ordered list of reference-counted objects that holds a reference on each (the engine's array,
// returned autoreleased by functions that hand out lists of engine objects).
#include <algorithm>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class Array : public Ref {
public:
    static Array* create() {
        auto* a = new Array();
        a->autorelease();
        return a;
    }
    ~Array() override { removeAllObjects(); }
    // Null objects are ignored.
    void addObject(Ref* object) {
        if (!object) return;
        object->retain();
        objects_.push_back(object);
    }
    // Removes the first occurrence.
    void removeObject(Ref* object) {
        auto it = std::find(objects_.begin(), objects_.end(), object);
        if (it == objects_.end()) return;
        objects_.erase(it);
        object->release();
    }
    void removeObjectAtIndex(size_t index) {
        if (index < objects_.size()) removeObject(objects_[index]);
    }
    void removeAllObjects() {
        std::vector<Ref*> old;
        old.swap(objects_);
        for (Ref* o : old) o->release();
    }
    size_t count() const { return objects_.size(); }
    // Null when out of range.
    Ref* objectAtIndex(size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }
    Ref* lastObject() const { return objects_.empty() ? nullptr : objects_.back(); }
    bool containsObject(Ref* object) const {
        return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
    }
    const std::vector<Ref*>& objects() const { return objects_; }
    std::vector<Ref*>::const_iterator begin() const { return objects_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return objects_.end(); }

private:
    Array() = default;
    std::vector<Ref*> objects_;
};

}  // namespace engine
