#pragma once
// Reference counting and the autorelease pool. Objects are made by the two-phase `create()`: allocate,
// `init()`, hand to the pool on success (the pool releases them at the end of the frame unless
// something retained them), delete on failure.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    virtual ~Ref();
    void retain();
    // Releases one reference; deletes the object at zero.
    void release();
    // Hands one reference to the current autorelease pool, released when the pool drains.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return refCount_; }
    // Unique id of the object (for logs and the scene dump).
    uint64_t getObjectId() const { return id_; }

protected:
    Ref();

private:
    unsigned int refCount_ = 1;
    uint64_t id_;
};

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object);
    // Releases every object handed to the pool so far (the director calls it at the end of a frame).
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    bool clearing_ = false;
};

// Keeps one reference for its lifetime.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT: implicit on purpose
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    RefPtr& operator=(const RefPtr& o) {
        reset(o.p_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = p_;
            p_ = o.p_;
            o.p_ = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    ~RefPtr() { reset(); }
    void reset(T* p = nullptr) {
        if (p) p->retain();
        if (p_) p_->release();
        p_ = p;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// A new object whose only reference is the returned one (the creation reference is handed over, so
// nothing is left to release by hand).
template <typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    RefPtr<T> ref(object);
    object->release();
    return ref;
}

// The end of a two-phase creation: `init(object)` runs on the new object; when it gives true the
// object goes to the autorelease pool and is returned, when it gives false the object is deleted and
// null returned, and when it throws the object is deleted and the exception goes on to the caller.
template <typename T, typename Init>
T* finishCreate(T* object, Init&& init) {
    bool ok = false;
    try {
        ok = init(object);
    } catch (...) {
        delete object;
        throw;
    }
    if (!ok) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The two-phase creation every engine class uses: new, init(), autorelease; null when init gives
// false; deleted, and the exception passed on, when init throws.
#define ENGINE_CREATE_FUNC(Type)                                                                \
    static Type* create() {                                                                     \
        return ::engine::finishCreate(new Type(), [](Type* object) { return object->init(); }); \
    }

}  // namespace engine
