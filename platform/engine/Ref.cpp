#include "platform/engine/Ref.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

Ref::Ref() : id_(nextId++) {}

Ref::~Ref() = default;

void Ref::retain() { ++refCount_; }

void Ref::release() {
    if (refCount_ == 0) {
        log(LogLevel::Error, "release of an object without references");
        return;
    }
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
    if (clearing_) return;
    clearing_ = true;
    // Objects released here may autorelease others; keep draining until the pool is empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
        if (objects_.empty()) {
            // The next frame fills the same storage instead of growing a new one.
            batch.clear();
            objects_.swap(batch);
        }
    }
    clearing_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
