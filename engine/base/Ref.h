#pragma once
// Intrusive reference counting. An object starts with one reference held by whoever
// made it; a factory hands that reference to the release pool, so a factory-made
// object dies at the end of the frame unless something retained it meanwhile
// (a parent node, a list, a screen that keeps it).

#include <cstddef>
#include <cstdint>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    void release();
    // Hands the caller's reference to the release pool, drained once per frame.
    Ref* autorelease();
    int32_t referenceCount() const { return refs_; }

private:
    int32_t refs_ = 1;
};

// Every factory ends in one of the two below. This one gives an object just
// made with `new` to the release pool and returns it; when its set-up failed
// (`ok` false) it deletes the object instead and returns null.
template <class T>
T* autoreleased(T* made, bool ok = true) {
    if (!ok) {
        delete made;
        return nullptr;
    }
    made->autorelease();
    return made;
}

// Makes an object with `new` and gives it to the release pool.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    return autoreleased(new T(static_cast<Args&&>(args)...));
}

// Owns one reference for its lifetime; for members that must keep a node alive.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* p) : p_(p) {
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
    ~RefPtr() { reset(nullptr); }
    void reset(T* p) {
        if (p) p->retain();
        if (p_) p_->release();
        p_ = p;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

namespace ReleasePool {
void add(Ref* obj);
// Releases everything added since the last drain (objects added while draining
// wait for the next one).
void drain();
size_t pending();
}  // namespace ReleasePool

}  // namespace engine
