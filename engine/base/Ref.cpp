/*
 * Deletes an object when its last reference goes; the release pool keeps references handed to it
 * until drain() gives them back.
 */
#include "engine/base/Ref.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> p;
    return p;
}
}  // namespace

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::add(this);
    return this;
}

namespace ReleasePool {
void add(Ref* obj) {
    pool().push_back(obj);
}

void drain() {
    // A release can add to the pool, which would invalidate iteration over the live vector.
    std::vector<Ref*> batch;
    batch.swap(pool());
    for (Ref* r : batch) r->release();
}

size_t pending() {
    return pool().size();
}
}  // namespace ReleasePool

}  // namespace engine
